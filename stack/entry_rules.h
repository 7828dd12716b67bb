#pragma once

// The rules of the entry field: a filter for typed keys and a rule applied after every
// change of its text. Both keep the field free of typed quote characters and, while
// numbers-only is on, keep it to digits with at most one minus, which stands in front.

#include <QString>

namespace entry {

inline constexpr QChar kBackspace = QChar(8);

// key is one typed character (a whole code point, so an emoji counts as one), or a
// control character such as backspace or Ctrl+V's 22. text is the field's whole text.
bool keepKey(const QString& key, const QString& text, bool numbersOnly);

struct FieldState {
    QString text;
    int caret = 0;
};

// Applied while numbers-only is on: moves the first minus to the front; the caret keeps
// its character index.
FieldState applyChangeRule(const QString& text, int caret);

} // namespace entry
