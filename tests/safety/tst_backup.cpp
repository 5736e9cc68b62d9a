// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/configsettings.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "db/clubdatabase.h"
#include "db/schema.h"
#include "safety/backup.h"
#include "safety/backuparchive.h"
#include "safety/oxainffile.h"
#include "safety/restore.h"
#include "safety/safetyfixture.h"
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::safety;
using db::FieldType;
using test::column;

namespace {

// Asks to stop at the first chance.
class CancelAtOnce : public core::Progress
{
public:
    // Always true, so any backup or restore stops at its first progress check with a Cancelled
    // error.
    bool cancelled() const override { return true; }
};

} // namespace

// Backups and restores on small club databases: a backup restores to the same rows; a bad or
// hostile archive is refused naming what is wrong and changes nothing; the member merge links,
// keeps and lists as it should.
class TstBackup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void informationFile();
    void restoreGivesBackTheSameRows();
    void failedOrCancelledBackupKeepsTheArchive();
    void badArchives_data();
    void badArchives();
    void acceptedArchives_data();
    void acceptedArchives();
    void cancelledRestoreChangesNothing();
    void mergeLinksKeepsAndLists();
    void mailBackupNames();

private:
    // Every file of these tests lives in m_dir, which is removed with the test object.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // A backup of the filled club in good.zip.
    void makeGoodArchive();

    // One folder for the whole test case; init() empties its files between test functions but
    // keeps subfolders such as tmp.
    QTemporaryDir m_dir;
    // The filled club that every backup in these tests is made from.
    std::unique_ptr<db::TOxaADOConnection> m_source;
    // The database that restores and merges write into; its own rows show what a restore replaces
    // and what it keeps.
    std::unique_ptr<db::TOxaADOConnection> m_target;
};

// TMPDIR points into m_dir/tmp, so QDir::tempPath() lands there and badArchives can prove that no
// unpacked file is left behind. The texts must load before any GetText call, because expected
// error messages are compared against them.
void TstBackup::initTestCase()
{
    // A temporary folder of this test's own, to see that nothing lands there.
    QVERIFY(QDir().mkpath(path(QStringLiteral("tmp"))));
    qputenv("TMPDIR", QFile::encodeName(path(QStringLiteral("tmp"))));
    // Loads the program texts from the bin folder of the build.
    core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin"));
    QVERIFY(core::TLanguage::instance().isLoaded());
    // badArchives compares error messages against this text, so an empty text would let any
    // message pass the startsWith check.
    QVERIFY(!core::GetText(u'G', 75).isEmpty());
}

// Removes the files of the previous test function, including zirmel.INI, before the settings are
// opened again. A value such as MaxUnpackedMB, written by the "huge note" row, therefore never
// carries over to the next function.
void TstBackup::init()
{
    for (const QString &f : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        QFile::remove(path(f));
    core::setGlobalSettings(path(QStringLiteral("zirmel.INI")));
    m_source = std::make_unique<db::TOxaADOConnection>();
    QVERIFY(db::CreateClubDatabase(*m_source, path(QStringLiteral("source.db"))));
    QVERIFY(test::fillClub(*m_source));
    // The target holds other data, its own outbox and a global value.
    m_target = std::make_unique<db::TOxaADOConnection>();
    QVERIFY(db::CreateClubDatabase(*m_target, path(QStringLiteral("target.db"))));
    // Member 9 and club 9 are table data a backup holds, so a full restore must replace them. The
    // outbox row and the BSGLOBAL value are not held by a backup and must survive a restore.
    for (const char *sql : {"insert into MEMBERS (MEMBERSID, LASTNAME) values (9, 'Vorher')",
                            "insert into CLUBS (CLUBSID, CODE, NAME) values (9, 'OLD', 'Alter Club')",
                            "insert into OUTBOX (OUTBOXID, TOEMAIL, SUBJECT, STATUS) values (7, 'x@example.org', 'wartet', 0)",
                            "insert into BSGLOBAL (NAME, DATA) values ('Eigenes', 'ja')"})
        QVERIFY(m_target->ExecSQL(QString::fromLatin1(sql)));
    // The counters start out of step with the archive: GEN_MEMBERSID at 50 must come back as 3
    // after a restore, and OXA_GLOBAL_UID at 3 must come back as 8.
    QVERIFY(m_target->SetCounter(QStringLiteral("OXA_GLOBAL_UID"), 3));
    QVERIFY(m_target->SetCounter(QStringLiteral("GEN_MEMBERSID"), 50));
}

// The connections are closed before the settings they may read are released.
void TstBackup::cleanup()
{
    m_source.reset();
    m_target.reset();
    core::releaseGlobalSettings();
}

// The comment is written into the information file and read back as "Saisonende" by the tests that
// open good.zip.
void TstBackup::makeGoodArchive()
{
    BackupOptions options;
    options.comment = QStringLiteral("Saisonende");
    auto summary = CreateBackup(*m_source, path(QStringLiteral("good.zip")), options);
    QVERIFY2(summary, summary ? "" : qPrintable(summary.error().describe()));
}

// The comment has three lines with the second one empty. CommentCount=3 is written, but there is
// no Comment1 line, and parsing still gives back the empty middle line. The timestamp is written
// as fourteen digits: year, month, day, hour, minute and second run together.
void TstBackup::informationFile()
{
    // A comment of three lines, the second empty: counted, but the empty line is not written.
    const TOxaInfFile inf = TOxaInfFile::forBackup(QStringLiteral("erste\n\ndritte"), QDateTime(QDate(2024, 3, 9), QTime(7, 5, 3)));
    const QString text = QString::fromUtf8(inf.toBytes());
    // Collects the key of each CRLF-separated line (the text before the first '=') in file order,
    // so the QCOMPARE also checks the order of the keys.
    const QStringList names = [&] {
        QStringList n;
        for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            n << line.section(u'=', 0, 0);
        return n;
    }();
    QCOMPARE(names, (QStringList{QStringLiteral("AppVersion"), QStringLiteral("AppName"), QStringLiteral("Timestamp"),
                                 QStringLiteral("Info1"), QStringLiteral("DBVersion"), QStringLiteral("Info2"),
                                 QStringLiteral("CommentCount"), QStringLiteral("Comment0"), QStringLiteral("Comment2"),
                                 QStringLiteral("ID")}));
    QVERIFY(text.contains(QStringLiteral("Timestamp=20240309070503\r\n")));
    QVERIFY(text.contains(QStringLiteral("CommentCount=3\r\n")));
    QVERIFY(text.contains(QStringLiteral("DBVersion=2003.E\r\n")));
    QVERIFY(text.contains(QStringLiteral("ID=ZM_Base\r\n")));
    QVERIFY(text.contains(QStringLiteral("Info2=") + core::GetText(u'C', 144) + QStringLiteral("\r\n")));

    // A second ID line is appended: value("id") still gives ZM_Base, so lookup ignores case and
    // the first occurrence of a key wins.
    const TOxaInfFile read = TOxaInfFile::parse(inf.toBytes() + "ID=second\r\n");
    QCOMPARE(read.comment(), QStringLiteral("erste\n\ndritte"));
    QCOMPARE(read.timestamp(), QDateTime(QDate(2024, 3, 9), QTime(7, 5, 3)));
    QCOMPARE(read.value(QStringLiteral("id")), QStringLiteral("ZM_Base"));
    // A count a damaged file claims does not run away.
    QCOMPARE(TOxaInfFile::parse("CommentCount=2000000000\r\nComment0=x\r\n").comment(), QStringLiteral("x"));
}

void TstBackup::restoreGivesBackTheSameRows()
{
    makeGoodArchive();
    // The archive holds one entry per table of BackupTables(), in that order, with the information
    // file last. This is why good.zip has 23 entries while RestoreFull reports 22 counts.
    const auto entries = test::readEntries(path(QStringLiteral("good.zip")));
    QStringList names;
    for (const auto &e : entries)
        names << e.first;
    QStringList expected;
    for (const QString &t : BackupTables())
        expected << TableEntryName(t);
    expected << QStringLiteral("Velmora.inf");
    QCOMPARE(names, expected);

    BackupArchive archive;
    QVERIFY(archive.open(path(QStringLiteral("good.zip"))));
    QCOMPARE(archive.info().comment(), QStringLiteral("Saisonende"));
    auto counts = RestoreFull(*m_target, archive);
    QVERIFY2(counts, counts ? "" : qPrintable(counts.error().describe()));
    QCOMPARE(counts->size(), 22);
    // Only the backed-up tables are compared, because OUTBOX and BSGLOBAL differ between the two
    // databases on purpose.
    QCOMPARE(test::fingerprint(*m_target, BackupTables()), test::fingerprint(*m_source, BackupTables()));
    // What a backup does not hold stays: the outbox and the global values of the target.
    QCOMPARE(test::fingerprint(*m_target, {QStringLiteral("OUTBOX")}).count(u'\''), 4);
    QVERIFY(test::fingerprint(*m_target, {QStringLiteral("OUTBOX")}).contains(QStringLiteral("'wartet'")));
    QVERIFY(test::fingerprint(*m_target, {QStringLiteral("BSGLOBAL")}).contains(QStringLiteral("'Eigenes'")));
    QVERIFY(!test::fingerprint(*m_target, {QStringLiteral("BSGLOBAL")}).contains(QStringLiteral("Merkzettel")));
    // The counters follow the keys; the outbox's never falls behind its own keys.
    QCOMPARE(m_target->NextId(QStringLiteral("GEN_MEMBERSID")).valueOr(-1), 3);
    QCOMPARE(m_target->NextId(QStringLiteral("GEN_RRECORDSID")).valueOr(-1), 2);
    QCOMPARE(m_target->NextId(QStringLiteral("GEN_CLUBSID")).valueOr(-1), 3);
    QCOMPARE(m_target->NextId(QStringLiteral("OXA_GLOBAL_UID")).valueOr(-1), 8);
}

// Three runs against an existing archive. Without overwrite the backup is refused. With overwrite
// but cancelled at once, it fails with Cancelled and leaves the old bytes. With overwrite it
// succeeds. In all three runs the folder listing stays equal to the first one, so no temporary
// file is left beside the archive.
void TstBackup::failedOrCancelledBackupKeepsTheArchive()
{
    const QString archive = path(QStringLiteral("old.zip"));
    test::writeFile(archive, "the last good backup");
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);

    auto refused = CreateBackup(*m_source, archive, BackupOptions{});
    QVERIFY(!refused);
    QVERIFY(refused.error().message.contains(QStringLiteral("exists")));
    BackupOptions overwrite;
    overwrite.overwrite = true;
    CancelAtOnce cancel;
    auto cancelled = CreateBackup(*m_source, archive, overwrite, cancel);
    QVERIFY(!cancelled);
    QCOMPARE(cancelled.error().code, core::Error::Cancelled);
    QCOMPARE(test::readFile(archive), QByteArray("the last good backup"));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), before);

    auto done = CreateBackup(*m_source, archive, overwrite);
    QVERIFY(done);
    // The reported size must match the written file, and the 23 entries show a complete backup
    // replaced the old bytes.
    QCOMPARE(done->bytes, QFileInfo(archive).size());
    QCOMPARE(test::readEntries(archive).size(), 23);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// Each row names a change to good.zip, a part of the expected message, and a part of the error's
// place.
void TstBackup::badArchives_data()
{
    QTest::addColumn<QString>("change");
    // A message of three or four characters, such as "G75" or "C156", is a text section letter and
    // number and is matched as the start of the message; every plain message is longer.
    QTest::addColumn<QString>("message");   // a part of the message; "G75" and the like: that text
    // An empty place matches any description, so those rows only check that the description starts
    // with the archive path.
    QTest::addColumn<QString>("where");     // a part of the error's place

    QTest::newRow("not a zip") << "not a zip" << "G75" << "";
    QTest::newRow("zip without entries") << "empty zip" << "G75" << "";
    QTest::newRow("cut off") << "cut archive" << "G75" << "";
    QTest::newRow("no information file") << "drop Velmora.inf" << "G75" << "";
    QTest::newRow("another kind") << "inf ID=ZM_Other" << "G74" << "";
    QTest::newRow("older data") << "inf DBVersion=2003.D" << "C156" << "";
    QTest::newRow("newer data") << "inf DBVersion=2004.A" << "G156" << "";
    QTest::newRow("table file missing") << "drop RESULTS.xbin" << "no table file RESULTS.xbin" << "RESULTS.xbin";
    QTest::newRow("damaged entry") << "flip MEMBERS.xbin" << "cannot be unpacked" << "MEMBERS.xbin";
    QTest::newRow("damaged table file") << "cut MEMBERS.xbin" << "damaged" << "MEMBERS.xbin";
    QTest::newRow("unknown column") << "extra column" << "no column SHOE" << "MEMBERS.xbin, SHOE";
    QTest::newRow("column of another type") << "name as number" << "another type" << "CLUBS.xbin, NAME";
    QTest::newRow("wrong value type") << "text key" << "Wrong value type" << "CLUBS.xbin, row 1, CLUBSID";
    QTest::newRow("duplicate key") << "duplicate key" << "twice" << "CLUBS.xbin, row 2";
    QTest::newRow("missing key") << "null key" << "key value is missing" << "CLUBS.xbin, row 1, CLUBSID";
    QTest::newRow("key column missing") << "no key column" << "lacks the key column CLUBSID" << "CLUBS.xbin";
    QTest::newRow("entry climbing out") << "entry ../evil.txt" << "outside its folder" << "";
    QTest::newRow("absolute entry") << "entry /tmp/evil.txt" << "outside its folder" << "";
    QTest::newRow("drive entry") << "entry C:evil.txt" << "outside its folder" << "";
    // The name differs from MEMBERS.xbin only in case, so entry names count as the same when case
    // is ignored.
    QTest::newRow("entry twice") << "entry members.XBIN" << "twice" << "";
    QTest::newRow("link entry") << "link" << "is a link" << "";
    // The MaxUnpackedMB setting is lowered to 1 for this row, and the note is 2 Mi characters, so
    // the entry unpacks to more than the limit.
    QTest::newRow("entry too large") << "huge note" << "unpacks to more than 1 MB" << "MEMBERS.xbin";
}

void TstBackup::badArchives()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(QString, where);
    makeGoodArchive();
    const QString archive = path(QStringLiteral("bad.zip"));
    test::Entries entries = test::readEntries(path(QStringLiteral("good.zip")));
    QCOMPARE(entries.size(), 23);
    // A minimal CLUBS layout, with CLUBSID as key and NAME as text, shared by the rows that
    // replace CLUBS.xbin.
    const QList<db::FieldDef> clubColumns = {column(QStringLiteral("CLUBSID"), FieldType::Integer, true),
                                             column(QStringLiteral("NAME"), FieldType::String)};
    auto drop = [&](const QString &name) {
        entries.removeIf([&](const auto &e) { return e.first == name; });
    };
    // Changes that build the bad archive bytes directly set this flag; every other change edits
    // entries, which are zipped again at the end.
    bool written = false;
    if (change == u"not a zip") {
        // Begins with the zip local-header mark but holds nothing after it.
        test::writeFile(archive, "PK\x03\x04 but nothing more of a zip");
        written = true;
    } else if (change == u"empty zip") {
        test::writeEntries(archive, {});
        written = true;
    } else if (change == u"cut archive") {
        const QByteArray good = test::readFile(path(QStringLiteral("good.zip")));
        // Keeps the first half of the archive, so the zip directory at the end is lost.
        test::writeFile(archive, good.left(good.size() / 2));
        written = true;
    } else if (change.startsWith(u"drop ")) {
        drop(change.mid(5));
    } else if (change.startsWith(u"inf ")) {
        QByteArray &inf = test::entry(entries, QStringLiteral("Velmora.inf"));
        TOxaInfFile f = TOxaInfFile::parse(inf);
        // "inf DBVersion=2003.D" splits into key DBVersion and value 2003.D; section(u'=', 1)
        // keeps everything after the first '='.
        f.setValue(change.mid(4).section(u'=', 0, 0), change.mid(4).section(u'=', 1));
        inf = f.toBytes();
    } else if (change == u"flip MEMBERS.xbin") {
        // XORs 20 bytes that start 20 bytes after the first occurrence of the 12-byte entry name,
        // so the name itself stays readable and the error can still name MEMBERS.xbin.
        test::writeEntries(archive, entries);
        QByteArray bytes = test::readFile(archive);
        const qsizetype at = bytes.indexOf("MEMBERS.xbin");
        QVERIFY(at > 0);
        for (int i = 20; i < 40; ++i)
            bytes[at + i] = char(bytes[at + i] ^ 0x55);
        test::writeFile(archive, bytes);
        written = true;
    } else if (change == u"cut MEMBERS.xbin") {
        QByteArray &t = test::entry(entries, QStringLiteral("MEMBERS.xbin"));
        // The zip entry itself stays sound, so the refusal must come from reading the table file
        // ("damaged").
        t.truncate(t.size() / 2);
    } else if (change == u"extra column") {
        test::entry(entries, QStringLiteral("MEMBERS.xbin")) =
            test::tableFile({column(QStringLiteral("MEMBERSID"), FieldType::Integer, true), column(QStringLiteral("SHOE"), FieldType::Integer)},
                            {{1, 42}});
    } else if (change == u"name as number") {
        test::entry(entries, QStringLiteral("CLUBS.xbin")) =
            test::tableFile({column(QStringLiteral("CLUBSID"), FieldType::Integer, true), column(QStringLiteral("NAME"), FieldType::Integer)},
                            {{1, 42}});
    } else if (change == u"text key") {
        // The rows are written raw after the header, so the value in CLUBSID of row 1 has a type
        // the column does not have; the expected place is row 1, CLUBSID.
        test::entry(entries, QStringLiteral("CLUBS.xbin")) = test::rawTableFile(clubColumns, QByteArray::fromHex("0103016103016100" "01"));
    } else if (change == u"duplicate key") {
        // Both rows carry key 1, so the second row is reported.
        test::entry(entries, QStringLiteral("CLUBS.xbin")) = test::tableFile(clubColumns, {{1, QStringLiteral("a")}, {1, QStringLiteral("b")}});
    } else if (change == u"null key") {
        test::entry(entries, QStringLiteral("CLUBS.xbin")) = test::tableFile(clubColumns, {{QVariant(), QStringLiteral("a")}});
    } else if (change == u"no key column") {
        test::entry(entries, QStringLiteral("CLUBS.xbin")) = test::tableFile({column(QStringLiteral("NAME"), FieldType::String)}, {{QStringLiteral("a")}});
    } else if (change.startsWith(u"entry ")) {
        // Adds an entry with the name taken from the row, for path and duplicate-name checks.
        entries.append({change.mid(6), QByteArray("x")});
    } else if (change == u"link") {
        test::writeEntries(archive, entries);
        QProcess python;
        // Python appends an entry marked as made on Unix (create_system 3) whose mode in the high
        // 16 bits of external_attr is a symbolic link (0o120000 | 0o777); its content is the link
        // target.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, zipfile\n"
                                     "z = zipfile.ZipFile(sys.argv[1], 'a')\n"
                                     "i = zipfile.ZipInfo('notes')\n"
                                     "i.create_system = 3\n"
                                     "i.external_attr = 0o120777 << 16\n"
                                     "z.writestr(i, '/etc/passwd')\n"
                                     "z.close()\n"),
                      archive});
        QVERIFY(python.waitForFinished(30000) && python.exitCode() == 0);
        written = true;
    } else if (change == u"huge note") {
        core::globalSettings()->writeString(QStringLiteral("Special"), QStringLiteral("MaxUnpackedMB"), QStringLiteral("1"));
        test::entry(entries, QStringLiteral("MEMBERS.xbin")) =
            test::tableFile({column(QStringLiteral("MEMBERSID"), FieldType::Integer, true), column(QStringLiteral("NOTES"), FieldType::Memo)},
                            {{1, QString(2 * 1024 * 1024, u'x')}});
    } else {
        QFAIL("unknown change");
    }
    if (!written)
        test::writeEntries(archive, entries);

    // These three snapshots are taken before the archive is opened, so after the failure the check
    // can show that no row changed and no file or folder was left in m_dir or in the temporary
    // folder.
    const QString before = test::fingerprint(*m_target);
    const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QStringList tempBefore = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    BackupArchive opened;
    // Some archives are refused by open() and others only by RestoreFull(); either error ends in
    // st, so each row is checked the same way.
    core::Status st = opened.open(archive);
    if (st) {
        auto restored = RestoreFull(*m_target, opened);
        st = restored ? core::Status() : core::Status(restored.error());
    }
    QVERIFY(!st);
    if (message.size() == 3 || message.size() == 4) {
        // "C156" becomes GetText('C', 156); the text must exist, so a missing text cannot let any
        // message pass.
        const QString text = core::GetText(message.at(0), message.mid(1).toInt());
        QVERIFY(!text.isEmpty());
        QVERIFY2(st.error().message.startsWith(text), qPrintable(st.error().message));
    } else {
        QVERIFY2(st.error().message.contains(message), qPrintable(st.error().describe()));
    }
    const QString described = st.error().describe();
    QVERIFY2(described.startsWith(archive), qPrintable(described));
    QVERIFY2(described.contains(where), qPrintable(described));
    QCOMPARE(test::fingerprint(*m_target), before);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), filesBefore);
    QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), tempBefore);
}

void TstBackup::acceptedArchives_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("as made") << "";
    // An empty ID is accepted, while ID=ZM_Other in badArchives is refused.
    QTest::newRow("empty ID") << "ID";
    // Renames the information file to oxaven.inf, the name the archive is also read under.
    QTest::newRow("information file of older programs") << "oxaven";
    QTest::newRow("another entry besides") << "readme";
}

void TstBackup::acceptedArchives()
{
    QFETCH(QString, change);
    makeGoodArchive();
    test::Entries entries = test::readEntries(path(QStringLiteral("good.zip")));
    if (change == u"ID") {
        TOxaInfFile f = TOxaInfFile::parse(test::entry(entries, QStringLiteral("Velmora.inf")));
        f.setValue(QStringLiteral("ID"), QString());
        test::entry(entries, QStringLiteral("Velmora.inf")) = f.toBytes();
    } else if (change == u"oxaven") {
        for (auto &e : entries)
            if (e.first == u"Velmora.inf")
                e.first = QStringLiteral("oxaven.inf");
    } else if (change == u"readme") {
        // An extra entry in a subfolder. The last check shows that no docs folder appears in
        // m_dir, so extra entries are not unpacked there.
        entries.append({QStringLiteral("docs/readme.txt"), QByteArray("hello")});
    }
    test::writeEntries(path(QStringLiteral("other.zip")), entries);
    BackupArchive archive;
    QVERIFY(archive.open(path(QStringLiteral("other.zip"))));
    QCOMPARE(archive.info().comment(), QStringLiteral("Saisonende"));
    // The timestamp text must begin with the fixed part of text G86 up to its first '%'
    // placeholder.
    QVERIFY(archive.timestampText().startsWith(core::GetText(u'G', 86).section(u'%', 0, 0)));
    QVERIFY(RestoreFull(*m_target, archive));
    QCOMPARE(test::fingerprint(*m_target, BackupTables()), test::fingerprint(*m_source, BackupTables()));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("docs"))));
}

// A restore cancelled at its first check leaves the whole target, outbox and globals included, as
// it was.
void TstBackup::cancelledRestoreChangesNothing()
{
    makeGoodArchive();
    const QString before = test::fingerprint(*m_target);
    BackupArchive archive;
    QVERIFY(archive.open(path(QStringLiteral("good.zip"))));
    CancelAtOnce cancel;
    auto r = RestoreFull(*m_target, archive, cancel);
    QVERIFY(!r);
    QCOMPARE(r.error().code, core::Error::Cancelled);
    QCOMPARE(test::fingerprint(*m_target), before);
    // A dry run does everything and keeps nothing.
    QVERIFY(RestoreFull(*m_target, archive, core::noProgress(), true));
    QCOMPARE(test::fingerprint(*m_target), before);
}

void TstBackup::mergeLinksKeepsAndLists()
{
    // The target holds clubs 1 (SCB, SUI), 2 (no code) and 3 (SCB, GER), role 1 (code P), group
    // A1, and members 1, 2 and 4. The counters are set to the highest keys, so new clubs, roles
    // and members get 4, 2 and 5.
    db::TOxaADOConnection &c = *m_target;
    for (const char *sql : {"delete from MEMBERS", "delete from CLUBS",
                            "insert into CLUBS (CLUBSID, CODE, NAME, NATION) values (1, 'SCB', 'SC Bern', 'SUI'), "
                            "(2, '', 'Ohne Code', 'SUI'), (3, 'SCB', 'SC Berlin', 'GER')",
                            "insert into ROLES (ROLESID, CODE, NAME) values (1, 'P', 'Präsident')",
                            "insert into GROUPS (GROUPSID, NAME, COACHID, MEMBERCOUNT) values ('A1', 'Anfänger', 1, 0)",
                            "insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, BIRTHDATE, CLUBSID1, ROLESID1, ROLESID2, EMAIL, GROUPS) values "
                            "(1, 'Meier', 'Anna', 37000, 1, 1, 1, 'anna@example.org', ''), "
                            "(2, 'Keller', 'Beat', 36000, 2, 0, 0, 'beat@example.org', ''), "
                            "(4, 'Zaugg', 'Zoe', 38000, 3, 0, 0, 'zoe@example.org', 'A1')"})
        QVERIFY(c.ExecSQL(QString::fromUtf8(sql)));
    QVERIFY(c.SetCounter(QStringLiteral("GEN_MEMBERSID"), 4));
    QVERIFY(c.SetCounter(QStringLiteral("GEN_CLUBSID"), 3));
    QVERIFY(c.SetCounter(QStringLiteral("GEN_ROLESID"), 1));

    test::Entries entries;
    TOxaInfFile inf = TOxaInfFile::forBackup(QString(), QDateTime::currentDateTime());
    entries.append({QStringLiteral("Velmora.inf"), inf.toBytes()});
    // Club 7 "scb"/SUI matches club 1 even though the case differs, and not club 3, whose nation
    // is GER. Club 8, which has no code, matches club 2 by name. Club 9 is new. This gives clubs
    // 2/1.
    entries.append({QStringLiteral("CLUBS.xbin"),
                    test::tableFile({column(QStringLiteral("CLUBSID"), FieldType::Integer, true), column(QStringLiteral("CODE"), FieldType::String),
                                     column(QStringLiteral("NAME"), FieldType::String), column(QStringLiteral("NATION"), FieldType::String)},
                                    {{7, QStringLiteral("scb"), QStringLiteral("SC Bern neu"), QStringLiteral("SUI")},
                                     {8, QString(), QStringLiteral("Ohne Code"), QStringLiteral("SUI")},
                                     {9, QStringLiteral("ZH"), QStringLiteral("Zürich"), QStringLiteral("SUI")}})});
    // Role 5 has code P and updates role 1; role 6 (K) is new and becomes role 2. This gives roles
    // 1/1.
    entries.append({QStringLiteral("ROLES.xbin"),
                    test::tableFile({column(QStringLiteral("ROLESID"), FieldType::Integer, true), column(QStringLiteral("CODE"), FieldType::String),
                                     column(QStringLiteral("NAME"), FieldType::String)},
                                    {{5, QStringLiteral("P"), QStringLiteral("Präsidentin")}, {6, QStringLiteral("K"), QStringLiteral("Kasse")}})});
    // Groups match by GROUPSID: A1 is updated and B2 is added. Coach 11 is an archive member key
    // and coach 99 is in neither set.
    entries.append({QStringLiteral("GROUPS.xbin"),
                    test::tableFile({column(QStringLiteral("GROUPSID"), FieldType::String, true), column(QStringLiteral("NAME"), FieldType::String),
                                     column(QStringLiteral("COACHID"), FieldType::Integer)},
                                    {{QStringLiteral("A1"), QStringLiteral("Anfänger"), 11}, {QStringLiteral("B2"), QStringLiteral("Neu"), 99}})});
    // The archive's members lack EMAIL: it stays as stored.
    entries.append({QStringLiteral("MEMBERS.xbin"),
                    test::tableFile({column(QStringLiteral("MEMBERSID"), FieldType::Integer, true),
                                     column(QStringLiteral("LASTNAME"), FieldType::String), column(QStringLiteral("FIRSTNAME"), FieldType::String),
                                     column(QStringLiteral("BIRTHDATE"), FieldType::DateTime), column(QStringLiteral("CLUBSID1"), FieldType::Integer),
                                     column(QStringLiteral("ROLESID1"), FieldType::Integer), column(QStringLiteral("ROLESID2"), FieldType::Integer),
                                     column(QStringLiteral("GROUPS"), FieldType::String)},
                                    {{1, QStringLiteral("Meier"), QStringLiteral("Anna"), 37000.0, 7, 6, 77, QStringLiteral("A1,B2")},
                                     {2, QStringLiteral("Kellerová"), QStringLiteral("Beat"), 36000.0, 8, 0, 0, QStringLiteral("")},
                                     {11, QStringLiteral("Neu"), QStringLiteral("Nina"), 40000.0, 9, 0, 0, QStringLiteral("A1")}})});
    const QString archivePath = path(QStringLiteral("merge.zip"));
    test::writeEntries(archivePath, entries);

    BackupArchive archive;
    QVERIFY(archive.open(archivePath));
    // Only member 2 is a conflict: same key, same first name and birth date, but another last
    // name. Member 1 matches fully, and member 11 is new.
    auto conflicts = FindMergeConflicts(c, archive);
    QVERIFY(conflicts);
    QCOMPARE(conflicts->size(), 1);
    QCOMPARE(conflicts->first().memberId, 2);
    QCOMPARE(conflicts->first().stored, QStringLiteral("Keller Beat, 1998-07-24"));
    QCOMPARE(conflicts->first().archive, QStringLiteral("Kellerová Beat, 1998-07-24"));

    const QString before = test::fingerprint(c);
    // The dry run returns success but keeps nothing, so the fingerprint is unchanged.
    QVERIFY(MergeMembers(c, archive, core::noProgress(), true));
    QCOMPARE(test::fingerprint(c), before);

    auto summary = MergeMembers(c, archive);
    QVERIFY2(summary, summary ? "" : qPrintable(summary.error().describe()));
    // Gives "updated/added" for one item of the summary, or an empty string when the item is
    // missing, so a missing item fails the comparison.
    auto count = [&](const QString &item) {
        for (const MergeCount &m : std::as_const(summary->counts))
            if (m.item == item)
                return QStringLiteral("%1/%2").arg(m.updated).arg(m.added);
        return QString();
    };
    QCOMPARE(count(QStringLiteral("clubs")), QStringLiteral("2/1"));
    QCOMPARE(count(QStringLiteral("roles")), QStringLiteral("1/1"));
    QCOMPARE(count(QStringLiteral("groups")), QStringLiteral("1/1"));
    QCOMPARE(count(QStringLiteral("members")), QStringLiteral("2/1"));
    QCOMPARE(summary->conflicts.size(), 1);

    // A failed query gives an invalid QVariant and so an empty string, which fails every
    // comparison below.
    auto value = [&](const QString &sql) { return c.SelectValue(sql).valueOr(QVariant()).toString(); };
    // Clubs by CODE and NATION, the one without code by its name; the new one gets a fresh key.
    QCOMPARE(value(QStringLiteral("select NAME from CLUBS where CLUBSID = 1")), QStringLiteral("SC Bern neu"));
    QCOMPARE(value(QStringLiteral("select NAME from CLUBS where CLUBSID = 3")), QStringLiteral("SC Berlin"));
    QCOMPARE(value(QStringLiteral("select CLUBSID from CLUBS where CODE = 'ZH'")), QStringLiteral("4"));
    // Anna: club 7 is club 1, role 6 the new role 2; role 77 is unknown, so the stored one stays;
    // the archive has no EMAIL column, so the stored address stays.
    QCOMPARE(value(QStringLiteral("select CLUBSID1 || ',' || ROLESID1 || ',' || ROLESID2 || ',' || EMAIL from MEMBERS where MEMBERSID = 1")),
             QStringLiteral("1,2,1,anna@example.org"));
    QCOMPARE(value(QStringLiteral("select LASTNAME || ',' || CLUBSID1 from MEMBERS where MEMBERSID = 2")), QStringLiteral("Kellerová,2"));
    // Nina is new: a fresh key, the new club; the coach of A1 follows her.
    const QString nina = value(QStringLiteral("select MEMBERSID from MEMBERS where LASTNAME = 'Neu'"));
    QCOMPARE(nina, QStringLiteral("5"));
    QCOMPARE(value(QStringLiteral("select CLUBSID1 from MEMBERS where MEMBERSID = 5")), QStringLiteral("4"));
    // The coach of A1 was archive member 11, which is stored under the new key 5. B2's coach 99
    // matches nothing and becomes 0.
    QCOMPARE(value(QStringLiteral("select COACHID from GROUPS where GROUPSID = 'A1'")), QStringLiteral("5"));
    QCOMPARE(value(QStringLiteral("select COACHID from GROUPS where GROUPSID = 'B2'")), QStringLiteral("0"));
    // Zoe is not in the archive and stays; the groups are counted anew.
    QCOMPARE(value(QStringLiteral("select LASTNAME from MEMBERS where MEMBERSID = 4")), QStringLiteral("Zaugg"));
    // Counted from the merged GROUPS lists: A1 holds members 1 (A1,B2), 4 and 5, which gives 3; B2
    // holds only member 1, which gives 1.
    QCOMPARE(value(QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'A1'")), QStringLiteral("3"));
    QCOMPARE(value(QStringLiteral("select MEMBERCOUNT from GROUPS where GROUPSID = 'B2'")), QStringLiteral("1"));
}

// The name is the date, then -ZM-Backup.zip. Once that file exists, -1 is inserted before .zip, so
// an existing attachment is never overwritten.
void TstBackup::mailBackupNames()
{
    const QString folder = path(QStringLiteral("attach"));
    QDir().mkpath(folder);
    const QDate day(2024, 5, 1);
    const QString first = MailBackupName(folder, day);
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("2024-05-01-ZM-Backup.zip"));
    test::writeFile(first, "x");
    QCOMPARE(QFileInfo(MailBackupName(folder, day)).fileName(), QStringLiteral("2024-05-01-ZM-Backup-1.zip"));
}

QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
