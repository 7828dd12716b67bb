#include "options/conversions.h"

#include <algorithm>
#include <cstring>

namespace conversions {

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

} // namespace

void addQuotes(QString& text) {
    text.prepend(u'"');
    text.append(u'"');
}

void removeQuotes(QString& text) {
    if (text.size() < 2) {
        text.clear();
        return;
    }
    text.chop(1);
    text.remove(0, 1);
}

void keepOnlyNumbers(QString& text, bool quoting) {
    if (text.isEmpty()) {
        if (quoting)
            text = QStringLiteral("\"\"");
        return;
    }
    const qsizetype kept = compactNumeric(text);
    if (kept == 1 && text[0] == u'-')
        text[0] = u'0';
    if (!quoting) {
        text.truncate(kept);
        return;
    }
    // Room for the two quotes is there whenever the element carried its own.
    text.resize(std::max(text.size(), kept + 2));
    QChar* chars = text.data();
    std::memmove(chars + 1, chars, static_cast<size_t>(kept) * sizeof(QChar));
    chars[0] = u'"';
    chars[kept + 1] = u'"';
    text.truncate(kept + 2);
}

QString numericElement(const QString& text, bool quoting) {
    QString result = text;
    keepOnlyNumbers(result, quoting);
    return result;
}

QString numericEntry(const QString& text) {
    QString result = text;
    result.truncate(compactNumeric(result));
    return result;
}

} // namespace conversions
