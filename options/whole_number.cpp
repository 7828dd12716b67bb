/*
 * Turns text into a signed 32-bit number or nothing. readWholeNumber strips blanks, picks the
 * notation by prefix and hands the remaining digits to the decimal or hexadecimal reader.
 */
#include "options/whole_number.h"

namespace {

int decimalDigit(QChar c) {
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : -1;
}

int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

std::optional<qint32> readDecimal(QStringView digits, bool negative) {
    // Also catches a sign with nothing after it.
    if (digits.isEmpty())
        return std::nullopt;
    // The limit is one larger for negative numbers so that -2147483648 reads.
    const qint64 limit = negative ? 2147483648LL : 2147483647LL;
    qint64 value = 0;
    for (QChar c : digits) {
        const int d = decimalDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 10 + d;
        // Checked after each digit, so the 64-bit value never gets far past the limit and can't
        // overflow, however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<qint32>(negative ? -value : value);
}

std::optional<qint32> readHex(QStringView digits) {
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<quint64>(d);
        if (value > 0xFFFFFFFFULL)
            return std::nullopt;
    }
    // The bits are kept and reread as signed: FFFFFFFF gives -1 and 80000000 gives -2147483648.
    return static_cast<qint32>(static_cast<quint32>(value));
}

} // namespace

std::optional<qint32> readWholeNumber(const QString& text) {
    QStringView rest(text);
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.mid(1);
    if (rest.isEmpty())
        return std::nullopt;

    const QChar first = rest.front();
    // After a sign only decimal digits are read, so "-$10" fails.
    if (first == u'+' || first == u'-')
        return readDecimal(rest.mid(1), first == u'-');
    if (first == u'$' || first == u'x' || first == u'X')
        return readHex(rest.mid(1));
    // Tested before the decimal case, which would fail at the x.
    if (rest.startsWith(u"0x") || rest.startsWith(u"0X"))
        return readHex(rest.mid(2));
    return readDecimal(rest, false);
}
