// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/resultfixture.h"
#include "support/testsupport.h"

#include "db/dmoclub.h"
#include "meets/meetresultinserts.h"
#include "meets/meetresults.h"
#include "meets/resultbrowse.h"
#include "results/recordbook.h"
#include "swim/swimcodes.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using meets::TMeetResultInserts;
using swim::ParseSwimTime;

namespace {

// Style ids as the tests pass them. Medley4x50 is a relay style, so WriteResult skips it as an
// individual result.
constexpr int Free50 = 1;
constexpr int Free100 = 2;
constexpr int Medley4x50 = 36;
// Meet 10's first day comes from the fixture, and initTestCase sets its last day.
constexpr int Meet = 10;
const QDate firstDay(2026, 6, 1);
const QDate lastDay(2026, 6, 2);

// Ids of the members created in initTestCase. Anna is 1, the MEMBERSID that the raw SQL inserts
// use.
enum Member { Anna = 1, Ben = 2, Carla = 3, Dora = 4 };

// A null QDate becomes an unset DateValue, so the data rows can mean "no date" with QDate().
core::DateValue dv(const QDate &d)
{
    return d.isValid() ? core::DateValue::fromDate(d) : core::DateValue();
}

// A relay team of the given sex with an age range of 20 to 30.
meets::TeamComposition team(int sex)
{
    meets::TeamComposition t;
    t.sex = sex;
    t.minAge = 20;
    t.maxAge = 30;
    return t;
}

} // namespace

// Each test works on its own copy of a master database built once in initTestCase, so rows written
// by one test never reach another.
class TstResultWriter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void clampDate_data();
    void clampDate();
    void reuseEntries();
    void skippedWritesAndParents();
    void duplicatesReplace();
    void rollbackWithoutFinish();
    void nestsInImporterTransaction();
    void deleteFirstKeepsRecords();
    void finishRefreshesAndProposes();
    void meetDatesClampWritesOnlyChanges();
    void relayRecordEntries();
    void meetWindowOrders_data();
    void meetWindowOrders();

private:
    // A failed query yields an invalid QVariant, which reads as 0 here.
    int count(const QString &sql);
    // Runs a single-value select on the open copy and logs the error message when it fails.
    QVariant value(const QString &sql);

    // Holds the master and every copy, and is removed with the test object.
    QTemporaryDir m_dir;
    QString m_master;
    std::unique_ptr<db::TDmoClub> m_dm;
    // Numbers the copies, so each init opens a file no earlier test has touched.
    int m_copy = 0;
};

// The master holds one club, four members, meet 10 on 1 and 2 June 2026 in a 25 m pool, and an
// older meet 1. At meet 1, Anna's 100 m result of 1:10.00 (result 100) is entered as a record in
// list 1. finishRefreshesAndProposes beats that record, and the older result is the one row that
// rollbackWithoutFinish expects to survive.
void TstResultWriter::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
    m_master = m_dir.filePath(QStringLiteral("master.db"));
    test::ResultFixture f(m_master);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Schwimmclub A"), QStringLiteral("SC A"));
    f.member(Anna, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(2000, 3, 1), 1, 1);
    f.member(Ben, QStringLiteral("Berg"), QStringLiteral("Ben"), QDate(1990, 1, 1), 0, 1);
    f.member(Carla, QStringLiteral("Cron"), QStringLiteral("Carla"), QDate(2001, 1, 1), 1, 1);
    f.member(Dora, QStringLiteral("Dorn"), QStringLiteral("Dora"), QDate(2002, 1, 1), 1, 1);
    f.meet(Meet, firstDay, swim::Pool25m);
    f.exec(QStringLiteral("update MEETS set MAXDATE = :PD where MEETSID = 10"),
           {{QStringLiteral("PD"), test::ResultFixture::day(lastDay)}});
    f.meet(1, QDate(2025, 1, 1), swim::Pool25m);
    f.result(100, Anna, 1, Free100, "1:10.00");
    f.recordList(1, QStringLiteral("VR"));
    f.record(1, 1, 100);
    // The master must be complete before init copies it.
    QVERIFY(f.finish());
}

void TstResultWriter::init()
{
    // A fresh numbered copy per test function; a null manager fails the test at once.
    m_dm = test::ResultFixture::openCopy(m_master, m_dir.filePath(QStringLiteral("copy%1.db").arg(++m_copy)));
    QVERIFY(m_dm);
}

void TstResultWriter::cleanup()
{
    // The outcome of Close is ignored, and the reset lets the next init start clean.
    if (m_dm)
        (void)m_dm->Close();
    m_dm.reset();
}

int TstResultWriter::count(const QString &sql)
{
    return value(sql).toInt();
}

QVariant TstResultWriter::value(const QString &sql)
{
    auto v = m_dm->connection().SelectValue(sql, QString(), 0);
    if (!v)
        qWarning("%s", qPrintable(v.error().message));
    return v ? *v : QVariant();
}

// An unset date takes the first day, a date before the first day becomes the first day, and one
// after the last day becomes the last. Without a first day the date stays as it is, unset
// included. Without a last day only the lower bound applies: 9 June stays. The bounds come from
// the arguments, not the meet: the end of 3 June differs from meet 10's last day.
void TstResultWriter::clampDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("minDate");
    QTest::addColumn<QDate>("maxDate");
    QTest::addColumn<QDate>("expected");
    const QDate before(2026, 5, 30), inside(2026, 6, 2), after(2026, 6, 9), end(2026, 6, 3);
    QTest::newRow("before the first day") << before << firstDay << end << firstDay;
    QTest::newRow("no date") << QDate() << firstDay << end << firstDay;
    QTest::newRow("inside") << inside << firstDay << end << inside;
    QTest::newRow("after the last day") << after << firstDay << end << end;
    QTest::newRow("meet without dates") << before << QDate() << QDate() << before;
    QTest::newRow("no date, meet without dates") << QDate() << QDate() << QDate() << QDate();
    QTest::newRow("no last day: lower bound only") << after << firstDay << QDate() << after;
    QTest::newRow("no last day, before") << before << firstDay << QDate() << firstDay;
}

void TstResultWriter::clampDate()
{
    QFETCH(QDate, date);
    QFETCH(QDate, minDate);
    QFETCH(QDate, maxDate);
    QFETCH(QDate, expected);
    QCOMPARE(meets::ClampResultDate(dv(date), dv(minDate), dv(maxDate)), dv(expected));
}

// An import meets the entries of the meet: event 7 takes the event 7 entry, a result of another
// event the entry of the same style and round, and a second such result a row of its own.
void TstResultWriter::reuseEntries()
{
    auto &c = m_dm->connection();
    // Two entry rows of Anna for Free100 at meet 10, for events 7 and 5, each with an entry time
    // of 6500 and no total time.
    for (auto [id, event] : {std::pair{200, 7}, std::pair{201, 5}})
        QVERIFY(c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, EVENTTYP, "
                                         "ENTRYTIME, TOTALTIME) values (:PID, 1, 10, 2, :PE, 0, 6500, 0)"),
                          {{QStringLiteral("PID"), id}, {QStringLiteral("PE"), event}}));
    TMeetResultInserts w(*m_dm);
    // False keeps the meet's rows for reuse. True clears them first, except records (see
    // deleteFirstKeepsRecords).
    QVERIFY(w.Create(Meet, false));
    // True lets this swimmer's results take over her existing entry rows.
    QVERIFY(w.StartMember(Anna, true));
    const swim::SwimTime t1 = ParseSwimTime(u"1:05.30"), t2 = ParseSwimTime(u"1:06.00"), t3 = ParseSwimTime(u"1:07.00");
    // There is no event 9 row, so this result takes row 201, gets event number 9, and keeps its
    // entry time of 6500. Its date of 1 May lies before the meet and is stored as 1 June.
    auto r = w.WriteResult(Free100, 9, QStringLiteral("+065"), dv(QDate(2026, 5, 1)), 0, 1, t1, 0);
    QVERIFY(r && *r);
    // Event 7 has a row of its own number: row 200 takes t2.
    r = w.WriteResult(Free100, 7, QString(), dv(lastDay), 0, 2, t2, 0);
    QVERIFY(r && *r);
    // Row 201 was already used in this run, so a new row is inserted. The count at the end shows
    // it holds t3 as both total and entry time.
    r = w.WriteResult(Free100, 9, QString(), dv(lastDay), 0, 3, t3, 0);
    QVERIFY(r && *r);
    // The swimmer again (listed twice in a file): the rows of this run are not overwritten.
    QVERIFY(w.StartMember(Anna, true));
    // Row 200 was written in this run, so this result is inserted as a new row and row 200 keeps
    // t2.
    r = w.WriteResult(Free100, 7, QString(), dv(lastDay), 0, 4, t3 + 100, 0);
    QVERIFY(r && *r);
    auto s = w.Finish();
    QVERIFY2(s, qPrintable(s ? QString() : s.error().message));
    // Rows 200 and 201 were reused; the third and fourth results were inserted.
    QCOMPARE(s->resultsReused, 2);
    QCOMPARE(s->resultsInserted, 2);
    // Event 9 found no row of its number: the last of the style and round (the event 5 entry).
    QCOMPARE(count(QStringLiteral("select TOTALTIME from RESULTS where RESULTSID = 201")), t1);
    QCOMPARE(count(QStringLiteral("select EVENTNUMB from RESULTS where RESULTSID = 201")), 9);
    QCOMPARE(count(QStringLiteral("select ENTRYTIME from RESULTS where RESULTSID = 201")), 6500);
    QCOMPARE(value(QStringLiteral("select REACTIONTIME from RESULTS where RESULTSID = 201")).toString(), QStringLiteral("+065"));
    // Before the first day: the first day.
    QCOMPARE(value(QStringLiteral("select EVENTDATE from RESULTS where RESULTSID = 201")).toDouble(), dv(firstDay).days());
    QCOMPARE(count(QStringLiteral("select TOTALTIME from RESULTS where RESULTSID = 200")), t2);
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where MEETSID = 10 and TOTALTIME = %1 and ENTRYTIME = %1").arg(t3)), 1);
}

// Skipped results, relays and members write nothing, and the splits or positions that follow them
// are dropped. A split always goes to the last written result, and a relay position goes to the
// last written relay, even when the two are interleaved. Tally: 2 results (Anna's events 1 and 6),
// 5 skipped (no time, style 0, relay style, member 0, member 999), 1 relay and 1 skipped (club 0),
// 2 splits (31.00 and 29.50), and 2 positions (Anna's leg 1 and Carla's leg 2).
void TstResultWriter::skippedWritesAndParents()
{
    TMeetResultInserts w(*m_dm);
    QVERIFY(w.Create(Meet, false));
    QVERIFY(w.StartMember(Anna));
    // The outer value reports failure. The inner bool is true when a row was written and false
    // when the result was skipped.
    QVERIFY(*w.WriteResult(Free100, 1, QString(), dv(firstDay), 0, 1, ParseSwimTime(u"1:05.00"), 0));
    QVERIFY(w.WriteSplit(ParseSwimTime(u"31.00"), 50));
    // No time, no style, a relay style: skipped, and their splits do not go to the result before.
    QVERIFY(!*w.WriteResult(Free50, 2, QString(), dv(firstDay), 0, 1, 0, 0));
    QVERIFY(w.WriteSplit(ParseSwimTime(u"15.00"), 25));
    QVERIFY(!*w.WriteResult(0, 3, QString(), dv(firstDay), 0, 1, ParseSwimTime(u"30.00"), 0));
    QVERIFY(!*w.WriteResult(Medley4x50, 3, QString(), dv(firstDay), 0, 1, ParseSwimTime(u"30.00"), 0));
    // Member 0 and an unknown member: nothing is written for nobody.
    for (int member : {0, 999}) {
        QVERIFY(w.StartMember(member));
        QVERIFY(!*w.WriteResult(Free50, 4, QString(), dv(firstDay), 0, 1, ParseSwimTime(u"30.00"), 0));
        QVERIFY(w.WriteSplit(ParseSwimTime(u"15.00"), 25));
    }
    QVERIFY(w.StartClub(0));
    QVERIFY(!*w.WriteRelay(1, team(0), dv(firstDay), 1, ParseSwimTime(u"2:00.00"), 0, 5, Medley4x50));
    QVERIFY(w.WriteRelayPosition(1, Ben, QString()));
    // Splits and legs with values not above 0 are ignored.
    QVERIFY(w.StartClub(1));
    // Club 1's relay is written, so the position and split calls below it apply to this relay.
    QVERIFY(*w.WriteRelay(1, team(1), dv(firstDay), 1, ParseSwimTime(u"2:00.00"), 0, 5, Medley4x50));
    QVERIFY(w.WriteRelaySplit(0, 50));
    QVERIFY(w.WriteRelayPosition(0, Anna, QString()));
    QVERIFY(w.WriteRelayPosition(2, 0, QString()));
    // A lead-off result between a relay's positions: each goes to its own parent.
    QVERIFY(w.WriteRelayPosition(1, Anna, QStringLiteral("+060")));
    QVERIFY(w.StartMember(Anna));
    QVERIFY(*w.WriteResult(Free50, 6, QString(), dv(firstDay), 0, 1, ParseSwimTime(u"29.50"), 0));
    QVERIFY(w.WriteRelayPosition(2, Carla, QString()));
    // Goes to Anna's event 6 result, not to the relay, even though the relay position came in
    // between.
    QVERIFY(w.WriteSplit(ParseSwimTime(u"29.50"), 50));
    auto s = w.Finish();
    QVERIFY(s);
    QCOMPARE(s->resultsInserted, 2);
    QCOMPARE(s->resultsSkipped, 5);
    QCOMPARE(s->relaysInserted, 1);
    QCOMPARE(s->relaysSkipped, 1);
    QCOMPARE(s->splits, 2);
    QCOMPARE(s->positions, 2);
    QCOMPARE(count(QStringLiteral("select count(*) from SPLITS")), 2);
    // Both splits stay within their result's time; 29.50 equals its total, so equality has to
    // pass.
    QCOMPARE(count(QStringLiteral("select count(*) from SPLITS S, RESULTS R where S.RESULTSID = R.RESULTSID and "
                                  "S.SPLITTIME <= R.TOTALTIME")), 2);
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where MEETSID = 10 and MEMBERSID not in (1)")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from RELAYSPOS P, RELAYS R where P.RELAYSID = R.RELAYSID and R.MEETSID = 10")), 2);
}

// A second split at the same distance, a second position with the same leg number, and a second
// relay split at the same distance each replace the first, so one row remains for each. A relay's
// day is not clamped to the meet's days, unlike an individual result's date in reuseEntries.
void TstResultWriter::duplicatesReplace()
{
    TMeetResultInserts w(*m_dm);
    QVERIFY(w.Create(Meet, false));
    QVERIFY(w.StartMember(Anna));
    QVERIFY(*w.WriteResult(Free100, 1, QString(), dv(firstDay), 0, 1, ParseSwimTime(u"1:05.00"), 0));
    QVERIFY(w.WriteSplit(ParseSwimTime(u"31.00"), 50));
    QVERIFY(w.WriteSplit(ParseSwimTime(u"31.50"), 50));
    QVERIFY(w.StartClub(1));
    QVERIFY(*w.WriteRelay(1, team(1), dv(QDate(2026, 5, 1)), 1, ParseSwimTime(u"2:00.00"), 0, 5, Medley4x50));
    QVERIFY(w.WriteRelayPosition(1, Anna, QString()));
    QVERIFY(w.WriteRelayPosition(1, Carla, QString()));
    QVERIFY(w.WriteRelaySplit(ParseSwimTime(u"30.00"), 50));
    QVERIFY(w.WriteRelaySplit(ParseSwimTime(u"30.10"), 50));
    QVERIFY(w.Finish());
    QCOMPARE(count(QStringLiteral("select SPLITTIME from SPLITS")), ParseSwimTime(u"31.50"));
    QCOMPARE(count(QStringLiteral("select count(*) from SPLITS")), 1);
    QCOMPARE(count(QStringLiteral("select MEMBERSID from RELAYSPOS where NUMB = 1")), int(Carla));
    QCOMPARE(count(QStringLiteral("select count(*) from RSPLITS")), 1);
    // A relay keeps the day it was given.
    QCOMPARE(value(QStringLiteral("select EVENTDATE from RELAYS where MEETSID = 10")).toDouble(), dv(QDate(2026, 5, 1)).days());
}

// The writer is destroyed without Finish, so all of its work is rolled back: the savepoint depth
// is back to 0, and meet 10 has no results or splits. The single result left overall is meet 1's,
// which Create only touches for meet 10.
void TstResultWriter::rollbackWithoutFinish()
{
    {
        TMeetResultInserts w(*m_dm);
        QVERIFY(w.Create(Meet, true));
        QVERIFY(w.StartMember(Anna));
        QVERIFY(*w.WriteResult(Free100, 1, QString(), dv(firstDay), 0, 1, ParseSwimTime(u"1:05.00"), 0));
        QVERIFY(w.WriteSplit(ParseSwimTime(u"31.00"), 50));
    }
    QCOMPARE(m_dm->connection().savepointDepth(), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where MEETSID = 10")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from SPLITS")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS")), 1);
}

// Inside an outer transaction, Finish commits only the writer's own level, so the depth is still 1
// afterwards. Rolling back the outer transaction then removes both the written result and the
// importer's member.
void TstResultWriter::nestsInImporterTransaction()
{
    {
        db::Transaction importer(m_dm->connection());
        QVERIFY(importer.started());
        QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, SEX) "
                                                          "values (50, 'Neu', 'Nina', 1)")));
        TMeetResultInserts w(*m_dm);
        QVERIFY(w.Create(Meet, false));
        QVERIFY(w.StartMember(50));
        QVERIFY(*w.WriteResult(Free100, 1, QString(), dv(firstDay), 0, 1, ParseSwimTime(u"1:05.00"), 0));
        QVERIFY(w.Finish());
        QCOMPARE(m_dm->connection().savepointDepth(), 1);
        // The importer fails after the writer's commit: everything goes.
        importer.rollback();
    }
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where MEETSID = 10")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from MEMBERS where MEMBERSID = 50")), 0);
}

void TstResultWriter::deleteFirstKeepsRecords()
{
    auto &c = m_dm->connection();
    // Result 300 is a record, 301 is not; both have splits and team places; relay 400 is a
    // record, 401 is not.
    const char *setup[] = {
        "insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, EVENTTYP, TOTALTIME) values (300, 1, 10, 2, 1, 0, 6600)",
        "insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, EVENTTYP, TOTALTIME) values (301, 2, 10, 2, 2, 0, 6000)",
        "insert into SPLITS values (300, 50, 3100)", "insert into SPLITS values (301, 50, 2900)",
        "insert into TEAMS (TEAMSID, MEETSID, CLUBSID, SEX, NUMB) values (1, 10, 1, 0, 1)",
        "insert into TEAMSPOS values (1, 1, 301)", "insert into TEAMSPOS values (1, 2, 300)",
        "insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID, APPROVED) values (2, 300, 1, 40000)",
        "insert into RELAYS (RELAYSID, MEETSID, CLUBSID, TEAMNUMB, STYLESID, SEX, EVENTNUMB, EVENTTYP, TOTALTIME, AGETOTAL) "
        "values (400, 10, 1, 1, 36, 1, 5, 0, 20000, 0)",
        "insert into RELAYS (RELAYSID, MEETSID, CLUBSID, TEAMNUMB, STYLESID, SEX, EVENTNUMB, EVENTTYP, TOTALTIME, AGETOTAL) "
        "values (401, 10, 1, 2, 36, 1, 5, 0, 21000, 0)",
        "insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID) values (400, 1, 1)",
        "insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID) values (401, 1, 3)",
        "insert into RSPLITS values (401, 50, 5000)",
        "insert into RRECORDS (RRECORDSID, RELAYSID, RECORDLISTSID, APPROVED) values (1, 400, 1, 40000)",
    };
    // QVERIFY2 prints the statement that failed.
    for (const char *sql : setup)
        QVERIFY2(c.ExecSQL(QString::fromLatin1(sql)), sql);
    TMeetResultInserts w(*m_dm);
    // Clearing happens in Create, before any write. Result 301 goes with its splits and team
    // places, and relay 401 goes with its positions and splits. Records 300 and 400 stay.
    QVERIFY(w.Create(Meet, true));
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where MEETSID = 10")), 1);
    QCOMPARE(count(QStringLiteral("select count(*) from SPLITS where RESULTSID = 301")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from TEAMSPOS where RESULTSID = 301")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from RELAYSPOS where RELAYSID = 401")), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from RSPLITS where RELAYSID = 401")), 0);
    // Member without reuse: the kept record row is still reused.
    QVERIFY(w.StartMember(Anna, false));
    QVERIFY(*w.WriteResult(Free100, 1, QString(), dv(firstDay), 0, 1, 6550, 0));
    QVERIFY(w.WriteSplit(3050, 50));
    QVERIFY(w.StartClub(1));
    // Club 1's team 1 takes over relay 400. Its leg 1 is replaced by Carla, and its RRECORDS row
    // stays.
    QVERIFY(*w.WriteRelay(1, team(1), dv(firstDay), 1, 19900, 0, 5, Medley4x50));
    QVERIFY(w.WriteRelayPosition(1, Carla, QString()));
    auto s = w.Finish();
    QVERIFY(s);
    QCOMPARE(s->resultsReused, 1);
    QCOMPARE(s->relaysReused, 1);
    QCOMPARE(count(QStringLiteral("select TOTALTIME from RESULTS where RESULTSID = 300")), 6550);
    QCOMPARE(count(QStringLiteral("select SPLITTIME from SPLITS where RESULTSID = 300")), 3050);
    QCOMPARE(count(QStringLiteral("select RESULTSID from RECORDS where RECORDSID = 2")), 300);
    QCOMPARE(count(QStringLiteral("select TOTALTIME from RELAYS where RELAYSID = 400")), 19900);
    QCOMPARE(count(QStringLiteral("select MEMBERSID from RELAYSPOS where RELAYSID = 400")), int(Carla));
    QCOMPARE(count(QStringLiteral("select count(*) from RRECORDS where RELAYSID = 400")), 1);
}

// Finish sets MEETSTATE to MeetWithResults, fills in the relay's age total and sex, and proposes
// records. Anna's 1:08.00 beats her 1:10.00 record, so it is the single proposal. Accepting it
// adds one RECORDS row in list 1.
void TstResultWriter::finishRefreshesAndProposes()
{
    QCOMPARE(count(QStringLiteral("select MEETSTATE from MEETS where MEETSID = 10")), 0);
    TMeetResultInserts w(*m_dm);
    QVERIFY(w.Create(Meet, false));
    QVERIFY(w.StartMember(Anna));
    // Faster than the record of 1:10.00 (25 m, women).
    QVERIFY(*w.WriteResult(Free100, 1, QString(), dv(firstDay), 0, 1, ParseSwimTime(u"1:08.00"), 0));
    // Read before Finish: the row is visible on the same connection inside the writer's
    // transaction.
    const int resultId = count(QStringLiteral("select RESULTSID from RESULTS where MEETSID = 10"));
    QVERIFY(w.StartClub(1));
    QVERIFY(*w.WriteRelay(1, team(1), dv(firstDay), 1, ParseSwimTime(u"2:10.00"), 0, 5, Medley4x50));
    for (int leg : {1, 2, 3, 4})
        QVERIFY(w.WriteRelayPosition(leg, leg == 2 ? Ben : Anna, QString()));
    auto s = w.Finish();
    QVERIFY(s);
    QCOMPARE(count(QStringLiteral("select MEETSTATE from MEETS where MEETSID = 10")), int(swim::MeetWithResults));
    // Anna 26 three times and Ben 36 (age by year of the meet): computed at Finish.
    QCOMPARE(count(QStringLiteral("select AGETOTAL from RELAYS where MEETSID = 10")), 26 * 3 + 36);
    // With Ben in leg 2, the stored sex is Mixed, not the 1 passed through team(1).
    QCOMPARE(count(QStringLiteral("select SEX from RELAYS where MEETSID = 10")), int(swim::Mixed));
    QCOMPARE(s->proposals.size(), 1);
    QCOMPARE(s->proposals.first().id, resultId);
    auto added = w.checker().Accept(s->proposals);
    QVERIFY(added);
    QCOMPARE(*added, 1);
    QCOMPARE(count(QStringLiteral("select count(*) from RECORDS where RESULTSID = %1 and RECORDLISTSID = 1").arg(resultId)), 1);
}

// Opening the meet window puts the days into the meet's: only rows that change are written, and
// none for a meet without days (whose rows would otherwise get 30 Dec 1899).
void TstResultWriter::meetDatesClampWritesOnlyChanges()
{
    auto &c = m_dm->connection();
    // Day numbers as stored in EVENTDATE.
    const double first = test::ResultFixture::day(firstDay), last = test::ResultFixture::day(lastDay);
    // Row 500 lies 3 days before the first day, 501 on it, 502 4 days after the last day, and 503
    // on day 0.
    for (auto [id, day] : {std::pair{500, first - 3}, std::pair{501, first}, std::pair{502, last + 4}, std::pair{503, 0.0}})
        QVERIFY(c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, TOTALTIME, EVENTDATE) "
                                         "values (:PID, 1, 10, 2, 6000, :PD)"), {{QStringLiteral("PID"), id}, {QStringLiteral("PD"), day}}));
    auto n = meets::ClampMeetResultDates(*m_dm, Meet);
    QVERIFY(n);
    // Rows 500, 502 and 503 change; row 501 is already inside and is not rewritten. All four then
    // lie between the two days, and a second run changes nothing.
    QCOMPARE(*n, 3);
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where MEETSID = 10 and EVENTDATE between %1 and %2").arg(first).arg(last)), 4);
    QCOMPARE(*meets::ClampMeetResultDates(*m_dm, Meet), 0);
    // A meet without days: nothing is clamped, so row 500 keeps its out-of-range day.
    QVERIFY(c.ExecSQL(QStringLiteral("update MEETS set MINDATE = 0, MAXDATE = 0 where MEETSID = 10")));
    QVERIFY(c.ExecSQL(QStringLiteral("update RESULTS set EVENTDATE = 12345 where RESULTSID = 500")));
    QCOMPARE(*meets::ClampMeetResultDates(*m_dm, Meet), 0);
    QCOMPARE(count(QStringLiteral("select EVENTDATE from RESULTS where RESULTSID = 500")), 12345);
}

// The relay window's record page is stored with the relay, in its transaction.
void TstResultWriter::relayRecordEntries()
{
    meets::RelayResult r;
    r.meetId = Meet;
    r.clubId = 1;
    r.styleId = Medley4x50;
    r.time = ParseSwimTime(u"2:10.00");
    r.legs = {{1, Anna}, {2, Carla}};
    r.legReactions = {QString(), QString()};
    // For this relay, one record entry comes back, unticked. Ticking it and giving it a comment
    // puts it on the relay's record page for saving.
    auto entries = meets::ReadRecordEntries(*m_dm, 0, true);
    QVERIFY(entries);
    QCOMPARE(entries->size(), 1);
    QVERIFY(!entries->first().checked);
    (*entries)[0].checked = true;
    (*entries)[0].comment = QStringLiteral("geprüft");
    r.records = *entries;
    // A save stores the ticked entry with its comment and a positive APPROVED value.
    auto id = meets::SaveRelayResult(*m_dm, r, nullptr);
    QVERIFY(id);
    QCOMPARE(value(QStringLiteral("select COMMENT from RRECORDS where RELAYSID = %1 and RECORDLISTSID = 1").arg(*id)).toString(),
             QStringLiteral("geprüft"));
    QVERIFY(value(QStringLiteral("select APPROVED from RRECORDS where RELAYSID = %1").arg(*id)).toDouble() > 0);
    // Saved again without the record page: the entry stays; unticked: it goes.
    r.id = *id;
    // With the record page unset, the save leaves the stored entries alone; an unticked entry is
    // deleted.
    r.records.reset();
    QVERIFY(meets::SaveRelayResult(*m_dm, r, nullptr));
    QCOMPARE(count(QStringLiteral("select count(*) from RRECORDS where RELAYSID = %1").arg(*id)), 1);
    (*entries)[0].checked = false;
    r.records = *entries;
    QVERIFY(meets::SaveRelayResult(*m_dm, r, nullptr));
    QCOMPARE(count(QStringLiteral("select count(*) from RRECORDS where RELAYSID = %1").arg(*id)), 0);
    // A refused relay (no club) stores no record entry either.
    (*entries)[0].checked = true;
    r.records = *entries;
    // A relay without a club is refused, and no record entry is stored either.
    r.clubId = 0;
    QVERIFY(!meets::SaveRelayResult(*m_dm, r, nullptr));
    QCOMPARE(count(QStringLiteral("select count(*) from RRECORDS")), 0);
}

// The meet window's orders over rows of one meet; ids in the expected order. Equal keys keep the
// order the rows were read in.
void TstResultWriter::meetWindowOrders_data()
{
    QTest::addColumn<bool>("relays");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("ids");
    using O = meets::MeetResultOrder;
    // Ä sorts with A, so Arm Anna comes before Ärm Zoe. Ben's two equal names fall back to style
    // and then round, so round 0 (row 1) comes before round 1 (row 2).
    QTest::newRow("name, style, round") << false << int(O::Name) << QList<int>{3, 4, 1, 2, 5};
    // Years 1980, 1988, 1990, 2000 and 2001; no two are equal, so style and time are not reached.
    QTest::newRow("year of birth, style, time") << false << int(O::Yob) << QList<int>{5, 2, 1, 3, 4};
    // Within style 1, entry times of 3100 and 3200 give rows 2 and 1; within style 2, 6100 and
    // 6500 give rows 4 and 5; style 3 holds only row 3.
    QTest::newRow("style, entry time") << false << int(O::Style) << QList<int>{2, 1, 4, 5, 3};
    QTest::newRow("style, time") << false << int(O::Time) << QList<int>{1, 2, 4, 5, 3};
    // Within style 2, row 5 (rank 2) comes before row 4 (rank 3); style 1 puts row 2 (rank 1)
    // first.
    QTest::newRow("style, rank") << false << int(O::Rank) << QList<int>{2, 1, 5, 4, 3};
    // Aarau, then Bern, then Chur; the two rows of Bern and the two of Chur keep the order they
    // were read in.
    QTest::newRow("relays by place") << true << int(O::Place) << QList<int>{3, 1, 2, 4, 5};
    QTest::newRow("relays by team name") << true << int(O::Name) << QList<int>{3, 4, 1, 2, 5};
}

void TstResultWriter::meetWindowOrders()
{
    QFETCH(bool, relays);
    QFETCH(int, order);
    QFETCH(QList<int>, ids);
    // Builds a BrowseRow holding only the keys that the orders compare.
    auto row = [](int id, const char *name, int year, int style, int round, swim::SwimTime time, swim::SwimTime entry, int rank,
                  const char *place) {
        meets::BrowseRow r;
        r.id = id;
        r.name = QString::fromUtf8(name);
        r.birthYear = year;
        r.styleId = style;
        r.round = round;
        r.time = time;
        r.entryTime = entry;
        r.rank = rank;
        r.place = QString::fromUtf8(place);
        return r;
    };
    QList<meets::BrowseRow> rows{row(1, "Berg Ben", 1990, 1, 0, 3000, 3200, 2, "Bern"),
                                row(2, "Berg Ben", 1988, 1, 1, 3100, 3100, 1, "Bern"),
                                row(3, "Arm Anna", 2000, 3, 0, 7000, 0, 0, "Aarau"),
                                row(4, "Ärm Zoe", 2001, 2, 0, 6000, 6100, 3, "Chur"),
                                row(5, "Cron Carla", 1980, 2, 0, 6500, 6500, 2, "Chur")};
    // Sorts the list in place by the order chosen in the row.
    meets::SortMeetRows(rows, relays, meets::MeetResultOrder(order));
    QList<int> got;
    for (const meets::BrowseRow &r : rows)
        got << r.id;
    QCOMPARE(got, ids);
}

QTEST_GUILESS_MAIN(TstResultWriter)
#include "tst_resultwriter.moc"
