#pragma once

// Rewrites the texts already on the stack when the quoting or numbers-only option
// changes. Only the occupied rows are touched: from the top row through the last row.

#include "stack/stack_ports.h"

#include <QString>

namespace conversions {

void addQuotes(StackGrid& grid, qint32 anzahl);
// Drops the first and the last character of every element; the caller knows that every
// element is enclosed in quotes.
void removeQuotes(StackGrid& grid, qint32 anzahl);

// Keeps the digits and the first minus if no digit comes before it; a lone minus becomes 0.
QString numericElement(const QString& text, bool quoting);
void keepOnlyNumbers(StackGrid& grid, qint32 anzahl, bool quoting);

// The entry field's form: digits and a leading minus, no quotes, a lone minus stays.
QString numericEntry(const QString& text);

} // namespace conversions
