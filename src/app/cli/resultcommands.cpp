// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"
#include "app/cli/swimoptions.h"
#include "app/cli/rankingcommands.h"

#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "meets/meetrules.h"
#include "results/rankingdataset.h"
#include "results/recordbook.h"
#include "results/recordgenerator.h"
#include "results/recordnewchecker.h"
#include "results/relayrankingdataset.h"
#include "swim/style.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"
#include "swim/swimtime.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include <limits>

namespace zirmel::cli {

using core::Error;
using core::Result;

namespace {

// Wraps a message as an Error of kind Usage; the option helpers below return it so that callers
// pass it on through ctx.fail.
Error usage(const QString &message)
{
    return Error(Error::Usage, message);
}

// Maps --sex to the int of swim::Men, swim::Women or swim::Mixed. An absent or empty option gives
// -1, which RankingRequest keeps as "no sex filter" and the JSON header writes as null. The text
// is upper-cased first, so "m" and "f" work, and "W" is also taken as women. X is accepted only
// when relay is true. Any other text is a usage error naming the allowed codes, with the
// mixed-relay hint added for relays.
Result<int> sexOption(const Options &opts, bool relay)
{
    const QString text = opts.get(QStringLiteral("sex")).toUpper();
    if (text.isEmpty())
        return -1;
    if (text == u"M")
        return int(swim::Men);
    if (text == u"F" || text == u"W")
        return int(swim::Women);
    if (relay && text == u"X")
        return int(swim::Mixed);
    return usage(QStringLiteral("unknown sex: %1 (M or F%2)").arg(opts.get(QStringLiteral("sex")),
                                                                   relay ? QStringLiteral(", X for mixed relays") : QString()));
}

// The database's style with the codes of the style text.
Result<swim::StyleRecord> styleOption(const Options &opts, db::TDmoClub &dm)
{
    // An absent or empty --style is a usage error here, so styleOption cannot return a style for
    // an empty text.
    const QString text = opts.get(QStringLiteral("style"));
    if (text.isEmpty())
        return usage(QStringLiteral("--style is required, e.g. \"100 FREE\" or \"4x100 MEDLEY\""));
    const swim::StyleRecord wanted = swim::StyleFromLenexText(text);
    if (!wanted.isValid())
        return usage(QStringLiteral("unknown style: %1 (e.g. \"100 FREE\", \"4x100 MEDLEY\")").arg(text));
    // The match uses only relayCount, distance and stroke, never the parsed record's id. The first
    // matching row is returned, so the caller gets the database's own record, whose id is what
    // SetStyle needs.
    for (const swim::StyleRow &row : dm.styles().rows()) {
        const swim::StyleRecord &s = row.style;
        if (s.relayCount == wanted.relayCount && s.distance == wanted.distance && s.stroke == wanted.stroke)
            return s;
    }
    return Error(Error::NotFound, QStringLiteral("the database has no style %1").arg(text));
}

// An error from getInt (for example a non-numeric text) is passed through unchanged. An absent
// option yields fallback. Any value below 1 is a usage error naming the option: --count 0 or
// --count -3 fails, while no --count gives 50.
Result<int> positiveInt(const Options &opts, const QString &name, int fallback)
{
    auto v = opts.getInt(name, fallback);
    if (!v)
        return v.error();
    if (*v < 1)
        return usage(QStringLiteral("--%1 must be at least 1").arg(name));
    return *v;
}

// Turns an empty string into JSON null instead of "". An invalid QDate formats to an empty string,
// so dates without a value become null, and so do club codes.
QJsonValue orNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

// One output row shared by both ranking kinds. Individual rows fill memberId, birthYear and
// points. Relay rows fill relayId and leave memberId, birthYear and points at 0. A birthYear of 0
// is written as null in JSON and as an empty cell in CSV. A memberId of 0 is left empty in CSV
// only.
struct RankingRow
{
    QString rank;
    int memberId = 0;
    int relayId = 0;
    QString name;
    int birthYear = 0;
    QString club;
    swim::SwimTime time = 0;
    QDate date;
    QString meet;
    int points = 0;
};

// The parsed options of one ranking. A pool or sex of -1 means no filter. An invalid from or to
// date means that end of the period is open. minAge and maxAge are read only when hasAge is set.
// count is the most rows collected.
struct RankingRequest
{
    swim::StyleRecord style;
    int pool = -1;
    int sex = -1;
    QDate from;
    QDate to;
    bool hasAge = false;
    int minAge = 0;
    int maxAge = 99;
    int count = 50;
    bool allResults = false;
};

// Leaves both DateValues at their defaults when neither end is given. Otherwise a missing --to
// becomes TTimesDataSet::latestDate() and a missing --from stays a default DateValue. Example:
// only --from 2020-01-01 gives maxDate = latestDate() and minDate = 2020-01-01.
void setPeriod(const RankingRequest &r, core::DateValue &maxDate, core::DateValue &minDate)
{
    if (!r.from.isValid() && !r.to.isValid())
        return;
    maxDate = r.to.isValid() ? core::DateValue::fromDate(r.to) : results::TTimesDataSet::latestDate();
    minDate = r.from.isValid() ? core::DateValue::fromDate(r.from) : core::DateValue();
}

Result<QList<RankingRow>> individualRanking(db::TDmoClub &dm, const RankingRequest &r)
{
    // All filters are set on the dataset before OpenRanking. The second SetRankingPeriod argument
    // is true unless --all-results is given. Without --age the window spans the whole int range,
    // so age never excludes a row.
    results::TRankingDataSet ds(dm);
    core::DateValue maxDate, minDate;
    setPeriod(r, maxDate, minDate);
    ds.SetRankingPeriod(results::TRankingDataSet::AgeByMeetRule, !r.allResults, maxDate, minDate);
    if (r.hasAge)
        ds.SetAgeWindow(r.minAge, r.maxAge);
    else
        ds.SetAgeWindow(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ds.SetStyle(r.style.id);
    ds.SetPool(r.pool);
    ds.SetSex(r.sex);
    if (auto st = ds.OpenRanking(); !st)
        return st.error();
    QList<RankingRow> rows;
    // Stops after r.count rows, and continues only while NextQualifying() returns false. A count
    // larger than the qualifying rows just returns fewer.
    while (rows.size() < r.count && !ds.NextQualifying()) {
        RankingRow row;
        row.rank = ds.CurrentRank().trimmed();
        row.memberId = ds.MemberId();
        row.name = ds.MemberName(false);
        // A birth date that is not set gives year 0, which the output writers turn into null or an
        // empty cell.
        row.birthYear = ds.BirthDate().isSet() ? ds.BirthDate().date().year() : 0;
        row.club = ds.ClubInfo().name;
        row.time = ds.Time();
        row.date = ds.EventDate().date();
        row.meet = ds.MeetName();
        row.points = ds.Points();
        rows.append(row);
    }
    return rows;
}

Result<QList<RankingRow>> relayRanking(db::TDmoClub &dm, const RankingRequest &r)
{
    // The relay dataset's period call has no per-swimmer flag, so --all-results has no effect on
    // relays. Without --age the window 0 to 999 is used.
    results::TRelayRankingDataSet ds(dm);
    core::DateValue maxDate, minDate;
    setPeriod(r, maxDate, minDate);
    ds.SetRankingPeriod(results::TRelayRankingDataSet::EachByMeetRule, maxDate, minDate);
    if (r.hasAge)
        ds.SetAgeWindow(r.minAge, r.maxAge);
    else
        ds.SetAgeWindow(0, 999);    // no age test
    ds.SetStyle(r.style.id);
    ds.SetPool(r.pool);
    ds.SetSex(r.sex);
    if (auto st = ds.OpenRanking(); !st)
        return st.error();
    QList<RankingRow> rows;
    while (rows.size() < r.count && !ds.NextQualifying()) {
        RankingRow row;
        row.rank = ds.CurrentRank().trimmed();
        row.relayId = ds.RelayId();
        // The name joins the team text and the swimmer names as "TEAM: NAMES". The club comes from
        // the database by the relay's ClubId. points is never set and stays 0.
        row.name = ds.TeamText(true, true, false) + QStringLiteral(": ") + ds.SwimmerNames();
        row.club = dm.ClubInfo(ds.ClubId()).name;
        row.time = ds.Time();
        row.date = ds.EventDate().date();
        row.meet = ds.MeetName();
        rows.append(row);
    }
    return rows;
}

int runRankings(Context &ctx, const QStringList &args)
{
    // A ranking extension gets the arguments first. When it returns a value, that value is the
    // exit code, and none of the parsing below runs.
    if (const std::optional<int> printed = runRankingExtension(ctx, args))
        return *printed;
    Options opts;
    opts.flag(QStringLiteral("json"))
        .flag(QStringLiteral("all-results"))
        .value(QStringLiteral("style"))
        .value(QStringLiteral("course"))
        .value(QStringLiteral("sex"))
        .value(QStringLiteral("from"))
        .value(QStringLiteral("to"))
        .value(QStringLiteral("age"))
        .value(QStringLiteral("count"))
        .positional(0, 0);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    auto path = ctx.requireDb();
    if (!path)
        return ctx.fail(path.error());
    RankingRequest req;
    // The style text is parsed here only to decide whether --sex may be X. The required check, the
    // validation and the lookup of the database style happen later in styleOption, once the
    // database is open.
    const swim::StyleRecord parsed = swim::StyleFromLenexText(opts.get(QStringLiteral("style")));
    auto pool = courseOption(opts);
    if (!pool)
        return ctx.fail(pool.error());
    auto sex = sexOption(opts, parsed.isRelay());
    if (!sex)
        return ctx.fail(sex.error());
    auto from = dateOption(opts, QStringLiteral("from"));
    if (!from)
        return ctx.fail(from.error());
    auto to = dateOption(opts, QStringLiteral("to"));
    if (!to)
        return ctx.fail(to.error());
    auto count = positiveInt(opts, QStringLiteral("count"), 50);
    if (!count)
        return ctx.fail(count.error());
    // --age must be two integers split at '-', with the minimum not above the maximum. "10-12"
    // gives 10 and 12. "12-10" fails the order test. "10" gives one part and leaves the ok flags
    // false. "-1-5" splits into three parts and also fails.
    if (opts.has(QStringLiteral("age"))) {
        const QStringList parts = opts.get(QStringLiteral("age")).split(u'-');
        bool okMin = false, okMax = false;
        if (parts.size() == 2) {
            req.minAge = parts.at(0).trimmed().toInt(&okMin);
            req.maxAge = parts.at(1).trimmed().toInt(&okMax);
        }
        if (!okMin || !okMax || req.minAge > req.maxAge)
            return ctx.usageError(QStringLiteral("--age needs MIN-MAX, e.g. 10-12, not \"%1\"").arg(opts.get(QStringLiteral("age"))));
        req.hasAge = true;
    }
    req.pool = *pool;
    req.sex = *sex;
    req.from = *from;
    req.to = *to;
    req.count = *count;
    req.allResults = opts.has(QStringLiteral("all-results"));

    db::TDmoClub dm;
    // The database is opened read-only, with tables loaded on first use, because a ranking only
    // reads.
    if (auto st = meets::OpenDataModule(dm, *path, db::TOxaADOConnection::OpenMode::ReadOnly, db::TDmoClub::TableLoading::OnFirstUse); !st)
        return ctx.fail(st.error());
    auto style = styleOption(opts, dm);
    if (!style)
        return ctx.fail(style.error());
    req.style = *style;
    // The database style decides the kind of ranking: relay styles go to relayRanking and all
    // others to individualRanking.
    auto rows = req.style.isRelay() ? relayRanking(dm, req) : individualRanking(dm, req);
    if (!rows)
        return ctx.fail(rows.error());

    // In JSON every row carries MEMBERSID (0 for relays). RELAYSID is added only for relay styles.
    // time is the formatted text and time_value the raw SwimTime.
    if (opts.has(QStringLiteral("json"))) {
        QJsonArray list;
        for (const RankingRow &r : std::as_const(*rows)) {
            QJsonObject o{{QStringLiteral("rank"), r.rank},
                          {QStringLiteral("MEMBERSID"), r.memberId},
                          {QStringLiteral("name"), r.name},
                          {QStringLiteral("birth_year"), r.birthYear > 0 ? QJsonValue(r.birthYear) : QJsonValue()},
                          {QStringLiteral("club"), r.club},
                          {QStringLiteral("time"), swim::FormatSwimTime(r.time, true).trimmed()},
                          {QStringLiteral("time_value"), r.time},
                          {QStringLiteral("date"), orNull(r.date.toString(Qt::ISODate))},
                          {QStringLiteral("meet"), r.meet},
                          {QStringLiteral("points"), r.points}};
            if (req.style.isRelay())
                o.insert(QStringLiteral("RELAYSID"), r.relayId);
            list.append(o);
        }
        // The header object repeats the style id. course and sex are null when no filter (-1) was
        // given.
        writeJson(ctx.out, QJsonObject{{QStringLiteral("style_id"), req.style.id},
                                       {QStringLiteral("course"), req.pool >= 0 ? QJsonValue(courseCode(req.pool)) : QJsonValue()},
                                       {QStringLiteral("sex"), req.sex >= 0 ? QJsonValue(sexCode(req.sex)) : QJsonValue()},
                                       {QStringLiteral("rows"), list}});
        return ExitOk;
    }
    // The CSV has no RELAYSID column. For relays MEMBERSID and BIRTHYEAR stay empty and POINTS
    // shows 0.
    writeCsvRow(ctx.out, {QStringLiteral("RANK"), QStringLiteral("MEMBERSID"), QStringLiteral("NAME"), QStringLiteral("BIRTHYEAR"),
                          QStringLiteral("CLUB"), QStringLiteral("TIME"), QStringLiteral("DATE"), QStringLiteral("MEET"),
                          QStringLiteral("POINTS")});
    for (const RankingRow &r : std::as_const(*rows))
        writeCsvRow(ctx.out, {r.rank, r.memberId > 0 ? QString::number(r.memberId) : QString(), r.name,
                              r.birthYear > 0 ? QString::number(r.birthYear) : QString(), r.club,
                              swim::FormatSwimTime(r.time, true).trimmed(), r.date.toString(Qt::ISODate), r.meet,
                              QString::number(r.points)});
    return ExitOk;
}

// ---------------------------------------------------------------- records

Result<int> listOption(const Options &opts, results::RecordBook &book)
{
    // --list is mandatory for generate and show. The id must be one of the ids that book.Lists()
    // returns, otherwise the error is NotFound. A failure of Lists() itself is passed through.
    if (!opts.has(QStringLiteral("list")))
        return usage(QStringLiteral("--list ID is required (see \"zirmel-cli records lists\")"));
    auto id = opts.getInt(QStringLiteral("list"), 0);
    if (!id)
        return id.error();
    auto lists = book.Lists();
    if (!lists)
        return lists.error();
    for (const results::RecordListData &l : std::as_const(*lists))
        if (l.id == *id)
            return *id;
    return Error(Error::NotFound, QStringLiteral("there is no record list %1 (see \"zirmel-cli records lists\")").arg(*id));
}

// Prints every record list, as CSV with one header row or as a single JSON array written after the
// loop. A club code is looked up only for a clubId above 0. Otherwise it is empty in CSV and null
// in JSON.
int recordLists(Context &ctx, db::TDmoClub &dm, bool json)
{
    results::RecordBook book(dm);
    auto lists = book.Lists();
    if (!lists)
        return ctx.fail(lists.error());
    QJsonArray array;
    if (!json)
        writeCsvRow(ctx.out, {QStringLiteral("RECORDLISTSID"), QStringLiteral("NAME"), QStringLiteral("CODE"), QStringLiteral("MINAGE"),
                              QStringLiteral("MAXAGE"), QStringLiteral("CLUB"), QStringLiteral("SORTCODE")});
    for (const results::RecordListData &l : std::as_const(*lists)) {
        const QString club = l.clubId > 0 ? dm.ClubInfo(l.clubId).code : QString();
        if (json)
            array.append(QJsonObject{{QStringLiteral("RECORDLISTSID"), l.id}, {QStringLiteral("name"), l.name},
                                     {QStringLiteral("code"), l.code}, {QStringLiteral("min_age"), l.minAge},
                                     {QStringLiteral("max_age"), l.maxAge}, {QStringLiteral("club"), orNull(club)},
                                     {QStringLiteral("sort_code"), l.sortCode}});
        else
            writeCsvRow(ctx.out, {QString::number(l.id), l.name, l.code, QString::number(l.minAge), QString::number(l.maxAge), club,
                                  QString::number(l.sortCode)});
    }
    if (json)
        writeJson(ctx.out, array);
    return ExitOk;
}

int recordAdd(Context &ctx, db::TDmoClub &dm, const Options &opts)
{
    results::RecordListData data;
    // The name is trimmed, so a name of only spaces counts as missing. The code is stored as
    // given.
    data.name = opts.get(QStringLiteral("name")).trimmed();
    if (data.name.isEmpty())
        return ctx.usageError(QStringLiteral("--name is required"));
    data.code = opts.get(QStringLiteral("code"));
    auto minAge = opts.getInt(QStringLiteral("min-age"), 0);
    if (!minAge)
        return ctx.fail(minAge.error());
    auto maxAge = opts.getInt(QStringLiteral("max-age"), 99);
    if (!maxAge)
        return ctx.fail(maxAge.error());
    // Ages default to 0 and 99 and must satisfy 0 <= min <= max <= 999. For example, --min-age 12
    // --max-age 10 is rejected.
    if (*minAge < 0 || *maxAge > 999 || *minAge > *maxAge)
        return ctx.usageError(QStringLiteral("the ages must satisfy 0 <= --min-age <= --max-age <= 999"));
    data.minAge = *minAge;
    data.maxAge = *maxAge;
    if (opts.has(QStringLiteral("club"))) {
        auto club = dm.ClubIdOfCode(opts.get(QStringLiteral("club")));
        if (!club)
            return ctx.fail(club.error());
        // A lookup error from ClubIdOfCode is passed on as it is. A result of 0 means no club has
        // that code.
        if (*club == 0)
            return ctx.fail(Error(Error::NotFound, QStringLiteral("there is no club with the code %1").arg(opts.get(QStringLiteral("club")))));
        data.clubId = *club;
    }
    auto id = results::RecordBook(dm).AddList(data);
    if (!id)
        return ctx.fail(id.error());
    // Only the new list's id goes to standard output, so scripts can capture it.
    ctx.out << *id << '\n';
    return ExitOk;
}

int recordGenerate(Context &ctx, db::TDmoClub &dm, const Options &opts, bool json)
{
    results::RecordBook book(dm);
    auto list = listOption(opts, book);
    if (!list)
        return ctx.fail(list.error());
    // Generation always covers the pool codes 0 to 4, the sex codes 0 and 1, and every style in
    // sortedRows() order. History is entered unless --current-only is given. Each entry is
    // approved with today's date.
    results::GenerateOptions o;
    o.listId = *list;
    o.pools = {0, 1, 2, 3, 4};
    o.sexes = {0, 1};
    for (const swim::StyleRow &row : dm.styles().sortedRows())
        o.styleIds << row.style.id;
    o.history = !opts.has(QStringLiteral("current-only"));
    o.approved = core::DateValue::today();
    auto summary = results::GenerateRecords(dm, o);
    if (!summary)
        return ctx.fail(summary.error());
    // The inserted count goes to standard output, as a bare number or as JSON with the list id.
    // The human-readable line goes to the error stream, so standard output stays parseable.
    if (json)
        writeJson(ctx.out, QJsonObject{{QStringLiteral("RECORDLISTSID"), *list}, {QStringLiteral("inserted"), summary->inserted}});
    else
        ctx.out << summary->inserted << '\n';
    ctx.err << summary->inserted << " entries added to record list " << *list << Qt::endl;
    return ExitOk;
}

int recordShow(Context &ctx, db::TDmoClub &dm, const Options &opts, bool json)
{
    results::RecordBook book(dm);
    auto list = listOption(opts, book);
    if (!list)
        return ctx.fail(list.error());
    // Only the current records are read unless --history is given. Individual records are read
    // first and relay records second, and the two parts are joined in that order. The two -1
    // arguments are passed as they stand for both reads.
    const bool current = !opts.has(QStringLiteral("history"));
    QList<results::RecordRow> rows;
    for (bool relay : {false, true}) {
        auto part = book.ReadRecords(*list, relay, -1, -1, current);
        if (!part)
            return ctx.fail(part.error());
        rows += *part;
    }
    QJsonArray array;
    if (!json)
        writeCsvRow(ctx.out, {QStringLiteral("STYLE"), QStringLiteral("COURSE"), QStringLiteral("SEX"), QStringLiteral("TIME"),
                              QStringLiteral("NAME"), QStringLiteral("DATE"), QStringLiteral("MEET")});
    for (const results::RecordRow &r : std::as_const(rows)) {
        const QString style = styleCode(dm.styles().style(r.styleId));
        const QString time = swim::FormatSwimTime(r.time, true).trimmed();
        // A record date that is not set becomes an empty CSV cell and a JSON null, through orNull.
        const QString date = r.date.isSet() ? r.date.date().toString(Qt::ISODate) : QString();
        if (json)
            array.append(QJsonObject{{QStringLiteral("style"), style}, {QStringLiteral("style_id"), r.styleId},
                                     {QStringLiteral("course"), courseCode(r.pool)}, {QStringLiteral("sex"), sexCode(r.sex)},
                                     {QStringLiteral("time"), time}, {QStringLiteral("time_value"), r.time},
                                     {QStringLiteral("name"), r.name}, {QStringLiteral("date"), orNull(date)},
                                     {QStringLiteral("meet"), r.meetName}, {QStringLiteral("id"), r.recordId},
                                     {QStringLiteral("relay"), r.relay}});
        else
            writeCsvRow(ctx.out, {style, courseCode(r.pool), sexCode(r.sex), time, r.name, date, r.meetName});
    }
    if (json)
        writeJson(ctx.out, array);
    return ExitOk;
}

int recordCheck(Context &ctx, db::TDmoClub &dm, const Options &opts, bool json)
{
    // --meet is required. getInt's fallback 0 is never used after this check.
    if (!opts.has(QStringLiteral("meet")))
        return ctx.usageError(QStringLiteral("--meet ID is required"));
    auto meet = opts.getInt(QStringLiteral("meet"), 0);
    if (!meet)
        return ctx.fail(meet.error());
    results::RecordNewChecker checker(dm);
    // A NotFound from QueueMeet is reworded to name the meet id. Every other error is passed on
    // unchanged.
    if (auto queued = checker.QueueMeet(*meet); !queued) {
        if (queued.error().code == Error::NotFound)
            return ctx.fail(Error(Error::NotFound, QStringLiteral("there is no meet %1").arg(*meet)));
        return ctx.fail(queued.error());
    }
    // The checker's steps run in this order: queue the meet, fill the cache, check the queue, then
    // read the proposals.
    if (auto st = checker.FillCache(); !st)
        return ctx.fail(st.error());
    if (auto st = checker.CheckQueued(); !st)
        return ctx.fail(st.error());
    const QList<results::RecordProposal> proposals = checker.Proposals();

    QJsonArray array;
    if (!json)
        writeCsvRow(ctx.out, {QStringLiteral("LIST"), QStringLiteral("STYLE"), QStringLiteral("COURSE"), QStringLiteral("SEX"),
                              QStringLiteral("TIME"), QStringLiteral("NAME"), QStringLiteral("ID")});
    for (const results::RecordProposal &pr : proposals) {
        const QString style = styleCode(dm.styles().style(pr.styleId));
        const QString time = swim::FormatSwimTime(pr.time, true).trimmed();
        if (json)
            array.append(QJsonObject{{QStringLiteral("RECORDLISTSID"), pr.listId}, {QStringLiteral("list"), pr.listCode},
                                     {QStringLiteral("style"), style}, {QStringLiteral("style_id"), pr.styleId},
                                     {QStringLiteral("course"), courseCode(pr.pool)}, {QStringLiteral("sex"), sexCode(pr.sex)},
                                     {QStringLiteral("time"), time}, {QStringLiteral("time_value"), pr.time},
                                     {QStringLiteral("name"), pr.text},
                                     {pr.relay ? QStringLiteral("RELAYSID") : QStringLiteral("RESULTSID"), pr.id}});
        else
            writeCsvRow(ctx.out, {pr.listCode, style, courseCode(pr.pool), sexCode(pr.sex), time, pr.text, QString::number(pr.id)});
    }
    if (json)
        writeJson(ctx.out, array);
    // The proposals are printed before they are stored. Only with --accept are they stored, and
    // runRecords opens the database read-write only in that case. The stored count goes to the
    // error stream.
    if (opts.has(QStringLiteral("accept"))) {
        auto added = checker.Accept(proposals);
        if (!added)
            return ctx.fail(added.error());
        ctx.err << Message(core::text::CliRecordEntriesStored, QStringLiteral("%d new record entries stored"), *added) << Qt::endl;
    }
    return ExitOk;
}

int runRecords(Context &ctx, const QStringList &args)
{
    // "print" is handed over before option parsing, so its arguments never reach this parser.
    if (args.value(0) == u"print")
        return runRecordPrint(ctx, args);
    Options opts;
    opts.flag(QStringLiteral("json"))
        .flag(QStringLiteral("current-only"))
        .flag(QStringLiteral("history"))
        .flag(QStringLiteral("accept"))
        .value(QStringLiteral("name"))
        .value(QStringLiteral("code"))
        .value(QStringLiteral("min-age"))
        .value(QStringLiteral("max-age"))
        .value(QStringLiteral("club"))
        .value(QStringLiteral("list"))
        .value(QStringLiteral("meet"))
        .positional(1, 1);
    // positional(1, 1) holds the verb. It is checked against the five known verbs before --db is
    // required or any database is opened.
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString verb = opts.args().first();
    static const QStringList verbs = {QStringLiteral("lists"), QStringLiteral("add"), QStringLiteral("generate"),
                                      QStringLiteral("show"), QStringLiteral("check")};
    if (!verbs.contains(verb))
        return ctx.usageError(QStringLiteral("unknown records command: %1 (lists, add, generate, show or check)").arg(verb));
    auto path = ctx.requireDb();
    if (!path)
        return ctx.fail(path.error());
    // Listing and showing only read; check writes only when asked to accept.
    const bool reads = verb == u"lists" || verb == u"show" || (verb == u"check" && !opts.has(QStringLiteral("accept")));
    db::TDmoClub dm;
    // lists, show, and check without --accept open read-only. add, generate, and check --accept
    // open read-write.
    const auto mode = reads ? db::TOxaADOConnection::OpenMode::ReadOnly : db::TOxaADOConnection::OpenMode::ReadWrite;
    if (auto st = meets::OpenDataModule(dm, *path, mode, db::TDmoClub::TableLoading::OnFirstUse); !st)
        return ctx.fail(st.error());
    const bool json = opts.has(QStringLiteral("json"));
    int rc = ExitOk;
    if (verb == u"lists")
        rc = recordLists(ctx, dm, json);
    else if (verb == u"add")
        rc = recordAdd(ctx, dm, opts);
    else if (verb == u"generate")
        rc = recordGenerate(ctx, dm, opts, json);
    else if (verb == u"show")
        rc = recordShow(ctx, dm, opts, json);
    else
        rc = recordCheck(ctx, dm, opts, json);
    // The module is always closed. A Close failure becomes the exit result only when the verb
    // succeeded, so an earlier failure's code is kept.
    if (auto st = dm.Close(); !st && rc == ExitOk)
        return ctx.fail(st.error());
    return rc;
}

} // namespace

void registerResultCommands(Registry &registry)
{
    // The rankings help text gets the ranking extension's usage appended. runRankings is the
    // handler.
    registry.add({QStringLiteral("rankings"), QStringLiteral("best list of a style"),
                  QStringLiteral("Usage: zirmel-cli --db FILE rankings --style STYLE [--course LCM|SCM|SCY] [--sex M|F]\n"
                                 "                  [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--age MIN-MAX] [--count N]\n"
                                 "                  [--all-results] [--json]\n"
                                 "The fastest results of a style, one per swimmer (every result with --all-results),\n"
                                 "at most N rows (default 50); equal times share a rank. STYLE as in Lenex: \"100 FREE\",\n"
                                 "\"4x100 MEDLEY\" (relays, --sex X for mixed relays). Ages are those at the meet under\n"
                                 "its age rule; without --age every age is listed.\n"
                                 "CSV columns: RANK,MEMBERSID,NAME,BIRTHYEAR,CLUB,TIME,DATE,MEET,POINTS\n")
                      + rankingExtensionUsage(),
                  runRankings, true});
    // The records help text gets recordPrintUsage() appended. The "print" sub-verb, which
    // runRecords forwards to runRecordPrint, is registered with it.
    registry.add({QStringLiteral("records"), QStringLiteral("record lists: list, add, generate, show, check"),
                  QStringLiteral("Usage: zirmel-cli --db FILE records lists [--json]\n"
                                 "       zirmel-cli --db FILE records add --name NAME [--code CODE] [--min-age N]\n"
                                 "                                        [--max-age N] [--club CODE]\n"
                                 "       zirmel-cli --db FILE records generate --list ID [--current-only] [--json]\n"
                                 "       zirmel-cli --db FILE records show --list ID [--history] [--json]\n"
                                 "       zirmel-cli --db FILE records check --meet ID [--accept] [--json]\n"
                                 "add prints the new list's id. generate enters the record history of every style,\n"
                                 "course and sex from the results (only the current records with --current-only).\n"
                                 "show prints the current records (every entry with --history). check prints the\n"
                                 "new records the meet's results set; --accept stores them.\n")
                      + recordPrintUsage(),
                  runRecords, false, {QStringLiteral("print")}});
}

} // namespace zirmel::cli
