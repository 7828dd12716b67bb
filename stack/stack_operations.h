#pragma once

// The stack that the main window demonstrates. Its elements live in the cells of the
// grid's one column; the k-th element (1 = bottom) stands in row max(anzahl, 12) - k, so
// up to twelve elements fill the column from the bottom and from the thirteenth on the
// column has one row per element with the top in row 0.

#include "stack/stack_ports.h"

#include <QString>
#include <functional>

namespace stack {

inline constexpr int kFixedRows = 12;
inline constexpr int kGridBorder = 4;      // two-pixel sunken border on both sides
inline constexpr int kScrollBarWidth = 17; // room for the vertical scroll bar

extern const QString kMsgStackExists;  // second Erzeugen
extern const QString kMsgNoStack;      // any operation before Erzeugen
extern const QString kMsgStackEmpty;   // Pop or Top on an empty stack
extern const QString kMsgIsEmptyTrue;  // Leer on an empty stack
extern const QString kMsgIsEmptyFalse; // Leer on a stack with elements
extern const QString kMsgPoppedPrefix; // followed by the popped text
extern const QString kMsgTopPrefix;    // followed by the top text

// Everything one operation works on. The two state fields belong to the main window and
// are passed by reference so that they keep their place there.
struct StackContext {
    bool& stapelExistiert;
    qint32& anzahl;
    StackGrid& grid;
    StackHost& host;
    const OptionStates& options;
    Messenger& messages;
    std::function<void()> adjustView; // the main window's ansichtAnpassen
};

int topRow(qint32 anzahl);

// Row 0 current, grid width for the layout, client width to match.
void adjustView(StackGrid& grid, StackHost& host, qint32 anzahl);

void erzeugen(StackContext& ctx);
void leer(StackContext& ctx);
void push(StackContext& ctx);
void pop(StackContext& ctx);
void top(StackContext& ctx);
void neuBeginnen(StackContext& ctx);

// Push's number normalisation: "-" counts as 0, a readable number is written back in
// plain decimal form, anything else is left as it is.
QString normalisedNumberEntry(const QString& entry);

} // namespace stack
