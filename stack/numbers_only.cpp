#include "stack/numbers_only.h"

namespace numbers_only {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Moves the numeric characters of text to its front and returns how many there are; a
// minus is kept only while nothing has been kept before it. The write position never
// passes the read position, so this works in place.
qsizetype compactNumeric(QString& text) {
    if (text.isEmpty())
        return 0;
    QChar* chars = text.data();
    const qsizetype size = text.size();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = chars[i];
        if (isDigit(c) || (c == u'-' && kept == 0))
            chars[kept++] = c;
    }
    return kept;
}

// Whether keepOnlyNumbers would leave text as it is: digits, after at most one minus.
bool alreadyNumeric(const QString& text) {
    const QChar* chars = text.constData();
    const qsizetype size = text.size();
    qsizetype i = size > 1 && chars[0] == u'-' ? 1 : 0;
    while (i < size && isDigit(chars[i]))
        ++i;
    return i == size;
}

} // namespace

// A text that is numeric already is only read, never written: it keeps sharing its data,
// and a stack of numbers is checked at the speed of reading it.
void keepOnlyNumbers(QString& text) {
    if (alreadyNumeric(text))
        return;
    const qsizetype kept = compactNumeric(text);
    if (kept == 1 && text[0] == u'-')
        text[0] = u'0';
    text.truncate(kept);
}

QString numericElement(const QString& text) {
    QString result = text;
    keepOnlyNumbers(result);
    return result;
}

QString numericEntry(const QString& text) {
    QString result = text;
    result.truncate(compactNumeric(result));
    return result;
}

} // namespace numbers_only
