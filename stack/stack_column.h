#pragma once

// The stack that the main window demonstrates. Start-up makes the one instance; the main
// window attaches its grid and itself to it while it lives. Its elements live in the
// cells of the grid's one column; the k-th element (1 = bottom) stands in row
// max(anzahl, 12) - k, so up to twelve elements fill the column from the bottom and from
// the thirteenth on the column has one row per element with the top in row 0.
//
// It reads the options when it acts, and follows the two that rewrite what is stored:
// quoting switched on or off, and numbers-only switched on.

#include "stack/stack_ports.h"

#include <QObject>
#include <QString>

class Options;

namespace stack {

inline constexpr int kFixedRows = 12;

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

// The layout of the column for a stack of anzahl elements.
ColumnLayout layoutFor(qint32 anzahl);

class StackColumn : public QObject {
    Q_OBJECT
public:
    StackColumn(const Options& options, Messenger& messages, Announcer& announcer,
                QObject* parent = nullptr);

    // The window that shows the stack, with its grid. Its cells hold the elements, so
    // when it goes (detach) the stack goes with them: no stack, no elements.
    void attach(StackGrid& grid, StackWindow& window);
    void detach();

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
    // Row 0 current and the window fitted to the column's layout.
    void ansichtAnpassen();

    void setzeGaensefuesschen();
    void loescheGaensefuesschen();

private:
    // Quoting switched: add or drop the quotes of every stored element, each only once.
    void quotingChanged(bool on);
    // Switching numbers-only on strips the stored elements and the entry field; switching
    // it off converts nothing back.
    void numbersOnlyChanged(bool on);

    bool requireStack();
    bool requireElements();
    void removeTopElement();
    void announceStatus(const QString& what = QString());
    void announceRewrite(const QString& what);

    const Options& m_options;
    Messenger& m_messages;
    Announcer& m_announcer;
    StackGrid* m_grid;
    StackWindow* m_window;
    qint32 m_anzahl = 0;
    bool m_stapelExistiert = false;
    bool m_gaensefuesschen;
};

} // namespace stack
