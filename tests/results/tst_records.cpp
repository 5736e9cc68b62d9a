// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "resultfixture.h"
#include "support/testsupport.h"

#include "db/dmoclub.h"
#include "results/irecorddataset.h"
#include "results/recordbook.h"
#include "results/recordgenerator.h"
#include "swim/swimcodes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using results::RecordBook;
using results::TRecordDataSet;

namespace {

// Style ids as the fixture stores them; Free4x100 is a relay style, so its records are read back
// from RRECORDS rather than RECORDS.
constexpr int Free50 = 1;
constexpr int Free100 = 2;
constexpr int Free4x100 = 24;

// List ids of the fixture.
enum { ListAny = 1, ListClub = 2, ListYoung = 3, ListCurrent = 4, ListHistory = 5 };

// Stops the job once asked more than allowed times.
class CancelAfter : public core::Progress
{
public:
    explicit CancelAfter(int allowed) : m_allowed(allowed) {}
    // Every call counts, including refused ones: with allowed 4 the first four calls see 0, 1, 2
    // and 3 and answer false, and the fifth sees 4 and answers true. The counter is mutable
    // because cancelled() is const.
    bool cancelled() const override { return m_asked++ >= m_allowed; }

private:
    int m_allowed;
    mutable int m_asked = 0;
};

} // namespace

class TstRecords : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void currentAndHistoryModes();
    void generate_data();
    void generate();
    void generatingAgainAddsNothing();
    void cancelLeavesTheListAsItWas();
    void emptySelectionDoesNothing();
    void listsAndEntries();
    void clubRecordList();

private:
    // Returns the result ids (or relay ids when relay is true) linked to a list, in ascending
    // order, so comparisons do not depend on insertion order.
    QList<int> linked(int list, bool relay);

    QTemporaryDir m_dir;
    QString m_master;
    std::unique_ptr<db::TDmoClub> m_dm;
};

// Builds the fixture once into master.db. init() gives each test a fresh copy, so tests that
// generate, add or delete records never see each other's changes.
void TstRecords::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
    m_master = m_dir.filePath(QStringLiteral("master.db"));
    test::ResultFixture f(m_master);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Schwimmclub A"));
    f.club(2, QStringLiteral("SCB"), QStringLiteral("Schwimmclub B"));
    f.member(1, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(1990, 6, 1), 1, 1);
    f.member(2, QStringLiteral("Berg"), QStringLiteral("Bea"), QDate(1990, 6, 1), 1, 1);
    f.member(3, QStringLiteral("Cron"), QStringLiteral("Carl"), QDate(1990, 6, 1), 0, 1);
    f.member(4, QStringLiteral("Dorn"), QStringLiteral("Dora"), QDate(1990, 6, 1), 1, 2);
    f.member(5, QStringLiteral("Kind"), QStringLiteral("Kira"), QDate(2000, 6, 1), 1, 1);
    for (int m = 6; m <= 8; ++m)
        f.member(m, QStringLiteral("Mann%1").arg(m), QStringLiteral("Max"), QDate(1990, 6, 1), 0, 2);
    f.meet(1, QDate(2001, 5, 1), swim::Pool25m);
    f.meet(2, QDate(2003, 5, 1), swim::Pool25m);
    f.meet(3, QDate(2004, 5, 1), swim::Pool25m);
    f.meet(4, QDate(2005, 5, 1), swim::Pool25m);
    f.meet(5, QDate(2003, 6, 1), swim::Pool50m);
    f.meet(6, QDate(2013, 5, 1), swim::Pool25m);
    f.meet(7, QDate(2012, 5, 1), swim::Pool25m);
    // Women, 100 m freestyle, short course: the progression 1:05.00 (2001), 1:03.20 (2003); Bea's
    // 1:03.20 of 2004 and 1:04.00 of 2005 are no records; Dora (club 2) swam 1:03.20 on the day of
    // Anna's.
    f.result(1, 1, 1, Free100, "1:05.00", 1);
    f.result(2, 2, 4, Free100, "1:04.00", 1);
    f.result(3, 1, 2, Free100, "1:03.20", 1);
    f.result(4, 2, 3, Free100, "1:03.20", 1);
    f.result(5, 4, 2, Free100, "1:03.20", 2);
    // Kira: 30.00 at 13, 35.00 at 12 (50 m freestyle); her own club, no MEMBERSMEETS rows.
    f.result(6, 5, 6, Free50, "30.00");
    f.result(7, 5, 7, Free50, "35.00");
    f.result(8, 3, 2, Free100, "58.00", 1);
    f.result(9, 3, 5, Free100, "1:00.00", 1);
    f.result(10, 1, 5, Free100, "1:06.00", 1);
    for (int m = 6; m <= 8; ++m)
        f.memberAtMeet(m, 3, 2);
    f.relay(1, 2, 1, Free4x100, 1, "4:20.00", {1, 2, 4, 5});
    f.relay(2, 2, 1, Free4x100, 2, "4:00.00", {1, 2, 3, 6});
    f.relay(3, 3, 2, Free4x100, 0, "3:50.00", {3, 6, 7, 8});
    f.recordList(ListAny, QStringLiteral("ANY"));
    f.recordList(ListClub, QStringLiteral("CR"), 0, 99, 1, 2);
    f.recordList(ListYoung, QStringLiteral("U13"), 0, 12, 0, 3);
    f.recordList(ListCurrent, QStringLiteral("CUR"), 0, 99, 0, 4);
    f.recordList(ListHistory, QStringLiteral("HIS"), 0, 99, 0, 5);
    // Record ids 1 to 4 go to results 1, 3, 4 and 2 in that order. Record 2 is therefore Anna's
    // 1:03.20 (result 3), which OpenSingle(2) expects. These hand-made entries include results 2
    // and 4, which generation would not choose.
    int id = 0;
    for (int result : {1, 3, 4, 2})
        f.record(++id, ListHistory, result);
    QVERIFY(f.finish());
}

void TstRecords::init()
{
    // Each test copies to the same club.db path; cleanup() has already closed and dropped the
    // previous module.
    m_dm = test::ResultFixture::openCopy(m_master, m_dir.filePath(QStringLiteral("club.db")));
    QVERIFY(m_dm);
}

void TstRecords::cleanup()
{
    (void)m_dm->Close();
    // The result of Close() is ignored. The module is released before the next init() copies over
    // club.db.
    m_dm.reset();
}

QList<int> TstRecords::linked(int list, bool relay)
{
    auto ids = m_dm->connection().SelectIntegers(
        relay ? QStringLiteral("select RELAYSID from RRECORDS where RECORDLISTSID = :PLIST order by RELAYSID")
              : QStringLiteral("select RESULTSID from RECORDS where RECORDLISTSID = :PLIST order by RESULTSID"),
        {{QStringLiteral("PLIST"), list}});
    // A failed query yields {-1}, which never equals an expected list, so a broken query cannot
    // pass as an empty one.
    return ids.valueOr({-1});
}

void TstRecords::currentAndHistoryModes()
{
    results::TIRecordDataSet ds(*m_dm);
    ds.SetList(ListHistory);
    auto walk = [&ds](int mode) {
        QList<int> ids;
        // A failed open returns {-1}, which differs from the empty list of a slot without records.
        if (!ds.OpenRecords(mode))
            return QList<int>{-1};
        for (; !ds.eof(); ds.NextRecord())
            ids << ds.ResultId();
        return ids;
    };
    // CurrentOnly keeps the two 1:03.20 entries (results 3 and 4). AllEntries sorts by time:
    // 1:03.20, 1:03.20, 1:04.00, 1:05.00. ByDate sorts by meet date: 2001, 2003, 2004, 2005.
    QCOMPARE(walk(TRecordDataSet::CurrentOnly), QList<int>({3, 4}));
    QCOMPARE(walk(TRecordDataSet::AllEntries), QList<int>({3, 4, 2, 1}));
    QCOMPARE(walk(TRecordDataSet::ByDate), QList<int>({1, 3, 4, 2}));
    // Another sex or course is another slot with its own record.
    ds.SetList(0);
    // After SetList(0), sex 1 still finds the ListHistory entries and sex 0 finds none, because
    // the fixture stores records for women only.
    ds.SetSex(1);
    QCOMPARE(walk(TRecordDataSet::CurrentOnly), QList<int>({3, 4}));
    ds.SetSex(0);
    QCOMPARE(walk(TRecordDataSet::CurrentOnly), QList<int>());
    // The outer check catches a failed query and the inner value says whether the record exists.
    // An unknown id such as 99 succeeds with false.
    auto single = ds.OpenSingle(2);
    QVERIFY(single && *single);
    QCOMPARE(ds.ResultId(), 3);
    QCOMPARE(ds.RecordId(), 2);
    QCOMPARE(ds.MemberName(), QStringLiteral("Arm Anna"));
    single = ds.OpenSingle(99);
    QVERIFY(single && !*single);
}

void TstRecords::generate_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<bool>("history");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QList<int>>("relays");
    // Any club: Dora's 1:03.20 of the same day counts; Kira's 35.00 at 12 was swum before her
    // faster 30.00; the mixed relay never counts.
    QTest::newRow("history") << int(ListAny) << true << QList<int>{1, 3, 5, 6, 7, 8, 9, 10} << QList<int>{1, 3};
    // The club row drops result 5 and relay 3, both of club 2.
    QTest::newRow("club") << int(ListClub) << true << QList<int>{1, 3, 6, 7, 8, 9, 10} << QList<int>{1};
    // Ages up to 12 at the meet: Anna's 1:05.00 at 11 and Kira's 35.00 at 12 only.
    QTest::newRow("age range") << int(ListYoung) << true << QList<int>{1, 7} << QList<int>();
    // Each sex and course gets its current record, with the equal time of the same day.
    QTest::newRow("current only") << int(ListCurrent) << false << QList<int>{3, 5, 6, 8, 9, 10} << QList<int>{1, 3};
}

void TstRecords::generate()
{
    QFETCH(int, list);
    QFETCH(bool, history);
    QFETCH(QList<int>, results);
    QFETCH(QList<int>, relays);
    results::GenerateOptions o;
    o.listId = list;
    // All pool codes 0 to 4 and both sexes are selected, so only the list's own rules narrow the
    // outcome.
    o.pools = {0, 1, 2, 3, 4};
    o.sexes = {0, 1};
    o.styleIds = {Free50, Free100, Free4x100};
    o.history = history;
    o.comment = QStringLiteral("built");
    o.approved = core::DateValue::fromDate(QDate(2020, 2, 2));
    auto summary = results::GenerateRecords(*m_dm, o);
    QVERIFY2(summary, summary ? "" : qPrintable(summary.error().message));
    QCOMPARE(linked(list, false), results);
    QCOMPARE(linked(list, true), relays);
    // inserted counts result and relay entries together; for the history row that is 8 + 2 = 10.
    QCOMPARE(summary->inserted, int(results.size() + relays.size()));
    // min() skips nulls, so a match shows the option's comment was stored on the list's entries
    // and no smaller comment is there.
    auto comment = m_dm->connection().SelectValue(QStringLiteral("select min(COMMENT) from RECORDS where RECORDLISTSID = :PL"),
                                                  QString(), QString(), {{QStringLiteral("PL"), list}});
    QCOMPARE(comment.valueOr(QString()).toString(), QStringLiteral("built"));
}

void TstRecords::generatingAgainAddsNothing()
{
    results::GenerateOptions o;
    o.listId = ListAny;
    // Only women's 100 m freestyle on pool codes 0 and 1 is generated here.
    o.pools = {0, 1};
    o.sexes = {1};
    o.styleIds = {Free100};
    auto first = results::GenerateRecords(*m_dm, o);
    QVERIFY(first);
    // Women, both courses: 1, 3, 5 short course and 10 long course.
    QCOMPARE(linked(ListAny, false), QList<int>({1, 3, 5, 10}));
    auto again = results::GenerateRecords(*m_dm, o);
    QVERIFY(again);
    // A second run with the same options finds every record already linked and adds nothing.
    QCOMPARE(again->inserted, 0);
    // Deleting first touches only the chosen sex, courses and styles.
    QVERIFY(RecordBook(*m_dm).AddRecord(ListAny, 8, false));
    o.deleteExisting = true;
    auto rebuilt = results::GenerateRecords(*m_dm, o);
    QVERIFY(rebuilt);
    // The four women's entries are deleted and inserted again. The hand-added result 8 survives
    // because its sex is not selected.
    QCOMPARE(rebuilt->deleted, 4);
    QCOMPARE(rebuilt->inserted, 4);
    QCOMPARE(linked(ListAny, false), QList<int>({1, 3, 5, 8, 10}));
}

void TstRecords::cancelLeavesTheListAsItWas()
{
    results::GenerateOptions o;
    o.listId = ListAny;
    o.pools = {0, 1, 2, 3, 4};
    o.sexes = {0, 1};
    o.styleIds = {Free100, Free50, Free4x100};
    // Four checks are allowed, so the fifth cancels generation part way through.
    CancelAfter progress(4);
    auto summary = results::GenerateRecords(*m_dm, o, progress);
    QVERIFY(!summary);
    QCOMPARE(summary.error().code, core::Error::Cancelled);
    // The list must be empty and no savepoint may stay open, so nothing done before the cancel is
    // kept.
    QCOMPARE(linked(ListAny, false), QList<int>());
    QCOMPARE(m_dm->connection().savepointDepth(), 0);
}

void TstRecords::emptySelectionDoesNothing()
{
    results::GenerateOptions o;
    o.listId = ListAny;
    // The sexes are left empty: nothing matches, and this counts as a success with zero inserts
    // rather than an error.
    o.pools = {0};
    o.styleIds = {Free100};
    auto summary = results::GenerateRecords(*m_dm, o);
    QVERIFY(summary);
    QCOMPARE(summary->inserted, 0);
    QCOMPARE(linked(ListAny, false), QList<int>());
    // A sex is selected first, so the failure comes from list id 77, which is absent from the
    // fixture, and not from an empty selection.
    o.sexes = {1};
    o.listId = 77;
    QVERIFY(!results::GenerateRecords(*m_dm, o));
}

void TstRecords::listsAndEntries()
{
    RecordBook book(*m_dm);
    results::RecordListData data;
    // The 120-character name and the 15-character code are longer than the stored fields; they
    // come back cut to 100 and 10 characters.
    data.name = QString(120, u'x');
    data.code = QStringLiteral("LONGER THAN TEN");
    auto id = book.AddList(data);
    QVERIFY(id);
    auto lists = book.Lists();
    QVERIFY(lists);
    // Five fixture lists plus the new one. The new list sorts last with sortCode 6 and gets the
    // default maximum age of 99.
    QCOMPARE(lists->size(), 6);
    QCOMPARE(lists->last().id, *id);
    QCOMPARE(lists->last().sortCode, 6);
    QCOMPARE(lists->last().name.size(), 100);
    QCOMPARE(lists->last().code, QStringLiteral("LONGER THA"));
    QCOMPARE(lists->last().maxAge, 99);
    // The module's list dataset follows.
    QCOMPARE(m_dm->CDSetRecordlists().recordCount(), 6);

    auto entry = book.AddRecord(*id, 8, false, QStringLiteral("by hand"));
    QVERIFY(entry);
    // The last bool of AddRecord picks the kind of link: false links a result, true links a relay
    // (relay 1 in the next call).
    QVERIFY(book.AddRecord(*id, 3, false));
    QVERIFY(book.AddRecord(*id, 1, true));
    // Reading non-relay entries returns only the two results, not relay 1.
    auto rows = book.ReadRecords(*id, false, -1, -1, false);
    QVERIFY(rows);
    QCOMPARE(rows->size(), 2);
    // Men before women.
    QCOMPARE(rows->at(0).linkId, 8);
    QCOMPARE(rows->at(0).name, QStringLiteral("Cron Carl"));
    QCOMPARE(rows->at(1).linkId, 3);
    auto relayRows = book.ReadRecords(*id, true, -1, -1, true);
    QVERIFY(relayRows);
    QCOMPARE(relayRows->size(), 1);
    // A relay entry is named by its club code and its sex name.
    QCOMPARE(relayRows->at(0).name, QStringLiteral("SCA ") + swim::SexName(1));
    auto one = book.ReadRecord(*entry, false);
    QVERIFY(one);
    QCOMPARE(one->linkId, 8);
    QCOMPARE(one->time, swim::ParseSwimTime(u"58.00"));
    // AddRecord was given no approval date, so APPROVED holds today's day number.
    auto approved = m_dm->connection().SelectValue(QStringLiteral("select APPROVED from RECORDS where RECORDSID = :PID"),
                                                   QString(), 0, {{QStringLiteral("PID"), *entry}});
    QCOMPARE(approved.valueOr(0).toDouble(), core::DateValue::today().days());

    QVERIFY(book.DeleteRecord(*entry, false));
    QCOMPARE(linked(*id, false), QList<int>({3}));
    // Deleting a list deletes its entries, never the results.
    QVERIFY(book.DeleteList(*id));
    QCOMPARE(linked(*id, false), QList<int>());
    QCOMPARE(linked(*id, true), QList<int>());
    QCOMPARE(m_dm->CDSetRecordlists().recordCount(), 5);
    // The fixture has 10 results, and deleting the list leaves all of them.
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select count(*) from RESULTS")).valueOr(0).toInt(), 10);
}

void TstRecords::clubRecordList()
{
    RecordBook book(*m_dm);
    // Club 0 creates no list and reports id 0 instead of failing.
    auto none = book.CreateClubRecordList(0);
    QVERIFY(none);
    QCOMPARE(*none, 0);
    auto id = book.CreateClubRecordList(2);
    QVERIFY(id);
    auto lists = book.Lists();
    QVERIFY(lists);
    const auto it = std::find_if(lists->begin(), lists->end(), [&](const results::RecordListData &l) { return l.id == *id; });
    QVERIFY(it != lists->end());
    // The name joins the German text with the club's full name; the code is fixed to CR.
    QCOMPARE(it->name, QStringLiteral("Vereinsrekorde Schwimmclub B"));
    QCOMPARE(it->code, QStringLiteral("CR"));
    QCOMPARE(it->clubId, 2);
    QCOMPARE(it->sortCode, 1);
    // Club 2: Dora's 1:03.20 and the men's relay.
    QCOMPARE(linked(*id, false), QList<int>({5}));
    QCOMPARE(linked(*id, true), QList<int>({3}));
}

QTEST_GUILESS_MAIN(TstRecords)
#include "tst_records.moc"
