#pragma once

// The rewrite of a stored element when numbers-only is switched on, and the entry field's
// form of it. The element is edited in place, so rewriting a million elements allocates
// next to nothing.

#include <QString>

namespace numbers_only {

// Keeps the digits and the first minus if no digit comes before it; a lone minus becomes
// 0.
void keepOnlyNumbers(QString& text);
QString numericElement(const QString& text);

// The entry field's form: digits and a leading minus, no quotes, a lone minus stays.
QString numericEntry(const QString& text);

} // namespace numbers_only
