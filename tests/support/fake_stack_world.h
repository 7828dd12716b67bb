#pragma once

// Plain stand-ins for the view, the main window, the message box and the screen reader,
// so the stack operations can be driven and inspected without a window system.

#include "options/options.h"
#include "stack/stack_model.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// The view as the stack sees it: it counts what it was told.
class FakeView : public StackView {
public:
    int pushed = 0;
    int popped = 0;
    int rewrites = 0; // bulk rewrites are shown once each
    int clears = 0;

    void elementPushed() override { ++pushed; }
    void elementPopped() override { ++popped; }
    void elementsRewritten() override { ++rewrites; }
    void elementsCleared() override { ++clears; }
};

// The window as the stack sees it: its entry field and what it was told to show.
class FakeWindow : public StackWindow {
public:
    QString entry;
    bool columnShown = false;
    int adjustments = 0; // each ansichtAnpassen

    QString entryText() const override { return entry; }
    void setEntryText(const QString& text) override { entry = text; }
    void clearEntry() override { entry.clear(); }
    void showColumn(bool stackExists) override { columnShown = stackExists; }
    void ansichtAnpassen() override { ++adjustments; }
};

class FakeAnnouncer : public Announcer {
public:
    std::vector<QString> announced;
    void announce(const QString& status) override { announced.push_back(status); }
};

struct RecordedMessage {
    MessageKind kind;
    QString text;
    bool operator==(const RecordedMessage&) const = default;
};

// Each message is closed at once, unless a test keeps it open and closes it itself.
class FakeMessenger : public Messenger {
public:
    std::vector<RecordedMessage> shown;
    bool keepOpen = false;
    std::function<void()> whenShown;  // looks at the world the moment a message opens
    std::function<void()> whenClosed; // of the message kept open

    void show(MessageKind kind, const QString& text, std::function<void()> closed) override {
        shown.push_back({kind, text});
        if (whenShown)
            whenShown();
        if (keepOpen)
            whenClosed = std::move(closed);
        else if (closed)
            closed();
    }
    void close() {
        if (auto closed = std::exchange(whenClosed, {}))
            closed();
    }
    RecordedMessage last() const { return shown.empty() ? RecordedMessage{} : shown.back(); }
};

// The stack with the real options and fakes all round, and short names for driving it.
struct StackWorld {
    FakeView view;
    FakeWindow window;
    Options options;
    FakeMessenger messages;
    FakeAnnouncer announcer;
    stack::StackModel stack{options, messages, announcer};

    StackWorld() { stack.attach(view, window); }

    void erzeugen() { stack.erzeugen(); }
    void leer() { stack.leer(); }
    void push(const QString& entry) {
        window.entry = entry;
        stack.push();
    }
    void pop() { stack.pop(); }
    void top() { stack.top(); }
    void neuBeginnen() { stack.neuBeginnen(); }

    void pushNumbered(int count) {
        for (int i = 1; i <= count; ++i)
            push(QString::number(i));
    }
    // The elements as the student sees them, top first.
    QStringList elements() const {
        QStringList texts;
        for (qsizetype i = 0; i < stack.anzahl(); ++i)
            texts << stack.element(i);
        return texts;
    }
};
