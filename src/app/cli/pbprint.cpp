// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/pbsupport.h"

#include "app/cli/printout.h"
#include "core/language.h"
#include "db/dmoclub.h"
#include "db/memberfilter.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"
#include "meets/meetrules.h"
#include "reports/personalbestreport.h"
#include "reports/printlanguageguard.h"
#include "reports/reportrunner.h"
#include "reports/tztbfile.h"
#include "swim/age.h"

namespace zirmel::cli {

using core::Error;
using core::Result;

namespace {

// Opens the database read-only, with tables loaded on first use, and fails first when requireDb
// gives an error.
core::Status openForPrinting(Context &ctx, db::TDmoClub &dm)
{
    auto path = ctx.requireDb();
    if (!path)
        return path.error();
    return meets::OpenDataModule(dm, *path, db::TOxaADOConnection::OpenMode::ReadOnly, db::TDmoClub::TableLoading::OnFirstUse);
}

// An empty name returns an empty reference without a lookup; otherwise it returns the stored
// filter's reference or its error.
Result<QString> filterReference(db::TDmoClub &dm, const QString &filterName)
{
    if (filterName.isEmpty())
        return QString();
    return db::StoredFilterReference(dm, filterName);
}

// --member is checked against MEMBERS and yields one id or a not-found error; without it, the ids
// of --filter are returned.
Result<QList<int>> chosenMembers(db::TDmoClub &dm, const Options &opts)
{
    if (opts.has(QStringLiteral("member"))) {
        auto id = opts.getInt(QStringLiteral("member"), 0);
        if (!id)
            return id.error();
        auto q = dm.connection().NewQuery(QStringLiteral("select MEMBERSID from MEMBERS where MEMBERSID = :PID"));
        q->setParams({{QStringLiteral("PID"), *id}});
        if (auto st = q->open(); !st)
            return st.error();
        const bool found = !q->eof();
        q->close();
        if (!found)
            return Error(Error::NotFound, QStringLiteral("there is no member %1").arg(*id));
        return QList<int>{*id};
    }
    return filterMemberIds(dm, opts.get(QStringLiteral("filter")));
}

// Shared tail of the three printouts: runs the report through ReportRunner with progress on the
// error stream, then lists the written files, as JSON when the printout options ask for it.
int run(Context &ctx, reports::ReportClient &client, const PrintoutOptions &out)
{
    reports::ReportRunner runner(client);
    TerminalProgress progress(ctx.err);
    runner.setProgress(progress);
    auto files = runPrintout(runner, out);
    if (!files)
        return ctx.fail(files.error());
    writeFiles(ctx, *files, out.json);
    return ExitOk;
}

} // namespace

int runPbPrint(Context &ctx, const QStringList &args)
{
    Options opts;
    PrintoutOptions::declare(opts);
    opts.value(QStringLiteral("member"))
        .value(QStringLiteral("filter"))
        .flag(QStringLiteral("only-with-times"))
        .flag(QStringLiteral("page-per-member"))
        .value(QStringLiteral("from"))
        .value(QStringLiteral("to"))
        .flag(QStringLiteral("absolute"))
        .flag(QStringLiteral("stats"))
        .value(QStringLiteral("compare"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // Exactly one of --member and --filter is allowed. The flags that shape a list of many members
    // need a filter, and --stats and --compare each need the other.
    if (opts.has(QStringLiteral("member")) == opts.has(QStringLiteral("filter")))
        return ctx.usageError(QStringLiteral("give either --member N or --filter NAME"));
    if (opts.has(QStringLiteral("member")) && (opts.has(QStringLiteral("only-with-times")) || opts.has(QStringLiteral("page-per-member"))))
        return ctx.usageError(QStringLiteral("--only-with-times and --page-per-member go with --filter"));
    if (opts.has(QStringLiteral("stats")) != opts.has(QStringLiteral("compare")))
        return ctx.usageError(QStringLiteral("--stats goes with --compare D"));
    // The printout options are read before the database is opened, so a bad output option fails
    // early.
    auto out = PrintoutOptions::read(opts);
    if (!out)
        return ctx.fail(out.error());
    const QDate today = QDate::currentDate();
    auto period = readPeriod(opts, swim::SeasonStart(today), today);
    if (!period)
        return ctx.fail(period.error());
    // With no --compare the date stays invalid, but it is passed on only when --stats is set, and
    // the check above ensures --compare is present then.
    auto compare = dateOption(opts, QStringLiteral("compare"));
    if (!compare)
        return ctx.fail(compare.error());
    db::TDmoClub dm;
    if (auto st = openForPrinting(ctx, dm); !st)
        return ctx.fail(st.error());
    QList<reports::MemberGroup> groups;
    // A filter yields its groups from the stored filter reference; a single member becomes one
    // group with an empty name.
    if (opts.has(QStringLiteral("filter"))) {
        auto reference = filterReference(dm, opts.get(QStringLiteral("filter")));
        if (!reference)
            return ctx.fail(reference.error());
        auto read = reports::ReadMemberGroups(dm, *reference);
        if (!read)
            return ctx.fail(read.error());
        groups = *read;
    } else {
        auto members = chosenMembers(dm, opts);
        if (!members)
            return ctx.fail(members.error());
        groups << reports::MemberGroup{QString(), *members};
    }
    // The language guard lives until the function returns, so it spans both the report's
    // construction and the run.
    reports::PrintLanguageGuard language;
    reports::PersonalBestReport report(dm, groups);
    report.bests().setPeriod(period->first, period->second);
    report.bests().setAbsoluteOnly(opts.has(QStringLiteral("absolute")));
    if (opts.has(QStringLiteral("stats")))
        report.bests().setComparisonDate(*compare);
    report.setOnlyWithTimes(opts.has(QStringLiteral("only-with-times")));
    // Both flags are false whenever --member was given, as checked above.
    report.setPagePerMember(opts.has(QStringLiteral("page-per-member")));
    return run(ctx, report, *out);
}

int runPbTable(Context &ctx, const QStringList &args)
{
    Options opts;
    PrintoutOptions::declare(opts);
    opts.value(QStringLiteral("filter")).value(QStringLiteral("course")).value(QStringLiteral("from")).value(QStringLiteral("to"));
    // The one positional word is the path of the .ztb table definition, which is loaded against
    // the club's style list.
    opts.positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    auto out = PrintoutOptions::read(opts);
    if (!out)
        return ctx.fail(out.error());
    auto pool = courseOption(opts);
    if (!pool)
        return ctx.fail(pool.error());
    const QDate today = QDate::currentDate();
    auto period = readPeriod(opts, swim::SeasonStart(today), today);
    if (!period)
        return ctx.fail(period.error());
    db::TDmoClub dm;
    if (auto st = openForPrinting(ctx, dm); !st)
        return ctx.fail(st.error());
    auto table = reports::TZtbFile::Load(opts.args().first(), dm.styles());
    if (!table)
        return ctx.fail(table.error());
    // Without --filter an empty name reaches filterMemberIds, which then runs the member table
    // with an empty reference.
    auto members = filterMemberIds(dm, opts.get(QStringLiteral("filter")));
    if (!members)
        return ctx.fail(members.error());
    reports::PrintLanguageGuard language;
    reports::TimeTableReport report(dm, *table, *members, period->first, period->second);
    report.setPool(*pool);
    // The table title is taken in the current print language.
    report.setTitle(table->Title(core::TLanguage::languageCode(core::TLanguage::instance().PrintLanguage)));
    return run(ctx, report, *out);
}

int runPbHonour(Context &ctx, const QStringList &args)
{
    Options opts;
    PrintoutOptions::declare(opts);
    opts.value(QStringLiteral("from")).value(QStringLiteral("to")).value(QStringLiteral("filter")).flag(QStringLiteral("with-records"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // Both ends of the period must be given, so readPeriod's invalid defaults are never used.
    if (!opts.has(QStringLiteral("from")) || !opts.has(QStringLiteral("to")))
        return ctx.usageError(QStringLiteral("pb honour needs --from and --to"));
    auto out = PrintoutOptions::read(opts);
    if (!out)
        return ctx.fail(out.error());
    auto period = readPeriod(opts, QDate(), QDate());
    if (!period)
        return ctx.fail(period.error());
    db::TDmoClub dm;
    if (auto st = openForPrinting(ctx, dm); !st)
        return ctx.fail(st.error());
    // Without --filter the list stays empty and goes to the report as it is.
    QList<int> members;
    if (opts.has(QStringLiteral("filter"))) {
        auto ids = filterMemberIds(dm, opts.get(QStringLiteral("filter")));
        if (!ids)
            return ctx.fail(ids.error());
        members = *ids;
        // An empty choice is an empty list, not every member.
        if (members.isEmpty())
            members << 0;
    }
    reports::PrintLanguageGuard language;
    reports::HonourListReport report(dm, members, period->first, period->second);
    report.setWithRecords(opts.has(QStringLiteral("with-records")));
    return run(ctx, report, *out);
}

} // namespace zirmel::cli
