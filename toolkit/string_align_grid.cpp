#include "toolkit/string_align_grid.h"

#include "toolkit/contrast.h"
#include "toolkit/grid_rows.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionSlider>
#include <algorithm>

namespace {

// The scroll bar is as wide as the room the column leaves for it. Its thumb has one
// length however long the column is (the rows themselves show how many there are), so
// a row more or less does not change the bar as long as the view stays where it is; a
// change of range repaints the bar only when the thumb or the state of its ends (at the
// start, at the end) would look different.
class FixedWidthScrollBar : public QScrollBar {
public:
    explicit FixedWidthScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {}
    QSize sizeHint() const override {
        return {TStringAlignGrid::kScrollBarWidth, QScrollBar::sizeHint().height()};
    }

    // The styles make the thumb as long as the page's share of the column, and never
    // shorter than their minimum: with no page, the thumb always has that minimum length.
    // Painting and the mouse both read the bar through this, so they agree.
    void initStyleOption(QStyleOptionSlider* option) const override {
        QScrollBar::initStyleOption(option);
        option->pageStep = 0;
    }

protected:
    // A bar that is always shown is filled wholly by the style, so its repaint need not
    // repaint the window, the grid and the bar's container beneath it first (Fusion turns
    // this off for every bar, for the sake of its fading bars).
    bool event(QEvent* event) override {
        const bool handled = QScrollBar::event(event);
        if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
            setAttribute(Qt::WA_OpaquePaintEvent,
                         !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this));
        return handled;
    }
    void sliderChange(SliderChange change) override {
        if (change != SliderValueChange && isVisible() && look() == m_painted)
            return;
        QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent* event) override {
        m_painted = look();
        QScrollBar::paintEvent(event);
    }

private:
    struct Look {
        QRect thumb;
        bool atStart = false;
        bool atEnd = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        this),
                value() == minimum(), value() == maximum()};
    }
    Look m_painted;
};

} // namespace

QString TStringAlignGrid::shownPart(const QString& text) {
    if (text.size() <= kMaxShownCharacters)
        return text;
    qsizetype n = kMaxShownCharacters;
    if (text[n - 1].isHighSurrogate())
        --n; // never half a character
    return text.left(n);
}

TStringAlignGrid::TStringAlignGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setVerticalScrollBar(new FixedWidthScrollBar(this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setTracking(true);
    verticalScrollBar()->setSingleStep(1);
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    syncScrollBar();
}

void TStringAlignGrid::setRows(const GridRows* rows) {
    m_rows = rows;
    rowsReplaced();
}

int TStringAlignGrid::rowCount() const {
    return m_rows ? m_rows->rowCount() : 0;
}

QString TStringAlignGrid::cell(int row, qsizetype maxLength) const {
    if (row < 0 || row >= rowCount())
        return {};
    return m_rows->text(row, maxLength);
}

void TStringAlignGrid::rowChanged(int row) {
    viewport()->update();
    notifyAccessibility(QAccessible::NameChanged, row);
    notifyAccessibility(QAccessible::DescriptionChanged, -1);
}

void TStringAlignGrid::rowInserted(int row) {
    if (m_row >= row) {
        ++m_row;
        scrollIntoView(m_row);
    }
    syncScrollBar();
    viewport()->update();
    notifyAccessibility(QAccessible::ObjectCreated, row);
    notifyAccessibility(QAccessible::NameChanged, row);
    notifyAccessibility(QAccessible::DescriptionChanged, -1);
}

void TStringAlignGrid::rowRemoved(int row) {
    notifyAccessibility(QAccessible::ObjectDestroyed, row);
    if (m_row > row)
        --m_row;
    m_row = std::clamp(m_row, 0, std::max(0, rowCount() - 1));
    syncScrollBar();
    viewport()->update();
    notifyAccessibility(QAccessible::DescriptionChanged, -1);
}

void TStringAlignGrid::allRowsChanged() {
    viewport()->update();
    notifyAccessibility(QAccessible::VisibleDataChanged, -1);
}

void TStringAlignGrid::rowsReplaced() {
    m_row = std::clamp(m_row, 0, std::max(0, rowCount() - 1));
    syncScrollBar();
    viewport()->update();
    notifyAccessibility(QAccessible::ObjectReorder, -1);
    notifyAccessibility(QAccessible::DescriptionChanged, -1);
}

void TStringAlignGrid::setRow(int row) {
    if (row == m_row || row < 0 || row >= rowCount())
        return;
    m_row = row;
    scrollIntoView(row);
    viewport()->update();
}

void TStringAlignGrid::setTopRow(int row) {
    m_topRow = row;
    syncScrollBar();
    viewport()->update();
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
    syncScrollBar();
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
    const QColor lineColour = boundaryColour(palette(), palette().color(QPalette::Base));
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
                         shownPart(m_rows->text(r, kMaxShownCharacters)));
        if (m_lineWidth > 0) {
            painter.fillRect(QRect(0, y + kDefaultRowHeight, m_colWidth, m_lineWidth), lineColour);
            painter.fillRect(QRect(m_colWidth, y, m_lineWidth, rowPitch()), lineColour);
        }
    }
}

void TStringAlignGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    syncScrollBar();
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

// The grid keeps the top row itself and tells the scroll bar. The bar's signals stay
// quiet meanwhile: they would only queue the scroll area's relayout for every row, and
// the policy below shows or hides the bar when that matters.
void TStringAlignGrid::syncScrollBar() {
    const int visible = visibleRowCount();
    const int maxTop = std::max(0, rowCount() - visible);
    // Removing rows moves the view up only as far as the shorter column requires.
    m_topRow = std::clamp(m_topRow, 0, maxTop);
    const Qt::ScrollBarPolicy policy =
        rowCount() > visible ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (verticalScrollBarPolicy() != policy)
        setVerticalScrollBarPolicy(policy);
    QScrollBar* bar = verticalScrollBar();
    const QSignalBlocker quiet(bar);
    bar->setRange(0, maxTop);
    bar->setPageStep(visible);
    bar->setValue(m_topRow);
}

void TStringAlignGrid::scrollIntoView(int row) {
    const int visible = visibleRowCount();
    if (row < m_topRow)
        setTopRow(row);
    else if (row >= m_topRow + visible)
        setTopRow(row - visible + 1);
}

// Row -1 stands for the grid itself.
void TStringAlignGrid::notifyAccessibility(QAccessible::Event type, int row) {
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, type);
    if (row >= 0)
        event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

void TStringAlignGrid::scrollPages(int pages) {
    setTopRow(m_topRow + pages * visibleRowCount());
}

void TStringAlignGrid::scrollToFirstRow() {
    setTopRow(0);
}

void TStringAlignGrid::scrollToLastRow() {
    setTopRow(rowCount());
}

void TStringAlignGrid::setAccessibleTexts(SummaryText summary, RowText rowDescription) {
    m_summary = std::move(summary);
    m_rowDescription = std::move(rowDescription);
}

QString TStringAlignGrid::accessibleSummary() const {
    return m_summary ? m_summary() : accessibleDescription();
}

int TStringAlignGrid::firstFilledRow() const {
    return m_rows ? m_rows->firstFilledRow() : 0;
}

QString TStringAlignGrid::accessibleRowDescription(int row) const {
    return m_rowDescription ? m_rowDescription(row) : QString();
}
