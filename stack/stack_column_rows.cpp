#include "stack/stack_column_rows.h"

#include "stack/stack_model.h"
#include "toolkit/string_align_grid.h"

#include <algorithm>

StackColumnRows::StackColumnRows(const stack::StackModel& stapel, TStringAlignGrid& grid)
    : m_stapel(stapel), m_grid(grid) {
}

int StackColumnRows::rowCount() const {
    return std::max(m_stapel.anzahl(), kFixedRows);
}

int StackColumnRows::topElementRow() const {
    return rowCount() - m_stapel.anzahl();
}

bool StackColumnRows::rowPerElement() const {
    return m_stapel.anzahl() > kFixedRows;
}

QString StackColumnRows::text(int row, qsizetype maxLength) const {
    const int first = topElementRow();
    if (row < first || row >= rowCount())
        return {};
    return m_stapel.element(row - first, maxLength);
}

// An element whose text is empty is told from a row that holds none.
QString StackColumnRows::rowDescription(int row) const {
    const int first = topElementRow();
    if (row < first || row >= rowCount())
        return QStringLiteral("frei");
    const int k = rowCount() - row; // 1 = bottom
    return QStringLiteral("Element %1 von %2").arg(k).arg(m_stapel.anzahl());
}

// Up to twelve elements a free row takes the new one; from the thirteenth on a row is
// added at the top.
void StackColumnRows::elementPushed() {
    if (m_stapel.anzahl() <= kFixedRows)
        m_grid.rowChanged(kFixedRows - m_stapel.anzahl());
    else
        m_grid.rowInserted(0);
}

// Below thirteen elements the column keeps its twelve rows and the top one is freed;
// above, the top row goes.
void StackColumnRows::elementPopped() {
    if (m_stapel.anzahl() < kFixedRows)
        m_grid.rowChanged(kFixedRows - 1 - m_stapel.anzahl());
    else
        m_grid.rowRemoved(0);
}

void StackColumnRows::elementsRewritten() {
    m_grid.allRowsChanged();
}

void StackColumnRows::elementsCleared() {
    m_grid.rowsReplaced();
}
