#pragma once

// The stack that the main window demonstrates. Start-up makes the one instance; the main
// window attaches its view of the elements and itself to it while it lives. The stack
// keeps its elements itself, each as it was pushed, and whether they are shown in quote
// characters: switching quoting changes how every element reads without rewriting one.
//
// It reads the options when it acts, and follows the two that change what is stored:
// quoting switched on or off, and numbers-only switched on.

#include "stack/stack_elements.h"
#include "stack/stack_ports.h"

#include <QObject>
#include <QString>

class Options;

namespace stack {

extern const QString kMsgStackExists;  // second Erzeugen
extern const QString kMsgNoStack;      // any operation before Erzeugen
extern const QString kMsgStackEmpty;   // Pop or Top on an empty stack
extern const QString kMsgIsEmptyTrue;  // Leer on an empty stack
extern const QString kMsgIsEmptyFalse; // Leer on a stack with elements
extern const QString kMsgPoppedPrefix; // followed by the popped text
extern const QString kMsgTopPrefix;    // followed by the top text

// "1 Element", "5 Elemente".
QString elementCount(qint32 anzahl);

// What a screen reader hears of the stack: its count and its top element, shortened.
QString stackStatus(qint32 anzahl, const QString& top);

// Push's number normalisation: "-" counts as 0, a readable number is written back in
// plain decimal form, anything else is left as it is.
QString normalisedNumberEntry(const QString& entry);

class StackModel : public QObject {
    Q_OBJECT
public:
    StackModel(const Options& options, Messenger& messages, Announcer& announcer,
               QObject* parent = nullptr);

    // The window that shows the stack, with its view of the elements. A new window shows
    // no stack, and when it goes (detach) the stack goes with it.
    void attach(StackView& view, StackWindow& window);
    void detach();
    // What gives the memory of thrown-away elements back to the system (the platform's).
    void returnFreedMemoryWith(std::function<void()> giveBack) {
        m_elements.returnFreedMemoryWith(std::move(giveBack));
    }

    qint32 anzahl() const { return static_cast<qint32>(m_elements.size()); }
    bool stapelExistiert() const { return m_stapelExistiert; }
    // Whether the elements are shown in quote characters.
    bool gaensefuesschen() const { return m_gaensefuesschen; }
    // An element as the student sees it, copies it and pops it; 0 is the top. At most
    // maxLength characters of it when maxLength is not negative.
    QString element(qsizetype fromTop, qsizetype maxLength = -1) const;

    void erzeugen();
    void leer();
    void push();
    void pop();
    void top();
    void neuBeginnen();
    // The top element in view and the window fitted to the column.
    void ansichtAnpassen();

    void setzeGaensefuesschen();
    void loescheGaensefuesschen();

private:
    void quotingChanged(bool on);
    // Switching numbers-only on strips the stored elements and the entry field; switching
    // it off converts nothing back.
    void numbersOnlyChanged(bool on);

    bool requireStack();
    bool requireElements();
    void clearElements();
    void announceStatus(const QString& what = QString());
    void announceRewrite(const QString& what);

    const Options& m_options;
    Messenger& m_messages;
    Announcer& m_announcer;
    StackView* m_view;
    StackWindow* m_window;
    StackElements m_elements;
    bool m_stapelExistiert = false;
    bool m_gaensefuesschen;
};

} // namespace stack
