#pragma once

// Adapts the main window's GridStapel to the StackGrid port: column 0 of the string
// grid, as the stack sees it. Private to the main window: nothing else reaches its grid.

#include "stack/stack_ports.h"

class TStringAlignGrid;

class GridStapelAdapter : public StackGrid {
public:
    explicit GridStapelAdapter(TStringAlignGrid* grid) : m_grid(grid) {}

    QString cell(int row) const override;
    void setCell(int row, const QString& text) override;
    void insertRow(int row) override;
    void removeRow(int row) override;
    void resetRows(int rows) override;
    void rewriteCells(int firstRow, const std::function<void(QString&)>& edit) override;

private:
    TStringAlignGrid* m_grid;
};
