// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/swimtime.h"

#include <QTest>

using namespace zirmel::swim;

class TstSwimTime : public QObject
{
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void parse_data();
    void parse();
    void hundredths_data();
    void hundredths();
    void percent_data();
    void percent();
    void percentRoundTrip();
    void longTimesDoNotOverflow();
    void reactionTime_data();
    void reactionTime();
    void entryTimes();
    void timeEdit();
};

// The rows suggest this layout: 623040 is 62 seconds times 10000, plus 3 tenths times 1000, plus 4
// hundredths times 10. A 10 in the hundredths place, as in 623100, prints as "*". Output is
// right-aligned to eight characters.
void TstSwimTime::format_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("hundredths");
    QTest::addColumn<QString>("text");
    // Zero, the marker with no time (100) and negative values all format as an empty string.
    QTest::newRow("0") << 0 << true << QString();
    QTest::newRow("100 (only marker)") << 100 << true << QString();
    QTest::newRow("negative") << -623040 << true << QString();
    QTest::newRow("90") << 90 << true << QStringLiteral("   00.09");
    QTest::newRow("52030") << 52030 << true << QStringLiteral("   05.23");
    QTest::newRow("623040") << 623040 << true << QStringLiteral(" 1:02.34");
    // With hundredths off, the last digit is dropped (1:02.34 becomes 1:02.3), and nothing is
    // rounded.
    QTest::newRow("623040 tenths") << 623040 << false << QStringLiteral(" 1:02.3");
    QTest::newRow("623100 marker") << 623100 << true << QStringLiteral(" 1:02.3*");
    QTest::newRow("6050010") << 6050010 << true << QStringLiteral("10:05.01");
    QTest::newRow("max") << MaxSwimTime << true << QStringLiteral("59:59.99");
    // 6000 seconds (100 minutes) does not widen the minutes field; the expected text is
    // "10:00.00".
    QTest::newRow("100 minutes cut") << 60000000 << true << QStringLiteral("10:00.00");
    QTest::newRow("9:59.99") << 5999090 << true << QStringLiteral(" 9:59.99");
    QTest::newRow("seconds roll into minutes") << 620000 << true << QStringLiteral(" 1:02.00");
}

void TstSwimTime::format()
{
    QFETCH(int, value);
    QFETCH(bool, hundredths);
    QFETCH(QString, text);
    QCOMPARE(FormatSwimTime(value, hundredths), text);
}

// The rows show how text is read. ':', '.' and ',' all act as separators, and blanks are ignored.
// Seconds above 59 are accepted, as in "62.34". A missing or non-digit hundredth gives the marker,
// and a non-digit tenth counts as 0.
void TstSwimTime::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("1:02.34") << QStringLiteral("1:02.34") << 623040;
    QTest::newRow("62.34") << QStringLiteral("62.34") << 623040;
    QTest::newRow("1.02.34") << QStringLiteral("1.02.34") << 623040;
    QTest::newRow("comma") << QStringLiteral("1:02,34") << 623040;
    QTest::newRow("blanks") << QStringLiteral(" 1: 02 . 34 ") << 623040;
    QTest::newRow("1:02.3") << QStringLiteral("1:02.3") << 623100;
    QTest::newRow("1:02.3x") << QStringLiteral("1:02.3x") << 623100;
    QTest::newRow("1:02.") << QStringLiteral("1:02.") << 620100;
    QTest::newRow("1:2:3.45") << QStringLiteral("1:2:3.45") << 634050;
    // Out-of-range minutes and seconds give MaxSwimTime. Yet "3579:00.00" below yields more than
    // MaxSwimTime, so this cap is not a bound on every result.
    QTest::newRow("99:99.99") << QStringLiteral("99:99.99") << MaxSwimTime;
    QTest::newRow("99:99,99") << QStringLiteral("99:99,99") << MaxSwimTime;
    QTest::newRow("0:00") << QStringLiteral("0:00") << 0;
    // Text without any separator is no time.
    QTest::newRow("bare number") << QStringLiteral("25") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("letters") << QStringLiteral("ab:cd.ef") << 100;
    QTest::newRow("x in first fraction place") << QStringLiteral("1:00.x5") << 600050;
    QTest::newRow("formatted text") << QStringLiteral("   05.23") << 52030;
    // 3579 minutes is 214740 seconds, and times 10000 that is 2147400000, just under the int
    // maximum. 999999 minutes overflows and the result is 0.
    QTest::newRow("too large wraps to no time") << QStringLiteral("999999:00.00") << 0;
    QTest::newRow("largest that fits") << QStringLiteral("3579:00.00") << 2147400000;
}

void TstSwimTime::parse()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(ParseSwimTime(text), value);
}

void TstSwimTime::hundredths_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<qint64>("hundredths");
    QTest::newRow("1:02.34") << 623040 << qint64(6234);
    QTest::newRow("marker counts 0") << 623100 << qint64(6230);
    QTest::newRow("max") << MaxSwimTime << qint64(359999);
    QTest::newRow("0") << 0 << qint64(0);
}

void TstSwimTime::hundredths()
{
    QFETCH(int, value);
    QFETCH(qint64, hundredths);
    QCOMPARE(SwimTimeToHundredths(value), hundredths);
    // The marker is lost on the way to hundredths (623100 gives 6230), so the round trip back is
    // checked only for values without the marker.
    if ((value % 1000) / 10 != 10)
        QCOMPARE(HundredthsToSwimTime(hundredths), value);
}

// The rows fit 100 times the square of reference over time, rounded. For example (600/570)² is
// 1.108, which gives 111, and (600/630)² is 0.907, which gives 91.
void TstSwimTime::percent_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("percent");
    QTest::newRow("equal") << 623040 << 623040 << 100;
    QTest::newRow("faster is more") << 600000 << 570000 << 111;
    QTest::newRow("slower is less") << 600000 << 630000 << 91;
    QTest::newRow("no time") << 600000 << 0 << 0;
}

void TstSwimTime::percent()
{
    QFETCH(int, reference);
    QFETCH(int, time);
    QFETCH(int, percent);
    QCOMPARE(TimePercent(reference, time), percent);
}

void TstSwimTime::percentRoundTrip()
{
    // 100 keeps the time as it is, marker included; any other percent gives real hundredths.
    QCOMPARE(ApplyTimePercent(623100, 100), 623100);
    QVERIFY((ApplyTimePercent(623100, 101) % 1000) / 10 < 10);
    // A zero time, or a percent of zero or below, gives 0 instead of dividing by zero or taking a
    // root of a negative.
    QCOMPARE(ApplyTimePercent(0, 101), 0);
    QCOMPARE(ApplyTimePercent(623040, 0), 0);
    QCOMPARE(ApplyTimePercent(623040, -5), 0);
    QVERIFY(ApplyTimePercent(623040, 101) < 623040);
    QVERIFY(ApplyTimePercent(623040, 99) > 623040);
    // The two are inverse up to a hundredth of rounding.
    for (SwimTime t : {52030, 623040, 1234560, 9123450, 15300990}) {
        // Any start value works: a reference 97 % off t, then the percent of t against it, then
        // the time back from that percent.
        const SwimTime reference = ApplyTimePercent(t, 97);
        const int p = TimePercent(reference, t);
        const SwimTime back = ApplyTimePercent(reference, p);
        // The tolerance is 1 % of the time plus one hundredth, which covers the rounding of the
        // integer percent.
        QVERIFY2(std::abs(SwimTimeToHundredths(back) - SwimTimeToHundredths(t)) <= SwimTimeToHundredths(t) / 100 + 1,
                 qPrintable(QString::number(t)));
    }
}

void TstSwimTime::longTimesDoNotOverflow()
{
    // A 1500 m time squared in hundredths is beyond 32 bits.
    const SwimTime t = ParseSwimTime(u"16:12.34");
    QCOMPARE(SwimTimeToHundredths(t), qint64(97234));
    // The result fits t divided by the square root of 1.01: 97234 / 1.004988 is 96751.4, which
    // gives 96751.
    const SwimTime faster = ApplyTimePercent(t, 101);
    QCOMPARE(faster, HundredthsToSwimTime(96751));
    QCOMPARE(TimePercent(t, t), 100);
    // (3540 / 3480)² is 1.0348, which gives 103. Squaring these hundredths would not fit in 32
    // bits.
    QCOMPARE(TimePercent(ParseSwimTime(u"59:00.00"), ParseSwimTime(u"58:00.00")), 103);
}

void TstSwimTime::reactionTime_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plus") << QStringLiteral("+065") << QStringLiteral("+ 0.65");
    QTest::newRow("minus") << QStringLiteral("-003") << QStringLiteral("- 0.03");
    QTest::newRow("empty") << QString() << QString();
    // Text too short for digits keeps only the sign and the blank.
    QTest::newRow("short") << QStringLiteral("+") << QStringLiteral("+ ");
}

void TstSwimTime::reactionTime()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(FormatReactionTime(stored), shown);
}

void TstSwimTime::entryTimes()
{
    // Times up to 10 (one hundredth) show as "NT".
    for (SwimTime t : {0, 1, 10})
        QCOMPARE(FormatEntryTime(t), QStringLiteral("NT"));
    QCOMPARE(FormatEntryTime(52030), QStringLiteral("05.23"));
    QCOMPARE(EntryTimePoolLetter(0), QString());
    // According to these rows, 1 is "S", 2 is "L" and 3 is "Y", while 0 and values past 3 have no
    // letter. Letters are read without regard to case.
    QCOMPARE(EntryTimePoolLetter(2), QStringLiteral("L"));
    QCOMPARE(EntryTimePoolLetter(4), QString());
    QCOMPARE(EntryTimePoolFromLetter(u'y'), 3);
    QCOMPARE(EntryTimePoolFromLetter(u' '), 0);
}

void TstSwimTime::timeEdit()
{
    // The time takes eight characters, then a blank and the pool letter. With no time and no pool,
    // all ten characters are blanks. If the pool argument is left out, only the eight-character
    // time is returned.
    QCOMPARE(TimeEditText(623040, 2), QStringLiteral(" 1:02.34 L"));
    QCOMPARE(TimeEditText(0, 0), QStringLiteral("          "));
    QCOMPARE(TimeEditText(623040), QStringLiteral(" 1:02.34"));
    const TimeEditValue v = ParseTimeEditText(QStringLiteral(" 1:02.34 S"));
    QCOMPARE(v.time, 623040);
    QCOMPARE(v.entryTimePool, 1);
}

QTEST_GUILESS_MAIN(TstSwimTime)
#include "tst_swimtime.moc"
