#include "toolkit/grid_rows.h"
#include "toolkit/string_align_grid.h"
#include "toolkit_test_main.h"

#include <QAccessible>
#include <QScrollBar>
#include <QtTest>
#include <deque>

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int count = 0;
    // Returning false lets the event go on to the watched widget, so counting does not alter what
    // is painted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// How a widget paints itself, on a ground of one colour: where the style leaves pixels
// unpainted (Windows' theme part of a scroll bar, under Wine 10), QWidget::grab() would
// show whatever its buffer held before, which differs from one picture to the next.
QImage paintedLook(QWidget* widget) {
    QImage look(widget->size(), QImage::Format_ARGB32_Premultiplied);
    look.fill(Qt::magenta);
    widget->render(&look);
    return look;
}

// Rows kept in a plain list, as an owner keeps them: each change is made here and then
// told to the grid.
class ListRows : public GridRows {
public:
    // A deque adds and removes at the front without moving the other rows, which the test with
    // 100000 rows does repeatedly.
    std::deque<QString> texts;
    int rowCount() const override { return static_cast<int>(texts.size()); }
    // A negative maxLength asks for the whole text, otherwise at most that many UTF-16 units are
    // returned. The row must exist: at() throws for any other, a negative one included, since
    // size_t turns it into a huge index.
    QString text(int row, qsizetype maxLength) const override {
        ++reads;
        return maxLength < 0 ? texts.at(size_t(row)) : texts.at(size_t(row)).left(maxLength);
    }
    // Calls of text() since a test last set it to 0; mutable because text() is const.
    mutable int reads = 0;
};

// A grid laid out as the main window's: one column of 75, 303 pixels high, 12 rows.
class StringAlignGridTest : public QObject {
    Q_OBJECT
    ListRows rows;
    std::unique_ptr<TStringAlignGrid> grid;

    // Leaves every row empty, whatever was there before, and tells the grid once for the whole
    // exchange.
    void setRowCount(int count) {
        rows.texts = std::deque<QString>(size_t(count));
        grid->rowsReplaced();
    }
    // Gives each row its own original number as text, so that a test can tell which row has moved
    // where. The texts are written straight into the list and announced together, not with one
    // call a row.
    void fill(int count) {
        setRowCount(count);
        for (int r = 0; r < count; ++r)
            rows.texts[size_t(r)] = QString::number(r);
        grid->allRowsChanged();
    }
    // The new row is empty and comes before the given one; a row equal to the count appends. The
    // list must change first, so that a grid that reads during rowInserted() finds the new state.
    void insertRow(int row) {
        rows.texts.insert(rows.texts.begin() + row, QString());
        grid->rowInserted(row);
    }
    // The row must exist, as erasing at the end of a deque is undefined.
    void removeRow(int row) {
        rows.texts.erase(rows.texts.begin() + row);
        grid->rowRemoved(row);
    }
    void setCell(int row, const QString& text) {
        rows.texts[size_t(row)] = text;
        grid->rowChanged(row);
    }

private slots:
    // The list outlives the grids and still holds the last test's rows, so it is set back to
    // twelve before the new grid is given it.
    void init() {
        grid = std::make_unique<TStringAlignGrid>(nullptr);
        grid->setDefaultColWidth(75);
        grid->setFixedSize(96, 303);
        rows.texts = std::deque<QString>(12);
        grid->setRows(&rows);
        grid->show();
    }
    void cleanup() { grid.reset(); }

    // Twelve rows just fit; the thirteenth brings the bar, whose maximum is 13 - 12 = 1. Its
    // visibility is awaited, not read once, because a layout may settle only in the event loop.
    void twelveRowsFitWithoutScrollBar() {
        QCOMPARE(grid->visibleRowCount(), 12);
        QTRY_VERIFY(!grid->verticalScrollBar()->isVisible());
        insertRow(0);
        QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
        QCOMPARE(grid->verticalScrollBar()->width(), 17);
        QCOMPARE(grid->verticalScrollBar()->maximum(), 1);
    }

    // The current row follows its content, not its number: text "0" goes from row 0 to row 1 and
    // stays current. An insertion at 8 is below the current row 5 and leaves it alone.
    void insertingAtTheCurrentRowMovesItDown() {
        fill(12);
        QCOMPARE(grid->row(), 0);
        insertRow(0);
        QCOMPARE(grid->rowCount(), 13);
        QCOMPARE(grid->row(), 1);
        QCOMPARE(grid->cell(0), QString());
        QCOMPARE(grid->cell(1), QStringLiteral("0"));
        grid->setRow(5);
        insertRow(8); // below the current row: it stays
        QCOMPARE(grid->row(), 5);
    }

    // With row 10 current, removing row 0 makes it row 9, still the one with text "10".
    void removingAboveTheCurrentRowMovesItUp() {
        fill(20);
        grid->setRow(10);
        removeRow(0);
        QCOMPARE(grid->row(), 9);
        QCOMPARE(grid->cell(0), QStringLiteral("1"));
        removeRow(15); // below: it stays
        QCOMPARE(grid->row(), 9);
    }

    // Going to row 20 needs the top row 20 - 12 + 1 = 9, which shows rows 9 to 20, so row 15 needs
    // no scrolling. After scrolling back to 0 only rows 0 to 11 show; row 15 is out of view, yet
    // setting it again does nothing because it is already current.
    void setRowScrollsJustFarEnoughAndIgnoresTheCurrentRow() {
        fill(30);
        grid->setRow(20);
        QCOMPARE(grid->topRow(), 9); // row 20 is the last full row
        grid->setRow(15);
        QCOMPARE(grid->topRow(), 9); // already in view
        grid->verticalScrollBar()->setValue(0);
        QCOMPARE(grid->row(), 15); // scrolling never moves the current row
        grid->setRow(15);          // the current row again: ignored, the view stays
        QCOMPARE(grid->topRow(), 0);
        grid->setRow(2);
        QCOMPARE(grid->topRow(), 0);
    }

    // Thirty rows have 30 - 12 = 18 as the highest top row. At the bottom a removal lowers that
    // limit to 17 and the view has to follow; at top row 5 the limit falls from 17 to 16, so the
    // view can stay.
    void removingRowsMovesTheViewOnlyAsFarAsNeeded() {
        fill(30);
        grid->verticalScrollBar()->setValue(18); // bottom
        removeRow(0);
        QCOMPARE(grid->topRow(), 17);
        grid->verticalScrollBar()->setValue(5);
        removeRow(0);
        QCOMPARE(grid->topRow(), 5);
    }

    // The thumb keeps one length at every length of the column, so a row more or less
    // repaints nothing of the bar while the view stays at the top; scrolling moves it.
    void theScrollBarRepaintsOnlyWhenItsLookChanges_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("repaints");
        QTest::newRow("a long column at the top") << 100000 << 0 << false;
        QTest::newRow("a short column at the top") << 14 << 0 << false;
        // Fourteen rows have a maximum of 2, so value 2 is the end of the bar; a row more raises
        // the maximum to 3.
        QTest::newRow("a short column at the bottom: the thumb moves") << 14 << 2 << true;
    }
    void theScrollBarRepaintsOnlyWhenItsLookChanges() {
        QFETCH(int, rows);
        QFETCH(int, value);
        QFETCH(bool, repaints);
        setRowCount(rows);
        QScrollBar* bar = grid->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        bar->setValue(value);
        // Paints still pending from the set-up must be done before the counter is installed, or
        // they would count as repaints.
        QCoreApplication::processEvents();
        PaintCounter paints;
        bar->installEventFilter(&paints);
        // Events are handled after each single change; otherwise an insertion and its removal
        // could cancel out before the bar is painted. Each round ends with the row count it began
        // with.
        for (int i = 0; i < 5; ++i) {
            insertRow(0);
            QCoreApplication::processEvents();
            removeRow(0);
            QCoreApplication::processEvents();
        }
        QCOMPARE(paints.count > 0, repaints);
        QCOMPARE(bar->maximum(), rows - 12);
    }

    void theBarLooksTheSameAtEveryLength() {
        QScrollBar* bar = grid->verticalScrollBar();
        QImage first;
        for (int rows : {13, 20, 75, 1000}) {
            setRowCount(rows);
            QTRY_VERIFY(bar->isVisible());
            const QImage look = paintedLook(bar);
            if (first.isNull())
                first = look;
            QVERIFY2(look == first, qPrintable(QString::number(rows)));
        }
    }

    // The old top row 300 does not exist among twelve rows, so the view has to return to 0 along
    // with the new count.
    void replacedRowsAreShownInOneStep() {
        fill(50000);
        grid->verticalScrollBar()->setValue(300);
        setRowCount(12);
        QCOMPARE(grid->rowCount(), 12);
        QCOMPARE(grid->cell(0), QString());
        QCOMPARE(grid->topRow(), 0);
        QTRY_VERIFY(!grid->verticalScrollBar()->isVisible());
    }

    // ListRows throws for a row it lacks, so the grid has to check the range itself before it
    // asks. repaint() draws at once, which makes the painting without rows, and then without a
    // source, run inside the test.
    void outOfRangeCellsAndNoRowsAreHarmless() {
        QCOMPARE(grid->cell(99), QString());
        QCOMPARE(grid->cell(-1), QString());
        setRowCount(0);
        grid->repaint();
        QCOMPARE(grid->cell(0), QString());
        grid->setRows(nullptr);
        grid->repaint();
        QCOMPARE(grid->rowCount(), 0);
    }

    void longCellsArePaintedFromABoundedPart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const qsizetype max = TStringAlignGrid::kMaxShownCharacters;
        const QString emoji = QString::fromUtf8("🙂");
        QTest::newRow("a short text whole") << QStringLiteral("abc") << QStringLiteral("abc");
        QTest::newRow("a megabyte cut to the first characters")
            << QString(1 << 20, u'x') << QString(max, u'x');
        // The emoji takes two UTF-16 units, at max - 1 and max. A cut after max units would keep
        // only its first half, so the shown part ends one unit earlier.
        QTest::newRow("an emoji at the cut is not halved")
            << QString(max - 1, u'x') + emoji + QString(10, u'y') << QString(max - 1, u'x');
    }
    void longCellsArePaintedFromABoundedPart() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(TStringAlignGrid::shownPart(text), shown);
        fill(12);
        setCell(0, text);
        grid->repaint();
        QCOMPARE(grid->cell(0), text); // what is shown to a screen reader stays whole
    }

    // The count is reset after filling and scrolling, so it covers the grab alone. One read above
    // the full rows is allowed, for a row partly in view; at least one is required, or a grab that
    // painted nothing would pass.
    void paintingReadsOnlyTheVisibleRows() {
        fill(100000);
        grid->verticalScrollBar()->setValue(50000);
        rows.reads = 0;
        grid->grab();
        QVERIFY2(rows.reads > 0 && rows.reads <= grid->visibleRowCount() + 1,
                 qPrintable(QString::number(rows.reads)));
    }

    // Children are numbered as rows are. With fifteen rows and the view at the top, rows 0 to 11
    // show and row 14 does not. A cell object fetched before a change must give the new text
    // afterwards, so it may not keep a copy of the old one.
    void cellsAreReadableByAssistiveTechnology() {
        fill(15);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid.get());
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::List);
        QCOMPARE(iface->childCount(), 15);
        QAccessibleInterface* cell = iface->child(14);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("14"));
        QCOMPARE(iface->indexOfChild(cell), 14);
        QCOMPARE(iface->child(14), cell); // the same object each time
        QVERIFY(cell->state().invisible); // scrolled out of view
        QVERIFY(!iface->child(0)->state().invisible);
        setCell(14, QStringLiteral("neu"));
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("neu"));
    }
};

TOOLKIT_TEST_MAIN(StringAlignGridTest)
#include "tst_string_align_grid.moc"
