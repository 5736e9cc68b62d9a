// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/resultfixture.h"
#include "support/testsupport.h"

#include "db/oxaadoconnection.h"
#include "swim/swimcodes.h"
#include "swim/swimtime.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using test::runCli;

namespace {

// Id of the two-day meet the fixture builds in init(); the scripts pass "10" and the SQL
// hard-codes MEETSID = 10, so all three must stay equal.
constexpr int Meet = 10;

// Parses the CLI's JSON output; when the output isn't a JSON object this gives an empty object, so
// later value() lookups yield 0 or empty strings and the comparisons fail instead of crashing.
QJsonObject jsonObject(const QString &out)
{
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

} // namespace

// The results command: the result writer from a script, a new result, the browsers' rows and
// deleting, checked against the database.
class TstResultsCli : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests: German texts and a private configuration folder for the spawned
    // CLI processes.
    void initTestCase();
    // Runs before every test function and before every data row, rebuilding the database from
    // scratch.
    void init();
    void realFileWritesWhatItHolds();
    void badLineWritesNothing_data();
    void badLineWritesNothing();
    void fasterResultBecomesRecord();
    void addListDelete();
    void relayListBySex();

private:
    // Runs the CLI's results command on this test's database with German messages; args follow
    // "results".
    test::CliRun results(const QStringList &args);
    // Text snapshot of every table a write or delete can touch, used to prove that a run changed
    // nothing.
    QString dump();
    // Reads one integer from a read-only connection; -1 when the file can't be opened or the query
    // gives no value.
    int count(const QString &sql);

    // Holds the configuration folder and one database per test function for the whole run.
    QTemporaryDir m_dir;
    // Database of the current test function, set in init().
    QString m_db;
};

void TstResultsCli::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
    // The child processes inherit this environment, so they read the INI written below rather than
    // the user's own configuration.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("config/zirmel"))));
    test::writeFile(m_dir.filePath(QStringLiteral("config/zirmel/zirmel.INI")), "[Config]\nlbxLanguage=0\n");
}

void TstResultsCli::init()
{
    // One file per test function keeps the tests apart, e.g. "club-addListDelete.db".
    m_db = m_dir.filePath(QStringLiteral("club-%1.db").arg(QString::fromLatin1(QTest::currentTestFunction())));
    // Needed because a data-driven test calls init() once per row under the same function name, so
    // the file from the previous row would still exist.
    QFile::remove(m_db);
    test::ResultFixture f(m_db);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Schwimmclub A"), QStringLiteral("SC A"));
    f.member(1, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(2000, 3, 1), 1, 1);
    f.member(2, QStringLiteral("Berg"), QStringLiteral("Ben"), QDate(1990, 1, 1), 0, 1);
    f.member(3, QStringLiteral("Cron"), QStringLiteral("Cleo"), QDate(1992, 1, 1), 1, 1);
    f.member(4, QStringLiteral("Dorn"), QStringLiteral("Dora"), QDate(1994, 1, 1), 1, 1);
    // Meet 10 is where every test writes; its ages are reckoned by year.
    f.meet(Meet, QDate(2026, 6, 1), swim::Pool25m, swim::AgeByYear);
    // Makes meet 10 span two days; results dated outside that span are moved into it (see
    // addListDelete).
    f.exec(QStringLiteral("update MEETS set MAXDATE = MINDATE + 1 where MEETSID = 10"));
    // Meet 1 holds result 100 (1:10.00), which the record list below points at; it stays out of
    // meet 10's lists.
    f.meet(1, QDate(2025, 3, 1), swim::Pool25m);
    f.result(100, 1, 1, 2, "1:10.00");
    // Record list 1 with one record, result 100; fasterResultBecomesRecord beats it and
    // addListDelete deletes it.
    f.recordList(1, QStringLiteral("VR"));
    f.record(1, 1, 100);
    // Writes the fixture out; a failure here aborts the test before the CLI runs.
    QVERIFY(f.finish());
}

test::CliRun TstResultsCli::results(const QStringList &args)
{
    // "--lang de" makes the error messages the German texts that the tests search for.
    return runCli(QStringList{QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--db"), m_db,
                              QStringLiteral("results")} + args);
}

QString TstResultsCli::dump()
{
    db::TOxaADOConnection c;
    // Returning a fixed text makes a failed open show up as a differing dump rather than a crash.
    if (!c.OpenFile(m_db, db::TOxaADOConnection::OpenMode::ReadOnly))
        return QStringLiteral("cannot open");
    QString all;
    // Each query joins its columns with ':' and orders by the first one, so the dump is stable.
    // RECORDS shows record rows dropped with their result. UIDTABLE shows whether any ids were
    // handed out, even when no data rows changed.
    for (const char *sql : {"select RESULTSID||':'||MEMBERSID||':'||STYLESID||':'||EVENTNUMB||':'||TOTALTIME from RESULTS order by 1",
                            "select RESULTSID||':'||DISTANCE||':'||SPLITTIME from SPLITS order by 1",
                            "select RELAYSID||':'||EVENTNUMB||':'||SEX||':'||TOTALTIME||':'||AGETOTAL from RELAYS order by 1",
                            "select RELAYSID||':'||NUMB||':'||MEMBERSID from RELAYSPOS order by 1",
                            "select RELAYSID||':'||DISTANCE from RSPLITS order by 1",
                            "select MEETSID||':'||MEETSTATE from MEETS order by 1",
                            "select RECORDSID||':'||RESULTSID from RECORDS order by 1",
                            "select NAME||':'||LASTUID from UIDTABLE order by 1"})
        all += *c.SelectList(QString::fromLatin1(sql), QString(), u' ') + u'\n';
    return all;
}

int TstResultsCli::count(const QString &sql)
{
    db::TOxaADOConnection c;
    if (!c.OpenFile(m_db, db::TOxaADOConnection::OpenMode::ReadOnly))
        return -1;
    // The default -1 is also what comes back when the query has no row.
    auto v = c.SelectValue(sql, QString(), -1);
    return v ? v->toInt() : -1;
}

// A second program reads the real file and writes the script and its own counts; the program
// must store exactly that, reuse every row on a second run, and after a delete-first leave no
// child without its parent.
void TstResultsCli::realFileWritesWhatItHolds()
{
    // An empty path means the real data folder is missing, so the test is skipped rather than
    // failed.
    const QString lef = test::realDataFile(QStringLiteral("lenex3_marienberg-iesc-2025_entries-results.lef"));
    if (lef.isEmpty())
        QSKIP("the real data folder is not there");
    {
        // The meet of the file: 13-14 December 2025, 25 m, ages by year.
        db::TOxaADOConnection c;
        // Opened writable, unlike dump() and count(), to move the meet and clear the fixture's
        // members before the import.
        QVERIFY(c.OpenFile(m_db));
        // The age date is 1 January of the meet's year, so ages count by year as set for this
        // meet.
        QVERIFY(c.ExecSQL(QStringLiteral("update MEETS set MINDATE = :PMIN, MAXDATE = :PMIN + 1, AGEDATE = :PAGE where MEETSID = 10"),
                          {{QStringLiteral("PMIN"), test::ResultFixture::day(QDate(2025, 12, 13))},
                           {QStringLiteral("PAGE"), test::ResultFixture::day(QDate(2025, 1, 1))}}));
        // The members come only from the file, through the import below, so the script's member
        // numbers match the database.
        QVERIFY(c.ExecSQL(QStringLiteral("delete from MEMBERS")));
    }
    const QString members = m_dir.filePath(QStringLiteral("iesc-members.csv"));
    const QString script = m_dir.filePath(QStringLiteral("iesc-script.csv"));
    const QString countsFile = m_dir.filePath(QStringLiteral("iesc-counts.json"));
    QProcess python;
    // The helper script gets the file and writes three outputs: a members CSV, the results script
    // and a JSON of the counts the write must produce.
    python.start(QStringLiteral("python3"), {test::sourceDir() + QStringLiteral("/tests/app/lenexresultscript.py"), lef, members,
                                             script, countsFile});
    // Allows up to 60 s; standard error becomes the failure message if the script fails.
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonObject counts = QJsonDocument::fromJson(test::readFile(countsFile)).object();
    // Guards against an empty or truncated file: with zero counts all the equality checks below
    // would pass trivially.
    QVERIFY(counts.value(QStringLiteral("results")).toInt() > 1000);

    // Members must exist before the write, or every MEMBER line would fail as an unknown member.
    const auto imported = runCli({QStringLiteral("--db"), m_db, QStringLiteral("members"), QStringLiteral("import"), members});
    QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));

    auto first = results({QStringLiteral("write"), QStringLiteral("--meet"), QStringLiteral("10"), script, QStringLiteral("--json")});
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    QJsonObject s = jsonObject(first.out);
    // The first run must insert every result in the file and skip none.
    QCOMPARE(s.value(QStringLiteral("results_inserted")).toInt(), counts.value(QStringLiteral("results")).toInt());
    QCOMPARE(s.value(QStringLiteral("results_skipped")).toInt(), 0);
    QCOMPARE(s.value(QStringLiteral("relays_inserted")).toInt(), counts.value(QStringLiteral("relays")).toInt());
    QCOMPARE(s.value(QStringLiteral("splits")).toInt(), counts.value(QStringLiteral("splits")).toInt());
    QCOMPARE(s.value(QStringLiteral("relay_splits")).toInt(), counts.value(QStringLiteral("relay_splits")).toInt());
    QCOMPARE(s.value(QStringLiteral("positions")).toInt(), counts.value(QStringLiteral("positions")).toInt());
    // Same table counts after the first write and after the delete-first rewrite; only meet 10's
    // results are counted because meet 1 still holds result 100.
    auto checkTables = [&] {
        QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where MEETSID = 10")), counts.value(QStringLiteral("results")).toInt());
        QCOMPARE(count(QStringLiteral("select count(*) from SPLITS")), counts.value(QStringLiteral("splits")).toInt());
        QCOMPARE(count(QStringLiteral("select count(*) from RELAYS")), counts.value(QStringLiteral("relays")).toInt());
        QCOMPARE(count(QStringLiteral("select count(*) from RSPLITS")), counts.value(QStringLiteral("relay_splits")).toInt());
        QCOMPARE(count(QStringLiteral("select count(*) from RELAYSPOS")), counts.value(QStringLiteral("positions")).toInt());
    };
    checkTables();
    // Each relay must get a nonzero age total from its swimmers.
    QCOMPARE(count(QStringLiteral("select count(*) from RELAYS where AGETOTAL = 0")), 0);
    // A successful write moves the meet into the with-results state.
    QCOMPARE(count(QStringLiteral("select MEETSTATE from MEETS where MEETSID = 10")), int(swim::MeetWithResults));
    const QString afterFirst = dump();

    // Second identical run: every row must be found and reused, not inserted again.
    auto again = results({QStringLiteral("write"), QStringLiteral("--meet"), QStringLiteral("10"), script, QStringLiteral("--json")});
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    s = jsonObject(again.out);
    QCOMPARE(s.value(QStringLiteral("results_inserted")).toInt(), 0);
    QCOMPARE(s.value(QStringLiteral("results_reused")).toInt(), counts.value(QStringLiteral("results")).toInt());
    QCOMPARE(s.value(QStringLiteral("relays_inserted")).toInt(), 0);
    QCOMPARE(s.value(QStringLiteral("relays_reused")).toInt(), counts.value(QStringLiteral("relays")).toInt());
    // Equal dumps include UIDTABLE, so reusing rows must not consume ids either.
    QCOMPARE(dump(), afterFirst);

    // Without --json the summary comes as CSV, checked here by its header line.
    auto replaced = results({QStringLiteral("write"), QStringLiteral("--meet"), QStringLiteral("10"), script,
                             QStringLiteral("--delete-first")});
    QVERIFY2(replaced.exitCode == 0, qPrintable(replaced.err));
    QVERIFY(replaced.out.startsWith(QStringLiteral("NAME,VALUE\n")));
    checkTables();
    // Deleting the meet's old rows first must take each child table along with its parent,
    // including TEAMSPOS, which the write counts don't cover.
    for (const char *orphans : {"select count(*) from SPLITS where RESULTSID not in (select RESULTSID from RESULTS)",
                                "select count(*) from RSPLITS where RELAYSID not in (select RELAYSID from RELAYS)",
                                "select count(*) from RELAYSPOS where RELAYSID not in (select RELAYSID from RELAYS)",
                                "select count(*) from TEAMSPOS where RESULTSID not in (select RESULTSID from RESULTS)"})
        QCOMPARE(count(QString::fromLatin1(orphans)), 0);
}

void TstResultsCli::badLineWritesNothing_data()
{
    // Each row is one bad script line and the field name the error must name; an empty field means
    // no field is expected.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    // An unknown verb fails before any field is read, so only the line number is checked.
    QTest::newRow("unknown verb") << QStringLiteral("LAP,31.00,50") << QString();
    QTest::newRow("missing field") << QStringLiteral("SPLIT,31.00") << QStringLiteral("DISTANCE");
    QTest::newRow("unreadable time") << QStringLiteral("RESULT,50 FREE,2,,2026-06-01,0,1,3x.00,0") << QStringLiteral("TIME");
    QTest::newRow("unreadable date") << QStringLiteral("RESULT,50 FREE,2,,1.6.2026,0,1,30.00,0") << QStringLiteral("DATE");
    QTest::newRow("unknown member") << QStringLiteral("MEMBER,999") << QStringLiteral("MEMBERSID");
    QTest::newRow("unknown club") << QStringLiteral("CLUB,XYZ") << QStringLiteral("CODE");
    QTest::newRow("unknown style") << QStringLiteral("RESULT,75 FREE,2,,2026-06-01,0,1,30.00,0") << QStringLiteral("STYLE");
    // Q is not a sex the relay line accepts.
    QTest::newRow("relay sex") << QStringLiteral("RELAY,1,Q,20,30,2026-06-01,1,2:00.00,0,5,4x50 MEDLEY") << QStringLiteral("SEX");
}

// The bad line comes after writes and before more: the whole run is undone.
void TstResultsCli::badLineWritesNothing()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    const QString script = m_dir.filePath(QStringLiteral("bad.csv"));
    test::writeFile(script, QStringLiteral("MEMBER,1\nRESULT,100 FREE,1,+065,2026-06-01,0,1,1:05.30,0\nSPLIT,31.00,50\n"
                                           "CLUB,SCA\nRELAY,1,F,20,30,2026-06-01,1,2:00.00,0,5,4x50 MEDLEY\nPOSITION,1,3,\n"
                                           "MEMBER,2\n%1\nRESULT,50 FREE,3,,2026-06-01,0,1,25.00,0\n").arg(line).toUtf8());
    // With --delete-first as well, an unchanged dump shows that the deletion was also rolled back.
    const QString before = dump();
    const auto r = results({QStringLiteral("write"), QStringLiteral("--meet"), QStringLiteral("10"), script,
                            QStringLiteral("--delete-first")});
    QCOMPARE(r.exitCode, 1);
    // Errors carry the script path and line number as "path:8: ".
    QVERIFY2(r.err.contains(script + QStringLiteral(":8: ")), qPrintable(r.err));
    if (!field.isEmpty())
        QVERIFY2(r.err.contains(QStringLiteral(": %1: ").arg(field)), qPrintable(r.err));
    QCOMPARE(dump(), before);
}

void TstResultsCli::fasterResultBecomesRecord()
{
    const QString script = m_dir.filePath(QStringLiteral("record.csv"));
    // Member 1 swims 1:09.00, faster than the 1:10.00 of result 100; the second result, after
    // MEMBER,0, must be skipped.
    test::writeFile(script, "MEMBER,1\nRESULT,100 FREE,1,,2026-06-01,0,1,1:09.00,0\nMEMBER,0\nRESULT,100 FREE,1,,2026-06-01,0,1,1:00.00,0\n");
    const auto r = results({QStringLiteral("write"), QStringLiteral("--meet"), QStringLiteral("10"), script,
                            QStringLiteral("--records"), QStringLiteral("accept"), QStringLiteral("--json")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject s = jsonObject(r.out);
    QCOMPARE(s.value(QStringLiteral("results_skipped")).toInt(), 1);
    const QJsonArray proposals = s.value(QStringLiteral("new_records")).toArray();
    QCOMPARE(proposals.size(), 1);
    // The proposal carries the new 1:09.00, not the skipped 1:00.00.
    QCOMPARE(proposals.first().toObject().value(QStringLiteral("time")).toString(), QStringLiteral("1:09.00"));
    const auto shown = runCli({QStringLiteral("--db"), m_db, QStringLiteral("records"), QStringLiteral("show"),
                               QStringLiteral("--list"), QStringLiteral("1")});
    QCOMPARE(shown.exitCode, 0);
    // The record list now shows 1:09.00 for 100 FREE in the 25 m pool (SCM).
    QVERIFY2(shown.out.contains(QStringLiteral("100 FREE,SCM,F,1:09.00,")), qPrintable(shown.out));
}

void TstResultsCli::addListDelete()
{
    // Time to split: the split at 100 m follows the time, and the date goes into the meet's days.
    auto added = results({QStringLiteral("add"), QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                          QStringLiteral("2"), QStringLiteral("--style"), QStringLiteral("100 FREE"), QStringLiteral("--time"),
                          QStringLiteral("1:05.30"), QStringLiteral("--split"), QStringLiteral("50=31.20"), QStringLiteral("--split"),
                          QStringLiteral("100=1:06.00"), QStringLiteral("--date"), QStringLiteral("2026-05-01"),
                          QStringLiteral("--reaction"), QStringLiteral("+0.65"), QStringLiteral("--club"), QStringLiteral("SCA")});
    QVERIFY2(added.exitCode == 0, qPrintable(added.err));
    // The CLI prints the new result's id on its first output line.
    const int id = added.out.split(u'\n').first().toInt();
    // Ids must come after the fixture's result 100.
    QVERIFY(id > 100);
    // Split to time: no time typed, the split at the full distance gives it.
    auto fromSplit = results({QStringLiteral("add"), QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                              QStringLiteral("3"), QStringLiteral("--style"), QStringLiteral("100 FREE"), QStringLiteral("--time"),
                              QStringLiteral("NT"), QStringLiteral("--split"), QStringLiteral("100=1:05.10")});
    QVERIFY2(fromSplit.exitCode == 0, qPrintable(fromSplit.err));
    auto list = results({QStringLiteral("list"), QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--order"),
                         QStringLiteral("TIME")});
    QCOMPARE(list.exitCode, 0);
    const QStringList rows = list.out.split(u'\n', Qt::SkipEmptyParts);
    // Header plus the two new results; result 100 belongs to meet 1 and is not listed.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0), QStringLiteral("RESULTSID,MEMBERSID,NAME,CLUB,MEETSID,STYLE,EVENT,ROUND,STATUS,RANK,TIME,TIME_VALUE,DATE,"
                                        "REACTION,ENTRY_TIME,SPLITS"));
    // The second add got the next id, id + 1.
    QVERIFY2(rows.at(1).startsWith(QStringLiteral("%1,3,Cron Cleo,SCA,10,100 FREE,").arg(id + 1)), qPrintable(rows.at(1)));
    QVERIFY2(rows.at(1).endsWith(QStringLiteral(",100=1:05.10")), qPrintable(rows.at(1)));
    // The typed 100 m split 1:06.00 was replaced by the time 1:05.30; TIME_VALUE is the parsed
    // time and ENTRY_TIME stays empty.
    QCOMPARE(rows.at(2), QStringLiteral("%1,2,Berg Ben,SCA,10,100 FREE,0,0,0,0,1:05.30,%2,2026-06-01,+065,,50=31.20;100=1:05.30")
                             .arg(id).arg(swim::ParseSwimTime(u"1:05.30")));
    // Unknown member and meet: the messages of the single window.
    auto unknown = results({QStringLiteral("add"), QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                            QStringLiteral("99"), QStringLiteral("--style"), QStringLiteral("100 FREE"), QStringLiteral("--time"),
                            QStringLiteral("1:00.00")});
    QCOMPARE(unknown.exitCode, 1);
    QVERIFY(unknown.err.contains(QStringLiteral("Unbekannte Mitgliedsnummer.")));
    auto noMeet = results({QStringLiteral("add"), QStringLiteral("--meet"), QStringLiteral("77"), QStringLiteral("--member"),
                           QStringLiteral("1"), QStringLiteral("--style"), QStringLiteral("100 FREE"), QStringLiteral("--time"),
                           QStringLiteral("1:00.00")});
    QCOMPARE(noMeet.exitCode, 1);
    QVERIFY(noMeet.err.contains(QStringLiteral("Unbekannte Veranstaltungsnummer.")));

    // Deleting takes the splits along; a record needs --yes and takes its entry along.
    QCOMPARE(results({QStringLiteral("delete"), QStringLiteral("--result"), QString::number(id)}).exitCode, 0);
    QCOMPARE(count(QStringLiteral("select count(*) from SPLITS where RESULTSID = %1").arg(id)), 0);
    // Result 100 is on record list 1, so deleting it without --yes is refused with a message
    // naming the list.
    auto refused = results({QStringLiteral("delete"), QStringLiteral("--result"), QStringLiteral("100")});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY(refused.err.contains(QStringLiteral("Rekordliste")));
    // The refusal left the result in place.
    QCOMPARE(count(QStringLiteral("select count(*) from RESULTS where RESULTSID = 100")), 1);
    // With --yes the result goes, and its RECORDS row with it.
    QCOMPARE(results({QStringLiteral("delete"), QStringLiteral("--result"), QStringLiteral("100"), QStringLiteral("--yes")}).exitCode, 0);
    QCOMPARE(count(QStringLiteral("select count(*) from RECORDS")), 0);
}

void TstResultsCli::relayListBySex()
{
    const QString script = m_dir.filePath(QStringLiteral("relays.csv"));
    // Relay 1 is mixed (X) with members 1 and 2 and one split at 200 m; relay 2 is female with
    // member 3.
    test::writeFile(script, "CLUB,SCA\nRELAY,1,X,20,30,2026-06-01,1,2:00.00,0,5,4x50 MEDLEY\nPOSITION,1,1,\nPOSITION,2,2,+012\n"
                            "RSPLIT,2:00.00,200\nRELAY,2,F,20,30,2026-06-01,2,2:10.00,0,5,4x50 MEDLEY\nPOSITION,1,3,\n");
    const auto w = results({QStringLiteral("write"), QStringLiteral("--meet"), QStringLiteral("10"), script});
    QVERIFY2(w.exitCode == 0, qPrintable(w.err));
    const auto mixed = results({QStringLiteral("list"), QStringLiteral("--relays"), QStringLiteral("--sex"), QStringLiteral("X"),
                                QStringLiteral("--json")});
    QCOMPARE(mixed.exitCode, 0);
    const QJsonArray rows = QJsonDocument::fromJson(mixed.out.toUtf8()).array();
    QCOMPARE(rows.size(), 1);
    const QJsonObject row = rows.first().toObject();
    QCOMPARE(row.value(QStringLiteral("sex")).toString(), QStringLiteral("X"));
    // Only the two POSITION lines after relay 1 belong to it.
    QCOMPARE(row.value(QStringLiteral("swimmers")).toArray().size(), 2);
    QCOMPARE(row.value(QStringLiteral("splits")).toArray().first().toObject().value(QStringLiteral("distance")).toInt(), 200);
    // Anna 26 and Ben 36 in the year of the meet.
    QCOMPARE(row.value(QStringLiteral("agetotal")).toInt(), 62);
    const auto women = results({QStringLiteral("list"), QStringLiteral("--relays"), QStringLiteral("--sex"), QStringLiteral("F")});
    // CSV output: the header and the one female relay; the mixed relay is left out.
    QCOMPARE(women.out.split(u'\n', Qt::SkipEmptyParts).size(), 2);
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TstResultsCli)
#include "tst_resultscli.moc"
