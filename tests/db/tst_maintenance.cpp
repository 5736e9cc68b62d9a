// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "dbtestutil.h"

#include "core/datevalue.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/generator.h"
#include "db/maintenance.h"
#include "db/schema.h"
#include "support/days.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::db;
using zirmel::test::execOk;
using zirmel::test::selectInt;
using zirmel::test::day;

namespace {

// Every row of every table, for comparing two databases.
QString contents(TOxaADOConnection &c)
{
    // Each row is rendered with SQLite's quote() on every column, so NULL, '' and 0 stay distinct.
    // Two databases match only if values and types are equal. Tables follow schemaTables order,
    // and one row is written per line.
    QString out;
    for (const TableDef &t : schemaTables()) {
        QStringList cols;
        for (const ColumnDef &col : t.columns)
            cols << QStringLiteral("quote(%1)").arg(col.name);
        out += t.name + u'\n'
            + c.SelectList(QStringLiteral("select %1 from %2 order by 1").arg(cols.join(QStringLiteral(" || ',' || ")), t.name),
                           QString(), u'\n').value();
    }
    return out;
}

} // namespace

// Each slot works on a new club database that init opens in a TDmoClub and seeds with rows
// Maintenance is expected to repair.
class TstMaintenance : public QObject
{
    Q_OBJECT

private slots:
    // Rows are written through the module's connection after Open. The members and meets tables
    // are then refreshed and the caches dropped, so the module sees the SQL changes. The seeds
    // include a member with key 0, group code ZZ, role 4, club 9 and BIRTHDAYINYEAR 0, and group
    // counts 7 and 3 that do not match the members.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("club.db"));
        QFile::remove(m_path);
        QVERIFY(CreateClubDatabase(m_path).ok());
        m_module = std::make_unique<TDmoClub>();
        QVERIFY(m_module->Open(m_path).ok());
        TOxaADOConnection &c = m_module->connection();
        QVERIFY(execOk(c, QStringLiteral("insert into GROUPS (GROUPSID, NAME, MEMBERCOUNT) values ('A1', 'Anfänger', 7), ('B2', 'B', 3)")));
        QVERIFY(execOk(c, QStringLiteral("insert into CLUBS (CLUBSID, CODE) values (1, 'SCZ')")));
        QVERIFY(execOk(c, QStringLiteral("insert into ROLES (ROLESID, CODE) values (1, 'PRA')")));
        QVERIFY(execOk(c, QStringLiteral(
            "insert into MEMBERS (MEMBERSID, LASTNAME, SEX, BIRTHDATE, GROUPS, CLUBSID1, ROLESID1, ROLESID2, BIRTHDAYINYEAR) values "
            "(1, 'Ärni', 0, :PB1, 'A1, ZZ', 1, 1, 4, 0), (2, 'Bö', 1, :PB2, 'A1;B2', 9, 0, 0, 0), (0, 'Null', 1, :PB2, '', 1, 0, 0, 0)"),
            {{QStringLiteral("PB1"), day(2012, 3, 1)}, {QStringLiteral("PB2"), day(2011, 8, 20)}}));
        QVERIFY(execOk(c, QStringLiteral(
            "insert into MEETS (MEETSID, NAME, MINDATE, MAXDATE, POOL, AGECALCTYPE, AGEDATE, IPSYEAR, ETIMECORRECTION, LIMITCORRECTION) values "
            "(1, 'M', :PD1, :PD2, 0, 0, :PAGE, 1234, 0, 90)"),
            {{QStringLiteral("PD1"), day(2024, 3, 9)}, {QStringLiteral("PD2"), day(2024, 3, 10)}, {QStringLiteral("PAGE"), day(2024, 12, 31)}}));
        m_module->TblMembersShow().RefreshKeep();
        m_module->TblMeets().RefreshKeep();
        m_module->TblMeetsShow().RefreshKeep();
        m_module->dropCaches();
    }
    void cleanup() { m_module.reset(); }

    // The results seeded here are: result 1 with no date and no time, result 2 dated after the
    // meet, result 3 at the unknown meet 99, and result 4 with no style. There is also a relay of
    // two members with SEX 0. The counters are set to 50 for members and 1 for results, below the
    // used keys.
    void reorganisation()
    {
        TOxaADOConnection &c = m_module->connection();
        QVERIFY(execOk(c, QStringLiteral(
            "insert into RESULTS (RESULTSID, MEMBERSID, MEETSID, STYLESID, EVENTDATE, TOTALTIME) values "
            "(1, 1, 1, 2, NULL, NULL), (2, 2, 1, 2, :PLATE, 600000), (3, 1, 99, 2, :PLATE, 0), (4, 1, 1, NULL, 0, 0)"),
            {{QStringLiteral("PLATE"), day(2025, 1, 1)}}));
        QVERIFY(execOk(c, QStringLiteral("insert into SPLITS (RESULTSID, DISTANCE, SPLITTIME) values (3, 50, 1), (2, 50, 300000)")));
        QVERIFY(execOk(c, QStringLiteral("insert into RELAYS (RELAYSID, MEETSID, CLUBSID, STYLESID, SEX, TOTALTIME, AGETOTAL) values "
                                         "(1, 1, 1, 24, 0, 2400000, 0)")));
        QVERIFY(execOk(c, QStringLiteral("insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID) values (1, 1, 1), (1, 2, 2)")));
        QVERIFY(c.SetCounter(QStringLiteral("GEN_MEMBERSID"), 50).ok());
        QVERIFY(c.SetCounter(QStringLiteral("GEN_RESULTSID"), 1).ok());

        // Reorganise runs on the open module and reports what it changed. The module is still open
        // afterwards.
        auto report = Maintenance(*m_module).Reorganise();
        QVERIFY2(report.ok(), qPrintable(report.ok() ? QString() : report.error().message));
        QVERIFY(m_module->isOpen());
        TOxaADOConnection &d = m_module->connection();
        // Groups: unknown codes dropped, the counts recomputed.
        QCOMPARE(d.SelectValue(QStringLiteral("select GROUPS from MEMBERS where LASTNAME = 'Ärni'")).value().toString(), QStringLiteral("A1"));
        QCOMPARE(d.SelectList(QStringLiteral("select MEMBERCOUNT from GROUPS order by GROUPSID")).value(), QStringLiteral("2,1"));
        // Keys, clubs, roles and birthday numbers.
        QCOMPARE(selectInt(d, QStringLiteral("select MEMBERSID from MEMBERS where LASTNAME = 'Null'")), 51);
        QCOMPARE(selectInt(d, QStringLiteral("select CLUBSID1 from MEMBERS where LASTNAME = 'Bö'")), 0);
        QCOMPARE(d.SelectValue(QStringLiteral("select ROLESID1 || ROLESID2 from MEMBERS where MEMBERSID = 1")).value().toString(), QStringLiteral("10"));
        QCOMPARE(selectInt(d, QStringLiteral("select BIRTHDAYINYEAR from MEMBERS where MEMBERSID = 1")), 61);
        // Rows without key parts and orphans are gone, with their children.
        QCOMPARE(d.SelectList(QStringLiteral("select RESULTSID from RESULTS order by 1")).value(), QStringLiteral("1,2"));
        QCOMPARE(d.SelectList(QStringLiteral("select RESULTSID from SPLITS")).value(), QStringLiteral("2"));
        QCOMPARE(report->rowsWithoutKeyDeleted, 1);
        QCOMPARE(report->orphansDeleted, 2);
        // Times and dates.
        QCOMPARE(selectInt(d, QStringLiteral("select TOTALTIME from RESULTS where RESULTSID = 1")), 0);
        QCOMPARE(d.SelectValue(QStringLiteral("select EVENTDATE from RESULTS where RESULTSID = 1")).value().toDouble(), day(2024, 3, 9));
        QCOMPARE(d.SelectValue(QStringLiteral("select EVENTDATE from RESULTS where RESULTSID = 2")).value().toDouble(), day(2024, 3, 10));
        // The meet: point table, state and corrections.
        QCOMPARE(d.SelectValue(QStringLiteral("select MEETSTATE || '/' || ETIMECORRECTION || '/' || LIMITCORRECTION from MEETS")).value().toString(),
                 QStringLiteral("3/100/90"));
        QVERIFY(selectInt(d, QStringLiteral("select IPSYEAR from MEETS")) != 1234);
        QCOMPARE(report->meetsChanged, 1);
        // Members at the meet, relay ages (mixed relay of a 12 and a 12 year old) and counters.
        QCOMPARE(d.SelectList(QStringLiteral("select MEMBERSID || ':' || CLUBSID from MEMBERSMEETS order by 1")).value(),
                 QStringLiteral("1:1,2:1"));
        QCOMPARE(d.SelectValue(QStringLiteral("select SEX || '/' || MINAGE || '/' || MAXAGE || '/' || AGETOTAL from RELAYS")).value().toString(),
                 QStringLiteral("2/12/13/25"));
        // Each counter ends ahead of its table: results at 3 past key 2, members at 52 past key
        // 51, and OUTBOX at 1 for an empty table.
        QCOMPARE(d.NextId(QStringLiteral("GEN_RESULTSID")).value(), 3);
        QCOMPARE(d.NextId(QStringLiteral("GEN_MEMBERSID")).value(), 52);
        QCOMPARE(d.NextId(QStringLiteral("GEN_OUTBOXID")).value(), 1);

        // A second run finds nothing more to mend.
        auto again = Maintenance(*m_module).Reorganise();
        QVERIFY(again.ok());
        QCOMPARE(again->membersChanged, 0);
        QCOMPARE(again->orphansDeleted + again->rowsWithoutKeyDeleted + again->membersAtMeetsAdded + again->eventDatesMended, 0);
    }

    // meetBeforePost rejects every meet post, so Reorganise must fail with that message.
    // Afterwards no savepoint is left open and every row matches the snapshot. The module's meets
    // table also still shows ETIMECORRECTION 0, so nothing written before the failure survives.
    void failingReorganisationChangesNothing()
    {
        TOxaADOConnection &c = m_module->connection();
        const QString before = contents(c);
        m_module->meetBeforePost = [](DataRow &) { return core::Status(core::Error(QStringLiteral("the meet dialog says no"))); };
        auto report = Maintenance(*m_module).Reorganise();
        QVERIFY(!report);
        QCOMPARE(report.error().message, QStringLiteral("the meet dialog says no"));
        QCOMPARE(c.savepointDepth(), 0);
        QCOMPARE(contents(c), before);
        QVERIFY(m_module->TblMeets().locate(QStringLiteral("MEETSID"), 1));
        QCOMPARE(m_module->TblMeets().asInteger(QStringLiteral("ETIMECORRECTION")), 0);
    }

    // For swimmers of both sexes, SEX becomes 2. One known swimmer gives that swimmer's sex (0)
    // with min, max and total age all 12. When every swimmer is unknown, the stored sex is kept
    // and the ages become 0/99/0. With no swimmers, the stored sex 0 stays and the ages are
    // 0/99/0.
    void relayAges_data()
    {
        QTest::addColumn<QString>("swimmers");      // RELAYSPOS member ids
        QTest::addColumn<int>("storedSex");
        QTest::addColumn<QString>("expected");      // SEX/MINAGE/MAXAGE/AGETOTAL
        QTest::newRow("both sexes") << QStringLiteral("1,2") << 0 << QStringLiteral("2/12/13/25");
        QTest::newRow("one swimmer of 12") << QStringLiteral("1") << 1 << QStringLiteral("0/12/12/12");
        QTest::newRow("all unknown") << QStringLiteral("77,78") << 1 << QStringLiteral("1/0/99/0");
        QTest::newRow("nobody") << QString() << 0 << QStringLiteral("0/0/99/0");
    }
    // Relay 1 gets the swimmers of the row, with legs numbered from 1. Relay 2 never has swimmers,
    // and RelayAges is expected to update only relay 1.
    void relayAges()
    {
        QFETCH(QString, swimmers);
        QFETCH(int, storedSex);
        QFETCH(QString, expected);
        TOxaADOConnection &c = m_module->connection();
        QVERIFY(execOk(c, QStringLiteral("insert into RELAYS (RELAYSID, MEETSID, CLUBSID, STYLESID, SEX, TOTALTIME, AGETOTAL) values "
                                         "(1, 1, 1, 24, :PSEX, 2400000, 0), (2, 1, 1, 24, 1, 5, 0)"),
                       {{QStringLiteral("PSEX"), storedSex}}));
        int leg = 0;
        for (const QString &id : swimmers.split(u',', Qt::SkipEmptyParts))
            QVERIFY(execOk(c, QStringLiteral("insert into RELAYSPOS (RELAYSID, NUMB, MEMBERSID) values (1, :PN, :PM)"),
                           {{QStringLiteral("PN"), ++leg}, {QStringLiteral("PM"), id.toInt()}}));
        auto n = Maintenance(*m_module).RelayAges();
        QVERIFY(n.ok());
        QCOMPARE(*n, 1);    // relay 2 has no time
        QCOMPARE(c.SelectValue(QStringLiteral("select SEX || '/' || MINAGE || '/' || MAXAGE || '/' || AGETOTAL from RELAYS where RELAYSID = 1"))
                     .value().toString(),
                 expected);
    }

    // One row goes into each child table, on top of init's rows. DeleteAllData must leave every
    // table empty except STYLES with its 47 default styles and the single BSGLOBAL row, and must
    // reset the counters so members start at 1 again.
    void deleteAllData()
    {
        TOxaADOConnection &c = m_module->connection();
        for (const char *sql : {"insert into SPLITS (RESULTSID, DISTANCE) values (1, 50)", "insert into RSPLITS (RELAYSID, DISTANCE) values (1, 50)",
                                "insert into RELAYSPOS (RELAYSID, NUMB) values (1, 1)", "insert into RECORDS (RECORDSID) values (1)",
                                "insert into RRECORDS (RRECORDSID) values (1)", "insert into SESSIONS (SESSIONSID) values (1)",
                                "insert into EVENTS (EVENTSID) values (1)", "insert into REGISTRATIONS (REGISTRATIONSID) values (1)",
                                "insert into MEMBERSMEETS (MEMBERSID, MEETSID) values (1, 1)", "insert into TEAMS (TEAMSID) values (1)",
                                "insert into TEAMSPOS (TEAMSID, NUMB) values (1, 1)", "insert into JUDGES (JUDGESID) values (1)",
                                "insert into OUTBOX (OUTBOXID) values (1)"})
            QVERIFY(execOk(c, QString::fromLatin1(sql)));
        QVERIFY(c.SetCounter(QStringLiteral("GEN_MEMBERSID"), 9).ok());
        QVERIFY(Maintenance(*m_module).DeleteAllData().ok());
        for (const TableDef &t : schemaTables()) {
            const int n = selectInt(c, QStringLiteral("select count(*) from %1").arg(t.name));
            // These two tables keep rows. Every other table in the schema must be empty.
            if (t.name == u"STYLES")
                QCOMPARE(n, 47);
            else if (t.name == u"BSGLOBAL")
                QCOMPARE(n, 1);
            else
                QVERIFY2(n == 0, qPrintable(t.name));
        }
        QCOMPARE(c.NextId(QStringLiteral("GEN_MEMBERSID")).value(), 1);
    }

    // The same options and seed must give identical contents in two files, and generating onto an
    // existing file fails. The row counts follow the options, and no result time falls between 10
    // and 200000. Every counter is past its table's highest key, and a different seed gives
    // different contents.
    void generatorIsRepeatable()
    {
        GeneratorOptions o;
        o.members = 60;
        o.meets = 6;
        o.results = 400;
        o.seed = 42;
        const QString a = m_dir.filePath(QStringLiteral("a.db"));
        const QString b = m_dir.filePath(QStringLiteral("b.db"));
        auto sa = GenerateClubDatabase(a, o);
        QVERIFY2(sa.ok(), qPrintable(sa.ok() ? QString() : sa.error().message));
        QVERIFY(GenerateClubDatabase(b, o).ok());
        // b.db was just created, so a second generation into it must fail.
        QVERIFY(!GenerateClubDatabase(b, o));   // the file exists
        TOxaADOConnection ca, cb;
        QVERIFY(OpenClubDatabase(ca, a).ok());
        QVERIFY(OpenClubDatabase(cb, b).ok());
        QCOMPARE(contents(ca), contents(cb));
        QCOMPARE(selectInt(ca, QStringLiteral("select count(*) from RESULTS")), 400);
        QCOMPARE(selectInt(ca, QStringLiteral("select count(*) from MEMBERS")), 60);
        QVERIFY(selectInt(ca, QStringLiteral("select count(*) from SPLITS")) > 0);
        QVERIFY(selectInt(ca, QStringLiteral("select count(*) from RELAYSPOS")) > 0);
        QVERIFY(selectInt(ca, QStringLiteral("select count(*) from RESULTS where TOTALTIME > 10 and TOTALTIME < 200000")) == 0);
        // Every counter is ahead of its table.
        for (const CounterDef &d : counterTables())
            QVERIFY(ca.NextId(d.counter).value() > selectInt(ca, QStringLiteral("select coalesce(max(%1), 0) from %2").arg(d.keyField, d.table)));
        // Only the seed changes, so any difference in contents comes from the seed.
        o.seed = 43;
        const QString other = m_dir.filePath(QStringLiteral("c.db"));
        QVERIFY(GenerateClubDatabase(other, o).ok());
        TOxaADOConnection cc;
        QVERIFY(OpenClubDatabase(cc, other).ok());
        QVERIFY(contents(cc) != contents(cb));
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<TDmoClub> m_module;
};

QTEST_GUILESS_MAIN(TstMaintenance)
#include "tst_maintenance.moc"
