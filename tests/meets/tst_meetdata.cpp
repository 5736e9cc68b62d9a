// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/dbtestutil.h"

#include "core/language.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/generator.h"
#include "db/maintenance.h"
#include "db/schema.h"
#include "meets/meetcascade.h"
#include "meets/meeteditor.h"
#include "meets/meetrules.h"
#include "meets/meetsettings.h"
#include "meets/meetstate.h"
#include "meets/sessionrules.h"
#include "meets/structurecopy.h"
#include "swim/oxapointtables.h"
#include "support/days.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::meets;
using zirmel::test::execOk;
using zirmel::test::selectInt;
using zirmel::test::day;

// The meet operations on a club database: state, deletion, renumbering, type change with its
// programme, fees, structure copy, sessions and the per-meet settings.
class TstMeetData : public QObject
{
    Q_OBJECT

private slots:
    // If the language files are not found under the build's bin directory, the whole class stops
    // here, before any slot compares GetText messages.
    void initTestCase()
    {
        // The messages compared below come from the German language file.
        QVERIFY(core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin")).isLoaded());
    }

    // Runs before every slot, so each slot starts from a new database with the same fixed rows and
    // deletions or renumbering in one slot never reach another.
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("club.db"));
        // Removes the previous slot's file so that CreateClubDatabase starts from an empty path.
        QFile::remove(m_path);
        QVERIFY(db::CreateClubDatabase(m_path).ok());
        db::TOxaADOConnection c;
        // A raw connection inserts the fixture rows; it is closed before the data module opens the
        // same file.
        QVERIFY(c.OpenFile(m_path).ok());
        // Meet 1 (ordinary, events of both kinds, a session, a result, a relay with a swimmer and
        // a split, a team, a duty, a club at the meet); meet 2 empty; meet 3 another meet.
        QVERIFY(execOk(c, QStringLiteral(
            "insert into MEETS (MEETSID, NAME, PLACE, MINDATE, MAXDATE, POOL, MEETTYPE, AGEDATE) values "
            "(1, 'Frühjahrsmeeting', 'Bern', :PD1, :PD2, 0, 0, :PD1), (2, 'Leer', 'Thun', :PD3, :PD3, 1, 0, :PD3), "
            "(3, 'Herbst', 'Biel', :PD4, :PD4, 0, 0, :PD4)"),
            {{QStringLiteral("PD1"), day(2024, 5, 18)}, {QStringLiteral("PD2"), day(2024, 5, 20)},
             {QStringLiteral("PD3"), day(2024, 6, 1)}, {QStringLiteral("PD4"), day(2024, 11, 5)}}));
        // Sessions are numbered 1 and 3, with no 2; sessions() expects NextSessionNumber 4 and
        // copyStructure() expects "1Samstag,3Montag" from this gap.
        QVERIFY(execOk(c, QStringLiteral(
            "insert into SESSIONS (SESSIONSID, MEETSID, NUMB, STARTDATE, NAME) values (1, 1, 1, :PD1, 'Samstag'), "
            "(2, 1, 3, :PD2, 'Montag')"),
            {{QStringLiteral("PD1"), day(2024, 5, 18)}, {QStringLiteral("PD2"), day(2024, 5, 20)}}));
        // Two events with style 3 in session 1 (fees 8 and 10) and one with style 24 in session 3
        // (fee 20); the differing 8 and 10 are why fees() sees the individual fee text as "?".
        QVERIFY(execOk(c, QStringLiteral(
            "insert into EVENTS (EVENTSID, MEETSID, SESSIONNUMB, NUMB, STYLESID, SEX, MINAGE, MAXAGE, AGECALCTYPE, FEE) values "
            "(1, 1, 1, 1, 3, 0, 0, 99, 0, 8), (2, 1, 1, 2, 3, 1, 0, 99, 0, 10), (3, 1, 3, 3, 24, 2, 0, 99, 1, 20)")));
        QVERIFY(execOk(c, QStringLiteral(
            "insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, SEX, CLUBSID1, ACTIVE) values (1, 'Aebi', 'Anna', 1, 1, 1)")));
        // TOTALTIME 0 makes this an entry without a time, which state() shows as level 2 once the
        // relays are gone.
        QVERIFY(execOk(c, QStringLiteral(
            "insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTNUMB, TOTALTIME) values (1, 1, 1, 3, 2, 0)")));
        // Both relays have times, and their AGETOTAL values 40 + 42 = 82 are the sum that
        // firstDayResetsRelayAges() checks.
        QVERIFY(execOk(c, QStringLiteral(
            "insert into RELAYS (RELAYSID, MEETSID, CLUBSID, STYLESID, EVENTNUMB, TOTALTIME, AGETOTAL) values "
            "(1, 1, 1, 24, 3, 2450000, 40), (2, 1, 1, 24, 3, 2460000, 42)")));
        // Each relay gets a swimmer and a split, so the deletion and type-change tests can check
        // that children follow their relay.
        QVERIFY(execOk(c, QStringLiteral("insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID) values (1, 1, 1), (2, 1, 1)")));
        QVERIFY(execOk(c, QStringLiteral("insert into RSPLITS (RELAYSID, DISTANCE, SPLITTIME) values (1, 100, 600000), (2, 100, 610000)")));
        // Team 1 uses result 1 as its position, which ties TEAMSPOS to both TEAMS and RESULTS.
        QVERIFY(execOk(c, QStringLiteral("insert into TEAMS (TEAMSID, MEETSID, CLUBSID, SEX, NUMB) values (1, 1, 1, 1, 1)")));
        QVERIFY(execOk(c, QStringLiteral("insert into TEAMSPOS (TEAMSID, NUMB, RESULTSID) values (1, 1, 1)")));
        QVERIFY(execOk(c, QStringLiteral("insert into JUDGES (JUDGESID, MEETSID, MEMBERSID, TYP) values (1, 1, 1, 0)")));
        QVERIFY(execOk(c, QStringLiteral("insert into MEMBERSMEETS (MEMBERSID, MEETSID, CLUBSID) values (1, 1, 1)")));
        // The meet list mixes ";" and ", " separators; renumber() expects "3,7,11" once meet 1
        // becomes 7, so the list is rewritten with commas only.
        QVERIFY(execOk(c, QStringLiteral("insert into FILTERS (FILTERSID, NAME, MEETS) values (5, 'Meets', '3;1, 11')")));
        // With every counter at 3, the next keys handed out are 4; copyStructure() relies on this
        // for its new EVENTSID and SESSIONSID.
        for (const char *counter : {"GEN_MEETSID", "GEN_SESSIONSID", "GEN_EVENTSID"})
            QVERIFY(c.SetCounter(QString::fromLatin1(counter), 3).ok());
        c.Close();
        // The data module is opened after the raw connection has closed, and cleanup() destroys it
        // before the next init removes the file.
        m_dm = std::make_unique<db::TDmoClub>();
        QVERIFY(OpenDataModule(*m_dm, m_path).ok());
    }
    // Destroys the data module after each slot, so the next init can delete and recreate the file.
    void cleanup()
    {
        m_dm.reset();
    }

    // ComputeMeetState levels traced on the fixture: the empty meet 2 is 0; meet 1 with timed
    // relays is 3; without relays, the untimed result gives 2; with only events and sessions left,
    // it is 1.
    void state()
    {
        db::TOxaADOConnection &c = m_dm->connection();
        QCOMPARE(ComputeMeetState(c, 2).value(), 0);
        QCOMPARE(ComputeMeetState(c, 1).value(), 3);    // the relays have times
        QVERIFY(execOk(c, QStringLiteral("delete from RELAYS")));
        QCOMPARE(ComputeMeetState(c, 1).value(), 2);    // an entry without a time
        QVERIFY(execOk(c, QStringLiteral("delete from RESULTS")));
        QCOMPARE(ComputeMeetState(c, 1).value(), 1);

        // The current meet's row is posted, so the list shows the mark at once.
        db::TOxaADOTable &meets = m_dm->TblMeets();
        // Makes meet 1 the current row; RefreshMeetState without an id works on that row and
        // writes MEETSTATE both into the table row and into the database.
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 1));
        QCOMPARE(RefreshMeetState(*m_dm).value(), 1);
        QCOMPARE(meets.asInteger(QStringLiteral("MEETSTATE")), 1);
        QCOMPARE(selectInt(c, QStringLiteral("select MEETSTATE from MEETS where MEETSID = 1")), 1);
        // Another meet by key; the other table follows.
        QVERIFY(execOk(c, QStringLiteral("insert into EVENTS (EVENTSID, MEETSID, NUMB, STYLESID) values (9, 3, 1, 1)")));
        // With an id, the state is computed by key for meet 3, which now has one event and so
        // reaches 1, and TblMeetsShow is updated as well.
        QCOMPARE(RefreshMeetState(*m_dm, 3).value(), 1);
        QCOMPARE(m_dm->TblMeetsShow().lookup(QStringLiteral("MEETSID"), {3}, QStringLiteral("MEETSTATE")).toInt(), 1);
    }

    // Meet 1 has MEETTYPE 0 and content: CheckMeetType accepts Ordinary but refuses Team, and
    // after MEETTYPE is posted as 2 it refuses Ordinary, each refusal with its own message.
    void typeCheckAndAge()
    {
        db::TOxaADOTable &meets = m_dm->TblMeets();
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 1));
        QVERIFY(CheckMeetType(*m_dm, MeetKind::Ordinary).ok());
        QCOMPARE(CheckMeetType(*m_dm, MeetKind::Team).error().message, core::GetText(u'C', 187));
        meets.edit();
        meets.setValue(QStringLiteral("MEETTYPE"), 2);
        QVERIFY(meets.post().ok());
        QCOMPARE(CheckMeetType(*m_dm, MeetKind::Ordinary).error().message, core::GetText(u'C', 191));
        // Meet 1's AGEDATE is 2024-05-18; the result is 14 = 2024 − 2010, even though the December
        // birthday has not come by May.
        QCOMPARE(AgeAtCurrentMeet(*m_dm, core::DateValue(day(2010, 12, 31))), 14);
        // An empty birth date yields 99 instead of an error.
        QCOMPARE(AgeAtCurrentMeet(*m_dm, core::DateValue()), 99);
    }

    // Meet 2 starts on 2024-06-01; a MAXDATE before that and a DEADLINE after it are both stored
    // as 2024-06-01 once posted.
    void beforePostHook()
    {
        db::TOxaADOTable &meets = m_dm->TblMeets();
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 2));
        meets.edit();
        meets.setValue(QStringLiteral("MAXDATE"), day(2024, 5, 1));
        meets.setValue(QStringLiteral("DEADLINE"), day(2024, 6, 9));
        QVERIFY(meets.post().ok());
        db::TOxaADOConnection &c = m_dm->connection();
        // Dates are compared as the integers that selectInt reads, so int(day(...)) is the stored
        // form.
        QCOMPARE(selectInt(c, QStringLiteral("select MAXDATE from MEETS where MEETSID = 2")), int(day(2024, 6, 1)));
        QCOMPARE(selectInt(c, QStringLiteral("select DEADLINE from MEETS where MEETSID = 2")), int(day(2024, 6, 1)));
    }

    // The command line opens the club database the way the desktop program does, so its
    // reorganisation posts every meet through the same rules: both leave the same meet rows.
    void reorganisationAppliesTheMeetRules()
    {
        // Releases the data module's hold on m_path before the file is changed through a raw
        // connection and copied.
        m_dm.reset();
        {
            db::TOxaADOConnection c;
            QVERIFY(c.OpenFile(m_path).ok());
            // Meet 2: last day before the first, deadline and limit period after it, no age date,
            // no point table; meet 3 keeps what it has.
            QVERIFY(execOk(c, QStringLiteral("update MEETS set MAXDATE = :PMAX, DEADLINE = :PDL, AGEDATE = null, "
                                             "LIMITMAXDATE = :PLMAX, LIMITMINDATE = :PLMIN, IPSYEAR = 0 where MEETSID = 2"),
                           {{QStringLiteral("PMAX"), day(2024, 5, 30)}, {QStringLiteral("PDL"), day(2024, 6, 9)},
                            {QStringLiteral("PLMAX"), day(2024, 7, 1)}, {QStringLiteral("PLMIN"), day(2024, 6, 20)}}));
        }
        // Two identical copies: one reorganised by the command line, the other in process through
        // Maintenance, so their MEETS rows can be compared one for one.
        const QString cliCopy = m_dir.filePath(QStringLiteral("cli.db"));
        const QString desktopCopy = m_dir.filePath(QStringLiteral("desktop.db"));
        for (const QString &copy : {cliCopy, desktopCopy}) {
            QFile::remove(copy);
            QVERIFY(QFile::copy(m_path, copy));
        }
        const test::CliRun run = test::runCli({QStringLiteral("--db"), cliCopy, QStringLiteral("reorg")});
        // On failure, the command's stderr is shown as the message.
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        {
            // The scope closes this data module before meetRows reopens the file.
            db::TDmoClub dm;
            QVERIFY(OpenDataModule(dm, desktopCopy).ok());
            QVERIFY(db::Maintenance(dm).Reorganise().ok());
        }

        // Renders each MEETS row as "FIELD=value" pairs joined by ";", ordered by MEETSID; if
        // opening fails it returns an empty list, which cannot equal the expected three rows.
        auto meetRows = [](const QString &path) {
            db::TOxaADOConnection c;
            QStringList rows;
            if (!c.OpenFile(path).ok())
                return rows;
            auto q = c.NewQuery(QStringLiteral("select * from MEETS order by MEETSID"));
            if (!q->open().ok())
                return rows;
            for (; !q->eof(); q->next()) {
                QStringList values;
                for (int i = 0; i < q->fieldCount(); ++i)
                    values << q->field(i).name + u'=' + q->value(i).toString();
                rows << values.join(u';');
            }
            return rows;
        };
        const QStringList cli = meetRows(cliCopy);
        // Reorganisation keeps all three meets.
        QCOMPARE(cli.size(), 3);
        QCOMPARE(cli, meetRows(desktopCopy));

        db::TOxaADOConnection c;
        QVERIFY(c.OpenFile(cliCopy).ok());
        const db::TOxaParams p{{QStringLiteral("PM"), 2}};
        // Every date field of meet 2 ends on its first day, 2024-06-01: MAXDATE is raised, the
        // deadline and limit dates are lowered and the empty AGEDATE is filled.
        for (const char *field : {"MAXDATE", "DEADLINE", "AGEDATE", "LIMITMAXDATE", "LIMITMINDATE"})
            QCOMPARE(selectInt(c, QStringLiteral("select %1 from MEETS where MEETSID = :PM").arg(QString::fromLatin1(field)), p),
                     int(day(2024, 6, 1)));
        // IPSYEAR 0 is replaced by the first point table, or -1 if there is none.
        QCOMPARE(selectInt(c, QStringLiteral("select IPSYEAR from MEETS where MEETSID = :PM"), p),
                 swim::TOxaPointTables::instance().First().value_or(-1));
    }

    // The sessions and events are loaded first, so the test can see that deleting the meet closes
    // that cache.
    void deleteMeet()
    {
        db::TOxaADOTable &meets = m_dm->TblMeets();
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 1));
        QVERIFY(m_dm->LoadSessionsEvents().ok());
        QVERIFY(DeleteMeet(*m_dm, 1).ok());
        // Checks every schema table with a MEETSID column, not only the tables the fixture filled.
        QVERIFY(noRowsOfMeet(1));
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select count(*) from MEETS")), 2);
        // The list went on to the next meet; the cached events no longer hold the old ones.
        QVERIFY(m_dm->currentMeetId() != 1 && m_dm->currentMeetId() > 0);
        QVERIFY(!m_dm->CDSetEvents().isOpen());
        QVERIFY(!m_dm->TblMeetsShow().locate(QStringLiteral("MEETSID"), 1));
    }

    void deleteRefusedWithRecords_data()
    {
        QTest::addColumn<QString>("record");
        // The record points at result 1 of meet 1.
        QTest::newRow("individual") << "insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID) values (1, 1, 1)";
        // No individual result at all: the relay record alone must keep the meet.
        QTest::newRow("relay only") << "delete from RESULTS; insert into RRECORDS (RRECORDSID, RELAYSID, RECORDLISTSID) values (1, 2, 1)";
    }
    // Each row may hold several statements joined by "; "; they are split on exactly that
    // separator and run one at a time.
    void deleteRefusedWithRecords()
    {
        QFETCH(QString, record);
        db::TOxaADOConnection &c = m_dm->connection();
        for (const QString &sql : record.split(QStringLiteral("; ")))
            QVERIFY(execOk(c, sql));
        // Row totals across all tables before and after show that the refused deletion removed
        // nothing, not even children.
        const int rows = allRows();
        const auto st = DeleteMeet(*m_dm, 1);
        QVERIFY(!st);
        QCOMPARE(st.error().message, core::GetText(u'C', 256));
        QCOMPARE(allRows(), rows);
    }

    // A generated database in its own temporary directory, large enough (8 meets, 1500 results) to
    // contain relays, splits and records.
    void deleteFromSyntheticDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("synthetic.db"));
        db::GeneratorOptions o;
        o.members = 80;
        o.meets = 8;
        o.results = 1500;
        QVERIFY(db::GenerateClubDatabase(path, o).ok());
        db::TDmoClub dm;
        QVERIFY(OpenDataModule(dm, path).ok());
        db::TOxaADOConnection &c = dm.connection();
        // A meet with relays, results and splits; its records are taken off first.
        const int free = selectInt(c, QStringLiteral("select min(MEETSID) from RELAYS"));
        QVERIFY(free > 0);
        QVERIFY(execOk(c, QStringLiteral("delete from RECORDS where RESULTSID in (select RESULTSID from RESULTS where MEETSID = :PM)"),
                       {{QStringLiteral("PM"), free}}));
        // Team 900 gets one position pointing at a result of that meet, so the deletion must also
        // clear TEAMSPOS through both of its links.
        QVERIFY(execOk(c, QStringLiteral("insert into TEAMS (TEAMSID, MEETSID, CLUBSID, SEX, NUMB) values (900, :PM, 1, 0, 1)"),
                       {{QStringLiteral("PM"), free}}));
        QVERIFY(execOk(c, QStringLiteral("insert into TEAMSPOS (TEAMSID, NUMB, RESULTSID) values (900, 1, "
                                         "(select min(RESULTSID) from RESULTS where MEETSID = :PM))"),
                       {{QStringLiteral("PM"), free}}));
        // Total splits before deletion; afterwards there must be fewer but still some, so only
        // this meet's splits went.
        const int splitsBefore = selectInt(c, QStringLiteral("select count(*) from SPLITS"));
        QVERIFY(selectInt(c, QStringLiteral("select count(*) from SPLITS where RESULTSID in (select RESULTSID from RESULTS where MEETSID = :PM)"),
                          {{QStringLiteral("PM"), free}}) > 0);
        QVERIFY(DeleteMeet(dm, free).ok());
        for (const char *table : {"SESSIONS", "EVENTS", "RESULTS", "RELAYS", "TEAMS", "JUDGES", "MEMBERSMEETS", "MEETS"})
            QCOMPARE(selectInt(c, QStringLiteral("select count(*) from %1 where MEETSID = :PM").arg(QString::fromLatin1(table)),
                               {{QStringLiteral("PM"), free}}), 0);
        // Each query counts child rows whose parent no longer exists; all must be 0 after
        // deletion.
        for (const char *orphan : {
                 "select count(*) from SPLITS where RESULTSID not in (select RESULTSID from RESULTS)",
                 "select count(*) from RSPLITS where RELAYSID not in (select RELAYSID from RELAYS)",
                 "select count(*) from RELAYSPOS where RELAYSID not in (select RELAYSID from RELAYS)",
                 "select count(*) from TEAMSPOS where TEAMSID not in (select TEAMSID from TEAMS)",
                 "select count(*) from TEAMSPOS where RESULTSID not in (select RESULTSID from RESULTS)"})
            QCOMPARE(selectInt(c, QString::fromLatin1(orphan)), 0);
        QVERIFY(selectInt(c, QStringLiteral("select count(*) from SPLITS")) < splitsBefore);
        QVERIFY(selectInt(c, QStringLiteral("select count(*) from SPLITS")) > 0);

        // A meet holding a relay record stays, whole.
        const int other = selectInt(c, QStringLiteral("select min(MEETSID) from RELAYS where MEETSID <> :PM"), {{QStringLiteral("PM"), free}});
        // A relay record on the lowest relay of another meet makes DeleteMeet refuse it, and the
        // meet row stays.
        QVERIFY(execOk(c, QStringLiteral("insert into RRECORDS (RRECORDSID, RELAYSID, RECORDLISTSID) "
                                         "select 1, min(RELAYSID), 1 from RELAYS where MEETSID = :PM"),
                       {{QStringLiteral("PM"), other}}));
        QVERIFY(!DeleteMeet(dm, other));
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from MEETS where MEETSID = :PM"), {{QStringLiteral("PM"), other}}), 1);
    }

    // MeetEditor wraps the row being edited; changing MEETSID from 1 to 7 and committing with the
    // unchanged fee texts moves every linked row to 7.
    void renumber()
    {
        db::TOxaADOTable &meets = m_dm->TblMeets();
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 1));
        MeetEditor editor(*m_dm, meets);
        meets.edit();
        QVERIFY(editor.begin(true).ok());
        meets.setValue(QStringLiteral("MEETSID"), 7);
        QVERIFY(editor.commit(editor.feeTexts().individual, editor.feeTexts().relay).ok());
        QVERIFY(noRowsOfMeet(1));
        db::TOxaADOConnection &c = m_dm->connection();
        for (const char *table : {"SESSIONS", "EVENTS", "RESULTS", "RELAYS", "TEAMS", "JUDGES", "MEMBERSMEETS", "MEETS"})
            QVERIFY2(selectInt(c, QStringLiteral("select count(*) from %1 where MEETSID = 7").arg(QString::fromLatin1(table))) > 0, table);
        // The stored filter list "3;1, 11" becomes "3,7,11", with the old number replaced and the
        // separators made uniform.
        QCOMPARE(c.SelectValue(QStringLiteral("select MEETS from FILTERS where FILTERSID = 5")).value().toString(), QStringLiteral("3,7,11"));
        // The cached TblFilters row holds the same rewritten list as the database.
        QCOMPARE(m_dm->TblFilters().lookup(QStringLiteral("FILTERSID"), {5}, QStringLiteral("MEETS")).toString(), QStringLiteral("3,7,11"));
        // After a successful commit the editor treats 7 as the number at opening, so a later
        // commit compares against 7.
        QCOMPARE(editor.numberAtOpening(), 7);
        // The counter never hands out the new number again.
        QCOMPARE(c.NextId(QStringLiteral("GEN_MEETSID")).value(), 8);

        // A number in use: refused, nothing changed, the row still being edited.
        meets.edit();
        // 3 belongs to meet 3: the commit is refused on numberField, the row stays in Edit, the
        // total row count is unchanged and the three events are still under 7.
        meets.setValue(QStringLiteral("MEETSID"), 3);
        const int rows = allRows();
        const auto st = editor.commit(editor.feeTexts().individual, editor.feeTexts().relay);
        QVERIFY(!st);
        QCOMPARE(st.error().field, MeetEditor::numberField);
        QCOMPARE(st.error().message, core::GetText(u'C', 54));
        QCOMPARE(meets.state(), db::DataSet::Edit);
        QCOMPARE(allRows(), rows);
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from EVENTS where MEETSID = 7")), 3);
        // Cancelling drops the refused edit; meet 7 is still current.
        editor.cancel();
        QCOMPARE(m_dm->currentMeetId(), 7);
    }

    void fees()
    {
        // Meet 1 has individual fees 8 and 10, which differ, so the individual text is "?"; the
        // single relay event's fee 20 gives "20.00".
        db::TOxaADOTable &meets = m_dm->TblMeets();
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 1));
        MeetEditor editor(*m_dm, meets);
        meets.edit();
        QVERIFY(editor.begin(true).ok());
        QCOMPARE(editor.feeTexts().individual, QStringLiteral("?"));
        QCOMPARE(editor.feeTexts().relay, QStringLiteral("20.00"));
        db::TOxaADOConnection &c = m_dm->connection();
        // The fees of meet 1 in event order, read as reals, so the fixture reads "8.0/10.0/20.0".
        const QString fees = QStringLiteral("select group_concat(FEE, '/') from (select FEE from EVENTS where MEETSID = 1 order by NUMB)");

        // Not an amount: refused before anything is stored.
        auto st = editor.commit(QStringLiteral("8; update EVENTS set FEE = 0"), QStringLiteral("20.00"));
        // A fee text that is not an amount is refused on feeField, and every stored fee stays as
        // it was.
        QVERIFY(!st);
        QCOMPARE(st.error().field, MeetEditor::feeField);
        QCOMPARE(st.error().message, core::GetText(u'G', 45));
        QCOMPARE(c.SelectValue(fees).value().toString(), QStringLiteral("8.0/10.0/20.0"));

        // "?" left as it is changes nothing; a typed amount goes to every event of its kind.
        QVERIFY(editor.commit(QStringLiteral("?"), QStringLiteral("20.00")).ok());
        QCOMPARE(c.SelectValue(fees).value().toString(), QStringLiteral("8.0/10.0/20.0"));
        // A successful commit leaves edit mode, so the row is put back into edit before the next
        // commit.
        meets.edit();
        // "9,50" with a decimal comma is read as 9.5 and written to both individual events; the
        // relay fee stays 20, and the text is shown again as "9.50".
        QVERIFY(editor.commit(QStringLiteral("9,50"), QStringLiteral("20.00")).ok());
        QCOMPARE(c.SelectValue(fees).value().toString(), QStringLiteral("9.5/9.5/20.0"));
        QCOMPARE(editor.feeTexts().individual, QStringLiteral("9.50"));
    }

    // Changing only the name keeps the relay ages (40 + 42 = 82); moving the first day to
    // 2024-05-19 sets AGETOTAL to 0 on both relays.
    void firstDayResetsRelayAges()
    {
        db::TOxaADOTable &meets = m_dm->TblMeets();
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 1));
        MeetEditor editor(*m_dm, meets);
        meets.edit();
        QVERIFY(editor.begin(false).ok());
        meets.setValue(QStringLiteral("NAME"), QStringLiteral("Nur der Name"));
        QVERIFY(editor.commit().ok());
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select sum(AGETOTAL) from RELAYS")), 82);
        meets.edit();
        meets.setValue(QStringLiteral("MINDATE"), day(2024, 5, 19));
        QVERIFY(editor.commit().ok());
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select sum(AGETOTAL) from RELAYS")), 0);
    }

    // Relay 1 is put into a record list, so the type change must keep it while relay 2 goes.
    void teamTypeProgramme()
    {
        db::TOxaADOConnection &c = m_dm->connection();
        QVERIFY(execOk(c, QStringLiteral("insert into RRECORDS (RRECORDSID, RELAYSID, RECORDLISTSID) values (1, 1, 1)")));
        db::TOxaADOTable &meets = m_dm->TblMeets();
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 1));
        MeetEditor editor(*m_dm, meets);
        meets.edit();
        QVERIFY(editor.begin(true).ok());
        // No question before MEETTYPE changes; changing it to 3 on a meet with content raises one.
        QVERIFY(!editor.needsTypeQuestion().value());
        meets.setValue(QStringLiteral("MEETTYPE"), 3);
        QVERIFY(editor.needsTypeQuestion().value());
        // The impact counts the 3 existing events, one relay that goes and one that stays (relay
        // 1, which has a record), and the one team.
        const TypeChangeImpact impact = editor.typeChangeImpact().value();
        QCOMPARE(impact.events, 3);
        QCOMPARE(impact.relays, 1);
        QCOMPARE(impact.keptRelays, 1);
        QCOMPARE(impact.teams, 1);
        QVERIFY(editor.commit(editor.feeTexts().individual, editor.feeTexts().relay).ok());

        // The three fixture events are replaced by a programme of 56 events in sessions 1 and 2,
        // both on the first day, 2024-05-18.
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from EVENTS where MEETSID = 1")), 56);
        QCOMPARE(c.SelectList(QStringLiteral("select NUMB from SESSIONS where MEETSID = 1 order by NUMB")).value(), QStringLiteral("1,2"));
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from SESSIONS where MEETSID = 1 and STARTDATE = :PD"),
                           {{QStringLiteral("PD"), day(2024, 5, 18)}}), 2);
        // Session 1 holds exactly the numbers 1–14 and 101–114, 28 events in all.
        QCOMPARE(c.SelectList(QStringLiteral("select NUMB from EVENTS where MEETSID = 1 and SESSIONNUMB = 1 and "
                                             "NUMB not between 1 and 14 and NUMB not between 101 and 114")).value(), QString());
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from EVENTS where MEETSID = 1 and SESSIONNUMB = 1")), 28);
        QCOMPARE(selectInt(c, QStringLiteral("select STYLESID from EVENTS where MEETSID = 1 and NUMB = 27")), 8);
        QCOMPARE(selectInt(c, QStringLiteral("select STYLESID from EVENTS where MEETSID = 1 and NUMB = 127")), 6);
        // The programme events carry no fee and all have MAXAGE 99.
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from EVENTS where MEETSID = 1 and (FEE <> 0 or MAXAGE <> 99)")), 0);
        // The relay in a record list stays with its children; the other relay and the team go with theirs.
        QCOMPARE(c.SelectList(QStringLiteral("select RELAYSID from RELAYS")).value(), QStringLiteral("1"));
        QCOMPARE(c.SelectList(QStringLiteral("select RELAYSID from RSPLITS")).value(), QStringLiteral("1"));
        QCOMPARE(c.SelectList(QStringLiteral("select RELAYSID from RELAYSPOS")).value(), QStringLiteral("1"));
        // The team and its positions are gone; result 1 stays, and MEETSTATE is 3 because the kept
        // relay has a time.
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from TEAMS")) + selectInt(c, QStringLiteral("select count(*) from TEAMSPOS")), 0);
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from RESULTS")), 1);
        QCOMPARE(meets.asInteger(QStringLiteral("MEETSTATE")), 3);

        // A new meet of type 1 gets its programme at once.
        QVERIFY(meets.append().ok());
        // append takes a new MEETSID from the counter, above the three fixture meets.
        const int id = meets.asInteger(QStringLiteral("MEETSID"));
        QVERIFY(id > 3);
        QVERIFY(editor.begin(true).ok());
        meets.setValue(QStringLiteral("NAME"), QStringLiteral("Nachwuchs"));
        meets.setValue(QStringLiteral("MINDATE"), day(2024, 9, 7));
        meets.setValue(QStringLiteral("MEETTYPE"), 1);
        // A new meet asks no type question; its programme is created on commit.
        QVERIFY(!editor.needsTypeQuestion().value());
        QVERIFY(editor.commit(QString(), QString()).ok());
        const db::TOxaParams p{{QStringLiteral("PM"), id}};
        // Type 1 yields 40 events, 22 of them in session 1 with the highest number 111.
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from EVENTS where MEETSID = :PM"), p), 40);
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from EVENTS where MEETSID = :PM and SESSIONNUMB = 1"), p), 22);
        QCOMPARE(selectInt(c, QStringLiteral("select max(NUMB) from EVENTS where MEETSID = :PM and SESSIONNUMB = 1"), p), 111);
        // Before saving, the new meet's dates were completed.
        QCOMPARE(selectInt(c, QStringLiteral("select MAXDATE from MEETS where MEETSID = :PM"), p), int(day(2024, 9, 7)));
    }

    // Meet 2 has no sessions or events and meet 1 does; copying from meet 1 returns 5 = 2 sessions
    // + 3 events.
    void copyStructure()
    {
        db::TOxaADOTable &meets = m_dm->TblMeets();
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 2));
        db::TOxaADOConnection &c = m_dm->connection();
        QVERIFY(!MeetHasStructure(c, 2).value());
        QVERIFY(MeetHasStructure(c, 1).value());
        QCOMPARE(CopyStructureIntoCurrentMeet(*m_dm, 1).value(), 5);
        const QString fields = QStringLiteral("SESSIONNUMB || ':' || NUMB || ':' || STYLESID || ':' || SEX || ':' || AGECALCTYPE || ':' || FEE");
        QCOMPARE(c.SelectList(QStringLiteral("select %1 from EVENTS where MEETSID = 2 order by NUMB").arg(fields)).value(),
                 c.SelectList(QStringLiteral("select %1 from EVENTS where MEETSID = 1 order by NUMB").arg(fields)).value());
        QCOMPARE(c.SelectList(QStringLiteral("select NUMB || NAME from SESSIONS where MEETSID = 2 order by NUMB")).value(),
                 QStringLiteral("1Samstag,3Montag"));
        // New keys from the counters; the source is untouched.
        QCOMPARE(selectInt(c, QStringLiteral("select min(EVENTSID) from EVENTS where MEETSID = 2")), 4);
        // The copies take keys 4 onward from the counters that init set to 3.
        QCOMPARE(selectInt(c, QStringLiteral("select min(SESSIONSID) from SESSIONS where MEETSID = 2")), 4);
        QCOMPARE(selectInt(c, QStringLiteral("select count(*) from EVENTS where MEETSID = 1")), 3);
        // The copy is loaded for the current meet.
        QVERIFY(m_dm->CDSetEvents().isOpen());
        // The copied events are loaded into the cache for meet 2, the current meet.
        QCOMPARE(m_dm->CDSetEvents().recordCount(), 3);
        // A copy replaces what the meet had; the meet itself as source does nothing.
        QCOMPARE(CopyStructureIntoCurrentMeet(*m_dm, 3).value(), 0);
        // Copying from meet 3, which has no sessions or events, returns 0 and still clears what
        // meet 2 had.
        QVERIFY(!MeetHasStructure(c, 2).value());
        // With meet 2 as its own source nothing is copied.
        QCOMPARE(CopyStructureIntoCurrentMeet(*m_dm, 2).value(), 0);
    }

    void sessions()
    {
        db::TOxaADOTable &meets = m_dm->TblMeets();
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 1));
        QVERIFY(m_dm->LoadSessionsEvents().ok());
        db::TOxaADOClientDataSet &sessions = m_dm->CDSetSessions();
        db::TOxaADOClientDataSet &events = m_dm->CDSetEvents();
        // The next number is the highest plus one: sessions 1 and 3 give 4, even though 2 is free.
        QCOMPARE(NextSessionNumber(sessions), 4);

        // Session 3 goes; its event loses the session.
        QVERIFY(sessions.locate(QStringLiteral("NUMB"), 3));
        // Deleting session 3 leaves event 3 pointing at it; ClearMissingSessions sets its
        // SESSIONNUMB to 0 and counts 1 event changed.
        QVERIFY(sessions.deleteRecord().ok());
        QCOMPARE(ClearMissingSessions(events, sessions).value(), 1);
        QVERIFY(events.locate(QStringLiteral("NUMB"), 3));
        QCOMPARE(events.asInteger(QStringLiteral("SESSIONNUMB")), 0);
        // The cached changes reach the database only through ApplyAndCloseSessionsEvents.
        QVERIFY(m_dm->ApplyAndCloseSessionsEvents().ok());
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select SESSIONNUMB from EVENTS where EVENTSID = 3")), 0);
        QCOMPARE(selectInt(m_dm->connection(), QStringLiteral("select count(*) from SESSIONS where MEETSID = 1")), 1);

        // Days outside the meet are put into it.
        QVERIFY(m_dm->LoadSessionsEvents().ok());
        // A new session on 2024-06-30 lies after the meet's 18–20 May; ClampSessionDays moves it
        // to the last day, 2024-05-20, and counts 1.
        QVERIFY(sessions.append().ok());
        sessions.setValue(QStringLiteral("NUMB"), 2);
        sessions.setValue(QStringLiteral("STARTDATE"), day(2024, 6, 30));
        QVERIFY(sessions.post().ok());
        QCOMPARE(ClampSessionDays(sessions, core::DateValue(day(2024, 5, 18)), core::DateValue(day(2024, 5, 20))).value(), 1);
        QVERIFY(sessions.locate(QStringLiteral("NUMB"), 2));
        QCOMPARE(sessions.asDateTime(QStringLiteral("STARTDATE")).date(), QDate(2024, 5, 20));
        // An empty date is clamped to the first day.
        QCOMPARE(ClampToMeetDays(core::DateValue(), core::DateValue(day(2024, 5, 18)), core::DateValue()).date(), QDate(2024, 5, 18));
        // The meet's range counts as inclusive here: the 19th lies inside, the 21st after the last
        // day.
        QVERIFY(WithinMeetDays(core::DateValue(day(2024, 5, 19)), core::DateValue(day(2024, 5, 18)), core::DateValue(day(2024, 5, 20))));
        QVERIFY(!WithinMeetDays(core::DateValue(day(2024, 5, 21)), core::DateValue(day(2024, 5, 18)), core::DateValue(day(2024, 5, 20))));
    }

    void settings()
    {
        db::TOxaADOTable &meets = m_dm->TblMeets();
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 2));
        // Loads meet 2's settings from the current row; save writes the ini text into its DATA
        // field.
        MeetSettings s;
        s.load(meets);
        QCOMPARE(s.meetId(), 2);
        s.ini().writeString(QStringLiteral("TFMeetResultList"), QStringLiteral("Filter"), QStringLiteral("Alle"));
        s.ini().writeString(MeetSettings::lenexSection, QStringLiteral("EContactEmail"), QStringLiteral("a@b.ch"));
        QVERIFY(s.save(meets).ok());
        QVERIFY(meets.asString(QStringLiteral("DATA")).contains(QStringLiteral("EContactEmail=a@b.ch")));
        MeetSettings t;
        QVERIFY(t.load(m_dm->connection(), 2).ok());
        // Section and key are matched without regard to case when read back.
        QCOMPARE(t.ini().readString(QStringLiteral("tfmeetresultlist"), QStringLiteral("filter")), QStringLiteral("Alle"));
        // Saved while another meet is current: by key, and the table follows.
        QVERIFY(meets.locate(QStringLiteral("MEETSID"), 1));
        // t was loaded by key for meet 2 while meet 1 is now current; saving writes meet 2's row
        // by key and leaves meet 1 current.
        t.ini().writeInteger(QStringLiteral("TFMeetResultList"), QStringLiteral("CollectAge"), 99);
        QVERIFY(t.save(meets).ok());
        QVERIFY(m_dm->TblMeets().lookup(QStringLiteral("MEETSID"), {2}, QStringLiteral("DATA")).toString().contains(QStringLiteral("CollectAge=99")));
        QCOMPARE(m_dm->currentMeetId(), 1);
        MeetSettings none;
        // For meet 42, which does not exist, either loading or saving must fail.
        QVERIFY(!none.load(m_dm->connection(), 42).ok() || !none.save(m_dm->connection()).ok());
    }

private:
    // No row of any table refers to the meet.
    bool noRowsOfMeet(int meetId)
    {
        // Warns with the first table still holding rows, so a failure names the table.
        db::TOxaADOConnection &c = m_dm->connection();
        for (const db::TableDef &t : db::schemaTables())
            if (t.column(QStringLiteral("MEETSID")) &&
                selectInt(c, QStringLiteral("select count(*) from %1 where MEETSID = :PM").arg(t.name), {{QStringLiteral("PM"), meetId}}) != 0) {
                qWarning("%s still holds rows of meet %d", qPrintable(t.name), meetId);
                return false;
            }
        return true;
    }
    int allRows()
    {
        // Sums every schema table, so refused operations can be shown to have changed no row
        // anywhere.
        int n = 0;
        for (const db::TableDef &t : db::schemaTables())
            n += selectInt(m_dm->connection(), QStringLiteral("select count(*) from %1").arg(t.name));
        return n;
    }

    QTemporaryDir m_dir;
    QString m_path;
    // Recreated in each init and reset in cleanup and in reorganisationAppliesTheMeetRules before
    // the file is changed directly.
    std::unique_ptr<db::TDmoClub> m_dm;
};

QTEST_GUILESS_MAIN(TstMeetData)
#include "tst_meetdata.moc"
