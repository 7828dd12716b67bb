#pragma once

#include <QString>
#include <optional>

// Reads a text as a signed 32-bit whole number the way the program has always done:
// leading blanks are skipped, then either an optional sign and decimal digits, or one of
// the prefixes $, x, X, 0x, 0X and hexadecimal digits taken as a 32-bit pattern.
// Anything else (empty text, a sign alone, trailing characters, out of range) fails.
std::optional<qint32> readWholeNumber(const QString& text);
