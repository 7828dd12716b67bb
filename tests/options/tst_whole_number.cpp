/*
 * Feeds texts to readWholeNumber, which returns an optional int, and checks the value of those it
 * accepts and the empty result for those it refuses. Both tests take their texts from the data
 * function of the same name, so a new case is one more row there.
 */
#include "options/whole_number.h"

#include <QtTest>

class WholeNumberTest : public QObject {
    Q_OBJECT
private slots:
    // Hex digits count in either case: "XaB" is 10 * 16 + 11 = 171.
    void reads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("leading zeros are dropped") << "007" << 7;
        QTest::newRow("minus zero is zero") << "-0" << 0;
        QTest::newRow("plus sign") << "+5" << 5;
        QTest::newRow("dollar hex") << "$1F" << 31;
        // All 32 bits set is -1 in two's complement, so hex reaches the negative numbers without a
        // sign.
        QTest::newRow("hex is a signed 32-bit pattern") << "$FFFFFFFF" << -1;
        QTest::newRow("0x prefix, largest value") << "0x7fffffff" << 2147483647;
        QTest::newRow("x prefix, upper case digits") << "XaB" << 171;
        QTest::newRow("0X prefix") << "0X10" << 16;
        // The literal needs LL because 2147483648 does not fit an int before the minus is applied.
        QTest::newRow("smallest value") << "-2147483648" << int(-2147483648LL);
        QTest::newRow("largest value") << "2147483647" << 2147483647;
        QTest::newRow("leading blanks are skipped") << "   42" << 42;
        QTest::newRow("many leading zeros") << QString(200, u'0') + "9" << 9;
        QTest::newRow("hex with leading zeros") << "$00000000FF" << 255;
    }
    void reads() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        const auto value = readWholeNumber(text);
        // This has to come before the value is read, since reading an empty optional is undefined.
        // QVERIFY leaves the test when it fails.
        QVERIFY(value.has_value());
        QCOMPARE(*value, expected);
    }

    void fails_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks only") << "   ";
        QTest::newRow("minus alone") << "-";
        QTest::newRow("plus alone") << "+";
        QTest::newRow("dollar alone") << "$";
        QTest::newRow("0x alone") << "0x";
        QTest::newRow("trailing blank") << "12 ";
        QTest::newRow("one above the largest") << "2147483648";
        QTest::newRow("one below the smallest") << "-2147483649";
        // The limit is on the value and not on the number of digits: ten digits with leading zeros
        // are accepted above.
        QTest::newRow("hex wider than 32 bits") << "$100000000";
        QTest::newRow("letters") << "abc";
        QTest::newRow("sign before a hex prefix") << "-$1F";
        QTest::newRow("decimal point") << "1.5";
        // These are digits to Unicode, so a check with QChar::isDigit alone would let them
        // through.
        QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0661\u0662");
        QTest::newRow("tab is not a blank") << "\t5";
        QTest::newRow("huge number") << QString(5000, u'9');
    }
    void fails() {
        QFETCH(QString, text);
        QVERIFY(!readWholeNumber(text).has_value());
    }
};

QTEST_GUILESS_MAIN(WholeNumberTest)
#include "tst_whole_number.moc"
