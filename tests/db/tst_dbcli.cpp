// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/testsupport.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using zirmel::test::runCli;

// The database commands of zirmel-cli as a user or a script calls them.
class TstDbCli : public QObject
{
    Q_OBJECT

private slots:
    void initAndCheck()
    {
        // Runs init on a fresh path, then check twice: as JSON and as plain output. The fresh
        // database must report its version, 25 tables, 47 preset STYLES rows and an empty MEMBERS
        // table.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.db"));
        auto run = runCli({QStringLiteral("init"), path});
        QCOMPARE(run.exitCode, 0);
        run = runCli({QStringLiteral("--db"), path, QStringLiteral("check"), QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(o.value(QStringLiteral("version")).toString(), QStringLiteral("2003.E"));
        const QJsonObject tables = o.value(QStringLiteral("tables")).toObject();
        QCOMPARE(tables.size(), 25);
        QCOMPARE(tables.value(QStringLiteral("STYLES")).toInt(), 47);
        QCOMPARE(tables.value(QStringLiteral("MEMBERS")).toInt(), 0);

        run = runCli({QStringLiteral("--db"), path, QStringLiteral("check")});
        QCOMPARE(run.exitCode, 0);
        // The plain form is CSV with a NAME,VALUE header, and the version comes before the table
        // counts.
        QVERIFY(run.out.startsWith(QStringLiteral("NAME,VALUE\nVersion,2003.E\nBSGLOBAL,1\n")));

        // A second init on the same file is refused and the file stays.
        const QByteArray before = zirmel::test::readFile(path);
        run = runCli({QStringLiteral("init"), path});
        // Exit code 1 marks a refused command, unlike the code 2 that the usage rows expect for
        // bad arguments.
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains(QStringLiteral("exists")));
        QCOMPARE(zirmel::test::readFile(path), before);
    }

    void badFiles_data()
    {
        // An empty content means the file is never written, so that row tests a path that does not
        // exist.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // Readable text that is not a database must be rejected by content, not just because it
        // exists.
        QTest::newRow("text file") << QByteArray("Name;Vorname\nMüller;Jürg\n") << QStringLiteral("not a Zirmel database");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("does not exist");
    }
    void badFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.db"));
        if (!content.isEmpty())
            zirmel::test::writeFile(path, content);
        // Both the read-only check and the writing reorg must fail the same way, with the reason
        // on stderr and nothing on stdout.
        for (const QString &command : {QStringLiteral("check"), QStringLiteral("reorg")}) {
            const auto run = runCli({QStringLiteral("--db"), path, command});
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(message), qPrintable(run.err));
            QVERIFY(run.out.isEmpty());
        }
        // A failed command must neither create the missing file nor change a single byte of the
        // existing one.
        if (content.isEmpty())
            QVERIFY(!QFile::exists(path));
        else
            QCOMPARE(zirmel::test::readFile(path), content);
    }

    void usage_data()
    {
        // Each row is a malformed command line, which the CLI must reject with exit code 2 before
        // touching any file.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("check without --db") << QStringList{QStringLiteral("check")};
        QTest::newRow("init without file") << QStringList{QStringLiteral("init")};
        // An empty string is passed as a real argument, so it counts as a given but empty name,
        // not a missing one.
        QTest::newRow("init empty name") << QStringList{QStringLiteral("init"), QString()};
        QTest::newRow("generate empty name") << QStringList{QStringLiteral("generate"), QString()};
        // Both generate rows with a bad member count name g.db, so a file created before the count
        // is checked would fail the test.
        QTest::newRow("generate bad count") << QStringList{QStringLiteral("generate"), QStringLiteral("g.db"),
                                                           QStringLiteral("--members"), QStringLiteral("many")};
        QTest::newRow("generate no members") << QStringList{QStringLiteral("generate"), QStringLiteral("g.db"),
                                                            QStringLiteral("--members"), QStringLiteral("0")};
    }
    void usage()
    {
        QFETCH(QStringList, args);
        QTemporaryDir dir;
        // The temporary directory is the working directory, so the relative name g.db resolves
        // inside it.
        const auto run = runCli(args, dir.path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("g.db"))));
        // Hidden files are listed too, so a leftover journal or temporary file also fails the
        // test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void checkFindsDamage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.db"));
        // The sizes are chosen so the file grows past 200000 bytes, which leaves whole pages in
        // the middle to overwrite.
        auto run = runCli({QStringLiteral("generate"), path, QStringLiteral("--members"), QStringLiteral("300"),
                           QStringLiteral("--meets"), QStringLiteral("10"), QStringLiteral("--results"), QStringLiteral("3000")});
        QCOMPARE(run.exitCode, 0);
        // The undamaged file must first pass a full check, so a later failure can only come from
        // the overwrite.
        QCOMPARE(runCli({QStringLiteral("--db"), path, QStringLiteral("check"), QStringLiteral("--full")}).exitCode, 0);
        // Overwrite pages in the middle of the file, as a failing disk or a stray write would.
        QByteArray bytes = zirmel::test::readFile(path);
        QVERIFY(bytes.size() > 200000);
        // Overwrites 3 * 4096 = 12288 bytes from the midpoint. For a 300000-byte file that is
        // offsets 150000 to 162287.
        for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 3 * 4096; ++i)
            bytes[i] = char(0x5a);
        zirmel::test::writeFile(path, bytes);
        // Both the quick and the full check must see the damage, and either message is accepted.
        for (const QStringList &args : {QStringList{QStringLiteral("check")}, QStringList{QStringLiteral("check"), QStringLiteral("--full")}}) {
            run = runCli(QStringList{QStringLiteral("--db"), path} + args);
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(QStringLiteral("damaged")) || run.err.contains(QStringLiteral("malformed")), qPrintable(run.err));
            QVERIFY(run.out.isEmpty());
        }
        // Checking a damaged file must not try to repair it or write to it.
        QCOMPARE(zirmel::test::readFile(path), bytes);
        // The reorganisation does not compact a damaged file either.
        run = runCli({QStringLiteral("--db"), path, QStringLiteral("reorg")});
        // Reorg may either fail outright or run but report that it did not compact the file.
        QVERIFY(run.exitCode != 0 || run.err.contains(QStringLiteral("not compacted")));
    }

    void generateLeavesNothingWhenKilled()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.db"));
        QProcess p;
        // Starts the binary directly, without runCli, so the test can kill it while it is still
        // running.
        p.start(zirmel::test::binaryDir() + QStringLiteral("/bin/zirmel-cli"),
                {QStringLiteral("generate"), path, QStringLiteral("--results"), QStringLiteral("200000")});
        QVERIFY(p.waitForStarted());
        QTest::qWait(400);
        p.kill();
        QVERIFY(p.waitForFinished());
        // A killed generate must leave no partial database at the target path.
        QVERIFY(!QFile::exists(path));
        const auto run = runCli({QStringLiteral("generate"), path, QStringLiteral("--members"), QStringLiteral("20"),
                                 QStringLiteral("--meets"), QStringLiteral("2"), QStringLiteral("--results"), QStringLiteral("50")});
        QCOMPARE(run.exitCode, 0);
        // After a clean run, g.db must be the only file, hidden ones included, so the killed run
        // left no temporary files.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("g.db")});
    }

    void writeProtectedFileIsRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.db"));
        QCOMPARE(runCli({QStringLiteral("generate"), path, QStringLiteral("--members"), QStringLiteral("20"),
                         QStringLiteral("--meets"), QStringLiteral("3"), QStringLiteral("--results"), QStringLiteral("100")})
                     .exitCode,
                 0);
        // Read-only for owner, group and others, so any attempt to write to the file is refused by
        // the file system.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray before = zirmel::test::readFile(path);
        // Each of these reading commands must succeed on the read-only file and print something.
        for (const QStringList &args : {QStringList{QStringLiteral("members"), QStringLiteral("list")},
                                        QStringList{QStringLiteral("meets"), QStringLiteral("list")},
                                        QStringList{QStringLiteral("records"), QStringLiteral("lists")},
                                        QStringList{QStringLiteral("rankings"), QStringLiteral("--style"), QStringLiteral("100 FREE")}}) {
            const auto run = runCli(QStringList{QStringLiteral("--db"), path} + args);
            QVERIFY2(run.exitCode == 0, qPrintable(args.join(u' ') + u": " + run.err));
            QVERIFY(!run.out.isEmpty());
        }
        // 21 lines, one more than the 20 generated members.
        QCOMPARE(runCli({QStringLiteral("--db"), path, QStringLiteral("members"), QStringLiteral("list")}).out.count(u'\n'), 21);
        // The reads must leave the file byte for byte as it was.
        QCOMPARE(zirmel::test::readFile(path), before);
        // Writing commands are refused with a message (root writes whatever the mode says).
        if (::geteuid() != 0) {
            const auto run = runCli({QStringLiteral("--db"), path, QStringLiteral("reorg")});
            QCOMPARE(run.exitCode, 1);
            QVERIFY(run.err.contains(QStringLiteral("write-protected")));
            QCOMPARE(zirmel::test::readFile(path), before);
        }
    }

    void generateAndReorganise()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.db"));
        // A fixed seed makes the generated data repeatable; the JSON summary echoes the requested
        // member and result counts.
        auto run = runCli({QStringLiteral("generate"), path, QStringLiteral("--members"), QStringLiteral("40"),
                           QStringLiteral("--meets"), QStringLiteral("4"), QStringLiteral("--results"), QStringLiteral("300"),
                           QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(o.value(QStringLiteral("members")).toInt(), 40);
        QCOMPARE(o.value(QStringLiteral("results")).toInt(), 300);
        // Generating onto an existing file is refused with exit code 1.
        run = runCli({QStringLiteral("generate"), path});
        QCOMPARE(run.exitCode, 1);

        run = runCli({QStringLiteral("--db"), path, QStringLiteral("reorg")});
        QCOMPARE(run.exitCode, 0);
        // Reorg reports what it did as CSV with an ITEM,COUNT header, and its first row is
        // membersChanged.
        QVERIFY2(run.out.startsWith(QStringLiteral("ITEM,COUNT\nmembersChanged,")), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("\ncountersSet,16\n")));
        run = runCli({QStringLiteral("--db"), path, QStringLiteral("check"), QStringLiteral("--json")});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject tables = QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("tables")).toObject();
        // All 300 results are still there after reorganising.
        QCOMPARE(tables.value(QStringLiteral("RESULTS")).toInt(), 300);
        QCOMPARE(tables.value(QStringLiteral("FILTERS")).toInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TstDbCli)
#include "tst_dbcli.moc"
