// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The rules of the fee run and the member lists that need no drawing: amounts, page names,
// anniversary years, weekend columns, note categories.
#include "core/money.h"
#include "reports/memberfilterlist.h"
#include "reports/memberprintlists.h"

#include <QTest>

using namespace zirmel;
using namespace zirmel::reports;

// Data-driven Qt Test slots that check plain helpers with no drawing involved. The helpers are
// money text read into whole cents and printed back, group codes turned into page file names,
// checked anniversary entries turned into a set of years, the weekend and day number of each
// attendance sheet column, and note lines filtered by their "@" category headings. Each `_data`
// slot fills a table with one row per case. QTest then runs the slot of the same name once per
// row, and that slot pulls the columns out with QFETCH. The slots share no state.
class TstMemberPrints : public QObject
{
    Q_OBJECT
private slots:
    void amountsAreReadExactly_data();
    void amountsAreReadExactly();
    void amountsPrint_data();
    void amountsPrint();
    void groupPagesArePlainFileNames_data();
    void groupPagesArePlainFileNames();
    void anniversaryYears_data();
    void anniversaryYears();
    void weekendColumns_data();
    void weekendColumns();
    void noteCategories_data();
    void noteCategories();
};

// Accepted text uses a point or a comma as the decimal mark, has at most two decimals, may have
// surrounding blanks and may start with a minus. Refused text includes a third decimal, letters,
// thousands grouping, an empty string, a trailing point and an exponent.
void TstMemberPrints::amountsAreReadExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents");      // -1: refused
    QTest::newRow("point") << QStringLiteral("11.10") << qint64(1110);
    QTest::newRow("comma") << QStringLiteral("11,10") << qint64(1110);
    QTest::newRow("whole") << QStringLiteral("1234") << qint64(123400);
    QTest::newRow("one decimal") << QStringLiteral("0.5") << qint64(50);
    QTest::newRow("blanks") << QStringLiteral(" 8.33 ") << qint64(833);
    QTest::newRow("negative") << QStringLiteral("-3.05") << qint64(-305);
    // 0.1 + 0.2 as doubles is 0.30000000000000004; read as text it stays exact.
    QTest::newRow("no float detour") << QStringLiteral("0.29") << qint64(29);
    // A third decimal makes the whole text invalid; it is not rounded to 100 or 101 cents.
    QTest::newRow("three decimals") << QStringLiteral("1.005") << qint64(-1);
    QTest::newRow("letters") << QStringLiteral("zehn") << qint64(-1);
    // A comma already counts as a decimal mark, so "1,234.50" carries two marks and is refused.
    QTest::newRow("grouped") << QStringLiteral("1,234.50") << qint64(-1);
    // A null QString must be refused like any other text without digits.
    QTest::newRow("empty") << QString() << qint64(-1);
    QTest::newRow("only point") << QStringLiteral("5.") << qint64(-1);
    QTest::newRow("exponent") << QStringLiteral("1e3") << qint64(-1);
}

void TstMemberPrints::amountsAreReadExactly()
{
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    const std::optional<qint64> read = core::ParseMoneyCents(text);
    // The -1 row value means an empty optional is expected. On accepted rows, value_or(-999)
    // avoids bad_optional_access, and a refusal shows up as a plain mismatch against a
    // non-negative cents value.
    if (cents == -1)
        QVERIFY(!read);
    else
        QCOMPARE(read.value_or(-999), cents);
}

// FormatMoneyCents groups thousands with commas. It prints a whole amount with ".-" instead of
// ".00", prints zero as "-.--", and puts a given currency in front with two blanks.
// PlainMoneyCents always gives ungrouped digits with two decimals.
void TstMemberPrints::amountsPrint_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");
    QTest::newRow("whole") << qint64(123400) << QString() << QStringLiteral("1,234.-") << QStringLiteral("1234.00");
    QTest::newRow("cents") << qint64(2776) << QStringLiteral("USD") << QStringLiteral("USD  27.76") << QStringLiteral("27.76");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("USD") << QStringLiteral("USD  -.--") << QStringLiteral("0.00");
    // Below one unit the text keeps both decimals ("0.01") and is not shortened to ".-".
    QTest::newRow("one cent") << qint64(1) << QString() << QStringLiteral("0.01") << QStringLiteral("0.01");
    QTest::newRow("million") << qint64(100000000) << QString() << QStringLiteral("1,000,000.-") << QStringLiteral("1000000.00");
}

void TstMemberPrints::amountsPrint()
{
    QFETCH(qint64, cents);
    QFETCH(QString, currency);
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(core::FormatMoneyCents(cents, false, currency), text);
    QCOMPARE(core::PlainMoneyCents(cents), plain);
}

// The page name is "group_" followed by the code. In every row here, each character that is not an
// ASCII letter or digit becomes "_". That covers "/", "\", ":", "." and "ü", so "../x" gives
// "group____x" and cannot point at a parent folder.
void TstMemberPrints::groupPagesArePlainFileNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("page");
    QTest::newRow("plain") << QStringLiteral("A1") << QStringLiteral("group_A1");
    QTest::newRow("slash") << QStringLiteral("A/B") << QStringLiteral("group_A_B");
    QTest::newRow("up") << QStringLiteral("../x") << QStringLiteral("group____x");
    QTest::newRow("umlaut") << QStringLiteral("Jün") << QStringLiteral("group_J_n");
    QTest::newRow("backslash and colon") << QStringLiteral("C:\\") << QStringLiteral("group_C__");
}

void TstMemberPrints::groupPagesArePlainFileNames()
{
    QFETCH(QString, code);
    QFETCH(QString, page);
    QCOMPARE(GroupPageName(code), page);
}

// Each row lists checked entries and sample years that must and must not be in the resulting set.
// The "numbers" row shows that a plain number adds just that year: 5 and 40 are in, while 10 and 0
// are not. The "default" row checks three entries together.
void TstMemberPrints::anniversaryYears_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QList<int>>("in");
    QTest::addColumn<QList<int>>("out");
    QTest::newRow("X1") << QStringList{QStringLiteral("X1")} << QList<int>{0} << QList<int>{5, 10, 25};
    QTest::newRow("X2") << QStringList{QStringLiteral("X2")} << QList<int>{5, 25, 100} << QList<int>{0, 7, 105};
    QTest::newRow("X3") << QStringList{QStringLiteral("X3")} << QList<int>{10, 200} << QList<int>{5, 25, 210};
    QTest::newRow("X4") << QStringList{QStringLiteral("X4")} << QList<int>{25, 50, 500} << QList<int>{10, 30, 525};
    QTest::newRow("numbers") << QStringList{QStringLiteral("5"), QStringLiteral("40")} << QList<int>{5, 40}
                             << QList<int>{10, 0};
    QTest::newRow("default") << QStringList{QStringLiteral("X3"), QStringLiteral("X4"), QStringLiteral("5")}
                             << QList<int>{5, 10, 25, 30, 75} << QList<int>{0, 15, 35};
}

void TstMemberPrints::anniversaryYears()
{
    QFETCH(QStringList, checked);
    QFETCH(QList<int>, in);
    QFETCH(QList<int>, out);
    const QSet<int> set = MemberAnniversaryList::YearSet(checked);
    // Only the listed sample years are tested, so a row does not pin the whole set. The QVERIFY2
    // message names the year that failed.
    for (int y : in)
        QVERIFY2(set.contains(y), qPrintable(QString::number(y)));
    for (int y : out)
        QVERIFY2(!set.contains(y), qPrintable(QString::number(y)));
}

// The sheet has 34 columns. Column i shows day i+1 while the month lasts and then runs on into the
// next month. In the March row, column 30 is day 31 and column 31 is day 1. In the February row,
// column 27 is day 28 and column 28 is already day 1.
void TstMemberPrints::weekendColumns_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<QList<int>>("weekend");
    QTest::addColumn<QList<int>>("days");       // the day numbers of columns 0, 27, 28 .. 33
    // March 2026 starts on a Sunday: columns 0, 6, 7, 13, 14 ... are weekends.
    QTest::newRow("Sunday") << QDate(2026, 3, 1) << QList<int>{0, 6, 7, 13, 14, 20, 21, 27, 28}
                            << QList<int>{1, 28, 29, 30, 31, 1, 2, 3};
    // February 2026 starts on a Sunday too, and has 28 days.
    QTest::newRow("February") << QDate(2026, 2, 1) << QList<int>{0, 6, 7, 13, 14, 20, 21, 27, 28}
                              << QList<int>{1, 28, 1, 2, 3, 4, 5, 6};
    // May 2026 starts on a Friday: Saturday 1 and Sunday 2.
    QTest::newRow("Friday") << QDate(2026, 5, 1) << QList<int>{1, 2, 8, 9, 15, 16, 22, 23, 29, 30}
                            << QList<int>{1, 28, 29, 30, 31, 1, 2, 3};
}

void TstMemberPrints::weekendColumns()
{
    QFETCH(QDate, month);
    QFETCH(QList<int>, weekend);
    QFETCH(QList<int>, days);
    QList<int> got;
    // Columns 0 to 33 go beyond 31 days, so the spill into the next month is checked for weekends
    // too. In the February row, column 28 is a weekend day of the following month.
    for (int i = 0; i < 34; ++i)
        if (AttendanceSheet::isWeekendColumn(month, i))
            got << i;
    QCOMPARE(got, weekend);
    // Column 0 plus columns 27 to 33 give eight day numbers, which is exactly what the "days"
    // column holds.
    QList<int> numbers{AttendanceSheet::dayOfColumn(month, 0)};
    for (int i = 27; i < 34; ++i)
        numbers << AttendanceSheet::dayOfColumn(month, i);
    QCOMPARE(numbers, days);
}

// A line starting with "@" opens a category. FilteredNotes keeps a chosen heading together with
// the lines under it, up to the next heading. The rows show that names match without regard to
// case ("training" keeps "@Training") and must match whole. With no categories given, every line
// is kept.
void TstMemberPrints::noteCategories_data()
{
    QTest::addColumn<QString>("categories");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("kept");
    const QString notes = QStringLiteral("@Training\nMo und Mi\n@Privat\nGeheim\n@Arzt\nAsthma");
    QTest::newRow("two categories") << QStringLiteral("Training; Arzt") << notes
                                    << QStringList{QStringLiteral("@Training"), QStringLiteral("Mo und Mi"),
                                                   QStringLiteral("@Arzt"), QStringLiteral("Asthma")};
    QTest::newRow("one, other case") << QStringLiteral("training") << notes
                                     << QStringList{QStringLiteral("@Training"), QStringLiteral("Mo und Mi")};
    QTest::newRow("none given: all") << QString() << QStringLiteral("frei\nText")
                                     << QStringList{QStringLiteral("frei"), QStringLiteral("Text")};
    QTest::newRow("not there") << QStringLiteral("Wettkampf") << notes << QStringList{};
    // A category whose name only begins like a chosen one is not taken.
    QTest::newRow("prefix") << QStringLiteral("Train") << notes << QStringList{};
}

void TstMemberPrints::noteCategories()
{
    QFETCH(QString, categories);
    QFETCH(QString, notes);
    QFETCH(QStringList, kept);
    QStringList list;
    // SkipEmptyParts only drops empty pieces, such as the one between ";;". A piece of blanks
    // survives the split, which is why each piece is trimmed and checked again.
    for (const QString &c : categories.split(u';', Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            list << u'@' + c.trimmed().toUpper();
    QCOMPARE(MemberNotes::FilteredNotes(notes, list), kept);
}

// These checks need no window or font, so a core application without GUI support is enough.
QTEST_GUILESS_MAIN(TstMemberPrints)
#include "tst_memberprints.moc"
