// The content conversions: the first byte picks quoting, the rest is a stored element.

#include "fuzz_input.h"
#include "options/conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const bool quoting = data[0] & 1;
    const QString text = textFrom(data + 1, size - 1);

    // Adding the quotes, then removing them, gives back the original.
    QString quoted = text;
    conversions::addQuotes(quoted);
    REQUIRE(quoted == u'"' + text + u'"');
    conversions::removeQuotes(quoted);
    REQUIRE(quoted == text);

    // Numbers only: digits with at most one leading minus, between quotes when quoting
    // is on; never a lone minus; and a second pass changes nothing more.
    const QString stored = quoting ? u'"' + text + u'"' : text;
    const QString numeric = conversions::numericElement(stored, quoting);
    QString inner = numeric;
    if (quoting) {
        REQUIRE(numeric.size() >= 2 && numeric.startsWith(u'"') && numeric.endsWith(u'"'));
        inner = numeric.mid(1, numeric.size() - 2);
    }
    REQUIRE(isNumericForm(inner));
    REQUIRE(inner != QStringLiteral("-"));
    REQUIRE(conversions::numericElement(numeric, quoting) == numeric);
    QString inPlace = stored;
    conversions::keepOnlyNumbers(inPlace, quoting);
    REQUIRE(inPlace == numeric);

    // The entry field's form: the same characters kept, no quotes, a lone minus stays.
    const QString entryForm = conversions::numericEntry(text);
    REQUIRE(isNumericForm(entryForm));
    REQUIRE(conversions::numericEntry(entryForm) == entryForm);
    return 0;
}
