/*
 * Carries out the stack's cell and row requests on column 0 of the grid, holding no state besides
 * the pointer.
 */
#include "stack/grid_stapel_adapter.h"

#include "toolkit/string_align_grid.h"

QString GridStapelAdapter::cell(int row) const {
    return m_grid->cell(0, row);
}
void GridStapelAdapter::setCell(int row, const QString& text) {
    m_grid->setCell(0, row, text);
}
void GridStapelAdapter::insertRow(int row) {
    m_grid->insertRow(row);
}
void GridStapelAdapter::removeRow(int row) {
    m_grid->removeRow(row);
}
void GridStapelAdapter::resetRows(int rows) {
    m_grid->resetRows(rows);
}
// Only the column is fixed here; the first row and the edit come from the caller unchanged.
void GridStapelAdapter::rewriteCells(int firstRow, const std::function<void(QString&)>& edit) {
    m_grid->rewriteCells(0, firstRow, edit);
}
