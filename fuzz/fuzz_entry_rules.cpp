// The entry field's key filter and change rule: the first byte picks the option and a
// caret, the next two a typed character, the rest is the field's text.

#include "fuzz_input.h"
#include "stack/entry_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    const bool numbersOnly = data[0] & 1;
    const QString key(QChar(char16_t(data[1] | (data[2] << 8))));
    const QString text = textFrom(data + 3, size - 3);

    const bool kept = entry::keepKey(key, text, numbersOnly);
    if (key == QStringLiteral("\""))
        REQUIRE(!kept); // a typed quote never gets in, whatever the options say
    if (!numbersOnly && key != QStringLiteral("\""))
        REQUIRE(kept);
    if (numbersOnly && kept) {
        REQUIRE(key == QString(entry::kBackspace) || isDigit(key[0]) || key == QStringLiteral("-"));
        if (key == QStringLiteral("-"))
            REQUIRE(!text.contains(u'-')); // at most one minus
    }

    // The change rule moves the first minus to the front and nothing else; applied to
    // its own result it changes nothing more; the caret keeps its index.
    const int caret = text.isEmpty() ? 0 : data[0] % (text.size() + 1);
    const entry::FieldState once = entry::applyChangeRule(text, caret);
    REQUIRE(once.text.size() == text.size());
    REQUIRE(once.caret == caret);
    QString withoutFirstMinus = text;
    const qsizetype minus = text.indexOf(u'-');
    if (minus >= 0) {
        REQUIRE(once.text.startsWith(u'-'));
        withoutFirstMinus.remove(minus, 1);
        REQUIRE(once.text.mid(1) == withoutFirstMinus);
    } else {
        REQUIRE(once.text == text);
    }
    REQUIRE(entry::applyChangeRule(once.text, once.caret).text == once.text);
    return 0;
}
