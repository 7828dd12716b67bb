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
        w.options.popValue = false;
        w.push(QStringLiteral("x")); // refused with a message
        QVERIFY(w.host.announced.empty());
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
        QCOMPARE(w.host.announced, expected);

        w.options.popValue = true;
        w.erzeugen();
        w.push(QStringLiteral("a"));
        w.host.announced.clear();
        w.pop(); // its message reports it
        QVERIFY(w.host.announced.empty());
    }

    void conversionsAreAnnouncedOnlyWhenTheyRewriteElements() {
        StackWorld w;
        w.erzeugen();
        w.host.announced.clear();
        w.stack.quotingChanged(false);
        w.stack.numbersOnlyChanged(true);
        QVERIFY(w.host.announced.empty());
        w.options.quote = false;
        w.push(QStringLiteral("12a"));
        w.host.announced.clear();
        w.options.quote = true;
        w.stack.quotingChanged(true);
        w.stack.numbersOnlyChanged(true);
        QCOMPARE(w.host.announced,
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
        w.options.numbers = true;
        w.leer();
        w.push(QStringLiteral("$1F"));
        w.pop();
        w.top();
        QCOMPARE(w.messages.shown.size(), size_t(4));
        for (const auto& m : w.messages.shown)
            QCOMPARE(m, (RecordedMessage{MessageKind::Error, kMsgNoStack}));
        QCOMPARE(w.stack.anzahl(), 0);
        QCOMPARE(w.host.entry, QStringLiteral("$1F")); // kept and not normalised
        QCOMPARE(w.grid.widthWrites, 0);
    }

    void erzeugenShowsTheColumnAndASecondOneIsRefused() {
        StackWorld w;
        w.erzeugen();
        QVERIFY(w.stack.stapelExistiert());
        QVERIFY(w.grid.visible);
        QVERIFY(!w.grid.drawSelection);
        QCOMPARE(w.grid.lineWidth, 1);
        QCOMPARE(w.grid.width, 79);
        QCOMPARE(w.host.clientWidth, 255);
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
        const int adjustments = w.grid.widthWrites;
        w.leer();
        QCOMPARE(w.messages.last(), (RecordedMessage{MessageKind::Information, kMsgIsEmptyFalse}));
        QCOMPARE(w.grid.widthWrites, adjustments);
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
        w.options.quote = quoting;
        w.erzeugen();
        w.push(QString());
        QCOMPARE(w.stack.anzahl(), 1);
        QCOMPARE(w.grid.cell(11), stored);
    }

    void pushPlacesElements_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("bottomRow");
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("clientWidth");
        QTest::newRow("twelve fill the column from the bottom") << 12 << 12 << 11 << 79 << 255;
        QTest::newRow("the thirteenth adds a row at the top") << 13 << 13 << 12 << 96 << 272;
    }
    void pushPlacesElements() {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(int, bottomRow);
        QFETCH(int, gridWidth);
        QFETCH(int, clientWidth);
        StackWorld w;
        w.options.quote = false;
        w.erzeugen();
        w.pushNumbered(count);
        QCOMPARE(w.grid.rowCount(), rows);
        QCOMPARE(w.grid.cell(0), QString::number(count));
        QCOMPARE(w.grid.cell(bottomRow), QStringLiteral("1"));
        QCOMPARE(w.grid.width, gridWidth);
        QCOMPARE(w.host.clientWidth, clientWidth);
        QCOMPARE(w.grid.currentRow, 0); // an insertion moves it, the adjustment moves it back
        QVERIFY(w.host.entry.isEmpty());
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
        QCOMPARE(w.grid.width, 79);
        QCOMPARE(w.host.clientWidth, 255);
    }

    void popChangesTheStackBeforeItsMessageAndAdjustsAfter() {
        StackWorld w;
        w.erzeugen();
        w.pushNumbered(13);
        int rowsWhileOpen = -1;
        int widthWhileOpen = -1;
        w.messages.whileOpen = [&] {
            rowsWhileOpen = w.grid.rowCount();
            widthWhileOpen = w.grid.width;
        };
        w.pop();
        QCOMPARE(rowsWhileOpen, 12);
        QCOMPARE(widthWhileOpen, 96); // still the wide layout while the message is open
        QCOMPARE(w.grid.width, 79);
    }

    void popWithoutReportingShowsNothingButRemoves() {
        StackWorld w;
        w.options.popValue = false;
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
        w.options.numbers = true;
        w.erzeugen();
        w.push(entry);
        QCOMPARE(w.grid.cell(11), stored);
        QVERIFY(w.messages.shown.empty());
    }

    void neuBeginnenEmptiesEveryRow_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("clientWidth");
        QTest::newRow("an empty stack") << 0 << 255;
        QTest::newRow("three elements at the bottom") << 3 << 255;
        QTest::newRow("twelve fill the fixed rows") << 12 << 255;
        QTest::newRow("thirteen, one row above the fixed rows") << 13 << 272;
        QTest::newRow("twenty") << 20 << 272;
    }
    void neuBeginnenEmptiesEveryRow() {
        QFETCH(int, count);
        QFETCH(int, clientWidth);
        StackWorld w;
        w.erzeugen();
        w.pushNumbered(count);
        QCOMPARE(w.host.clientWidth, clientWidth);
        w.host.entry = QStringLiteral("typed");
        const int adjustments = w.grid.widthWrites;
        w.neuBeginnen();
        QCOMPARE(w.grid.rowCount(), 12);
        for (int row = 0; row < 12; ++row)
            QCOMPARE(w.grid.cell(row), QString());
        QVERIFY(!w.grid.visible);
        QCOMPARE(w.grid.lineWidth, 0);
        QVERIFY(!w.stack.stapelExistiert());
        QCOMPARE(w.stack.anzahl(), 0);
        QVERIFY(w.host.entry.isEmpty());
        QCOMPARE(w.host.clientWidth, clientWidth); // not adjusted until the next Erzeugen
        QCOMPARE(w.grid.widthWrites, adjustments);
        QVERIFY(w.messages.shown.empty());

        w.erzeugen();
        QCOMPARE(w.grid.rowCount(), 12);
        QCOMPARE(w.grid.lineWidth, 1);
        QCOMPARE(w.grid.width, 79);
        QCOMPARE(w.host.clientWidth, 255);
        w.push(QStringLiteral("neu"));
        QCOMPARE(w.elements(), QStringList{QStringLiteral("\"neu\"")});
    }

    void topReadsTheTopOnBothSidesOfTheFixedRows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("gridWidth");
        QTest::newRow("three") << 3 << 79;
        QTest::newRow("twelve") << 12 << 79;
        QTest::newRow("thirteen") << 13 << 96;
        QTest::newRow("twenty") << 20 << 96;
    }
    void topReadsTheTopOnBothSidesOfTheFixedRows() {
        QFETCH(int, count);
        QFETCH(int, gridWidth);
        StackWorld w;
        w.options.quote = false;
        w.erzeugen();
        w.pushNumbered(count);
        const QStringList before = w.elements();
        w.top();
        QCOMPARE(w.messages.last().text, stack::kMsgTopPrefix + QString::number(count));
        QCOMPARE(w.elements(), before);
        QCOMPARE(w.grid.width, gridWidth);
    }

    void neuBeginnenWithoutStackOnlyClearsTheEntry() {
        StackWorld w;
        w.host.entry = QStringLiteral("abc");
        w.neuBeginnen();
        QVERIFY(w.host.entry.isEmpty());
        QVERIFY(w.messages.shown.empty());
        QVERIFY(!w.grid.visible);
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
