// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/resultfixture.h"
#include "support/testsupport.h"

#include "core/dateformat.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "meets/entrycheck.h"
#include "meets/entrytexts.h"
#include "meets/limitslist.h"
#include "meets/meetentries.h"
#include "meets/meetentrytime.h"
#include "meets/memberentries.h"
#include "meets/relayentries.h"
#include "results/eresultinfo.h"
#include "swim/oxatimeconverter.h"
#include "swim/swimcodes.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace zirmel;
using meets::MemberEntries;
using swim::ParseSwimTime;

namespace {

// Tests meet entries against a database that initTestCase builds once as a master file with clubs,
// members, meet 10 with its events, older meets and results. Before each test init opens a fresh
// numbered copy of the master, so writes in one test never reach the next, and cleanup closes it.
// Tests load the meet's events through events() and then drive MemberEntries, RelayEntry,
// TEResultInfo, CheckEntries or LimitsList, reading the database back with SQL to see what was
// written. setMeet changes columns of meet 10 in the copy before events() is called, so the loaded
// events see the change.
constexpr int Free50 = 1;
constexpr int Free100 = 2;
constexpr int Back100 = 10;
constexpr int Breast100 = 13;
// Relay style ids; events 5 and 6 use them, and these are the two events RelayEvents returns.
constexpr int Medley4x50 = 36;
constexpr int Medley8x50 = 48;
// The meet under test; addEvent and setMeet use the literal id 10 in their SQL, so this value must
// stay 10.
constexpr int Meet = 10;
const QDate meetDay(2026, 6, 1);

// Anna (12 at the meet), Ben, Carla (in the correction group "MAL"), Dora; Eli, Fay, Gus, Hal for relays.
enum Member { Anna = 1, Ben = 2, Carla = 3, Dora = 4, Eli = 5, Fay = 6, Gus = 7, Hal = 8 };

// Inserts one event of meet 10 as a timed final (EVENTTYP 0) with no fee; a limit of 0 is stored
// for events without a limit, and the limits are swim-time units.
void addEvent(test::ResultFixture &f, int id, int session, int number, int style, int sex, int minAge, int maxAge,
           int limitMax0 = 0, int limitMin0 = 0, int ageCalcType = 0)
{
    f.exec(QStringLiteral("insert into EVENTS (EVENTSID, MEETSID, SESSIONNUMB, NUMB, EVENTTYP, STYLESID, SEX, MINAGE, MAXAGE, "
                          "AGECALCTYPE, FEE, LIMITMAX0, LIMITMIN0) values (:PID, 10, :PS, :PN, 0, :PSTYLE, :PSEX, :PMIN, :PMAX, "
                          ":PCALC, 0, :PLMAX, :PLMIN)"),
           {{QStringLiteral("PID"), id}, {QStringLiteral("PS"), session}, {QStringLiteral("PN"), number},
            {QStringLiteral("PSTYLE"), style}, {QStringLiteral("PSEX"), sex}, {QStringLiteral("PMIN"), minAge},
            {QStringLiteral("PMAX"), maxAge}, {QStringLiteral("PCALC"), ageCalcType}, {QStringLiteral("PLMAX"), limitMax0},
            {QStringLiteral("PLMIN"), limitMin0}});
}

// Guards against a null style entry so that a failing comparison shows "no data" instead of
// dereferencing null.
QString placeOf(const results::TEResultStyleData *d, int pool)
{
    return d ? d->Best(pool).meetPlace : QStringLiteral("no data");
}

} // namespace

// Each slot works on its own copy of the master database, opened in init.
class TstEntries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void collectorPeriods();
    void proposal_data();
    void proposal();
    void penalisedProposalConverts();
    void poolTieGoesToLowerPool();
    void menu_data();
    void menu();
    void eventsAndNumbers();
    void tickSaveReload();
    void untickRules();
    void orphanEntries();
    void limitColours_data();
    void limitColours();
    void checkEntries();
    void failedSaveKeepsEverything();
    void relayComposition();
    void relayLegStyles();
    void relayWithoutSwimmers();
    void limitsList();

private:
    core::Status setMeet(const QString &assignments);
    std::unique_ptr<meets::MeetEvents> events();

    // Holds the master and all copies; the directory and its files go when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    QString m_master;
    // The copy for the running test; null between tests and when opening failed.
    std::unique_ptr<db::TDmoClub> m_dm;
    // Counts up so that each test gets a new file name, copy1.db, copy2.db and so on.
    int m_copy = 0;
};

// Builds the master once; all later tests rely on these exact dates, times and ids.
void TstEntries::initTestCase()
{
    // Expected texts such as "100m Freistil" and "allg." are German, so the German texts must be
    // loaded first.
    QVERIFY(test::loadGermanTexts());
    m_master = m_dir.filePath(QStringLiteral("master.db"));
    test::ResultFixture f(m_master);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Schwimmclub A"));
    f.club(2, QStringLiteral("SCB"), QStringLiteral("Schwimmclub B"));
    f.member(Anna, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(2014, 3, 1), 1, 1);
    f.member(Ben, QStringLiteral("Berg"), QStringLiteral("Ben"), QDate(1990, 1, 1), 0, 1);
    f.member(Carla, QStringLiteral("Cron"), QStringLiteral("Carla"), QDate(2000, 1, 1), 1, 1, QStringLiteral("MAL"));
    f.member(Dora, QStringLiteral("Dorn"), QStringLiteral("Dora"), QDate(2001, 1, 1), 1, 2);
    f.member(Eli, QStringLiteral("Eck"), QStringLiteral("Eli"), QDate(1995, 1, 1), 1, 1);
    f.member(Fay, QStringLiteral("Fink"), QStringLiteral("Fay"), QDate(1996, 1, 1), 1, 1);
    f.member(Gus, QStringLiteral("Gut"), QStringLiteral("Gus"), QDate(1980, 1, 1), 0, 1);
    f.member(Hal, QStringLiteral("Holz"), QStringLiteral("Hal"), QDate(1985, 1, 1), 0, 1);
    // The meet: 1 June 2026 in a 25 m pool, entry times from 2025, limits from June 2025.
    f.meet(Meet, meetDay, swim::Pool25m, swim::AgeByYear, 2002, QStringLiteral("Sommermeeting"));
    // Entry times count from 1 Jan 2025 and limit times from 1 Jun 2025 to 31 May 2026; both
    // corrections are 100 %, which leaves times as they are.
    f.exec(QStringLiteral("update MEETS set ETIMEDATE = :PE, ETIMECORRECTION = 100, LIMITMINDATE = :PL, LIMITMAXDATE = :PX, "
                          "LIMITCORRECTION = 100 where MEETSID = 10"),
           {{QStringLiteral("PE"), test::ResultFixture::day(QDate(2025, 1, 1))},
            {QStringLiteral("PL"), test::ResultFixture::day(QDate(2025, 6, 1))},
            {QStringLiteral("PX"), test::ResultFixture::day(QDate(2026, 5, 31))}});
    // Events 1 and 2 share event number 1 with the age ranges 10-11 and 12-13.
    addEvent(f, 1, 1, 1, Free100, 1, 10, 11);
    addEvent(f, 2, 1, 1, Free100, 1, 12, 13);
    // The 50 m free, event number 2, has both limits: 31.80 in LIMITMAX0 and 30.00 in LIMITMIN0.
    addEvent(f, 3, 1, 2, Free50, 2, 0, 99, ParseSwimTime(u"31.80"), ParseSwimTime(u"30.00"));
    addEvent(f, 4, 1, 3, Back100, 0, 0, 99);
    addEvent(f, 5, 1, 4, Medley4x50, 0, 0, 99);
    addEvent(f, 6, 2, 5, Medley8x50, 2, 0, 99);
    addEvent(f, 7, 2, 6, Free100, 2, 0, 99);
    addEvent(f, 8, 2, 7, Breast100, 2, 0, 99);
    // Earlier meets.
    f.meet(1, QDate(2026, 5, 31), swim::Pool25m);               // MINDATE - 1
    f.meet(2, QDate(2026, 6, 1), swim::Pool25m);                // MINDATE itself
    f.meet(3, QDate(2024, 12, 1), swim::Pool25m);               // before the entry period
    f.meet(4, QDate(2025, 7, 1), swim::Pool25m);
    f.meet(5, QDate(2025, 8, 1), swim::Pool25m);
    f.meet(6, QDate(2025, 5, 1), swim::Pool50m);
    f.meet(7, QDate(2025, 5, 2), swim::Pool25m);
    f.exec(QStringLiteral("update MEETS set PLACE = 'Aarau' where MEETSID = 4"));
    f.exec(QStringLiteral("update MEETS set PLACE = 'Biel' where MEETSID = 5"));
    // Anna's 100 free: 1:10.0 on 31 May 2026, 1:05.00 on the meet day and 1:08.00 in 2024; her 50
    // free is 32.00 twice, at Aarau and later at Biel.
    f.result(100, Anna, 1, Free100, "1:10.0");
    f.result(101, Anna, 2, Free100, "1:05.00");
    f.result(102, Anna, 3, Free100, "1:08.00");
    f.result(103, Anna, 4, Free50, "32.00");
    f.result(104, Anna, 5, Free50, "32.00");
    // Carla's 1:00.00 is in the 50 m pool (meet 6) and 1:02.50 in the 25 m pool (meet 7), both
    // after 1 Jan 2025.
    f.result(110, Carla, 6, Free100, "1:00.00");
    f.result(111, Carla, 7, Free100, "1:02.50");
    QVERIFY(f.finish());
}

void TstEntries::init()
{
    // Each test gets a new copy of the unchanged master; a failed open leaves m_dm null and fails
    // the test here.
    m_dm = test::ResultFixture::openCopy(m_master, m_dir.filePath(QStringLiteral("copy%1.db").arg(++m_copy)));
    QVERIFY(m_dm);
}

void TstEntries::cleanup()
{
    // The status of Close is discarded; the pointer is reset in either case.
    if (m_dm)
        (void)m_dm->Close();
    m_dm.reset();
}

// Puts the given assignments into an UPDATE of meet 10 and turns the query result into a Status
// that QVERIFY can test.
core::Status TstEntries::setMeet(const QString &assignments)
{
    auto r = m_dm->connection().ExecSQL(QStringLiteral("update MEETS set %1 where MEETSID = 10").arg(assignments));
    return r ? core::Status() : core::Status(r.error());
}

// Loads meet 10's events and copies them to the heap; on failure it logs the error message and
// returns null, so the caller's QVERIFY fails.
std::unique_ptr<meets::MeetEvents> TstEntries::events()
{
    auto m = meets::MeetEvents::Load(*m_dm, Meet);
    if (!m) {
        qWarning("%s", qPrintable(m.error().message));
        return nullptr;
    }
    return std::make_unique<meets::MeetEvents>(*m);
}

// Checks the best-time collector over the periods the meet adds: all time, entry period and
// qualifying period.
void TstEntries::collectorPeriods()
{
    auto ev = events();
    QVERIFY(ev);
    results::TEResultInfo info(*m_dm);
    ev->AddEntryPeriods(info);
    QVERIFY(info.Load(Anna, {Free100, Free50, Back100}));
    // 31 May counts in the all-time and the entry period; 1 June (MINDATE) in neither; 2024 only all time.
    QCOMPARE(info.StyleData(meets::PeriodAllTime, Free100)->Best(0).time, ParseSwimTime(u"1:08.00"));
    // From 1 Jan 2025 only the 31 May 1:10.0 is left in the entry period, result 100.
    QCOMPARE(info.StyleData(meets::PeriodEntry, Free100)->Best(0).time, ParseSwimTime(u"1:10.0"));
    QCOMPARE(info.StyleData(meets::PeriodEntry, Free100)->Best(0).resultId, 100);
    // Equal times: the first read (the earlier swim) wins with its place.
    QCOMPARE(placeOf(info.StyleData(meets::PeriodAllTime, Free50), 0), QStringLiteral("Aarau"));
    // The qualifying period from 1 Jun 2025 holds both 32.00 swims; result 103 at Aarau, read
    // first, is kept.
    QCOMPARE(info.StyleData(meets::PeriodQualifying, Free50)->Best(0).resultId, 103);
    // A listed style without results still has its (empty) data.
    QVERIFY(info.StyleData(meets::PeriodEntry, Back100));
    QVERIFY(!info.StyleData(meets::PeriodEntry, Back100)->HasAnyTime());
    // Every result is in the 25 m pool, index 0, so it is the only pool with a result.
    QCOMPARE(info.PoolsWithResult(meets::PeriodAllTime), QList<int>{0});
    QCOMPARE(info.StylesSorted(meets::PeriodAllTime), (QList<int>{Free50, Free100, Back100}));
    // An index with no result, here 7, gives time 0.
    QCOMPARE(info.StyleData(meets::PeriodAllTime, Free100)->Best(7).time, 0);
    // All styles: styles come from the rows.
    QVERIFY(info.Load(Anna, {-1}));
    QCOMPARE(info.StylesSorted(meets::PeriodAllTime), (QList<int>{Free50, Free100}));
    // The collector is reused for another member without leftovers.
    QVERIFY(info.Load(Ben, {Free100}));
    QVERIFY(!info.StyleData(meets::PeriodAllTime, Free100)->HasAnyTime());
}

// Pairs the meet's entry-time correction in percent with the proposal expected for Anna's
// entry-period best of 1:10.0.
void TstEntries::proposal_data()
{
    QTest::addColumn<int>("correction");
    QTest::addColumn<int>("expected");
    // 100 gives the best exactly, the marker of hundredths not given included.
    QTest::newRow("100") << 100 << ParseSwimTime(u"1:10.0");
    QTest::newRow("95") << 95 << swim::ApplyTimePercent(ParseSwimTime(u"1:10.0"), 95);
}

// Ticking a row proposes the entry time from the loaded bests, so LoadBests must run before
// setTicked.
void TstEntries::proposal()
{
    QFETCH(int, correction);
    QFETCH(int, expected);
    QVERIFY(setMeet(QStringLiteral("ETIMECORRECTION = %1").arg(correction)));
    auto ev = events();
    QVERIFY(ev);
    MemberEntries e(*m_dm, *ev);
    e.penaltyCheck = [](const QString &) { return false; };
    QVERIFY(e.Load(Anna, nullptr));
    QVERIFY(e.LoadBests());
    const int row = e.rowOfEvent(1);
    QVERIFY(row >= 0);
    QCOMPARE(e.setTicked(row, true, nullptr), MemberEntries::TickOutcome::Changed);
    QCOMPARE(e.rows()[row].entryTime.value().time, expected);
    // Pool value 1 goes with a best from the 25 m pool; a 50 m best gives 2 in
    // penalisedProposalConverts.
    QCOMPARE(e.rows()[row].entryTime.value().entryTimePool, 1);
    // All-time best 1:08.00 against the field.
    QCOMPARE(e.rows()[row].entryTime.PercentText(),
             QString::number(swim::TimePercent(ParseSwimTime(u"1:08.00"), expected)) + u'%');
}

// A member whose groups pass penaltyCheck is penalised; the proposal then comes from the best by
// points, converted to the meet's 25 m pool.
void TstEntries::penalisedProposalConverts()
{
    auto ev = events();
    QVERIFY(ev);
    MemberEntries e(*m_dm, *ev);
    e.penaltyCheck = [](const QString &groups) { return groups == u"MAL"; };
    QVERIFY(e.Load(Carla, nullptr));
    QVERIFY(e.member().penalised);
    QVERIFY(e.LoadBests());
    const int row = e.rowOfEvent(6);
    QVERIFY(row >= 0);
    const results::TEResultStyleData *entry = e.rows()[row].entryPeriod;
    QVERIFY(entry);
    // 1:00.00 in the 50 m pool scores more than 1:02.50 in the 25 m pool.
    QCOMPARE(entry->BestPoolByPoints(), 1);
    QCOMPARE(entry->BestConverted(1), ParseSwimTime(u"1:00.00"));
    swim::TOxaTimeConverter c;
    c.setSex(1);
    // Converts the 50 m time (pool 1) to the 25 m pool (pool 0) for sex 1 with the same converter
    // to get the expected value.
    const swim::SwimTime converted = c.Convert(m_dm->StyleInfo(Free100), ParseSwimTime(u"1:00.00"), 1, 0);
    QVERIFY(converted > 0);
    QCOMPARE(entry->BestConverted(0), converted);
    // The proposed time is the converted one, while the pool value records the 50 m pool where the
    // best was swum.
    QCOMPARE(e.setTicked(row, true, nullptr), MemberEntries::TickOutcome::Changed);
    QCOMPARE(e.rows()[row].entryTime.value().time, converted);
    QCOMPARE(e.rows()[row].entryTime.value().entryTimePool, 2);     // "L": where the best was swum
}

// A 50 m time and its exact 25 m conversion score the same points; with that tie the collector
// must prefer pool 0.
void TstEntries::poolTieGoesToLowerPool()
{
    swim::TOxaTimeConverter c;
    c.setSex(1);
    const swim::StyleRecord style = m_dm->StyleInfo(Breast100);
    const swim::SwimTime longTime = ParseSwimTime(u"1:20.00");
    const swim::SwimTime shortTime = c.Convert(style, longTime, 1, 0);
    QCOMPARE(c.Points(style, shortTime, 0), c.Points(style, longTime, 1));
    // Inserts Dora's (member 4) 100 breast (style 13) at meets 6 and 7 using each meet's MINDATE
    // as the swim date.
    for (auto [id, meet, time] : {std::tuple{200, 6, longTime}, std::tuple{201, 7, shortTime}})
        QVERIFY(m_dm->connection().ExecSQL(
            QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, EVENTTYP, EVENTDATE, "
                           "TOTALTIME) select :PID, 4, MEETSID, 13, 1, 0, MINDATE, :PT from MEETS where MEETSID = :PM"),
            {{QStringLiteral("PID"), id}, {QStringLiteral("PT"), time}, {QStringLiteral("PM"), meet}}));
    results::TEResultInfo info(*m_dm);
    // An unset start and end give one period with no date bounds, period 0.
    info.AddPeriod(core::DateValue(), core::DateValue());
    QVERIFY(info.Load(Dora, {Breast100}));
    QCOMPARE(info.StyleData(0, Breast100)->BestPoolByPoints(), 0);
    QCOMPARE(info.StyleData(0, Breast100)->BestConverted(0), shortTime);
}

// Each row lists the expected menu texts: a title with the style and the start of the entry
// period, an empty separator, the pool lines and the converted lines.
void TstEntries::menu_data()
{
    QTest::addColumn<int>("correction");
    QTest::addColumn<QStringList>("texts");
    const QString free = QStringLiteral("100m Freistil\t");
    const QString since = core::Format(meets::entrytexts::bestTimesFrom(), core::FormatDate(false, QDate(2025, 1, 1)));
    const QString conv = meets::entrytexts::converted();
    // The star after "1:10.0" marks hundredths not given.
    const QString best = swim::FormatEntryTime(ParseSwimTime(u"1:10.0"));     // "1:10.0*"
    QTest::newRow("100") << 100
                         << QStringList{free + since, QString(), QStringLiteral("25m :\t") + best, conv + QStringLiteral(" :\t") + best,
                                        conv + QStringLiteral(" (100%) :\t") + best};
    const QString corrected = swim::FormatEntryTime(swim::ApplyTimePercent(ParseSwimTime(u"1:10.0"), 95));
    // At 95 % each pool and converted line gets a second, corrected line; at 100 % the pool line
    // has no percent copy, but the converted one still shows "(100%)".
    QTest::newRow("95") << 95
                        << QStringList{free + since, QString(), QStringLiteral("25m :\t") + best,
                                       QStringLiteral("25m (95%) :\t") + corrected, conv + QStringLiteral(" :\t") + best,
                                       conv + QStringLiteral(" (95%) :\t") + corrected};
}

// Reads the menu of Anna's event 1 row and checks how choosing items and the faster button change
// the entry time.
void TstEntries::menu()
{
    QFETCH(int, correction);
    QFETCH(QStringList, texts);
    QVERIFY(setMeet(QStringLiteral("ETIMECORRECTION = %1").arg(correction)));
    auto ev = events();
    QVERIFY(ev);
    MemberEntries e(*m_dm, *ev);
    e.penaltyCheck = [](const QString &) { return false; };
    QVERIFY(e.Load(Anna, nullptr));
    QVERIFY(e.LoadBests());
    const int row = e.rowOfEvent(1);
    const auto items = e.rows()[row].entryTime.Menu(m_dm->StyleName(Free100, false));
    QStringList got;
    for (const auto &i : items)
        got << i.text;
    QCOMPARE(got, texts);
    // A pool item sets its letter; the converted ones leave it blank.
    meets::TMeetEntryTime &t = e.rows()[row].entryTime;
    t.Choose(items[2]);
    QCOMPARE(t.value().entryTimePool, 1);
    // The last item is the corrected converted line when the correction is 95 and the "(100%)"
    // line otherwise.
    t.Choose(items.last());
    QCOMPARE(t.value().entryTimePool, 0);
    t.Choose(items[0]);     // the title chooses nothing
    QCOMPARE(t.value().time, items.last().time);
    t.setValue({ParseSwimTime(u"1:00.00"), 1});
    // At 1:00.00, ButtonFaster gives the time with 101 % applied and keeps the pool value 1.
    t.Button(meets::TMeetEntryTime::ButtonFaster);
    QCOMPARE(t.value().time, swim::ApplyTimePercent(ParseSwimTime(u"1:00.00"), 101));
    QCOMPARE(t.value().entryTimePool, 1);
}

// Checks which events a member of a given sex and age may swim and how stored event numbers are
// kept or reassigned.
void TstEntries::eventsAndNumbers()
{
    auto ev = events();
    QVERIFY(ev);
    // Anna (12): the 10-11 and 12-13 rows of event 1 merge into one row showing 10-13.
    const auto anna = ev->EventsForMember(1, 12);
    QStringList got;
    for (const auto &i : anna)
        got << QStringLiteral("%1:%2:%3").arg(i.eventNumber).arg(i.style.id).arg(i.ageText);
    QCOMPARE(got, (QStringList{QStringLiteral("1:2:10-13"), QStringLiteral("2:1:allg."), QStringLiteral("6:2:allg."),
                               QStringLiteral("7:13:allg.")}));
    // Row 1 is the 50 free, whose "faster than" limit for pool 0 is the 31.80 stored as LIMITMAX0.
    QCOMPARE(anna[1].limitMax[0], ParseSwimTime(u"31.80"));
    // A fitting stored number is kept although an earlier event fits too; else the first fitting one.
    QCOMPARE(ev->AssignEventNumber(6, Free100, 12, 12, 1), 6);
    QCOMPARE(ev->AssignEventNumber(0, Free100, 12, 12, 1), 1);
    // Stored number 1 only fits ages 10 to 13, so an age of 30 falls to event 6, the first one
    // that fits.
    QCOMPARE(ev->AssignEventNumber(1, Free100, 30, 30, 1), 6);
    // No 100 back fits sex 1, so the result is 0.
    QCOMPARE(ev->AssignEventNumber(3, Back100, 30, 30, 1), 0);
    QCOMPARE(ev->RelayEvents().size(), 2);
}

// Ticks Anna's events 1 and 7, saves them with club 2, and then reloads to check planned actions,
// unticking and changes of time.
void TstEntries::tickSaveReload()
{
    auto ev = events();
    QVERIFY(ev);
    {
        MemberEntries e(*m_dm, *ev);
        e.penaltyCheck = [](const QString &) { return false; };
        QVERIFY(e.Load(Anna, nullptr));
        QVERIFY(e.LoadBests());
        QCOMPARE(e.clubId(), 1);
        QCOMPARE(e.setTicked(e.rowOfEvent(1), true, nullptr), MemberEntries::TickOutcome::Changed);
        QCOMPARE(e.setTicked(e.rowOfEvent(7), true, nullptr), MemberEntries::TickOutcome::Changed);
        QCOMPARE(e.rows()[e.rowOfEvent(7)].entryTime.value().time, 0);     // no result: no proposal
        // The club set here is saved with the entries and read back by MemberClubAtMeet.
        e.setClubId(2);
        QCOMPARE(e.plannedAction(e.rowOfEvent(1)), meets::EntryAction::Insert);
        QVERIFY(e.Save());
        QCOMPARE(e.plannedAction(e.rowOfEvent(1)), meets::EntryAction::None);
    }
    // Joins each row's fields with ':' and the rows with a space, in event number order.
    auto rows = m_dm->connection().SelectList(
        QStringLiteral("select STYLESID || ':' || EVENTNUMB || ':' || ENTRYTIME || ':' || ENTRYTIMEPOOL || ':' || EVENTTYP || "
                       "':' || TOTALTIME || ':' || RESULTTYP || ':' || RANK from RESULTS where MEETSID = 10 order by EVENTNUMB"),
        QString(), u' ');
    QVERIFY(rows);
    // Event 1 has the proposed 1:10.0 with pool 1; event 7 has no proposal, so both its entry time
    // and its pool are 0.
    QCOMPARE(*rows, QStringLiteral("2:1:%1:1:0:0:0:0 13:7:0:0:0:0:0:0").arg(ParseSwimTime(u"1:10.0")));
    QCOMPARE(m_dm->MemberClubAtMeet(Anna, Meet), 2);

    // Loaded again: both ticked; nothing changed, nothing is written.
    MemberEntries e(*m_dm, *ev);
    // No LoadBests here: Load alone restores ticks and club from the saved rows.
    QVERIFY(e.Load(Anna, nullptr));
    QVERIFY(e.rows()[e.rowOfEvent(1)].ticked);
    QVERIFY(e.rows()[e.rowOfEvent(7)].ticked);
    QCOMPARE(e.clubId(), 2);
    for (int i = 0; i < e.rows().size(); ++i)
        QCOMPARE(e.plannedAction(i), meets::EntryAction::None);
    QCOMPARE(e.setTicked(e.rowOfEvent(1), true, nullptr), MemberEntries::TickOutcome::Unchanged);

    // Untick clears; tick again proposes anew; a changed time is an update.
    QVERIFY(e.LoadBests());
    const int row = e.rowOfEvent(1);
    e.rows()[row].entryTime.setValue({ParseSwimTime(u"1:30.00"), 1});
    QCOMPARE(e.setTicked(row, false, nullptr), MemberEntries::TickOutcome::Changed);
    QCOMPARE(e.rows()[row].entryTime.value().time, 0);
    QCOMPARE(e.setTicked(row, true, nullptr), MemberEntries::TickOutcome::Changed);
    QCOMPARE(e.rows()[row].entryTime.value().time, ParseSwimTime(u"1:10.0"));
    // The proposal equals the saved entry time, so nothing is planned for the row.
    QCOMPARE(e.plannedAction(row), meets::EntryAction::None);
    e.rows()[row].entryTime.Button(meets::TMeetEntryTime::ButtonSlower);
    QCOMPARE(e.plannedAction(row), meets::EntryAction::Update);
    // Unticking a saved entry plans a delete, so after Save only event 1's row remains.
    QCOMPARE(e.setTicked(e.rowOfEvent(7), false, nullptr), MemberEntries::TickOutcome::Changed);
    QCOMPARE(e.plannedAction(e.rowOfEvent(7)), meets::EntryAction::Delete);
    QVERIFY(e.Save());
    auto count = m_dm->connection().SelectValue(QStringLiteral("select count(*) from RESULTS where MEETSID = 10"));
    QCOMPARE(count->toInt(), 1);
}

// Checks that unticking refuses a record result and asks before deleting an entry that has a time.
void TstEntries::untickRules()
{
    auto &c = m_dm->connection();
    // A timed entry of Anna in event 1 and one in event 6, the latter a record with splits.
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, EVENTTYP, ENTRYTIME, "
                                     "TOTALTIME) values (300, 1, 10, 2, 1, 0, 0, 650000), (301, 1, 10, 1, 2, 0, 0, 300000)")));
    QVERIFY(c.ExecSQL(QStringLiteral("insert into SPLITS (RESULTSID, DISTANCE, SPLITTIME) values (300, 50, 310000)")));
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RECORDLISTS (RECORDLISTSID, NAME, CODE) values (1, 'Club', 'C')")));
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID) values (1, 301, 1)")));
    auto ev = events();
    QVERIFY(ev);
    MemberEntries e(*m_dm, *ev);
    QVERIFY(e.Load(Anna, nullptr));
    const int timed = e.rowOfEvent(1);
    const int record = e.rowOfEvent(2);
    QString asked;
    // The callback stores the question it was asked and declines.
    const auto no = [&](const QString &q) { asked = q; return false; };
    const auto yes = [](const QString &) { return true; };
    // A record is refused even though the callback would agree, and the row stays ticked.
    QCOMPARE(e.setTicked(record, false, yes), MemberEntries::TickOutcome::RecordRefused);
    QVERIFY(e.rows()[record].ticked);
    QCOMPARE(e.setTicked(timed, false, no), MemberEntries::TickOutcome::Declined);
    QCOMPARE(asked, core::Format(meets::entrytexts::deleteTimedEntry(), QStringLiteral("100m Freistil")));
    QVERIFY(e.rows()[timed].ticked);
    // Selecting none with an agreeing callback unticks the timed entry; the one returned row is
    // the record that stayed ticked.
    QCOMPARE(e.select(MemberEntries::Selection::None, yes).size(), 1);   // the record stays
    QVERIFY(!e.rows()[timed].ticked);
    QVERIFY(e.Save());
    // Saving deletes result 300 together with its split and keeps the record result 301.
    QCOMPARE(c.SelectValue(QStringLiteral("select count(*) from SPLITS where RESULTSID = 300"))->toInt(), 0);
    QCOMPARE(c.SelectValue(QStringLiteral("select count(*) from RESULTS where RESULTSID in (300, 301)"))->toInt(), 1);
    // The record cannot be deleted by any road.
    QVERIFY(!meets::DeleteResultRow(*m_dm, 301));
}

// Checks how Load handles an existing entry that fits none of the member's event rows: stop, keep
// or delete it.
void TstEntries::orphanEntries()
{
    auto &c = m_dm->connection();
    // Anna entered in the men's backstroke (event 3): fits no row of hers.
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, EVENTTYP, ENTRYTIME, "
                                     "TOTALTIME) values (400, 1, 10, 10, 3, 0, 0, 0)")));
    // A TEAMSPOS row points at the orphan, to show that deleting the entry removes it too.
    QVERIFY(c.ExecSQL(QStringLiteral("insert into TEAMSPOS (TEAMSID, NUMB, RESULTSID) values (1, 1, 400)")));
    auto ev = events();
    QVERIFY(ev);
    MemberEntries e(*m_dm, *ev);
    QString question;
    // Stop ends loading with no rows and the stopped flag set; the question names the member, the
    // meet and the style.
    QVERIFY(e.Load(Anna, [&](const QString &q) { question = q; return MemberEntries::OrphanChoice::Stop; }));
    QVERIFY(e.stopped());
    QVERIFY(e.rows().isEmpty());
    QCOMPARE(question, core::Format(meets::entrytexts::orphanEntry(), QStringLiteral("Arm Anna"),
                                    QStringLiteral("Sommermeeting"), QStringLiteral("100m Rücken")));
    // Keep leaves the row in the database and loads normally.
    QVERIFY(e.Load(Anna, [](const QString &) { return MemberEntries::OrphanChoice::Keep; }));
    QVERIFY(!e.stopped());
    QCOMPARE(c.SelectValue(QStringLiteral("select count(*) from RESULTS where RESULTSID = 400"))->toInt(), 1);
    QVERIFY(e.Load(Anna, [](const QString &) { return MemberEntries::OrphanChoice::Delete; }));
    QCOMPARE(c.SelectValue(QStringLiteral("select count(*) from RESULTS where RESULTSID = 400"))->toInt(), 0);
    QCOMPARE(c.SelectValue(QStringLiteral("select count(*) from TEAMSPOS where RESULTSID = 400"))->toInt(), 0);
    // Ben (a man of 36) may swim no event of Anna's kind but backstroke; Dora none of the relays.
    MemberEntries none(*m_dm, *ev);
    QVERIFY(none.Load(Gus, nullptr));
    QCOMPARE(none.noEventText(), core::Format(meets::entrytexts::noEventForMember(), QStringLiteral("Gut Gus"),
                                              QStringLiteral("Sommermeeting")));
}

// The limit correction in percent, and whether Anna's 32.00 then meets the "faster than" limit of
// 31.80 (99 % of it).
void TstEntries::limitColours_data()
{
    QTest::addColumn<int>("limitCorrection");
    QTest::addColumn<bool>("fasterMet");
    // 32.00 against the "schneller als" limit 31.80 is 99 %.
    QTest::newRow("100") << 100 << false;
    QTest::newRow("98") << 98 << true;
}

// Reads the limit check of Anna's limited row, then checks how the selections with limits and with
// results tick rows.
void TstEntries::limitColours()
{
    QFETCH(int, limitCorrection);
    QFETCH(bool, fasterMet);
    QVERIFY(setMeet(QStringLiteral("LIMITCORRECTION = %1").arg(limitCorrection)));
    auto ev = events();
    QVERIFY(ev);
    MemberEntries e(*m_dm, *ev);
    QVERIFY(e.Load(Anna, nullptr));
    QVERIFY(e.LoadBests());
    const int limited = e.rowOfEvent(2);
    const meets::LimitCheck l = e.limits(limited);
    QCOMPARE(l.best, ParseSwimTime(u"32.00"));
    // 32.00 is slower than the "slower than" limit of 30.00, so that limit counts as met.
    QCOMPARE(l.slowerColour, meets::LimitColour::Met);     // not faster than the "langsamer als" 30.00
    QCOMPARE(l.fasterColour, fasterMet ? meets::LimitColour::Met : meets::LimitColour::Missed);
    // The hint starts with the best and ends with the place where it was swum.
    QVERIFY(l.hint.startsWith(QStringLiteral("@32.00\n")));
    QVERIFY(l.hint.endsWith(QStringLiteral(", Aarau")));
    // No limits: plain and met; "Alle mit Limite" ticks it and follows the limit otherwise.
    QCOMPARE(e.limits(e.rowOfEvent(1)).fasterColour, meets::LimitColour::Plain);
    // WithLimits ticks rows without limits and rows whose limit is met, and returns an empty list
    // when nothing was refused.
    QVERIFY(e.select(MemberEntries::Selection::WithLimits, nullptr).isEmpty());
    QVERIFY(e.rows()[e.rowOfEvent(1)].ticked);
    QCOMPARE(e.rows()[limited].ticked, fasterMet);
    // WithResult ticks rows that have a best, so event 7, without a result, stays unticked.
    QVERIFY(e.select(MemberEntries::Selection::WithResult, nullptr).isEmpty());
    QVERIFY(e.rows()[e.rowOfEvent(1)].ticked);
    QVERIFY(!e.rows()[e.rowOfEvent(7)].ticked);
}

// Saves Anna's four entries, adds a relay, runs CheckEntries once, then changes three events and
// checks which entries turn invalid or are renumbered.
void TstEntries::checkEntries()
{
    auto ev = events();
    QVERIFY(ev);
    {
        MemberEntries e(*m_dm, *ev);
        QVERIFY(e.Load(Anna, nullptr));
        QVERIFY(e.select(MemberEntries::Selection::All, nullptr).isEmpty());
        QVERIFY(e.Save());
    }
    auto &c = m_dm->connection();
    // A men's relay of the club in event 4.
    QVERIFY(c.ExecSQL(QStringLiteral("insert into RELAYS (RELAYSID, MEETSID, CLUBSID, TEAMNUMB, STYLESID, EVENTNUMB, EVENTTYP, "
                                     "ENTRYSEX, ENTRYMINAGE, ENTRYMAXAGE, ENTRYTIME, TOTALTIME) values (1, 10, 1, 1, 36, 4, 0, 0, 0, 99, 0, 0)")));
    auto first = meets::CheckEntries(*m_dm, *ev);
    QVERIFY(first);
    QCOMPARE(first->individual, 4);
    QCOMPARE(first->relays, 1);
    QCOMPARE(first->renumbered, 0);
    QVERIFY(first->invalid.isEmpty());
    QCOMPARE(first->summary, meets::entrytexts::entries() + QStringLiteral(": 4") + meets::entrytexts::individualStarts()
                                 + QStringLiteral(", 1") + meets::entrytexts::relayStarts());
    // With no invalid entry the list label ends in '-'.
    QCOMPARE(first->listLabel, meets::entrytexts::invalidEntries() + u'-');
    // The 12-13 row becomes 14-15 (event 1 no longer fits; the open 100 free of event 6 does),
    // the 50 free becomes a men's event, the relay a women's one.
    QVERIFY(c.ExecSQL(QStringLiteral("update EVENTS set MINAGE = 14, MAXAGE = 15 where EVENTSID = 2")));
    QVERIFY(c.ExecSQL(QStringLiteral("update EVENTS set SEX = 0 where EVENTSID = 3")));
    QVERIFY(c.ExecSQL(QStringLiteral("update EVENTS set SEX = 1 where EVENTSID = 5")));
    auto changed = meets::MeetEvents::Load(*m_dm, Meet);
    QVERIFY(changed);
    auto second = meets::CheckEntries(*m_dm, *changed);
    QVERIFY(second);
    // The 50 free and the relay no longer fit and are listed with "NT" for no entry time; the
    // count holds only the entries that still fit.
    QCOMPARE(second->individual, 3);
    QCOMPARE(second->relays, 0);
    QCOMPARE(second->lines(), (QStringList{QStringLiteral("Arm Anna,   50m Freistil  NT"),
                                           QStringLiteral("SCA Herren 1,   4 x 50m Vierlagen  NT")}));
    // Event 1's entry moves to 6 (Anna already has an entry there: both are kept); 50 free and relay to 0.
    QCOMPARE(second->renumbered, 3);
    // Rows in RESULTSID order: event 1 is now 6, the 50 free 0, and the original 6 and 7 are
    // unchanged.
    QCOMPARE(c.SelectList(QStringLiteral("select EVENTNUMB from RESULTS where MEETSID = 10 order by RESULTSID"))->split(u','),
             (QStringList{QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("7")}));
}

// A trigger aborts the event 7 insert; Save must roll back every write yet keep the in-memory
// state, so a second Save after the trigger is dropped writes everything.
void TstEntries::failedSaveKeepsEverything()
{
    auto &c = m_dm->connection();
    // The second insert of the OK fails.
    QVERIFY(c.ExecSQL(QStringLiteral("create trigger FAILBREAST before insert on RESULTS when new.STYLESID = 13 "
                                     "begin select raise(abort, 'disk full'); end")));
    auto ev = events();
    QVERIFY(ev);
    MemberEntries e(*m_dm, *ev);
    QVERIFY(e.Load(Anna, nullptr));
    QVERIFY(e.LoadBests());
    e.setClubId(2);
    QCOMPARE(e.setTicked(e.rowOfEvent(1), true, nullptr), MemberEntries::TickOutcome::Changed);
    QCOMPARE(e.setTicked(e.rowOfEvent(7), true, nullptr), MemberEntries::TickOutcome::Changed);
    e.rows()[e.rowOfEvent(7)].entryTime.setValue({ParseSwimTime(u"1:40.00"), 1});
    // Event 1's insert runs first, and it and the membership row must be gone after the abort.
    QVERIFY(!e.Save());
    QCOMPARE(c.SelectValue(QStringLiteral("select count(*) from RESULTS where MEETSID = 10"))->toInt(), 0);
    QCOMPARE(c.SelectValue(QStringLiteral("select count(*) from MEMBERSMEETS where MEETSID = 10"))->toInt(), 0);
    // What was typed is still there and is written once the cause is gone.
    QCOMPARE(e.plannedAction(e.rowOfEvent(1)), meets::EntryAction::Insert);
    QCOMPARE(e.rows()[e.rowOfEvent(7)].entryTime.value().time, ParseSwimTime(u"1:40.00"));
    QVERIFY(c.ExecSQL(QStringLiteral("drop trigger FAILBREAST")));
    QVERIFY(e.Save());
    QCOMPARE(c.SelectValue(QStringLiteral("select count(*) from RESULTS where MEETSID = 10"))->toInt(), 2);
    QCOMPARE(m_dm->MemberClubAtMeet(Anna, Meet), 2);

    // A cancelled check changes nothing.
    QVERIFY(c.ExecSQL(QStringLiteral("update EVENTS set MINAGE = 14, MAXAGE = 15 where EVENTSID = 2")));
    auto changed = meets::MeetEvents::Load(*m_dm, Meet);
    // A progress whose cancelled() returns true, so CheckEntries stops and returns a Cancelled
    // error.
    struct Cancel : core::Progress
    {
        bool cancelled() const override { return true; }
    } cancel;
    // Event 2 now covers ages 14-15, so a finished check would renumber; unchanged numbers show
    // the cancel wrote nothing.
    const auto before = c.SelectList(QStringLiteral("select EVENTNUMB from RESULTS order by RESULTSID"));
    const auto cancelled = meets::CheckEntries(*m_dm, *changed, cancel);
    QVERIFY(!cancelled);
    QCOMPARE(cancelled.error().code, core::Error::Cancelled);
    QCOMPARE(*c.SelectList(QStringLiteral("select EVENTNUMB from RESULTS order by RESULTSID")), *before);
}

// Checks team composition from (sex, age) pairs, saving a relay that does not fit only when
// forced, removal of an emptied leg, and that a relay linked to a record cannot be loaded for
// editing or deleted.
void TstEntries::relayComposition()
{
    using meets::RelaySwimmer;
    // Mixed sexes give Mixed; the ages span 25 to 40 and sum to 30 + 25 + 40 + 35 = 130.
    const auto team = meets::ComposeTeam({RelaySwimmer{0, 30}, RelaySwimmer{1, 25}, RelaySwimmer{1, 40}, RelaySwimmer{1, 35}});
    QCOMPARE(team.sex, int(swim::Mixed));
    QCOMPARE(team.minAge, 25);
    QCOMPARE(team.maxAge, 40);
    QCOMPARE(team.ageTotal, 130);
    QCOMPARE(meets::ComposeTeam({}).sex, meets::TeamComposition::NoSex);

    auto ev = events();
    QVERIFY(ev);
    meets::RelayEntry r(*m_dm, *ev);
    // Starts a new relay of club 1.
    r.New(1);
    QVERIFY(r.setEvent(4));             // men's 4 x 50 medley
    QVERIFY(r.setLegMember(1, Gus));
    QVERIFY(r.setLegMember(2, Eli));
    QVERIFY(r.setLegMember(3, Fay));
    QVERIFY(r.setLegMember(4, Carla));
    QVERIFY(!r.setLegMember(4, 999));   // unknown member
    QVERIFY(!r.fitsEvent());
    // Save(false) refuses a team that does not fit, with that message and no RELAYS row;
    // Save(true) writes it anyway.
    const auto refused = r.Save(false);
    QVERIFY(!refused);
    QCOMPARE(refused.error().message, meets::entrytexts::relayDoesNotFit());
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select count(*) from RELAYS"))->toInt(), 0);
    QVERIFY(r.Save(true));
    auto row = m_dm->connection().SelectList(
        QStringLiteral("select SEX || ':' || MINAGE || ':' || MAXAGE || ':' || AGETOTAL || ':' || ENTRYSEX from RELAYS"));
    // Ages are 2026 minus the birth year: Gus 46, Eli 31, Fay 30, Carla 26, total 133; the stored
    // team sex is 2 and the event's sex 0.
    QCOMPARE(*row, QStringLiteral("2:26:46:%1:0").arg(46 + 31 + 30 + 26));
    QCOMPARE(m_dm->connection().SelectList(QStringLiteral("select MEMBERSID from RELAYSPOS order by NUMB"))->split(u','),
             (QStringList{QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("3")}));
    // Loaded again and a leg emptied: its RELAYSPOS row goes.
    meets::RelayEntry again(*m_dm, *ev);
    QVERIFY(again.Load(r.relayId()));
    QCOMPARE(again.legs()[3].memberId, int(Carla));
    // Member 0 empties leg 4; on save its RELAYSPOS row is deleted, leaving three legs.
    QVERIFY(again.setLegMember(4, 0));
    QVERIFY(again.setLegMember(2, Hal));
    QVERIFY(again.setLegMember(3, Ben));
    QVERIFY(again.fitsEvent());
    QVERIFY(again.Save(false));
    QCOMPARE(m_dm->connection().SelectList(QStringLiteral("select MEMBERSID from RELAYSPOS order by NUMB"))->split(u','),
             (QStringList{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("2")}));
    // A relay record cannot be edited or deleted.
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("insert into RECORDLISTS (RECORDLISTSID, NAME, CODE) values (1, 'Club', 'C')")));
    // An RRECORDS row for the relay makes it a record.
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("insert into RRECORDS (RRECORDSID, RELAYSID, RECORDLISTSID) values (1, :PID, 1)"),
                                       {{QStringLiteral("PID"), r.relayId()}}));
    meets::RelayEntry locked(*m_dm, *ev);
    const auto st = locked.Load(r.relayId());
    QVERIFY(!st);
    QCOMPARE(st.error().message, meets::entrytexts::relayIsRecord());
    QVERIFY(!meets::DeleteRelay(*m_dm, r.relayId()));
}

// Checks the leg styles of a relay event and how a missing leg style is added only when the relay
// is saved, being taken back when the save fails.
void TstEntries::relayLegStyles()
{
    auto ev = events();
    QVERIFY(ev);
    meets::RelayEntry r(*m_dm, *ev);
    r.New(1);
    QVERIFY(r.setEvent(4));
    QStringList legs;
    for (const auto &leg : r.legs())
        if (leg.enabled)
            legs << m_dm->StyleName(leg.legStyle.id, false);
    QCOMPARE(legs, (QStringList{QStringLiteral("50m Rücken"), QStringLiteral("50m Brust"), QStringLiteral("50m Delphin"),
                                QStringLiteral("50m Freistil")}));
    // Event 5 is the 8 × 50 medley of sex 2; it starts as Mixed until an entry sex is set.
    QVERIFY(r.setEvent(5));
    QCOMPARE(r.entrySex(), int(swim::Mixed));
    QVERIFY(r.setEntrySex(1));
    legs.clear();
    for (const auto &leg : r.legs())
        if (leg.enabled)
            legs << m_dm->StyleName(leg.legStyle.id, false);
    QCOMPARE(legs.size(), 8);
    // The last five of the eight enabled legs are freestyle.
    QCOMPARE(legs.mid(3), QStringList(5, QStringLiteral("50m Freistil")));
    // A leg style that is missing is added by OK only, outside the system's range: a relay that
    // is refused or never saved leaves STYLES as it was.
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("delete from STYLES where STYLESID = 12")));
    // The style table is reopened so that the deleted row is no longer seen through it.
    m_dm->TblStyles().close();
    QVERIFY(m_dm->TblStyles().open());
    const QString styles = QStringLiteral("select group_concat(STYLESID) from (select STYLESID from STYLES order by STYLESID)");
    const QString before = m_dm->connection().SelectValue(styles)->toString();
    meets::RelayEntry added(*m_dm, *ev);
    added.New(1);
    QVERIFY(added.setEvent(4));         // men's 4 x 50 medley
    // The breast leg has id 0 because its style row is gone, while its name is still built from
    // the leg style data.
    QCOMPARE(added.legs()[1].legStyle.id, 0);
    QCOMPARE(swim::StyleName(added.legs()[1].legStyle), QStringLiteral("50m Brust"));
    // Anna does not fit the men's relay, so Save(false) refuses it before any style is written.
    QVERIFY(added.setLegMember(1, Anna));
    QVERIFY(!added.Save(false));
    QCOMPARE(m_dm->connection().SelectValue(styles)->toString(), before);
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select count(*) from RELAYS"))->toInt(), 0);
    QVERIFY(added.setLegMember(1, Gus));
    // A write that fails after the style was added takes the style back with it.
    QVERIFY(m_dm->connection().ExecSQL(
        QStringLiteral("create trigger NORELAY before insert on RELAYS begin select raise(abort, 'refused'); end")));
    // The abort on RELAYS undoes the style insert as well: STYLES is unchanged, the leg id is back
    // to 0 and no style exists at the first user id.
    QVERIFY(!added.Save(false));
    QCOMPARE(m_dm->connection().SelectValue(styles)->toString(), before);
    QCOMPARE(added.legs()[1].legStyle.id, 0);
    QVERIFY(m_dm->StyleName(swim::FirstUserStyleId, false).isEmpty());
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("drop trigger NORELAY")));
    // With the trigger gone, the save adds the leg style at or above FirstUserStyleId, and
    // FindLegStyle finds it again from the codes of leg 2.
    QVERIFY(added.Save(false));
    const int id = added.legs()[1].legStyle.id;
    QVERIFY(id >= swim::FirstUserStyleId);
    QCOMPARE(m_dm->StyleName(id, false), QStringLiteral("50m Brust"));
    QCOMPARE(meets::FindLegStyle(*m_dm, meets::RelayLegCodes(added.style(), 2)), id);
}

// A relay of club 2 without any leg member is saved with its entry time and pool 2.
void TstEntries::relayWithoutSwimmers()
{
    auto ev = events();
    QVERIFY(ev);
    meets::RelayEntry r(*m_dm, *ev);
    r.New(2);
    QVERIFY(r.setEvent(4));
    r.setEntryTime({ParseSwimTime(u"2:10.00"), 2});
    QVERIFY(r.Save(false));
    auto row = m_dm->connection().SelectList(QStringLiteral(
        "select SEX || ':' || MINAGE || ':' || MAXAGE || ':' || ENTRYTIME || ':' || ENTRYTIMEPOOL || ':' || EVENTTYP from RELAYS"));
    // With no swimmer the team sex is stored as 255 and the ages as 0 and 99.
    QCOMPARE(*row, QStringLiteral("255:0:99:%1:2:0").arg(ParseSwimTime(u"2:10.00")));
}

// Checks the limits list with default options, with only members who meet a limit, and with
// unlimited events included at a 98 % correction.
void TstEntries::limitsList()
{
    auto ev = events();
    QVERIFY(ev);
    meets::LimitsOptions o;
    auto lines = meets::LimitsList(*m_dm, *ev, {Anna, Ben}, o);
    QVERIFY(lines);
    // Anna: 99 % on the one limited event, below 100: one C/71 line; Ben has no limited event.
    QCOMPARE(lines->size(), 2);
    // Ben's line reports 0 % because he has no limited event.
    QCOMPARE(lines->at(0).styleText, core::Format(meets::entrytexts::noLimitMet(), 99));
    QCOMPARE(lines->at(1).styleText, core::Format(meets::entrytexts::noLimitMet(), 0));
    o.onlyWithLimit = true;
    QCOMPARE(meets::LimitsList(*m_dm, *ev, {Anna, Ben}, o)->size(), 0);
    QVERIFY(setMeet(QStringLiteral("LIMITCORRECTION = 98")));
    auto ev98 = events();
    // Including unlimited events lists every event Anna may swim; those without a limit read 100 %
    // and count as qualified.
    o.withUnlimited = true;
    lines = meets::LimitsList(*m_dm, *ev98, {Anna}, o);
    QStringList got;
    for (const auto &l : *lines)
        got << QStringLiteral("%1:%2:%3:%4").arg(l.eventNumber).arg(l.percent).arg(l.best).arg(l.qualified);
    // Each line is event number, percent, best and qualified; event 7 has no result, so its best
    // is 0.
    QCOMPARE(got, (QStringList{QStringLiteral("1:100:%1:1").arg(ParseSwimTime(u"1:10.0")),
                               QStringLiteral("2:99:%1:1").arg(ParseSwimTime(u"32.00")),
                               QStringLiteral("6:100:%1:1").arg(ParseSwimTime(u"1:10.0")), QStringLiteral("7:100:0:1")}));
    // An empty filter lists all eight members of the database.
    auto active = meets::LimitsListMembers(*m_dm, QString());
    QVERIFY(active);
    QCOMPARE(active->size(), 8);
}

QTEST_GUILESS_MAIN(TstEntries)
#include "tst_entries.moc"
