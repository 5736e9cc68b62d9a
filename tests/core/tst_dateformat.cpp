// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/dateformat.h"

#include <QTest>

using namespace zirmel::core;

class TstDateFormat : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void shortFormatRule_data();
    void shortFormatRule();
    void formatting_data();
    void formatting();
    void namesFromLanguage();
    void parsing_data();
    void parsing();
    void parseUsesProgramFormat();
    void dateRange_data();
    void dateRange();
};

void TstDateFormat::init()
{
    // Runs before every test function and puts back the default formats and the German day and
    // month names, because these are program-wide and the tests change them.
    ApplyDateFormats(QStringLiteral("d.m.yy"), QStringLiteral("d. mmmm yyyy"));
    const DateNames german = DateNames::german();
    SetDateNames(german.longMonths, german.shortMonths, german.longDays, german.shortDays);
}

void TstDateFormat::shortFormatRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("separator");
    // Every separator in the text is replaced by the first one found, and that character is
    // reported as the separator.
    QTest::newRow("first separator wins") << "d/m-yy" << "d/m/yy" << "/";
    QTest::newRow("points") << "DD.MM.YYYY" << "dd.mm.yyyy" << ".";
    QTest::newRow("dash first") << "yyyy-mm/dd" << "yyyy-mm-dd" << "-";
    // Without a separator the reported separator is empty.
    QTest::newRow("no separator") << "ddmmyy" << "ddmmyy" << "";
}

void TstDateFormat::shortFormatRule()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, separator);
    const ShortDateFormat f = normaliseShortDateFormat(text);
    QCOMPARE(f.format, format);
    QCOMPARE(f.separator, separator);
}

void TstDateFormat::formatting_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    const QDate d(2007, 3, 5);   // a Monday
    QTest::newRow("short default") << "d.m.yy" << d << "5.3.07";
    QTest::newRow("padded") << "dd.mm.yyyy" << d << "05.03.2007";
    QTest::newRow("long default") << "d. mmmm yyyy" << d << "5. März 2007";
    // ddd and dddd give the short and long day names; mmm and mmmm give the short and long month
    // names.
    QTest::newRow("names") << "ddd dddd mmm" << d << "Mo Montag Mär";
    // The day-name lists begin with Sunday.
    QTest::newRow("sunday first") << "dddd" << QDate(2007, 3, 4) << "Sonntag";
    QTest::newRow("upper case letters") << "DD.MM.YY" << d << "05.03.07";
    // A single y prints the two-digit year like yy.
    QTest::newRow("single y") << "d.m.y" << d << "5.3.07";
    // Text in single quotes is copied without the quotes and is not read as format letters.
    QTest::newRow("quoted text") << "d 'dd' m" << d << "5 dd 3";
    QTest::newRow("other characters") << "[d|m]" << d << "[5|3]";
    // yyyy pads the year to four digits.
    QTest::newRow("small year") << "yyyy" << QDate(812, 1, 1) << "0812";
    // An invalid date gives empty text.
    QTest::newRow("invalid date") << "d.m.yy" << QDate() << "";
}

void TstDateFormat::formatting()
{
    QFETCH(QString, format);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(FormatDateWith(format, date), text);
}

void TstDateFormat::namesFromLanguage()
{
    // Replaces only the names the lists give: January and March for the first and third month, and
    // Sunday as the first day.
    SetDateNames({QStringLiteral("January"), QString(), QStringLiteral("March")}, {}, {QStringLiteral("Sunday")}, {});
    const QDate d(2007, 3, 4);
    QCOMPARE(FormatDateWith(QStringLiteral("dddd, d. mmmm"), d), QStringLiteral("Sunday, 4. March"));
    // Items a list lacks keep their names.
    QCOMPARE(FormatDateWith(QStringLiteral("mmmm"), QDate(2007, 2, 1)), QStringLiteral("Februar"));
    QCOMPARE(FormatDateWith(QStringLiteral("dddd"), QDate(2007, 3, 5)), QStringLiteral("Montag"));
}

void TstDateFormat::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("expected");   // invalid: no date
    const QDate none;
    QTest::newRow("four-digit year") << "15.3.2007" << "d.m.yy" << QDate(2007, 3, 15);
    // Two-digit years are placed within the hundred years that end on the pivot date 2026-03-14.
    // So "26" is 2026 on the pivot day itself.
    QTest::newRow("two-digit year this century") << "14.3.26" << "d.m.yy" << QDate(2026, 3, 14);
    // Read as 2026, this date would fall one day after the pivot, so the year goes back to 1926.
    QTest::newRow("day after pivot goes back") << "15.3.26" << "d.m.yy" << QDate(1926, 3, 15);
    // 2085 would lie after the pivot, so "85" becomes 1985.
    QTest::newRow("older year") << "1.1.85" << "d.m.yy" << QDate(1985, 1, 1);
    QTest::newRow("one-digit year") << "1.1.7" << "d.m.yy" << QDate(2007, 1, 1);
    // Only years of one or two digits are moved into the window; three digits are taken as
    // written.
    QTest::newRow("three-digit year as written") << "1.1.812" << "d.m.yy" << QDate(812, 1, 1);
    // A missing year is taken from the pivot date.
    QTest::newRow("day and month only") << "24.12" << "d.m.yy" << QDate(2026, 12, 24);
    QTest::newRow("month first") << "3/15/07" << "m/d/yy" << QDate(2007, 3, 15);
    QTest::newRow("year first") << "2007-03-15" << "yyyy-mm-dd" << QDate(2007, 3, 15);
    // Any separator is accepted, not only the format's own.
    QTest::newRow("other separator") << "15-3-2007" << "d.m.yy" << QDate(2007, 3, 15);
    // Blanks around the parts are ignored.
    QTest::newRow("blanks") << " 15. 3. 2007 " << "d.m.yy" << QDate(2007, 3, 15);
    QTest::newRow("leap day") << "29.2.24" << "d.m.yy" << QDate(2024, 2, 29);
    QTest::newRow("no leap day") << "29.2.2023" << "d.m.yy" << none;
    QTest::newRow("month 13") << "1.13.2007" << "d.m.yy" << none;
    // Year 0 is rejected, as are impossible days and months.
    QTest::newRow("year 0") << "1.1.0000" << "d.m.yy" << none;
    QTest::newRow("letters") << "1.März.2007" << "d.m.yy" << none;
    QTest::newRow("too many parts") << "1.2.3.4" << "d.m.yy" << none;
    QTest::newRow("one number") << "15" << "d.m.yy" << none;
    QTest::newRow("empty") << "" << "d.m.yy" << none;
    QTest::newRow("empty part") << "1..2007" << "d.m.yy" << none;
}

void TstDateFormat::parsing()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QDate, expected);
    const ShortDateFormat f = normaliseShortDateFormat(format);
    // The pivot is passed in, so the results do not depend on today's date.
    const std::optional<QDate> got = ParseDateWith(text, f.format, f.separator, QDate(2026, 3, 14));
    QCOMPARE(got.value_or(QDate()), expected);
}

void TstDateFormat::parseUsesProgramFormat()
{
    const QDate fallback(2000, 1, 1);
    const QDate pivot(2026, 3, 14);
    ApplyDateFormats(QStringLiteral("mm/dd/yyyy"), QStringLiteral("mmmm d, yyyy"));
    // ParseDateOr reads the order of the parts from the program-wide short format, here month
    // before day.
    QCOMPARE(ParseDateOr(QStringLiteral("3/15/2007"), fallback, pivot), QDate(2007, 3, 15));
    // With month first, "15" is month 15, so parsing fails and the fallback is returned.
    QCOMPARE(ParseDateOr(QStringLiteral("15/3/2007"), fallback, pivot), fallback);
    QCOMPARE(FormatDate(false, QDate(2007, 3, 5)), QStringLiteral("03/05/2007"));
    // The long format uses the German month names set in init.
    QCOMPARE(FormatDate(true, QDate(2007, 3, 5)), QStringLiteral("März 5, 2007"));
}

void TstDateFormat::dateRange_data()
{
    QTest::addColumn<QString>("shortFormat");
    QTest::addColumn<bool>("longFormat");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<bool>("fourDigits");
    QTest::addColumn<QString>("text");
    const QString points = QStringLiteral("dd.mm.yyyy");
    // In the same month only the start's day is written, then "-" and the full end date.
    QTest::newRow("same month") << points << false << QDate(2004, 3, 12) << QDate(2004, 3, 14) << false << "12.-14.03.2004";
    // Two consecutive days are joined with "/" instead of "-".
    QTest::newRow("two days") << points << false << QDate(2004, 3, 12) << QDate(2004, 3, 13) << false << "12./13.03.2004";
    // Across months the start keeps day and month and drops only the year.
    QTest::newRow("across months") << points << false << QDate(2004, 3, 30) << QDate(2004, 4, 2) << false << "30.03.-02.04.2004";
    // Across years both dates are written in full.
    QTest::newRow("across years") << points << false << QDate(2003, 12, 31) << QDate(2004, 1, 1) << false << "31.12.2003/01.01.2004";
    QTest::newRow("one day") << points << false << QDate(2004, 3, 12) << QDate(2004, 3, 12) << false << "12.03.2004";
    // An end before the start gives empty text.
    QTest::newRow("end before start") << points << false << QDate(2004, 3, 12) << QDate(2004, 3, 11) << false << "";
    // Without a start date only the end date is written.
    QTest::newRow("start not set") << points << false << QDate() << QDate(2004, 3, 11) << false << "11.03.2004";
    // Long formats put blanks around "-" and "/".
    QTest::newRow("long same month") << points << true << QDate(2004, 3, 12) << QDate(2004, 3, 14) << false << "12. - 14. März 2004";
    QTest::newRow("long across months") << points << true << QDate(2004, 3, 30) << QDate(2004, 4, 2) << false
                                        << "30. März - 2. April 2004";
    QTest::newRow("long two days") << points << true << QDate(2004, 3, 12) << QDate(2004, 3, 13) << false << "12. / 13. März 2004";
    QTest::newRow("default short") << "d.m.yy" << false << QDate(2004, 3, 12) << QDate(2004, 3, 14) << false << "12.-14.3.04";
    // Four-digit mode widens the yy of the format to yyyy.
    QTest::newRow("default short, four digits") << "d.m.yy" << false << QDate(2004, 3, 12) << QDate(2004, 3, 14) << true
                                                << "12.-14.3.2004";
    QTest::newRow("four digits across years") << "d.m.y" << false << QDate(2003, 12, 31) << QDate(2004, 1, 1) << true
                                              << "31.12.2003/1.1.2004";
    // A quoted "y" is left alone in four-digit mode.
    QTest::newRow("four digits, quoted y kept") << "d.m.yy 'y'" << false << QDate(2004, 3, 12) << QDate(2004, 3, 12)
                                                << true << "12.3.2004 y";
    QTest::newRow("four digits already") << points << false << QDate(2004, 3, 12) << QDate(2004, 3, 14) << true
                                         << "12.-14.03.2004";
}

void TstDateFormat::dateRange()
{
    QFETCH(QString, shortFormat);
    QFETCH(bool, longFormat);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(bool, fourDigits);
    QFETCH(QString, text);
    // Each row sets its own program-wide short format, while the long format stays fixed.
    ApplyDateFormats(shortFormat, QStringLiteral("d. mmmm yyyy"));
    // FormatDateRange takes the end date before the start date.
    QCOMPARE(FormatDateRange(longFormat, end, start, fourDigits ? YearDigits::Four : YearDigits::AsFormat), text);
}

QTEST_GUILESS_MAIN(TstDateFormat)
#include "tst_dateformat.moc"
