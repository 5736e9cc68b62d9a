// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "resultfixture.h"
#include "support/testsupport.h"

#include "db/dmoclub.h"
#include "core/swimterms.h"
#include "results/relayrankingdataset.h"
#include "swim/age.h"
#include "swim/swimcodes.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using results::TRelayDataSet;
using results::TRelayRankingDataSet;

namespace {

constexpr int Free4x100 = 24;

// Returns the relay ids sorted, so expectations do not depend on dataset order; {-1} marks a
// failed Open.
QList<int> relayIds(TRelayDataSet &ds, int kind)
{
    QList<int> ids;
    if (!ds.Open(kind))
        return {-1};
    for (; !ds.eof(); ds.next())
        ids << ds.RelayId();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<int> rankingIds(TRelayRankingDataSet &ds)
{
    QList<int> ids;
    if (!ds.OpenRanking())
        return {-1};
    // The loop collects while NextQualifying() returns false, so a true return ends it. Ranking
    // order is kept, because the tests check it.
    while (!ds.NextQualifying())
        ids << ds.RelayId();
    return ids;
}

} // namespace

class TstRelayDataSets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void sexFilter_data();
    void sexFilter();
    void ageTest_data();
    void ageTest();
    void groupMask_data();
    void groupMask();
    void sharedRanks();
    void legTimesFromSplits();
    void swimmers();
    void texts();
    void clubRecordTime();

private:
    bool moveTo(TRelayDataSet &ds, int relayId);

    QTemporaryDir m_dir;
    std::unique_ptr<db::TDmoClub> m_dm;
};

// Women 1 to 4 are born in 2000, belong to club 1 and have groups A, A, B, A. Men 5 to 8 are born
// in 1980 and belong to club 2. At the 2010 meet age is counted by year, so each woman is 10 and
// each man 30.
void TstRelayDataSets::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
    const QString path = m_dir.filePath(QStringLiteral("club.db"));
    test::ResultFixture f(path);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Schwimmclub Alpha"), QStringLiteral("SC Alpha"));
    f.club(2, QStringLiteral("SCB"), QStringLiteral("Schwimmclub Beta"), QStringLiteral("SC Beta"));
    const char *const women[] = {"Anna", "Bea", "Cleo", "Dina"};
    const char *const groups[] = {"A", "A", "B", "A"};
    for (int i = 0; i < 4; ++i)
        f.member(i + 1, QStringLiteral("W%1").arg(i + 1), QString::fromLatin1(women[i]), QDate(2000, 3, 1), 1, 1,
                 QString::fromLatin1(groups[i]));
    const char *const men[] = {"Emil", "Fritz", "Gus", "Hans"};
    for (int i = 0; i < 4; ++i)
        f.member(i + 5, QStringLiteral("M%1").arg(i + 5), QString::fromLatin1(men[i]), QDate(1980, 3, 1), 0, 2);
    f.meet(1, QDate(2010, 5, 1), swim::Pool25m, swim::AgeByYear);
    for (int m = 1; m <= 7; ++m)
        f.memberAtMeet(m, 1, m <= 4 ? 1 : 2);   // Hans (8) has no entry at the meet
    // Relay 4 has no swimmers. Relay 5 takes extra arguments and appears among teams entered as
    // mixed in sexFilter. Relays 2 and 6 tie at 3:50.00.
    f.relay(1, 1, 1, Free4x100, 1, "4:20.00", {1, 2, 3, 4});
    f.relay(2, 1, 2, Free4x100, 0, "3:50.00", {5, 6, 7, 8});
    f.relay(3, 1, 1, Free4x100, 2, "4:00.00", {1, 2, 5, 6});
    f.relay(4, 1, 1, Free4x100, 1, "4:30.00", {});
    f.relay(5, 1, 2, Free4x100, 0, "4:40.00", {5, 6, 7, 8}, QDate(), 0, 0, 2);
    f.relay(6, 1, 2, Free4x100, 0, "3:50.00", {5, 6, 7, 8});
    // Relay 1 gets all four splits. Relay 2 gets only 100 and 300, so its legs 3 and 4 cannot be
    // derived.
    for (const auto &[d, t] : {std::pair{100, "1:05.00"}, std::pair{200, "2:10.00"}, std::pair{300, "3:15.50"},
                               std::pair{400, "4:20.00"}})
        f.relaySplit(1, d, t);
    f.relaySplit(2, 100, "57.00");
    f.relaySplit(2, 300, "2:53.00");
    f.recordList(1, QStringLiteral("CR"));
    // Links relay 1 to list 1 (code CR); clubRecordTime relies on this.
    f.relayRecord(1, 1, 1);
    QVERIFY(f.finish());
    m_dm = std::make_unique<db::TDmoClub>();
    QVERIFY(m_dm->Open(path));
}

void TstRelayDataSets::cleanupTestCase()
{
    (void)m_dm->Close();
}

// Scans the KindAll dataset for relayId. It returns false, with the dataset at eof, when Open
// fails or the id is absent.
bool TstRelayDataSets::moveTo(TRelayDataSet &ds, int relayId)
{
    if (!ds.Open(results::KindAll))
        return false;
    while (!ds.eof() && ds.RelayId() != relayId)
        ds.next();
    return !ds.eof();
}

void TstRelayDataSets::sexFilter_data()
{
    QTest::addColumn<int>("sex");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("expected");
    // Sex -1 applies no filter.
    QTest::newRow("no filter") << -1 << int(results::KindTimes) << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("mixed only") << 2 << int(results::KindTimes) << QList<int>{3};
    QTest::newRow("men") << 0 << int(results::KindTimes) << QList<int>{2, 5, 6};
    // Heats filter by the sex the team was entered with.
    QTest::newRow("entered mixed") << 2 << int(results::KindHeats) << QList<int>{3, 5};
}

void TstRelayDataSets::sexFilter()
{
    QFETCH(int, sex);
    QFETCH(int, kind);
    QFETCH(QList<int>, expected);
    TRelayDataSet ds(*m_dm);
    ds.SetSex(sex);
    QCOMPARE(relayIds(ds, kind), expected);
}

void TstRelayDataSets::ageTest_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("minAge");
    QTest::addColumn<int>("maxAge");
    QTest::addColumn<QList<int>>("expected");
    // Sums at the meet of 2010: relay 1 40, relays 2, 5 and 6 120, relay 3 80, relay 4 (no
    // swimmers) 4 x 99.
    QTest::newRow("sum 80-119") << int(TRelayRankingDataSet::SumByMeetRule) << 80 << 119 << QList<int>{3};
    // Relays 3 (sum 80) and 1 (sum 40) qualify. Relays 2, 5 and 6 sum 120 and relay 4 sums 396,
    // all outside 0 to 99. TOTALTIME order puts 4:00 before 4:20.
    QTest::newRow("sum default window") << int(TRelayRankingDataSet::SumByBirthYear) << 0 << 99 << QList<int>{3, 1};
    // Each swimmer must be within the window. 10 to 10 passes only relay 1, with four women aged
    // 10. 10 to 30 passes every relay that has swimmers, while relay 4's 99 per leg fails.
    QTest::newRow("each 10") << int(TRelayRankingDataSet::EachByMeetRule) << 10 << 10 << QList<int>{1};
    QTest::newRow("each 10-30") << int(TRelayRankingDataSet::EachByBirthYear) << 10 << 30 << QList<int>{2, 6, 3, 1, 5};
    // A window of 0 to 999 also admits relay 4, whose 4:30.00 falls between relays 1 and 5.
    QTest::newRow("no test") << int(TRelayRankingDataSet::SumByMeetRule) << 0 << 999 << QList<int>{2, 6, 3, 1, 4, 5};
}

void TstRelayDataSets::ageTest()
{
    QFETCH(int, mode);
    QFETCH(int, minAge);
    QFETCH(int, maxAge);
    QFETCH(QList<int>, expected);
    TRelayRankingDataSet ds(*m_dm);
    // Sorting second on RELAYSID fixes the order of the tie between relays 2 and 6.
    ds.SetOrder(QStringLiteral("TOTALTIME, RELAYSID"));
    ds.SetRankingPeriod(mode, core::DateValue::fromDate(QDate(2010, 12, 31)), core::DateValue());
    ds.SetAgeWindow(minAge, maxAge);
    QCOMPARE(rankingIds(ds), expected);
}

void TstRelayDataSets::groupMask_data()
{
    QTest::addColumn<int>("maskMode");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("filterText");
    // Relays 1 and 3 each have group-A women. Neither has every swimmer in A: relay 1 includes
    // Cleo of group B, and relay 3 includes men who were given no group.
    QTest::newRow("one swimmer") << int(TRelayRankingDataSet::AnySwimmer) << QList<int>{3, 1}
                                 << "Gruppen: A (mindestens ein Schwimmer)";
    QTest::newRow("every swimmer") << int(TRelayRankingDataSet::EverySwimmer) << QList<int>()
                                   << "Gruppen: A (alle Schwimmer)";
}

void TstRelayDataSets::groupMask()
{
    QFETCH(int, maskMode);
    QFETCH(QList<int>, expected);
    TRelayRankingDataSet ds(*m_dm);
    ds.SetAgeWindow(0, 999);
    ds.SetGroupMask(QStringLiteral("A"), maskMode);
    QCOMPARE(rankingIds(ds), expected);
    // The filter text is German because initTestCase loads the German texts.
    QTEST(ds.FilterText(), "filterText");
}

void TstRelayDataSets::sharedRanks()
{
    TRelayRankingDataSet ds(*m_dm);
    ds.SetAgeWindow(0, 999);
    ds.SetSex(0);
    QVERIFY(ds.OpenRanking());
    QStringList ranks;
    // The men's relays 2 and 6 share 3:50.00 and both get "1. ". Relay 5 at 4:40.00 is third in
    // line and gets "3. ", so a tie skips the next rank.
    while (!ds.NextQualifying())
        ranks << ds.CurrentRank();
    QCOMPARE(ranks, QStringList({QStringLiteral("1. "), QStringLiteral("1. "), QStringLiteral("3. ")}));
    QCOMPARE(ds.Heading(), swim::AgeGroupText(0, 999, false, 0, -1));
}

void TstRelayDataSets::legTimesFromSplits()
{
    TRelayDataSet ds(*m_dm);
    QVERIFY(moveTo(ds, 1));
    QCOMPARE(ds.LegTimeText(1), QStringLiteral("1:05.00"));
    // Leg 3 is split 300 minus split 200: 3:15.50 - 2:10.00 = 1:05.50. Leg 1 is split 100 itself.
    QCOMPARE(ds.LegTimeText(3), QStringLiteral("1:05.50"));
    QCOMPARE(ds.LegColumnText(3, 12), QStringLiteral("1:05.50"));
    QCOMPARE(ds.SplitAt(200), swim::ParseSwimTime(u"2:10.00"));
    QVERIFY(moveTo(ds, 2));
    QCOMPARE(ds.LegTimeText(1), QStringLiteral("57.00"));
    // split(300) - split(200) with split(200) missing.
    QCOMPARE(ds.LegTimeText(3), QString());
    // Leg 4 needs split 400, which relay 2 also lacks.
    QCOMPARE(ds.LegTimeText(4), QString());
}

void TstRelayDataSets::swimmers()
{
    TRelayDataSet ds(*m_dm);
    QVERIFY(moveTo(ds, 2));
    QCOMPARE(ds.SwimmerCount(), 4);
    // Hans has no MEMBERSMEETS row at the meet: he is still a swimmer of the relay, for his club.
    QCOMPARE(ds.LegMemberId(4), 8);
    QCOMPARE(ds.Swimmer(4).member.clubId, 2);
    QCOMPARE(ds.SwimmerNames(), QStringLiteral("M5 Emil, M6 Fritz, M7 Gus, M8 Hans"));
    // The leg age is counted by year: 2010 - 1980 = 30. Four such legs give the sum of 120.
    QCOMPARE(ds.LegAge(1), 30);
    QCOMPARE(ds.AgeSum(true), 120);
    QCOMPARE(ds.LegColumnText(2, 6), QStringLiteral("80"));
    QCOMPARE(ds.LegColumnText(2, 11), QStringLiteral("0"));
    QCOMPARE(ds.LegColumnText(2, 99), QStringLiteral("M6 Fritz"));
    QCOMPARE(ds.LegMember(1).clubId, 2);
    QVERIFY(moveTo(ds, 4));
    QCOMPARE(ds.SwimmerNames(), QString());
    QCOMPARE(ds.Swimmer(2).member.id, 0);
    // Without swimmers, Swimmer() returns an empty member (id 0) and each leg counts as age 99.
    // This is the source of relay 4's sum of 396 in ageTest.
    QCOMPARE(ds.LegAge(2), 99);
}

void TstRelayDataSets::texts()
{
    TRelayDataSet ds(*m_dm);
    QVERIFY(moveTo(ds, 1));
    QCOMPARE(ds.TeamNumber(), 1);
    QCOMPARE(ds.TeamText(false, false, false), QStringLiteral("1"));
    // The two flags put the club's short name and the sex name in front of the team number.
    QCOMPARE(ds.TeamText(true, true, false), QStringLiteral("SC Alpha ") + swim::SexName(1) + QStringLiteral(" 1"));
    QCOMPARE(ds.EntryAgeText(), core::SwimTerms::item(core::swimTerms().generalCategory, 1));
    // The entry text joins the full team text and the age text with a hyphen.
    QCOMPARE(ds.EntryTeamText(), ds.TeamText(true, true, true) + u'-' + ds.EntryAgeText());
    QCOMPARE(ds.TimeText(), QStringLiteral("4:20.00"));
}

void TstRelayDataSets::clubRecordTime()
{
    TRelayDataSet ds(*m_dm);
    QVERIFY(moveTo(ds, 1));
    QCOMPARE(ds.ClubRecordTime(), QStringLiteral("4:20.00"));
    QCOMPARE(ds.RecordCodes(false), QStringLiteral("CR"));
    QVERIFY(moveTo(ds, 2));
    // Relay 2 is in no record list, so a placeholder is shown instead of a time.
    QCOMPARE(ds.ClubRecordTime(), QStringLiteral("--.--"));
}

QTEST_GUILESS_MAIN(TstRelayDataSets)
#include "tst_relaydatasets.moc"
