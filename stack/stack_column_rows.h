#pragma once

// The stack's elements as the rows of the main window's column. The column keeps twelve
// rows, filled from the bottom, until the thirteenth element gives every element a row
// of its own, with the top element in row 0. The rows are read from the stack each time
// they are drawn or read out; nothing is copied. Private to the main window.

#include "stack/stack_ports.h"
#include "toolkit/grid_rows.h"

namespace stack {
class StackModel;
}
class TStringAlignGrid;

class StackColumnRows : public GridRows, public StackView {
public:
    static constexpr int kFixedRows = 12;

    StackColumnRows(const stack::StackModel& stapel, TStringAlignGrid& grid);

    int rowCount() const override;
    QString text(int row, qsizetype maxLength = -1) const override;
    // The row of the top element; the rows above it are free.
    int topElementRow() const;
    int firstFilledRow() const override { return topElementRow(); }
    // Whether the column has a row per element (and so scrolls), not its twelve rows.
    bool rowPerElement() const;
    // What a screen reader hears of a row: which element it holds, or that it is free.
    QString rowDescription(int row) const;

    void elementPushed() override;
    void elementPopped() override;
    void elementsRewritten() override;
    void elementsCleared() override;

private:
    const stack::StackModel& m_stapel;
    TStringAlignGrid& m_grid;
};
