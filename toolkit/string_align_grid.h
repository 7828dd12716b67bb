#pragma once

// A one-column string grid: rows of text cells between grid lines, a vertical scroll
// bar that shows only when the rows exceed the view, a current cell, and the view
// following the scroll bar's thumb while it is dragged. It is a view: its rows come from
// a GridRows that the owner keeps, and only the visible rows are painted, so inserting
// or removing the top row costs the same at ten rows as at a million.

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QString>
#include <functional>

class GridRows;

class TStringAlignGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kDefaultRowHeight = 24;
    static constexpr int kScrollBarWidth = 17;
    // What a cell's painting lays out: a cell never shows more than a few hundred
    // characters, so a megabyte-long text is not laid out whole on every paint.
    static constexpr qsizetype kMaxShownCharacters = 400;
    static QString shownPart(const QString& text);

    explicit TStringAlignGrid(QWidget* parent);

    // The rows to show; they must outlive the grid or be replaced first.
    void setRows(const GridRows* rows);
    // The text of a row; at most maxLength characters of it when maxLength is not negative.
    QString cell(int row, qsizetype maxLength = -1) const;
    int rowCount() const;

    // What the owner of the rows tells the grid after it changed them.
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void allRowsChanged(); // every text, the number of rows unchanged
    void rowsReplaced();   // the number of rows and every text

    int row() const { return m_row; }
    void setRow(int row);
    int topRow() const { return m_topRow; }
    void setTopRow(int row);
    int visibleRowCount() const;

    int defaultColWidth() const { return m_colWidth; }
    void setDefaultColWidth(int width);
    int gridLineWidth() const { return m_lineWidth; }
    void setGridLineWidth(int width);
    bool drawSelection() const { return m_drawSelection; }
    void setDrawSelection(bool draw);

    // Where row r is drawn in the viewport; empty if it is scrolled out of view.
    QRect cellRect(int row) const;

    // Scrolls the view by whole pages, or to the first or last row; the current cell
    // stays where it is.
    void scrollPages(int pages);
    void scrollToFirstRow();
    void scrollToLastRow();

    // What a screen reader hears besides the cell texts: a summary of the whole column
    // and a description of each row. The window supplies both, in its own words.
    using SummaryText = std::function<QString()>;
    using RowText = std::function<QString(int row)>;
    void setAccessibleTexts(SummaryText summary, RowText rowDescription);
    QString accessibleSummary() const;
    QString accessibleRowDescription(int row) const;
    int firstFilledRow() const;

signals:
    // The grid received the focus.
    void entered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int rowPitch() const { return kDefaultRowHeight + m_lineWidth; }
    void syncScrollBar();
    void scrollIntoView(int row);
    void notifyAccessibility(QAccessible::Event type, int row);

    const GridRows* m_rows = nullptr;
    int m_colWidth = 64;
    int m_lineWidth = 1;
    bool m_drawSelection = true;
    int m_row = 0;
    int m_topRow = 0;
    SummaryText m_summary;
    RowText m_rowDescription;
};
