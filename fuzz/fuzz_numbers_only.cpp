// The numbers-only conversion of a stored element and of the entry field.

#include "fuzz_input.h"
#include "stack/numbers_only.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = textFrom(data, size);

    // Numbers only: digits with at most one leading minus, never a lone minus; a second
    // pass changes nothing more, and the in-place edit gives the same.
    const QString numeric = numbers_only::numericElement(text);
    REQUIRE(isNumericForm(numeric));
    REQUIRE(numeric != QStringLiteral("-"));
    REQUIRE(numbers_only::numericElement(numeric) == numeric);
    QString inPlace = text;
    numbers_only::keepOnlyNumbers(inPlace);
    REQUIRE(inPlace == numeric);

    // The entry field's form: the same characters kept, a lone minus stays.
    const QString entryForm = numbers_only::numericEntry(text);
    REQUIRE(isNumericForm(entryForm));
    REQUIRE(numbers_only::numericEntry(entryForm) == entryForm);
    return 0;
}
