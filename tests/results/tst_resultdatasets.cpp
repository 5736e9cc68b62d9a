// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "resultfixture.h"
#include "support/testsupport.h"

#include "db/dmoclub.h"
#include "results/rankingdataset.h"
#include "swim/age.h"
#include "swim/oxapoints.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using results::TRankingDataSet;
using results::TResultDataSet;

namespace {

// Style id that the fixture gives to every timed result and that the ranking tests filter on; the
// only other style used is 1, for the untimed entry.
constexpr int Free100 = 2;

// The walk as rows of "member:rank" (rank without the trailing blank).
QStringList walk(TRankingDataSet &ds)
{
    QStringList rows;
    if (!ds.OpenRanking())
        return {QStringLiteral("open failed")};
    // NextQualifying returns false when it has landed on a qualifying row and true once the walk
    // is over, so this loop runs until it gets true; ageModes relies on the same convention.
    while (!ds.NextQualifying())
        rows << QStringLiteral("%1:%2").arg(ds.MemberId()).arg(ds.CurrentRank().trimmed());
    return rows;
}

} // namespace

class TstResultDataSets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void statementFilters_data();
    void statementFilters();
    void dateRangeIsCappedAt2099();
    void rankingWalk_data();
    void rankingWalk();
    void ageModes();
    void resultWithoutMeetEntryCountsForOwnClub();
    void rowTexts();
    void pointsUnderTheMeetsTable();
    void rankingStatementNeedsNoSort_data();
    void rankingStatementNeedsNoSort();
    void headingAndFilterText();

private:
    // The temporary directory holds club.db for the whole run; it is declared before m_dm, so the
    // database object is destroyed first and never outlives the directory that holds its file.
    QTemporaryDir m_dir;
    std::unique_ptr<db::TDmoClub> m_dm;
};

void TstResultDataSets::initTestCase()
{
    // The German texts are needed because headingAndFilterText compares against the German labels
    // "Gruppen" and "Vereine".
    QVERIFY(test::loadGermanTexts());
    const QString path = m_dir.filePath(QStringLiteral("club.db"));
    // The fixture writes into the file at path, and finish() must succeed before the data set
    // connection opens that same file.
    test::ResultFixture f(path);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Schwimmclub A"));
    f.club(2, QStringLiteral("SCB"), QStringLiteral("Schwimmclub B"));
    // Anna and Dora are in groups beginning with A, which the "A*" mask selects, while Bea's B2
    // does not match and Eva has no group at all.
    f.member(1, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(2000, 6, 1), 1, 1, QStringLiteral("A1"));
    f.member(2, QStringLiteral("Berg"), QStringLiteral("Bea"), QDate(2001, 3, 1), 1, 1, QStringLiteral("B2"));
    f.member(3, QStringLiteral("Cron"), QStringLiteral("Carl"), QDate(1995, 1, 1), 0, 2, QStringLiteral("A2"));
    f.member(4, QStringLiteral("Dorn"), QStringLiteral("Dora"), QDate(2000, 12, 31), 1, 2, QStringLiteral("A1 C"));
    f.member(5, QStringLiteral("Eck"), QStringLiteral("Eva"), QDate(2000, 6, 1), 1, 1);
    f.meet(1, QDate(2010, 5, 1), swim::Pool25m, swim::AgeByYear);
    f.meet(2, QDate(2010, 6, 15), swim::Pool50m, swim::AgeOnDay);
    f.meet(3, QDate(2012, 7, 1), swim::Pool25m, swim::AgeByYear, 2002, QStringLiteral("Cup"), QStringLiteral("GER"));
    // The sixth argument gives the MEMBERSMEETS club for that member at that meet; results 1, 2, 5
    // and 6 name club 1, while results 3, 7, 8 and 9 name club 2.
    f.result(1, 1, 1, Free100, "1:05.00", 1, QDate(), 10, 4);
    f.result(2, 2, 1, Free100, "1:03.00", 1, QDate(), swim::ParseSwimTime(u"1:05.00"), 2);
    f.result(3, 4, 1, Free100, "1:03.00", 2);
    // Eva has no MEMBERSMEETS row anywhere: she swam for her own club.
    f.result(4, 5, 1, Free100, "1:02.00");
    f.result(5, 1, 3, Free100, "1:04.00", 1);
    f.result(6, 2, 1, Free100, "1:06.00", 1);
    f.result(7, 4, 2, Free100, "1:10.00", 2);
    f.result(8, 3, 1, Free100, "58.00", 2);
    f.result(9, 3, 1, 1, "0", 2);   // an entry without a time
    QVERIFY(f.finish());
    m_dm = std::make_unique<db::TDmoClub>();
    QVERIFY(m_dm->Open(path));
}

void TstResultDataSets::cleanupTestCase()
{
    (void)m_dm->Close();
}

void TstResultDataSets::init()
{
    // Each test function starts from the same featureCountry and name case, so the upper-case
    // names set in rowTexts do not carry over into later functions.
    m_dm->featureCountry = QStringLiteral("SUI");
    m_dm->upperCaseNames = false;
}

void TstResultDataSets::statementFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QStringList noStyle{QStringLiteral("R.STYLESID in"), QStringLiteral("R.STYLESID =")};
    // SetStyle(7) is called before the list in every styles row; when the list starts with -1 or
    // is empty, no style clause remains at all, so the list replaces the single style.
    QTest::newRow("styles -1 first") << "styles:-1,3" << QStringList() << noStyle;
    QTest::newRow("styles empty") << "styles:" << QStringList() << noStyle;
    // The ids come out sorted: the input 5,2 becomes (2,5).
    QTest::newRow("styles list") << "styles:5,2" << QStringList{QStringLiteral("R.STYLESID in (2,5)")} << QStringList();
    // The text form skips the non-numeric "x" and keeps 2 and 5, which are sorted the same way as
    // in the list form.
    QTest::newRow("style text") << "styletext:2; x 5" << QStringList{QStringLiteral("R.STYLESID in (2,5)")} << QStringList();
    // Sex 2 adds no sex clause, while sex 1 binds the :PSEX parameter.
    QTest::newRow("mixed sex") << "sex:2" << QStringList() << QStringList{QStringLiteral("SEX =")};
    QTest::newRow("women") << "sex:1" << QStringList{QStringLiteral("P.SEX = :PSEX")} << QStringList();
    QTest::newRow("pools") << "pools:1;0 x" << QStringList{QStringLiteral("M.POOL in (0,1)")} << QStringList();
    // Only numbers reach the statement from a club list.
    QTest::newRow("clubs") << "clubs:2,1 or 1=1"
                           << QStringList{QStringLiteral("end) in (1,2)"), QStringLiteral("left join MEMBERSMEETS")}
                           << QStringList{QStringLiteral("1=1")};
}

void TstResultDataSets::statementFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    TResultDataSet ds(*m_dm);
    const QString kind = filter.section(u':', 0, 0);
    const QString arg = filter.section(u':', 1);
    if (kind == u"styles") {
        QList<int> ids;
        for (const QString &s : arg.split(u',', Qt::SkipEmptyParts))
            ids << s.toInt();
        ds.SetStyle(7);
        ds.SetStyles(ids);
    } else if (kind == u"styletext") {
        ds.SetStyleText(arg);
    } else if (kind == u"sex") {
        ds.SetSex(arg.toInt());
    } else if (kind == u"pools") {
        ds.SetPools(arg);
    } else if (kind == u"clubs") {
        ds.SetClubs(arg);
    }
    const QString sql = ds.statementText(results::KindTimes, false, nullptr);
    for (const QString &p : present)
        QVERIFY2(sql.contains(p), qPrintable(sql));
    for (const QString &a : absent)
        QVERIFY2(!sql.contains(a), qPrintable(sql));
    // Opening the statement as well as searching its text shows that each filter still produces
    // SQL that runs against the fixture schema.
    QVERIFY(ds.Open(results::KindTimes, false));
}

void TstResultDataSets::dateRangeIsCappedAt2099()
{
    TResultDataSet ds(*m_dm);
    // The later date is passed first. PMAXDATE still comes out as 31 Dec 2099, and the count of
    // nine below shows that no fixture result, all dated 2010 to 2012, is filtered out.
    ds.SetDateRange(core::DateValue::fromDate(QDate(2150, 1, 1)), core::DateValue::fromDate(QDate(2010, 1, 1)));
    db::TOxaParams params;
    (void)ds.statementText(results::KindAll, false, &params);
    QVariant max;
    for (const auto &[name, value] : params)
        if (name == u"PMAXDATE")
            max = value;
    QCOMPARE(max.toDouble(), core::DateValue::fromDate(QDate(2099, 12, 31)).days());
    QVERIFY(ds.Open(results::KindAll, false));
    int rows = 0;
    for (; !ds.eof(); ds.next())
        ++rows;
    // Nine is every fixture result, including the untimed entry 9, since KindAll does not drop
    // rows without a time.
    QCOMPARE(rows, 9);
}

void TstResultDataSets::rankingWalk_data()
{
    QTest::addColumn<bool>("onePerSwimmer");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("clubs");
    QTest::addColumn<QStringList>("expected");
    // Equal times share a rank; Bea and Dora swam 1:03.00 on the same day, in either order.
    QTest::newRow("one per swimmer") << true << QString() << QString()
                                     << QStringList{QStringLiteral("5:1."), QStringLiteral("2|4:2."), QStringLiteral("2|4:2."),
                                                    QStringLiteral("1:4.")};
    // The women's Free100 times in order are Eva 1:02, Bea and Dora 1:03, Anna 1:04 and 1:05, Bea
    // 1:06 and Dora 1:10, which gives ranks 1, 2, 2, 4, 5, 6 and 7. One per swimmer keeps only
    // each woman's best of these.
    QTest::newRow("every result") << false << QString() << QString()
                                  << QStringList{QStringLiteral("5:1."), QStringLiteral("2|4:2."), QStringLiteral("2|4:2."),
                                                 QStringLiteral("1:4."), QStringLiteral("1:5."), QStringLiteral("2:6."),
                                                 QStringLiteral("4:7.")};
    // Only Dora (1:03.00) and Anna (best time 1:04.00) are in a group matching A*, so they rank 1
    // and 2.
    QTest::newRow("group mask") << true << QStringLiteral("A*") << QString()
                                << QStringList{QStringLiteral("4:1."), QStringLiteral("1:2.")};
    // Club 1 keeps Eva, whose own club counts, Bea, whose MEMBERSMEETS row at meet 1 says club 1,
    // and Anna's 1:04.00 at meet 3. Dora swam for club 2 both times, so she drops out.
    QTest::newRow("club swum for") << true << QString() << QStringLiteral("1")
                                   << QStringList{QStringLiteral("5:1."), QStringLiteral("2:2."), QStringLiteral("1:3.")};
}

void TstResultDataSets::rankingWalk()
{
    QFETCH(bool, onePerSwimmer);
    QFETCH(QString, mask);
    QFETCH(QString, clubs);
    QFETCH(QStringList, expected);
    TRankingDataSet ds(*m_dm);
    ds.SetStyle(Free100);
    ds.SetSex(1);
    ds.SetRankingPeriod(TRankingDataSet::AgeByMeetRule, onePerSwimmer, core::DateValue(), core::DateValue());
    ds.SetGroupMask(mask);
    ds.SetClubs(clubs);
    const QStringList rows = walk(ds);
    QCOMPARE(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString member = rows.at(i).section(u':', 0, 0);
        const QString rank = rows.at(i).section(u':', 1);
        // The member part of an expected row may list alternatives separated by "|", because the
        // order between tied swimmers is not fixed.
        QVERIFY2(expected.at(i).section(u':', 0, 0).split(u'|').contains(member), qPrintable(rows.join(u' ')));
        QCOMPARE(rank, expected.at(i).section(u':', 1));
    }
    // Count must agree with the number of rows the walk actually produced.
    QCOMPARE(ds.Count(), expected.size());
}

void TstResultDataSets::ageModes()
{
    // Dora (born 31 Dec 2000) swam at meet 2 on 15 June 2010 under the rule "age on the day": 9.
    // By birth year against the end of 2010 she is 10.
    TRankingDataSet ds(*m_dm);
    ds.SetStyle(Free100);
    // Only meet 2 is a 50 m pool, and the only women's Free100 result there is Dora's 1:10.00, so
    // she is the only possible row.
    ds.SetPool(swim::Pool50m);
    ds.SetAgeWindow(10, 10);
    ds.SetRankingPeriod(TRankingDataSet::AgeByMeetRule, true, core::DateValue::fromDate(QDate(2010, 12, 31)), core::DateValue());
    QCOMPARE(walk(ds), QStringList());
    ds.SetRankingPeriod(TRankingDataSet::AgeByBirthYearMode, true, core::DateValue::fromDate(QDate(2010, 12, 31)),
                        core::DateValue());
    QCOMPARE(walk(ds), QStringList{QStringLiteral("4:1.")});
    ds.SetAgeWindow(9, 9);
    ds.SetRankingPeriod(TRankingDataSet::AgeByMeetRule, true, core::DateValue::fromDate(QDate(2010, 12, 31)), core::DateValue());
    // The walk is stepped by hand here so that Age() and AgeByBirthYear can be read on Dora's row;
    // the second NextQualifying returning true shows that no further row follows.
    QVERIFY(ds.OpenRanking());
    QVERIFY(!ds.NextQualifying());
    QCOMPARE(ds.MemberId(), 4);
    QCOMPARE(ds.Age(), 9);
    QCOMPARE(ds.AgeByBirthYear(ds.referenceDate()), 10);
    QVERIFY(ds.NextQualifying());
}

void TstResultDataSets::resultWithoutMeetEntryCountsForOwnClub()
{
    TResultDataSet ds(*m_dm);
    ds.SetMember(5);
    QVERIFY(ds.Open(results::KindTimes, true));
    QVERIFY(!ds.eof());
    QCOMPARE(ds.ResultId(), 4);
    QCOMPARE(ds.ClubId(), 1);
    QCOMPARE(ds.ClubInfo().code, QStringLiteral("SCA"));
    ds.next();
    QVERIFY(ds.eof());
    // Dora swam for club 2 at meet 1 (her MEMBERSMEETS row).
    ds.SetMember(4);
    ds.SetMeet(1);
    // Open is called again after the filters change, and it reruns the query with the new member
    // and meet.
    QVERIFY(ds.Open(results::KindTimes, true));
    QCOMPARE(ds.ClubId(), 2);
}

void TstResultDataSets::rowTexts()
{
    // Only the last name is upper-cased: "Arm" becomes "ARM" while "Anna" stays as it is.
    m_dm->upperCaseNames = true;
    TResultDataSet ds(*m_dm);
    // Ordering by RESULTSID makes next() step through ids 1, 2, 3 and so on, so the four calls
    // below reach result 5.
    ds.SetOrder(QStringLiteral("RESULTSID"));
    QVERIFY(ds.Open(results::KindAll, true));
    QCOMPARE(ds.ResultId(), 1);
    QCOMPARE(ds.EntryTimeText(), QStringLiteral("NT"));
    QCOMPARE(ds.EntryTimePoolLetter(), QString());
    QCOMPARE(ds.MemberName(), QStringLiteral("ARM Anna"));
    QCOMPARE(ds.TimeText(), QStringLiteral("1:05.00"));
    QCOMPARE(ds.RankText(), QStringLiteral("1."));
    QCOMPARE(ds.MeetPlaceText(), QStringLiteral("Bern"));
    QCOMPARE(ds.StyleText(false), m_dm->styles().StyleDisplay(Free100, false));
    QCOMPARE(ds.EventDate().date(), QDate(2010, 5, 1));
    ds.next();
    QCOMPARE(ds.EntryTimeText(), QStringLiteral("1:05.00"));
    // Result 2 was given a parsed entry time of 1:05.00, and its text comes back in the same form,
    // followed by a pool letter that result 1 does not get.
    QCOMPARE(ds.EntryTimePoolLetter(), QStringLiteral("L"));
    ds.next();
    ds.next();
    ds.next();
    QCOMPARE(ds.ResultId(), 5);
    // Meet 3 is the only meet given a nation, GER, which differs from the SUI that init() sets as
    // featureCountry; its place then shows the nation in parentheses.
    QCOMPARE(ds.MeetPlaceText(), QStringLiteral("Bern (GER)"));
    QCOMPARE(ds.MeetName(), QStringLiteral("Cup"));
}

void TstResultDataSets::pointsUnderTheMeetsTable()
{
    TResultDataSet ds(*m_dm);
    ds.SetOrder(QStringLiteral("RESULTSID"));
    ds.SetStyle(Free100);
    QVERIFY(ds.Open(results::KindTimes, false));
    swim::TOxaPoints expected;
    // The expected points are computed independently with table 2002, and the course is set again
    // for each row from that row's pool, because meets 1 and 2 use different pools.
    expected.Select(2002);
    for (; !ds.eof(); ds.next()) {
        expected.SetCourse(ds.Pool());
        const int points = expected.Points(m_dm->styles().style(Free100), ds.Sex(), ds.Time(), 99);
        // Every Free100 fixture result has a real time, so each one must score above zero;
        // PointsMax is only checked to be no lower than the row's points.
        QVERIFY(points > 0);
        QCOMPARE(ds.Points(), points);
        QVERIFY(ds.PointsMax() >= points);
    }
}

void TstResultDataSets::rankingStatementNeedsNoSort_data()
{
    QTest::addColumn<int>("pool");
    QTest::addColumn<int>("sex");
    QTest::addColumn<bool>("period");
    QTest::addColumn<QString>("clubs");
    // A pool or sex of -1 adds no filter, so this row checks the plan that uses the style alone.
    QTest::newRow("style") << -1 << -1 << false << QString();
    QTest::newRow("course and sex") << int(swim::Pool50m) << 1 << false << QString();
    QTest::newRow("period and club") << -1 << 0 << true << QStringLiteral("1");
}

void TstResultDataSets::rankingStatementNeedsNoSort()
{
    QFETCH(int, pool);
    QFETCH(int, sex);
    QFETCH(bool, period);
    QFETCH(QString, clubs);
    TRankingDataSet ds(*m_dm);
    ds.SetStyle(Free100);
    ds.SetPool(pool);
    ds.SetSex(sex);
    ds.SetClubs(clubs);
    if (period)
        ds.SetRankingPeriod(TRankingDataSet::AgeByMeetRule, true, core::DateValue::fromDate(QDate(2012, 12, 31)),
                            core::DateValue::fromDate(QDate(2010, 1, 1)));
    db::TOxaParams params;
    const QString sql = ds.statementText(results::KindTimes, true, &params);
    // The plan is taken for the exact statement and bound parameters that the ranking would run,
    // so what is checked matches the real query.
    auto plan = m_dm->connection().NewQuery(QStringLiteral("explain query plan ") + sql);
    plan->setParams(params);
    QVERIFY(plan->open());
    QStringList steps;
    for (; !plan->eof(); plan->next())
        steps << plan->asString(QStringLiteral("detail"));
    const QString text = steps.join(u'\n');
    // A "TEMP B-TREE" step in SQLite's query plan means a separate sort. The test requires the
    // ordering to come from the index IX_RESULTS_STYLE instead.
    QVERIFY2(!text.contains(QStringLiteral("TEMP B-TREE")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("IX_RESULTS_STYLE")), qPrintable(text));
}

void TstResultDataSets::headingAndFilterText()
{
    TRankingDataSet ds(*m_dm);
    ds.SetAgeWindow(10, 12);
    ds.SetSex(1);
    ds.SetPool(swim::Pool50m);
    QCOMPARE(ds.Heading(), swim::AgeGroupText(10, 12, false, 1, swim::Mixed) + QStringLiteral(", ")
                               + swim::PoolLongText(swim::Pool50m));
    ds.SetGroupMask(QStringLiteral("A*"));
    // The clubs are given as ids 2 and 1 but are shown by their codes, SCA then SCB.
    ds.SetClubs(QStringLiteral("2 1"));
    QCOMPARE(ds.FilterText(), QStringLiteral("Gruppen: A*;  Vereine: SCA, SCB"));
    // Reset clears the group and club filters and restores the default maximum age of 99 and the
    // sort order TOTALTIME,EVENTDATE.
    ds.Reset();
    QCOMPARE(ds.FilterText(), QString());
    QCOMPARE(ds.maxAge(), 99);
    QCOMPARE(ds.order(), QStringLiteral("TOTALTIME,EVENTDATE"));
}

QTEST_GUILESS_MAIN(TstResultDataSets)
#include "tst_resultdatasets.moc"
