// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "dbtestutil.h"

#include "core/oxacontainers.h"
#include "db/clubdatabase.h"
#include "db/collation.h"
#include "db/oxaadoconnection.h"
#include "db/schema.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace zirmel;
using namespace zirmel::db;
using zirmel::test::execOk;
using zirmel::test::selectInt;

// Each test runs on a new club database: init creates zirmel.db in the shared temporary directory
// and opens it on m_c, and cleanup closes and deletes it, because creating refuses a file that
// already exists, as createRefusesExistingFile checks.
class TstConnection : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(test::openFreshDatabase(m_c, m_dir));
    }
    void cleanup()
    {
        m_c.Close();
        QFile::remove(m_dir.filePath(QStringLiteral("zirmel.db")));
    }

    void statementTexts()
    {
        // insertText builds one parameter per column by putting P before the column name, in the
        // given order; NewInsert prepares the same text.
        QCOMPARE(TOxaADOConnection::insertText(QStringLiteral("CLUBS"), QStringLiteral("CLUBSID,CODE,LSC,NAME")),
                 QStringLiteral("insert into CLUBS (CLUBSID,CODE,LSC,NAME) values (:PCLUBSID,:PCODE,:PLSC,:PNAME)"));
        auto q = m_c.NewInsert(QStringLiteral("CLUBS"), QStringLiteral("CLUBSID,CODE,LSC,NAME"));
        QCOMPARE(q->sql(), QStringLiteral("insert into CLUBS (CLUBSID,CODE,LSC,NAME) values (:PCLUBSID,:PCODE,:PLSC,:PNAME)"));
        QCOMPARE(TOxaADOConnection::updateText(QStringLiteral("BSGLOBAL"), QStringLiteral("DATA"), QStringLiteral("NAME = :PNAME")),
                 QStringLiteral("update BSGLOBAL set DATA = :PDATA where NAME = :PNAME"));
        // With an empty condition no where clause is written, and the set list still ends in a
        // space.
        QCOMPARE(TOxaADOConnection::updateText(QStringLiteral("RELAYS"), QStringLiteral("MINAGE,MAXAGE"), QString()),
                 QStringLiteral("update RELAYS set MINAGE = :PMINAGE, MAXAGE = :PMAXAGE "));
    }

    void parameterNames()
    {
        QStringList names;
        // Only placeholders outside quoted text, bracketed names and line comments become question
        // marks; the names are collected in order of appearance with their case kept.
        const QString sql = translateNamedParameters(
            QStringLiteral("select * from X where A = :PA and B = ':PNOT' and [C:D] = :pa and E = :PE -- :PX\n"), &names);
        QCOMPARE(names, (QStringList{QStringLiteral("PA"), QStringLiteral("pa"), QStringLiteral("PE")}));
        QCOMPARE(sql, QStringLiteral("select * from X where A = ? and B = ':PNOT' and [C:D] = ? and E = ? -- :PX\n"));

        // The same name twice (in any case) is one parameter bound at both places.
        auto q = m_c.NewQuery(QStringLiteral("select :PV + :pv as S"));
        // PV and pv count once, and setParam finds that parameter under a third spelling, so 21
        // bound at both places gives 42; a name not in the statement is refused.
        QCOMPARE(q->paramNames().size(), 1);
        QVERIFY(q->setParam(QStringLiteral("Pv"), 21));
        QVERIFY(!q->setParam(QStringLiteral("PNONE"), 1));
        QVERIFY(q->open().ok());
        // The alias S is read back as s, so field names are looked up without regard to case.
        QCOMPARE(q->asInteger(QStringLiteral("s")), 42);
    }

    void globals()
    {
        // A new database holds the current structure version in BSGLOBAL.
        QCOMPARE(m_c.GetGlobal(QStringLiteral("Version")).value(), currentStructureVersion);
        // Setting a global to the empty text removes its row instead of storing an empty value, as
        // the count shows; reading a missing global gives an empty text.
        QVERIFY(m_c.SetGlobal(QStringLiteral("Version"), QString()).ok());
        QCOMPARE(m_c.GetGlobal(QStringLiteral("Version")).value(), QString());
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from BSGLOBAL where NAME = 'Version'")), 0);
        // A second SetGlobal on the same name replaces the value, so with Version removed exactly
        // one row is left; the apostrophe in the name must reach the statement as data.
        QVERIFY(m_c.SetGlobal(QStringLiteral("It's"), QStringLiteral("a")).ok());
        QVERIFY(m_c.SetGlobal(QStringLiteral("It's"), QStringLiteral("b")).ok());
        QCOMPARE(m_c.GetGlobal(QStringLiteral("It's")).value(), QStringLiteral("b"));
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from BSGLOBAL")), 1);
    }

    void selectHelpers()
    {
        const QString none = QStringLiteral("select CLUBSID from CLUBS where CLUBSID = 99");
        // SelectValue returns its third argument when the query finds no row.
        QCOMPARE(m_c.SelectValue(none, QString(), -1).value().toInt(), -1);
        QCOMPARE(m_c.SelectValue(none, QString(), 7).value().toInt(), 7);
        QVERIFY(execOk(m_c, QStringLiteral("insert into CLUBS (CLUBSID, CODE) values (1, NULL), (2, 'B'), (3, 'C')")));
        // a null value and a missing field give the default too
        QCOMPARE(m_c.SelectValue(QStringLiteral("select CODE from CLUBS where CLUBSID = 1"), QString(), -1).value().toInt(), -1);
        // The second argument names the field to read; a name not in the result gives the default
        // as well.
        QCOMPARE(m_c.SelectValue(QStringLiteral("select CODE from CLUBS where CLUBSID = 2"), QStringLiteral("NOPE"), -1).value().toInt(), -1);
        // SelectList joins the first column of all rows with commas; no rows gives an empty text.
        QCOMPARE(m_c.SelectList(QStringLiteral("select CLUBSID from CLUBS order by CLUBSID")).value(), QStringLiteral("1,2,3"));
        QCOMPARE(m_c.SelectList(none).value(), QString());
        core::TOxaStringList list;
        // Fills the list with CODE as text and CLUBSID as each entry's number, so entry 1 is club
        // 3 with code C.
        QVERIFY(m_c.SelectIntoStrings(QStringLiteral("select CODE, CLUBSID from CLUBS where CLUBSID > 1 order by CLUBSID"), list,
                                      QStringLiteral("CODE"), QStringLiteral("CLUBSID")).ok());
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.at(1), QStringLiteral("C"));
        QCOMPARE(list.numberAt(1), 3);
        // ExecSQL's value is the number of rows changed: clubs 2 and 3.
        QCOMPARE(m_c.ExecSQL(QStringLiteral("update CLUBS set LSC = 'x' where CLUBSID > 1")).value(), 2);
        // A failing statement comes back as an error whose message names the unknown table.
        auto bad = m_c.ExecSQL(QStringLiteral("update NOSUCHTABLE set A = 1"));
        QVERIFY(!bad);
        QVERIFY(bad.error().message.contains(QStringLiteral("NOSUCHTABLE")));
    }

    void counters()
    {
        // NextId steps each counter name on its own, starting so that the first number given is 1.
        QCOMPARE(m_c.NextId(QStringLiteral("GEN_MEMBERSID")).value(), 1);
        QCOMPARE(m_c.NextId(QStringLiteral("GEN_MEMBERSID")).value(), 2);
        QCOMPARE(m_c.NextId(QStringLiteral("GEN_CLUBSID")).value(), 1);
        // SetCounter sets the last number given out, so 40 makes the next one 41; it also creates
        // a counter that does not exist yet, here one with an apostrophe in its name.
        QVERIFY(m_c.SetCounter(QStringLiteral("GEN_MEMBERSID"), 40).ok());
        QCOMPARE(m_c.NextId(QStringLiteral("GEN_MEMBERSID")).value(), 41);
        QVERIFY(m_c.SetCounter(QStringLiteral("GEN_NEW'ONE"), 5).ok());
        QCOMPARE(m_c.NextId(QStringLiteral("GEN_NEW'ONE")).value(), 6);
        // A counter taken inside a transaction that rolls back is given out again.
        {
            // The Transaction is destroyed without commit, which rolls back the counter step taken
            // inside it.
            Transaction tx(m_c);
            QCOMPARE(m_c.NextId(QStringLiteral("GEN_CLUBSID")).value(), 2);
        }
        QCOMPARE(m_c.NextId(QStringLiteral("GEN_CLUBSID")).value(), 2);
        // No savepoint is left open after the scope ends.
        QCOMPARE(m_c.savepointDepth(), 0);
    }

    void nestedTransactions()
    {
        {
            Transaction outer(m_c);
            QVERIFY(execOk(m_c, QStringLiteral("insert into ROLES (ROLESID, CODE) values (1, 'A')")));
            {
                // The inner rollback undoes only role B; the outer commit keeps role A.
                Transaction inner(m_c);
                QVERIFY(execOk(m_c, QStringLiteral("insert into ROLES (ROLESID, CODE) values (2, 'B')")));
                inner.rollback();
            }
            QVERIFY(outer.commit().ok());
        }
        QCOMPARE(m_c.SelectList(QStringLiteral("select CODE from ROLES order by ROLESID")).value(), QStringLiteral("A"));
    }

    void namesThroughStatements_data()
    {
        QTest::addColumn<QString>("name");
        // Apostrophes, non-ASCII letters, text that looks like SQL and text that looks like a
        // parameter or placeholder must all pass through parameters unchanged.
        QTest::newRow("apostrophe") << QStringLiteral("O'Brien");
        QTest::newRow("umlauts") << QStringLiteral("Müller-Lüdenscheidt");
        QTest::newRow("both") << QStringLiteral("D'Ärger; drop table MEMBERS --");
        QTest::newRow("quotes") << QStringLiteral("\"Zoë\" :PNAME ?");
    }
    void namesThroughStatements()
    {
        QFETCH(QString, name);
        auto ins = m_c.NewInsert(QStringLiteral("MEMBERS"), QStringLiteral("MEMBERSID,LASTNAME"));
        ins->setParam(QStringLiteral("PMEMBERSID"), 1);
        ins->setParam(QStringLiteral("PLASTNAME"), name);
        QVERIFY(ins->execSQL().ok());
        // The same text serves as parameter value in the select and the update condition and as a
        // global name, and must match the stored value exactly.
        const TOxaParams p{{QStringLiteral("PNAME"), name}};
        QCOMPARE(selectInt(m_c, QStringLiteral("select MEMBERSID from MEMBERS where LASTNAME = :PNAME"), p), 1);
        auto upd = m_c.NewUpdate(QStringLiteral("MEMBERS"), QStringLiteral("FIRSTNAME"), QStringLiteral("LASTNAME = :PLASTNAME"));
        upd->setParam(QStringLiteral("PFIRSTNAME"), name);
        upd->setParam(QStringLiteral("PLASTNAME"), name);
        QCOMPARE(upd->execSQL().value(), 1);
        QCOMPARE(m_c.SelectValue(QStringLiteral("select FIRSTNAME from MEMBERS where MEMBERSID = 1")).value().toString(), name);
        QVERIFY(m_c.SetGlobal(name, name).ok());
        QCOMPARE(m_c.GetGlobal(name).value(), name);
        // The SQL-like row left the table intact with its single member.
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from MEMBERS")), 1);
    }

    void nameCollation()
    {
        // Names compare without case, with marked letters folded to their base letter and ß to ss.
        QCOMPARE(compareNames(u"Ärger", u"arger"), 0);
        QVERIFY(compareNames(u"Äpfel", u"Ast") < 0);
        QVERIFY(compareNames(u"Zebra", u"äffchen") > 0);
        QCOMPARE(compareNames(u"STRAßE", u"strasse"), 0);
        QCOMPARE(compareNames(u"Çelik", u"celik"), 0);
        QCOMPARE(foldName(u"Ölberg"), QStringLiteral("olberg"));

        const QStringList names{QStringLiteral("Zeller"), QStringLiteral("Äbi"), QStringLiteral("abt"),
                                QStringLiteral("Ober"), QStringLiteral("Öhler"), QStringLiteral("Adam")};
        int id = 1;
        for (const QString &n : names)
            QVERIFY(execOk(m_c, QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME) values (:PID, :PNAME)"),
                           {{QStringLiteral("PID"), id++}, {QStringLiteral("PNAME"), n}}));
        // Sorting uses the folded form abi, abt, adam, ober, ohler, zeller, so Äbi comes before
        // abt and Öhler between Ober and Zeller.
        QCOMPARE(m_c.SelectList(QStringLiteral("select LASTNAME from MEMBERS order by LASTNAME")).value(),
                 QStringLiteral("Äbi,abt,Adam,Ober,Öhler,Zeller"));
        // Equality and ranges follow the same rule.
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from MEMBERS where LASTNAME = 'ohler'")), 1);
        // Ober and Öhler fall in the range because Ö folds to o.
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from MEMBERS where LASTNAME between 'O' and 'OZZZZZ'")), 2);
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // The text and empty files lack a database header; the damaged case has a valid SQLite
        // header followed by junk.
        QTest::newRow("text") << QByteArray("name;club\nA;B\n") << QStringLiteral("not a Zirmel database");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("not a Zirmel database");
        QTest::newRow("damaged") << QByteArray("SQLite format 3\0", 16) + QByteArray(200, 'x') << QStringLiteral("cannot be read");
    }
    void badFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        const QString path = m_dir.filePath(QStringLiteral("x.db"));
        test::writeFile(path, content);
        TOxaADOConnection c;
        auto st = OpenClubDatabase(c, path);
        // A refused file leaves the connection closed, the file byte for byte unchanged and no
        // write-ahead log beside it.
        QVERIFY(!st);
        QVERIFY2(st.error().message.contains(message), qPrintable(st.error().message));
        QVERIFY(!c.isOpen());
        QCOMPARE(test::readFile(path), content);
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        QFile::remove(path);
    }

    void foreignSqliteFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("other.sqlite"));
        {
            TOxaADOConnection other;
            // A valid SQLite file without the club tables, written by a separate connection that
            // closes at the end of the scope.
            QVERIFY(other.CreateFile(path).ok());
            QVERIFY(execOk(other, QStringLiteral("create table NOTES (ID INTEGER, TEXT VARCHAR(20))")));
        }
        const QByteArray before = test::readFile(path);
        TOxaADOConnection c;
        auto st = OpenClubDatabase(c, path);
        QVERIFY(!st);
        QVERIFY2(st.error().message.contains(QStringLiteral("not a Zirmel database")), qPrintable(st.error().message));
        QCOMPARE(test::readFile(path), before);
    }

    void missingAndProtectedFiles()
    {
        TOxaADOConnection c;
        const QString missing = m_dir.filePath(QStringLiteral("none.db"));
        // Opening a missing file fails with NotFound and does not create it.
        auto st = c.OpenFile(missing);
        QVERIFY(!st);
        QCOMPARE(st.error().code, core::Error::NotFound);
        QVERIFY(!QFile::exists(missing));

        // The super-user can write a read-only file, so the write-protection case would not fail.
        if (::geteuid() == 0)
            QSKIP("file permissions do not bind the super-user");
        const QString path = m_dir.filePath(QStringLiteral("ro.db"));
        QVERIFY(CreateClubDatabase(path).ok());
        QFile::setPermissions(path, QFile::ReadOwner);
        const QByteArray before = test::readFile(path);
        st = OpenClubDatabase(c, path);
        // Write permission comes back before any check can end the test, so a failure does not
        // leave the file read-only.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!st);
        QVERIFY2(st.error().message.contains(QStringLiteral("write-protected")), qPrintable(st.error().message));
        QCOMPARE(test::readFile(path), before);
    }

    void lockedFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("locked.db"));
        QVERIFY(CreateClubDatabase(path).ok());
        TOxaADOConnection holder;
        QVERIFY(holder.OpenFile(path).ok());
        // In WAL mode a writer does not block readers; with a rollback journal, exclusive locking
        // mode and an exclusive transaction no other connection can read the file.
        QVERIFY(execOk(holder, QStringLiteral("PRAGMA journal_mode = DELETE")));
        QVERIFY(execOk(holder, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        QVERIFY(execOk(holder, QStringLiteral("BEGIN EXCLUSIVE")));
        TOxaADOConnection c;
        auto st = OpenClubDatabase(c, path);
        QVERIFY(!st);
        QVERIFY2(st.error().message.contains(QStringLiteral("locked")), qPrintable(st.error().message));
        // The commit releases the lock before holder goes out of scope.
        QVERIFY(execOk(holder, QStringLiteral("COMMIT")));
    }

    void compactFile()
    {
        // Two hundred rows of 500 characters, of which all but five are deleted, leave free space
        // for compaction to remove.
        for (int i = 1; i <= 200; ++i)
            QVERIFY(execOk(m_c, QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, NOTES) values (:PID, 'Ä', :PN)"),
                           {{QStringLiteral("PID"), i}, {QStringLiteral("PN"), QString(500, u'x')}}));
        QVERIFY(execOk(m_c, QStringLiteral("delete from MEMBERS where MEMBERSID > 5")));
        const QString path = m_c.fileName();
        // CompactFile works on a path, so the connection is closed before and reopened after.
        m_c.Close();
        const qint64 before = QFileInfo(path).size();
        QVERIFY(TOxaADOConnection::CompactFile(path).ok());
        QVERIFY(QFileInfo(path).size() < before);
        // No working copy with the $$$ prefix is left behind.
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("$$$zirmel.db"))));
        QVERIFY(OpenClubDatabase(m_c, path).ok());
        // 'a' finds the five rows named Ä because equality uses the folded name.
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from MEMBERS where LASTNAME = 'a'")), 5);

        // A file that cannot be compacted stays as it was.
        m_c.Close();
        const QString text = m_dir.filePath(QStringLiteral("notes.db"));
        test::writeFile(text, "just text");
        // A file that is not a database fails to compact and keeps its content.
        QVERIFY(!TOxaADOConnection::CompactFile(text));
        QCOMPARE(test::readFile(text), QByteArray("just text"));
    }

    void createRefusesExistingFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("exists.db"));
        test::writeFile(path, "keep me");
        QVERIFY(!CreateClubDatabase(path));
        QCOMPARE(test::readFile(path), QByteArray("keep me"));
    }

    void newDatabase()
    {
        // The tables match the schema's definition list of 25; there are two views, 47 preset
        // STYLES rows, and the file uses write-ahead logging.
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from sqlite_master where type = 'table'")),
                 int(schemaTables().size()));
        QCOMPARE(schemaTables().size(), 25);
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from sqlite_master where type = 'view'")), 2);
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from STYLES")), 47);
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from V_RECORDTOPTIMES")), 0);
        QCOMPARE(m_c.SelectValue(QStringLiteral("PRAGMA journal_mode")).value().toString(), QStringLiteral("wal"));
        // Every defined table has as many columns in the file as in its definition.
        for (const TableDef &t : schemaTables()) {
            auto cols = m_c.tableColumns(t.name);
            QVERIFY(cols.ok());
            QCOMPARE(cols->size(), t.columns.size());
        }
        QCOMPARE(fieldWidth(QStringLiteral("MEMBERS"), QStringLiteral("LASTNAME")), 60);
        QCOMPARE(fieldWidth(QStringLiteral("members"), QStringLiteral("sex")), 0);
    }

private:
    QTemporaryDir m_dir;
    TOxaADOConnection m_c;
};

QTEST_GUILESS_MAIN(TstConnection)
#include "tst_connection.moc"
