// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"
#include "app/cli/pbsupport.h"
#include "app/cli/printout.h"

#include "db/dmoclub.h"
#include "db/infos.h"
#include "db/memberfilter.h"
#include "db/membertable.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"
#include "meets/meetrules.h"
#include "results/personalbests.h"
#include "swim/age.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace zirmel::cli {

using core::Error;
using core::Result;

// Reads --from and --to and falls back to the given defaults when an option gives no valid date;
// for example, with only --to set, the period runs from defaultFrom to that date. A period whose
// end lies before its start is a usage error, while a single day with both ends equal is accepted.
Result<std::pair<QDate, QDate>> readPeriod(const Options &opts, const QDate &defaultFrom, const QDate &defaultTo)
{
    auto from = dateOption(opts, QStringLiteral("from"));
    if (!from)
        return from.error();
    auto to = dateOption(opts, QStringLiteral("to"));
    if (!to)
        return to.error();
    const QDate f = from->isValid() ? *from : defaultFrom;
    const QDate t = to->isValid() ? *to : defaultTo;
    if (t < f)
        return Error(Error::Usage, QStringLiteral("the period ends (%1) before it starts (%2)")
                                       .arg(t.toString(Qt::ISODate), f.toString(Qt::ISODate)));
    return std::pair{f, t};
}

// Turns a stored filter name into the list of member ids it chooses; an empty name skips the
// lookup and runs the member table with an empty reference.
Result<QList<int>> filterMemberIds(db::TDmoClub &dm, const QString &filterName)
{
    QString reference;
    if (!filterName.isEmpty()) {
        auto stored = db::StoredFilterReference(dm, filterName);
        if (!stored)
            return stored.error();
        reference = *stored;
    }
    db::TMemberTable table(dm);
    auto run = table.Run(reference);
    if (!run)
        return run.error();
    QList<int> ids;
    QSet<int> seen;
    // The member table is walked by passes, entries and members, and one member can turn up in
    // more than one entry or pass. The seen set drops repeats and keeps first-seen order, so ids
    // 7, 3, 7 give the list 7, 3.
    table.StartPasses();
    while (table.NextPass())
        for (bool e = table.FirstEntry(); e; e = table.NextEntry())
            for (bool m = table.FirstMember(); m; m = table.NextMember()) {
                const int id = table.currentMemberId();
                if (!seen.contains(id)) {
                    seen.insert(id);
                    ids.append(id);
                }
            }
    return ids;
}

// Reads every member once into a map keyed by MEMBERSID, so callers can look up names while
// walking results without one query per row.
Result<MemberNames> readMemberNames(db::TDmoClub &dm)
{
    auto q = dm.connection().NewQuery(
        QStringLiteral("select MEMBERSID, LASTNAME, FIRSTNAME, BIRTHDATE, SEX from MEMBERS"));
    if (auto st = q->open(); !st)
        return st.error();
    MemberNames names;
    for (; !q->eof(); q->next()) {
        MemberName n;
        // dm.upperCaseNames decides the case of the built name.
        n.name = db::FullName(q->asString(QStringLiteral("LASTNAME")), q->asString(QStringLiteral("FIRSTNAME")),
                              dm.upperCaseNames, QString(), false);
        const core::DateValue birth = q->asDateTime(QStringLiteral("BIRTHDATE"));
        // A member without a birth date gets birth year 0, which runPbNew prints as an empty
        // field.
        n.birthYear = birth.isSet() ? birth.date().year() : 0;
        n.sex = q->asInteger(QStringLiteral("SEX"));
        names.insert(q->asInteger(QStringLiteral("MEMBERSID")), n);
    }
    q->close();
    return names;
}

namespace {

// The twelve fields are in the order of pbHeader, and jsonRow pairs them by position, so a field
// added here needs its column at the same place there. TIME is the formatted time and TIME_VALUE
// the raw number behind it.
QStringList pbRowFields(db::TDmoClub &dm, const results::PersonalBestRow &r)
{
    return {QString::number(r.memberId),
            QString::number(r.resultId),
            QString::number(r.styleId),
            styleCode(dm.styles().style(r.styleId)),
            QString::number(r.pool),
            swim::FormatSwimTime(r.time, true).trimmed(),
            QString::number(r.time),
            r.date.date().toString(Qt::ISODate),
            r.place,
            QString::number(r.points),
            r.recordCodes,
            r.isNew ? QStringLiteral("1") : QStringLiteral("0")};
}

const QStringList pbHeader = {QStringLiteral("MEMBERSID"), QStringLiteral("RESULTSID"), QStringLiteral("STYLESID"),
                              QStringLiteral("STYLE"),     QStringLiteral("POOL"),      QStringLiteral("TIME"),
                              QStringLiteral("TIME_VALUE"), QStringLiteral("DATE"),     QStringLiteral("PLACE"),
                              QStringLiteral("POINTS"),    QStringLiteral("RECORDS"),   QStringLiteral("NEW")};

// Pairs header names with fields by position and stops at the shorter list. Positions in numeric
// become JSON numbers through toInt, which gives 0 for text that is not a number; all other fields
// stay strings.
QJsonObject jsonRow(const QStringList &header, const QStringList &fields, const QSet<int> &numeric)
{
    QJsonObject o;
    for (int i = 0; i < header.size() && i < fields.size(); ++i)
        o.insert(header.at(i), numeric.contains(i) ? QJsonValue(fields.at(i).toInt()) : QJsonValue(fields.at(i)));
    return o;
}

// Opens the database read-only, with tables loaded on first use; it fails first when requireDb
// gives an error.
core::Status openForReading(Context &ctx, db::TDmoClub &dm)
{
    auto path = ctx.requireDb();
    if (!path)
        return path.error();
    return meets::OpenDataModule(dm, *path, db::TOxaADOConnection::OpenMode::ReadOnly, db::TDmoClub::TableLoading::OnFirstUse);
}

// Runs a bound parameter query; any returned row means the member exists.
Result<bool> memberExists(db::TDmoClub &dm, int id)
{
    auto q = dm.connection().NewQuery(QStringLiteral("select MEMBERSID from MEMBERS where MEMBERSID = :PID"));
    q->setParams({{QStringLiteral("PID"), id}});
    if (auto st = q->open(); !st)
        return st.error();
    const bool found = !q->eof();
    q->close();
    return found;
}

// Which members a command covers: --member N, or the members of --filter NAME (every member with
// --all and no filter). Empty list with all set: every member.
struct MemberSelection
{
    // With --member this holds one id; with --filter it holds the filter's ids, possibly none.
    QList<int> ids;
    // Set only when neither --member nor --filter was given and the caller allows every member.
    bool all = false;
};

// --member wins over --filter when both are given, and the member must exist. A filter may return
// no ids, which leaves all unset, so callers can tell an empty choice from every member.
Result<MemberSelection> readMembers(db::TDmoClub &dm, const Options &opts, bool allowAll)
{
    MemberSelection s;
    if (opts.has(QStringLiteral("member"))) {
        auto id = opts.getInt(QStringLiteral("member"), 0);
        if (!id)
            return id.error();
        auto exists = memberExists(dm, *id);
        if (!exists)
            return exists.error();
        if (!*exists)
            return Error(Error::NotFound, QStringLiteral("there is no member %1").arg(*id));
        s.ids.append(*id);
        return s;
    }
    if (opts.has(QStringLiteral("filter"))) {
        auto ids = filterMemberIds(dm, opts.get(QStringLiteral("filter")));
        if (!ids)
            return ids.error();
        s.ids = *ids;
        return s;
    }
    if (!allowAll)
        return Error(Error::Usage, QStringLiteral("give --member N or --filter NAME"));
    s.all = true;
    return s;
}

int runPbRows(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("member"))
        .flag(QStringLiteral("all"))
        .value(QStringLiteral("filter"))
        .value(QStringLiteral("from"))
        .value(QStringLiteral("to"))
        .value(QStringLiteral("course"))
        .flag(QStringLiteral("absolute"))
        .value(QStringLiteral("order"))
        .flag(QStringLiteral("json"))
        .positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // The two options must differ: giving both or giving neither is a usage error.
    if (opts.has(QStringLiteral("member")) == opts.has(QStringLiteral("all")))
        return ctx.usageError(QStringLiteral("give either --member N or --all"));
    if (opts.has(QStringLiteral("filter")) && !opts.has(QStringLiteral("all")))
        return ctx.usageError(QStringLiteral("--filter goes with --all"));
    const QDate today = QDate::currentDate();
    auto period = readPeriod(opts, swim::SeasonStart(today), today);
    if (!period)
        return ctx.fail(period.error());
    auto pool = courseOption(opts);
    if (!pool)
        return ctx.fail(pool.error());
    // Without --order the rows are sorted by STYLE; a name that orderFromName does not know gives
    // the usage error.
    auto order = results::PersonalBests::orderFromName(opts.get(QStringLiteral("order"), QStringLiteral("STYLE")));
    if (!order)
        return ctx.usageError(QStringLiteral("unknown --order %1 (STYLE, TIME, POOL, DATE, PLACE or POINTS)")
                                  .arg(opts.get(QStringLiteral("order"))));
    db::TDmoClub dm;
    if (auto st = openForReading(ctx, dm); !st)
        return ctx.fail(st.error());
    auto members = readMembers(dm, opts, true);
    if (!members)
        return ctx.fail(members.error());

    results::PersonalBests pb(dm);
    pb.setPeriod(period->first, period->second);
    pb.setPool(*pool);
    pb.setAbsoluteOnly(opts.has(QStringLiteral("absolute")));
    const bool json = opts.has(QStringLiteral("json"));
    QJsonArray array;
    // CSV output writes its header at once, while JSON rows are collected and written as one array
    // at the end.
    if (!json)
        writeCsvRow(ctx.out, pbHeader);
    // The lambda ignores the member id it is given, writes the rows of the member that pb has just
    // loaded, and returns true. The numeric JSON positions are MEMBERSID, RESULTSID, STYLESID,
    // POOL, TIME_VALUE, POINTS and NEW.
    auto writeRows = [&](int) {
        for (const results::PersonalBestRow &r : pb.rows(*order)) {
            const QStringList fields = pbRowFields(dm, r);
            if (json)
                array.append(jsonRow(pbHeader, fields, {0, 1, 2, 4, 6, 9, 11}));
            else
                writeCsvRow(ctx.out, fields);
        }
        return true;
    };
    core::Status st;
    // A single chosen member is loaded directly; otherwise loadEach is handed the ids and the
    // writer. When a filter chose nobody, all is unset and the list is empty, so neither branch
    // runs and nothing is loaded.
    if (members->ids.size() == 1 && !members->all) {
        st = pb.load(members->ids.first());
        if (st)
            writeRows(members->ids.first());
    } else if (members->all || !members->ids.isEmpty()) {
        st = pb.loadEach(members->ids, writeRows);
    }
    if (!st)
        return ctx.fail(st.error());
    if (json)
        writeJson(ctx.out, array);
    return ExitOk;
}

int runPbNew(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("from")).value(QStringLiteral("to")).value(QStringLiteral("filter")).flag(QStringLiteral("json"));
    // runPb passes the word new along, so it is the one positional word this command takes.
    opts.positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    if (!opts.has(QStringLiteral("from")) || !opts.has(QStringLiteral("to")))
        return ctx.usageError(QStringLiteral("pb new needs --from and --to"));
    // Both dates are required above, so the invalid defaults are never used.
    auto period = readPeriod(opts, QDate(), QDate());
    if (!period)
        return ctx.fail(period.error());
    db::TDmoClub dm;
    if (auto st = openForReading(ctx, dm); !st)
        return ctx.fail(st.error());
    auto members = readMembers(dm, opts, true);
    if (!members)
        return ctx.fail(members.error());
    auto names = readMemberNames(dm);
    if (!names)
        return ctx.fail(names.error());

    const QStringList header = {QStringLiteral("MEMBERSID"), QStringLiteral("NAME"), QStringLiteral("BIRTHYEAR"),
                                QStringLiteral("STYLE"),     QStringLiteral("POOL"), QStringLiteral("TIME"),
                                QStringLiteral("DATE"),      QStringLiteral("PLACE")};
    const bool json = opts.has(QStringLiteral("json"));
    QJsonArray array;
    if (!json)
        writeCsvRow(ctx.out, header);
    // A filter that chooses nobody lists nobody (an empty list would mean every member).
    const QList<int> ids = members->all || !members->ids.isEmpty() ? members->ids : QList<int>{0};
    auto st = forEachNewBest(dm, ids, period->first, period->second, [&](const results::PersonalBestRow &r) {
        // names->value returns a default-constructed MemberName for an id that is not in the map.
        const MemberName n = names->value(r.memberId);
        const QStringList fields = {QString::number(r.memberId),
                                    n.name,
                                    n.birthYear > 0 ? QString::number(n.birthYear) : QString(),
                                    styleCode(dm.styles().style(r.styleId)),
                                    QString::number(r.pool),
                                    swim::FormatSwimTime(r.time, true).trimmed(),
                                    r.date.date().toString(Qt::ISODate),
                                    r.place};
        if (json)
            array.append(jsonRow(header, fields, {0, 2, 4}));
        else
            writeCsvRow(ctx.out, fields);
    });
    if (!st)
        return ctx.fail(st.error());
    if (json)
        writeJson(ctx.out, array);
    return ExitOk;
}

int runPb(Context &ctx, const QStringList &args)
{
    // Only new keeps its verb in args, since runPbNew declares one positional word. print, table
    // and honour get the words after the verb, and anything else, including no verb at all, goes
    // to runPbRows with all args.
    const QString verb = args.isEmpty() ? QString() : args.first();
    if (verb == u"new")
        return runPbNew(ctx, args);
    if (verb == u"print")
        return runPbPrint(ctx, args.mid(1));
    if (verb == u"table")
        return runPbTable(ctx, args.mid(1));
    if (verb == u"honour")
        return runPbHonour(ctx, args.mid(1));
    return runPbRows(ctx, args);
}

} // namespace

// Loads each member's bests for the period without points and hands every new best of that member
// to row, in the order newBests gives them. The lambda returns true for every member.
core::Status forEachNewBest(db::TDmoClub &dm, const QList<int> &memberIds, const QDate &from, const QDate &to,
                      const std::function<void(const results::PersonalBestRow &)> &row)
{
    results::PersonalBests pb(dm);
    pb.setPeriod(from, to);
    pb.setWithPoints(false);
    // A member given by a filter with no results at all is simply not listed.
    return pb.loadEach(memberIds, [&](int) {
        if (pb.hasNews())
            for (const results::PersonalBestRow &r : pb.newBests())
                row(r);
        return true;
    });
}

// Registers the pb command with its usage text (the printout options appended) and runPb as
// handler; the listed words print, table and honour are the sub-verbs that runPb hands to
// runPbPrint, runPbTable and runPbHonour.
void registerPersonalBestCommands(Registry &registry)
{
    registry.add({QStringLiteral("pb"), QStringLiteral("personal bests: rows, new bests, sheets, tables, honour list"),
                  QStringLiteral(
                      "Usage: zirmel-cli --db FILE pb (--member N | --all [--filter NAME]) [--from D] [--to D]\n"
                      "                  [--course SCM|LCM|SCY] [--absolute] [--order STYLE|TIME|POOL|DATE|PLACE|POINTS] [--json]\n"
                      "       zirmel-cli --db FILE pb new --from D --to D [--filter NAME] [--json]\n"
                      "       zirmel-cli --db FILE pb print (--member N | --filter NAME [--only-with-times] [--page-per-member])\n"
                      "                  [--from D] [--to D] [--absolute] [--stats --compare D] --out FILE\n"
                      "       zirmel-cli --db FILE pb table DEF.ztb [--filter NAME] [--course C] --out FILE\n"
                      "       zirmel-cli --db FILE pb honour --from D --to D [--filter NAME] [--with-records] --out FILE\n"
                      "Dates are YYYY-MM-DD; the period defaults to the start of the season to today.\n"
                      "The rows are each member's fastest time per style and pool in the period: CSV columns\n"
                      "MEMBERSID,RESULTSID,STYLESID,STYLE,POOL,TIME,TIME_VALUE,DATE,PLACE,POINTS,RECORDS,NEW\n"
                      "(POOL the pool code 0-4; NEW 1 when the member's best ever lies in the period; with\n"
                      "--absolute only those rows). pb new lists the new bests of the period:\n"
                      "MEMBERSID,NAME,BIRTHYEAR,STYLE,POOL,TIME,DATE,PLACE.\n") + PrintoutOptions::usage(),
                  runPb, false, {QStringLiteral("print"), QStringLiteral("table"), QStringLiteral("honour")}});
}

} // namespace zirmel::cli
