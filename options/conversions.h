#pragma once

// Rewrites of a stored element when the quoting or numbers-only option changes. They
// edit the text in place, so rewriting a million elements allocates next to nothing.

#include <QString>

namespace conversions {

void addQuotes(QString& text);
// Drops the first and the last character; the caller knows that the element is
// enclosed in quotes.
void removeQuotes(QString& text);

// Keeps the digits and the first minus if no digit comes before it; a lone minus becomes
// 0. With quoting on, the result is enclosed in new quotes.
void keepOnlyNumbers(QString& text, bool quoting);
QString numericElement(const QString& text, bool quoting);

// The entry field's form: digits and a leading minus, no quotes, a lone minus stays.
QString numericEntry(const QString& text);

} // namespace conversions
