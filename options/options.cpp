/*
 * Setters that store an option and announce it by signal. The four switches share one helper,
 * while the width has its own range check.
 */
#include "options/options.h"

namespace {

// Stores the new value and tells of it, only when it differs.
void change(Options* options, bool& state, bool value, void (Options::*signal)(bool)) {
    if (state == value)
        return;
    // Stored before the signal, so a slot that reads the getter already sees the new value.
    state = value;
    emit(options->*signal)(value);
}

} // namespace

void Options::setQuoting(bool on) {
    change(this, m_quoting, on, &Options::quotingChanged);
}

void Options::setNumbersOnly(bool on) {
    change(this, m_numbersOnly, on, &Options::numbersOnlyChanged);
}

void Options::setPopReturnsValue(bool on) {
    change(this, m_popReturnsValue, on, &Options::popReturnsValueChanged);
}

void Options::setHints(bool on) {
    change(this, m_hints, on, &Options::hintsChanged);
}

void Options::setColumnWidth(int width) {
    // Both limits are valid: 10 and 200 pass, 9 and 201 don't.
    if (width < kMinColumnWidth || width > kMaxColumnWidth)
        return;
    m_columnWidth = width;
    emit columnWidthChanged(width);
}
