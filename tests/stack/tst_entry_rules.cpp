/*
 * Checks the two rules behind the entry field as plain functions on strings. keepKey decides from
 * the key, the text already in the field and the numbers-only switch whether a key gets through.
 * applyChangeRule takes the text after a change and returns a new text with a new caret. The two
 * work together: a minus may be typed behind digits, and the change rule then moves it to the
 * front.
 */
#include "stack/entry_rules.h"

#include <QtTest>

using entry::applyChangeRule;
using entry::keepKey;

class EntryRulesTest : public QObject {
    Q_OBJECT
private slots:
    void keyFilter_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numbersOnly");
        QTest::addColumn<bool>("kept");
        const QString bs(QChar(8));
        QTest::newRow("quote dropped, numbers-only off") << "\""
                                                         << "" << false << false;
        QTest::newRow("quote dropped, numbers-only on") << "\""
                                                        << "" << true << false;
        QTest::newRow("letter kept when off") << "a"
                                              << "" << false << true;
        // U+201E is not the plain quote of the first rows, so the ban must match that one
        // character only.
        QTest::newRow("typographic quote is text") << QString::fromUtf8("„") << "" << false << true;
        // The emoji takes two UTF-16 units, so a key text of length two must still be kept.
        QTest::newRow("emoji is one character") << QString::fromUtf8("🙂") << "" << false << true;
        QTest::newRow("Ctrl+V kept when off") << QString(QChar(22)) << "" << false << true;
        QTest::newRow("digit kept when on") << "7"
                                            << "12" << true << true;
        // The text holds no minus yet, so one is let through even behind digits.
        QTest::newRow("first minus kept") << "-"
                                          << "12" << true << true;
        QTest::newRow("second minus dropped") << "-"
                                              << "-12" << true << false;
        QTest::newRow("backspace always kept") << bs << "-12" << true << true;
        QTest::newRow("letter dropped when on") << "a"
                                                << "" << true << false;
        // With numbers-only on, control characters are dropped like letters; of those listed here,
        // only backspace passes.
        QTest::newRow("Enter dropped when on") << QString(QChar(13)) << "" << true << false;
        QTest::newRow("Escape dropped when on") << QString(QChar(27)) << "" << true << false;
        QTest::newRow("Ctrl+C dropped when on") << QString(QChar(3)) << "" << true << false;
        QTest::newRow("Ctrl+X dropped when on") << QString(QChar(24)) << "" << true << false;
        QTest::newRow("Ctrl+V dropped when on") << QString(QChar(22)) << "" << true << false;
        QTest::newRow("Ctrl+Z dropped when on") << QString(QChar(26)) << "" << true << false;
        QTest::newRow("plus dropped when on") << "+"
                                              << "" << true << false;
        // QChar::isDigit() would accept this digit, so the rule has to compare with 0 to 9.
        QTest::newRow("non-ASCII digit dropped when on")
            << QString::fromUtf8("٣") << "" << true << false;
    }
    void keyFilter() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, numbersOnly);
        QFETCH(bool, kept);
        QCOMPARE(keepKey(key, text, numbersOnly), kept);
    }

    void changeRule_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<int>("newCaret");
        // Moving the minus keeps the length, so caret 3 is still the end.
        QTest::newRow("minus typed at the end jumps to the front") << "12-" << 3 << "-12" << 3;
        QTest::newRow("digit typed before the minus lands behind it") << "5-12" << 1 << "-512" << 1;
        QTest::newRow("minus in front stays") << "-12" << 2 << "-12" << 2;
        // The minus at index 1 goes to the front and the later one stays.
        QTest::newRow("only the first minus moves") << "1-2-3" << 0 << "-12-3" << 0;
        QTest::newRow("no minus, nothing moves") << "123" << 1 << "123" << 1;
        QTest::newRow("empty text") << "" << 0 << "" << 0;
        // The state just after the first character of "-12-3" was deleted.
        QTest::newRow("deleting the leading minus lets the next one move")
            << "12-3" << 0 << "-123" << 0;
    }
    void changeRule() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, newText);
        QFETCH(int, newCaret);
        const auto result = applyChangeRule(text, caret);
        QCOMPARE(result.text, newText);
        QCOMPARE(result.caret, newCaret);
        // A second pass finds the minus in front and changes nothing.
        QCOMPARE(applyChangeRule(result.text, result.caret).text, result.text);
    }
};

QTEST_GUILESS_MAIN(EntryRulesTest)
#include "tst_entry_rules.moc"
