// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/oxafilelist.h"
#include "core/oxainifile.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel::core;
using zirmel::test::readFile;
using zirmel::test::writeFile;

// Checks TOxaFileList and ZipEntryReader: mask matching, building and reading archives,
// cancelling, names that leave the target folder, and the limits on unpacked size.
class TstOxaFileList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void masks_data();
    void masks();
    void folderPartsRoundTrip();
    void archiveListingFiltersByFilePart();
    void extractOne_data();
    void extractOne();
    void cancelOnFirstFile();
    void missingEntryIsSkipped();
    void unreadableArchives();
    void namesLeavingTheFolderAreRefused_data();
    void namesLeavingTheFolderAreRefused();
    void linkInTargetFolderIsNotFollowed();
    void entryReadAsUnpacked();
    void entryFailures_data();
    void entryFailures();
    void unpackedLimitFromSettings();

private:
    // Builds an archive at path holding the given names with the text "<name>" as content.
    // The names are read relative to a scratch folder, so they may climb out of it.
    QString makeArchive(const QStringList &names);

    // init replaces this with a new temporary folder before each test, so no test sees files from
    // another.
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Numbers the scratch folders and archives that makeArchive creates, so several archives in
    // one test do not overwrite each other; the first call uses scratch1/in/ and a1.zip.
    int m_archives = 0;
};

void TstOxaFileList::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
}

QString TstOxaFileList::makeArchive(const QStringList &names)
{
    const QString scratch = m_tmp->filePath(QStringLiteral("scratch%1/in/").arg(++m_archives));
    QDir().mkpath(scratch + QStringLiteral("a"));   // so that "a/../../x" resolves
    TOxaFileList list(scratch);
    for (const QString &name : names) {
        writeFile(scratch + name, name.toUtf8());
        list.Add(name);
    }
    const QString archive = m_tmp->filePath(QStringLiteral("a%1.zip").arg(m_archives));
    // Any zip failure gives an empty path, which callers check with isEmpty.
    if (list.ZipTo(archive) != TOxaFileList::ZipDone)
        return QString();
    return archive;
}

void TstOxaFileList::masks_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    // Masks match without regard to case, umlauts included, so "*.lef" matches "Meet.LEF".
    QTest::newRow("star ext") << "*.lef" << "Meet.LEF" << true;
    QTest::newRow("star ext other") << "*.lef" << "meet.lxf" << false;
    // "*.*" needs a dot in the name, so "README" does not match.
    QTest::newRow("star dot star needs dot") << "*.*" << "README" << false;
    QTest::newRow("question") << "a?c.txt" << "abc.txt" << true;
    QTest::newRow("question needs one") << "a?c.txt" << "ac.txt" << false;
    QTest::newRow("range") << "file[a-c].dat" << "fileB.dat" << true;
    QTest::newRow("range miss") << "file[a-c].dat" << "filed.dat" << false;
    QTest::newRow("set") << "x[19].txt" << "x9.txt" << true;
    // The first "*" takes "x" and the second takes "yab", so the last "ab" falls at the end of
    // "xabyabab".
    QTest::newRow("star backtracks") << "*ab*ab" << "xabyabab" << true;
    // A "[" that is never closed is matched as a plain character.
    QTest::newRow("unclosed bracket literal") << "a[b" << "a[b" << true;
    QTest::newRow("empty name") << "*" << "" << true;
    QTest::newRow("umlaut case") << "ä*" << "Äpfel" << true;
}

void TstOxaFileList::masks()
{
    QFETCH(QString, mask);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(TOxaFileList::MatchesMask(mask, name), matches);
}

void TstOxaFileList::folderPartsRoundTrip()
{
    const QString src = m_tmp->filePath(QStringLiteral("src"));
    writeFile(src + QStringLiteral("/sub/a.txt"), "alpha");
    writeFile(src + QStringLiteral("/b.txt"), "beta");
    writeFile(src + QStringLiteral("/c.dat"), "not listed");

    TOxaFileList list(src);
    // BaseFolder always ends in "/", even when the folder was given without one.
    QCOMPARE(list.BaseFolder(), src + u'/');
    // With true, subfolders are searched too. Names are stored relative to the base folder with
    // "/" between parts, and c.dat does not match the mask.
    list.AddFiles(QStringLiteral("*.TXT"), true);
    list.Sort();
    QCOMPARE(list.Count(), 2);
    QCOMPARE(list.Name(0), QStringLiteral("b.txt"));
    QCOMPARE(list.Name(1), QStringLiteral("sub/a.txt"));
    // The size is in bytes: "alpha" has 5.
    QCOMPARE(list.Size(1), 5);

    TOxaFileList flat(src);
    flat.AddFiles(QStringLiteral("*.txt"), false);
    QCOMPARE(flat.Count(), 1);

    const QString archive = m_tmp->filePath(QStringLiteral("out.zip"));
    QCOMPARE(list.ZipTo(archive), TOxaFileList::ZipDone);
    // The entry names stand in the archive itself with "/" between folder and file.
    QVERIFY(readFile(archive).contains("sub/a.txt"));

    TOxaFileList back;
    // The second argument is the target folder; its empty file part lists every entry of the
    // archive.
    QVERIFY(back.AddArchiveEntries(archive, m_tmp->filePath(QStringLiteral("dst/"))));
    back.Sort();
    QCOMPARE(back.Count(), 2);
    QCOMPARE(back.Name(1), QStringLiteral("sub/a.txt"));
    QCOMPARE(back.Size(1), 5);
    // ExtractFrom writes each listed name below the base folder and creates subfolders such as
    // sub/ on the way.
    QCOMPARE(back.ExtractFrom(archive), TOxaFileList::ExtractDone);
    QCOMPARE(readFile(m_tmp->filePath(QStringLiteral("dst/sub/a.txt"))), QByteArray("alpha"));
    QCOMPARE(readFile(m_tmp->filePath(QStringLiteral("dst/b.txt"))), QByteArray("beta"));

    // A name written with "\" is looked up as "/" and found without regard to case.
    TOxaFileList windows(m_tmp->filePath(QStringLiteral("win")));
    // The file is written under the name as given, so it lands in win/SUB/A.TXT.
    windows.Add(QStringLiteral("SUB\\A.TXT"));
    QCOMPARE(windows.ExtractFrom(archive), TOxaFileList::ExtractDone);
    QCOMPARE(readFile(m_tmp->filePath(QStringLiteral("win/SUB/A.TXT"))), QByteArray("alpha"));
}

void TstOxaFileList::archiveListingFiltersByFilePart()
{
    const QString archive = makeArchive({QStringLiteral("x.lef"), QStringLiteral("deep/y.LEF"),
                                         QStringLiteral("z.txt")});
    QVERIFY(!archive.isEmpty());
    TOxaFileList list;
    // The folder part becomes BaseFolder and the file part is the mask. It is matched against the
    // file name alone, so deep/y.LEF is listed and z.txt is not.
    QVERIFY(list.AddArchiveEntries(archive, QStringLiteral("/somewhere/*.lef")));
    QCOMPARE(list.BaseFolder(), QStringLiteral("/somewhere/"));
    list.Sort();
    QCOMPARE(list.Count(), 2);
    QCOMPARE(list.Name(0), QStringLiteral("deep/y.LEF"));
    // An empty file part lists everything.
    QVERIFY(list.AddArchiveEntries(archive, QStringLiteral("/somewhere/")));
    QCOMPARE(list.Count(), 3);
}

void TstOxaFileList::extractOne_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("expected");
    // ExtractOne succeeds only when exactly one entry matches the mask.
    QTest::newRow("one") << QStringList{"meet.lef", "readme.txt"} << "meet.lef";
    QTest::newRow("one in folder") << QStringList{"f/meet.lef"} << "f/meet.lef";
    QTest::newRow("two") << QStringList{"a.lef", "b.lef"} << "";
    // When no entry or more than one entry matches, nothing is written, not even the target
    // folder.
    QTest::newRow("none") << QStringList{"a.txt"} << "";
}

void TstOxaFileList::extractOne()
{
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    const QString archive = makeArchive(names);
    QVERIFY(!archive.isEmpty());
    const QString target = m_tmp->filePath(QStringLiteral("one/*.lef"));
    TOxaFileList list;
    QString written;
    QCOMPARE(list.ExtractOne(archive, target, &written), !expected.isEmpty());
    if (!expected.isEmpty()) {
        // written receives the full path: the target folder plus the entry name, subfolder
        // included.
        QCOMPARE(written, m_tmp->filePath(QStringLiteral("one/")) + expected);
        QCOMPARE(readFile(written), expected.toUtf8());
    } else {
        QVERIFY(!QFileInfo::exists(m_tmp->filePath(QStringLiteral("one"))));
    }
}

void TstOxaFileList::cancelOnFirstFile()
{
    const QString src = m_tmp->filePath(QStringLiteral("src/"));
    writeFile(src + QStringLiteral("a.txt"), "a");
    writeFile(src + QStringLiteral("b.txt"), "b");
    TOxaFileList list(src);
    // The size given to Add here is 1, and ZipTo passes that size to the callback instead of the
    // real file size.
    list.Add(QStringLiteral("a.txt"), 1);
    list.Add(QStringLiteral("b.txt"), 1);
    QStringList seen;
    // The callback runs before each file with its name and size; returning true stops the run
    // before that file.
    const auto cancel = [&seen](const QString &name, qint64 size) {
        seen << QStringLiteral("%1:%2").arg(name).arg(size);
        return true;
    };
    const QString archive = m_tmp->filePath(QStringLiteral("c.zip"));
    QCOMPARE(list.ZipTo(archive, cancel), TOxaFileList::ZipCancelled);
    QCOMPARE(seen, QStringList{"a.txt:1"});
    TOxaFileList listed;
    QVERIFY(listed.AddArchiveEntries(archive, m_tmp->filePath(QStringLiteral("x/"))));
    // The cancelled archive is still a readable zip, and it holds no entries.
    QCOMPARE(listed.Count(), 0);

    const QString full = makeArchive({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    QVERIFY(listed.AddArchiveEntries(full, m_tmp->filePath(QStringLiteral("x/"))));
    seen.clear();
    QCOMPARE(listed.ExtractFrom(full, cancel), TOxaFileList::ExtractCancelled);
    // During extraction the callback gets the size of the entry: "a.txt" has 5 bytes, and
    // cancelling here writes nothing.
    QCOMPARE(seen, QStringList{"a.txt:5"});
    QVERIFY(!QFileInfo::exists(m_tmp->filePath(QStringLiteral("x/a.txt"))));
}

void TstOxaFileList::missingEntryIsSkipped()
{
    const QString archive = makeArchive({QStringLiteral("a.txt")});
    TOxaFileList list(m_tmp->filePath(QStringLiteral("m")));
    // Names that the archive lacks are skipped, and the run still reports ExtractDone.
    list.Add(QStringLiteral("nothere.txt"));
    list.Add(QStringLiteral("a.txt"));
    QCOMPARE(list.ExtractFrom(archive), TOxaFileList::ExtractDone);
    QVERIFY(QFileInfo::exists(m_tmp->filePath(QStringLiteral("m/a.txt"))));
    QVERIFY(!QFileInfo::exists(m_tmp->filePath(QStringLiteral("m/nothere.txt"))));
}

void TstOxaFileList::unreadableArchives()
{
    const QString notZip = m_tmp->filePath(QStringLiteral("plain.zip"));
    writeFile(notZip, "this is no zip archive");
    TOxaFileList list(m_tmp->path());
    // A file that is not a zip fails the listing. ExtractFrom reports ExtractError both for it and
    // for an archive that does not exist, and ZipTo reports ZipError when the target folder does
    // not exist.
    QVERIFY(!list.AddArchiveEntries(notZip, m_tmp->filePath(QStringLiteral("*.*"))));
    list.Add(QStringLiteral("a.txt"));
    QCOMPARE(list.ExtractFrom(notZip), TOxaFileList::ExtractError);
    QCOMPARE(list.ExtractFrom(m_tmp->filePath(QStringLiteral("missing.zip"))), TOxaFileList::ExtractError);
    QCOMPARE(list.ZipTo(m_tmp->filePath(QStringLiteral("no/such/folder/x.zip"))), TOxaFileList::ZipError);
    QVERIFY(!list.ExtractOne(notZip, m_tmp->filePath(QStringLiteral("*.lef"))));
}

void TstOxaFileList::namesLeavingTheFolderAreRefused_data()
{
    QTest::addColumn<QString>("name");
    // Both names in the parent rows would reach t/x.lef from t/target/; the drive and absolute
    // rows name no path inside the temporary folder to check.
    QTest::addColumn<QString>("outside");   // where a careless extraction would write, from the temp folder
    QTest::newRow("parent") << "../x.lef" << "t/x.lef";
    QTest::newRow("deep parent") << "a/../../x.lef" << "t/x.lef";
    QTest::newRow("drive") << "C:/x.lef" << "";
    QTest::newRow("absolute") << "/x.lef" << "";
}

void TstOxaFileList::namesLeavingTheFolderAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, outside);
    // IsConfinedName rejects these names by themselves. makeArchive still stores them, so the
    // extraction side is tested with the same names.
    QVERIFY(!TOxaFileList::IsConfinedName(name));
    const QString archive = makeArchive({name});
    QVERIFY(!archive.isEmpty());
    TOxaFileList list;
    QVERIFY(list.AddArchiveEntries(archive, m_tmp->filePath(QStringLiteral("t/target/*.lef"))));
    QCOMPARE(list.Count(), 1);
    // A single such name makes the whole extraction report ExtractError.
    QCOMPARE(list.ExtractFrom(archive), TOxaFileList::ExtractError);
    if (!outside.isEmpty())
        QVERIFY(!QFileInfo::exists(m_tmp->filePath(outside)));
    QVERIFY(!list.ExtractOne(archive, m_tmp->filePath(QStringLiteral("t/target/*.lef"))));
    // Neither kind of extraction leaves anything in the target folder.
    QVERIFY(QDir(m_tmp->filePath(QStringLiteral("t/target"))).isEmpty());
    // A "." part does not leave the folder, so such a name is accepted.
    QVERIFY(TOxaFileList::IsConfinedName(QStringLiteral("sub/./x.lef")));
}

void TstOxaFileList::linkInTargetFolderIsNotFollowed()
{
    const QString archive = makeArchive({QStringLiteral("link/x.txt")});
    const QString target = m_tmp->filePath(QStringLiteral("target/"));
    const QString elsewhere = m_tmp->filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(target);
    QDir().mkpath(elsewhere);
    // target/link is a symbolic link to a folder outside target. Writing link/x.txt through it is
    // refused, so the extraction fails and elsewhere stays empty.
    QVERIFY(QFile::link(elsewhere, target + QStringLiteral("link")));
    TOxaFileList list(target);
    list.Add(QStringLiteral("link/x.txt"));
    QCOMPARE(list.ExtractFrom(archive), TOxaFileList::ExtractError);
    QVERIFY(QDir(elsewhere).isEmpty());
}

void TstOxaFileList::entryReadAsUnpacked()
{
    const QString archive = makeArchive({QStringLiteral("a/x.txt"), QStringLiteral("b.lef")});
    // LooksLikeZip judges the bytes alone, so LENEX text is not taken for a zip.
    QVERIFY(ZipEntryReader::LooksLikeZip(readFile(archive)));
    QVERIFY(!ZipEntryReader::LooksLikeZip("<LENEX/>"));
    // From the file and from the same bytes in memory alike.
    for (const bool inMemory : {false, true}) {
        std::unique_ptr<ZipEntryReader> zip = inMemory ? std::make_unique<ZipEntryReader>(readFile(archive))
                                                        : std::make_unique<ZipEntryReader>(archive);
        QVERIFY(zip->OpenArchive());
        QCOMPARE(zip->EntryCount(), 2);
        QCOMPARE(zip->EntryName(0), QStringLiteral("a/x.txt"));
        QCOMPARE(zip->EntrySize(1), 5);
        // The second argument is the most bytes the entry may unpack to; a limit equal to the
        // entry size, here 5, is allowed.
        QVERIFY(zip->OpenEntry(1, 5));
        QCOMPARE(zip->readAll(), QByteArray("b.lef"));
        QCOMPARE(zip->failure(), ZipEntryReader::NoFailure);
        // The same reader can open another entry after reading one.
        QVERIFY(zip->OpenEntry(0, 100));
        QCOMPARE(zip->readAll(), QByteArray("a/x.txt"));
    }
    // Nothing was unpacked to disk.
    QCOMPARE(QDir(m_tmp->path()).entryList(QDir::Files), QStringList{QFileInfo(archive).fileName()});
}

void TstOxaFileList::entryFailures_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("failure");
    // Archives that cannot be opened, and entries over the limit, fail on opening; a bad checksum
    // or damaged data shows only once the entry is read.
    QTest::addColumn<bool>("atOpen");   // found when the archive or entry is opened, not while read
    QTest::newRow("no zip") << "text" << int(ZipEntryReader::NotZip) << true;
    QTest::newRow("cut off") << "cut" << int(ZipEntryReader::Damaged) << true;
    QTest::newRow("no file") << "missing" << int(ZipEntryReader::CannotOpen) << true;
    QTest::newRow("over the limit") << "limit" << int(ZipEntryReader::TooLarge) << true;
    QTest::newRow("wrong checksum") << "checksum" << int(ZipEntryReader::Damaged) << false;
    QTest::newRow("bad data") << "data" << int(ZipEntryReader::Damaged) << false;
}

void TstOxaFileList::entryFailures()
{
    QFETCH(QString, change);
    QFETCH(int, failure);
    QFETCH(bool, atOpen);
    const QString scratch = m_tmp->filePath(QStringLiteral("in/"));
    QDir().mkpath(scratch);
    // Text that deflates well, so that damage to the data shows.
    writeFile(scratch + QStringLiteral("big.lef"), QByteArray(20000, 'a') + QByteArray(20000, 'b'));
    TOxaFileList list(scratch);
    list.Add(QStringLiteral("big.lef"));
    const QString archive = m_tmp->filePath(QStringLiteral("c.zip"));
    QCOMPARE(list.ZipTo(archive), TOxaFileList::ZipDone);
    QByteArray bytes = readFile(archive);
    // A zip local header has 30 fixed bytes before the file name, so the stored data starts at 30
    // + 7 = 37 for "big.lef".
    const qsizetype data = 30 + qsizetype(QByteArrayLiteral("big.lef").size());   // after the local header
    if (change == u"text")
        bytes = "<LENEX/>";
    else if (change == u"cut")
        bytes.truncate(bytes.size() - 30);
    else if (change == u"checksum") {
        // The CRC in the local header and in the directory.
        bytes[14] = char(bytes[14] ^ 1);
        // In the central directory record the CRC lies 16 bytes after the "PK\x01\x02" signature.
        const qsizetype central = bytes.indexOf("PK\x01\x02") + 16;
        bytes[central] = char(bytes[central] ^ 1);
    } else if (change == u"data")
        bytes[data + 2] = char(bytes[data + 2] ^ 0x7F);
    if (change == u"missing")
        QFile::remove(archive);
    else
        writeFile(archive, bytes);

    ZipEntryReader zip(archive);
    // A limit of 39999 is one byte short of the 40000-byte entry, so OpenEntry fails with
    // TooLarge; every other row allows exactly 40000.
    bool opened = zip.OpenArchive() && zip.OpenEntry(0, change == u"limit" ? 39999 : 40000);
    QCOMPARE(!opened, atOpen);
    if (opened) {
        zip.readAll();
        // A failure found while reading comes with a text in FailureDetail.
        QVERIFY(!zip.FailureDetail().isEmpty());
    }
    QCOMPARE(int(zip.failure()), failure);
}

void TstOxaFileList::unpackedLimitFromSettings()
{
    // With no setting the limit is 512 MiB. MaxUnpackedMB in [Special] sets the limit in MiB, and
    // 0 goes back to the 512 MiB default.
    QCOMPARE(MaxUnpackedSize(), qint64(512) * 1024 * 1024);
    const QString ini = m_tmp->filePath(QStringLiteral("zirmel.INI"));
    writeFile(ini, "[Special]\nMaxUnpackedMB=3\n");
    setGlobalSettings(ini);
    QCOMPARE(MaxUnpackedSize(), qint64(3) * 1024 * 1024);
    writeFile(ini, "[Special]\nMaxUnpackedMB=0\n");
    setGlobalSettings(ini);
    QCOMPARE(MaxUnpackedSize(), qint64(512) * 1024 * 1024);
}

QTEST_GUILESS_MAIN(TstOxaFileList)
#include "tst_oxafilelist.moc"
