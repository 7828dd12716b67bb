#pragma once

// Plain stand-ins for the grid, the main window, the message box and the screen reader,
// so the stack operations can be driven and inspected without a window system.

#include "options/options.h"
#include "stack/stack_column.h"

#include <QStringList>
#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

class FakeGrid : public StackGrid {
public:
    std::deque<QString> cells = std::deque<QString>(12);
    int repaints = 0; // bulk rewrites show their cells once

    QString cell(int row) const override { return cells.at(static_cast<size_t>(row)); }
    void setCell(int row, const QString& text) override {
        cells.at(static_cast<size_t>(row)) = text;
    }
    int rowCount() const { return static_cast<int>(cells.size()); }
    void insertRow(int row) override { cells.insert(cells.begin() + row, QString()); }
    void removeRow(int row) override { cells.erase(cells.begin() + row); }
    void resetRows(int rows) override { cells = std::deque<QString>(static_cast<size_t>(rows)); }
    void rewriteCells(int firstRow, const std::function<void(QString&)>& edit) override {
        for (size_t row = static_cast<size_t>(firstRow); row < cells.size(); ++row)
            edit(cells[row]);
        ++repaints;
    }
};

// The window as the stack sees it: its entry field and what it was told to show.
class FakeWindow : public StackWindow {
public:
    QString entry;
    bool columnShown = false;
    std::vector<ColumnLayout> adjustments; // each ansichtAnpassen, with its layout

    QString entryText() const override { return entry; }
    void setEntryText(const QString& text) override { entry = text; }
    void clearEntry() override { entry.clear(); }
    void showColumn(bool stackExists) override { columnShown = stackExists; }
    void ansichtAnpassen(ColumnLayout layout) override { adjustments.push_back(layout); }
    ColumnLayout lastLayout() const {
        return adjustments.empty() ? ColumnLayout::FixedRows : adjustments.back();
    }
};

class FakeAnnouncer : public Announcer {
public:
    std::vector<QString> announced;
    bool listening() const override { return true; }
    void announce(const QString& status) override { announced.push_back(status); }
};

struct RecordedMessage {
    MessageKind kind;
    QString text;
    bool operator==(const RecordedMessage&) const = default;
};

class FakeMessenger : public Messenger {
public:
    std::vector<RecordedMessage> shown;
    std::function<void()> whileOpen; // runs as if inside the message's own loop
    void show(MessageKind kind, const QString& text) override {
        shown.push_back({kind, text});
        if (whileOpen)
            whileOpen();
    }
    RecordedMessage last() const { return shown.empty() ? RecordedMessage{} : shown.back(); }
};

// The stack with the real options and fakes all round, and short names for driving it.
struct StackWorld {
    FakeGrid grid;
    FakeWindow window;
    Options options;
    FakeMessenger messages;
    FakeAnnouncer announcer;
    stack::StackColumn stack{options, messages, announcer};

    StackWorld() { stack.attach(grid, window); }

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
    // The texts of the occupied rows, top first.
    QStringList elements() const {
        QStringList texts;
        for (int row = stack::topRow(stack.anzahl()); row < grid.rowCount(); ++row)
            texts << grid.cell(row);
        return stack.anzahl() > 0 ? texts : QStringList();
    }
};
