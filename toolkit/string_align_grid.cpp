#include "toolkit/string_align_grid.h"

#include "toolkit/grid_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

// The scroll bar is as wide as the room the column leaves for it.
class FixedWidthScrollBar : public QScrollBar {
public:
    explicit FixedWidthScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}
    QSize sizeHint() const override { return {17, QScrollBar::sizeHint().height()}; }
};

// Painting a megabyte-long cell would lay out all of it; a cell never shows more than
// a few hundred characters.
QString visiblePart(const QString& text) {
    constexpr qsizetype kMaxShown = 400;
    if (text.size() <= kMaxShown)
        return text;
    qsizetype n = kMaxShown;
    if (text[n - 1].isHighSurrogate())
        --n;
    return text.left(n);
}

} // namespace

TStringAlignGrid::TStringAlignGrid(QWidget* parent) : QAbstractScrollArea(parent), m_cells(5) {
    installGridAccessibility();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setVerticalScrollBar(new FixedWidthScrollBar(this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setTracking(true);
    verticalScrollBar()->setSingleStep(1);
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    updateScrollRange();
}

QString TStringAlignGrid::cell(int col, int row) const {
    if (col != 0 || row < 0 || row >= rowCount())
        return {};
    return m_cells[static_cast<size_t>(row)];
}

void TStringAlignGrid::setCell(int col, int row, const QString& text) {
    if (col != 0 || row < 0 || row >= rowCount())
        return;
    m_cells[static_cast<size_t>(row)] = text;
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

void TStringAlignGrid::setRowCount(int rows) {
    m_cells.resize(static_cast<size_t>(std::max(1, rows)));
    m_row = std::min(m_row, rowCount() - 1);
    notifyRowsChanged();
}

void TStringAlignGrid::insertRow(int row) {
    row = std::clamp(row, 0, rowCount());
    m_cells.insert(m_cells.begin() + row, QString());
    if (m_row >= row) {
        ++m_row;
        scrollIntoView(m_row);
    }
    notifyRowsChanged();
}

void TStringAlignGrid::removeRow(int row) {
    if (rowCount() <= 1 || row < 0 || row >= rowCount())
        return;
    m_cells.erase(m_cells.begin() + row);
    if (m_row > row)
        --m_row;
    m_row = std::min(m_row, rowCount() - 1);
    notifyRowsChanged();
}

void TStringAlignGrid::resetRows(int rows) {
    std::deque<QString> fresh(static_cast<size_t>(std::max(1, rows)));
    m_cells.swap(fresh);
    m_row = std::min(m_row, rowCount() - 1);
    notifyRowsChanged();
}

void TStringAlignGrid::rewriteCells(int col, int firstRow,
                                    const std::function<void(QString&)>& edit) {
    if (col != 0)
        return;
    for (auto it = m_cells.begin() + std::clamp(firstRow, 0, rowCount()); it != m_cells.end(); ++it)
        edit(*it);
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TStringAlignGrid::setRow(int row) {
    if (row == m_row || row < 0 || row >= rowCount())
        return;
    m_row = row;
    scrollIntoView(row);
    viewport()->update();
}

void TStringAlignGrid::setCol(int col) {
    // One column: column 0 is always current.
    if (col == m_col || col != 0)
        return;
    m_col = col;
}

void TStringAlignGrid::setTopRow(int row) {
    verticalScrollBar()->setValue(row);
}

int TStringAlignGrid::visibleRowCount() const {
    // From the control's own height, so that it is right while the grid is hidden too.
    const int viewHeight = height() - 2 * frameWidth();
    return std::max(1, (viewHeight + m_lineWidth) / rowPitch());
}

void TStringAlignGrid::setDefaultColWidth(int width) {
    m_colWidth = width;
    viewport()->update();
}

void TStringAlignGrid::setGridLineWidth(int width) {
    m_lineWidth = std::max(0, width);
    updateScrollRange();
    viewport()->update();
}

void TStringAlignGrid::setDrawSelection(bool draw) {
    m_drawSelection = draw;
    viewport()->update();
}

QRect TStringAlignGrid::cellRect(int row) const {
    if (row < m_topRow || row >= rowCount())
        return {};
    const int y = (row - m_topRow) * rowPitch();
    if (row >= m_topRow + visibleRowCount())
        return {};
    return {0, y, m_colWidth, kDefaultRowHeight};
}

void TStringAlignGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QColor lineColour = palette().color(QPalette::Mid);
    const int height = viewport()->height();
    for (int r = m_topRow; r < rowCount(); ++r) {
        const int y = (r - m_topRow) * rowPitch();
        if (y >= height)
            break;
        const QRect rect(0, y, m_colWidth, kDefaultRowHeight);
        const bool selected = m_drawSelection && r == m_row;
        if (selected)
            painter.fillRect(rect, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(rect.adjusted(2, 2, -2, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         visiblePart(m_cells[static_cast<size_t>(r)]));
        if (m_lineWidth > 0) {
            painter.fillRect(QRect(0, y + kDefaultRowHeight, m_colWidth, m_lineWidth), lineColour);
            painter.fillRect(QRect(m_colWidth, y, m_lineWidth, rowPitch()), lineColour);
        }
    }
}

void TStringAlignGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void TStringAlignGrid::scrollContentsBy(int, int) {
    m_topRow = verticalScrollBar()->value();
    viewport()->update();
}

void TStringAlignGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    emit entered();
}

void TStringAlignGrid::keyPressEvent(QKeyEvent* event) {
    // The cells are not editable and keys do not move the current cell.
    event->ignore();
}

void TStringAlignGrid::updateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    const int maxTop = std::max(0, rowCount() - visibleRowCount());
    // Removing rows moves the view up only as far as the shorter column requires.
    bar->setRange(0, maxTop);
    bar->setPageStep(visibleRowCount());
    m_topRow = bar->value();
}

void TStringAlignGrid::scrollIntoView(int row) {
    updateScrollRange();
    const int visible = visibleRowCount();
    if (row < m_topRow)
        setTopRow(row);
    else if (row >= m_topRow + visible)
        setTopRow(row - visible + 1);
}

void TStringAlignGrid::notifyRowsChanged() {
    updateScrollRange();
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}
