/*
 * Drives the stack operations through StackWorld and checks what they leave behind: the elements,
 * the messages, the announcements and the calls to view and window. A push goes through the fake
 * window's entry field, as the operation reads its text from there. Options are mostly set before
 * the stack is created or filled, because switching them later rewrites stored elements. Counters
 * such as adjustments keep running for the whole test, so tests that look at one step save the
 * value first and compare the difference.
 */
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
    // The other tests compare with these constants, so a changed wording shows up here and not
    // there.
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
        // With reporting off a successful pop shows no message, so it has to be announced instead.
        w.options.setPopReturnsValue(false);
        w.push(QStringLiteral("x")); // refused with a message
        QVERIFY(w.announcer.announced.empty());
        w.erzeugen();
        w.push(QStringLiteral("abc"));
        // Quoting is on, so the empty entry is stored as two quote characters and is announced as
        // such.
        w.push(QString());
        w.pop();
        w.pop();
        w.top(); // answered by its message
        // The first call deletes a stack, the second finds none; the two have different
        // announcements.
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

        // With reporting on the same pop answers with a message, and announcing it too would make
        // it heard twice.
        w.options.setPopReturnsValue(true);
        w.erzeugen();
        w.push(QStringLiteral("a"));
        w.announcer.announced.clear();
        w.pop(); // its message reports it
        QVERIFY(w.announcer.announced.empty());
    }

    // Switching an option on an empty stack rewrites nothing and stays silent. With one element
    // stored, each switch that changes it gives one announcement.
    void conversionsAreAnnouncedOnlyWhenTheyRewriteElements() {
        StackWorld w;
        w.erzeugen();
        w.announcer.announced.clear();
        w.options.setQuoting(false);
        w.options.setNumbersOnly(true);
        w.options.setNumbersOnly(false);
        QVERIFY(w.announcer.announced.empty());
        // Both options are off at this point, so the element is stored as plain 12a. Quoting then
        // makes it "12a", and numbers-only strips the letter but leaves the quotes, giving "12".
        w.push(QStringLiteral("12a"));
        w.announcer.announced.clear();
        w.options.setQuoting(true);
        w.options.setNumbersOnly(true);
        QCOMPARE(w.announcer.announced,
                 (std::vector<QString>{
                     QStringLiteral("Anführungszeichen gesetzt: 1 Element, oben: \"12a\""),
                     QStringLiteral("Nur Zahlen: 1 Element, oben: \"12\"")}));
    }

    // A top of 200 characters is cut to the first 80 plus an ellipsis. An empty top gets words of
    // its own, since nothing would be heard otherwise; this is the case of an empty entry stored
    // with quoting off.
    void theSpokenTopIsShortenedAndAnEmptyOneNamed() {
        QCOMPARE(stack::stackStatus(3, QString(200, u'x')),
                 QStringLiteral("3 Elemente, oben: ") + QString(80, u'x') + u'…');
        QCOMPARE(stack::stackStatus(1, QString()),
                 QStringLiteral("1 Element, oben: leerer Eintrag"));
        QCOMPARE(stack::stackStatus(0, QString()), QStringLiteral("Stapel leer"));
    }

    // Numbers-only is on so that a push which normalised before checking for a stack would be
    // caught: the field would then hold 31 instead of $1F.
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
        QCOMPARE(w.window.adjustments, 0);
    }

    void erzeugenShowsTheColumnAndASecondOneIsRefused() {
        StackWorld w;
        w.erzeugen();
        QVERIFY(w.stack.stapelExistiert());
        QVERIFY(w.window.columnShown);
        QCOMPARE(w.window.adjustments, 1);
        QVERIFY(w.messages.shown.empty());

        // The refused call must leave the existing elements alone; elements() lists them top
        // first, so 3 comes before 1.
        w.pushNumbered(3);
        w.erzeugen();
        QCOMPARE(w.messages.last(), (RecordedMessage{MessageKind::Error, kMsgStackExists}));
        QCOMPARE(w.elements(), (QStringList{"\"3\"", "\"2\"", "\"1\""}));
    }

    void leerAnswersTrueThenFalse() {
        StackWorld w;
        w.erzeugen();
        w.leer();
        QCOMPARE(w.messages.last(), (RecordedMessage{MessageKind::Information, kMsgIsEmptyTrue}));
        w.push(QStringLiteral("x"));
        // Saved after the push, which adjusts the view itself, so that the comparison covers
        // leer() alone.
        const int adjustments = w.window.adjustments;
        w.leer();
        QCOMPARE(w.messages.last(), (RecordedMessage{MessageKind::Information, kMsgIsEmptyFalse}));
        QCOMPARE(w.window.adjustments, adjustments);
    }

    // An empty stack is a different error from a missing one, and neither call may bring the count
    // below zero.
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
    // An empty field is a valid entry: the push is not refused, and the count grows by one.
    void pushOfAnEmptyEntry() {
        QFETCH(bool, quoting);
        QFETCH(QString, stored);
        StackWorld w;
        w.options.setQuoting(quoting);
        w.erzeugen();
        w.push(QString());
        QCOMPARE(w.elements(), QStringList{stored});
    }

    // Quoting is off so that the elements can be compared with the bare numbers.
    void pushPutsTheEntryOnTopAndEmptiesTheField() {
        StackWorld w;
        w.options.setQuoting(false);
        w.erzeugen();
        w.pushNumbered(13);
        QCOMPARE(w.stack.anzahl(), 13);
        QCOMPARE(w.elements().front(), QStringLiteral("13"));
        QCOMPARE(w.elements().back(), QStringLiteral("1"));
        QCOMPARE(w.view.pushed, 13);
        QCOMPARE(w.window.adjustments, 1 + 13); // Erzeugen and each Push
        QVERIFY(w.window.entry.isEmpty());
    }

    void popRemovesTheTop_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("from 13") << 13;
        QTest::newRow("from 1") << 1;
    }
    // The message carries the element as stored, quotes included. With a count of 1 the loop below
    // adds nothing, so the expected rest is an empty list.
    void popRemovesTheTop() {
        QFETCH(int, count);
        StackWorld w;
        w.erzeugen();
        w.pushNumbered(count);
        w.pop();
        QCOMPARE(w.messages.last(),
                 (RecordedMessage{MessageKind::Information,
                                  stack::kMsgPoppedPrefix + u'"' + QString::number(count) + u'"'}));
        QCOMPARE(w.stack.anzahl(), count - 1);
        QStringList rest;
        for (int k = count - 1; k >= 1; --k)
            rest << u'"' + QString::number(k) + u'"';
        QCOMPARE(w.elements(), rest);
        QCOMPARE(w.view.popped, 1);
    }

    // Fixes the order of a reporting pop: the element is removed, the view is told, the message
    // opens, and the adjustment waits for the message's closed callback. Code that adjusted right
    // after show() would pass with messages that close at once, so this one is kept open.
    void popChangesTheStackBeforeItsMessageAndAdjustsAfter() {
        StackWorld w;
        w.erzeugen();
        w.pushNumbered(13);
        const int adjustmentsBefore = w.window.adjustments;
        // Starts at a value no count can have, so a message that never opened is noticed.
        int countWhenShown = -1;
        w.messages.whenShown = [&] { countWhenShown = w.stack.anzahl(); };
        w.messages.keepOpen = true;
        w.pop();
        QCOMPARE(countWhenShown, 12); // the message opens on the changed stack
        QCOMPARE(w.messages.shown.size(), size_t(1));
        QCOMPARE(w.stack.anzahl(), 12);
        QCOMPARE(w.view.popped, 1);
        // Not yet adjusted while the message is open; adjusted once it is closed.
        QCOMPARE(w.window.adjustments, adjustmentsBefore);
        // Runs the callback the pop handed over, which does the adjustment still due.
        w.messages.close();
        QCOMPARE(w.window.adjustments, adjustmentsBefore + 1);
    }

    // The option only silences the message; the element is removed and the view told as before.
    void popWithoutReportingShowsNothingButRemoves() {
        StackWorld w;
        w.options.setPopReturnsValue(false);
        w.erzeugen();
        w.push(QStringLiteral("a"));
        w.pop();
        QVERIFY(w.messages.shown.empty());
        QCOMPARE(w.stack.anzahl(), 0);
        QCOMPARE(w.view.popped, 1);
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
        QCOMPARE(w.elements(), (QStringList{"\"42\"", "\"7\""}));
    }

    // Covers what push does to texts the key filter never saw, as the entry is set directly. $1F
    // is 1 * 16 + 15 = 31. Text that can't be read as a number is stored as it is, without an
    // error message.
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
        QCOMPARE(w.elements(), QStringList{stored});
        QVERIFY(w.messages.shown.empty());
    }

    void neuBeginnenThrowsAwayEveryElement_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("an empty stack") << 0;
        QTest::newRow("three elements") << 3;
        QTest::newRow("twenty thousand, more than are freed at once") << 20000;
    }
    // The view must hear of one clearing however many elements there were, and of none when the
    // stack was already empty.
    void neuBeginnenThrowsAwayEveryElement() {
        QFETCH(int, count);
        StackWorld w;
        w.erzeugen();
        w.pushNumbered(count);
        // Every push empties the field, so it is filled again here to show that starting over
        // clears it as well.
        w.window.entry = QStringLiteral("typed");
        const int adjustments = w.window.adjustments;
        w.neuBeginnen();
        QVERIFY(w.elements().isEmpty());
        QCOMPARE(w.view.clears, count > 0 ? 1 : 0);
        QVERIFY(!w.window.columnShown);
        QVERIFY(!w.stack.stapelExistiert());
        QVERIFY(w.window.entry.isEmpty());
        QCOMPARE(w.window.adjustments, adjustments); // not until the next Erzeugen
        QVERIFY(w.messages.shown.empty());

        // A new stack must work normally after the reset: the column comes back, and the new
        // element is the only one.
        w.erzeugen();
        QVERIFY(w.window.columnShown);
        w.push(QStringLiteral("neu"));
        QCOMPARE(w.elements(), QStringList{QStringLiteral("\"neu\"")});
    }

    void topReadsTheTopAtAnySize_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("one") << 1;
        QTest::newRow("twenty") << 20;
    }
    // Quoting is off so that the message is just the prefix and the number. The last line shows
    // that top() adjusts the view once although no element changes.
    void topReadsTheTopAtAnySize() {
        QFETCH(int, count);
        StackWorld w;
        w.options.setQuoting(false);
        w.erzeugen();
        w.pushNumbered(count);
        const QStringList before = w.elements();
        const int adjustments = w.window.adjustments;
        w.top();
        QCOMPARE(w.messages.last().text, stack::kMsgTopPrefix + QString::number(count));
        QCOMPARE(w.elements(), before);
        QCOMPARE(w.window.adjustments, adjustments + 1);
    }

    // Without a stack this is no error, unlike the other operations: the field is emptied and no
    // message appears.
    void neuBeginnenWithoutStackOnlyClearsTheEntry() {
        StackWorld w;
        w.window.entry = QStringLiteral("abc");
        w.neuBeginnen();
        QVERIFY(w.window.entry.isEmpty());
        QVERIFY(w.messages.shown.empty());
        QVERIFY(!w.window.columnShown);
    }

    // The texts are set directly in the field, so even a lone quote, which the key filter drops,
    // reaches the stack. It is stored as three quote characters and must come back that way.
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
