#pragma once

// What the stack operations need of the world around them. The main window offers the
// grid and window ports over its controls; start-up makes the message and announcement
// services; the tests implement each with a plain fake.

#include <QString>
#include <functional>

// The one column of the stack grid: what the stack does to its cells.
class StackGrid {
public:
    virtual ~StackGrid() = default;

    virtual QString cell(int row) const = 0;
    virtual void setCell(int row, const QString& text) = 0;
    virtual void insertRow(int row) = 0;
    virtual void removeRow(int row) = 0;
    // Leaves exactly `rows` empty rows, in one step however many rows there were.
    virtual void resetRows(int rows) = 0;
    // Edits the cells from firstRow through the last row in place, then shows them once.
    virtual void rewriteCells(int firstRow, const std::function<void(QString&)>& edit) = 0;
};

// How the column is laid out: its twelve fixed rows, or one row per element.
enum class ColumnLayout { FixedRows, RowPerElement };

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
    // the column's layout.
    virtual void ansichtAnpassen(ColumnLayout layout) = 0;
};

enum class MessageKind { Error, Information };

// Shows a modal message and returns once it has been closed.
class Messenger {
public:
    virtual ~Messenger() = default;
    virtual void show(MessageKind kind, const QString& text) = 0;
};

// Tells a screen reader what changed where nothing on screen speaks of it.
class Announcer {
public:
    virtual ~Announcer() = default;
    // Only while one listens is a status worth making.
    virtual bool listening() const = 0;
    virtual void announce(const QString& status) = 0;
};
