#pragma once

// What the stack operations need of the world around them. The main window offers the
// view and window ports over its controls; start-up makes the message and announcement
// services; the tests implement each with a plain fake.

#include <QString>
#include <functional>

// What shows the stack's elements. It is told after each change and reads the elements
// from the stack itself, keeping no copy of them.
class StackView {
public:
    virtual ~StackView() = default;
    virtual void elementPushed() = 0;
    virtual void elementPopped() = 0;
    // Every element's text changed; their number did not.
    virtual void elementsRewritten() = 0;
    // All elements are gone at once.
    virtual void elementsCleared() = 0;
};

// The window that shows the stack: its entry field, and how the column looks. The stack
// says what changed; the window decides what that looks like.
class StackWindow {
public:
    virtual ~StackWindow() = default;
    virtual QString entryText() const = 0;
    virtual void setEntryText(const QString& text) = 0;
    virtual void clearEntry() = 0;
    // A stack was created (true) or given up (false).
    virtual void showColumn(bool stackExists) = 0;
    // The operations end here: the top element is brought into view and the window fits
    // the column to the number of elements.
    virtual void ansichtAnpassen() = 0;
};

enum class MessageKind { Error, Information };

// Opens a modal message and returns at once; `closed` (if any) runs once it has been
// closed. Nothing runs an event loop of its own while a message is open.
class Messenger {
public:
    virtual ~Messenger() = default;
    virtual void show(MessageKind kind, const QString& text, std::function<void()> closed) = 0;
};

// Tells a screen reader what changed where nothing on screen speaks of it.
class Announcer {
public:
    virtual ~Announcer() = default;
    virtual void announce(const QString& status) = 0;
};
