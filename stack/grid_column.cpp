/*
 * Presents column 0 of a TStringAlignGrid as a column of its own by passing each call on to the
 * grid. It keeps no copy of cells or rows, so m_grid must point to a live grid whenever a method
 * is called.
 */
#include "stack/grid_column.h"

#include "toolkit/string_align_grid.h"

QString GridColumn::cell(int row) const {
    return m_grid->cell(0, row);
}
void GridColumn::setCell(int row, const QString& text) {
    m_grid->setCell(0, row, text);
}
int GridColumn::rowCount() const {
    return m_grid->rowCount();
}
void GridColumn::insertRow(int row) {
    m_grid->insertRow(row);
}
void GridColumn::removeRow(int row) {
    m_grid->removeRow(row);
}
void GridColumn::resetRows(int rows) {
    m_grid->resetRows(rows);
}
// The callback gets each text by reference and edits it in place.
void GridColumn::rewriteCells(int firstRow, const std::function<void(QString&)>& edit) {
    m_grid->rewriteCells(0, firstRow, edit);
}
void GridColumn::setCurrentRow(int row) {
    m_grid->setRow(row);
}
void GridColumn::setCurrentColumn(int column) {
    m_grid->setCol(column);
}
int GridColumn::defaultColWidth() const {
    return m_grid->defaultColWidth();
}
void GridColumn::setDefaultColWidth(int width) {
    m_grid->setDefaultColWidth(width);
}
void GridColumn::setVisible(bool visible) {
    m_grid->setVisible(visible);
}
void GridColumn::setDrawSelection(bool draw) {
    m_grid->setDrawSelection(draw);
}
void GridColumn::setGridLineWidth(int width) {
    m_grid->setGridLineWidth(width);
}
int GridColumn::left() const {
    return m_grid->x();
}
// A fixed width sets minimum and maximum together, so a layout can't stretch the grid.
void GridColumn::setWidth(int width) {
    m_grid->setFixedWidth(width);
}
// A constant of the grid class, the same whether or not the bar is showing.
int GridColumn::scrollBarWidth() const {
    return TStringAlignGrid::kScrollBarWidth;
}
