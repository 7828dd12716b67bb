#pragma once

// The stack that the main window demonstrates. It is made once with the main window and
// lives as long as it. Its elements live in the cells of the grid's one column; the k-th
// element (1 = bottom) stands in row max(anzahl, 12) - k, so up to twelve elements fill
// the column from the bottom and from the thirteenth on the column has one row per
// element with the top in row 0.
//
// It also reacts to the options that rewrite what is stored: quoting switched on or
// off, numbers-only switched on, and the column width.

#include "stack/stack_ports.h"

#include <QString>

namespace stack {

inline constexpr int kFixedRows = 12;
inline constexpr int kGridBorder = 4;   // two-pixel sunken border on both sides
inline constexpr int kClientMargin = 2; // right of the column, inside the window

extern const QString kMsgStackExists;  // second Erzeugen
extern const QString kMsgNoStack;      // any operation before Erzeugen
extern const QString kMsgStackEmpty;   // Pop or Top on an empty stack
extern const QString kMsgIsEmptyTrue;  // Leer on an empty stack
extern const QString kMsgIsEmptyFalse; // Leer on a stack with elements
extern const QString kMsgPoppedPrefix; // followed by the popped text
extern const QString kMsgTopPrefix;    // followed by the top text

// What a screen reader hears of the stack: its count and its top element, shortened.
QString stackStatus(qint32 anzahl, const QString& top);

// The first occupied row for a stack of anzahl elements.
int topRow(qint32 anzahl);

// Push's number normalisation: "-" counts as 0, a readable number is written back in
// plain decimal form, anything else is left as it is.
QString normalisedNumberEntry(const QString& entry);

class StackColumn {
public:
    StackColumn(StackGrid& grid, StackHost& host, const OptionStates& options, Messenger& messages);
    StackColumn(const StackColumn&) = delete;
    StackColumn& operator=(const StackColumn&) = delete;

    qint32 anzahl() const { return m_anzahl; }
    bool stapelExistiert() const { return m_stapelExistiert; }
    // Whether the stored elements currently carry their quote characters.
    bool gaensefuesschen() const { return m_gaensefuesschen; }

    void erzeugen();
    void leer();
    void push();
    void pop();
    void top();
    void neuBeginnen();
    // Row 0 current, grid width for the layout, client width to match.
    void ansichtAnpassen();

    // The quoting check box changed: add or drop the quotes of every stored element,
    // each only once.
    void quotingChanged(bool on);
    void setzeGaensefuesschen();
    void loescheGaensefuesschen();
    // Switching numbers-only on strips the stored elements and the entry field; switching
    // it off converts nothing back.
    void numbersOnlyChanged(bool on);
    void columnWidthChanged(int width);

private:
    bool requireStack();
    bool requireElements();
    void removeTopElement();
    void announceStatus(const QString& what = QString());
    void announceRewrite(const QString& what);

    StackGrid& m_grid;
    StackHost& m_host;
    const OptionStates& m_options;
    Messenger& m_messages;
    qint32 m_anzahl = 0;
    bool m_stapelExistiert = false;
    bool m_gaensefuesschen = true;
};

} // namespace stack
