// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/clubdatabase.h"
#include "db/oxaadoconnection.h"
#include "safety/backuparchive.h"
#include "safety/safetyfixture.h"
#include "safety/servers.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <signal.h>

using namespace zirmel;
using test::runCli;

// The backup, transfer and outbox commands of zirmel-cli on generated club databases and real
// servers, including programs killed in the middle of their work.
class TstSafetyCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void backupThenRestoreGivesTheSameClub();
    void badArchiveNamesItsPlace();
    void killedRestoreChangesNothing();
    void mergeListsConflicts();
    void ftpRoundTrip();
    void outboxCommands();
    void killedSendSendsNothingTwice();
    void mailMembersAndBackupMail();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // A program run in the background, with the test's own configuration folder.
    std::unique_ptr<QProcess> start(const QStringList &args);
    QString fingerprint(const QString &db);

    QTemporaryDir m_dir;
};

void TstSafetyCli::initTestCase()
{
    // Setting the variable in this process makes every runCli and start child inherit it, so the
    // program under test keeps its configuration inside the temporary folder and not in the user's
    // real configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
    // These counts are what later slots rely on: 400 rows in MEMBERS after a backup, and 400
    // updated members when the archive is merged back into a copy of this database.
    const auto r = runCli({QStringLiteral("generate"), path(QStringLiteral("club.db")), QStringLiteral("--members"), QStringLiteral("400"),
                           QStringLiteral("--meets"), QStringLiteral("40"), QStringLiteral("--results"), QStringLiteral("20000")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
}

// Unlike runCli it returns while the program is still running, so the caller can poll files and
// kill it. Output goes to two fixed files, since no one reads the pipes, and each call overwrites
// them. It waits up to ten seconds for the process to start.
std::unique_ptr<QProcess> TstSafetyCli::start(const QStringList &args)
{
    auto p = std::make_unique<QProcess>();
    p->setStandardOutputFile(path(QStringLiteral("background.out")));
    p->setStandardErrorFile(path(QStringLiteral("background.err")));
    p->start(test::binaryDir() + QStringLiteral("/bin/zirmel-cli"), args);
    p->waitForStarted(10000);
    return p;
}

// Any open error comes back as its message in place of a fingerprint, so comparing two results
// still fails when one of the files cannot be opened.
QString TstSafetyCli::fingerprint(const QString &db)
{
    db::TOxaADOConnection c;
    if (auto st = db::OpenClubDatabase(c, db, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return st.error().message;
    return test::fingerprint(c);
}

void TstSafetyCli::backupThenRestoreGivesTheSameClub()
{
    // The archive stays in the shared temporary folder and is reused by the later slots that find
    // it there.
    const QString archive = path(QStringLiteral("club.zip"));
    auto r = runCli({QStringLiteral("--db"), path(QStringLiteral("club.db")), QStringLiteral("backup"), QStringLiteral("create"), archive,
                     QStringLiteral("--comment"), QStringLiteral("Vor dem Umbau"), QStringLiteral("--json")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject created = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(created.value(QStringLiteral("archive")).toString(), archive);
    // The reported size must match the file on disk byte for byte.
    QCOMPARE(created.value(QStringLiteral("bytes")).toInteger(), QFileInfo(archive).size());
    // 22 tables are listed; the restore output later has one header line plus one line per table,
    // hence 23 newlines.
    QCOMPARE(created.value(QStringLiteral("tables")).toObject().size(), 22);
    QCOMPARE(created.value(QStringLiteral("tables")).toObject().value(QStringLiteral("MEMBERS")).toInt(), 400);
    QVERIFY(QDateTime::fromString(created.value(QStringLiteral("timestamp")).toString(), Qt::ISODate).isValid());

    // An existing archive is kept unless replacing is asked for.
    r = runCli({QStringLiteral("--db"), path(QStringLiteral("club.db")), QStringLiteral("backup"), QStringLiteral("create"), archive});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains(QStringLiteral("exists")));

    // Listing needs only the archive, so no --db is given; its fields come from what create stored
    // in the archive.
    r = runCli({QStringLiteral("backup"), QStringLiteral("list"), archive, QStringLiteral("--json")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject listed = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(listed.value(QStringLiteral("comment")).toString(), QStringLiteral("Vor dem Umbau"));
    QCOMPARE(listed.value(QStringLiteral("db_version")).toString(), QStringLiteral("2003.E"));
    QCOMPARE(listed.value(QStringLiteral("id")).toString(), QStringLiteral("ZM_Base"));
    QCOMPARE(listed.value(QStringLiteral("tables")).toObject(), created.value(QStringLiteral("tables")).toObject());
    QCOMPARE(listed.value(QStringLiteral("timestamp")), created.value(QStringLiteral("timestamp")));

    const QString other = path(QStringLiteral("other.db"));
    // A freshly initialised, empty database serves as the restore target, so every restored row
    // comes from the archive.
    QCOMPARE(runCli({QStringLiteral("init"), other}).exitCode, 0);
    r = runCli({QStringLiteral("--db"), other, QStringLiteral("backup"), QStringLiteral("restore"), archive});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Without --json the restore prints CSV with a TABLE,ROWS header, and the first table it
    // reports is STYLES.
    QVERIFY(r.out.startsWith(QStringLiteral("TABLE,ROWS\nSTYLES,")));
    QCOMPARE(r.out.count(u'\n'), 23);
    db::TOxaADOConnection a, b;
    QVERIFY(db::OpenClubDatabase(a, path(QStringLiteral("club.db")), db::TOxaADOConnection::OpenMode::ReadOnly));
    QVERIFY(db::OpenClubDatabase(b, other));
    // Only the tables in BackupTables are compared, because the restore covers just those; other
    // tables may differ between a generated and an initialised database.
    QCOMPARE(test::fingerprint(b, safety::BackupTables()), test::fingerprint(a, safety::BackupTables()));
    // New rows get keys after the restored ones.
    const int maxResult = b.SelectValue(QStringLiteral("select max(RESULTSID) from RESULTS")).valueOr(0).toInt();
    QCOMPARE(b.NextId(QStringLiteral("GEN_RESULTSID")).valueOr(-1), maxResult + 1);
}

void TstSafetyCli::badArchiveNamesItsPlace()
{
    const QString archive = path(QStringLiteral("club.zip"));
    // club.zip exists here only if an earlier slot made it; the guard lets this slot also run on
    // its own.
    if (!QFileInfo::exists(archive))
        QCOMPARE(runCli({QStringLiteral("--db"), path(QStringLiteral("club.db")), QStringLiteral("backup"), QStringLiteral("create"), archive})
                     .exitCode,
                 0);
    test::Entries entries = test::readEntries(archive);
    // Cutting the last five bytes damages one entry while the zip around it stays readable, so the
    // error must name both the archive and the entry.
    test::entry(entries, QStringLiteral("RESULTS.xbin")).chop(5);
    const QString bad = path(QStringLiteral("bad.zip"));
    test::writeEntries(bad, entries);
    // The fingerprint taken before must equal the one after the failed restore: a damaged archive
    // changes nothing in the database.
    const QString before = fingerprint(path(QStringLiteral("club.db")));
    auto r = runCli({QStringLiteral("--db"), path(QStringLiteral("club.db")), QStringLiteral("backup"), QStringLiteral("restore"), bad});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(bad + QStringLiteral(": RESULTS.xbin")) && r.err.contains(QStringLiteral("damaged")), qPrintable(r.err));
    QCOMPARE(fingerprint(path(QStringLiteral("club.db"))), before);
    r = runCli({QStringLiteral("backup"), QStringLiteral("list"), bad});
    QCOMPARE(r.exitCode, 1);
    // A database file given to list in place of an archive also fails with exit code 1.
    r = runCli({QStringLiteral("backup"), QStringLiteral("list"), path(QStringLiteral("club.db"))});
    QCOMPARE(r.exitCode, 1);
}

void TstSafetyCli::killedRestoreChangesNothing()
{
    // A bigger club, so that the restore runs long enough to be killed in the middle.
    const QString big = path(QStringLiteral("big.db"));
    // Six times the results of club.db make the restore last long enough to be caught half done.
    auto r = runCli({QStringLiteral("generate"), big, QStringLiteral("--results"), QStringLiteral("120000")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString archive = path(QStringLiteral("big.zip"));
    QCOMPARE(runCli({QStringLiteral("--db"), big, QStringLiteral("backup"), QStringLiteral("create"), archive}).exitCode, 0);
    const QString target = path(QStringLiteral("target.db"));
    // The target starts as a copy of club.db, so its fingerprint before is club's, and after the
    // kill it must still be exactly that.
    QVERIFY(QFile::copy(path(QStringLiteral("club.db")), target));
    const QString before = fingerprint(target);

    auto p = start({QStringLiteral("--db"), target, QStringLiteral("backup"), QStringLiteral("restore"), archive});
    // Killed once the restore writes into the file (its log grows).
    QElapsedTimer waited;
    waited.start();
    // The loop stops at 4 MiB of log, after 60 seconds, or once the program has ended by itself;
    // the check below rejects the last case.
    while (QFileInfo(target + QStringLiteral("-wal")).size() < 4 * 1024 * 1024 && waited.elapsed() < 60000
           && p->state() == QProcess::Running)
        QThread::msleep(5);
    QVERIFY2(p->state() == QProcess::Running, "the restore ended before it could be killed");
    ::kill(pid_t(p->processId()), SIGKILL);
    p->waitForFinished(10000);
    // CrashExit shows that the process died from the signal and did not finish normally.
    QCOMPARE(p->exitStatus(), QProcess::CrashExit);

    // A full check on the file the killed restore left must pass before its contents are compared.
    r = runCli({QStringLiteral("--db"), target, QStringLiteral("check"), QStringLiteral("--full")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(fingerprint(target), before);
}

void TstSafetyCli::mergeListsConflicts()
{
    const QString archive = path(QStringLiteral("club.zip"));
    if (!QFileInfo::exists(archive))
        QCOMPARE(runCli({QStringLiteral("--db"), path(QStringLiteral("club.db")), QStringLiteral("backup"), QStringLiteral("create"), archive})
                     .exitCode,
                 0);
    const QString target = path(QStringLiteral("merge.db"));
    // QFile::copy refuses to overwrite an existing file, so a target left by an earlier run is
    // removed first.
    QFile::remove(target);
    QVERIFY(QFile::copy(path(QStringLiteral("club.db")), target));
    {
        db::TOxaADOConnection c;
        QVERIFY(db::OpenClubDatabase(c, target));
        // Renaming one member makes exactly one row differ from the archive, which the dry run
        // must report as the only conflict, with MEMBERSID 7.
        QVERIFY(c.ExecSQL(QStringLiteral("update MEMBERS set LASTNAME = 'Anders' where MEMBERSID = 7")));
    }
    const QString before = fingerprint(target);
    auto r = runCli({QStringLiteral("--db"), target, QStringLiteral("backup"), QStringLiteral("restore"), archive, QStringLiteral("--merge"),
                     QStringLiteral("--dry-run"), QStringLiteral("--json")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The dry run must leave the target unchanged even though it reports a full merge.
    QCOMPARE(fingerprint(target), before);
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QJsonArray conflicts = o.value(QStringLiteral("conflicts")).toArray();
    QCOMPARE(conflicts.size(), 1);
    QCOMPARE(conflicts.first().toObject().value(QStringLiteral("MEMBERSID")).toInt(), 7);
    // The stored value is the target's current row, which begins with the new last name.
    QVERIFY(conflicts.first().toObject().value(QStringLiteral("stored")).toString().startsWith(QStringLiteral("Anders ")));
    const QJsonObject members = o.value(QStringLiteral("items")).toObject().value(QStringLiteral("members")).toObject();
    // Every member in the archive matches an existing key in the copy, so all 400 count as updated
    // and none as added.
    QCOMPARE(members.value(QStringLiteral("updated")).toInt(), 400);
    QCOMPARE(members.value(QStringLiteral("added")).toInt(), 0);

    // The real merge writes the archive's rows; its stderr names the value that member 7 had
    // before being overwritten.
    r = runCli({QStringLiteral("--db"), target, QStringLiteral("backup"), QStringLiteral("restore"), archive, QStringLiteral("--merge")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.startsWith(QStringLiteral("ITEM,UPDATED,ADDED\nclubs,")));
    QVERIFY(r.err.contains(QStringLiteral("Member 7 was Anders")));
    db::TOxaADOConnection a, b;
    QVERIFY(db::OpenClubDatabase(a, path(QStringLiteral("club.db")), db::TOxaADOConnection::OpenMode::ReadOnly));
    QVERIFY(db::OpenClubDatabase(b, target, db::TOxaADOConnection::OpenMode::ReadOnly));
    // Only the merged tables are compared; the others need not match the source.
    const QStringList merged = {QStringLiteral("MEMBERS"), QStringLiteral("CLUBS"), QStringLiteral("ROLES")};
    QCOMPARE(test::fingerprint(b, merged), test::fingerprint(a, merged));
}

void TstSafetyCli::ftpRoundTrip()
{
    // The server serves ftp/served, so the client's --dir sicherung is a subfolder that must exist
    // beforehand.
    QDir().mkpath(path(QStringLiteral("ftp/served/sicherung")));
    // The server uses the certificate made in this folder, and the client trusts it through
    // --cacert.
    QVERIFY(test::makeCertificate(path(QStringLiteral("ftp"))));
    test::FtpServer server(path(QStringLiteral("ftp/served")), QStringLiteral("club"), QStringLiteral("geheim"), path(QStringLiteral("ftp")));
    QVERIFY(server.isRunning());
    const QString archive = path(QStringLiteral("club.zip"));
    if (!QFileInfo::exists(archive))
        QCOMPARE(runCli({QStringLiteral("--db"), path(QStringLiteral("club.db")), QStringLiteral("backup"), QStringLiteral("create"), archive})
                     .exitCode,
                 0);
    const QStringList serverArgs = {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(server.port()),
                                    QStringLiteral("--user"), QStringLiteral("club"), QStringLiteral("--dir"), QStringLiteral("sicherung"),
                                    QStringLiteral("--cacert"), test::certificateFile(path(QStringLiteral("ftp")))};
    // The password goes through the environment and not as an argument; later checks make sure it
    // never shows up in error output.
    qputenv("ZIRMEL_FTP_PASSWORD", "geheim");
    auto r = runCli(QStringList{QStringLiteral("ftp"), QStringLiteral("put"), archive, QStringLiteral("--json")} + serverArgs);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The remote file name is chosen by the program, not taken from the local archive name.
    QCOMPARE(o.value(QStringLiteral("remote")).toString(), QStringLiteral("velmora_zm_backup.zip"));
    QCOMPARE(o.value(QStringLiteral("bytes")).toInteger(), QFileInfo(archive).size());
    r = runCli(QStringList{QStringLiteral("ftp"), QStringLiteral("get"), QStringLiteral("--out"), path(QStringLiteral("fetched.zip"))} + serverArgs);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The downloaded file must equal the uploaded archive byte for byte.
    QCOMPARE(test::readFile(path(QStringLiteral("fetched.zip"))), test::readFile(archive));

    qputenv("ZIRMEL_FTP_PASSWORD", "falsch");
    // With a wrong password the server's 530 reply must reach stderr, the password itself must
    // not, and no output file may be left behind.
    r = runCli(QStringList{QStringLiteral("ftp"), QStringLiteral("get"), QStringLiteral("--out"), path(QStringLiteral("wrong.zip"))} + serverArgs);
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains(QStringLiteral("530")));
    QVERIFY(!r.err.contains(QStringLiteral("falsch")));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("wrong.zip"))));
    qunsetenv("ZIRMEL_FTP_PASSWORD");
    // With no password at all the program exits 2, which tells this apart from a login the server
    // rejected (exit 1).
    r = runCli(QStringList{QStringLiteral("ftp"), QStringLiteral("get"), QStringLiteral("--out"), path(QStringLiteral("wrong.zip"))} + serverArgs);
    QCOMPARE(r.exitCode, 2);
}

void TstSafetyCli::outboxCommands()
{
    const QString db = path(QStringLiteral("mail.db"));
    QCOMPARE(runCli({QStringLiteral("init"), db}).exitCode, 0);
    const QString attach = path(QStringLiteral("mail-attach"));
    // Prepends the database and the outbox add command to each call's own arguments.
    auto add = [&](const QStringList &extra) {
        return runCli(QStringList{QStringLiteral("--db"), db, QStringLiteral("outbox"), QStringLiteral("add")} + extra);
    };
    // Attachments are given in the plus form; the program creates the folder beside the database,
    // and the two files are written only after the add, so adding does not need them to exist yet.
    auto r = add({QStringLiteral("--to"), QStringLiteral("anna@example.org"), QStringLiteral("--name"), QStringLiteral("Anna"),
                  QStringLiteral("--subject"), QStringLiteral("Hallo"), QStringLiteral("--body"), QStringLiteral("Text"),
                  QStringLiteral("--attach"), QStringLiteral("+a.txt"), QStringLiteral("--attach"), QStringLiteral("+b.txt")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Outbox keys in a new database start at 1.
    QCOMPARE(r.out, QStringLiteral("OUTBOXID\n1\n"));
    QVERIFY(QFileInfo(attach).isDir());
    test::writeFile(attach + QStringLiteral("/a.txt"), "a");
    test::writeFile(attach + QStringLiteral("/b.txt"), "b");
    test::writeFile(path(QStringLiteral("body.txt")), "Zeile 1\nZeile 2\n");
    // A subject that starts with '=' is accepted as is; the CSV list below writes it with a
    // leading apostrophe so a spreadsheet won't read it as a formula.
    r = add({QStringLiteral("--to"), QStringLiteral("beat@example.org"), QStringLiteral("--subject"), QStringLiteral("=1+1"),
             QStringLiteral("--body-file"), path(QStringLiteral("body.txt"))});
    QCOMPARE(r.out, QStringLiteral("OUTBOXID\n2\n"));
    // A line break in the subject would add a header line, so the add fails with exit code 1,
    // names the SUBJECT field, and queues nothing.
    r = add({QStringLiteral("--to"), QStringLiteral("x@example.org"), QStringLiteral("--subject"), QStringLiteral("a\nBcc: y@example.org"),
             QStringLiteral("--body"), QStringLiteral("b")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains(QStringLiteral("SUBJECT")));

    r = runCli({QStringLiteral("--db"), db, QStringLiteral("outbox"), QStringLiteral("list")});
    QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // A header plus the two queued messages; the rejected one is not there.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first(), QStringLiteral("OUTBOXID,STATUS,CREATEDATE,SENDDATE,TOEMAIL,TONAME,SUBJECT,ATTACHMENTS"));
    // Status 0 marks a message still waiting; later sends set 1 when sent and 2 when failed.
    QVERIFY(lines.at(1).contains(QStringLiteral(",0,")) && lines.at(1).contains(QStringLiteral("'=1+1")));

    // The test mode writes beside the database and marks the messages sent.
    r = runCli({QStringLiteral("--db"), db, QStringLiteral("outbox"), QStringLiteral("send"), QStringLiteral("--host"), QStringLiteral("$$$"),
                QStringLiteral("--from"), QStringLiteral("club@example.org"), QStringLiteral("--delay"), QStringLiteral("0")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Both messages end with status 1 and an empty error column.
    QCOMPARE(r.out.count(QStringLiteral(",1,\n")), 2);
    // The test mode's output file separates messages with lines of 60 dashes, one per message.
    QCOMPARE(QString::fromUtf8(test::readFile(path(QStringLiteral("Velmora_mail.txt")))).count(QString(60, u'-')), 2);
    r = runCli({QStringLiteral("--db"), db, QStringLiteral("outbox"), QStringLiteral("list"), QStringLiteral("--json")});
    // Without --all only messages not yet sent are listed, so the list is empty after the send.
    QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).array().size(), 0);
    r = runCli({QStringLiteral("--db"), db, QStringLiteral("outbox"), QStringLiteral("list"), QStringLiteral("--all"), QStringLiteral("--json")});
    const QJsonArray all = QJsonDocument::fromJson(r.out.toUtf8()).array();
    QCOMPARE(all.size(), 2);
    QVERIFY(QDateTime::fromString(all.first().toObject().value(QStringLiteral("SENDDATE")).toString(), Qt::ISODate).isValid());

    // A failure is reported per message and in the exit status.
    QCOMPARE(add({QStringLiteral("--to"), QStringLiteral("cora@example.org"), QStringLiteral("--subject"), QStringLiteral("c"),
                  QStringLiteral("--body"), QStringLiteral("c")})
                 .exitCode,
             0);
    // freePort gives a port with no one listening, so the connection fails; message 3 gets status
    // 2 and the whole run exits 1.
    r = runCli({QStringLiteral("--db"), db, QStringLiteral("outbox"), QStringLiteral("send"), QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                QStringLiteral("--port"), QString::number(test::freePort()), QStringLiteral("--security"), QStringLiteral("none"),
                QStringLiteral("--from"), QStringLiteral("club@example.org")});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.startsWith(QStringLiteral("OUTBOXID,STATUS,ERROR\n3,2,")));
    // Deleting by status removes only the failed message 3; deleting by id then removes messages 1
    // and 2.
    r = runCli({QStringLiteral("--db"), db, QStringLiteral("outbox"), QStringLiteral("delete"), QStringLiteral("--status"), QStringLiteral("failed")});
    QCOMPARE(r.out, QStringLiteral("DELETED\n1\n"));
    r = runCli({QStringLiteral("--db"), db, QStringLiteral("outbox"), QStringLiteral("delete"), QStringLiteral("--id"), QStringLiteral("1,2")});
    QCOMPARE(r.out, QStringLiteral("DELETED\n2\n"));
}

void TstSafetyCli::killedSendSendsNothingTwice()
{
    const QString db = path(QStringLiteral("kill.db"));
    QCOMPARE(runCli({QStringLiteral("init"), db}).exitCode, 0);
    // Four messages with recipients p1 to p4, so any message sent twice or lost shows in the list
    // of recipients.
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(runCli({QStringLiteral("--db"), db, QStringLiteral("outbox"), QStringLiteral("add"), QStringLiteral("--to"),
                         QStringLiteral("p%1@example.org").arg(i), QStringLiteral("--subject"), QStringLiteral("S%1").arg(i),
                         QStringLiteral("--body"), QStringLiteral("B")})
                     .exitCode,
                 0);
    const QString sinkFolder = path(QStringLiteral("killsink"));
    test::SmtpServer sink(sinkFolder);
    QVERIFY(sink.isRunning());
    // The third message waits at its recipient until the program is killed.
    test::writeFile(sinkFolder + QStringLiteral("/hold-rcpt"), "3");
    const QStringList send = {QStringLiteral("--db"), db, QStringLiteral("outbox"), QStringLiteral("send"), QStringLiteral("--host"),
                              QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(sink.port()), QStringLiteral("--security"),
                              QStringLiteral("none"), QStringLiteral("--from"), QStringLiteral("club@example.org")};
    auto p = start(send);
    QElapsedTimer waited;
    waited.start();
    // Waits until the first two messages have arrived, giving up after 30 seconds.
    while (sink.messages().size() < 2 && waited.elapsed() < 30000)
        QThread::msleep(10);
    QCOMPARE(sink.messages().size(), 2);
    // A short pause lets the sender reach message 3, which is held, before it is killed.
    QThread::msleep(300);
    ::kill(pid_t(p->processId()), SIGKILL);
    p->waitForFinished(10000);
    // Without the hold file the second run delivers normally.
    QFile::remove(sinkFolder + QStringLiteral("/hold-rcpt"));

    // The same send run again must deliver only messages 3 and 4: four messages in total, each
    // recipient exactly once.
    auto r = runCli(send);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(sink.messages().size(), 4);
    QStringList recipients;
    for (int n = 1; n <= 4; ++n)
        recipients << sink.recipients(n);
    recipients.sort();
    QCOMPARE(recipients, (QStringList{QStringLiteral("p1@example.org"), QStringLiteral("p2@example.org"), QStringLiteral("p3@example.org"),
                                      QStringLiteral("p4@example.org")}));
}

void TstSafetyCli::mailMembersAndBackupMail()
{
    const QString db = path(QStringLiteral("members.db"));
    QCOMPARE(runCli({QStringLiteral("init"), db}).exitCode, 0);
    {
        db::TOxaADOConnection c;
        QVERIFY(db::OpenClubDatabase(c, db));
        // One member has an address, one an empty address and one NULL; both of the latter count
        // as without address, which gives the 1,2 below and two pages of letters.
        QVERIFY(c.ExecSQL(QStringLiteral("insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, ACTIVE, EMAIL, STREET, ZIP, PLACE) values "
                                         "(1, 'Meier', 'Anna', 1, 'anna@example.org', 'Weg 1', '3000', 'Bern'), "
                                         "(2, 'Keller', 'Beat', 1, '', 'Gasse 2', '8000', 'Zürich'), "
                                         "(3, 'Ohne', 'Otto', 1, NULL, 'Platz 4', '4000', 'Basel')")));
    }
    test::writeFile(path(QStringLiteral("rundschreiben.txt")), "Liebe Mitglieder,\nbald ist Saisonstart.\n");
    const QString letters = path(QStringLiteral("briefe.pdf"));
    auto r = runCli({QStringLiteral("--db"), db, QStringLiteral("mail"), QStringLiteral("members"), QStringLiteral("--subject"),
                     QStringLiteral("Saisonstart"), QStringLiteral("--body-file"), path(QStringLiteral("rundschreiben.txt")),
                     QStringLiteral("--letters"), letters});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, QStringLiteral("QUEUED,WITHOUT_ADDRESS\n1,2\n"));
    QCOMPARE(test::pdfPages(letters), 2);
    // The order of the two letters is not fixed, so page 2 may belong to either member without an
    // address.
    const QString page = test::pdfText(letters, 2);
    QVERIFY2(page.contains(QStringLiteral("Basel")) || page.contains(QStringLiteral("Zürich")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("Saisonstart")));

    // Two e-mail backups on one day get two names; both wait in the outbox.
    QStringList files;
    for (int i = 0; i < 2; ++i) {
        r = runCli({QStringLiteral("--db"), db, QStringLiteral("backup"), QStringLiteral("mail"), QStringLiteral("--to"),
                    QStringLiteral("kasse@example.org"), QStringLiteral("--subject"), QStringLiteral("Sicherung")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The value is the first field of the second output line, the path of the new archive.
        files << r.out.split(u'\n').value(1).section(u',', 0, 0);
    }
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(QFileInfo(files.at(0)).fileName(), day + QStringLiteral("-ZM-Backup.zip"));
    // A second backup on the same day gets a -1 suffix rather than replacing the first.
    QCOMPARE(QFileInfo(files.at(1)).fileName(), day + QStringLiteral("-ZM-Backup-1.zip"));
    // The archives lie in the attachment folder beside members.db, and the outbox lists them in
    // the plus form.
    QCOMPARE(QFileInfo(files.at(1)).absolutePath(), path(QStringLiteral("members-attach")));
    r = runCli({QStringLiteral("--db"), db, QStringLiteral("outbox"), QStringLiteral("list")});
    QVERIFY(r.out.contains(QStringLiteral("+") + day + QStringLiteral("-ZM-Backup-1.zip")));
    // A wrong address costs no archive.
    r = runCli({QStringLiteral("--db"), db, QStringLiteral("backup"), QStringLiteral("mail"), QStringLiteral("--to"), QStringLiteral("kasse")});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QDir(path(QStringLiteral("members-attach"))).entryList(QDir::Files).size(), 2);
}

// Runs the slots in declaration order with only a core application; the moc include is needed
// because the Q_OBJECT class is defined in this file.
QTEST_GUILESS_MAIN(TstSafetyCli)
#include "tst_safetycli.moc"
