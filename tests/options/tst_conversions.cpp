/*
 * Runs the number and quote conversions on single texts and on the cells of a grid that StackWorld
 * fills. The elements lie at the bottom of the grid, so in 12 rows three of them occupy rows 9 to
 * 11, with the top element in row 9. The conversions get the grid together with the element count,
 * and that count alone tells them which rows are occupied. Each test builds its own StackWorld, so
 * nothing carries over from one to the next.
 */
#include "../stack/fake_stack_world.h"
#include "options/conversions.h"

#include <QtTest>

class ConversionsTest : public QObject {
    Q_OBJECT
private slots:
    // A minus counts as leading as long as no digit has come before it: "a-5" gives "-5", but
    // "1-2" gives "12". Digits are kept as text and not read as a number, so "007" and "-0" stay
    // as they are.
    void numericElement_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unquoted");
        QTest::newRow("letters only become empty") << "abc"
                                                   << "";
        QTest::newRow("letters between digits go") << "12a3"
                                                   << "123";
        QTest::newRow("only the leading minus survives") << "-4-5"
                                                         << "-45";
        QTest::newRow("minus after letters still leads") << "a-5"
                                                         << "-5";
        QTest::newRow("minus after a digit goes") << "1-2"
                                                  << "12";
        QTest::newRow("trailing minus goes") << "7-"
                                             << "7";
        QTest::newRow("lone minus becomes zero") << "-"
                                                 << "0";
        QTest::newRow("digits stay") << "123"
                                     << "123";
        QTest::newRow("leading zeros are not normalised") << "007"
                                                          << "007";
        QTest::newRow("minus zero is not normalised") << "-0"
                                                      << "-0";
    }
    // Each row is checked twice, bare and in quotes. For "abc" the quoted form must come back as a
    // pair of quotes with nothing between them.
    void numericElement() {
        QFETCH(QString, text);
        QFETCH(QString, unquoted);
        QCOMPARE(conversions::numericElement(text, false), unquoted);
        // With quoting on, the stored text carries its quotes and gets new ones.
        QCOMPARE(conversions::numericElement(u'"' + text + u'"', true), u'"' + unquoted + u'"');
    }

    // Unlike an element, an entry keeps a lone minus instead of turning it into "0".
    void numericEntry_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("converted");
        QTest::newRow("minus after a digit goes") << "x1-y2"
                                                  << "12";
        QTest::newRow("leading minus stays") << "x-1y2"
                                             << "-12";
        QTest::newRow("lone minus stays") << "-"
                                          << "-";
        QTest::newRow("quotes go") << "\"5\""
                                   << "5";
    }
    void numericEntry() {
        QFETCH(QString, text);
        QFETCH(QString, converted);
        QCOMPARE(conversions::numericEntry(text), converted);
    }

    void quotesComeAndGoOnOccupiedRowsOnly() {
        StackWorld w;
        w.erzeugen();
        w.pushNumbered(3);
        // Row 8 lies directly above the top element, so a conversion that went one row too far
        // would change this text.
        w.grid.setCell(8, QStringLiteral("unused row"));
        conversions::removeQuotes(w.grid, w.anzahl);
        QCOMPARE(w.grid.cell(9), QStringLiteral("3"));
        QCOMPARE(w.grid.cell(11), QStringLiteral("1"));
        QCOMPARE(w.grid.cell(8), QStringLiteral("unused row"));
        conversions::addQuotes(w.grid, w.anzahl);
        QCOMPARE(w.grid.cell(10), QStringLiteral("\"2\""));
        QCOMPARE(w.grid.cell(8), QStringLiteral("unused row"));
        QCOMPARE(w.anzahl, 3);
        QCOMPARE(w.grid.rowCount(), 12);
    }

    void fifteenElementsAreAllConverted() {
        StackWorld w;
        // Quoting goes off before the pushes, so the elements are stored bare. That has to match
        // the false handed to keepOnlyNumbers below.
        w.options.quote = false;
        w.erzeugen();
        for (int i = 0; i < 15; ++i)
            w.push(QStringLiteral("a%1b").arg(i));
        // Fifteen elements need more than the 12 starting rows. Row 0 then holds the last push,
        // "a14b", which becomes "14", and row 14 holds "a0b", which becomes "0".
        conversions::keepOnlyNumbers(w.grid, w.anzahl, false);
        for (int row = 0; row < 15; ++row)
            QCOMPARE(w.grid.cell(row), QString::number(14 - row));
    }

    void emptyStackIsLeftAlone() {
        StackWorld w;
        w.erzeugen();
        // The bottom row is the first to be occupied. With a count of 0 it must still be left
        // alone, although this text has no digit that keepOnlyNumbers would keep.
        w.grid.setCell(11, QStringLiteral("stale"));
        conversions::removeQuotes(w.grid, 0);
        conversions::keepOnlyNumbers(w.grid, 0, true);
        QCOMPARE(w.grid.cell(11), QStringLiteral("stale"));
    }

    // Both texts are shorter than a pair of quotes: one character in row 11 and none in row 10.
    // Each must come out empty.
    void removingQuotesFromTooShortTextsIsSafe() {
        StackWorld w;
        w.erzeugen();
        w.options.quote = false;
        w.push(QStringLiteral("x"));
        w.push(QString());
        conversions::removeQuotes(w.grid, w.anzahl);
        QCOMPARE(w.grid.cell(11), QString());
        QCOMPARE(w.grid.cell(10), QString());
    }
};

// This main creates no GUI application, so the tests and the grid they use have to do without
// widgets.
QTEST_GUILESS_MAIN(ConversionsTest)
#include "tst_conversions.moc"
