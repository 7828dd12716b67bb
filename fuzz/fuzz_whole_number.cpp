// Whole-number reading and Push's number normalisation, against a small reader of our
// own written straight from the rule.

#include "fuzz_input.h"
#include "options/whole_number.h"
#include "stack/stack_model.h"

#include <optional>

namespace {

// Leading blanks, then a sign and decimal digits, or $ x X 0x 0X and hex digits taken
// as a 32-bit pattern.
std::optional<qint32> referenceReader(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const QString rest = text.mid(i);
    const auto hexValue = [](const QString& digits) -> std::optional<qint32> {
        if (digits.isEmpty())
            return std::nullopt;
        unsigned long long value = 0;
        for (QChar c : digits) {
            const int d = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
            if (d < 0 || c.unicode() > 127)
                return std::nullopt;
            value = value * 16 + unsigned(d);
            if (value > 0xFFFFFFFFULL)
                return std::nullopt;
        }
        return qint32(quint32(value));
    };
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        return hexValue(rest.mid(1));
    if (rest.startsWith(QStringLiteral("0x")) || rest.startsWith(QStringLiteral("0X")))
        return hexValue(rest.mid(2));
    const bool negative = rest.startsWith(u'-');
    const QString digits = (negative || rest.startsWith(u'+')) ? rest.mid(1) : rest;
    if (digits.isEmpty())
        return std::nullopt;
    long long value = 0;
    for (QChar c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 2147483647LL)
        return std::nullopt;
    return qint32(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = textFrom(data, size);
    const std::optional<qint32> read = readWholeNumber(text);
    REQUIRE(read == referenceReader(text));

    const QString normalised = stack::normalisedNumberEntry(text);
    if (text == QStringLiteral("-")) {
        REQUIRE(normalised == QStringLiteral("0")); // a lone minus becomes 0
    } else if (read) {
        // Plain decimal: digits with at most one leading minus, no leading zeros, and it
        // reads back as the same number.
        REQUIRE(isNumericForm(normalised) && normalised != QStringLiteral("-"));
        REQUIRE(normalised == QStringLiteral("0") || !normalised.startsWith(u'0'));
        REQUIRE(!normalised.startsWith(QStringLiteral("-0")));
        REQUIRE(readWholeNumber(normalised) == read);
        REQUIRE(stack::normalisedNumberEntry(normalised) == normalised);
    } else {
        REQUIRE(normalised == text); // unreadable text is left as it is
    }
    return 0;
}
