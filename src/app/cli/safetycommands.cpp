// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"

#include "core/oxainifile.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/memberfilter.h"
#include "db/oxaadoconnection.h"
#include "db/tablefile.h"
#include "meets/meetrules.h"
#include "reports/memberletters.h"
#include "reports/reportrunner.h"
#include "safety/backup.h"
#include "safety/backuparchive.h"
#include "safety/ftptransfer.h"
#include "safety/mailing.h"
#include "safety/outbox.h"
#include "safety/restore.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <unistd.h>

namespace zirmel::cli {

using core::Error;

namespace {

// The section the backup and transfer windows keep their fields in, and the outbox window's.
const QString backupSection = QStringLiteral("BACKUP");
const QString outboxSection = QStringLiteral("TOxaFOutboxBrowse");

// A progress line on stderr, only when stderr is a terminal.
class LineProgress : public core::Progress
{
public:
    // isatty(2) tests file descriptor 2, stderr, once at construction; when stderr is redirected
    // to a file or pipe, m_tty is false and every draw and clear writes nothing.
    explicit LineProgress(QTextStream &err) : m_err(err), m_tty(::isatty(2) == 1) {}
    // Clearing in the destructor erases a progress line still on screen when a command returns
    // before its own clear(), so an error message does not start in the middle of it.
    ~LineProgress() override { clear(); }
    void setText(const QString &text) override
    {
        m_text = text;
        draw();
    }
    void setDetail(const QString &text) override
    {
        m_detail = text;
        draw();
    }
    void clear()
    {
        // "\r\x1b[K" moves the cursor back to column 0 and erases to the end of the line. It is
        // only sent when a line is on screen, so a command that drew nothing leaves no escape
        // codes on stderr.
        if (m_tty && m_drawn)
            m_err << "\r\x1b[K" << Qt::flush;
        m_drawn = false;
    }

private:
    void draw()
    {
        if (!m_tty)
            return;
        // Text and detail are joined by one space and cut to 78 characters, so that each redraw
        // stays on one row of an 80-column terminal and the next "\r" can overwrite it. For
        // example, text "Saving" and detail "MEMBERS 120" draw "Saving MEMBERS 120".
        m_err << "\r\x1b[K" << QString(m_text + u' ' + m_detail).left(78) << Qt::flush;
        m_drawn = true;
    }

    QTextStream &m_err;
    bool m_tty;
    // This records whether a line is currently drawn. clear() resets it, so a second clear() is a
    // no-op.
    bool m_drawn = false;
    QString m_text, m_detail;
};

// Returns the fallback when globalSettings() yields null, so commands still work without a
// settings file. The fallback is also handed to readString for a missing key.
QString setting(const QString &section, const QString &key, const QString &fallback = QString())
{
    const core::TOxaIniFile *ini = core::globalSettings();
    return ini ? ini->readString(section, key, fallback) : fallback;
}

// An unset date becomes an empty string rather than an invalid date text, matching the "empty when
// unset" columns of the outbox list.
QString isoOf(core::DateValue d)
{
    return d.isSet() ? d.dateTime().toString(Qt::ISODate) : QString();
}

// The password of a server: one line on stdin with --password-stdin, else the environment.
QString password(const Options &opts, const char *environment)
{
    // Only the first line of stdin is read. At end of input, readLine gives an empty string, which
    // the callers' isEmpty checks treat as no password.
    if (opts.has(QStringLiteral("password-stdin"))) {
        QTextStream in(stdin);
        return in.readLine();
    }
    // qEnvironmentVariable returns an empty string when the variable is unset.
    return qEnvironmentVariable(environment);
}

// head is taken by value, so the caller's extra fields get "tables" added without changing the
// caller's object. In CSV mode, head is ignored and only TABLE,ROWS lines are written, in the
// order of counts. In JSON, a repeated table name keeps only its last count.
int writeTableCounts(Context &ctx, bool json, const safety::TableCounts &counts, QJsonObject head = {})
{
    if (json) {
        QJsonObject tables;
        for (const auto &[name, n] : counts)
            tables.insert(name, n);
        head.insert(QStringLiteral("tables"), tables);
        writeJson(ctx.out, head);
        return ExitOk;
    }
    writeCsvRow(ctx.out, {QStringLiteral("TABLE"), QStringLiteral("ROWS")});
    for (const auto &[name, n] : counts)
        writeCsvRow(ctx.out, {name, QString::number(n)});
    return ExitOk;
}

// ---------------------------------------------------------------------------------- backup

const QString backupUsage = QStringLiteral(
    "Usage: zirmel-cli --db FILE backup create ARCHIVE.zip [--comment TEXT] [--overwrite] [--json]\n"
    "       zirmel-cli backup list ARCHIVE.zip [--json]\n"
    "       zirmel-cli --db FILE backup restore ARCHIVE.zip [--merge] [--dry-run] [--json]\n"
    "       zirmel-cli --db FILE backup mail --to ADDRESS [--name NAME] [--subject TEXT] [--body TEXT]\n"
    "                                        [--comment TEXT]\n\n"
    "create   saves the club data (22 tables) into a zip archive; prints TABLE,ROWS or with --json\n"
    "         {\"archive\", \"timestamp\", \"tables\": {...}, \"bytes\"}. An existing archive is replaced\n"
    "         only with --overwrite; a failure keeps it.\n"
    "list     checks an archive and prints what it holds: NAME,VALUE lines (app_version, db_version,\n"
    "         timestamp, comment, id, then each table with its rows), or with --json\n"
    "         {\"app_version\", \"db_version\", \"timestamp\", \"comment\", \"id\", \"tables\": {...}}.\n"
    "restore  replaces all club data by the archive's (TABLE,ROWS), or with --merge updates and adds\n"
    "         the members with their clubs, groups and roles (ITEM,UPDATED,ADDED; members whose\n"
    "         number is shared with another name or birth date are listed on stderr, with --json\n"
    "         under \"conflicts\"). All or nothing; --dry-run rolls everything back.\n"
    "mail     writes a backup into the outbox's attachment folder and queues it as an e-mail;\n"
    "         prints FILE,OUTBOXID.");

// create only reads the club database, so it is opened ReadOnly. The archive path is the first
// positional argument.
int runBackupCreate(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("comment")).flag(QStringLiteral("overwrite")).flag(QStringLiteral("json")).positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    auto path = ctx.requireDb();
    if (!path)
        return ctx.fail(path.error());
    const QString archive = opts.args().first();
    db::TOxaADOConnection c;
    if (auto st = db::OpenClubDatabase(c, *path, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    safety::BackupOptions options;
    options.comment = opts.get(QStringLiteral("comment"));
    options.overwrite = opts.has(QStringLiteral("overwrite"));
    LineProgress progress(ctx.err);
    // The progress object is passed by reference; LineProgress draws only on a terminal.
    auto summary = safety::CreateBackup(c, archive, options, progress);
    // The progress line is erased before either the error or the result is written, so neither
    // lands on the same row as a half-drawn status.
    progress.clear();
    if (!summary)
        return ctx.fail(summary.error());
    // The archive is reported with its absolute path, so the output does not depend on the working
    // directory; writeTableCounts appends "tables" to these three fields.
    return writeTableCounts(ctx, opts.has(QStringLiteral("json")), summary->tables,
                            {{QStringLiteral("archive"), QFileInfo(archive).absoluteFilePath()},
                             {QStringLiteral("timestamp"), summary->timestamp.toString(Qt::ISODate)},
                             {QStringLiteral("bytes"), summary->bytes}});
}

// list needs no --db: it opens only the archive, and it reads each table to its end so that a
// damaged entry is reported rather than just counted.
int runBackupList(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json")).positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    safety::BackupArchive archive;
    if (auto st = archive.open(opts.args().first()); !st)
        return ctx.fail(st.error());
    safety::TableCounts counts;
    // Tables are visited in BackupTables() order. A table missing from the archive is reported on
    // stderr and left out of the counts, but does not fail the command.
    for (const QString &table : safety::BackupTables()) {
        if (!archive.hasTable(table)) {
            ctx.err << "The archive has no table file " << safety::TableEntryName(table) << Qt::endl;
            continue;
        }
        auto reader = archive.openTable(table);
        if (!reader)
            return ctx.fail(reader.error());
        // next() yields an error, true for another row, or false at the end. An error is returned
        // with placeError, which adds the table name so the message shows which entry broke.
        for (;;) {
            auto more = (*reader)->next();
            if (!more)
                return ctx.fail(archive.placeError(more.error(), table));
            if (!*more)
                break;
        }
        // rowNumber() after the final next() is taken as that table's row count.
        counts.append({table, qint64((*reader)->rowNumber())});
    }
    const safety::TOxaInfFile &info = archive.info();
    const QDateTime when = info.timestamp();
    // The head keeps a fixed order for the CSV lines. An invalid archive timestamp is written as
    // an empty value rather than as an invalid date text.
    const QList<std::pair<QString, QString>> head = {
        {QStringLiteral("app_version"), info.value(QStringLiteral("AppVersion"))},
        {QStringLiteral("db_version"), info.value(QStringLiteral("DBVersion"))},
        {QStringLiteral("timestamp"), when.isValid() ? when.toString(Qt::ISODate) : QString()},
        {QStringLiteral("comment"), info.comment()},
        {QStringLiteral("id"), info.value(QStringLiteral("ID"))}};
    // In JSON mode, the head values become string fields and writeTableCounts adds the "tables"
    // object next to them.
    if (opts.has(QStringLiteral("json"))) {
        QJsonObject o;
        for (const auto &[k, v] : head)
            o.insert(k, v);
        return writeTableCounts(ctx, true, counts, o);
    }
    writeCsvRow(ctx.out, {QStringLiteral("NAME"), QStringLiteral("VALUE")});
    for (const auto &[k, v] : head)
        writeCsvRow(ctx.out, {k, v});
    for (const auto &[name, n] : counts)
        writeCsvRow(ctx.out, {name, QString::number(n)});
    return ExitOk;
}

// The archive is opened and checked before the database, so a missing or unreadable archive fails
// without opening the club data.
int runBackupRestore(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("merge")).flag(QStringLiteral("dry-run")).flag(QStringLiteral("json")).positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    auto path = ctx.requireDb();
    if (!path)
        return ctx.fail(path.error());
    safety::BackupArchive archive;
    if (auto st = archive.open(opts.args().first()); !st)
        return ctx.fail(st.error());
    db::TOxaADOConnection c;
    // Unlike create, no open mode is passed here, since restore writes to the database.
    if (auto st = db::OpenClubDatabase(c, *path); !st)
        return ctx.fail(st.error());
    const bool json = opts.has(QStringLiteral("json"));
    const bool dryRun = opts.has(QStringLiteral("dry-run"));
    LineProgress progress(ctx.err);
    // Without --merge, RestoreFull replaces the tables and returns per-table counts. dryRun is
    // passed through, so the same counts are printed whether or not the changes are kept.
    if (!opts.has(QStringLiteral("merge"))) {
        auto counts = safety::RestoreFull(c, archive, progress, dryRun);
        progress.clear();
        if (!counts)
            return ctx.fail(counts.error());
        return writeTableCounts(ctx, json, *counts);
    }
    auto summary = safety::MergeMembers(c, archive, progress, dryRun);
    progress.clear();
    if (!summary)
        return ctx.fail(summary.error());
    // JSON output keys each merge item by its name with updated and added counts. Conflicts go
    // into an array, which is empty when none were found.
    if (json) {
        QJsonObject items;
        for (const safety::MergeCount &m : std::as_const(summary->counts))
            items.insert(m.item, QJsonObject{{QStringLiteral("updated"), m.updated}, {QStringLiteral("added"), m.added}});
        QJsonArray conflicts;
        for (const safety::MergeConflict &m : std::as_const(summary->conflicts))
            conflicts.append(QJsonObject{{QStringLiteral("MEMBERSID"), m.memberId},
                                         {QStringLiteral("stored"), m.stored},
                                         {QStringLiteral("archive"), m.archive}});
        writeJson(ctx.out, QJsonObject{{QStringLiteral("items"), items}, {QStringLiteral("conflicts"), conflicts}});
        return ExitOk;
    }
    writeCsvRow(ctx.out, {QStringLiteral("ITEM"), QStringLiteral("UPDATED"), QStringLiteral("ADDED")});
    for (const safety::MergeCount &m : std::as_const(summary->counts))
        writeCsvRow(ctx.out, {m.item, QString::number(m.updated), QString::number(m.added)});
    // In CSV mode, conflicts go to stderr so that stdout stays a clean ITEM,UPDATED,ADDED table.
    // Conflicts never change the exit code.
    for (const safety::MergeConflict &m : std::as_const(summary->conflicts))
        ctx.err << "Member " << m.memberId << " was " << m.stored << ", is now " << m.archive << Qt::endl;
    return ExitOk;
}

int runBackupMail(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("to")).value(QStringLiteral("name")).value(QStringLiteral("subject"))
        .value(QStringLiteral("body")).value(QStringLiteral("comment")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // Missing --to is a usage error, reported through usageError rather than fail, and checked
    // before the database is opened.
    if (!opts.has(QStringLiteral("to")))
        return ctx.usageError(QStringLiteral("backup mail needs --to ADDRESS"));
    auto path = ctx.requireDb();
    if (!path)
        return ctx.fail(path.error());
    db::TOxaADOConnection c;
    if (auto st = db::OpenClubDatabase(c, *path); !st)
        return ctx.fail(st.error());
    // The outbox is built on the same connection that QueueBackupMail receives, so the backup and
    // the queued message use one database session.
    safety::Outbox outbox(c);
    LineProgress progress(ctx.err);
    // The arguments are passed in the order to, name, subject, body, comment.
    auto result = safety::QueueBackupMail(c, outbox, opts.get(QStringLiteral("to")), opts.get(QStringLiteral("name")),
                                          opts.get(QStringLiteral("subject")), opts.get(QStringLiteral("body")),
                                          opts.get(QStringLiteral("comment")), progress);
    progress.clear();
    if (!result)
        return ctx.fail(result.error());
    writeCsvRow(ctx.out, {QStringLiteral("FILE"), QStringLiteral("OUTBOXID")});
    // The FILE column is the archive path that QueueBackupMail reports, and OUTBOXID is the new
    // outbox row's id.
    writeCsvRow(ctx.out, {result->archive, QString::number(result->outboxId)});
    return ExitOk;
}

int runBackup(Context &ctx, const QStringList &args)
{
    // args.value(0) yields an empty string when no subcommand was given, which the help branch
    // below handles; every other word is dispatched with the remaining arguments.
    const QString sub = args.value(0);
    const QStringList rest = args.mid(1);
    if (sub == u"create")
        return runBackupCreate(ctx, rest);
    if (sub == u"list")
        return runBackupList(ctx, rest);
    if (sub == u"restore")
        return runBackupRestore(ctx, rest);
    if (sub == u"mail")
        return runBackupMail(ctx, rest);
    // Without a subcommand, the usage goes to stderr with ExitUsage. An explicit --help sends it
    // to stdout with ExitOk. A --help after a subcommand reaches that subcommand's own option
    // parser instead.
    if (sub == u"--help" || sub.isEmpty()) {
        (sub.isEmpty() ? ctx.err : ctx.out) << backupUsage << Qt::endl;
        return sub.isEmpty() ? ExitUsage : ExitOk;
    }
    return ctx.usageError(QStringLiteral("unknown backup command: %1 (create, list, restore, mail)").arg(sub));
}

// ---------------------------------------------------------------------------------- ftp

const QString ftpUsage = QStringLiteral(
    "Usage: zirmel-cli ftp put FILE [--name REMOTE] [server options] [--json]\n"
    "       zirmel-cli ftp get [--name REMOTE] --out FILE [server options] [--json]\n\n"
    "Sends a backup archive to an FTP server or fetches one. REMOTE defaults to the setting\n"
    "EFtpFilename, else velmora_zm_backup.zip; its extension is always made .zip. An upload\n"
    "arrives as REMOTE.part and takes its name only when complete; a failed download leaves no file.\n\n"
    "Server options (defaults from section BACKUP of the settings):\n"
    "  --host HOST        EFtpHost\n"
    "  --port N           EFtpPort, else 21\n"
    "  --user NAME        EFtpUsername\n"
    "  --dir FOLDER       EFtpRemoteDir (empty: the login folder)\n"
    "  --tls required|none  FTPS with a verified certificate (default), or plain FTP\n"
    "  --cacert FILE      check the server's certificate against these CA certificates\n"
    "  --password-stdin   read the password from the first line of stdin; else ZIRMEL_FTP_PASSWORD\n\n"
    "Output: REMOTE,BYTES or with --json {\"remote\", \"bytes\"}.");

// Each server field takes the command-line option first and the BACKUP setting second. Errors are
// returned as Usage errors for runFtp to report.
core::Result<safety::FtpServer> ftpServer(Context &ctx, const Options &opts)
{
    safety::FtpServer s;
    s.host = opts.get(QStringLiteral("host"), setting(backupSection, QStringLiteral("EFtpHost")));
    if (s.host.trimmed().isEmpty())
        return Error(Error::Usage, QStringLiteral("no FTP server: give --host or set EFtpHost"));
    bool ok = false;
    // toInt clears ok for non-numeric text, and the range check rejects 0, negatives and values
    // above 65535. For example, "--port 70000" fails while an unset port and setting fall back to
    // "21".
    s.port = opts.get(QStringLiteral("port"), setting(backupSection, QStringLiteral("EFtpPort"), QStringLiteral("21"))).toInt(&ok);
    if (!ok || s.port <= 0 || s.port > 65535)
        return Error(Error::Usage, QStringLiteral("--port must be a port number"));
    s.user = opts.get(QStringLiteral("user"), setting(backupSection, QStringLiteral("EFtpUsername")));
    s.folder = opts.get(QStringLiteral("dir"), setting(backupSection, QStringLiteral("EFtpRemoteDir")));
    s.caFile = opts.get(QStringLiteral("cacert"), setting(backupSection, QStringLiteral("EFtpCaFile")));
    // The stored CBFtpSecurity value "1" makes plain FTP the default and any other value makes it
    // required. An explicit --tls always wins over the setting.
    const QString tls = opts.get(QStringLiteral("tls"), setting(backupSection, QStringLiteral("CBFtpSecurity")) == u"1"
                                                            ? QStringLiteral("none")
                                                            : QStringLiteral("required"));
    // Only "none" changes s.security; "required" leaves the value the FtpServer was built with.
    // The warning is printed once on stderr before any connection is made.
    if (tls == u"none") {
        s.security = core::TOxaFtpClient::Security::None;
        ctx.err << "Warning: plain FTP sends the password and the backup unencrypted." << Qt::endl;
    } else if (tls != u"required") {
        return Error(Error::Usage, QStringLiteral("--tls must be required or none"));
    }
    // The password is read even for an empty user, so with --password-stdin one line of stdin is
    // consumed in every case.
    s.password = password(opts, "ZIRMEL_FTP_PASSWORD");
    // An empty user name allows an empty password. With a user name, a missing password stops the
    // command before any transfer.
    if (!s.user.isEmpty() && s.password.isEmpty())
        return Error(Error::Usage, QStringLiteral("a password is needed for %1: --password-stdin or ZIRMEL_FTP_PASSWORD").arg(s.user));
    return s;
}

int runFtp(Context &ctx, const QStringList &args)
{
    const QString sub = args.value(0);
    // The subcommand is checked before options are declared, because put and get take different
    // arguments.
    if (sub == u"--help" || sub.isEmpty()) {
        (sub.isEmpty() ? ctx.err : ctx.out) << ftpUsage << Qt::endl;
        return sub.isEmpty() ? ExitUsage : ExitOk;
    }
    if (sub != u"put" && sub != u"get")
        return ctx.usageError(QStringLiteral("unknown ftp command: %1 (put, get)").arg(sub));
    const bool put = sub == u"put";
    Options opts;
    opts.value(QStringLiteral("name")).value(QStringLiteral("host")).value(QStringLiteral("port")).value(QStringLiteral("user"))
        .value(QStringLiteral("dir")).value(QStringLiteral("tls")).value(QStringLiteral("cacert"))
        .flag(QStringLiteral("password-stdin")).flag(QStringLiteral("json"));
    // put takes the local file as its one positional argument. get takes the local target from
    // --out and allows no positional arguments.
    if (put)
        opts.positional(1, 1);
    else
        opts.value(QStringLiteral("out")).positional(0, 0);
    // args.mid(1) drops the subcommand word so that only options and positional arguments reach
    // the parser.
    if (auto st = opts.parse(args.mid(1)); !st)
        return ctx.fail(st.error());
    if (opts.wantsHelp()) {
        ctx.out << ftpUsage << Qt::endl;
        return ExitOk;
    }
    // get cannot fall back to a default local name, so an empty --out is a usage error.
    if (!put && opts.get(QStringLiteral("out")).isEmpty())
        return ctx.usageError(QStringLiteral("ftp get needs --out FILE"));
    auto server = ftpServer(ctx, opts);
    if (!server)
        return ctx.fail(server.error());
    // The remote name comes from --name, else the EFtpFilename setting, and is then passed through
    // RemoteBackupName.
    const QString remote = safety::RemoteBackupName(opts.get(QStringLiteral("name"), setting(backupSection, QStringLiteral("EFtpFilename"))));
    const QString local = put ? opts.args().first() : opts.get(QStringLiteral("out"));
    // The upload source is checked before the server options are used for a connection, so a wrong
    // path fails without contacting the server.
    if (put && !QFileInfo(local).isFile())
        return ctx.fail(Error(Error::NotFound, QStringLiteral("%1 cannot be read").arg(local)));
    LineProgress progress(ctx.err);
    const core::Status st = put ? safety::UploadFile(*server, local, remote, progress)
                                : safety::DownloadFile(*server, remote, local, progress);
    progress.clear();
    if (!st)
        return ctx.fail(st.error());
    // The byte count is the local file's size after the transfer: the uploaded source for put, or
    // the file written for get.
    const qint64 bytes = QFileInfo(local).size();
    if (opts.has(QStringLiteral("json"))) {
        writeJson(ctx.out, QJsonObject{{QStringLiteral("remote"), remote}, {QStringLiteral("bytes"), bytes}});
        return ExitOk;
    }
    writeCsvRow(ctx.out, {QStringLiteral("REMOTE"), QStringLiteral("BYTES")});
    writeCsvRow(ctx.out, {remote, QString::number(bytes)});
    return ExitOk;
}

// ---------------------------------------------------------------------------------- outbox

const QString outboxUsage = QStringLiteral(
    "Usage: zirmel-cli --db FILE outbox list [--all] [--json]\n"
    "       zirmel-cli --db FILE outbox add --to ADDRESS [--name NAME] --subject TEXT\n"
    "                                       (--body TEXT | --body-file FILE) [--attach ITEM]...\n"
    "       zirmel-cli --db FILE outbox send [server options]\n"
    "       zirmel-cli --db FILE outbox delete (--id N,... | --status queued|failed|sent)\n\n"
    "list    the unsent messages (all with --all): OUTBOXID,STATUS,CREATEDATE,SENDDATE,TOEMAIL,TONAME,\n"
    "        SUBJECT,ATTACHMENTS (dates ISO, empty when unset; STATUS 0 queued, 1 sent, 2 failed).\n"
    "add     queues a message and prints its OUTBOXID; an ITEM \"+name\" lies in the attachment folder.\n"
    "send    sends every unsent message; prints OUTBOXID,STATUS,ERROR and exits 1 when one failed.\n"
    "delete  deletes the messages named or those of a status; prints DELETED.\n\n"
    "Server options (defaults from the outbox window's settings, section TOxaFOutboxBrowse):\n"
    "  --host HOST          ESmtpHost (\"$$$\": append the messages to Velmora_mail.txt beside the database)\n"
    "  --port N             ESmtpPort, else 587 / 465 / 25 by the security\n"
    "  --user ID            ESmtpUserId: log in with this id\n"
    "  --from ADDRESS       ESmtpEmail\n"
    "  --from-name NAME     ESmtpName\n"
    "  --security starttls|tls|none   STARTTLS (default), TLS from the start, or none\n"
    "  --cacert FILE        check the server's certificate against these CA certificates\n"
    "  --password-stdin     read the password from the first line of stdin; else ZIRMEL_SMTP_PASSWORD\n"
    "  --delay MS           the pause after each message of \"$$$\" (default 1000)");

// This combines requireDb and the database open, so each outbox command reports a missing --db and
// a failed open the same way. The caller chooses the mode.
core::Status openDatabase(Context &ctx, db::TOxaADOConnection &c, db::TOxaADOConnection::OpenMode mode)
{
    auto path = ctx.requireDb();
    if (!path)
        return path.error();
    return db::OpenClubDatabase(c, *path, mode);
}

int runOutboxList(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("all")).flag(QStringLiteral("json")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    db::TOxaADOConnection c;
    if (auto st = openDatabase(ctx, c, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    // The outbox is default-constructed and then given the connection through SetConnection, which
    // must happen before Messages is called.
    safety::Outbox outbox;
    outbox.SetConnection(&c);
    // Messages(false) lists only the unsent messages; --all passes true.
    auto list = outbox.Messages(opts.has(QStringLiteral("all")));
    if (!list)
        return ctx.fail(list.error());
    const bool json = opts.has(QStringLiteral("json"));
    QJsonArray array;
    // The CSV header is written even when no message matches. In JSON mode, the array is written
    // after the loop, so an empty outbox prints an empty array.
    if (!json)
        writeCsvRow(ctx.out, {QStringLiteral("OUTBOXID"), QStringLiteral("STATUS"), QStringLiteral("CREATEDATE"),
                              QStringLiteral("SENDDATE"), QStringLiteral("TOEMAIL"), QStringLiteral("TONAME"),
                              QStringLiteral("SUBJECT"), QStringLiteral("ATTACHMENTS")});
    for (const safety::OutboxMessage &m : std::as_const(*list)) {
        if (json)
            array.append(QJsonObject{{QStringLiteral("OUTBOXID"), m.id},
                                     {QStringLiteral("STATUS"), m.status},
                                     {QStringLiteral("CREATEDATE"), isoOf(m.created)},
                                     {QStringLiteral("SENDDATE"), isoOf(m.sent)},
                                     {QStringLiteral("TOEMAIL"), m.toEmail},
                                     {QStringLiteral("TONAME"), m.toName},
                                     {QStringLiteral("SUBJECT"), m.subject},
                                     {QStringLiteral("ATTACHMENTS"), m.attachments}});
        else
            writeCsvRow(ctx.out, {QString::number(m.id), QString::number(m.status), isoOf(m.created), isoOf(m.sent),
                                  m.toEmail, m.toName, m.subject, m.attachments});
    }
    if (json)
        writeJson(ctx.out, array);
    return ExitOk;
}

int runOutboxAdd(Context &ctx, const QStringList &args)
{
    // --attach may be given more than once.
    QStringList rest;
    QStringList attachments;
    // Both "--attach ITEM" and "--attach=ITEM" are taken out of the arguments before Options
    // parses the rest. mid(9) drops the nine characters of "--attach=".
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--attach") {
            // The word after --attach is taken as its value even if it starts with "--". Only a
            // trailing --attach with nothing after it is rejected.
            if (i + 1 >= args.size())
                return ctx.usageError(QStringLiteral("option --attach needs a value"));
            attachments << args.at(++i);
        } else if (args.at(i).startsWith(u"--attach=")) {
            attachments << args.at(i).mid(9);
        } else {
            rest << args.at(i);
        }
    }
    Options opts;
    opts.value(QStringLiteral("to")).value(QStringLiteral("name")).value(QStringLiteral("subject"))
        .value(QStringLiteral("body")).value(QStringLiteral("body-file")).positional(0, 0);
    if (auto st = opts.parse(rest); !st)
        return ctx.fail(st.error());
    if (!opts.has(QStringLiteral("to")) || !opts.has(QStringLiteral("subject")))
        return ctx.usageError(QStringLiteral("outbox add needs --to and --subject"));
    // Equal has() results mean both or neither was given, and either case is rejected, so exactly
    // one body source remains.
    if (opts.has(QStringLiteral("body")) == opts.has(QStringLiteral("body-file")))
        return ctx.usageError(QStringLiteral("outbox add needs either --body or --body-file"));
    // The items are stored joined by ';', so an item holding ';' would turn into two. Empty or
    // blank items are rejected for the same stored list.
    for (const QString &a : std::as_const(attachments))
        if (a.contains(u';') || a.trimmed().isEmpty())
            return ctx.usageError(QStringLiteral("an attachment item is empty or holds \";\": %1").arg(a));
    QString body = opts.get(QStringLiteral("body"));
    if (opts.has(QStringLiteral("body-file"))) {
        QFile f(opts.get(QStringLiteral("body-file")));
        if (!f.open(QIODevice::ReadOnly))
            return ctx.fail(Error(Error::NotFound, QStringLiteral("%1 cannot be read: %2").arg(f.fileName(), f.errorString())));
        // The body file is read as UTF-8 and replaces the empty --body value, which the check
        // above guarantees was not given.
        body = QString::fromUtf8(f.readAll());
    }
    db::TOxaADOConnection c;
    // The database is opened only after all arguments and the body file have been checked, and in
    // ReadWrite mode because a row is added.
    if (auto st = openDatabase(ctx, c, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    safety::Outbox outbox(c);
    // The arguments are passed in the order address, name, joined attachments, body, subject.
    auto id = outbox.QueueMail(opts.get(QStringLiteral("to")), opts.get(QStringLiteral("name")), attachments.join(u';'), body,
                               opts.get(QStringLiteral("subject")));
    if (!id)
        return ctx.fail(id.error());
    writeCsvRow(ctx.out, {QStringLiteral("OUTBOXID")});
    writeCsvRow(ctx.out, {QString::number(*id)});
    return ExitOk;
}

int runOutboxSend(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("host")).value(QStringLiteral("port")).value(QStringLiteral("user")).value(QStringLiteral("from"))
        .value(QStringLiteral("from-name")).value(QStringLiteral("security")).value(QStringLiteral("cacert"))
        .value(QStringLiteral("delay")).flag(QStringLiteral("password-stdin")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    safety::MailServer server;
    server.host = opts.get(QStringLiteral("host"), setting(outboxSection, QStringLiteral("ESmtpHost")));
    if (server.host.trimmed().isEmpty())
        return ctx.usageError(QStringLiteral("no mail server: give --host or set ESmtpHost"));
    server.userId = opts.get(QStringLiteral("user"), setting(outboxSection, QStringLiteral("ESmtpUserId")));
    server.fromEmail = opts.get(QStringLiteral("from"), setting(outboxSection, QStringLiteral("ESmtpEmail")));
    server.fromName = opts.get(QStringLiteral("from-name"), setting(outboxSection, QStringLiteral("ESmtpName")));
    server.caFile = opts.get(QStringLiteral("cacert"), setting(outboxSection, QStringLiteral("ESmtpCaFile")));
    // The list's order gives indexes 0 starttls, 1 tls, 2 none. These indexes are both the stored
    // CBSmtpSecurity value and the TOxaSMTP::Security value cast below.
    static const QStringList securities = {QStringLiteral("starttls"), QStringLiteral("tls"), QStringLiteral("none")};
    // A non-numeric setting gives toInt 0, and an index out of range falls back to the first
    // entry, so for example "7" or "x" both become starttls.
    const QString stored = securities.value(setting(outboxSection, QStringLiteral("CBSmtpSecurity"), QStringLiteral("0")).toInt(),
                                            securities.first());
    const QString security = opts.get(QStringLiteral("security"), stored);
    if (!securities.contains(security))
        return ctx.usageError(QStringLiteral("--security must be starttls, tls or none"));
    server.security = core::TOxaSMTP::Security(securities.indexOf(security));
    // ok starts true so that an empty port skips toInt and yields 0, which the range check accepts
    // here, unlike the FTP port.
    bool ok = true;
    const QString port = opts.get(QStringLiteral("port"), setting(outboxSection, QStringLiteral("ESmtpPort")));
    server.port = port.isEmpty() ? 0 : port.toInt(&ok);
    if (!ok || server.port < 0 || server.port > 65535)
        return ctx.usageError(QStringLiteral("--port must be a port number"));
    // getInt returns 1000 when --delay is absent. A negative delay is clamped to 0 below.
    auto delay = opts.getInt(QStringLiteral("delay"), 1000);
    if (!delay)
        return ctx.fail(delay.error());
    server.testDelayMs = qMax(0, *delay);
    // The password, and so stdin with --password-stdin, is only read when a user id is set. A user
    // id without a password stops before the database is opened.
    if (!server.userId.isEmpty()) {
        server.password = password(opts, "ZIRMEL_SMTP_PASSWORD");
        if (server.password.isEmpty())
            return ctx.usageError(QStringLiteral("a password is needed for %1: --password-stdin or ZIRMEL_SMTP_PASSWORD").arg(server.userId));
    }
    db::TOxaADOConnection c;
    if (auto st = openDatabase(ctx, c, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    safety::Outbox outbox(c);
    // The ids of the messages unsent at this moment are collected and passed to Send as an
    // explicit list.
    auto list = outbox.Messages(false);
    if (!list)
        return ctx.fail(list.error());
    QList<int> ids;
    for (const safety::OutboxMessage &m : std::as_const(*list))
        ids << m.id;
    LineProgress progress(ctx.err);
    auto outcomes = outbox.Send(ids, server, progress);
    progress.clear();
    if (!outcomes)
        return ctx.fail(outcomes.error());
    writeCsvRow(ctx.out, {QStringLiteral("OUTBOXID"), QStringLiteral("STATUS"), QStringLiteral("ERROR")});
    bool failed = false;
    // Every outcome is printed before the exit code is chosen. One outcome not equal to Sent makes
    // the exit ExitFailure, while an empty outbox prints only the header and exits ExitOk.
    for (const safety::SendOutcome &o : std::as_const(*outcomes)) {
        writeCsvRow(ctx.out, {QString::number(o.id), QString::number(o.status), o.error});
        failed = failed || o.status != safety::OutboxMessage::Sent;
    }
    return failed ? ExitFailure : ExitOk;
}

int runOutboxDelete(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("id")).value(QStringLiteral("status")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // Equal has() results mean both or neither option was given, and either case is rejected.
    if (opts.has(QStringLiteral("id")) == opts.has(QStringLiteral("status")))
        return ctx.usageError(QStringLiteral("outbox delete needs either --id or --status"));
    QList<int> ids;
    int status = -1;
    if (opts.has(QStringLiteral("id"))) {
        // Empty parts are skipped and each part is trimmed, so "3,,5" deletes 3 and 5 and "3, 4"
        // reads 4 despite the space. Any part that is not a number rejects the whole option.
        for (const QString &part : opts.get(QStringLiteral("id")).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int id = part.trimmed().toInt(&ok);
            if (!ok)
                return ctx.usageError(QStringLiteral("--id takes numbers separated by commas"));
            ids << id;
        }
    } else {
        // The list's order gives indexes 0 queued, 1 sent, 2 failed, which are used directly as
        // the stored status numbers listed in the usage.
        static const QStringList statuses = {QStringLiteral("queued"), QStringLiteral("sent"), QStringLiteral("failed")};
        status = int(statuses.indexOf(opts.get(QStringLiteral("status"))));
        if (status < 0)
            return ctx.usageError(QStringLiteral("--status must be queued, failed or sent"));
    }
    db::TOxaADOConnection c;
    if (auto st = openDatabase(ctx, c, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    safety::Outbox outbox;
    outbox.SetConnection(&c);
    // status stays -1 on the --id path, so its value alone chooses between deleting by status and
    // deleting the listed ids.
    auto n = status >= 0 ? outbox.DeleteByStatus(status) : outbox.DeleteIds(ids);
    if (!n)
        return ctx.fail(n.error());
    writeCsvRow(ctx.out, {QStringLiteral("DELETED")});
    writeCsvRow(ctx.out, {QString::number(*n)});
    return ExitOk;
}

int runOutbox(Context &ctx, const QStringList &args)
{
    const QString sub = args.value(0);
    const QStringList rest = args.mid(1);
    // A --help anywhere after the subcommand prints the usage before dispatch, even when the
    // subcommand is unknown, and no database is opened.
    if (rest.contains(QStringLiteral("--help"))) {
        ctx.out << outboxUsage << Qt::endl;
        return ExitOk;
    }
    if (sub == u"list")
        return runOutboxList(ctx, rest);
    if (sub == u"add")
        return runOutboxAdd(ctx, rest);
    if (sub == u"send")
        return runOutboxSend(ctx, rest);
    if (sub == u"delete")
        return runOutboxDelete(ctx, rest);
    // Only an empty or --help first word reaches here. No subcommand goes to stderr with
    // ExitUsage, while --help goes to stdout with ExitOk.
    if (sub == u"--help" || sub.isEmpty()) {
        (sub.isEmpty() ? ctx.err : ctx.out) << outboxUsage << Qt::endl;
        return sub.isEmpty() ? ExitUsage : ExitOk;
    }
    return ctx.usageError(QStringLiteral("unknown outbox command: %1 (list, add, send, delete)").arg(sub));
}

// ---------------------------------------------------------------------------------- mail

const QString mailUsage = QStringLiteral(
    "Usage: zirmel-cli --db FILE mail members --subject TEXT --body-file FILE [--filter NAME]\n"
    "                                         [--letters FILE.pdf]\n\n"
    "Queues an e-mail to every member the stored filter NAME chooses (all members without\n"
    "--filter) who has an e-mail address; all or none. With --letters the same text is printed\n"
    "as letters for the members without an address. Prints QUEUED,WITHOUT_ADDRESS.");

int runMail(Context &ctx, const QStringList &args)
{
    // members is the only subcommand; --help is accepted only as the first word here or through
    // the parser below.
    if (args.value(0) != u"members") {
        if (args.value(0) == u"--help") {
            ctx.out << mailUsage << Qt::endl;
            return ExitOk;
        }
        return ctx.usageError(QStringLiteral("unknown mail command: %1 (members)").arg(args.value(0)));
    }
    Options opts;
    opts.value(QStringLiteral("subject")).value(QStringLiteral("body-file")).value(QStringLiteral("filter"))
        .value(QStringLiteral("letters")).positional(0, 0);
    // The "members" word is dropped so that only its options are parsed.
    if (auto st = opts.parse(args.mid(1)); !st)
        return ctx.fail(st.error());
    if (opts.wantsHelp()) {
        ctx.out << mailUsage << Qt::endl;
        return ExitOk;
    }
    if (!opts.has(QStringLiteral("subject")) || !opts.has(QStringLiteral("body-file")))
        return ctx.usageError(QStringLiteral("mail members needs --subject and --body-file"));
    // The body file is read before the database is opened, so an unreadable file fails without
    // touching the club data.
    QFile bodyFile(opts.get(QStringLiteral("body-file")));
    if (!bodyFile.open(QIODevice::ReadOnly))
        return ctx.fail(Error(Error::NotFound, QStringLiteral("%1 cannot be read: %2").arg(bodyFile.fileName(), bodyFile.errorString())));
    const QString body = QString::fromUtf8(bodyFile.readAll());
    auto path = ctx.requireDb();
    if (!path)
        return ctx.fail(path.error());
    db::TDmoClub dm;
    // The data module is opened ReadWrite because queued mails are written, with tables loading on
    // first use.
    if (auto st = meets::OpenDataModule(dm, *path, db::TOxaADOConnection::OpenMode::ReadWrite,
                                        db::TDmoClub::TableLoading::OnFirstUse);
        !st)
        return ctx.fail(st.error());
    QString reference;
    // A filter name is turned into its stored reference, and an unknown name fails here. Without
    // --filter, the reference stays empty.
    if (opts.has(QStringLiteral("filter"))) {
        auto stored = db::StoredFilterReference(dm, opts.get(QStringLiteral("filter")));
        if (!stored)
            return ctx.fail(stored.error());
        reference = *stored;
    }
    // The outbox uses the data module's connection, so members are read and mails are queued over
    // the same session.
    safety::Outbox outbox(dm.connection());
    LineProgress progress(ctx.err);
    auto result = safety::QueueMemberMails(dm, outbox, reference, opts.get(QStringLiteral("subject")), body, progress);
    progress.clear();
    if (!result)
        return ctx.fail(result.error());
    // No PDF is written when every chosen member has an address, even with --letters; the letters
    // only cover members without one.
    if (opts.has(QStringLiteral("letters")) && !result->withoutAddress.isEmpty()) {
        auto addresses = safety::MemberAddressBlocks(dm, result->withoutAddress);
        if (!addresses)
            return ctx.fail(addresses.error());
        QString text = body;
        // Carriage returns are removed so that a CRLF file splits into clean lines. For example,
        // "Dear\r\nmember" becomes the lines "Dear" and "member".
        text.remove(u'\r');
        reports::MemberLetters letters(*addresses, opts.get(QStringLiteral("subject")), text.split(u'\n'));
        reports::ReportRunner runner(letters);
        if (auto st = runner.toPdf(opts.get(QStringLiteral("letters"))); !st)
            return ctx.fail(st.error());
    }
    writeCsvRow(ctx.out, {QStringLiteral("QUEUED"), QStringLiteral("WITHOUT_ADDRESS")});
    // WITHOUT_ADDRESS counts the members without an address whether or not --letters was given.
    writeCsvRow(ctx.out, {QString::number(result->queued), QString::number(result->withoutAddress.size())});
    return ExitOk;
}

} // namespace

// Each command is registered with its name, a one-line summary, the usage text and the function
// that runs it.
void registerSafetyCommands(Registry &registry)
{
    registry.add({QStringLiteral("backup"), QStringLiteral("create, check, restore or mail a backup archive"), backupUsage, runBackup});
    registry.add({QStringLiteral("ftp"), QStringLiteral("send a backup archive to an FTP server or fetch one"), ftpUsage, runFtp});
    registry.add({QStringLiteral("outbox"), QStringLiteral("list, queue, send and delete the e-mails of the outbox"), outboxUsage,
                  runOutbox});
    // The mail command is built as a named Command rather than inline, so needsGui can be set
    // before it is added.
    Command mail{QStringLiteral("mail"), QStringLiteral("queue an e-mail to the members of a filter"), mailUsage, runMail};
    mail.needsGui = true;   // the letters draw text
    registry.add(mail);
}

} // namespace zirmel::cli
