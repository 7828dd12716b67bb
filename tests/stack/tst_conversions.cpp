/*
 * Checks the numbers-only functions on single texts, then the quoting and numbers-only switches on
 * a whole stack. The switches are set through the options of a StackWorld, and the effect is read
 * back from elements(), which lists the top element first. A counter in the view shows how often a
 * switch rewrote the elements, so a call that should change nothing can be told from one that did
 * the work again. Quoting is on in a new StackWorld, and tests that want bare texts turn it off
 * first.
 */
#include "fake_stack_world.h"
#include "stack/numbers_only.h"

#include <QtTest>

class ConversionsTest : public QObject {
    Q_OBJECT
private slots:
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
        // An element that is only a minus turns into a number, while the entry field keeps it, as
        // the rows for numericEntry show.
        QTest::newRow("lone minus becomes zero") << "-"
                                                 << "0";
        QTest::newRow("digits stay") << "123"
                                     << "123";
        QTest::newRow("leading zeros are not normalised") << "007"
                                                          << "007";
        QTest::newRow("minus zero is not normalised") << "-0"
                                                      << "-0";
    }
    // The texts go in without quotes, since this function has no parameter for quoting.
    void numericElement() {
        QFETCH(QString, text);
        QFETCH(QString, unquoted);
        QCOMPARE(numbers_only::numericElement(text), unquoted);
    }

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
        QCOMPARE(numbers_only::numericEntry(text), converted);
    }

    void inPlaceEditsLeaveSharedCopiesAlone() {
        // An element's text may share its data with a message still on screen.
        const QString original = QStringLiteral("a1-2");
        // A copied QString shares its characters with the original until one of them is written
        // to. An edit through a pointer that skipped this separation would change both.
        QString element = original;
        numbers_only::keepOnlyNumbers(element);
        QCOMPARE(element, QStringLiteral("12"));
        QCOMPARE(original, QStringLiteral("a1-2"));
    }

    void quotingOffAndOnChangesHowElementsReadOnce() {
        StackWorld w;
        w.erzeugen();
        w.pushNumbered(3);
        w.options.setQuoting(false);
        QCOMPARE(w.elements(), (QStringList{"3", "2", "1"}));
        // Removing is not harmless to repeat, because a second pass could take off quotes that
        // belong to the text. The switch therefore acts only on a change.
        w.options.setQuoting(false); // already off: nothing is removed twice
        QCOMPARE(w.elements(), (QStringList{"3", "2", "1"}));
        w.options.setQuoting(true);
        w.options.setQuoting(true);
        QCOMPARE(w.elements(), (QStringList{"\"3\"", "\"2\"", "\"1\""}));
        // Four calls, but only two of them changed the setting. The three pushes do not count as
        // rewrites.
        QCOMPARE(w.view.rewrites, 2);
    }

    void textsWithQuotesOfTheirOwnKeepThem() {
        StackWorld w;
        w.options.setQuoting(false);
        w.erzeugen();
        w.push(QStringLiteral("\"a\""));
        w.push(QStringLiteral("\""));
        w.push(QString());
        w.options.setQuoting(true);
        // Each text gets exactly one pair, whatever it already contains: the empty text becomes
        // two quotes, the single quote becomes three, and the quoted a ends up with two on each
        // side.
        QCOMPARE(w.elements(), (QStringList{"\"\"", "\"\"\"", "\"\"a\"\""}));
        w.options.setQuoting(false);
        QCOMPARE(w.elements(), (QStringList{"", "\"", "\"a\""}));
        // This calls the stack directly, past the options. Judging by the texts alone would not
        // do, since the bottom one still begins and ends with a quote of its own.
        w.stack.loescheGaensefuesschen(); // already without: nothing more is taken off
        QCOMPARE(w.elements(), (QStringList{"", "\"", "\"a\""}));
    }

    void conversionsReachEveryElement_data() {
        QTest::addColumn<int>("count");
        // The counts cover the empty stack and both sides of 12, the number of rows the window
        // shows at least.
        for (int count : {0, 3, 12, 13, 20})
            QTest::addRow("%d elements", count) << count;
    }
    void conversionsReachEveryElement() {
        QFETCH(int, count);
        StackWorld w;
        w.erzeugen();
        for (int k = 1; k <= count; ++k)
            w.push(QStringLiteral("a%1").arg(k));
        // Builds the list from the last push down to the first, in the order of elements(). For a
        // count of 3 and the pattern "a%1" it gives a3, a2, a1, and for 0 an empty list.
        auto expected = [count](const QString& pattern) {
            QStringList texts;
            for (int k = count; k >= 1; --k)
                texts << pattern.arg(k);
            return texts;
        };
        w.options.setQuoting(false);
        QCOMPARE(w.elements(), expected(QStringLiteral("a%1")));
        w.options.setQuoting(true);
        QCOMPARE(w.elements(), expected(QStringLiteral("\"a%1\"")));
        // Quoting is still on here, so only the letter inside goes and the surrounding quotes
        // stay: "a1" in quotes becomes "1" in quotes.
        w.options.setNumbersOnly(true);
        QCOMPARE(w.elements(), expected(QStringLiteral("\"%1\"")));
    }

    // Before erzeugen there are no elements to rewrite, yet the setting must hold for later. The
    // push that follows stores a bare x, which gets its quotes only when quoting is switched on.
    void quotingWithoutStackOnlyChangesTheFlag() {
        StackWorld w;
        w.options.setQuoting(false);
        QVERIFY(!w.stack.gaensefuesschen());
        QCOMPARE(w.view.rewrites, 0);
        w.erzeugen();
        w.push(QStringLiteral("x"));
        w.options.setQuoting(true);
        QCOMPARE(w.elements(), (QStringList{"\"x\""}));
    }

    void numbersOnlyRewritesAllFifteenElementsAndTheEntry() {
        StackWorld w;
        w.options.setQuoting(false);
        w.erzeugen();
        for (int i = 0; i < 15; ++i)
            w.push(QStringLiteral("a%1b").arg(i));
        // The entry follows the rule for entries: the minus still leads once the x is gone, and
        // the y is dropped.
        w.window.entry = QStringLiteral("x-1y2");
        w.options.setNumbersOnly(true);
        QStringList expected;
        for (int i = 14; i >= 0; --i)
            expected << QString::number(i);
        QCOMPARE(w.elements(), expected);
        QCOMPARE(w.window.entry, QStringLiteral("-12"));
        // The counter goes up once for the whole conversion and not once per element.
        QCOMPARE(w.view.rewrites, 1);
    }

    // Numbers-only reaches the elements there were when it was switched on, however
    // many were popped and pushed since, and none pushed after it.
    void numbersOnlyReachesTheElementsOfItsMomentOnly() {
        StackWorld w;
        w.options.setQuoting(false);
        w.erzeugen();
        w.push(QStringLiteral("a1"));
        w.push(QStringLiteral("b2"));
        w.options.setNumbersOnly(true);
        // Switching off brings no letters back, so the two elements stay "2" and "1" while later
        // pushes keep their letters.
        w.options.setNumbersOnly(false);
        w.push(QStringLiteral("c3x"));
        QCOMPARE(w.elements(), (QStringList{"c3x", "2", "1"}));
        // The two pops take c3x and 2, one pushed after the conversion and one converted by it.
        // The new element then lies in the place of a converted one and must not be treated as
        // such.
        w.pop();
        w.pop();
        w.push(QStringLiteral("d4y"));
        QCOMPARE(w.elements(), (QStringList{"d4y", "1"}));
        // Switching on again is a new moment: d4y is now there and becomes "4", while "1" has
        // nothing left to lose.
        w.options.setNumbersOnly(true);
        QCOMPARE(w.elements(), (QStringList{"4", "1"}));
    }

    void numbersOnlyLeavesAnEmptyStackAndItsEntryAlone() {
        StackWorld w;
        w.erzeugen();
        w.window.entry = QStringLiteral("abc");
        // The entry is converted only along with elements. With an empty stack "abc" stays,
        // although none of its characters is a digit.
        w.options.setNumbersOnly(true);
        QCOMPARE(w.view.rewrites, 0);
        QCOMPARE(w.window.entry, QStringLiteral("abc"));
        // Switching it off converts nothing back.
        w.push(QStringLiteral("a1"));
        // The element was pushed while numbers-only was on and still has its letter, so the filter
        // is not part of push itself. Its quotes come from the quoting setting.
        w.options.setNumbersOnly(false);
        QCOMPARE(w.elements(), (QStringList{"\"a1\""}));
    }
};

// The macro defines main, so these tests form a program of their own. It has no GUI application,
// and the view and window in StackWorld must work without widgets.
QTEST_GUILESS_MAIN(ConversionsTest)
#include "tst_conversions.moc"
