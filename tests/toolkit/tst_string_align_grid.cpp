#include "toolkit/string_align_grid.h"

#include <QAccessible>
#include <QScrollBar>
#include <QtTest>

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// A grid laid out as the main window's: one column of 75, 303 pixels high, 12 rows.
class StringAlignGridTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TStringAlignGrid> grid;

    void fill(int rows) {
        grid->setRowCount(rows);
        for (int r = 0; r < rows; ++r)
            grid->setCell(0, r, QString::number(r));
    }

private slots:
    void init() {
        grid = std::make_unique<TStringAlignGrid>(nullptr);
        grid->setDefaultColWidth(75);
        grid->setFixedSize(96, 303);
        grid->setRowCount(12);
        grid->show();
    }
    void cleanup() { grid.reset(); }

    void twelveRowsFitWithoutScrollBar() {
        QCOMPARE(grid->visibleRowCount(), 12);
        QTRY_VERIFY(!grid->verticalScrollBar()->isVisible());
        grid->insertRow(0);
        QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
        QCOMPARE(grid->verticalScrollBar()->width(), 17);
        QCOMPARE(grid->verticalScrollBar()->maximum(), 1);
    }

    void insertingAtTheCurrentRowMovesItDown() {
        fill(12);
        QCOMPARE(grid->row(), 0);
        grid->insertRow(0);
        QCOMPARE(grid->rowCount(), 13);
        QCOMPARE(grid->row(), 1);
        QCOMPARE(grid->cell(0, 0), QString());
        QCOMPARE(grid->cell(0, 1), QStringLiteral("0"));
        grid->setRow(5);
        grid->insertRow(8); // below the current row: it stays
        QCOMPARE(grid->row(), 5);
    }

    void removingAboveTheCurrentRowMovesItUp() {
        fill(20);
        grid->setRow(10);
        grid->removeRow(0);
        QCOMPARE(grid->row(), 9);
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1"));
        grid->removeRow(15); // below: it stays
        QCOMPARE(grid->row(), 9);
    }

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

    void removingRowsMovesTheViewOnlyAsFarAsNeeded() {
        fill(30);
        grid->verticalScrollBar()->setValue(18); // bottom
        grid->removeRow(0);
        QCOMPARE(grid->topRow(), 17);
        grid->verticalScrollBar()->setValue(5);
        grid->removeRow(0);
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
        QTest::newRow("a short column at the bottom: the thumb moves") << 14 << 2 << true;
    }
    void theScrollBarRepaintsOnlyWhenItsLookChanges() {
        QFETCH(int, rows);
        QFETCH(int, value);
        QFETCH(bool, repaints);
        grid->setRowCount(rows);
        QScrollBar* bar = grid->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        bar->setValue(value);
        QCoreApplication::processEvents();
        PaintCounter paints;
        bar->installEventFilter(&paints);
        for (int i = 0; i < 5; ++i) {
            grid->insertRow(0);
            QCoreApplication::processEvents();
            grid->removeRow(0);
            QCoreApplication::processEvents();
        }
        QCOMPARE(paints.count > 0, repaints);
        QCOMPARE(bar->maximum(), rows - 12);
    }

    void theBarLooksTheSameAtEveryLength() {
        QScrollBar* bar = grid->verticalScrollBar();
        QImage first;
        for (int rows : {13, 20, 75, 1000}) {
            grid->setRowCount(rows);
            QTRY_VERIFY(bar->isVisible());
            const QImage look = bar->grab().toImage();
            if (first.isNull())
                first = look;
            QVERIFY2(look == first, qPrintable(QString::number(rows)));
        }
    }

    void resetRowsEmptiesTheColumnInOneStep() {
        fill(50000);
        grid->verticalScrollBar()->setValue(300);
        grid->resetRows(12);
        QCOMPARE(grid->rowCount(), 12);
        QCOMPARE(grid->cell(0, 0), QString());
        QCOMPARE(grid->topRow(), 0);
        QTRY_VERIFY(!grid->verticalScrollBar()->isVisible());
    }

    void theLastRowIsKept() {
        grid->setRowCount(1);
        grid->removeRow(0);
        QCOMPARE(grid->rowCount(), 1);
    }

    void outOfRangeCellsAreHarmless() {
        grid->setCell(0, 99, QStringLiteral("x"));
        grid->setCell(1, 0, QStringLiteral("x"));
        QCOMPARE(grid->cell(0, 99), QString());
        QCOMPARE(grid->cell(0, -1), QString());
        QCOMPARE(grid->cell(0, 0), QString());
    }

    void longCellsArePaintedFromABoundedPart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const qsizetype max = TStringAlignGrid::kMaxShownCharacters;
        const QString emoji = QString::fromUtf8("🙂");
        QTest::newRow("a short text whole") << QStringLiteral("abc") << QStringLiteral("abc");
        QTest::newRow("a megabyte cut to the first characters")
            << QString(1 << 20, u'x') << QString(max, u'x');
        QTest::newRow("an emoji at the cut is not halved")
            << QString(max - 1, u'x') + emoji + QString(10, u'y') << QString(max - 1, u'x');
    }
    void longCellsArePaintedFromABoundedPart() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(TStringAlignGrid::shownPart(text), shown);
        fill(12);
        grid->setCell(0, 0, text);
        grid->repaint();
        QCOMPARE(grid->cell(0, 0), text); // what is stored stays whole
    }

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
        grid->setCell(0, 14, QStringLiteral("neu"));
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("neu"));
    }
};

QTEST_MAIN(StringAlignGridTest)
#include "tst_string_align_grid.moc"
