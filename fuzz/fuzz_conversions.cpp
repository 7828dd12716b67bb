// The numbers-only conversion of a stored element and of the entry field.

#include "fuzz_input.h"
#include "options/conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = textFrom(data, size);

    // Numbers only: digits with at most one leading minus, never a lone minus; a second
    // pass changes nothing more, and the in-place edit gives the same.
    const QString numeric = conversions::numericElement(text);
    REQUIRE(isNumericForm(numeric));
    REQUIRE(numeric != QStringLiteral("-"));
    REQUIRE(conversions::numericElement(numeric) == numeric);
    QString inPlace = text;
    conversions::keepOnlyNumbers(inPlace);
    REQUIRE(inPlace == numeric);

    // The entry field's form: the same characters kept, a lone minus stays.
    const QString entryForm = conversions::numericEntry(text);
    REQUIRE(isNumericForm(entryForm));
    REQUIRE(conversions::numericEntry(entryForm) == entryForm);
    return 0;
}
