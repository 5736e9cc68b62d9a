// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "dbtestutil.h"

#include "db/clubdatabase.h"
#include "db/oxaadoconnection.h"
#include "db/schema.h"
#include "db/upgrade.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::db;
using zirmel::test::execOk;
using zirmel::test::selectInt;

namespace {

// Returns the table's column names sorted, so a comparison ignores column order; if the lookup
// fails, the single entry starting with "error: " can never match a list of real names, and the
// failure message shows the cause.
QStringList columnNames(TOxaADOConnection &c, const QString &table)
{
    QStringList names;
    const auto cols = c.tableColumns(table);
    if (!cols)
        return {QStringLiteral("error: ") + cols.error().message};
    for (const auto &col : *cols)
        names << col.name;
    names.sort();
    return names;
}

// Everything an upgrade could change: the structure and the rows it touches.
QString dump(TOxaADOConnection &c)
{
    // Joins every row of a query with newlines; a failing query becomes text starting with "error:
    // ", so a dump can still be compared and checked for that marker.
    auto list = [&c](const QString &sql) {
        auto r = c.SelectList(sql, QString(), u'\n');
        return r ? *r : QStringLiteral("error: ") + r.error().message;
    };
    // Type, name and creating SQL of every schema object, sorted by name, so a changed column
    // type, an added index or a new view changes the dump.
    QString out = list(QStringLiteral("select type || name || coalesce(sql, '') from sqlite_master order by name"));
    // Rows of the five tables an upgrade step can touch, read with no ORDER BY; two dumps of the
    // same unchanged file read them the same way.
    for (const char *t : {"MEMBERS", "EVENTS", "RELAYS", "FILTERS", "BSGLOBAL"})
        out += list(QStringLiteral("select * from %1").arg(QString::fromLatin1(t)));
    return out;
}

} // namespace

class TstUpgrade : public QObject
{
    Q_OBJECT

private slots:
    // m_dir is created once for the whole test object and init runs before each test, so the file
    // of the previous test is removed before a new database is opened in the same place.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("zirmel.db"));
        QFile::remove(m_path);
        QVERIFY(test::openFreshDatabase(m_c, m_dir));
    }
    // Also runs after tests that closed and reopened the connection themselves.
    void cleanup() { m_c.Close(); }

    // Starts from the legacy structure with rows whose values the steps convert, then calls
    // UpgradeStructure directly rather than through OpenClubDatabase.
    void fromNoVersion()
    {
        QVERIFY(test::makeLegacyStructure(m_c));
        QVERIFY(execOk(m_c, QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, NATION) values "
                                           "(1, 'A', 'SUI'), (2, 'B', 'FRA'), (3, 'C', 'GBR'), (4, 'D', NULL)")));
        QVERIFY(execOk(m_c, QStringLiteral("insert into EVENTS (EVENTSID, MEETSID, STYLESID, MINAGE) values "
                                           "(1, 1, 24, 80), (2, 1, 24, 79), (3, 1, 2, 80)")));
        QVERIFY(execOk(m_c, QStringLiteral("insert into RELAYS (RELAYSID, SEX, AGETOTAL) values (1, 1, 150)")));
        QVERIFY(UpgradeStructure(m_c).ok());

        // Reaching "2003.E" means every step up to the newest ran.
        QCOMPARE(m_c.GetGlobal(QStringLiteral("Version")).value(), QStringLiteral("2003.E"));
        // Every column of the newest structure is there, and nothing else.
        for (const char *t : {"MEMBERS", "FILTERS", "EVENTS", "RELAYS"}) {
            const QString table = QString::fromLatin1(t);
            QStringList wanted;
            // schemaTable is dereferenced without a check, so each of the four tables must be part
            // of the schema; the list is sorted like columnNames for the comparison.
            for (const ColumnDef &col : schemaTable(table)->columns)
                wanted << col.name;
            wanted.sort();
            QCOMPARE(columnNames(m_c, table), wanted);
        }
        // The old NATION was the address country; the step copies it to the nationality first.
        QCOMPARE(m_c.SelectList(QStringLiteral("select coalesce(ADDRESSNATION, '-') from MEMBERS order by MEMBERSID")).value(),
                 QStringLiteral("CH,FRA,UK,-"));
        // NATION keeps the old three-letter values unchanged, and a NULL stays NULL.
        QCOMPARE(m_c.SelectList(QStringLiteral("select coalesce(NATION, '-') from MEMBERS order by MEMBERSID")).value(),
                 QStringLiteral("SUI,FRA,GBR,-"));
        // Only event 1 (style 24, minimum age 80) gets 1; event 2 misses by one year of minimum
        // age and event 3 has another style, so both get 0.
        QCOMPARE(m_c.SelectList(QStringLiteral("select AGECALCTYPE from EVENTS order by EVENTSID")).value(), QStringLiteral("1,0,0"));
        // The relay's SEX 1 moves to ENTRYSEX, the entry ages get 0 and 99, and the old AGETOTAL
        // 150 is reset to 0.
        QCOMPARE(m_c.SelectList(QStringLiteral("select ENTRYSEX || '/' || ENTRYMINAGE || '/' || ENTRYMAXAGE || '/' || AGETOTAL from RELAYS"))
                     .value(),
                 QStringLiteral("1/0/99/0"));
        // The view exists after the upgrade and can be queried; with no record rows it counts 0.
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from V_RECORDTOPTIMES")), 0);
    }

    // The upgrade must be idempotent: a second direct run and a reopen through OpenClubDatabase
    // must both leave the dump identical to the first result.
    void secondRunChangesNothing()
    {
        QVERIFY(test::makeLegacyStructure(m_c));
        QVERIFY(execOk(m_c, QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, NATION) values (1, 'A', 'AUT')")));
        QVERIFY(UpgradeStructure(m_c).ok());
        const QString first = dump(m_c);
        QVERIFY(UpgradeStructure(m_c).ok());
        QCOMPARE(dump(m_c), first);
        m_c.Close();
        QVERIFY(OpenClubDatabase(m_c, m_path).ok());
        QCOMPARE(dump(m_c), first);
    }

    // The newest structure from init is turned back into a 2003.C shape by dropping and renaming
    // columns directly.
    void fromVersionC()
    {
        // A 2003.C file: NATION2 holds the nationality, NATION the address country, and the
        // filters lack GROUPS and ROLES.
        QVERIFY(execOk(m_c, QStringLiteral("alter table FILTERS drop column GROUPS")));
        QVERIFY(execOk(m_c, QStringLiteral("alter table FILTERS drop column ROLES")));
        QVERIFY(execOk(m_c, QStringLiteral("alter table MEMBERS rename column NATION to NATION2")));
        QVERIFY(execOk(m_c, QStringLiteral("alter table MEMBERS rename column ADDRESSNATION to NATION")));
        // Called after each direct structure change in these tests, before the upgrade or any
        // column lookup reads the tables.
        m_c.resetCaches();
        QVERIFY(m_c.SetGlobal(QStringLiteral("Version"), QStringLiteral("2003.C")).ok());
        QVERIFY(execOk(m_c, QStringLiteral("insert into MEMBERS (MEMBERSID, NATION, NATION2) values (1, 'NED', 'NED')")));
        QVERIFY(execOk(m_c, QStringLiteral("insert into EVENTS (EVENTSID, AGECALCTYPE) values (1, 5)")));
        // These values would change if step 1 ran again; fromNoVersion shows it resets AGETOTAL to
        // 0.
        QVERIFY(execOk(m_c, QStringLiteral("insert into RELAYS (RELAYSID, ENTRYMAXAGE, AGETOTAL) values (1, 50, 77)")));
        QVERIFY(UpgradeStructure(m_c).ok());
        // Steps 4 and 5 ran ...
        QVERIFY(columnNames(m_c, QStringLiteral("FILTERS")).contains(QStringLiteral("GROUPS")));
        // The old NATION "NED" was converted into ADDRESSNATION as "NL", and NATION2 became the
        // new NATION.
        QCOMPARE(m_c.SelectValue(QStringLiteral("select ADDRESSNATION || '/' || NATION from MEMBERS")).value().toString(),
                 QStringLiteral("NL/NED"));
        // ... and step 1 did not.
        QCOMPARE(selectInt(m_c, QStringLiteral("select AGECALCTYPE from EVENTS")), 5);
        QCOMPARE(selectInt(m_c, QStringLiteral("select ENTRYMAXAGE from RELAYS")), 50);
        QCOMPARE(selectInt(m_c, QStringLiteral("select AGETOTAL from RELAYS")), 77);
    }

    // Versions after 2003.E in year, in letter, and a bare "3": each must be refused.
    void newerVersionIsRefused_data()
    {
        QTest::addColumn<QString>("version");
        QTest::newRow("2004.A") << QStringLiteral("2004.A");
        QTest::newRow("2003.F") << QStringLiteral("2003.F");
        QTest::newRow("3") << QStringLiteral("3");
    }
    // The file's bytes are read after closing, so the comparison at the end proves a refused open
    // writes nothing at all.
    void newerVersionIsRefused()
    {
        QFETCH(QString, version);
        QVERIFY(m_c.SetGlobal(QStringLiteral("Version"), version).ok());
        m_c.Close();
        const QByteArray before = test::readFile(m_path);
        auto st = OpenClubDatabase(m_c, m_path);
        QVERIFY(!st);
        QCOMPARE(st.error().message, QStringLiteral("Incompatible database!"));
        // A refused open leaves the connection closed, not half open.
        QVERIFY(!m_c.isOpen());
        QCOMPARE(test::readFile(m_path), before);
    }

    // A version row that is not a version, or that the tables contradict, would run the steps
    // over data that has them already (ages reset, nations renamed): such files stay as they are.
    void unknownVersionIsRefused_data()
    {
        // Each row spoils the version in one way: a missing row, an empty or NULL value, a
        // five-digit year, a lowercase letter, a leading blank, or an older version on newest
        // tables.
        QTest::addColumn<QString>("sql");
        QTest::newRow("missing") << QStringLiteral("delete from BSGLOBAL where NAME = 'Version'");
        QTest::newRow("empty") << QStringLiteral("update BSGLOBAL set DATA = '' where NAME = 'Version'");
        QTest::newRow("null") << QStringLiteral("update BSGLOBAL set DATA = NULL where NAME = 'Version'");
        QTest::newRow("10000.A") << QStringLiteral("update BSGLOBAL set DATA = '10000.A' where NAME = 'Version'");
        QTest::newRow("2003.e") << QStringLiteral("update BSGLOBAL set DATA = '2003.e' where NAME = 'Version'");
        QTest::newRow("blank") << QStringLiteral("update BSGLOBAL set DATA = ' 2003.E' where NAME = 'Version'");
        QTest::newRow("older than the tables") << QStringLiteral("update BSGLOBAL set DATA = '2003.D' where NAME = 'Version'");
    }
    void unknownVersionIsRefused()
    {
        QFETCH(QString, sql);
        // Gives a wrongly run step 1 a value it would change; the byte comparison below catches
        // any write.
        QVERIFY(execOk(m_c, QStringLiteral("insert into EVENTS (EVENTSID, AGECALCTYPE) values (1, 2)")));
        QVERIFY(execOk(m_c, sql));
        m_c.Close();
        const QByteArray before = test::readFile(m_path);
        auto st = OpenClubDatabase(m_c, m_path);
        QVERIFY(!st);
        QCOMPARE(st.error().message, QStringLiteral("Incompatible database!"));
        QVERIFY(!m_c.isOpen());
        QCOMPARE(test::readFile(m_path), before);
    }

    // A 2003.D file has the old nation columns but already has FILTERS.GROUPS, which the insert
    // below fills.
    void fromVersionDKeepsTheData()
    {
        // A 2003.D file with rows in every table a step touches.
        QVERIFY(execOk(m_c, QStringLiteral("alter table MEMBERS rename column NATION to NATION2")));
        QVERIFY(execOk(m_c, QStringLiteral("alter table MEMBERS rename column ADDRESSNATION to NATION")));
        m_c.resetCaches();
        QVERIFY(m_c.SetGlobal(QStringLiteral("Version"), QStringLiteral("2003.D")).ok());
        QVERIFY(execOk(m_c, QStringLiteral("insert into MEMBERS (MEMBERSID, NATION, NATION2, LASTMEDICAL) values "
                                           "(1, 'GER', 'GER', 40000), (2, 'FRA', 'SUI', NULL), (3, NULL, NULL, NULL)")));
        QVERIFY(execOk(m_c, QStringLiteral("insert into EVENTS (EVENTSID, AGECALCTYPE, LIMITMIN4) values (1, 2, 100), (2, 0, 0)")));
        QVERIFY(execOk(m_c, QStringLiteral("insert into RELAYS (RELAYSID, ENTRYSEX, AGETOTAL) values (1, 2, 160)")));
        QVERIFY(execOk(m_c, QStringLiteral("insert into FILTERS (FILTERSID, NAME, GROUPS) values (5, 'Masters', 'M')")));
        // Row counts of the four tables joined by "/", taken before and after the upgrade, so a
        // lost or duplicated row shows up.
        const auto counts = [this] {
            return m_c.SelectValue(QStringLiteral("select (select count(*) from MEMBERS) || '/' || (select count(*) from EVENTS) || '/' "
                                                  "|| (select count(*) from RELAYS) || '/' || (select count(*) from FILTERS where NAME = 'Masters')"))
                .value()
                .toString();
        };
        QCOMPARE(counts(), QStringLiteral("3/2/1/1"));
        m_c.Close();
        // The upgrade here runs as part of opening the file.
        QVERIFY(OpenClubDatabase(m_c, m_path).ok());
        QCOMPARE(m_c.GetGlobal(QStringLiteral("Version")).value(), QStringLiteral("2003.E"));
        QCOMPARE(counts(), QStringLiteral("3/2/1/1"));
        // Member 1: GER in NATION becomes DE in ADDRESSNATION and NATION2 GER becomes NATION;
        // member 2 keeps FRA and takes SUI; member 3, all NULL, reads "--".
        QCOMPARE(m_c.SelectList(QStringLiteral("select coalesce(ADDRESSNATION, '-') || coalesce(NATION, '-') from MEMBERS order by MEMBERSID"))
                     .value(),
                 QStringLiteral("DEGER,FRASUI,--"));
        // The events keep AGECALCTYPE 2 and LIMITMIN4 100, so step 1 did not run over 2003.D data.
        QCOMPARE(m_c.SelectList(QStringLiteral("select AGECALCTYPE || ':' || LIMITMIN4 from EVENTS order by EVENTSID")).value(),
                 QStringLiteral("2:100,0:0"));
        QCOMPARE(m_c.SelectValue(QStringLiteral("select ENTRYSEX || ':' || AGETOTAL from RELAYS")).value().toString(),
                 QStringLiteral("2:160"));
    }

    // A file with BSGLOBAL, a version row and a MEMBERS table of foreign columns must be refused
    // as not a club database and left byte for byte as it was.
    void otherProgramsFileIsLeftAlone()
    {
        // Tables named like two of ours do not make a club database.
        m_c.Close();
        QFile::remove(m_path);
        // The file was removed just before, so CreateFile starts from an empty database instead of
        // the fresh club structure.
        QVERIFY(m_c.CreateFile(m_path).ok());
        QVERIFY(execOk(m_c, QStringLiteral("create table BSGLOBAL (NAME text, DATA text)")));
        QVERIFY(execOk(m_c, QStringLiteral("create table MEMBERS (ID integer, NAME text)")));
        QVERIFY(execOk(m_c, QStringLiteral("insert into BSGLOBAL values ('Version', '2003.C')")));
        m_c.Close();
        const QByteArray before = test::readFile(m_path);
        auto st = OpenClubDatabase(m_c, m_path);
        QVERIFY(!st);
        QVERIFY2(st.error().message.contains(QStringLiteral("not a Zirmel database")), qPrintable(st.error().message));
        QCOMPARE(test::readFile(m_path), before);
    }

    // An upgrade that fails partway must roll back everything: no savepoint stays open, the dump
    // is unchanged, and a column the upgrade adds is missing too.
    void failingStepLeavesFileAsItWas()
    {
        QVERIFY(test::makeLegacyStructure(m_c));
        // An index on a column of the wrong type: re-creating the column cannot drop the old one.
        QVERIFY(execOk(m_c, QStringLiteral("alter table EVENTS add column AGECALCTYPE VARCHAR(5)")));
        QVERIFY(execOk(m_c, QStringLiteral("create index IX_TEST on EVENTS (AGECALCTYPE)")));
        m_c.resetCaches();
        const QString before = dump(m_c);
        // If the dump already held an error text, two equal error texts would make the comparison
        // below pass without comparing anything real.
        QVERIFY2(!before.contains(QStringLiteral("error:")), qPrintable(before));
        auto st = UpgradeStructure(m_c);
        QVERIFY(!st);
        QVERIFY2(st.error().message.contains(QStringLiteral("AGECALCTYPE")), qPrintable(st.error().message));
        // Depth 0 means every savepoint the upgrade opened was closed again on the failing path.
        QCOMPARE(m_c.savepointDepth(), 0);
        QCOMPARE(dump(m_c), before);
        QVERIFY(!columnNames(m_c, QStringLiteral("MEMBERS")).contains(QStringLiteral("LASTMEDICAL")));
    }

    // EnsureColumn re-creates a column whose type or width differs, adds a missing one, and leaves
    // a matching one alone.
    void ensureColumn()
    {
        QVERIFY(execOk(m_c, QStringLiteral("create table T (ID INTEGER PRIMARY KEY, A VARCHAR(10), B INTEGER)")));
        // A doubled quote and a non-ASCII letter check that values survive the column re-creation
        // unchanged.
        QVERIFY(execOk(m_c, QStringLiteral("insert into T values (1, 'Zoë''s', 7)")));
        m_c.resetCaches();
        // width differs: re-created, values kept
        QVERIFY(EnsureColumn(m_c, QStringLiteral("T"), QStringLiteral("A"), FieldType::String, 20).ok());
        // type differs
        QVERIFY(EnsureColumn(m_c, QStringLiteral("T"), QStringLiteral("B"), FieldType::Float).ok());
        // missing: added; booleans read false in existing rows
        QVERIFY(EnsureColumn(m_c, QStringLiteral("T"), QStringLiteral("C"), FieldType::Boolean).ok());
        // same: nothing
        QVERIFY(EnsureColumn(m_c, QStringLiteral("T"), QStringLiteral("A"), FieldType::String, 20).ok());
        const auto result = m_c.tableColumns(QStringLiteral("T"));
        QVERIFY(result.ok());
        const auto &cols = *result;
        // ID, A, B and C: re-creating A kept it at its place, with the new width 20.
        QCOMPARE(cols.size(), 4);
        QCOMPARE(cols.at(1).name, QStringLiteral("A"));
        QCOMPARE(cols.at(1).declaredType, QStringLiteral("VARCHAR(20)"));
        // B as Float reads back as 7.0, and the added Boolean C reads 0 in the existing row.
        QCOMPARE(m_c.SelectValue(QStringLiteral("select A || '/' || B || '/' || C from T")).value().toString(),
                 QStringLiteral("Zoë's/7.0/0"));
        // An unsupported field type fails with this message and adds no column; the count of 4
        // below confirms that.
        auto bad = EnsureColumn(m_c, QStringLiteral("T"), QStringLiteral("D"), FieldType::Variant);
        QVERIFY(!bad);
        QCOMPARE(bad.error().message, QStringLiteral("Unbekannter Feldtyp!"));
        // a rename of a missing column is ignored
        RenameColumn(m_c, QStringLiteral("T"), QStringLiteral("NOPE"), QStringLiteral("X"));
        // Still 4 columns, so the ignored rename changed nothing and D was never added.
        QCOMPARE(m_c.tableColumns(QStringLiteral("T")).value().size(), 4);
    }

private:
    // One directory for the whole test object; init removes and recreates the file inside it for
    // each test.
    QTemporaryDir m_dir;
    QString m_path;
    // Shared connection, opened in init and closed in cleanup; several tests close and reopen it
    // themselves.
    TOxaADOConnection m_c;
};

// Runs the slots without a GUI application object.
QTEST_GUILESS_MAIN(TstUpgrade)
#include "tst_upgrade.moc"
