#include "fake_stack_world.h"

#include <QtTest>

using stack::kMsgIsEmptyFalse;
using stack::kMsgIsEmptyTrue;
using stack::kMsgNoStack;
using stack::kMsgStackEmpty;
using stack::kMsgStackExists;

class StackOperationsTest : public QObject {
    Q_OBJECT
private slots:
    void messageTexts() {
        // The exact words the program answers with.
        QCOMPARE(kMsgStackExists, QStringLiteral("Es existiert schon ein Stapel.\r\nMehr sind in "
                                                 "dieser Demo nicht möglich!"));
        QCOMPARE(kMsgNoStack, QStringLiteral("Es existiert noch kein Stapel!"));
        QCOMPARE(kMsgStackEmpty, QStringLiteral("Der Stapel ist leer!"));
        QCOMPARE(kMsgIsEmptyTrue, QStringLiteral("Rückgabewert TRUE:\r\nDer Stapel ist leer!"));
        QCOMPARE(kMsgIsEmptyFalse,
                 QStringLiteral("Rückgabewert FALSE:\r\nDer Stapel ist nicht leer!"));
    }

    // What a screen reader hears after each change that shows no message; a change that
    // answers with a message or changes nothing announces nothing.
    void silentChangesAreAnnounced() {
        StackWorld w;
        w.options.setPopReturnsValue(false);
        w.push(QStringLiteral("x")); // refused with a message
        QVERIFY(w.announcer.announced.empty());
        w.erzeugen();
        w.push(QStringLiteral("abc"));
        w.push(QString());
        w.pop();
        w.pop();
        w.top(); // answered by its message
        w.neuBeginnen();
        w.neuBeginnen();
        const std::vector<QString> expected{
            QStringLiteral("Stapel erzeugt, leer"),
            QStringLiteral("1 Element, oben: \"abc\""),
            QStringLiteral("2 Elemente, oben: \"\""),
            QStringLiteral("Entnommen: 1 Element, oben: \"abc\""),
            QStringLiteral("Entnommen: Stapel leer"),
            QStringLiteral("Stapel gelöscht"),
            QStringLiteral("Neu begonnen, kein Stapel"),
        };
        QCOMPARE(w.announcer.announced, expected);

        w.options.setPopReturnsValue(true);
        w.erzeugen();
        w.push(QStringLiteral("a"));
        w.announcer.announced.clear();
        w.pop(); // its message reports it
        QVERIFY(w.announcer.announced.empty());
    }

    void conversionsAreAnnouncedOnlyWhenTheyRewriteElements() {
        StackWorld w;
        w.erzeugen();
        w.announcer.announced.clear();
        w.options.setQuoting(false);
        w.options.setNumbersOnly(true);
        w.options.setNumbersOnly(false);
        QVERIFY(w.announcer.announced.empty());
        w.push(QStringLiteral("12a"));
        w.announcer.announced.clear();
        w.options.setQuoting(true);
        w.options.setNumbersOnly(true);
        QCOMPARE(w.announcer.announced,
                 (std::vector<QString>{
                     QStringLiteral("Anführungszeichen gesetzt: 1 Element, oben: \"12a\""),
                     QStringLiteral("Nur Zahlen: 1 Element, oben: \"12\"")}));
    }

    void theSpokenTopIsShortenedAndAnEmptyOneNamed() {
        QCOMPARE(stack::stackStatus(3, QString(200, u'x')),
                 QStringLiteral("3 Elemente, oben: ") + QString(80, u'x') + u'…');
        QCOMPARE(stack::stackStatus(1, QString()),
                 QStringLiteral("1 Element, oben: leerer Eintrag"));
        QCOMPARE(stack::stackStatus(0, QString()), QStringLiteral("Stapel leer"));
    }

    void everyOperationWithoutStackAnswersNoStack() {
        StackWorld w;
        w.options.setNumbersOnly(true);
        w.leer();
        w.push(QStringLiteral("$1F"));
        w.pop();
        w.top();
        QCOMPARE(w.messages.shown.size(), size_t(4));
        for (const auto& m : w.messages.shown)
            QCOMPARE(m, (RecordedMessage{MessageKind::Error, kMsgNoStack}));
        QCOMPARE(w.stack.anzahl(), 0);
        QCOMPARE(w.window.entry, QStringLiteral("$1F")); // kept and not normalised
        QVERIFY(w.window.adjustments.empty());
    }

    void erzeugenShowsTheColumnAndASecondOneIsRefused() {
        StackWorld w;
        w.erzeugen();
        QVERIFY(w.stack.stapelExistiert());
        QVERIFY(w.window.columnShown);
        QCOMPARE(w.window.adjustments, std::vector{ColumnLayout::FixedRows});
        QVERIFY(w.messages.shown.empty());

        w.pushNumbered(3);
        w.erzeugen();
        QCOMPARE(w.messages.last(), (RecordedMessage{MessageKind::Error, kMsgStackExists}));
        QCOMPARE(w.stack.anzahl(), 3);
        QCOMPARE(w.grid.cell(9), QStringLiteral("\"3\""));
    }

    void leerAnswersTrueThenFalse() {
        StackWorld w;
        w.erzeugen();
        w.leer();
        QCOMPARE(w.messages.last(), (RecordedMessage{MessageKind::Information, kMsgIsEmptyTrue}));
        w.push(QStringLiteral("x"));
        const size_t adjustments = w.window.adjustments.size();
        w.leer();
        QCOMPARE(w.messages.last(), (RecordedMessage{MessageKind::Information, kMsgIsEmptyFalse}));
        QCOMPARE(w.window.adjustments.size(), adjustments);
    }

    void popAndTopOnEmptyStackAnswerEmpty() {
        StackWorld w;
        w.erzeugen();
        w.pop();
        QCOMPARE(w.messages.last(), (RecordedMessage{MessageKind::Error, kMsgStackEmpty}));
        w.top();
        QCOMPARE(w.messages.last(), (RecordedMessage{MessageKind::Error, kMsgStackEmpty}));
        QCOMPARE(w.stack.anzahl(), 0);
    }

    void pushOfAnEmptyEntry_data() {
        QTest::addColumn<bool>("quoting");
        QTest::addColumn<QString>("stored");
        QTest::newRow("quoting on stores two quote characters") << true << "\"\"";
        QTest::newRow("quoting off stores an empty cell") << false << "";
    }
    void pushOfAnEmptyEntry() {
        QFETCH(bool, quoting);
        QFETCH(QString, stored);
        StackWorld w;
        w.options.setQuoting(quoting);
        w.erzeugen();
        w.push(QString());
        QCOMPARE(w.stack.anzahl(), 1);
        QCOMPARE(w.grid.cell(11), stored);
    }

    void pushPlacesElements_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("bottomRow");
        QTest::addColumn<ColumnLayout>("layout");
        QTest::newRow("twelve fill the column from the bottom")
            << 12 << 12 << 11 << ColumnLayout::FixedRows;
        QTest::newRow("the thirteenth adds a row at the top")
            << 13 << 13 << 12 << ColumnLayout::RowPerElement;
    }
    void pushPlacesElements() {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(int, bottomRow);
        QFETCH(ColumnLayout, layout);
        StackWorld w;
        w.options.setQuoting(false);
        w.erzeugen();
        w.pushNumbered(count);
        QCOMPARE(w.grid.rowCount(), rows);
        QCOMPARE(w.grid.cell(0), QString::number(count));
        QCOMPARE(w.grid.cell(bottomRow), QStringLiteral("1"));
        QCOMPARE(w.window.lastLayout(), layout);
        QCOMPARE(w.window.adjustments.size(), size_t(1 + count)); // Erzeugen and each Push
        QVERIFY(w.window.entry.isEmpty());
    }

    void popRemovesTheTop_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("rowZeroAfter");
        QTest::newRow("from 13 the top row goes") << 13 << "\"12\"";
        QTest::newRow("from 12 row 0 is emptied") << 12 << "";
        QTest::newRow("from 3 row 9 is emptied") << 3 << "";
    }
    void popRemovesTheTop() {
        QFETCH(int, count);
        QFETCH(QString, rowZeroAfter);
        StackWorld w;
        w.erzeugen();
        w.pushNumbered(count);
        w.pop();
        QCOMPARE(w.messages.last(),
                 (RecordedMessage{MessageKind::Information,
                                  stack::kMsgPoppedPrefix + u'"' + QString::number(count) + u'"'}));
        QCOMPARE(w.stack.anzahl(), count - 1);
        QCOMPARE(w.grid.rowCount(), 12);
        QCOMPARE(w.grid.cell(0), rowZeroAfter);
        QStringList rest;
        for (int k = count - 1; k >= 1; --k)
            rest << u'"' + QString::number(k) + u'"';
        QCOMPARE(w.elements(), rest);
        for (int row = 0; row < stack::topRow(count - 1); ++row)
            QCOMPARE(w.grid.cell(row), QString());
        QCOMPARE(w.window.lastLayout(), ColumnLayout::FixedRows);
    }

    void popChangesTheStackBeforeItsMessageAndAdjustsAfter() {
        StackWorld w;
        w.erzeugen();
        w.pushNumbered(13);
        int rowsWhileOpen = -1;
        ColumnLayout layoutWhileOpen = ColumnLayout::FixedRows;
        w.messages.whileOpen = [&] {
            rowsWhileOpen = w.grid.rowCount();
            layoutWhileOpen = w.window.lastLayout();
        };
        w.pop();
        QCOMPARE(rowsWhileOpen, 12);
        // Still the wide layout while the message is open; adjusted once it is closed.
        QCOMPARE(layoutWhileOpen, ColumnLayout::RowPerElement);
        QCOMPARE(w.window.lastLayout(), ColumnLayout::FixedRows);
    }

    void popWithoutReportingShowsNothingButRemoves() {
        StackWorld w;
        w.options.setPopReturnsValue(false);
        w.erzeugen();
        w.push(QStringLiteral("a"));
        w.pop();
        QVERIFY(w.messages.shown.empty());
        QCOMPARE(w.stack.anzahl(), 0);
        QCOMPARE(w.grid.cell(11), QString());
    }

    void topShowsTheQuotedTopAndChangesNothing() {
        StackWorld w;
        w.erzeugen();
        w.push(QStringLiteral("7"));
        w.push(QStringLiteral("42"));
        w.top();
        QCOMPARE(
            w.messages.last(),
            (RecordedMessage{MessageKind::Information,
                             QStringLiteral("Folgender Eintrag steht ganz oben:\r\n\r\n\"42\"")}));
        QCOMPARE(w.stack.anzahl(), 2);
        QCOMPARE(w.grid.cell(10), QStringLiteral("\"42\""));
    }

    void pushNormalisesNumbersWhenNumbersOnlyIsOn_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        QTest::newRow("hex becomes decimal") << "$1F"
                                             << "\"31\"";
        QTest::newRow("lone minus becomes zero") << "-"
                                                 << "\"0\"";
        QTest::newRow("leading zeros go") << "007"
                                          << "\"7\"";
        QTest::newRow("unreadable text is pushed unchanged") << "abc"
                                                             << "\"abc\"";
        QTest::newRow("several minus signs stay") << "-1-2"
                                                  << "\"-1-2\"";
    }
    void pushNormalisesNumbersWhenNumbersOnlyIsOn() {
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        StackWorld w;
        w.options.setNumbersOnly(true);
        w.erzeugen();
        w.push(entry);
        QCOMPARE(w.grid.cell(11), stored);
        QVERIFY(w.messages.shown.empty());
    }

    void neuBeginnenEmptiesEveryRow_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("an empty stack") << 0;
        QTest::newRow("three elements at the bottom") << 3;
        QTest::newRow("twelve fill the fixed rows") << 12;
        QTest::newRow("thirteen, one row above the fixed rows") << 13;
        QTest::newRow("twenty") << 20;
    }
    void neuBeginnenEmptiesEveryRow() {
        QFETCH(int, count);
        StackWorld w;
        w.erzeugen();
        w.pushNumbered(count);
        w.window.entry = QStringLiteral("typed");
        const size_t adjustments = w.window.adjustments.size();
        w.neuBeginnen();
        QCOMPARE(w.grid.rowCount(), 12);
        for (int row = 0; row < 12; ++row)
            QCOMPARE(w.grid.cell(row), QString());
        QVERIFY(!w.window.columnShown);
        QVERIFY(!w.stack.stapelExistiert());
        QCOMPARE(w.stack.anzahl(), 0);
        QVERIFY(w.window.entry.isEmpty());
        QCOMPARE(w.window.adjustments.size(), adjustments); // not until the next Erzeugen
        QVERIFY(w.messages.shown.empty());

        w.erzeugen();
        QCOMPARE(w.grid.rowCount(), 12);
        QVERIFY(w.window.columnShown);
        QCOMPARE(w.window.lastLayout(), ColumnLayout::FixedRows);
        w.push(QStringLiteral("neu"));
        QCOMPARE(w.elements(), QStringList{QStringLiteral("\"neu\"")});
    }

    void topReadsTheTopOnBothSidesOfTheFixedRows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<ColumnLayout>("layout");
        QTest::newRow("three") << 3 << ColumnLayout::FixedRows;
        QTest::newRow("twelve") << 12 << ColumnLayout::FixedRows;
        QTest::newRow("thirteen") << 13 << ColumnLayout::RowPerElement;
        QTest::newRow("twenty") << 20 << ColumnLayout::RowPerElement;
    }
    void topReadsTheTopOnBothSidesOfTheFixedRows() {
        QFETCH(int, count);
        QFETCH(ColumnLayout, layout);
        StackWorld w;
        w.options.setQuoting(false);
        w.erzeugen();
        w.pushNumbered(count);
        const QStringList before = w.elements();
        w.top();
        QCOMPARE(w.messages.last().text, stack::kMsgTopPrefix + QString::number(count));
        QCOMPARE(w.elements(), before);
        QCOMPARE(w.window.lastLayout(), layout);
    }

    void neuBeginnenWithoutStackOnlyClearsTheEntry() {
        StackWorld w;
        w.window.entry = QStringLiteral("abc");
        w.neuBeginnen();
        QVERIFY(w.window.entry.isEmpty());
        QVERIFY(w.messages.shown.empty());
        QVERIFY(!w.window.columnShown);
    }

    void awkwardTextsArePushedAndPoppedUnchanged_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one megabyte") << QString(1 << 20, u'x');
        QTest::newRow("emoji") << QString::fromUtf8("🙂 Stapel 🥞");
        QTest::newRow("tabs and control characters") << QStringLiteral("a\tb\r\nc\x01\x7f");
        QTest::newRow("lone quote") << QStringLiteral("\"");
        QTest::newRow("umlauts") << QStringLiteral("äöüß");
    }
    void awkwardTextsArePushedAndPoppedUnchanged() {
        QFETCH(QString, text);
        StackWorld w;
        w.erzeugen();
        w.push(text);
        w.pop();
        QCOMPARE(w.messages.last().text, stack::kMsgPoppedPrefix + u'"' + text + u'"');
    }
};

QTEST_GUILESS_MAIN(StackOperationsTest)
#include "tst_stack_operations.moc"
