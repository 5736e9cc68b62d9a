// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"

#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/generator.h"
#include "db/maintenance.h"
#include "db/oxaadoconnection.h"
#include "db/schema.h"
#include "meets/meetrules.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <unistd.h>

namespace zirmel::cli {

using core::Error;

namespace {

// A progress line on stderr, only when stderr is a terminal.
class StderrProgress : public core::Progress
{
public:
    // Whether file descriptor 2 is a terminal is decided once, here. When it is not, draw writes
    // nothing and clear only resets m_drawn.
    explicit StderrProgress(QTextStream &err) : m_err(err), m_tty(::isatty(2) == 1) {}
    ~StderrProgress() override { clear(); }

    void setText(const QString &text) override
    {
        m_text = text;
        draw();
    }
    void setValue(qint64 done, qint64 total) override
    {
        // For example, setValue(40, 200) gives " 40/200". A total of 0 or less gives just " 40".
        m_value = total > 0 ? QStringLiteral(" %1/%2").arg(done).arg(total) : QStringLiteral(" %1").arg(done);
        draw();
    }
    void clear()
    {
        if (m_tty && m_drawn) {
            // A carriage return followed by the ANSI erase-to-end-of-line sequence wipes the
            // progress line. It is sent only when something was drawn, so nothing is written on a
            // terminal that saw no progress.
            m_err << "\r\x1b[K";
            m_err.flush();
        }
        m_drawn = false;
    }

private:
    void draw()
    {
        if (!m_tty)
            return;
        // Each draw rewrites the whole line as the last text plus the last counter, so setText
        // keeps the counter and setValue keeps the text.
        m_err << "\r\x1b[K" << m_text << m_value;
        m_err.flush();
        m_drawn = true;
    }

    QTextStream &m_err;
    bool m_tty;
    bool m_drawn = false;
    QString m_text;
    QString m_value;
};

// CSV keeps the order of counts. The JSON object is a QJsonObject, whose keys come out sorted by
// name, and a repeated name keeps only its last count there.
void writeCounts(Context &ctx, bool json, const QList<std::pair<QString, int>> &counts)
{
    if (json) {
        QJsonObject o;
        for (const auto &[name, n] : counts)
            o.insert(name, n);
        writeJson(ctx.out, o);
        return;
    }
    writeCsvRow(ctx.out, {QStringLiteral("ITEM"), QStringLiteral("COUNT")});
    for (const auto &[name, n] : counts)
        writeCsvRow(ctx.out, {name, QString::number(n)});
}

int runInit(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString path = opts.args().first();
    // positional(1, 1) ensures exactly one argument; a name of only blanks is refused here as
    // wrong usage.
    if (path.trimmed().isEmpty())
        return ctx.usageError(QStringLiteral("init needs the name of the new database file"));
    // An existing file is refused and never overwritten. The check and the creation are two
    // separate steps.
    if (QFileInfo::exists(path))
        return ctx.fail(Error(Error::Failed, QStringLiteral("%1 exists already; a new database needs a new file").arg(path)));
    if (auto st = db::CreateClubDatabase(path); !st)
        return ctx.fail(st.error());
    // The confirmation goes to the message stream, so the machine-readable output stays empty on
    // success.
    ctx.err << Message(core::text::CliCreated, QStringLiteral("Created %s (structure %s)"), path, db::currentStructureVersion)
            << Qt::endl;
    return ExitOk;
}

int runCheck(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json")).flag(QStringLiteral("full")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    auto path = ctx.requireDb();
    if (!path)
        return ctx.fail(path.error());
    db::TOxaADOConnection c;
    // The pages first: a damaged file is reported, not upgraded.
    if (auto st = c.OpenFile(*path, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    // --full passes true and asks for the whole integrity check instead of the quick one, as the
    // help text describes.
    auto problems = c.CheckIntegrity(opts.has(QStringLiteral("full")));
    if (!problems)
        return ctx.fail(problems.error());
    if (!problems->isEmpty()) {
        // Each problem goes to the message stream on its own line, then the failure names the
        // count and the path and exits 1.
        for (const QString &p : std::as_const(*problems))
            ctx.err << p << Qt::endl;
        return ctx.fail(Error(Error::Failed, QStringLiteral("The database file is damaged (%1 problem(s) found): %2")
                                                 .arg(problems->size())
                                                 .arg(*path)));
    }
    // The read-only connection is closed so that the same object can be reopened by
    // OpenClubDatabase, which may bring the structure up to date.
    c.Close();
    if (auto st = db::OpenClubDatabase(c, *path); !st)
        return ctx.fail(st.error());
    auto version = c.GetGlobal(QStringLiteral("Version"));
    if (!version)
        return ctx.fail(version.error());
    auto counted = db::CountTableRows(c);
    if (!counted)
        return ctx.fail(counted.error());
    // The counts are copied out before the connection is closed, and the output is written only
    // after the close.
    const QList<std::pair<QString, int>> counts = *counted;
    c.Close();
    if (opts.has(QStringLiteral("json"))) {
        QJsonObject tables;
        for (const auto &[name, n] : counts)
            tables.insert(name, n);
        writeJson(ctx.out, QJsonObject{{QStringLiteral("version"), *version}, {QStringLiteral("tables"), tables}});
        return ExitOk;
    }
    writeCsvRow(ctx.out, {QStringLiteral("NAME"), QStringLiteral("VALUE")});
    writeCsvRow(ctx.out, {QStringLiteral("Version"), *version});
    for (const auto &[name, n] : counts)
        writeCsvRow(ctx.out, {name, QString::number(n)});
    return ExitOk;
}

int runReorg(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json")).positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    auto path = ctx.requireDb();
    if (!path)
        return ctx.fail(path.error());
    // The module is opened for writing with tables loaded on first use, because the reorganisation
    // changes rows and compacts the file.
    db::TDmoClub module;
    if (auto st = meets::OpenDataModule(module, *path, db::TOxaADOConnection::OpenMode::ReadWrite, db::TDmoClub::TableLoading::OnFirstUse); !st)
        return ctx.fail(st.error());
    StderrProgress progress(ctx.err);
    auto report = db::Maintenance(module).Reorganise(progress);
    // The progress line is cleared before any error or result is printed, so neither ends up on
    // the same terminal line as the progress.
    progress.clear();
    if (!report)
        return ctx.fail(report.error());
    // A failing close exits 1 before any count reaches the output, so a printed report means the
    // module closed without error.
    if (auto st = module.Close(); !st)
        return ctx.fail(st.error());
    // The counts go to the output in this order. The details and the closing message follow on the
    // message stream.
    writeCounts(ctx, opts.has(QStringLiteral("json")),
                {{QStringLiteral("membersChanged"), report->membersChanged},
                 {QStringLiteral("groupsCounted"), report->groupsCounted},
                 {QStringLiteral("meetsChanged"), report->meetsChanged},
                 {QStringLiteral("rowsWithoutKeyDeleted"), report->rowsWithoutKeyDeleted},
                 {QStringLiteral("orphansDeleted"), report->orphansDeleted},
                 {QStringLiteral("membersAtMeetsAdded"), report->membersAtMeetsAdded},
                 {QStringLiteral("eventDatesMended"), report->eventDatesMended},
                 {QStringLiteral("relayAgesComputed"), report->relayAgesComputed},
                 {QStringLiteral("countersSet"), report->countersSet}});
    for (const QString &line : std::as_const(report->details))
        ctx.err << line << Qt::endl;
    if (!report->message.isEmpty())
        ctx.err << report->message << Qt::endl;
    return ExitOk;
}

int runGenerate(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json"))
        .value(QStringLiteral("members"))
        .value(QStringLiteral("meets"))
        .value(QStringLiteral("results"))
        .value(QStringLiteral("seed"))
        .positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    db::GeneratorOptions o;
    // Each of the three options defaults to the value already in GeneratorOptions, and a
    // non-number is getInt's Usage error. --members must be at least 1, while --meets 0 or
    // --results 0 are accepted; --members 0 is a usage error.
    for (auto [name, target] : {std::pair{"members", &o.members}, std::pair{"meets", &o.meets}, std::pair{"results", &o.results}}) {
        auto v = opts.getInt(QString::fromLatin1(name), *target);
        if (!v)
            return ctx.fail(v.error());
        if (*v < 0 || (*v == 0 && qstrcmp(name, "members") == 0))
            return ctx.usageError(QStringLiteral("--%1 must be %2").arg(QString::fromLatin1(name),
                                                                       qstrcmp(name, "members") == 0 ? QStringLiteral("at least 1")
                                                                                                     : QStringLiteral("0 or more")));
        *target = *v;
    }
    // The seed defaults to 1 and is converted to quint32, so a negative seed wraps around, for
    // example -1 becomes 4294967295.
    auto seed = opts.getInt(QStringLiteral("seed"), 1);
    if (!seed)
        return ctx.fail(seed.error());
    o.seed = quint32(*seed);
    const QString path = opts.args().first();
    if (path.trimmed().isEmpty())
        return ctx.usageError(QStringLiteral("generate needs the name of the new database file"));
    if (QFileInfo::exists(path))
        return ctx.fail(Error(Error::Failed, QStringLiteral("%1 exists already; the generator writes a new file").arg(path)));
    // The database grows in a file of its own beside the target and takes the target's name
    // only when it is complete: a killed run leaves no half-filled database under that name.
    const QFileInfo target(path);
    // For example, the target "out/club.db" grows as ".club.db.generating" in the absolute path of
    // "out". The leading dot hides the file in directory listings on Unix-like systems.
    const QString partial = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".generating");
    // The partial file and its SQLite companions (-wal, -shm, -journal) left by an earlier run are
    // removed, so the generator starts from no file.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(partial + suffix);
    StderrProgress progress(ctx.err);
    auto summary = db::GenerateClubDatabase(partial, o, progress);
    progress.clear();
    // A failed generation removes the partial database file before reporting the error.
    if (!summary) {
        QFile::remove(partial);
        return ctx.fail(summary.error());
    }
    // rename() of Qt refuses an existing target, so a file that appeared meanwhile is kept.
    if (!QFile::rename(partial, path)) {
        // When the rename is refused, the partial file is removed and the existing target stays
        // untouched.
        QFile::remove(partial);
        return ctx.fail(Error(Error::Failed, QStringLiteral("The generated database cannot be saved as %1").arg(path)));
    }
    // The summary is printed only after the database has its final name.
    writeCounts(ctx, opts.has(QStringLiteral("json")),
                {{QStringLiteral("clubs"), summary->clubs}, {QStringLiteral("members"), summary->members},
                 {QStringLiteral("meets"), summary->meets}, {QStringLiteral("events"), summary->events},
                 {QStringLiteral("results"), summary->results}, {QStringLiteral("splits"), summary->splits},
                 {QStringLiteral("relays"), summary->relays}, {QStringLiteral("registrations"), summary->registrations}});
    return ExitOk;
}

} // namespace

void registerDbCommands(Registry &registry)
{
    registry.add({QStringLiteral("init"), QStringLiteral("create a new, empty club database"),
                  QStringLiteral("Usage: zirmel-cli init FILE\n\n"
                                 "Creates a new club database at the newest structure with the default styles.\n"
                                 "Fails (exit 1) when FILE exists."),
                  runInit});
    registry.add({QStringLiteral("check"), QStringLiteral("open a database, upgrade it and count its rows"),
                  QStringLiteral("Usage: zirmel-cli --db FILE check [--full] [--json]\n\n"
                                 "Checks the file's pages with SQLite's quick check (--full: the whole integrity\n"
                                 "check, which also compares every index with its table) and fails (exit 1) naming\n"
                                 "the problems of a damaged file. Then opens the club database (bringing its\n"
                                 "structure up to date when needed) and prints the structure version and the row\n"
                                 "count of every table: CSV lines NAME,VALUE, or with --json\n"
                                 "{\"version\": ..., \"tables\": {...}}."),
                  runCheck});
    registry.add({QStringLiteral("reorg"), QStringLiteral("reorganise and compact a database"),
                  QStringLiteral("Usage: zirmel-cli --db FILE reorg [--json]\n\n"
                                 "Runs the reorganisation: member groups and counts, meet states, rows without\n"
                                 "keys or parents, clubs at meets, event dates, relay ages, key counters; then\n"
                                 "compacts the file. Prints what it changed (ITEM,COUNT)."),
                  runReorg});
    registry.add({QStringLiteral("generate"), QStringLiteral("write a synthetic club database"),
                  QStringLiteral("Usage: zirmel-cli generate FILE [--members 3000] [--meets 500] [--results 200000]\n"
                                 "                          [--seed 1] [--json]\n\n"
                                 "Creates a new club database filled with made-up clubs, members, meets, results,\n"
                                 "splits and relays; the same seed gives the same database. FILE must not exist."),
                  runGenerate});
}

} // namespace zirmel::cli
