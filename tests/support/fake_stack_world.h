#pragma once

// Plain stand-ins for the grid, the main window, the options and the message box, so
// the stack operations can be driven and inspected without a window system.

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
    int currentRow = 0;
    int colWidth = 75;
    int width = 79;
    bool visible = false;
    bool drawSelection = true;
    int lineWidth = 1;   // the real grid draws its lines until told otherwise
    int widthWrites = 0; // each view adjustment sets the width once
    int repaints = 0;    // bulk rewrites show their cells once

    QString cell(int row) const override { return cells.at(static_cast<size_t>(row)); }
    void setCell(int row, const QString& text) override {
        cells.at(static_cast<size_t>(row)) = text;
    }
    int rowCount() const { return static_cast<int>(cells.size()); }
    void insertRow(int row) override {
        cells.insert(cells.begin() + row, QString());
        if (currentRow >= row)
            ++currentRow;
    }
    void removeRow(int row) override {
        cells.erase(cells.begin() + row);
        if (currentRow > row)
            --currentRow;
    }
    void resetRows(int rows) override {
        cells = std::deque<QString>(static_cast<size_t>(rows));
        currentRow = std::min(currentRow, rows - 1);
    }
    void rewriteCells(int firstRow, const std::function<void(QString&)>& edit) override {
        for (size_t row = static_cast<size_t>(firstRow); row < cells.size(); ++row)
            edit(cells[row]);
        ++repaints;
    }
    void setCurrentRow(int row) override { currentRow = row; }
    void setCurrentColumn(int) override {}
    int defaultColWidth() const override { return colWidth; }
    void setDefaultColWidth(int w) override { colWidth = w; }
    void setVisible(bool v) override { visible = v; }
    void setDrawSelection(bool d) override { drawSelection = d; }
    void setGridLineWidth(int w) override { lineWidth = w; }
    int left() const override { return 174; }
    int scrollBarWidth() const override { return 17; }
    void setWidth(int w) override {
        width = w;
        ++widthWrites;
    }
};

class FakeHost : public StackHost {
public:
    int clientWidth = 255;
    QString entry;
    void setClientWidth(int w) override { clientWidth = w; }
    QString entryText() const override { return entry; }
    void setEntryText(const QString& text) override { entry = text; }
    void clearEntry() override { entry.clear(); }
    std::vector<QString> announced;
    void announce(const QString& status) override { announced.push_back(status); }
};

class FakeOptions : public OptionStates {
public:
    bool quote = true;
    bool numbers = false;
    bool popValue = true;
    bool quoting() const override { return quote; }
    bool numbersOnly() const override { return numbers; }
    bool popReturnsValue() const override { return popValue; }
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

// The stack with fakes all round, and short names for driving it.
struct StackWorld {
    FakeGrid grid;
    FakeHost host;
    FakeOptions options;
    FakeMessenger messages;
    stack::StackColumn stack{grid, host, options, messages};

    void erzeugen() { stack.erzeugen(); }
    void leer() { stack.leer(); }
    void push(const QString& entry) {
        host.entry = entry;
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
