// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/resultfixture.h"
#include "support/testsupport.h"

#include "db/oxaadoconnection.h"
#include "swim/oxatimeconverter.h"
#include "swim/style.h"
#include "swim/swimcodes.h"
#include "swim/swimtime.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using test::runCli;
using swim::ParseSwimTime;

namespace {

// Runs the command-line entries command against small club databases and checks both what it
// prints and, through a dump of the affected tables, what it wrote. initTestCase points the config
// folder at a temporary directory and builds one large generated database shared by the whole run.
// init rebuilds a fresh club database for each test function, with five members, meet 10 and its
// five events, and an earlier meet holding two of Anna's results. Tests read output through
// entries() and compare dump() before and after a command to prove that a refused or no-op command
// left the file unchanged. Free50 and Free100 are the style ids of those two results.
constexpr int Free50 = 1;
constexpr int Free100 = 2;
constexpr int Medley4x50 = 36;

// Parses command output as JSON. A top-level object is returned as an object; anything else comes
// back as an array value, and that array is empty when the text did not parse.
QJsonValue json(const QString &out)
{
    const QJsonDocument d = QJsonDocument::fromJson(out.toUtf8());
    return d.isObject() ? QJsonValue(d.object()) : QJsonValue(d.array());
}

} // namespace

// The entries command: a club enters its swimmers from the command line, and what it writes is
// what the windows would write.
class TstEntriesCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void proposalsEqualTheBestsOfTheDatabase();
    void addListRoundTrip();
    void removeNeedsYesAndSparesRecords();
    void badInputWritesNothing_data();
    void badInputWritesNothing();
    void relayEventCheck();
    void limitsListPrints();

private:
    QStringList entries(const QStringList &args, int expectedExit = 0);
    QString dump();

    // Holds the config folder, the generated database and every per-test database; all of them go
    // when the directory object is destroyed.
    QTemporaryDir m_dir;
    // Built once in initTestCase; tests only copy it and never write to it.
    QString m_generated;
    // Database of the current test function, rebuilt by init.
    QString m_db;
};

void TstEntriesCli::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
    // Must happen before any command runs, so that config lookups following the XDG rule find the
    // INI written below instead of the user's own.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    // Creates the zirmel subfolder that holds the INI.
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("config/zirmel"))));
    // German messages, and members of group "MAL" get their proposals converted.
    test::writeFile(m_dir.filePath(QStringLiteral("config/zirmel/zirmel.INI")),
                    "[Config]\nlbxLanguage=0\n[Mitglieder]\nEMalusGroups=MAL\n");
    m_generated = m_dir.filePath(QStringLiteral("generated.db"));
    // One shared database of 150 members, 40 meets and 12000 results, from which
    // proposalsEqualTheBestsOfTheDatabase needs at least three members with results in its window.
    const auto g = runCli({QStringLiteral("generate"), m_generated, QStringLiteral("--members"), QStringLiteral("150"),
                           QStringLiteral("--meets"), QStringLiteral("40"), QStringLiteral("--results"), QStringLiteral("12000")});
    QCOMPARE(g.exitCode, 0);
}

void TstEntriesCli::init()
{
    // One file per test function, removed before the fixture fills it, so no test sees rows left
    // by another.
    m_db = m_dir.filePath(QStringLiteral("club-%1.db").arg(QString::fromLatin1(QTest::currentTestFunction())));
    QFile::remove(m_db);
    test::ResultFixture f(m_db);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Schwimmclub A"));
    // Ages by year in 2026: Anna (2010) is 16, and Ben (1990), Cleo (1992), Dora (1994) and Eva
    // (1996) are 36, 34, 32 and 30, the ages the relay test sums to 132. Only Ben has sex 0.
    f.member(1, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(2010, 3, 1), 1, 1);
    f.member(2, QStringLiteral("Berg"), QStringLiteral("Ben"), QDate(1990, 1, 1), 0, 1);
    f.member(3, QStringLiteral("Cron"), QStringLiteral("Cleo"), QDate(1992, 1, 1), 1, 1);
    f.member(4, QStringLiteral("Dorn"), QStringLiteral("Dora"), QDate(1994, 1, 1), 1, 1);
    f.member(5, QStringLiteral("Eck"), QStringLiteral("Eva"), QDate(1996, 1, 1), 1, 1);
    f.meet(10, QDate(2026, 6, 1), swim::Pool25m, swim::AgeByYear, 2002, QStringLiteral("Sommermeeting"));
    // Both corrections at 100 leave times unchanged, so an entry taken from a result keeps its
    // value, e.g. Anna's 1:08.50 in event 1.
    f.exec(QStringLiteral("update MEETS set ETIMECORRECTION = 100, LIMITCORRECTION = 100 where MEETSID = 10"));
    // Event 1 is 100 free for all ages with the 1:10.00 limit. Events 2 and 3 are 50 free split at
    // 17/18, so Anna (16) fits 2 and Cleo fits 3. Events 4 (the 4x50 medley) and 5 both have sex
    // 0, which Anna's sex 1 does not match.
    f.exec(QStringLiteral("insert into EVENTS (EVENTSID, MEETSID, SESSIONNUMB, NUMB, EVENTTYP, STYLESID, SEX, MINAGE, MAXAGE, "
                          "LIMITMAX0) values (1, 10, 1, 1, 0, 2, 2, 0, 99, :PL), (2, 10, 1, 2, 0, 1, 2, 10, 17, 0), "
                          "(3, 10, 1, 3, 0, 1, 2, 18, 99, 0), (4, 10, 1, 4, 0, 36, 0, 0, 99, 0), (5, 10, 1, 5, 0, 9, 0, 0, 99, 0)"),
           {{QStringLiteral("PL"), ParseSwimTime(u"1:10.00")}});
    // The earlier 25 m meet at Aarau holds Anna's bests; the limits test prints its place and
    // date.
    f.meet(1, QDate(2026, 3, 1), swim::Pool25m);
    f.exec(QStringLiteral("update MEETS set PLACE = 'Aarau' where MEETSID = 1"));
    f.result(100, 1, 1, Free100, "1:08.50");
    f.result(101, 1, 1, Free50, "31.20");
    QVERIFY(f.finish());
}

// Runs the entries subcommand with German texts on this test's database. When the exit code is the
// expected one, it returns stdout split into non-empty lines, so an expected failure that prints
// nothing yields an empty list. On a mismatch it logs stderr and returns the single line "exit N",
// which makes a failing QCOMPARE show the actual code.
QStringList TstEntriesCli::entries(const QStringList &args, int expectedExit)
{
    const auto r = runCli(QStringList{QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--db"), m_db, QStringLiteral("entries")} + args);
    if (r.exitCode != expectedExit)
        qWarning("exit %d: %s", r.exitCode, qPrintable(r.err));
    return r.exitCode == expectedExit ? r.out.split(u'\n', Qt::SkipEmptyParts) : QStringList{QStringLiteral("exit %1").arg(r.exitCode)};
}

// Reads RESULTS, RELAYS, RELAYSPOS, MEMBERSMEETS and STYLES as colon-joined fields, one line per
// table, with rows sorted by the first column and separated by spaces. Equal dumps before and
// after a command show that it changed none of these tables.
QString TstEntriesCli::dump()
{
    db::TOxaADOConnection c;
    // Read-only, so taking a dump cannot itself change the file.
    if (!c.OpenFile(m_db, db::TOxaADOConnection::OpenMode::ReadOnly))
        return QStringLiteral("cannot open");
    QString all;
    for (const char *sql : {"select RESULTSID||':'||MEMBERSID||':'||STYLESID||':'||EVENTNUMB||':'||ENTRYTIME||':'||ENTRYTIMEPOOL||':'||TOTALTIME from RESULTS order by 1",
                            "select RELAYSID||':'||EVENTNUMB||':'||SEX||':'||ENTRYTIME from RELAYS order by 1",
                            "select RELAYSID||':'||NUMB||':'||MEMBERSID from RELAYSPOS order by 1",
                            "select MEMBERSID||':'||MEETSID||':'||CLUBSID from MEMBERSMEETS order by 1",
                            "select STYLESID||':'||RELAYCOUNT||':'||DISTANCE||':'||STROKE from STYLES order by 1"})
        all += *c.SelectList(QString::fromLatin1(sql), QString(), u' ') + u'\n';
    return all;
}

// Recomputes each proposal independently from raw results and compares it with the command's JSON,
// row by row, for up to six members, one of whom is penalised.
void TstEntriesCli::proposalsEqualTheBestsOfTheDatabase()
{
    // The last meet of the generated club, with an entry-time period of two years and 97 %.
    const QString path = m_dir.filePath(QStringLiteral("proposals.db"));
    QFile::remove(path);
    QVERIFY(QFile::copy(m_generated, path));
    db::TOxaADOConnection c;
    QVERIFY(c.OpenFile(path));
    // The latest meet by date, with ties going to the higher id.
    const int meet = c.SelectValue(QStringLiteral("select MEETSID from MEETS order by MINDATE desc, MEETSID desc"))->toInt();
    const double minDate = c.SelectValue(QStringLiteral("select MINDATE from MEETS where MEETSID = :P"), QString(), 0,
                                         {{QStringLiteral("P"), meet}})->toDouble();
    const int pool = c.SelectValue(QStringLiteral("select POOL from MEETS where MEETSID = :P"), QString(), 0,
                                   {{QStringLiteral("P"), meet}})->toInt();
    // Dates are day numbers, so the window opens 730 days before the meet starts; the 97 set here
    // reappears below in ApplyTimePercent.
    QVERIFY(c.ExecSQL(QStringLiteral("update MEETS set ETIMEDATE = :PE, ETIMECORRECTION = 97 where MEETSID = :P"),
                      {{QStringLiteral("PE"), minDate - 730}, {QStringLiteral("P"), meet}}));
    // Members with results in the period; the first of them is penalised.
    const QList<int> members = *c.SelectIntegers(QStringLiteral(
        "select distinct MEMBERSID from RESULTS where TOTALTIME > 10 and EVENTDATE < :PMIN and EVENTDATE >= :PE "
        "order by MEMBERSID limit 6"), {{QStringLiteral("PMIN"), minDate}, {QStringLiteral("PE"), minDate - 730}});
    QVERIFY(members.size() >= 3);
    QVERIFY(c.ExecSQL(QStringLiteral("update MEMBERS set GROUPS = 'MAL' where MEMBERSID = :P"), {{QStringLiteral("P"), members[0]}}));
    // Clears every other member's groups, so only members[0] is in the MAL group named in the INI.
    QVERIFY(c.ExecSQL(QStringLiteral("update MEMBERS set GROUPS = '' where MEMBERSID <> :P"), {{QStringLiteral("P"), members[0]}}));
    int compared = 0;
    for (int member : members) {
        const auto r = runCli({QStringLiteral("--db"), path, QStringLiteral("entries"), QStringLiteral("propose"),
                               QStringLiteral("--meet"), QString::number(meet), QStringLiteral("--member"),
                               QString::number(member), QStringLiteral("--json")});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject o = json(r.out).toObject();
        // penalised must be true for the MAL member and false for every other member.
        QCOMPARE(o.value(QStringLiteral("penalised")).toBool(), member == members[0]);
        const int sex = c.SelectValue(QStringLiteral("select SEX from MEMBERS where MEMBERSID = :P"), QString(), 0,
                                      {{QStringLiteral("P"), member}})->toInt();
        for (const QJsonValue &v : o.value(QStringLiteral("rows")).toArray()) {
            const QJsonObject row = v.toObject();
            const int style = row.value(QStringLiteral("STYLESID")).toInt();
            // The independent bests: per pool, of the member and style, in the entry period.
            QList<swim::SwimTime> best;
            // p runs over pool codes 0 to 4. With no result in a pool the minimum is NULL, and
            // toInt turns that into 0.
            for (int p = 0; p < 5; ++p)
                best << c.SelectValue(QStringLiteral("select min(TOTALTIME) from RESULTS R join MEETS M on M.MEETSID = R.MEETSID "
                                                     "where R.MEMBERSID = :PM and R.STYLESID = :PS and M.POOL = :PP and TOTALTIME > 10 "
                                                     "and R.EVENTDATE < :PMIN and R.EVENTDATE >= :PE"),
                                      QString(), 0,
                                      {{QStringLiteral("PM"), member}, {QStringLiteral("PS"), style}, {QStringLiteral("PP"), p},
                                       {QStringLiteral("PMIN"), minDate}, {QStringLiteral("PE"), minDate - 730}})->toInt();
            // An unpenalised member is proposed the best time from the meet's own pool; other
            // pools play no part.
            swim::SwimTime expected = best[pool];
            // The penalised member instead takes the time with the most points across all pools,
            // converted into the meet's pool. Because only a strictly higher score replaces the
            // current one, ties go to the lower pool code. With no result in any pool the
            // expectation is 0.
            if (member == members[0]) {
                swim::TOxaTimeConverter conv;
                conv.setSex(sex);
                const swim::StyleRecord st = swim::ClubStyles(QList<swim::StyleRow>(swim::defaultStyles())).style(style);
                int bestPool = -1;
                int points = 0;
                for (int p = 0; p < 5; ++p) {
                    const int q = best[p] > 0 ? conv.Points(st, best[p], p) : 0;
                    if (q > points) {
                        points = q;
                        bestPool = p;
                    }
                }
                expected = bestPool < 0 ? 0 : conv.Convert(st, best[bestPool], bestPool, pool);
            }
            // The meet's 97 % applies to both kinds of member, and a 0 stays 0.
            expected = swim::ApplyTimePercent(expected, 97);
            QCOMPARE(row.value(QStringLiteral("proposal_value")).toInt(), expected);
            // Rows that expect 0 prove little, so only non-zero matches count towards the three
            // required.
            if (expected > 0)
                ++compared;
        }
    }
    QVERIFY2(compared >= 3, qPrintable(QString::number(compared)));
}

void TstEntriesCli::addListRoundTrip()
{
    // --with-result enters Anna wherever she has a result. Her 100 free goes to event 1 and her 50
    // free to event 2, each with its time and pool S from Aarau, as ids 102 and 103, following the
    // fixture's 100 and 101.
    QCOMPARE(entries({QStringLiteral("add"), QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                      QStringLiteral("1"), QStringLiteral("--with-result")}),
             (QStringList{QStringLiteral("RESULTSID,EVENT,STYLE,ENTRY_TIME,ENTRY_POOL,ACTION"),
                          QStringLiteral("102,1,100 FREE,1:08.50,S,insert"), QStringLiteral("103,2,50 FREE,31.20,S,insert")}));
    // A typed time and pool are stored as given; the output marks such a time with a star, which
    // times taken from results do not get.
    QCOMPARE(entries({QStringLiteral("add"), QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                      QStringLiteral("3"), QStringLiteral("--event"), QStringLiteral("3"), QStringLiteral("--time"),
                      QStringLiteral("35.1"), QStringLiteral("--pool"), QStringLiteral("L"), QStringLiteral("--club"),
                      QStringLiteral("SCA")}),
             (QStringList{QStringLiteral("RESULTSID,EVENT,STYLE,ENTRY_TIME,ENTRY_POOL,ACTION"),
                          QStringLiteral("104,3,50 FREE,35.1*,L,insert")}));
    const QString before = dump();
    // The same event again writes nothing.
    const QJsonArray again = json(entries({QStringLiteral("add"), QStringLiteral("--meet"), QStringLiteral("10"),
                                           QStringLiteral("--member"), QStringLiteral("1"), QStringLiteral("--event"),
                                           QStringLiteral("1"), QStringLiteral("--json")}).join(u'\n')).toArray();
    QCOMPARE(again.size(), 1);
    QCOMPARE(again[0][QStringLiteral("action")].toString(), QStringLiteral("none"));
    QCOMPARE(again[0][QStringLiteral("entry_time_value")].toInt(), ParseSwimTime(u"1:08.50"));
    QCOMPARE(again[0][QStringLiteral("RESULTSID")].toInt(), 102);
    QCOMPARE(dump(), before);
    // HAS_TIME is 0 for every entry because none has a swum time.
    QCOMPARE(entries({QStringLiteral("list"), QStringLiteral("--meet"), QStringLiteral("10")}),
             (QStringList{QStringLiteral("RESULTSID,MEMBERSID,NAME,EVENT,STYLE,ENTRY_TIME,ENTRY_POOL,HAS_TIME"),
                          QStringLiteral("102,1,Arm Anna,1,100 FREE,1:08.50,S,0"), QStringLiteral("103,1,Arm Anna,2,50 FREE,31.20,S,0"),
                          QStringLiteral("104,3,Cron Cleo,3,50 FREE,35.1*,L,0")}));
    // --member narrows the list to Cleo's single entry.
    const QJsonArray listed = json(entries({QStringLiteral("list"), QStringLiteral("--meet"), QStringLiteral("10"),
                                            QStringLiteral("--member"), QStringLiteral("3"), QStringLiteral("--json")}).join(u'\n')).toArray();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0][QStringLiteral("entry_time_value")].toInt(), ParseSwimTime(u"35.1"));
    QCOMPARE(listed[0][QStringLiteral("RESULTSID")].toInt(), 104);
    // Event 2 becomes 12-13 and event 3 10-99: Anna's (16) 50 free moves to event 3, Cleo's stays;
    // event 1 becomes 0-15, and Anna's 100 free fits no event any more.
    {
        db::TOxaADOConnection c;
        QVERIFY(c.OpenFile(m_db));
        QVERIFY(c.ExecSQL(QStringLiteral("update EVENTS set MINAGE = 12, MAXAGE = 13 where EVENTSID = 2")));
        QVERIFY(c.ExecSQL(QStringLiteral("update EVENTS set MINAGE = 10 where EVENTSID = 3")));
        QVERIFY(c.ExecSQL(QStringLiteral("update EVENTS set MAXAGE = 15 where EVENTSID = 1")));
    }
    // check moves each entry to the event that now fits its swimmer. 103 goes from event 2 to
    // event 3, while 102 fits nothing, is set to event 0 and is reported as invalid with its
    // German text, so both count as renumbered. Cleo's 104 stays where it is.
    const QJsonObject check = json(entries({QStringLiteral("check"), QStringLiteral("--meet"), QStringLiteral("10"),
                                            QStringLiteral("--json")}).join(u'\n')).toObject();
    QCOMPARE(check[QStringLiteral("individual")].toInt(), 2);
    QCOMPARE(check[QStringLiteral("renumbered")].toInt(), 2);
    const QJsonArray invalid = check[QStringLiteral("invalid")].toArray();
    QCOMPARE(invalid.size(), 1);
    QCOMPARE(invalid[0][QStringLiteral("id")].toInt(), 102);
    QCOMPARE(invalid[0][QStringLiteral("text")].toString(), QStringLiteral("Arm Anna,   100m Freistil  1:08.50"));
    QCOMPARE(entries({QStringLiteral("list"), QStringLiteral("--meet"), QStringLiteral("10")}).mid(1),
             (QStringList{QStringLiteral("102,1,Arm Anna,0,100 FREE,1:08.50,S,0"), QStringLiteral("103,1,Arm Anna,3,50 FREE,31.20,S,0"),
                          QStringLiteral("104,3,Cron Cleo,3,50 FREE,35.1*,L,0")}));
}

// Removing an entry needs --yes, and an entry whose result is on a record list is refused even
// with --yes.
void TstEntriesCli::removeNeedsYesAndSparesRecords()
{
    // A header plus two rows: Anna fits only events 1 and 2, because 3 is for ages 18-99 and 4 and
    // 5 require sex 0.
    QCOMPARE(entries({QStringLiteral("add"), QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                      QStringLiteral("1"), QStringLiteral("--all")}).size(), 3);
    {
        db::TOxaADOConnection c;
        QVERIFY(c.OpenFile(m_db));
        // Gives both entries a swum time and puts 103 on a club record list.
        QVERIFY(c.ExecSQL(QStringLiteral("update RESULTS set TOTALTIME = 650000 where RESULTSID in (102, 103)")));
        QVERIFY(c.ExecSQL(QStringLiteral("insert into RECORDLISTS (RECORDLISTSID, NAME, CODE) values (1, 'Club', 'C')")));
        QVERIFY(c.ExecSQL(QStringLiteral("insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID) values (1, 103, 1)")));
    }
    const QStringList base{QStringLiteral("remove"), QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                           QStringLiteral("1"), QStringLiteral("--event")};
    const QString before = dump();
    // Without --yes the command exits 1 and prints nothing, and with --yes the removal of 103 is
    // refused because of its record. The dump shows that neither call wrote anything.
    QCOMPARE(entries(base + QStringList{QStringLiteral("1")}, 1), QStringList());
    QCOMPARE(entries(base + QStringList{QStringLiteral("2"), QStringLiteral("--yes")}, 1), QStringList());
    QCOMPARE(dump(), before);
    // value(1) is the first row after the header: 102 is deleted and its time now reads NT.
    QCOMPARE(entries(base + QStringList{QStringLiteral("1"), QStringLiteral("--yes")}).value(1),
             QStringLiteral("102,1,100 FREE,NT,,delete"));
    // Not entered: nothing to do; an event the member may not swim: refused.
    QCOMPARE(entries(base + QStringList{QStringLiteral("1")}).value(1), QStringLiteral("0,1,100 FREE,NT,,none"));
    // Event 5 requires sex 0, so Anna is refused with exit 1 and no output.
    QCOMPARE(entries(base + QStringList{QStringLiteral("5")}, 1), QStringList());
}

// Each row holds the arguments, the expected exit code and a piece of stderr. Option values that
// cannot be read (time, pool) exit 2, ids and codes that match nothing exit 1, and the messages
// name the missing id in brackets.
void TstEntriesCli::badInputWritesNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString add = QStringLiteral("add");
    QTest::newRow("unknown meet") << QStringList{add, QStringLiteral("--meet"), QStringLiteral("77"), QStringLiteral("--member"),
                                                 QStringLiteral("1"), QStringLiteral("--all")} << 1 << "(77)";
    QTest::newRow("unknown member") << QStringList{add, QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                                                   QStringLiteral("99"), QStringLiteral("--all")} << 1 << "(99)";
    // Anna's sex does not fit event 4, the medley relay.
    QTest::newRow("event not allowed") << QStringList{add, QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                                                      QStringLiteral("1"), QStringLiteral("--event"), QStringLiteral("4")} << 1
                                       << "keinem Wettkampf";
    QTest::newRow("unreadable time") << QStringList{add, QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                                                    QStringLiteral("1"), QStringLiteral("--event"), QStringLiteral("1"),
                                                    QStringLiteral("--time"), QStringLiteral("fast")} << 2 << "--time";
    QTest::newRow("unknown pool") << QStringList{add, QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                                                 QStringLiteral("1"), QStringLiteral("--event"), QStringLiteral("1"),
                                                 QStringLiteral("--pool"), QStringLiteral("Q")} << 2 << "--pool";
    QTest::newRow("unknown club") << QStringList{add, QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--member"),
                                                 QStringLiteral("1"), QStringLiteral("--all"), QStringLiteral("--club"),
                                                 QStringLiteral("XYZ")} << 1 << "XYZ";
    // Swimmer 98 and relay 55 do not exist in the club database.
    QTest::newRow("unknown leg swimmer") << QStringList{QStringLiteral("relay"), QStringLiteral("--meet"), QStringLiteral("10"),
                                                        QStringLiteral("--club"), QStringLiteral("SCA"), QStringLiteral("--event"),
                                                        QStringLiteral("4"), QStringLiteral("--swimmers"), QStringLiteral("2,98")}
                                         << 1 << "(98)";
    QTest::newRow("unknown relay") << QStringList{QStringLiteral("relay"), QStringLiteral("--meet"), QStringLiteral("10"),
                                                  QStringLiteral("--club"), QStringLiteral("SCA"), QStringLiteral("--event"),
                                                  QStringLiteral("4"), QStringLiteral("--relay"), QStringLiteral("55")}
                                   << 1 << "(55)";
}

// Calls runCli directly so that stdout can be checked as a whole: it must be empty, and the dump
// must stay unchanged.
void TstEntriesCli::badInputWritesNothing()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString before = dump();
    const auto r = runCli(QStringList{QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--db"), m_db, QStringLiteral("entries")} + args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QCOMPARE(dump(), before);
}

void TstEntriesCli::relayEventCheck()
{
    // The breaststroke leg's style is missing: only a stored relay adds it.
    QString codes;
    {
        db::TOxaADOConnection c;
        QVERIFY(c.OpenFile(m_db, db::TOxaADOConnection::OpenMode::ReadWrite));
        // Keeps the deleted style's relay count, distance and stroke, so that addedStyle can look
        // for a recreated copy.
        codes = c.SelectValue(QStringLiteral("select RELAYCOUNT||':'||DISTANCE||':'||STROKE from STYLES where STYLESID = 12"))->toString();
        QVERIFY(c.ExecSQL(QStringLiteral("delete from STYLES where STYLESID = 12")));
    }
    // Counts styles with those codes at ids 101 and above; after the forced store exactly one is
    // expected.
    const QString addedStyle = QStringLiteral("select count(*) from STYLES where STYLESID >= 101 and "
                                              "RELAYCOUNT||':'||DISTANCE||':'||STROKE = '%1'").arg(codes);
    const QString before = dump();
    // Ben and three women fail the men's medley relay; --force stores it as mixed.
    const QStringList args{QStringLiteral("relay"), QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--club"),
                           QStringLiteral("SCA"), QStringLiteral("--event"), QStringLiteral("4"), QStringLiteral("--swimmers"),
                           QStringLiteral("2,3,4,5"), QStringLiteral("--time"), QStringLiteral("2:20.00")};
    // Without --force the mixed team is refused with exit 1, a message containing Zusammensetzung,
    // and no change to the file.
    const auto refused = runCli(QStringList{QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--db"), m_db, QStringLiteral("entries")} + args);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("Zusammensetzung")), qPrintable(refused.err));
    QCOMPARE(dump(), before);
    // Stored with --force as relay 1 with sex X; its ages range from 30 to 36 and AGETOTAL is
    // 36+34+32+30 = 132.
    QCOMPARE(entries(args + QStringList{QStringLiteral("--force")}),
             (QStringList{QStringLiteral("RELAYSID,EVENT,STYLE,SEX,MINAGE,MAXAGE,AGETOTAL"),
                          QStringLiteral("1,4,4x50 MEDLEY,X,30,36,%1").arg(36 + 34 + 32 + 30)}));
    {
        db::TOxaADOConnection c;
        QVERIFY(c.OpenFile(m_db, db::TOxaADOConnection::OpenMode::ReadOnly));
        // Storing the relay recreated the missing leg style exactly once.
        QCOMPARE(c.SelectValue(addedStyle)->toInt(), 1);
    }
    // ENTRY_SEX keeps the event's sex 0, while the swimmers are listed in leg order as 2;3;4;5.
    QCOMPARE(entries({QStringLiteral("list"), QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--relays")}),
             (QStringList{QStringLiteral("RELAYSID,CLUB,TEAM,EVENT,STYLE,ENTRY_SEX,ENTRY_TIME,SWIMMERS"),
                          QStringLiteral("1,SCA,1,4,4x50 MEDLEY,%1,2:20.00,2;3;4;5").arg(swim::SexLetter(0))}));
    // Only Ben left: the relay now fits.
    QCOMPARE(entries({QStringLiteral("relay"), QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--club"),
                      QStringLiteral("SCA"), QStringLiteral("--event"), QStringLiteral("4"), QStringLiteral("--relay"),
                      QStringLiteral("1"), QStringLiteral("--swimmers"), QStringLiteral("2")}).value(1),
             QStringLiteral("1,4,4x50 MEDLEY,M,36,36,36"));
}

void TstEntriesCli::limitsListPrints()
{
    const QString pdf = m_dir.filePath(QStringLiteral("limits.pdf"));
    // CSV limits report for Anna and Ben only.
    const QStringList csv = entries({QStringLiteral("limits"), QStringLiteral("--meet"), QStringLiteral("10"),
                                     QStringLiteral("--member"), QStringLiteral("1,2")});
    QCOMPARE(csv.value(0), QStringLiteral("MEMBERSID,NAME,EVENT,STYLE,LIMIT_S,LIMIT_L,BEST,BEST_POOL,PLACE,DATE,PERCENT,QUALIFIED"));
    // Anna's 1:08.50 beats the 1:10.00 limit of event 1; Ben has no limited event.
    QCOMPARE(csv.value(1), QStringLiteral("1,Arm Anna,1,100 FREE,1:10.00,,1:08.50,S,Aarau,2026-03-01,%1,1")
                               .arg(swim::TimePercent(ParseSwimTime(u"1:10.00"), ParseSwimTime(u"1:08.50"))));
    // A member with no qualifying event gets one row with an empty EVENT field, followed by the
    // German notice.
    QVERIFY(csv.value(2).startsWith(QStringLiteral("2,Berg Ben,,Keine Limite erreicht")));
    // With no --member and with --out, the report is written as a PDF; its first page must carry
    // Anna's name, the German style name and her time.
    const auto r = runCli({QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("--db"), m_db, QStringLiteral("entries"), QStringLiteral("limits"),
                           QStringLiteral("--meet"), QStringLiteral("10"), QStringLiteral("--out"), pdf});
    QCOMPARE(r.exitCode, 0);
    const QString text = test::pdfText(pdf, 1);
    QVERIFY2(text.contains(QStringLiteral("Arm Anna")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("100m Freistil")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("1:08.50")), qPrintable(text));
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstEntriesCli)
#include "tst_entriescli.moc"
