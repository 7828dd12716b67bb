#pragma once

// What the stack operations need of the world around them. The main window implements
// the grid, host and message ports over its controls, the options window the option
// states over its check boxes; the tests implement them with plain fakes.

#include <QString>
#include <functional>

// The one column of the stack grid, as the operations see it.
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

    // A request for the row or column that is already current is ignored.
    virtual void setCurrentRow(int row) = 0;
    virtual void setCurrentColumn(int column) = 0;

    virtual int defaultColWidth() const = 0;
    virtual void setDefaultColWidth(int width) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setDrawSelection(bool draw) = 0;
    virtual void setGridLineWidth(int width) = 0;
    virtual int left() const = 0;
    // The room the vertical scroll bar takes beside the column once it shows.
    virtual int scrollBarWidth() const = 0;
    virtual void setWidth(int width) = 0;
};

// The parts of the main window the operations touch besides the grid.
class StackHost {
public:
    virtual ~StackHost() = default;
    virtual void setClientWidth(int width) = 0;
    virtual QString entryText() const = 0;
    virtual void setEntryText(const QString& text) = 0;
    virtual void clearEntry() = 0;
    // Tells a screen reader what changed where nothing on screen speaks of it; only
    // while one listens is the status worth making.
    virtual bool screenReaderListening() const { return true; }
    virtual void announce(const QString& status) = 0;
};

// The option states, read at the moment an operation needs them.
class OptionStates {
public:
    virtual ~OptionStates() = default;
    virtual bool quoting() const = 0;
    virtual bool numbersOnly() const = 0;
    virtual bool popReturnsValue() const = 0;
};

enum class MessageKind { Error, Information };

// Shows a modal message and returns once it has been closed.
class Messenger {
public:
    virtual ~Messenger() = default;
    virtual void show(MessageKind kind, const QString& text) = 0;
};
