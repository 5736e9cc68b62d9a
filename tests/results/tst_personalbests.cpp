// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "resultfixture.h"

#include "db/dmoclub.h"
#include "results/agegroupbests.h"
#include "results/personalbests.h"
#include "swim/age.h"
#include "swim/swimcodes.h"
#include "swim/swimtime.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using results::PersonalBestOrder;
using results::PersonalBestRow;
using results::PersonalBests;

namespace {

// Style ids as written by the fixture; the rows below come out in the order Free50, Free100,
// Back50.
constexpr int Free50 = 1;
constexpr int Free100 = 2;
constexpr int Back50 = 9;

// Parses a text time so expected values compare directly with the SwimTime fields of the rows.
swim::SwimTime t(const char *text)
{
    return swim::ParseSwimTime(QString::fromLatin1(text));
}

} // namespace

// Checks PersonalBests and AgeGroupBests on a small hand-made club whose times are chosen to hit
// each rule.
class TstPersonalBests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void periodBestAndAbsoluteFilter();
    void equalTimesTakeTheEarliest();
    void comparisonDateIsClamped_data();
    void comparisonDateIsClamped();
    void improvementOverComparison();
    void averages_data();
    void averages();
    void orders();
    void ageGroupsOverlap();
    void ageGroupTexts_data();
    void ageGroupTexts();

private:
    QTemporaryDir m_dir;
    // One data module shared by every test function; it is opened at the end of initTestCase and
    // closed in cleanupTestCase.
    std::unique_ptr<db::TDmoClub> m_dm;
};

// finish() must succeed before Open, because it sets the key counters and closes the file the data
// module then reads. Anna has sex 1 and Ben sex 0; meets 3 and 5 are the only 50 m and yards
// meets.
void TstPersonalBests::initTestCase()
{
    const QString path = m_dir.filePath(QStringLiteral("club.db"));
    test::ResultFixture f(path);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Schwimmclub A"));
    f.member(1, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(2005, 6, 1), 1, 1);
    f.member(2, QStringLiteral("Berg"), QStringLiteral("Ben"), QDate(2004, 3, 1), 0, 1);
    f.meet(1, QDate(2022, 6, 20), swim::Pool25m);
    f.meet(2, QDate(2023, 5, 13), swim::Pool25m, 0, 2002, QStringLiteral("Mai"));
    f.meet(3, QDate(2023, 6, 10), swim::Pool50m, 0, 2002, QStringLiteral("Juni"));
    f.meet(4, QDate(2023, 6, 24), swim::Pool25m, 0, 2002, QStringLiteral("Juni 2"));
    f.meet(5, QDate(2023, 6, 25), swim::Pool25y);
    // Anna: 1:01.90 last year, 1:02.34 in May: the May time is the period best, not a new best.
    f.result(1, 1, 1, Free100, "1:01.90");
    f.result(2, 1, 2, Free100, "1:02.34");
    f.result(3, 1, 4, Free100, "1:03.00");
    // 50 free: a new best in June, after a slower one last year.
    f.result(4, 1, 1, Free50, "30.50");
    f.result(5, 1, 4, Free50, "29.80");
    f.result(6, 1, 3, Free50, "31.00");
    f.result(7, 1, 5, Back50, "40.00");
    // Ben: equal times in May and June; the earlier is his best and the later equals it.
    f.result(8, 2, 2, Free100, "58.00");
    f.result(9, 2, 4, Free100, "58.00");
    QVERIFY(f.finish());
    m_dm = std::make_unique<db::TDmoClub>();
    QVERIFY(m_dm->Open(path));
}

// The result of Close is ignored; nothing is checked after the last test.
void TstPersonalBests::cleanupTestCase()
{
    (void)m_dm->Close();
}

void TstPersonalBests::periodBestAndAbsoluteFilter()
{
    PersonalBests pb(*m_dm);
    pb.setPeriod(QDate(2023, 5, 1), QDate(2023, 6, 30));
    QVERIFY(pb.load(1));
    const QList<PersonalBestRow> rows = pb.rows();
    // Style order (50 free, 100 free, 50 back), then pool.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).styleId, Free50);
    QCOMPARE(rows.at(0).pool, int(swim::Pool25m));
    QCOMPARE(rows.at(0).time, t("29.80"));
    QVERIFY(rows.at(0).isNew);
    QCOMPARE(rows.at(1).pool, int(swim::Pool50m));
    QCOMPARE(rows.at(2).styleId, Free100);
    QCOMPARE(rows.at(2).time, t("1:02.34"));
    QCOMPARE(rows.at(2).resultId, 2);
    QCOMPARE(rows.at(2).date.date(), QDate(2023, 5, 13));
    QVERIFY(!rows.at(2).isNew);
    QCOMPARE(rows.at(3).styleId, Back50);
    QCOMPARE(rows.at(3).pool, int(swim::Pool25y));
    QVERIFY(pb.hasNews());

    // No load follows, so rows() applies the absolute filter to the rows already loaded. Ids 5, 6
    // and 7 remain, because each is a first best ever.
    pb.setAbsoluteOnly(true);
    QList<int> ids;
    for (const PersonalBestRow &r : pb.rows())
        ids << r.resultId;
    QCOMPARE(ids, (QList<int>{5, 6, 7}));
    QCOMPARE(pb.newBests().size(), 3);

    pb.setAbsoluteOnly(false);
    pb.setPool(swim::Pool50m);
    QCOMPARE(pb.rows().size(), 1);

    // May only: nothing new for Anna (the 100 is slower than last year's).
    pb.setPool(-1);
    pb.setPeriod(QDate(2023, 5, 1), QDate(2023, 5, 31));
    QVERIFY(pb.load(1));
    QCOMPARE(pb.rows().size(), 1);
    QVERIFY(!pb.hasNews());
    QVERIFY(pb.newBests().isEmpty());
}

// Ben swam 58.00 twice. Over May to June the earlier id 8 is kept and is new. With June alone,
// only id 9 lies in the period; it equals an earlier time, so neither it nor the list counts as
// new.
void TstPersonalBests::equalTimesTakeTheEarliest()
{
    PersonalBests pb(*m_dm);
    pb.setPeriod(QDate(2023, 5, 1), QDate(2023, 6, 30));
    QVERIFY(pb.load(2));
    QCOMPARE(pb.rows().size(), 1);
    QCOMPARE(pb.rows().first().resultId, 8);
    QVERIFY(pb.rows().first().isNew);
    // Equalling the best in June is no new best.
    pb.setPeriod(QDate(2023, 6, 1), QDate(2023, 6, 30));
    QVERIFY(pb.load(2));
    QCOMPARE(pb.rows().first().resultId, 9);
    QVERIFY(!pb.rows().first().isNew);
    QVERIFY(!pb.hasNews());
}

// A date inside the period is kept. An earlier one becomes the day before the start, a later one
// becomes the end, and an invalid one stays invalid.
void TstPersonalBests::comparisonDateIsClamped_data()
{
    QTest::addColumn<QDate>("compare");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("inside") << QDate(2023, 5, 20) << QDate(2023, 5, 20);
    QTest::newRow("long before") << QDate(2020, 1, 1) << QDate(2023, 4, 30);
    QTest::newRow("after the end") << QDate(2024, 1, 1) << QDate(2023, 6, 30);
    QTest::newRow("none") << QDate() << QDate();
}

void TstPersonalBests::comparisonDateIsClamped()
{
    QFETCH(QDate, compare);
    QFETCH(QDate, expected);
    PersonalBests pb(*m_dm);
    pb.setPeriod(QDate(2023, 5, 1), QDate(2023, 6, 30));
    pb.setComparisonDate(compare);
    QCOMPARE(pb.comparisonDate(), expected);
    // A new period clamps the date held.
    if (compare.isValid()) {
        // For example, 2023-05-20 becomes 2023-05-31 and 2024-01-01, held as 2023-06-30, becomes
        // 2023-06-10.
        pb.setPeriod(QDate(2023, 6, 1), QDate(2023, 6, 10));
        QVERIFY(pb.comparisonDate() >= QDate(2023, 5, 31) && pb.comparisonDate() <= QDate(2023, 6, 10));
    }
}

void TstPersonalBests::improvementOverComparison()
{
    PersonalBests pb(*m_dm);
    pb.setPeriod(QDate(2023, 5, 1), QDate(2023, 6, 30));
    pb.setComparisonDate(QDate(2023, 4, 30));
    QVERIFY(pb.load(1));
    const QList<PersonalBestRow> rows = pb.rows();
    QCOMPARE(rows.at(0).comparisonTime, t("30.50"));
    QCOMPARE(rows.at(0).improvement, swim::TimePercent(t("30.50"), t("29.80")));
    QVERIFY(rows.at(0).improvement > 100);
    QCOMPARE(rows.at(2).comparisonTime, t("1:01.90"));
    QVERIFY(rows.at(2).improvement < 100);
    // No earlier time in the 50 m pool or in yards: no improvement.
    QCOMPARE(rows.at(1).improvement, 0);
    QCOMPARE(rows.at(3).improvement, 0);
}

// Points count once per style, taking the row with the most points. Zero points do not count, at
// most the best five styles count, and the sum is divided with integer division. For example,
// styles 1, 2, 2 with 400, 300, 500 give (400 + 500) / 2 = 450, and 100, 100, 101 give 301 / 3 =
// 100.
void TstPersonalBests::averages_data()
{
    QTest::addColumn<QList<int>>("styles");
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("average");
    // One row per (style, points); a style counts with its best pool.
    QTest::newRow("fewer than five") << QList<int>{1, 2, 2} << QList<int>{400, 300, 500} << 2 << 450;
    QTest::newRow("zero styles ignored") << QList<int>{1, 2, 3} << QList<int>{0, 600, 0} << 1 << 600;
    QTest::newRow("nothing scores") << QList<int>{1, 2} << QList<int>{0, 0} << 0 << 0;
    QTest::newRow("best five of six") << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{100, 600, 500, 400, 300, 200} << 5 << 400;
    QTest::newRow("integer division") << QList<int>{1, 2, 3} << QList<int>{100, 100, 101} << 3 << 100;
}

// Builds rows with only the style and points set; averageInPeriod works on the given list, so
// nothing is loaded first.
void TstPersonalBests::averages()
{
    QFETCH(QList<int>, styles);
    QFETCH(QList<int>, points);
    QFETCH(int, count);
    QFETCH(int, average);
    QList<PersonalBestRow> rows;
    for (int i = 0; i < styles.size(); ++i) {
        PersonalBestRow r;
        r.styleId = styles.at(i);
        r.points = points.at(i);
        rows.append(r);
    }
    PersonalBests pb(*m_dm);
    const results::PointsAverage a = pb.averageInPeriod(rows);
    QCOMPARE(a.count, count);
    QCOMPARE(a.average, average);
}

// Anna's four May–June rows are ordered as follows. Style: Free50 25 m, Free50 50 m, Free100,
// Back50. Time: 29.80, 31.00, 40.00, 1:02.34. Pool: 25 m (ids 5 and 2), then 50 m, then yards.
// Date: newest first, 06-25, 06-24, 06-10, 05-13.
void TstPersonalBests::orders()
{
    PersonalBests pb(*m_dm);
    pb.setPeriod(QDate(2023, 5, 1), QDate(2023, 6, 30));
    QVERIFY(pb.load(1));
    auto ids = [&](PersonalBestOrder order) {
        QList<int> list;
        for (const PersonalBestRow &r : pb.rows(order))
            list << r.resultId;
        return list;
    };
    QCOMPARE(ids(PersonalBestOrder::Style), (QList<int>{5, 6, 2, 7}));
    QCOMPARE(ids(PersonalBestOrder::Time), (QList<int>{5, 6, 7, 2}));
    QCOMPARE(ids(PersonalBestOrder::Pool), (QList<int>{5, 2, 6, 7}));
    QCOMPARE(ids(PersonalBestOrder::Date), (QList<int>{7, 5, 6, 2}));
    QVERIFY(PersonalBests::orderFromName(QStringLiteral("points")) == PersonalBestOrder::Points);
    // A name that is not an order yields an empty result, which tests false.
    QVERIFY(!PersonalBests::orderFromName(QStringLiteral("name")));
}

// The two groups overlap at 17, so the same swim may head both. Ben's 58.00 times fall in 2023,
// the year he turns 19, outside both groups, so the men's entry stays unset.
void TstPersonalBests::ageGroupsOverlap()
{
    results::AgeGroupBests bests(*m_dm);
    QVERIFY(bests.setGroups(QStringLiteral("16-17, 17 - 18")));
    QVERIFY(bests.collect({Free100}));
    // Anna swam her 1:01.90 in the year she turned 17: fastest woman of both groups.
    for (int group : {0, 1}) {
        const auto b = bests.best(group, Free100);
        QCOMPARE(b[1].memberId, 1);
        QCOMPARE(b[1].time, t("1:01.90"));
        QVERIFY(!b[0].isSet());
    }
}

// Commas, semicolons and blanks all separate groups, and blanks around "-" are allowed. A single
// number becomes n-n. Per the expected column, "14-13" gives 14-14, and a part that is not a
// number fails the whole text.
void TstPersonalBests::ageGroupTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("groups");    // "min-max;..." or "error"
    QTest::newRow("list") << "9-10,11-12" << "9-10;11-12";
    QTest::newRow("blanks and single") << "9 - 10; 12 14-13" << "9-10;12-12;14-14";
    QTest::newRow("no number") << "9-x" << "error";
}

void TstPersonalBests::ageGroupTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, groups);
    // parseGroups is static and needs no data module; on success it yields (min, max) pairs in the
    // order written.
    const auto parsed = results::AgeGroupBests::parseGroups(text);
    if (groups == u"error") {
        QVERIFY(!parsed);
        return;
    }
    QVERIFY(parsed);
    QStringList items;
    for (const auto &g : *parsed)
        items << QStringLiteral("%1-%2").arg(g.first).arg(g.second);
    QCOMPARE(items.join(u';'), groups);
}

QTEST_GUILESS_MAIN(TstPersonalBests)
#include "tst_personalbests.moc"
