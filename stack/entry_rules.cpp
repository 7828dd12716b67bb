/*
 * Decides which typed keys reach the entry field and puts a minus in its place afterwards.
 */
#include "stack/entry_rules.h"

namespace entry {

namespace {

bool isDigit(const QString& key) {
    return key.size() == 1 && key[0] >= u'0' && key[0] <= u'9';
}

} // namespace

bool keepKey(const QString& key, const QString& text, bool numbersOnly) {
    if (key == QStringLiteral("\""))
        return false;
    if (!numbersOnly)
        return true;
    if (key == QString(kBackspace) || isDigit(key))
        return true;
    // Accepted at any caret position, since applyChangeRule moves it to the front later.
    if (key == QStringLiteral("-"))
        return !text.contains(u'-');
    return false;
}

FieldState applyChangeRule(const QString& text, int caret) {
    FieldState result{text, caret};
    const qsizetype minus = text.indexOf(u'-');
    // Skips both no minus (-1) and one already in front (0); "12-3" becomes "-123".
    if (minus > 0) {
        result.text.remove(minus, 1);
        result.text.prepend(u'-');
    }
    return result;
}

} // namespace entry
