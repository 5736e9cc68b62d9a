// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lnxvalues.h"

#include <QTest>

using namespace zirmel::exchange;
using zirmel::core::DateValue;

// Tests the conversions between stored values and Lenex text: swim times with a leading kind
// letter, reaction times, dates and clock times, plain, amount and decimal numbers, and the code
// tables for sex, stroke, relay count, distance, pool, event type and category ages. Most checks
// are data driven: each *_data slot declares columns and rows, and the slot of the same name
// fetches one row at a time with QFETCH. Where a value has a single written form, the test also
// converts it back, so the reader and writer must stay inverse for those rows.
class TstLnxValues : public QObject
{
    Q_OBJECT
private slots:
    void writeSwimTime_data();
    void writeSwimTime();
    void readSwimTime_data();
    void readSwimTime();
    void reactionTime_data();
    void reactionTime();
    void dates();
    void numbers_data();
    void numbers();
    void sex_data();
    void sex();
    void stroke_data();
    void stroke();
    void distanceAndCount();
    void pool();
    void eventType_data();
    void eventType();
    void catAges_data();
    void catAges();
};

// In these rows a second is 10000 units, a tenth is 1000 and the hundredth digit adds 10 per unit:
// 623040 is 62.3 s (623000) plus 4 × 10, written as 00h01:02.34.
void TstLnxValues::writeSwimTime_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("valid") << int(lxkValid) << 623040 << "V00h01:02.34";
    QTest::newRow("entry") << int(lxkEntry) << 312000 << "E00h00:31.20";
    QTest::newRow("invalid swim") << int(lxkInvalid) << 1784000 << "I00h02:58.40";
    QTest::newRow("limit") << int(lxkLimit) << 4800000 << "L00h08:00.00";
    // 35999090 is 3599.9 s plus 9 × 10, the last time below one hour.
    QTest::newRow("largest") << int(lxkValid) << 35999090 << "V00h59:59.99";
    // An hour and more keeps its hours instead of being cut at 59 minutes.
    QTest::newRow("one hour") << int(lxkValid) << 36000000 << "V01h00:00.00";
    // 45012030 is 4501.2 s (1 h 15 min 1.2 s) plus 3 × 10 for the hundredth digit.
    QTest::newRow("75 minutes") << int(lxkValid) << 45012030 << "V01h15:01.23";
    // A last-three-digits value of 100 marks hundredths not given; the writer shows it as a 0
    // hundredth (623100 becomes ...02.30).
    QTest::newRow("hundredths not given") << int(lxkValid) << 623100 << "V00h01:02.30";
    QTest::newRow("zero") << int(lxkEntry) << 0 << "E00h00:00.00";
}

// Checks the writer for each row and, where possible, that reading the written text with the same
// kind gives the time back.
void TstLnxValues::writeSwimTime()
{
    QFETCH(int, kind);
    QFETCH(int, time);
    QFETCH(QString, text);
    QCOMPARE(LnxFromSwimTime(SwimTimeKind(kind), time), text);
    // The hundredths-not-given marker is written as ".30", which reads back as 623000, not 623100,
    // so those rows cannot round trip and are skipped.
    if (time % 1000 != 100)
        QCOMPARE(LnxToSwimTime(SwimTimeKind(kind), text), time);
}

// Pins how the reader rejects text: every failure gives 0, the same value as a zero time.
void TstLnxValues::readSwimTime_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("time");
    QTest::newRow("split as V") << int(lxkValid) << "V00h00:31.20" << 312000;
    // The kind letter must match the requested kind; a V text read as an entry time is refused
    // with 0.
    QTest::newRow("split as E") << int(lxkEntry) << "V00h00:31.20" << 0;
    // lxkAny accepts any kind letter, here an I.
    QTest::newRow("any letter") << int(lxkAny) << "I00h00:31.20" << 312000;
    // The letter is matched case-sensitively, so a lower-case v is refused.
    QTest::newRow("lower-case letter") << int(lxkValid) << "v00h00:31.20" << 0;
    QTest::newRow("empty") << int(lxkAny) << "" << 0;
    // A single decimal digit is read as tenths with the marker added: 623000 + 100.
    QTest::newRow("tenths only") << int(lxkValid) << "V00h01:02.3" << 623100;
    // Fixes the value read from text that lacks the hours field: 23040, that is 2.3 s plus 4 × 10
    // by the scale above.
    QTest::newRow("no hours") << int(lxkValid) << "V01:02.34" << 23040;
    // 7200.0 s is 72000000, plus 1 × 10 for the hundredth digit.
    QTest::newRow("two hours") << int(lxkValid) << "V02h00:00.01" << 72000010;
    // Hours beyond the supported range give 0 instead of a large time.
    QTest::newRow("too large") << int(lxkValid) << "V99h00:00.00" << 0;
    QTest::newRow("garbage") << int(lxkValid) << "Vxx" << 0;
    QTest::newRow("NT") << int(lxkEntry) << "NT" << 0;
}

void TstLnxValues::readSwimTime()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, time);
    QCOMPARE(LnxToSwimTime(SwimTimeKind(kind), text), time);
}

// Stored reaction times are a sign and three digits in hundredths; the text form has two integer
// digits and a point, so "+073" is "+00.73".
void TstLnxValues::reactionTime_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("plus") << "+073" << "+00.73";
    QTest::newRow("minus") << "-012" << "-00.12";
    QTest::newRow("empty") << "" << "";
}

// Both directions are checked on every row, and empty stays empty either way.
void TstLnxValues::reactionTime()
{
    QFETCH(QString, stored);
    QFETCH(QString, text);
    QCOMPARE(LnxFromReactionTime(stored), text);
    QCOMPARE(LnxToReactionTime(text), stored);
}

// Dates use the eight-digit YYYYMMDD form both ways; invalid or other forms give an unset value,
// and an unset value writes an empty string.
void TstLnxValues::dates()
{
    const DateValue date = LnxToDate(QStringLiteral("20231104"));
    QCOMPARE(date.date(), QDate(2023, 11, 4));
    QCOMPARE(LnxFromDate(date), QStringLiteral("20231104"));
    // 30 February does not exist, so the calendar check refuses it even though the form is right.
    QVERIFY(!LnxToDate(QStringLiteral("20230230")).isSet());
    // The dashed ISO form is not accepted; only the compact form is.
    QVERIFY(!LnxToDate(QStringLiteral("2023-11-04")).isSet());
    QVERIFY(!LnxToDate(QString()).isSet());
    QCOMPARE(LnxFromDate(DateValue()), QString());

    // Clock times use HHMM; 24:60 is out of range and is refused as unset.
    const DateValue clock = LnxToClockTime(QStringLiteral("0930"));
    QCOMPARE(clock.time(), QTime(9, 30));
    QCOMPARE(LnxFromClockTime(clock), QStringLiteral("0930"));
    QVERIFY(!LnxToClockTime(QStringLiteral("2460")).isSet());
    QCOMPARE(LnxFromClockTime(DateValue()), QString());
}

// Each row reads one text three ways: as an integer, as an amount in hundredths and as a decimal.
void TstLnxValues::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("integer");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("decimal");
    // An amount is the integer divided by 100: "1250" gives 12.5 and "-1" gives -0.01.
    QTest::newRow("plain") << "1250" << 1250 << 12.5 << 1250.0;
    QTest::newRow("negative") << "-1" << -1 << -0.01 << -1.0;
    // The integer and amount readers refuse a decimal separator and give 0, while the decimal
    // reader accepts either a comma or a point.
    QTest::newRow("comma") << "98,5" << 0 << 0.0 << 98.5;
    QTest::newRow("point") << "98.5" << 0 << 0.0 << 98.5;
    QTest::newRow("empty") << "" << 0 << 0.0 << 0.0;
    QTest::newRow("text") << "abc" << 0 << 0.0 << 0.0;
}

void TstLnxValues::numbers()
{
    QFETCH(QString, text);
    QFETCH(int, integer);
    QFETCH(double, amount);
    QFETCH(double, decimal);
    QCOMPARE(LnxToInteger(text), integer);
    QCOMPARE(LnxToAmount(text), amount);
    QCOMPARE(LnxToDecimal(text), decimal);
    // Writing an amount multiplies by 100 and rounds: 12.345 gives 1234.5, written "1235"; 4.5
    // gives "450". These two checks do not depend on the row and run once per row.
    QCOMPARE(LnxFromAmount(12.345), QStringLiteral("1235"));
    QCOMPARE(LnxFromAmount(4.5), QStringLiteral("450"));
}

// Letters are read without regard to case: M and H give 0, F, D and W give 1, and X, empty or an
// unknown letter give 2.
void TstLnxValues::sex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sex");
    QTest::newRow("M") << "M" << 0;
    QTest::newRow("H") << "h" << 0;
    QTest::newRow("F") << "F" << 1;
    QTest::newRow("D") << "D" << 1;
    QTest::newRow("W") << "w" << 1;
    QTest::newRow("X") << "X" << 2;
    QTest::newRow("empty") << "" << 2;
    QTest::newRow("other") << "Q" << 2;
}

void TstLnxValues::sex()
{
    QFETCH(QString, text);
    QFETCH(int, sex);
    QCOMPARE(LnxToSex(text), sex);
    // Only M, F and X are the letters the writer produces for 0, 1 and 2, so the reverse check is
    // limited to those rows.
    if (text.size() == 1 && QStringLiteral("MFX").contains(text))
        QCOMPARE(LnxSexCode(sex), text);
}

// Stroke codes are read without regard to case and accept several spellings per stroke; anything
// unknown, empty or holding more than one code gives -1.
void TstLnxValues::stroke_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stroke");
    QTest::newRow("FR") << "FR" << 0;
    QTest::newRow("kr") << "kr" << 0;
    QTest::newRow("BU") << "BU" << 1;
    QTest::newRow("ba") << "ba" << 2;
    QTest::newRow("Rü") << "Rü" << 2;
    QTest::newRow("BR") << "BR" << 3;
    QTest::newRow("IM") << "IM" << 4;
    QTest::newRow("4N") << "4N" << 4;
    QTest::newRow("kick") << "KI" << 5;
    QTest::newRow("XX") << "XX" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("two codes") << "FR@BU" << -1;
}

void TstLnxValues::stroke()
{
    QFETCH(QString, text);
    QFETCH(int, stroke);
    QCOMPARE(LnxToStroke(text), stroke);
    // The writer emits one code per index; index 5, which "KI" reads to, and index 6 both write
    // "XX", so those strokes do not round trip.
    const QStringList written{"FR", "BU", "BA", "BR", "IM", "XX", "XX"};
    for (int s = 0; s < written.size(); ++s)
        QCOMPARE(LnxStrokeCode(s), written.at(s));
}

void TstLnxValues::distanceAndCount()
{
    // Relay codes 0 to 7 map to these leg counts, and the loop checks the table in both
    // directions.
    const int counts[] = {1, 4, 5, 8, 10, 2, 3, 6};
    for (int code = 0; code < 8; ++code) {
        QCOMPARE(LnxRelayCount(code), counts[code]);
        QCOMPARE(LnxToRelayCode(counts[code]), code);
    }
    // Counts missing from the table fall back to code 0, the same code that count 1 has.
    QCOMPARE(LnxToRelayCode(0), 0);
    QCOMPARE(LnxToRelayCode(7), 0);
    // Distance codes 0 to 17 map to these metres, checked both ways; 75 m and 0 m have no code and
    // give -1.
    const int metres[] = {25, 50, 100, 200, 300, 400, 800, 1000, 1500, 2000, 3000, 4000, 5000, 500, 1650, 33, 66, 133};
    for (int code = 0; code < 18; ++code) {
        QCOMPARE(LnxDistanceMetres(code), metres[code]);
        QCOMPARE(LnxToDistanceCode(metres[code]), code);
    }
    QCOMPARE(LnxToDistanceCode(75), -1);
    QCOMPARE(LnxToDistanceCode(0), -1);
}

void TstLnxValues::pool()
{
    // Pool indices 0 to 4 give a length and a unit; index 2 is the 25 yard pool.
    const int lengths[] = {25, 50, 25, 33, 16};
    const QStringList units{"m", "m", "y", "m", "m"};
    for (int pool = 0; pool < 5; ++pool) {
        QCOMPARE(LnxPoolLength(pool), lengths[pool]);
        QCOMPARE(LnxPoolUnit(pool), units.at(pool));
    }
    // An index outside 0 to 4 gives length 0 and an empty unit.
    QCOMPARE(LnxPoolLength(5), 0);
    QCOMPARE(LnxPoolUnit(-1), QString());
}

void TstLnxValues::eventType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    // Event type codes rank finals 3, semi-finals 2, swim-offs 1 and timed finals 0; unknown or
    // empty text gives 0.
    QTest::newRow("final") << "FIN" << 3;
    QTest::newRow("semi") << "SEM" << 2;
    QTest::newRow("swim-off") << "SOF" << 1;
    QTest::newRow("swim-off 8") << "SO8" << 1;
    QTest::newRow("timed") << "TIM" << 0;
    QTest::newRow("empty") << "" << 0;
    // Only whole codes count: "FINAL" is not read as FIN.
    QTest::newRow("part of a word") << "FINAL" << 0;
    // In a ";"-separated list the FIN item decides the result 3, not the first item TIM.
    QTest::newRow("list") << "TIM;FIN" << 3;
}

void TstLnxValues::eventType()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    QCOMPARE(LnxToEventType(text), type);
}

// Ages convert to birth years against a season year: minYear is the year minus maxAge and maxYear
// the year minus minAge, and -1 marks an open bound (minAge 0 or maxAge 99).
void TstLnxValues::catAges_data()
{
    QTest::addColumn<int>("minAge");
    QTest::addColumn<int>("maxAge");
    QTest::addColumn<int>("minYear");
    QTest::addColumn<int>("maxYear");
    QTest::newRow("open") << 0 << 99 << -1 << -1;
    // With year 2023, ages 11 to 14 give 2023 − 14 = 2009 and 2023 − 11 = 2012.
    QTest::newRow("11 to 14") << 11 << 14 << 2009 << 2012;
    QTest::newRow("up to 10") << 0 << 10 << 2013 << -1;
    QTest::newRow("from 20") << 20 << 99 << -1 << 2003;
}

void TstLnxValues::catAges()
{
    QFETCH(int, minAge);
    QFETCH(int, maxAge);
    QFETCH(int, minYear);
    QFETCH(int, maxYear);
    // Both directions use the season 2023, so each row checks ages to years and back to the same
    // ages.
    const CatYears years = LnxCatYears(2023, minAge, maxAge);
    QCOMPARE(years.minYear, minYear);
    QCOMPARE(years.maxYear, maxYear);
    const CatAges ages = LnxCatAges(2023, minYear, maxYear);
    QCOMPARE(ages.minAge, minAge);
    QCOMPARE(ages.maxAge, maxAge);
    // A missing MIN or MAX (read as 0) is open as well.
    QCOMPARE(LnxCatAges(2023, 0, 0).maxAge, 99);
}

QTEST_GUILESS_MAIN(TstLnxValues)
#include "tst_lnxvalues.moc"
