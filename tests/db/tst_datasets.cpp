// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "dbtestutil.h"

#include "db/oxaadoclientdataset.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadotable.h"
#include "support/testsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QDataStream>
#include <QTest>

using namespace zirmel;
using namespace zirmel::db;
using zirmel::test::execOk;
using zirmel::test::selectInt;

namespace {

// The values of one field over the view, in view order.
QString column(DataSet &ds, const QString &field)
{
    // Saves the cursor as a bookmark, walks the view from first to eof and returns to the
    // bookmark, so a test can read a column without moving the current row.
    QStringList out;
    const quint64 keep = ds.bookmark();
    for (ds.first(); !ds.eof(); ds.next())
        out << ds.asString(field);
    ds.gotoBookmark(keep);
    return out.join(u',');
}

} // namespace

class TstDatasets : public QObject
{
    Q_OBJECT

private slots:
    // cleanup only closes the connection, so the previous test's file is deleted here; creating
    // refuses an existing file.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile::remove(m_dir.filePath(QStringLiteral("zirmel.db")));
        QVERIFY(test::openFreshDatabase(m_c, m_dir));
        // Four sessions of meet 7 with NUMB 3, 1, 2, 4 and one of meet 8; the mix of case and
        // umlauts in the names drives the name orders, filters and locates below.
        QVERIFY(execOk(m_c, QStringLiteral(
            "insert into SESSIONS (SESSIONSID, MEETSID, NUMB, NAME) values "
            "(1, 7, 3, 'Öhringen'), (2, 7, 1, 'abend'), (3, 7, 2, 'Ärger'), (4, 8, 1, 'other meet'), (5, 7, 4, 'Zug')")));
    }
    void cleanup() { m_c.Close(); }

    void cachedEditAndApply()
    {
        // The select is fetched into memory with SESSIONSID as key; edits are logged and only
        // written by ApplyUpdates.
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select * from SESSIONS where MEETSID = :PID"), QStringLiteral("SESSIONSID"));
        QVERIFY(ds.setParam(QStringLiteral("PID"), 7));
        QVERIFY(ds.open().ok());
        QCOMPARE(ds.recordCount(), 4);
        // The table to write back to comes from the select, and the key flag and column types come
        // from the database.
        QCOMPARE(ds.updateTable(), QStringLiteral("SESSIONS"));
        QVERIFY(ds.field(ds.fieldIndex(QStringLiteral("SESSIONSID"))).isKey);
        QCOMPARE(ds.field(ds.fieldIndex(QStringLiteral("STARTDATE"))).type, FieldType::DateTime);

        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 2));
        ds.setValue(QStringLiteral("NAME"), QStringLiteral("D'Artagnan"));
        QVERIFY(ds.post().ok());
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 5));
        QVERIFY(ds.deleteRecord().ok());
        QVERIFY(ds.append().ok());
        ds.setValue(QStringLiteral("SESSIONSID"), 6);
        ds.setValue(QStringLiteral("MEETSID"), 7);
        ds.setValue(QStringLiteral("STARTDATE"), QDate(2024, 5, 1));
        QVERIFY(ds.post().ok());
        // Three logged changes: the edit of session 2, the deletion of session 5 and the new
        // session 6.
        QCOMPARE(ds.changeCount(), 3);
        // Nothing reached the database yet.
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from SESSIONS where MEETSID = 7")), 4);

        // ApplyUpdates writes the log and clears it; the new date is stored as its day number.
        QVERIFY(ds.ApplyUpdates(0).ok());
        QVERIFY(!ds.hasPendingChanges());
        QCOMPARE(m_c.SelectList(QStringLiteral("select SESSIONSID from SESSIONS where MEETSID = 7 order by SESSIONSID")).value(),
                 QStringLiteral("1,2,3,6"));
        QCOMPARE(m_c.SelectValue(QStringLiteral("select NAME from SESSIONS where SESSIONSID = 2")).value().toString(),
                 QStringLiteral("D'Artagnan"));
        QCOMPARE(m_c.SelectValue(QStringLiteral("select STARTDATE from SESSIONS where SESSIONSID = 6")).value().toDouble(),
                 core::DateValue::fromDate(QDate(2024, 5, 1)).days());
    }

    void applyFailingMidwayChangesNothing()
    {
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select * from SESSIONS where MEETSID = 7"), QStringLiteral("SESSIONSID"));
        QVERIFY(ds.open().ok());
        // The edit of session 1 and the deletion of session 3 are logged before the insert whose
        // key collides with session 4.
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 1));
        ds.setValue(QStringLiteral("NAME"), QStringLiteral("changed"));
        QVERIFY(ds.post().ok());
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 3));
        QVERIFY(ds.deleteRecord().ok());
        // The key of a row of another meet: the insert fails after the other changes went out.
        QVERIFY(ds.append().ok());
        ds.setValue(QStringLiteral("SESSIONSID"), 4);
        QVERIFY(ds.post().ok());
        QString reported;
        // OnUpdateError receives the failing change's message, while ApplyUpdates itself returns
        // the error.
        ds.OnUpdateError = [&](const core::Error &e) { reported = e.message; };
        auto st = ds.ApplyUpdates(0);
        QVERIFY(!st);
        QVERIFY(!reported.isEmpty());
        // Every name is as before: the edit and deletion were undone with the failed insert, the
        // log keeps all three changes and no savepoint is left open.
        QCOMPARE(m_c.SelectList(QStringLiteral("select NAME from SESSIONS order by SESSIONSID")).value(),
                 QStringLiteral("Öhringen,abend,Ärger,other meet,Zug"));
        QCOMPARE(ds.changeCount(), 3);
        QCOMPARE(m_c.savepointDepth(), 0);
        // After the cause is mended the same log goes out.
        ds.last();
        ds.setValue(QStringLiteral("SESSIONSID"), 9);
        QVERIFY(ds.post().ok());
        QVERIFY(ds.ApplyUpdates(0).ok());
        QCOMPARE(m_c.SelectList(QStringLiteral("select SESSIONSID from SESSIONS order by SESSIONSID")).value(),
                 QStringLiteral("1,2,4,5,9"));

        // A row deleted by someone else meanwhile is an error too, not a silent success.
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 2));
        ds.setValue(QStringLiteral("NUMB"), 99);
        QVERIFY(ds.post().ok());
        QVERIFY(execOk(m_c, QStringLiteral("delete from SESSIONS where SESSIONSID = 2")));
        QVERIFY(!ds.ApplyUpdates(0));
        QVERIFY(ds.hasPendingChanges());
        ds.cancelUpdates();
        QVERIFY(!ds.hasPendingChanges());
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 2));
        QCOMPARE(ds.asInteger(QStringLiteral("NUMB")), 1);
    }

    void changingSqlOfOpenDataset()
    {
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select * from SESSIONS where MEETSID = 7"), QStringLiteral("SESSIONSID"));
        QVERIFY(ds.open().ok());
        // Setting the select text on an open dataset does not refetch: the four rows of meet 7
        // stay until close and open run the new select, which finds only session 4.
        ds.setSelectSQL(QStringLiteral("select * from SESSIONS where MEETSID = 8"));
        QCOMPARE(ds.recordCount(), 4);
        QCOMPARE(column(ds, QStringLiteral("MEETSID")), QStringLiteral("7,7,7,7"));
        ds.close();
        QVERIFY(ds.open().ok());
        QCOMPARE(column(ds, QStringLiteral("SESSIONSID")), QStringLiteral("4"));
    }

    void indexesAndRanges()
    {
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select * from SESSIONS"), QStringLiteral("SESSIONSID"));
        QVERIFY(ds.open().ok());
        // Indexes are named orders over the fetched rows; fields are separated by semicolons and
        // the third argument sorts descending.
        ds.AddIndex(QStringLiteral("NUMBER"), QStringLiteral("MEETSID;NUMB"));
        ds.AddIndex(QStringLiteral("NAME"), QStringLiteral("NAME"));
        ds.AddIndex(QStringLiteral("DESC"), QStringLiteral("NUMB"), true);
        QVERIFY(ds.setIndexName(QStringLiteral("NAME")).ok());
        // Names sort without case and with umlauts folded: abend, arger, ohringen, other meet,
        // zug.
        QCOMPARE(column(ds, QStringLiteral("NAME")), QStringLiteral("abend,Ärger,Öhringen,other meet,Zug"));
        QVERIFY(ds.setIndexName(QStringLiteral("NUMBER")).ok());
        // By meet, then number: meet 7 with NUMB 1 to 4 is sessions 2, 3, 1, 5, then session 4 of
        // meet 8.
        QCOMPARE(column(ds, QStringLiteral("SESSIONSID")), QStringLiteral("2,3,1,5,4"));
        // Bounds are values of the index fields and both ends are inclusive, so NUMB 2 and 3 of
        // meet 7 are sessions 3 and 1; bounds for only the first field cover all of meet 7.
        QVERIFY(ds.SetRange({7, 2}, {7, 3}).ok());
        QCOMPARE(column(ds, QStringLiteral("SESSIONSID")), QStringLiteral("3,1"));
        QVERIFY(ds.SetRange({7}, {7}).ok());
        QCOMPARE(ds.recordCount(), 4);
        ds.cancelRange();
        QCOMPARE(ds.recordCount(), 5);
        QVERIFY(ds.setIndexName(QStringLiteral("DESC")).ok());
        // Descending by NUMB, with the two rows of NUMB 1 last.
        QCOMPARE(column(ds, QStringLiteral("NUMB")), QStringLiteral("4,3,2,1,1"));
        // An unknown index name fails and the current order stays.
        QVERIFY(!ds.setIndexName(QStringLiteral("NOPE")));
        QCOMPARE(ds.indexName(), QStringLiteral("DESC"));
        // A posted row moves to its place in the order and stays current.
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 2));
        ds.setValue(QStringLiteral("NUMB"), 10);
        QVERIFY(ds.post().ok());
        // Under the descending order session 2 with NUMB 10 moves to the top, and recNo counts
        // from 1.
        QCOMPARE(ds.recNo(), 1);
        QCOMPARE(ds.asInteger(QStringLiteral("SESSIONSID")), 2);
        ds.close();
        // Closing drops the current index.
        QCOMPARE(ds.indexName(), QString());
    }

    void contexts()
    {
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select * from SESSIONS"), QStringLiteral("SESSIONSID"));
        // An index can be added before open; NUMB then SESSIONSID orders the sessions 2, 4, 3, 1,
        // 5.
        ds.AddIndex(QStringLiteral("NUMBER"), QStringLiteral("NUMB;SESSIONSID"));
        QVERIFY(ds.open().ok());
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 3));
        // PushContext saves the index and the current row; PopContext restores both, here the
        // primary order and session 3.
        QVERIFY(ds.PushContext().ok());
        QVERIFY(ds.setIndexName(QStringLiteral("NUMBER")).ok());
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 5));
        QVERIFY(ds.PopContext().ok());
        QCOMPARE(ds.indexName(), QString());
        QCOMPARE(ds.asInteger(QStringLiteral("SESSIONSID")), 3);

        // The saved row is deleted meanwhile: the cursor stays where the order change put it.
        QVERIFY(ds.PushContext().ok());
        QVERIFY(ds.setIndexName(QStringLiteral("NUMBER")).ok());
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 3));
        QVERIFY(ds.deleteRecord().ok());
        QCOMPARE(ds.asInteger(QStringLiteral("SESSIONSID")), 1);     // NUMB 3 follows NUMB 2
        QVERIFY(ds.PopContext().ok());
        QCOMPARE(ds.indexName(), QString());
        QCOMPARE(ds.asInteger(QStringLiteral("SESSIONSID")), 1);

        auto st = ds.PopContext();
        QVERIFY(!st);
        // Popping an empty stack is an error; the text differs between the cached dataset and the
        // table, and both are checked exactly.
        QCOMPARE(st.error().message, QStringLiteral("PopContext auf leerem Stack nicht möglich !"));
        TOxaADOTable t(&m_c, QStringLiteral("ROLES"));
        QVERIFY(t.open().ok());
        QCOMPARE(t.PopContext().error().message, QStringLiteral("PopContext not allowed on empty stack!"));

        // ForEach walks every row with display updates held back, then restores the context.
        QVERIFY(ds.setIndexName(QStringLiteral("NUMBER")).ok());
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 5));
        QSignalSpy resets(&ds, &DataSet::resetDone);
        int sum = 0;
        // From session 5 in the NUMBER order the callback sees the four remaining rows with NUMB
        // 1, 1, 3, 4; the NAME set in each is kept, the cursor returns to session 5 and at most
        // one reset is signalled.
        QVERIFY(ds.ForEach([&](DataSet &d) {
                      sum += d.asInteger(QStringLiteral("NUMB"));
                      d.setValue(QStringLiteral("NAME"), QStringLiteral("x"));
                      return core::Status();
                  }).ok());
        QCOMPARE(sum, 1 + 1 + 3 + 4);
        QCOMPARE(ds.asInteger(QStringLiteral("SESSIONSID")), 5);
        QCOMPARE(column(ds, QStringLiteral("NAME")), QStringLiteral("x,x,x,x"));
        QVERIFY(resets.count() <= 1);
        // A callback error stops the walk and is returned as it is; the saved context is popped on
        // this path too, leaving depth 0.
        auto failing = ds.ForEach([](DataSet &) { return core::Status(core::Error(QStringLiteral("stop"))); });
        QCOMPARE(failing.error().message, QStringLiteral("stop"));
        QCOMPARE(ds.contextDepth(), 0);
    }

    void filtersAndLocate()
    {
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select * from SESSIONS"), QStringLiteral("SESSIONSID"));
        QVERIFY(ds.open().ok());
        // The text is parsed when set and applied only by setFiltered. Text comparison ignores
        // case, so 'ABEND' matches abend: sessions 1 and 5 have NUMB 3 or more, session 2 matches
        // by name.
        QVERIFY(ds.setFilterText(QStringLiteral("MEETSID = 7 and (NUMB >= 3 or NAME = 'ABEND')")).ok());
        QCOMPARE(ds.recordCount(), 5);   // not filtered yet
        ds.setFiltered(true);
        QCOMPARE(column(ds, QStringLiteral("SESSIONSID")), QStringLiteral("1,2,5"));
        // After refilter a row must pass both onFilterRecord and the text filter.
        ds.onFilterRecord = [](const DataRow &r) { return r.asInteger(QStringLiteral("SESSIONSID")) != 5; };
        ds.refilter();
        QCOMPARE(column(ds, QStringLiteral("SESSIONSID")), QStringLiteral("1,2"));
        // An unknown field or broken syntax is refused when the text is set.
        QVERIFY(!ds.setFilterText(QStringLiteral("NOFIELD = 1")));
        QVERIFY(!ds.setFilterText(QStringLiteral("NUMB = = 1")));

        ds.onFilterRecord = nullptr;
        QVERIFY(ds.setFilterText(QStringLiteral("NUMB = 1")).ok());
        ds.setFiltered(false);
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 3));
        bool stayed = true;
        // Session 3 has NUMB 2 and fails NUMB = 1, so turning the filter on cannot keep it: stayed
        // becomes false and the cursor goes to the first passing row; turning it off keeps the
        // current row.
        QVERIFY(ds.SetFilteredKeep(true, &stayed).ok());
        QVERIFY(!stayed);
        QCOMPARE(ds.recNo(), 1);
        QVERIFY(ds.SetFilteredKeep(false, &stayed).ok());
        QVERIFY(stayed);

        // A partial, case-insensitive locate finds Ärger from ÄRG; without options the match is
        // exact, so lower-case ärger fails.
        QVERIFY(ds.locate(QStringLiteral("NAME"), QStringLiteral("ÄRG"), LocateCaseInsensitive | LocatePartialKey));
        QCOMPARE(ds.asInteger(QStringLiteral("SESSIONSID")), 3);
        QVERIFY(!ds.locate(QStringLiteral("NAME"), QStringLiteral("ärger")));
        QVERIFY(ds.locate(QStringLiteral("NAME"), QStringLiteral("ärger"), LocateCaseInsensitive));
        // Several fields are located with one value list in the same order.
        QVERIFY(ds.locate({QStringLiteral("MEETSID"), QStringLiteral("NUMB")}, {8, 1}));
        QCOMPARE(ds.asInteger(QStringLiteral("SESSIONSID")), 4);
        // A text that is no number finds nothing in a number field and leaves the cursor.
        QVERIFY(!ds.locate(QStringLiteral("SESSIONSID"), QStringLiteral("abc")));
        QCOMPARE(ds.asInteger(QStringLiteral("SESSIONSID")), 4);
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), QStringLiteral("2")));
    }

    void calculatedLookupAndClone()
    {
        TOxaADOTable styles(&m_c, QStringLiteral("STYLES"));
        QVERIFY(styles.open().ok());
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select * from SESSIONS"), QStringLiteral("SESSIONSID"));
        // The lookup takes the row's NUMB, finds that STYLESID in the open STYLES table and shows
        // its STROKE.
        QVERIFY(ds.AddLookupField(QStringLiteral("StyleStroke"), FieldType::Integer, QStringLiteral("NUMB"), &styles,
                                  QStringLiteral("STYLESID"), QStringLiteral("STROKE")).ok());
        QVERIFY(ds.AddCalcField(QStringLiteral("NameDisplay"), FieldType::String, 50).ok());
        // A calculated field needs a concrete type; Variant is refused with this exact text.
        QCOMPARE(ds.AddCalcField(QStringLiteral("Bad"), FieldType::Variant).error().message,
                 QStringLiteral("Unbekannter Typ für Calculated Field!"));
        // Fills the calculated field per row; after the post below, both it and the lookup follow
        // the new NUMB 9.
        ds.onCalcFields = [](DataRow &r) {
            r.setValue(QStringLiteral("NameDisplay"),
                       QStringLiteral("%1 - %2").arg(r.asInteger(QStringLiteral("NUMB"))).arg(r.asString(QStringLiteral("NAME"))));
        };
        QVERIFY(ds.open().ok());
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 5));
        QCOMPARE(ds.asString(QStringLiteral("NameDisplay")), QStringLiteral("4 - Zug"));
        QCOMPARE(ds.asInteger(QStringLiteral("StyleStroke")), 0);     // style 4: 300 m freestyle
        QVERIFY(ds.locate(QStringLiteral("SESSIONSID"), 1));
        QCOMPARE(ds.asInteger(QStringLiteral("StyleStroke")), 0);
        ds.setValue(QStringLiteral("NUMB"), 9);
        QVERIFY(ds.post().ok());
        QCOMPARE(ds.asString(QStringLiteral("NameDisplay")), QStringLiteral("9 - Öhringen"));
        QCOMPARE(ds.asInteger(QStringLiteral("StyleStroke")), 2);     // style 9: 50 m backstroke

        // An index name not yet added still gives an open clone over all five rows.
        auto clone = ds.CloneWithIndex(QStringLiteral("BYNAME"));
        QVERIFY(clone->isOpen());
        QCOMPARE(clone->recordCount(), 5);
        ds.AddIndex(QStringLiteral("BYNAME"), QStringLiteral("NAME"));
        // After AddIndex the clone sorts by name: abend, Ärger, Öhringen, other meet, Zug.
        auto sorted = ds.CloneWithIndex(QStringLiteral("BYNAME"));
        QCOMPARE(column(*sorted, QStringLiteral("SESSIONSID")), QStringLiteral("2,3,1,4,5"));
        // Both cursors see the same rows.
        QVERIFY(ds.append().ok());
        ds.setValue(QStringLiteral("SESSIONSID"), 10);
        ds.setValue(QStringLiteral("NAME"), QStringLiteral("Aa"));
        QVERIFY(ds.post().ok());
        // The clone shares the rows: the row appended in ds shows first in the clone, a delete in
        // the clone leaves ds with 5 rows, and ApplyUpdates on ds writes both changes.
        QCOMPARE(column(*sorted, QStringLiteral("SESSIONSID")), QStringLiteral("10,2,3,1,4,5"));
        QVERIFY(sorted->locate(QStringLiteral("SESSIONSID"), 4));
        QVERIFY(sorted->deleteRecord().ok());
        QCOMPARE(ds.recordCount(), 5);
        QVERIFY(ds.ApplyUpdates().ok());
        QCOMPARE(m_c.SelectList(QStringLiteral("select SESSIONSID from SESSIONS order by SESSIONSID")).value(),
                 QStringLiteral("1,2,3,5,10"));
    }

    void fileRoundTripAndCopies()
    {
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select * from SESSIONS order by SESSIONSID"), QStringLiteral("SESSIONSID"));
        QVERIFY(ds.open().ok());
        const QString path = m_dir.filePath(QStringLiteral("SESSIONS.xbin"));
        // The file keeps field definitions and rows; the loaded dataset has no connection and no
        // pending changes, and null dates stay null.
        QVERIFY(ds.saveToFile(path).ok());

        TOxaADOClientDataSet loaded;
        QVERIFY(loaded.loadFromFile(path).ok());
        QCOMPARE(loaded.recordCount(), 5);
        QCOMPARE(loaded.fieldCount(), ds.fieldCount());
        QCOMPARE(loaded.field(loaded.fieldIndex(QStringLiteral("STARTDATE"))).type, FieldType::DateTime);
        QCOMPARE(column(loaded, QStringLiteral("NAME")), column(ds, QStringLiteral("NAME")));
        QVERIFY(loaded.isNull(QStringLiteral("STARTDATE")));
        QVERIFY(!loaded.hasPendingChanges());

        // createEmptyCopy gets the data fields of ds and no rows.
        auto empty = TOxaADOClientDataSet::createEmptyCopy(ds);
        QVERIFY(empty->isOpen());
        QVERIFY(empty->isEmpty());
        QCOMPARE(empty->fieldCount(), ds.dataFieldCount());

        // Copying a saved row into an insert statement: all columns but the excluded.
        QVERIFY(execOk(m_c, QStringLiteral("delete from SESSIONS")));
        auto ins = m_c.NewInsert(QStringLiteral("SESSIONS"), QStringLiteral("SESSIONSID,MEETSID,NUMB,STARTDATE,STARTTIME,NAME"));
        for (loaded.first(); !loaded.eof(); loaded.next()) {
            // Binds the record's fields to the insert's parameters by field name, row by row.
            QVERIFY(CopyFieldsToParams(loaded.currentRecord(), *ins).ok());
            QVERIFY(ins->execSQL().ok());
        }
        QCOMPARE(m_c.SelectList(QStringLiteral("select NAME from SESSIONS order by SESSIONSID")).value(),
                 QStringLiteral("Öhringen,abend,Ärger,other meet,Zug"));
        auto partial = m_c.NewInsert(QStringLiteral("SESSIONS"), QStringLiteral("SESSIONSID,NAME"));
        // A record with fields the statement has no parameter for is refused unless those fields
        // are excluded; the comma-separated list ignores spaces and case.
        QVERIFY(!CopyFieldsToParams(loaded.currentRecord(), *partial));
        QVERIFY(CopyFieldsToParams(loaded.currentRecord(), *partial, QStringLiteral("MEETSID, numb,STARTDATE,STARTTIME")).ok());

        test::writeFile(path, "garbage");
        // A file that is not a table file fails to load.
        QVERIFY(!loaded.loadFromFile(path));
    }

    // Damaged table files are refused with a message and leave the dataset closed.
    void damagedTableFiles_data()
    {
        QTest::addColumn<int>("cut");           // bytes kept; -1 = all
        QTest::addColumn<QByteArray>("append");
        QTest::addColumn<int>("patchAt");       // offset from the end of the header (12 bytes); -1 = none
        QTest::addColumn<QString>("message");
        QTest::newRow("cut in the rows") << 100 << QByteArray() << -1 << QStringLiteral("damaged");
        QTest::newRow("cut in the header") << 10 << QByteArray() << -1 << QStringLiteral("damaged");
        QTest::newRow("cut in the magic") << 3 << QByteArray() << -1 << QStringLiteral("Not a table file");
        QTest::newRow("bytes after the rows") << -1 << QByteArray("\x00\x01", 2) << -1 << QStringLiteral("damaged");
        QTest::newRow("version 1") << -1 << QByteArray() << -8 << QStringLiteral("Not a table file");
        QTest::newRow("more rows than marked") << -1 << QByteArray() << -20 << QStringLiteral("damaged");
    }
    // Each case starts from a good file and damages it by cutting, appending, patching the version
    // or replacing it with built bytes; loading must fail with the expected text and leave the
    // dataset closed.
    void damagedTableFiles()
    {
        QFETCH(int, cut);
        QFETCH(QByteArray, append);
        QFETCH(int, patchAt);
        QFETCH(QString, message);
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select * from SESSIONS order by SESSIONSID"), QStringLiteral("SESSIONSID"));
        QVERIFY(ds.open().ok());
        const QString path = m_dir.filePath(QStringLiteral("damaged.xbin"));
        QVERIFY(ds.saveToFile(path).ok());
        QByteArray bytes = test::readFile(path);
        if (cut >= 0)
            bytes.truncate(cut);
        bytes += append;
        if (patchAt == -8)
            bytes[7] = 1;   // the version, a big-endian 32-bit number after the magic
        if (patchAt == -20) {
            // A table without fields: three row marks, then an end claiming 2^40 rows.
            bytes = QByteArray::fromHex("5a524453" "00000003" "00000000" "010101" "00" "8080808080808001");
        }
        test::writeFile(path, bytes);
        TOxaADOClientDataSet loaded;
        auto st = loaded.loadFromFile(path);
        QVERIFY(!st);
        QVERIFY2(st.error().message.contains(message), qPrintable(st.error().message));
        QVERIFY(!loaded.isOpen());
    }

    void tableFileRefusesNestedValues()
    {
        // Values in a table file are never lists: a file claiming one deeply nested list is
        // refused at its first value instead of being read by recursion.
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_6_4);
            // The header the loader expects: magic, version 3 and one field, followed by a raw
            // field definition.
            out << quint32(0x5a524453) << quint32(3) << quint32(1);
            out.writeRawData("\x01X\x08\x00\x00\x01", 6);
            // Then 300000 list markers, each opening a list of one element inside the previous
            // one.
            for (int i = 0; i < 300000; ++i)
                out << quint32(QMetaType::QVariantList) << quint8(0) << quint32(1);
        }
        const QString path = m_dir.filePath(QStringLiteral("nested.xbin"));
        test::writeFile(path, bytes);
        TOxaADOClientDataSet loaded;
        auto st = loaded.loadFromFile(path);
        QVERIFY(!st);
        QVERIFY(st.error().message.contains(QStringLiteral("damaged")));
    }

    void tableDataset()
    {
        // A table dataset writes each post straight to the database; AutoIncFieldInfo gives
        // appended rows MEMBERSID from the counter, so the three names get 1, 2, 3 in append
        // order.
        TOxaADOTable t(&m_c, QStringLiteral("MEMBERS"));
        t.AutoIncFieldInfo = QStringLiteral("MEMBERSID");
        QVERIFY(t.setIndexName(QStringLiteral("NAME")).ok());
        QVERIFY(t.open().ok());
        QVERIFY(t.IsEmptyOrClosed());
        const QStringList names{QStringLiteral("Zürcher"), QStringLiteral("Aebi"), QStringLiteral("Özil")};
        for (const QString &n : names) {
            QVERIFY(t.append().ok());
            t.setValue(QStringLiteral("LASTNAME"), n);
            t.setValue(QStringLiteral("ACTIVE"), n != u"Aebi");
            QVERIFY(t.post().ok());
        }
        // The NAME index set before open sorts Aebi (2), Özil (3), Zürcher (1).
        QCOMPARE(column(t, QStringLiteral("MEMBERSID")), QStringLiteral("2,3,1"));
        QCOMPARE(m_c.SelectList(QStringLiteral("select LASTNAME from MEMBERS order by MEMBERSID")).value(),
                 QStringLiteral("Zürcher,Aebi,Özil"));
        // ACTIVE is false only for Aebi.
        QVERIFY(t.setFilterText(QStringLiteral("ACTIVE <> 0")).ok());
        t.setFiltered(true);
        QCOMPARE(column(t, QStringLiteral("LASTNAME")), QStringLiteral("Özil,Zürcher"));
        t.setFiltered(false);
        QVERIFY(t.locate(QStringLiteral("MEMBERSID"), 3));
        t.setValue(QStringLiteral("MEMBERSID"), 30);     // a key change finds the row by its old key
        QVERIFY(t.post().ok());
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from MEMBERS where MEMBERSID = 30")), 1);
        // Deletes the current row, now with key 30.
        QVERIFY(t.deleteRecord().ok());
        QCOMPARE(selectInt(m_c, QStringLiteral("select count(*) from MEMBERS")), 2);
        // Rows changed by statements appear after a refresh, and the current row stays.
        QVERIFY(t.locate(QStringLiteral("MEMBERSID"), 1));
        QVERIFY(execOk(m_c, QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME) values (5, 'Aaa')")));
        // RefreshKeep refetches and keeps the current row, so member 5 from the insert appears.
        t.RefreshKeep();
        QCOMPARE(t.recordCount(), 3);
        QCOMPARE(t.asInteger(QStringLiteral("MEMBERSID")), 1);
        // In key order 1, 2, 5 the kept member 1 is the first row.
        QVERIFY(t.SetIndexKeep(QStringLiteral("PRIMARYKEY")).ok());
        QCOMPARE(t.asInteger(QStringLiteral("MEMBERSID")), 1);
        QCOMPARE(t.recNo(), 1);
        // A row deleted by someone else cannot be changed silently.
        QVERIFY(execOk(m_c, QStringLiteral("delete from MEMBERS where MEMBERSID = 1")));
        t.setValue(QStringLiteral("LASTNAME"), QStringLiteral("x"));
        QVERIFY(!t.post());
        t.cancel();
        // The counter has given out 1, 2, 3; neither the direct insert of 5 nor the key change to
        // 30 moved it, so the next is 4.
        QCOMPARE(m_c.NextId(QStringLiteral("GEN_MEMBERSID")).value(), 4);
    }

    // A misspelt column name stops a debug build at once; a release build refuses the post, both
    // for the table and for the cached dataset, and for a name written by a callback.
    void misspeltFieldIsAnError()
    {
#ifndef QT_NO_DEBUG
        QSKIP("debug builds stop at the assertion");
#endif
        TOxaADOTable table(&m_c, QStringLiteral("SESSIONS"));
        TOxaADOClientDataSet cached(&m_c, QStringLiteral("select * from SESSIONS"), QStringLiteral("SESSIONSID"));
        // Both dataset kinds run the same checks: the error names the misspelt field and the
        // dataset's object name, and the dataset stays in Edit until cancel restores the old name.
        for (DataSet *ds : std::initializer_list<DataSet *>{&table, &cached}) {
            ds->setObjectName(QStringLiteral("Sessions"));
            QVERIFY(ds->open().ok());
            QVERIFY(ds->locate(QStringLiteral("SESSIONSID"), 2));
            const QString before = ds->asString(QStringLiteral("NAME"));
            ds->setValue(QStringLiteral("NAME"), QStringLiteral("Morgen"));
            ds->setValue(QStringLiteral("STARTDAET"), QDate(2024, 5, 1));
            const core::Status st = ds->post();
            QVERIFY(!st);
            QCOMPARE(st.error().code, core::Error::Assertion);
            QCOMPARE(st.error().field, QStringLiteral("STARTDAET"));
            QCOMPARE(st.error().record, QStringLiteral("Sessions"));
            QCOMPARE(ds->state(), DataSet::Edit);
            ds->cancel();
            QCOMPARE(ds->asString(QStringLiteral("NAME")), before);
            // A name set in a callback while posting; a new edit starts clean.
            ds->beforePost = [](DataRow &r) {
                r.setValue(QStringLiteral("NAMEN"), QStringLiteral("x"));
                return core::Status();
            };
            ds->setValue(QStringLiteral("NAME"), QStringLiteral("Mittag"));
            QCOMPARE(ds->post().error().field, QStringLiteral("NAMEN"));
            ds->cancel();
            ds->beforePost = nullptr;
            // The value marks which dataset wrote it: Sessions0 for the table, Sessions1 for the
            // cached set.
            ds->setValue(QStringLiteral("NAME"), QString(ds->objectName() + QString::number(ds == &cached)));
            QVERIFY(ds->post().ok());
        }
        // The table's post is already stored, while the cached set's edit waits for ApplyUpdates.
        QCOMPARE(m_c.SelectValue(QStringLiteral("select NAME from SESSIONS where SESSIONSID = 2")).value().toString(),
                 QStringLiteral("Sessions0"));
        QVERIFY(cached.ApplyUpdates(0).ok());
        QCOMPARE(m_c.SelectValue(QStringLiteral("select NAME from SESSIONS where SESSIONSID = 2")).value().toString(),
                 QStringLiteral("Sessions1"));
    }

    void displaySignals()
    {
        TOxaADOClientDataSet ds(&m_c, QStringLiteral("select * from SESSIONS"), QStringLiteral("SESSIONSID"));
        QSignalSpy about(&ds, &DataSet::aboutToReset);
        QSignalSpy done(&ds, &DataSet::resetDone);
        QSignalSpy changed(&ds, &DataSet::rowChanged);
        // Opening signals one reset pair; a post signals only rowChanged.
        QVERIFY(ds.open().ok());
        QCOMPARE(about.count(), 1);
        QCOMPARE(done.count(), 1);
        ds.setValue(QStringLiteral("NAME"), QStringLiteral("y"));
        QVERIFY(ds.post().ok());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(done.count(), 1);
        // Between disableControls and enableControls the append, post and delete signal no reset;
        // enabling sends one reset pair.
        ds.disableControls();
        QVERIFY(ds.append().ok());
        ds.setValue(QStringLiteral("SESSIONSID"), 11);
        QVERIFY(ds.post().ok());
        QVERIFY(ds.deleteRecord().ok());
        QCOMPARE(done.count(), 1);
        ds.enableControls();
        QCOMPARE(about.count(), 2);
        QCOMPARE(done.count(), 2);
    }

private:
    QTemporaryDir m_dir;
    TOxaADOConnection m_c;
};

QTEST_GUILESS_MAIN(TstDatasets)
#include "tst_datasets.moc"
