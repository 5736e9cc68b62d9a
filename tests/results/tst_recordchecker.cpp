// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "resultfixture.h"

#include "db/dmoclub.h"
#include "results/recordbook.h"
#include "results/recordgenerator.h"
#include "results/recordnewchecker.h"
#include "swim/swimcodes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using results::RecordNewChecker;
using results::RecordProposal;

namespace {

// Style ids used both in the fixture rows and in the checker calls.
constexpr int Free100 = 2;
constexpr int Back50 = 9;
constexpr int Free4x100 = 24;

// Record list ids, as created by recordList in initTestCase.
enum { ListClub = 1, ListAge = 2, ListOpen = 3 };
// Results and relays of the meet of 2010.
enum { FastNoEntry = 10, FastOtherClub = 11, SlowResult = 12, NewRelay = 3 };

// Parses a Latin-1 time text such as "1:03.20" into a SwimTime.
swim::SwimTime t(const char *text)
{
    return swim::ParseSwimTime(QString::fromLatin1(text));
}

// Returns the proposal ids for one list, in proposal order; empty when that list has none.
QList<int> idsOf(const QList<RecordProposal> &proposals, int list)
{
    QList<int> ids;
    for (const RecordProposal &p : proposals)
        if (p.listId == list)
            ids << p.id;
    return ids;
}

} // namespace

// Each test gets a fresh copy of the master database in init and closes it in cleanup, so accepted
// records and SQL updates never reach the next test.
class TstRecordChecker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void proposals_data();
    void proposals();
    void slotWithoutRecordNeverProposes();
    void ageRangeOfTheList();
    void clubOfTheList();
    void mixedRelayIsNeverChecked();
    void queuedResultsAndRelays();
    void queuedMeet();
    void idsAreReadInBatchesOf200();
    void acceptStoresEachEntryOnce();
    void generatedListProposesTheFasterSwim();

private:
    QTemporaryDir m_dir;
    QString m_master;
    std::unique_ptr<db::TDmoClub> m_dm;
};

// Builds the master database once; init copies it before every test.
void TstRecordChecker::initTestCase()
{
    m_master = m_dir.filePath(QStringLiteral("master.db"));
    test::ResultFixture f(m_master);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Schwimmclub A"));
    f.club(2, QStringLiteral("SCB"), QStringLiteral("Schwimmclub B"));
    f.member(1, QStringLiteral("Max"), QStringLiteral("Mo"), QDate(1990, 6, 1), 0, 1);
    f.member(2, QStringLiteral("Moritz"), QStringLiteral("Mo"), QDate(1990, 6, 1), 0, 1);
    f.member(3, QStringLiteral("Other"), QStringLiteral("Otto"), QDate(1990, 6, 1), 0, 2);
    for (int m = 6; m <= 9; ++m)
        f.member(m, QStringLiteral("Young%1").arg(m), QStringLiteral("Yves"), QDate(1996, 6, 1), 0, 1);
    f.meet(1, QDate(2009, 5, 1), swim::Pool25m);
    f.meet(2, QDate(2010, 5, 1), swim::Pool25m);
    // The records of 2009: men 100 m freestyle short course 1:03.20 in the club list and the open
    // list, 1:10.00 (at 13) in the list of ages 13-14; the relays 4:00.00 and 4:30.00.
    f.result(1, 1, 1, Free100, "1:03.20", 1);
    f.result(2, 6, 1, Free100, "1:10.00", 1);
    f.relay(1, 1, 1, Free4x100, 0, "4:00.00", {6, 7, 8, 1}, QDate(), 13, 19);
    f.relay(2, 1, 1, Free4x100, 0, "4:30.00", {6, 7, 8, 9}, QDate(), 13, 13);
    f.recordList(ListClub, QStringLiteral("CR"), 0, 99, 1, 1);
    f.recordList(ListAge, QStringLiteral("AK"), 13, 14, 0, 2);
    f.recordList(ListOpen, QStringLiteral("OR"), 0, 99, 0, 3);
    f.record(1, ListClub, 1);
    f.record(2, ListOpen, 1);
    f.record(3, ListAge, 2);
    f.relayRecord(1, ListClub, 1);
    f.relayRecord(2, ListAge, 2);
    // 2010: Moritz 1:02.00 without a MEMBERSMEETS row (his own club 1), Otto 1:01.00 for club 2,
    // Max 1:04.00; a relay of club 1 in 3:55.00 and a mixed one in 3:00.00.
    f.result(FastNoEntry, 2, 2, Free100, "1:02.00");
    f.result(FastOtherClub, 3, 2, Free100, "1:01.00", 2);
    f.result(SlowResult, 1, 2, Free100, "1:04.00", 1);
    f.relay(NewRelay, 2, 1, Free4x100, 0, "3:55.00", {6, 7, 8, 1}, QDate(), 14, 20);
    f.relay(4, 2, 1, Free4x100, 2, "3:00.00", {6, 7, 8, 1}, QDate(), 14, 20);
    // Failing to finish the master aborts the whole test case, since no test can run without it.
    QVERIFY(f.finish());
}

void TstRecordChecker::init()
{
    // Every test copies the master to the same club.db path, so the previous copy must be closed
    // in cleanup first.
    m_dm = test::ResultFixture::openCopy(m_master, m_dir.filePath(QStringLiteral("club.db")));
    QVERIFY(m_dm);
    // Turned off so that proposal texts keep their given case, e.g. "Moritz Mo".
    m_dm->upperCaseNames = false;
}

void TstRecordChecker::cleanup()
{
    (void)m_dm->Close();
    m_dm.reset();
}

// Each row checks men's 100 m freestyle short-course times against the 1:03.20 record. expected
// lists the ids proposed in both the club and the open list, and cellTime is the cached record
// afterwards. Every remaining proposal carries cellTime. In "slower, equal, faster", 1:03.50 is
// ignored, 1:03.20 ties and is proposed, then 1:02.90 lowers the cell, which leaves only id 3.
void TstRecordChecker::proposals_data()
{
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QList<int>>("expected");       // ids (1-based position in times)
    QTest::addColumn<QString>("cellTime");
    QTest::newRow("slower, equal, faster") << QStringList{QStringLiteral("1:03.50"), QStringLiteral("1:03.20"), QStringLiteral("1:02.90")}
                                           << QList<int>{3} << QStringLiteral("1:02.90");
    QTest::newRow("faster, equal") << QStringList{QStringLiteral("1:02.90"), QStringLiteral("1:03.20")} << QList<int>{1}
                                   << QStringLiteral("1:02.90");
    QTest::newRow("equal alone") << QStringList{QStringLiteral("1:03.20")} << QList<int>{1} << QStringLiteral("1:03.20");
    QTest::newRow("two equal fast") << QStringList{QStringLiteral("1:02.90"), QStringLiteral("1:02.90")} << QList<int>{1, 2}
                                    << QStringLiteral("1:02.90");
    QTest::newRow("slower only") << QStringList{QStringLiteral("1:03.21")} << QList<int>() << QStringLiteral("1:03.20");
}

// The cache has to be filled before Check. Each call passes the id, time, text, both ages (20),
// club 1, the pool, sex 0 and the style.
void TstRecordChecker::proposals()
{
    QFETCH(QStringList, times);
    QFETCH(QList<int>, expected);
    QFETCH(QString, cellTime);
    RecordNewChecker checker(*m_dm);
    QVERIFY(checker.FillCache());
    QCOMPARE(checker.CachedTime(ListClub, Free100, 0, swim::Pool25m), t("1:03.20"));
    for (int i = 0; i < times.size(); ++i)
        checker.Check(i + 1, swim::ParseSwimTime(times.at(i)), QStringLiteral("Swimmer %1").arg(i + 1), 20, 20, 1,
                      swim::Pool25m, 0, Free100);
    const QList<RecordProposal> list = checker.Proposals();
    QCOMPARE(idsOf(list, ListClub), expected);
    QCOMPARE(idsOf(list, ListOpen), expected);
    // The cached cell follows the best proposed time, or stays at the record when nothing was
    // faster or equal.
    QCOMPARE(checker.CachedTime(ListClub, Free100, 0, swim::Pool25m), swim::ParseSwimTime(cellTime));
    for (const RecordProposal &p : list) {
        QCOMPARE(p.time, swim::ParseSwimTime(cellTime));
        QCOMPARE(p.styleId, Free100);
        QVERIFY(!p.relay);
    }
    // The club list's proposal comes first, and its text is the one passed to Check.
    if (!list.isEmpty()) {
        QCOMPARE(list.first().listCode, QStringLiteral("CR"));
        QCOMPARE(list.first().text, QStringLiteral("Swimmer %1").arg(expected.first()));
    }
}

void TstRecordChecker::slotWithoutRecordNeverProposes()
{
    RecordNewChecker checker(*m_dm);
    QVERIFY(checker.FillCache());
    checker.Check(1, t("25.00"), QString(), 20, 20, 1, swim::Pool25m, 0, Back50);
    checker.Check(2, t("50.00"), QString(), 20, 20, 1, swim::Pool25m, 1, Free100);      // women: no record
    checker.Check(3, t("50.00"), QString(), 20, 20, 1, swim::Pool50m, 0, Free100);      // long course: none
    checker.Check(4, 5, QString(), 20, 20, 1, swim::Pool25m, 0, Free100);               // no time at all
    QCOMPARE(checker.ProposalCount(), 0);
}

void TstRecordChecker::ageRangeOfTheList()
{
    RecordNewChecker checker(*m_dm);
    QVERIFY(checker.FillCache());
    checker.Check(1, t("1:05.00"), QString(), 12, 12, 1, swim::Pool25m, 0, Free100);
    QCOMPARE(idsOf(checker.Proposals(), ListAge), QList<int>());
    checker.Check(2, t("1:06.00"), QString(), 13, 13, 1, swim::Pool25m, 0, Free100);
    QCOMPARE(idsOf(checker.Proposals(), ListAge), QList<int>({2}));
    // A relay passes its oldest and its youngest swimmer: a youngest of 12 keeps it out.
    checker.Check(5, t("4:10.00"), QString(), 14, 12, 1, swim::Pool25m, 0, Free4x100);
    QCOMPARE(idsOf(checker.Proposals(), ListAge), QList<int>({2}));
    checker.Check(6, t("4:20.00"), QString(), 14, 13, 1, swim::Pool25m, 0, Free4x100);
    QCOMPARE(idsOf(checker.Proposals(), ListAge), QList<int>({2, 6}));
}

void TstRecordChecker::clubOfTheList()
{
    RecordNewChecker checker(*m_dm);
    QVERIFY(checker.FillCache());
    // Club 2's swim beats the record, but the club list takes only club 1; the open list has no
    // club and takes it.
    checker.Check(1, t("1:00.00"), QString(), 20, 20, 2, swim::Pool25m, 0, Free100);
    const QList<RecordProposal> list = checker.Proposals();
    QCOMPARE(idsOf(list, ListClub), QList<int>());
    QCOMPARE(idsOf(list, ListOpen), QList<int>({1}));
}

// Relay 4 was stored with the mixed sex value 2; queuing and checking it succeed but propose
// nothing.
void TstRecordChecker::mixedRelayIsNeverChecked()
{
    RecordNewChecker checker(*m_dm);
    QVERIFY(checker.FillCache());
    checker.QueueRelay(4);
    QVERIFY(checker.CheckQueued());
    QCOMPARE(checker.ProposalCount(), 0);
}

// No FillCache call here; CheckQueued must work from an empty cache and leave the queue empty.
void TstRecordChecker::queuedResultsAndRelays()
{
    RecordNewChecker checker(*m_dm);
    for (int id : {FastNoEntry, FastOtherClub, SlowResult})
        checker.QueueResult(id);
    checker.QueueRelay(NewRelay);
    QVERIFY(checker.CheckQueued());
    QCOMPARE(checker.queuedCount(), 0);
    const QList<RecordProposal> list = checker.Proposals();
    // Moritz swam without a MEMBERSMEETS row, so for his own club: he takes the club list; Otto's
    // faster swim for club 2 takes the open list.
    QCOMPARE(idsOf(list, ListClub), QList<int>({FastNoEntry, NewRelay}));
    QCOMPARE(idsOf(list, ListOpen), QList<int>({FastOtherClub}));
    QCOMPARE(idsOf(list, ListAge), QList<int>());
    const auto relay = std::find_if(list.begin(), list.end(), [](const RecordProposal &p) { return p.relay; });
    QVERIFY(relay != list.end());
    // A relay's text is the club short name followed by the sex name.
    QCOMPARE(relay->text, QStringLiteral("SCA ") + swim::SexName(0));
    QCOMPARE(relay->time, t("3:55.00"));
    // Individual styles before relays.
    QCOMPARE(list.last().id, NewRelay);
    const auto moritz = std::find_if(list.begin(), list.end(), [](const RecordProposal &p) { return p.id == FastNoEntry; });
    QCOMPARE(moritz->text, QStringLiteral("Moritz Mo"));
}

// Queues a whole meet and checks that an entry at the no-time limit is left out. Meet 2 then holds
// four results and two relays, yet QueueMeet returns 5, so the no-time entry is not queued.
void TstRecordChecker::queuedMeet()
{
    // An entry at the limit of "no time" would beat every record if it were checked.
    QVERIFY(m_dm->connection()
                .ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, TOTALTIME) "
                                        "values (20, 1, 2, :PSTYLE, :PTIME)"),
                         {{QStringLiteral("PSTYLE"), Free100}, {QStringLiteral("PTIME"), swim::NoTimeLimit}})
                .ok());
    RecordNewChecker checker(*m_dm);
    QCOMPARE(checker.QueueMeet(2).value(), 5);     // three results, two relays
    QVERIFY(checker.CheckQueued());
    const QList<RecordProposal> list = checker.Proposals();
    QCOMPARE(idsOf(list, ListClub), QList<int>({FastNoEntry, NewRelay}));
    QCOMPARE(idsOf(list, ListOpen), QList<int>({FastOtherClub}));
    // An unknown meet returns NotFound and queues nothing.
    QCOMPARE(checker.QueueMeet(99).error().code, core::Error::NotFound);
    QCOMPARE(checker.queuedCount(), 0);
}

// 450 queued ids are read as 200, 200 and 50; most ids don't exist, which only the batch split is
// about.
void TstRecordChecker::idsAreReadInBatchesOf200()
{
    RecordNewChecker checker(*m_dm);
    for (int id = 1; id <= 450; ++id)
        checker.QueueResult(id);
    QVERIFY(checker.CheckQueued());
    QCOMPARE(checker.batchSizes(), QList<int>({200, 200, 50}));
}

// FastNoEntry's 1:02.00 beats the 1:03.20 record of both the club and the open list, and
// SlowResult's 1:04.00 beats neither, so there are two proposals. Accepting them twice stores each
// entry only once: the second Accept reports 0 added.
void TstRecordChecker::acceptStoresEachEntryOnce()
{
    RecordNewChecker checker(*m_dm);
    checker.QueueResult(FastNoEntry);
    checker.QueueResult(SlowResult);
    QVERIFY(checker.CheckQueued());
    const QList<RecordProposal> list = checker.Proposals();
    QCOMPARE(list.size(), 2);
    auto added = checker.Accept(list);
    QVERIFY(added);
    QCOMPARE(*added, 2);
    added = checker.Accept(list);
    QVERIFY(added);
    QCOMPARE(*added, 0);
    // A new run sees the accepted record as the current one.
    RecordNewChecker next(*m_dm);
    QVERIFY(next.FillCache());
    QCOMPARE(next.CachedTime(ListClub, Free100, 0, swim::Pool25m), t("1:02.00"));
    QCOMPARE(next.CachedTime(ListOpen, Free100, 0, swim::Pool25m), t("1:02.00"));
    QVERIFY(m_dm->recordMarks().IsCurrentRecord(FastNoEntry, ListClub));
}

// Creates a new list, generates its records from 2009 only by setting the 2010 times to 0, then
// restores FastNoEntry's 1:02.00. Of the two queued swims only that one beats the generated
// 1:03.20 for the new list; once it is accepted, the list's single current record links to it.
void TstRecordChecker::generatedListProposesTheFasterSwim()
{
    results::RecordBook book(*m_dm);
    results::RecordListData data;
    data.name = QStringLiteral("Alle");
    data.code = QStringLiteral("ALL");
    auto list = book.AddList(data);
    QVERIFY(list);
    // The records of 2009 only; then the swims of 2010 are checked against them.
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("update RESULTS set TOTALTIME = 0 where MEETSID = 2")));
    results::GenerateOptions o;
    o.listId = *list;
    // All five pools and both sexes, but only 100 m freestyle, so the new list holds one record
    // slot per pool and sex at most.
    o.pools = {0, 1, 2, 3, 4};
    o.sexes = {0, 1};
    o.styleIds = {Free100};
    QVERIFY(results::GenerateRecords(*m_dm, o));
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("update RESULTS set TOTALTIME = :PT where RESULTSID = :PID"),
                                       {{QStringLiteral("PT"), t("1:02.00")}, {QStringLiteral("PID"), FastNoEntry}}));
    RecordNewChecker checker(*m_dm);
    checker.QueueResult(FastNoEntry);
    checker.QueueResult(SlowResult);
    QVERIFY(checker.CheckQueued());
    QList<RecordProposal> mine;
    for (const RecordProposal &p : checker.Proposals())
        if (p.listId == *list)
            mine << p;
    QCOMPARE(mine.size(), 1);
    QCOMPARE(mine.first().id, FastNoEntry);
    QVERIFY(checker.Accept(mine));
    // Reads the new list's current records after the accept.
    auto current = book.ReadRecords(*list, false, -1, -1, true);
    QVERIFY(current);
    QCOMPARE(current->size(), 1);
    QCOMPARE(current->first().linkId, FastNoEntry);
    QCOMPARE(current->first().time, t("1:02.00"));
}

QTEST_GUILESS_MAIN(TstRecordChecker)
#include "tst_recordchecker.moc"
