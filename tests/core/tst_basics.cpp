// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/datevalue.h"
#include "core/result.h"
#include "core/textcodec.h"

#include <QTest>

using namespace zirmel::core;

class TstBasics : public QObject
{
    Q_OBJECT
private slots:
    void dateValue_data();
    void dateValue();
    void dateValueNotSet();
    void timeOfDay_data();
    void timeOfDay();
    void timeOfDayText();
    void decoding_data();
    void decoding();
    void encodingRoundTrip();
    void splitLinesKeepsEmptyLines();
    void errorDescribe();
};

// Day numbers count from 1899-12-30: 1.0 is 1899-12-31 and 39156.0 is 2007-03-15. The fraction is
// the time of day, so .5 is noon and 86399/86400 is 23:59:59.
void TstBasics::dateValue_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::newRow("epoch+1") << 1.0 << QDateTime(QDate(1899, 12, 31), QTime(0, 0));
    QTest::newRow("2007-03-15") << 39156.0 << QDateTime(QDate(2007, 3, 15), QTime(0, 0));
    QTest::newRow("noon") << 39156.5 << QDateTime(QDate(2007, 3, 15), QTime(12, 0));
    // For negative values the whole part moves the date back and the fraction still counts forward
    // from that midnight: -1 gives 1899-12-29, and .25 adds 6 hours.
    QTest::newRow("negative with time") << -1.25 << QDateTime(QDate(1899, 12, 29), QTime(6, 0));
    QTest::newRow("just before midnight") << 39156.0 + 86399.0 / 86400.0
                                          << QDateTime(QDate(2007, 3, 15), QTime(23, 59, 59));
}

void TstBasics::dateValue()
{
    QFETCH(double, days);
    QFETCH(QDateTime, dateTime);
    const DateValue v(days);
    QCOMPARE(v.dateTime(), dateTime);
    // Compares doubles exactly, so converting from a QDateTime must give back the very same
    // fraction, down to the last second of a day.
    QCOMPARE(DateValue::fromDateTime(dateTime).days(), days);
    // dateOnly keeps the calendar day of the value.
    QCOMPARE(v.dateOnly().date(), dateTime.date());
}

void TstBasics::dateValueNotSet()
{
    QVERIFY(!DateValue().isSet());
    QVERIFY(!DateValue().date().isValid());
    // An invalid QDate converts to zero days.
    QCOMPARE(DateValue::fromDate(QDate()).days(), 0.0);
}

void TstBasics::timeOfDay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // An empty shown text here means the parsed value reads back with no time, unlike a set value
    // whose fraction is zero (see timeOfDayText, which gives "00:00").
    QTest::addColumn<QString>("shown");     // the text of the value read back
    QTest::newRow("colon") << "9:30" << true << "09:30";
    QTest::newRow("dot") << "09.30" << true << "09:30";
    // Three or four bare digits split so that the last two are the minutes: "930" is 9:30 and
    // "2359" is 23:59.
    QTest::newRow("digits only") << "930" << true << "09:30";
    QTest::newRow("four digits") << "2359" << true << "23:59";
    // Surrounding blanks are trimmed, and a lone hour means minute zero.
    QTest::newRow("hour only") << " 7 " << true << "07:00";
    QTest::newRow("empty") << "" << true << "";
    // Both empty text and midnight are accepted, but neither gives a value that shows a time.
    QTest::newRow("midnight is not set") << "0:00" << true << "";
    QTest::newRow("hour 24") << "24:00" << false << "";
    QTest::newRow("minute 60") << "9:60" << false << "";
    // Minutes need two digits, so "9:5" is rejected rather than read as 9:05 or 9:50.
    QTest::newRow("one minute digit") << "9:5" << false << "";
    QTest::newRow("text") << "abends" << false << "";
}

void TstBasics::timeOfDay()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, shown);
    const std::optional<DateValue> v = DateValue::fromTimeOfDayText(text);
    QCOMPARE(v.has_value(), valid);
    // The shown text is only checked for accepted input; for rejected rows the value must simply
    // be absent.
    if (v)
        QCOMPARE(v->timeOfDayText(), shown);
}

void TstBasics::timeOfDayText()
{
    // Only the fraction counts; it is rounded to the minute, a day's worth wraps to 00:00.
    QCOMPARE(DateValue(39156.0).timeOfDayText(), QStringLiteral("00:00"));
    QCOMPARE(DateValue(39156.75).timeOfDayText(), QStringLiteral("18:00"));
    // 29 seconds past noon rounds down to 12:00, and 31 seconds rounds up to 12:01.
    QCOMPARE(DateValue(0.5 + 29.0 / 86400.0).timeOfDayText(), QStringLiteral("12:00"));
    QCOMPARE(DateValue(0.5 + 31.0 / 86400.0).timeOfDayText(), QStringLiteral("12:01"));
    // 23:59:50 rounds to 24:00, which wraps to 00:00 instead of being shown as 24:00.
    QCOMPARE(DateValue(1.0 - 10.0 / 86400.0).timeOfDayText(), QStringLiteral("00:00"));
}

void TstBasics::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // Input that is valid UTF-8 is decoded as UTF-8, and a leading byte-order mark is dropped
    // rather than kept as a character.
    QTest::newRow("utf8") << QByteArray("M\xC3\xBCller") << QStringLiteral("Müller");
    QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF\xC3\x84") << QStringLiteral("Ä");
    // Input that is not valid UTF-8 is decoded as Windows-1252 as a whole, which is how the byte
    // 0x80 becomes the euro sign.
    QTest::newRow("cp1252") << QByteArray("M\xFCller \x80") << QStringLiteral("Müller €");
    // A byte that Windows-1252 leaves undefined comes through as the code point of the same
    // number, not as a replacement character.
    QTest::newRow("cp1252 undefined byte") << QByteArray("a\x81") << QStringLiteral("a\u0081");
    QTest::newRow("ascii") << QByteArray("plain") << QStringLiteral("plain");
}

void TstBasics::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeUtf8OrWindows1252(bytes), text);
}

void TstBasics::encodingRoundTrip()
{
    const QString text = QStringLiteral("Zürich – Œuvre €");
    // Every character of this text exists in Windows-1252, so encoding and then decoding gives it
    // back unchanged.
    QCOMPARE(decodeWindows1252(encodeWindows1252(text)), text);
    // A character Windows-1252 cannot hold is written as "?".
    QCOMPARE(encodeWindows1252(QStringLiteral("Ω")), QByteArray("?"));
    QCOMPARE(decodeCp850(QByteArray("\x81\x84\xE1")), QStringLiteral("üäß"));
    QCOMPARE(encodeCp850(QStringLiteral("Müller")), QByteArray("M\x81ller"));
}

void TstBasics::splitLinesKeepsEmptyLines()
{
    // CR LF, a lone CR and a lone LF each end a line. The empty line between two CR LF pairs is
    // kept, while the final LF adds no empty item at the end.
    QCOMPARE(splitLines(QStringLiteral("a\r\n\r\nb\rc\n")),
             QStringList({QStringLiteral("a"), QString(), QStringLiteral("b"), QStringLiteral("c")}));
    // A null string gives no lines at all, not one empty line.
    QCOMPARE(splitLines(QString()), QStringList());
}

void TstBasics::errorDescribe()
{
    Error e(Error::BadInput, QStringLiteral("bad date"));
    // at() returns the error itself, so the field can be set in the same expression. describe()
    // then joins file, line, field and message with ": ".
    e.at(QStringLiteral("m.csv"), 7).field = QStringLiteral("BIRTHDATE");
    QCOMPARE(e.describe(), QStringLiteral("m.csv:7: BIRTHDATE: bad date"));
    Result<int> r(e);
    QVERIFY(!r.ok());
    // A Result made from an error is not ok, so valueOr hands back the fallback.
    QCOMPARE(r.valueOr(3), 3);
}

// Q_OBJECT is declared in this .cpp file, so its moc output has to be included here, after the
// class.
QTEST_GUILESS_MAIN(TstBasics)
#include "tst_basics.moc"
