// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The results command: the result browsers' rows, a new result as the single window stores it,
// deleting results and relays, and the result writer driven by a script.
#include "app/cli/cli.h"
#include "app/cli/swimoptions.h"

#include "core/configsettings.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "core/textcodec.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "meets/meetresultinserts.h"
#include "meets/meetrules.h"
#include "meets/resultbrowse.h"
#include "meets/resultedit.h"
#include "results/recordnewchecker.h"
#include "swim/style.h"
#include "swim/swimcodes.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace zirmel::cli {

using core::Error;
using core::Result;

namespace {

// The one help text of the results command. It is registered with the command and also handed to
// runVerb.
const QString usage = QStringLiteral(
    "Usage: zirmel-cli --db FILE results list [--meet ID] [--member N] [--style STYLE] [--course SCM|LCM|SCY]\n"
    "                  [--relays [--sex M|F|X]] [--order NAME|CODE|STYLE|TIME|RANK|DATE|PLACE] [--json]\n"
    "       zirmel-cli --db FILE results add --meet ID --member N --style STYLE --time TIME [--round 0-3]\n"
    "                  [--status 0-4] [--rank N] [--date YYYY-MM-DD] [--reaction +0.65] [--split DIST=TIME]...\n"
    "                  [--club CODE] [--records accept|ignore] [--json]\n"
    "       zirmel-cli --db FILE results delete (--result ID | --relay ID) [--yes]\n"
    "       zirmel-cli --db FILE results write --meet ID SCRIPT [--delete-first] [--records accept|ignore] [--json]\n\n"
    "STYLE as in rankings (\"100 FREE\", \"4x50 MEDLEY\"), times as typed (\"1:05.30\"; NT or empty for none).\n\n"
    "list    the rows of the result browsers (individual results with a time; every relay with --relays):\n"
    "        RESULTSID,MEMBERSID,NAME,CLUB,MEETSID,STYLE,EVENT,ROUND,STATUS,RANK,TIME,TIME_VALUE,DATE,\n"
    "        REACTION,ENTRY_TIME,SPLITS (SPLITS \"50=31.20;100=1:05.30\"); relays RELAYSID,CLUB,TEAM,SEX,\n"
    "        MEETSID,STYLE,EVENT,ROUND,STATUS,RANK,TIME,TIME_VALUE,DATE,AGETOTAL,SWIMMERS,SPLITS (SWIMMERS\n"
    "        \"1=MEMBERSID;2=...\"). --course applies only without --meet. Default order DATE (newest first).\n"
    "add     stores a new result: the date put into the meet's days, the split at the full distance equal\n"
    "        to the time (with --time NT the time comes from that split), --club the club swum for (it\n"
    "        applies to every result of the swimmer at the meet). Prints RESULTSID and the new-record\n"
    "        proposals (LIST,STYLE,COURSE,SEX,TIME,NAME,ID), stored with --records accept.\n"
    "delete  deletes the row with its splits, legs and team places; a row in a record list needs --yes\n"
    "        (its record entries go too).\n"
    "write   runs the result writer with the calls of a CSV file, one per line, in one transaction:\n"
    "          MEMBER,MEMBERSID[,REUSE]                      (0: an unmatched swimmer, whose results are skipped)\n"
    "          RESULT,STYLE,EVENT,REACTION,DATE,STATUS,RANK,TIME,ROUND\n"
    "          SPLIT,TIME,DISTANCE\n"
    "          CLUB,CODE                                     (empty: relays skipped)\n"
    "          RELAY,TEAM,SEX,YOUNGEST,OLDEST,DATE,RANK,TIME,ROUND,EVENT,STYLE\n"
    "          RSPLIT,TIME,DISTANCE\n"
    "          POSITION,LEG,MEMBERSID,REACTION\n"
    "        SEX M/F/X, REACTION as stored (\"+065\"), DATE YYYY-MM-DD, REUSE 1 (default) or 0; empty\n"
    "        lines and lines beginning with # are ignored. A bad line names file, line and field, and\n"
    "        nothing is written. Prints the summary as NAME,VALUE (JSON: results_inserted, results_reused,\n"
    "        results_skipped, relays_inserted, relays_reused, relays_skipped, splits, relay_splits,\n"
    "        positions, new_records).");

// Wraps a message as a Usage error. Option helpers return this kind, while the field parsers below
// return BadInput.
Error usageError(const QString &message)
{
    return Error(Error::Usage, message);
}

// Trims and upper-cases the code. M, F or W, and X map to the three swim sex values. Anything
// else, empty included, gives nullopt. Unlike the rankings command, X is accepted for every
// caller.
std::optional<int> sexFromCode(const QString &text)
{
    const QString t = text.trimmed().toUpper();
    if (t == u"M")
        return int(swim::Men);
    if (t == u"F" || t == u"W")
        return int(swim::Women);
    if (t == u"X")
        return int(swim::Mixed);
    return std::nullopt;
}

QString timeText(swim::SwimTime t)
{
    // Any time that IsRealTime rejects, such as the 0 that timeOf returns for NT or empty, becomes
    // an empty string.
    return swim::IsRealTime(t) ? swim::FormatSwimTime(t).trimmed() : QString();
}

QString isoDate(core::DateValue d)
{
    return d.isSet() ? d.date().toString(Qt::ISODate) : QString();
}

// The database's style of a style text; an Error names what is wrong.
Result<swim::StyleRecord> styleOf(db::TDmoClub &dm, const QString &text)
{
    // The text is trimmed before parsing. The style is matched on relayCount, distance and stroke,
    // and the first matching row of dm.styles() is returned. An unparsable text is BadInput and an
    // unknown style is NotFound. Neither kind is Usage, because script fields use this lookup too.
    const swim::StyleRecord wanted = swim::StyleFromLenexText(text.trimmed());
    if (!wanted.isValid())
        return Error(Error::BadInput, QStringLiteral("unknown style \"%1\" (e.g. \"100 FREE\", \"4x100 MEDLEY\")").arg(text));
    for (const swim::StyleRow &row : dm.styles().rows()) {
        const swim::StyleRecord &s = row.style;
        if (s.relayCount == wanted.relayCount && s.distance == wanted.distance && s.stroke == wanted.stroke)
            return s;
    }
    return Error(Error::NotFound, QStringLiteral("the database has no style %1").arg(text));
}

// A time as typed; empty or NT is 0.
Result<swim::SwimTime> timeOf(const QString &text)
{
    // NT is matched case-insensitively, so "nt" works too. The 0 returned for no time is what
    // runAdd's --split check and timeText treat as empty.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.compare(QStringLiteral("NT"), Qt::CaseInsensitive) == 0)
        return swim::SwimTime(0);
    const swim::SwimTime v = swim::ParseSwimTime(t);
    if (!swim::IsRealTime(v))
        return Error(Error::BadInput, QStringLiteral("unreadable time \"%1\" (e.g. 1:05.30 or NT)").arg(text));
    return v;
}

Result<core::DateValue> dateOf(const QString &text)
{
    const QString t = text.trimmed();
    // An empty text gives an unset DateValue. Anything else must be an ISO date, such as
    // 2024-05-31.
    if (t.isEmpty())
        return core::DateValue();
    const QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        return Error(Error::BadInput, QStringLiteral("a date as YYYY-MM-DD, not \"%1\"").arg(text));
    return core::DateValue::fromDate(d);
}

Result<int> intOf(const QString &text, int min, int max)
{
    const QString t = text.trimmed();
    // An empty text gives 0 without the range test. Every caller shown passes min 0, so this stays
    // inside the range. Example: intOf("4", 0, 3) fails and intOf("", 0, 3) gives 0.
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok || v < min || v > max)
        return Error(Error::BadInput, QStringLiteral("a number from %1 to %2, not \"%3\"").arg(min).arg(max).arg(text));
    return v;
}

// The stored reaction text ("+065") of a typed one ("+0.65", "-0.02"); empty stays empty.
Result<QString> reactionOf(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    // The sign defaults to '+' when none is typed. Example: "+0.65" gives sign '+' and 0.65
    // seconds, and int(65.0 + 0.5) = 65 becomes "+065". "-0.02" becomes "-002", and "0.5" becomes
    // "+050".
    QChar sign = u'+';
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        sign = t.at(0);
        t = t.mid(1).trimmed();
    }
    bool ok = false;
    const double seconds = t.toDouble(&ok);
    const int hundredths = int(seconds * 100 + 0.5);
    // Negative numbers after the sign and anything that rounds above 999 hundredths (9.995 s or
    // more) are rejected.
    if (!ok || seconds < 0 || hundredths > 999)
        return Error(Error::BadInput, QStringLiteral("a reaction time as +0.65, not \"%1\"").arg(text));
    return QString(sign + QString::number(hundredths).rightJustified(3, u'0'));
}

Result<int> idOption(const Options &opts, const QString &name, bool required)
{
    // An absent option gives 0, which callers treat as no filter, unless required. A present value
    // must be an integer of at least 1, so "0" and "-2" also get the "is no number" message.
    if (!opts.has(name)) {
        if (required)
            return usageError(QStringLiteral("--%1 is required").arg(name));
        return 0;
    }
    bool ok = false;
    const int v = opts.get(name).toInt(&ok);
    if (!ok || v < 1)
        return usageError(QStringLiteral("--%1: %2 is no number").arg(name, opts.get(name)));
    return v;
}

core::Status openModule(Context &ctx, db::TDmoClub &dm, db::TOxaADOConnection::OpenMode mode)
{
    auto path = ctx.requireDb();
    if (!path)
        return path.error();
    // The program settings are loaded from the global ini file, when there is one, before the
    // database opens.
    if (const core::TOxaIniFile *ini = core::globalSettings())
        core::programSettings().load(*ini);
    return meets::OpenDataModule(dm, *path, mode, db::TDmoClub::TableLoading::OnFirstUse);
}

int finish(Context &ctx, db::TDmoClub &dm, int rc)
{
    // Always closes the module. A Close failure replaces rc only when rc is ExitOk, so an earlier
    // failure's code survives.
    if (auto st = dm.Close(); !st && rc == ExitOk)
        return ctx.fail(st.error());
    return rc;
}

QJsonArray proposalsJson(db::TDmoClub &dm, const QList<results::RecordProposal> &proposals)
{
    QJsonArray array;
    for (const results::RecordProposal &pr : proposals)
        array.append(QJsonObject{{QStringLiteral("RECORDLISTSID"), pr.listId}, {QStringLiteral("list"), pr.listCode},
                                 {QStringLiteral("style"), styleCode(dm.styles().style(pr.styleId))},
                                 {QStringLiteral("course"), courseCode(pr.pool)}, {QStringLiteral("sex"), sexCode(pr.sex)},
                                 {QStringLiteral("time"), timeText(pr.time)}, {QStringLiteral("time_value"), pr.time},
                                 {QStringLiteral("name"), pr.text},
                                 {pr.relay ? QStringLiteral("RELAYSID") : QStringLiteral("RESULTSID"), pr.id}});
    return array;
}

Result<bool> recordsOption(const Options &opts)
{
    // --records defaults to "ignore". Only the exact lowercase words are accepted.
    const QString v = opts.get(QStringLiteral("records"), QStringLiteral("ignore"));
    if (v == u"accept")
        return true;
    if (v == u"ignore")
        return false;
    return usageError(QStringLiteral("--records: accept or ignore, not %1").arg(v));
}

// ---------------------------------------------------------------- list

QString splitsText(const QList<std::pair<int, swim::SwimTime>> &splits)
{
    // Joins the splits as "50=31.20;100=1:05.30". A split whose time is not real gives "50=".
    QStringList parts;
    for (const auto &[distance, time] : splits)
        parts << QString::number(distance) + u'=' + timeText(time);
    return parts.join(u';');
}

int runList(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json")).flag(QStringLiteral("relays"));
    for (const char *v : {"meet", "member", "style", "course", "sex", "order"})
        opts.value(QString::fromLatin1(v));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const bool relays = opts.has(QStringLiteral("relays"));
    meets::ResultSearch search;
    auto meet = idOption(opts, QStringLiteral("meet"), false);
    auto member = idOption(opts, QStringLiteral("member"), false);
    // Both ids are parsed before either failure is reported. When both are wrong, the --meet error
    // wins.
    if (!meet || !member)
        return ctx.fail(!meet ? meet.error() : member.error());
    search.meetId = *meet;
    search.memberId = *member;
    if (opts.has(QStringLiteral("sex"))) {
        // --sex filters relays only. Without --relays it is a usage error instead of being
        // ignored.
        if (!relays)
            return ctx.usageError(QStringLiteral("--sex needs --relays"));
        const auto sex = sexFromCode(opts.get(QStringLiteral("sex")));
        if (!sex)
            return ctx.usageError(QStringLiteral("unknown sex: %1 (M, F or X)").arg(opts.get(QStringLiteral("sex"))));
        search.sex = *sex;
    }
    if (opts.has(QStringLiteral("course"))) {
        const QString c = opts.get(QStringLiteral("course")).toUpper();
        // The upper-cased text is compared with the course code of each of the three pools.
        // search.pool stays negative when nothing matches, which the test below turns into a usage
        // error.
        for (int pool : {int(swim::Pool25m), int(swim::Pool50m), int(swim::Pool25y)})
            if (c == courseCode(pool))
                search.pool = pool;
        if (search.pool < 0)
            return ctx.usageError(QStringLiteral("unknown course: %1 (SCM, LCM or SCY)").arg(c));
    }
    meets::ResultOrder order = meets::ResultOrder::Date;
    if (opts.has(QStringLiteral("order")) && !meets::ResultOrderFromName(opts.get(QStringLiteral("order")), &order))
        return ctx.usageError(QStringLiteral("unknown order: %1 (NAME, CODE, STYLE, TIME, RANK, DATE or PLACE)")
                                  .arg(opts.get(QStringLiteral("order"))));
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    // The style can be looked up only once the database is open. Every failure from here on goes
    // through finish so that the module is closed.
    if (opts.has(QStringLiteral("style"))) {
        auto style = styleOf(dm, opts.get(QStringLiteral("style")));
        if (!style)
            return finish(ctx, dm, ctx.fail(style.error()));
        search.styleId = style->id;
    }
    // The member and meet ids are checked for existence, so a wrong id is an error and not an
    // empty list.
    if (search.memberId > 0 && dm.MemberInfo(search.memberId).id == 0)
        return finish(ctx, dm, ctx.fail(Error(Error::NotFound, core::GetText(core::text::UnknownMemberNumber))));
    if (search.meetId > 0 && dm.MeetInfo(search.meetId).id == 0)
        return finish(ctx, dm, ctx.fail(Error(Error::NotFound, core::GetText(core::text::UnknownMeetNumber))));
    auto rows = meets::ReadResults(dm, search, relays, order);
    if (!rows)
        return finish(ctx, dm, ctx.fail(rows.error()));
    const bool json = opts.has(QStringLiteral("json"));
    QJsonArray array;
    if (!json)
        writeCsvRow(ctx.out, relays ? QStringList{QStringLiteral("RELAYSID"), QStringLiteral("CLUB"), QStringLiteral("TEAM"),
                                                  QStringLiteral("SEX"), QStringLiteral("MEETSID"), QStringLiteral("STYLE"),
                                                  QStringLiteral("EVENT"), QStringLiteral("ROUND"), QStringLiteral("STATUS"),
                                                  QStringLiteral("RANK"), QStringLiteral("TIME"), QStringLiteral("TIME_VALUE"),
                                                  QStringLiteral("DATE"), QStringLiteral("AGETOTAL"), QStringLiteral("SWIMMERS"),
                                                  QStringLiteral("SPLITS")}
                                    : QStringList{QStringLiteral("RESULTSID"), QStringLiteral("MEMBERSID"), QStringLiteral("NAME"),
                                                  QStringLiteral("CLUB"), QStringLiteral("MEETSID"), QStringLiteral("STYLE"),
                                                  QStringLiteral("EVENT"), QStringLiteral("ROUND"), QStringLiteral("STATUS"),
                                                  QStringLiteral("RANK"), QStringLiteral("TIME"), QStringLiteral("TIME_VALUE"),
                                                  QStringLiteral("DATE"), QStringLiteral("REACTION"), QStringLiteral("ENTRY_TIME"),
                                                  QStringLiteral("SPLITS")});
    for (const meets::BrowseRow &r : std::as_const(*rows)) {
        const QString style = styleCode(dm.styles().style(r.styleId));
        if (json) {
            QJsonArray splits;
            // JSON rows share the club, meet, style, event, round, status, rank, time, date and
            // splits fields. The relay branch adds team, sex, age total and the legs. The
            // individual branch adds member, name, reaction and entry time.
            for (const auto &[distance, time] : r.splits)
                splits.append(QJsonObject{{QStringLiteral("distance"), distance}, {QStringLiteral("time"), timeText(time)},
                                          {QStringLiteral("time_value"), time}});
            QJsonObject o{{QStringLiteral("club"), r.clubCode}, {QStringLiteral("MEETSID"), r.meetId},
                          {QStringLiteral("style"), style}, {QStringLiteral("event"), r.eventNumber},
                          {QStringLiteral("round"), r.round}, {QStringLiteral("status"), r.status},
                          {QStringLiteral("rank"), r.rank}, {QStringLiteral("time"), timeText(r.time)},
                          {QStringLiteral("time_value"), r.time}, {QStringLiteral("date"), isoDate(r.date)},
                          {QStringLiteral("splits"), splits}};
            if (relays) {
                QJsonArray swimmers;
                for (const auto &[leg, id] : r.swimmers)
                    swimmers.append(QJsonObject{{QStringLiteral("leg"), leg}, {QStringLiteral("MEMBERSID"), id}});
                o.insert(QStringLiteral("RELAYSID"), r.id);
                o.insert(QStringLiteral("team"), r.team);
                o.insert(QStringLiteral("sex"), sexCode(r.sex));
                o.insert(QStringLiteral("agetotal"), r.ageTotal);
                o.insert(QStringLiteral("swimmers"), swimmers);
            } else {
                o.insert(QStringLiteral("RESULTSID"), r.id);
                o.insert(QStringLiteral("MEMBERSID"), r.memberId);
                o.insert(QStringLiteral("name"), r.name);
                o.insert(QStringLiteral("reaction"), r.reaction);
                o.insert(QStringLiteral("entry_time"), timeText(r.entryTime));
            }
            array.append(o);
            continue;
        }
        // CSV cells follow the header chosen above, in the same order. SWIMMERS is written as
        // "LEG=MEMBERSID" pairs joined by ';'.
        if (relays) {
            QStringList swimmers;
            for (const auto &[leg, id] : r.swimmers)
                swimmers << QString::number(leg) + u'=' + QString::number(id);
            writeCsvRow(ctx.out, {QString::number(r.id), r.clubCode, QString::number(r.team), sexCode(r.sex),
                                  QString::number(r.meetId), style, QString::number(r.eventNumber), QString::number(r.round),
                                  QString::number(r.status), QString::number(r.rank), timeText(r.time), QString::number(r.time),
                                  isoDate(r.date), QString::number(r.ageTotal), swimmers.join(u';'), splitsText(r.splits)});
        } else {
            writeCsvRow(ctx.out, {QString::number(r.id), QString::number(r.memberId), r.name, r.clubCode,
                                  QString::number(r.meetId), style, QString::number(r.eventNumber), QString::number(r.round),
                                  QString::number(r.status), QString::number(r.rank), timeText(r.time), QString::number(r.time),
                                  isoDate(r.date), r.reaction, timeText(r.entryTime), splitsText(r.splits)});
        }
    }
    if (json)
        writeJson(ctx.out, array);
    return finish(ctx, dm, ExitOk);
}

// ---------------------------------------------------------------- add

int runAdd(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json"));
    for (const char *v : {"meet", "member", "style", "time", "round", "status", "rank", "date", "reaction", "split", "club", "records"})
        opts.value(QString::fromLatin1(v));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    meets::NewResult in;
    // --meet and --member are both required, and the --meet error wins when both are wrong. The
    // presence of --style and --time is checked before the database opens, but the style is looked
    // up only afterwards.
    auto meet = idOption(opts, QStringLiteral("meet"), true);
    auto member = idOption(opts, QStringLiteral("member"), true);
    if (!meet || !member)
        return ctx.fail(!meet ? meet.error() : member.error());
    in.meetId = *meet;
    in.memberId = *member;
    if (!opts.has(QStringLiteral("style")) || !opts.has(QStringLiteral("time")))
        return ctx.usageError(QStringLiteral("--style and --time are required"));
    auto accept = recordsOption(opts);
    if (!accept)
        return ctx.fail(accept.error());
    // A wrong value of an option is wrong usage: the message names the option.
    auto option = [&](const QString &name, const Error &e) { return ctx.usageError(QStringLiteral("--%1: %2").arg(name, e.message)); };
    auto time = timeOf(opts.get(QStringLiteral("time")));
    if (!time)
        return option(QStringLiteral("time"), time.error());
    in.time = *time;
    // The ranges run in parallel with the targets: round 0 to 3, status 0 to 4, rank 0 to 32767.
    // An absent option gives an empty text, which intOf makes 0.
    const std::pair<const char *, int> ranges[] = {{"round", 3}, {"status", 4}, {"rank", 32767}};
    int *targets[] = {&in.round, &in.status, &in.rank};
    for (int i = 0; i < 3; ++i) {
        auto v = intOf(opts.get(QString::fromLatin1(ranges[i].first)), 0, ranges[i].second);
        if (!v)
            return option(QString::fromLatin1(ranges[i].first), v.error());
        *targets[i] = *v;
    }
    auto date = dateOf(opts.get(QStringLiteral("date")));
    if (!date)
        return option(QStringLiteral("date"), date.error());
    in.date = *date;
    auto reaction = reactionOf(opts.get(QStringLiteral("reaction")));
    if (!reaction)
        return option(QStringLiteral("reaction"), reaction.error());
    in.reaction = *reaction;
    // Each --split must be "DIST=TIME" with '=' after at least one character, a positive integer
    // distance and a non-zero time. "50=31.20" becomes the pair {50, time}. "=31.20", "0=31.20"
    // and "50=NT" are rejected.
    for (const QString &s : opts.getAll(QStringLiteral("split"))) {
        const qsizetype eq = s.indexOf(u'=');
        bool ok = false;
        const int distance = eq > 0 ? s.left(eq).trimmed().toInt(&ok) : 0;
        auto at = timeOf(eq > 0 ? s.mid(eq + 1) : QString());
        if (!ok || distance <= 0 || !at || *at == 0)
            return ctx.usageError(QStringLiteral("--split: DIST=TIME, e.g. 50=31.20, not \"%1\"").arg(s));
        in.splits.append({distance, *at});
    }
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    auto style = styleOf(dm, opts.get(QStringLiteral("style")));
    if (!style)
        return finish(ctx, dm, ctx.fail(style.error()));
    in.styleId = style->id;
    if (opts.has(QStringLiteral("club"))) {
        auto club = dm.ClubIdOfCode(opts.get(QStringLiteral("club")));
        if (!club)
            return finish(ctx, dm, ctx.fail(club.error()));
        // A zero or negative id means no club has that code.
        if (*club <= 0)
            return finish(ctx, dm, ctx.fail(Error(Error::NotFound, QStringLiteral("there is no club with the code %1")
                                                                       .arg(opts.get(QStringLiteral("club"))))));
        in.clubId = *club;
    }
    // The checker's cache is filled before SaveResult, which receives the checker. CheckQueued
    // then runs after the save, and only then are the proposals read.
    results::RecordNewChecker checker(dm);
    if (auto st = checker.FillCache(); !st)
        return finish(ctx, dm, ctx.fail(st.error()));
    auto id = meets::SaveResult(dm, in, &checker);
    if (!id)
        return finish(ctx, dm, ctx.fail(id.error()));
    if (auto st = checker.CheckQueued(); !st)
        return finish(ctx, dm, ctx.fail(st.error()));
    const QList<results::RecordProposal> proposals = checker.Proposals();
    if (opts.has(QStringLiteral("json"))) {
        writeJson(ctx.out, QJsonObject{{QStringLiteral("RESULTSID"), *id}, {QStringLiteral("new_records"), proposalsJson(dm, proposals)}});
    } else {
        // The CSV output puts RESULTSID alone on the first line. The proposal header is printed
        // only when there are proposals.
        ctx.out << *id << '\n';
        if (!proposals.isEmpty())
            writeCsvRow(ctx.out, {QStringLiteral("LIST"), QStringLiteral("STYLE"), QStringLiteral("COURSE"), QStringLiteral("SEX"),
                                  QStringLiteral("TIME"), QStringLiteral("NAME"), QStringLiteral("ID")});
        for (const results::RecordProposal &pr : proposals)
            writeCsvRow(ctx.out, {pr.listCode, styleCode(dm.styles().style(pr.styleId)), courseCode(pr.pool), sexCode(pr.sex),
                                  timeText(pr.time), pr.text, QString::number(pr.id)});
    }
    // Proposals are stored only with --records accept and only when there are any. The count goes
    // to the error stream.
    if (*accept && !proposals.isEmpty()) {
        auto added = checker.Accept(proposals);
        if (!added)
            return finish(ctx, dm, ctx.fail(added.error()));
        ctx.err << Message(core::text::CliRecordEntriesStored, QStringLiteral("%d new record entries stored"), *added) << Qt::endl;
    }
    return finish(ctx, dm, ExitOk);
}

// ---------------------------------------------------------------- delete

int runDelete(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("yes")).value(QStringLiteral("result")).value(QStringLiteral("relay"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const bool relay = opts.has(QStringLiteral("relay"));
    // Exactly one of --result and --relay is needed. Equality of the two presence tests catches
    // both "both given" and "neither given".
    if (relay == opts.has(QStringLiteral("result")))
        return ctx.usageError(QStringLiteral("give either --result ID or --relay ID"));
    auto id = idOption(opts, relay ? QStringLiteral("relay") : QStringLiteral("result"), true);
    if (!id)
        return ctx.fail(id.error());
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    auto record = meets::ResultInRecordList(dm, *id, relay);
    if (!record)
        return finish(ctx, dm, ctx.fail(record.error()));
    // A row that some record list uses is deleted only with --yes. Without it, the text's "\N"
    // sequences are shown as spaces on the error stream, the exit code is ExitFailure, and nothing
    // is deleted.
    if (*record && !opts.has(QStringLiteral("yes"))) {
        ctx.err << core::GetText(u'C', 107).replace(QStringLiteral("\\N"), QStringLiteral(" ")) << " (--yes)" << Qt::endl;
        return finish(ctx, dm, ExitFailure);
    }
    if (auto st = meets::DeleteResultRow(dm, *id, relay, true); !st)
        return finish(ctx, dm, ctx.fail(st.error()));
    return finish(ctx, dm, ExitOk);
}

// ---------------------------------------------------------------- write

// Splits one line of the script at commas; a field in double quotes may hold commas.
QStringList splitLine(const QString &line)
{
    // Fields are not trimmed here. A quote may open anywhere in a field, the quote characters
    // themselves are dropped, and "" inside quotes gives one quote. Example: RESULT,"100 FREE",3
    // gives RESULT | 100 FREE | 3, and "a""b" gives a"b. A trailing comma adds an empty last
    // field.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (quoted) {
            if (ch == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (ch == u'"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == u'"') {
            quoted = true;
        } else if (ch == u',') {
            fields << field;
            field.clear();
        } else {
            field += ch;
        }
    }
    fields << field;
    return fields;
}

// The first error among results of a line's fields.
template<typename... R>
core::Status firstError(const R &...results)
{
    // A default Status is success. The fold visits the results left to right and stores an error
    // only while st is still a success, so the first failing argument's error is returned.
    core::Status st;
    ((st && !results ? (void)(st = results.error()) : void()), ...);
    return st;
}

// The shape of one script verb. optional counts the trailing fields that may be left off, so a
// line needs at least fields.size() - optional fields after the verb.
struct Verb
{
    const char *name;
    QStringList fields;     // after the verb
    int optional;           // trailing fields that may be missing
};

const QList<Verb> &verbs()
{
    // Built once on first use. Only MEMBER has an optional field, REUSE.
    static const QList<Verb> list = {
        {"MEMBER", {QStringLiteral("MEMBERSID"), QStringLiteral("REUSE")}, 1},
        {"RESULT", {QStringLiteral("STYLE"), QStringLiteral("EVENT"), QStringLiteral("REACTION"), QStringLiteral("DATE"),
                    QStringLiteral("STATUS"), QStringLiteral("RANK"), QStringLiteral("TIME"), QStringLiteral("ROUND")}, 0},
        {"SPLIT", {QStringLiteral("TIME"), QStringLiteral("DISTANCE")}, 0},
        {"CLUB", {QStringLiteral("CODE")}, 0},
        {"RELAY", {QStringLiteral("TEAM"), QStringLiteral("SEX"), QStringLiteral("YOUNGEST"), QStringLiteral("OLDEST"),
                   QStringLiteral("DATE"), QStringLiteral("RANK"), QStringLiteral("TIME"), QStringLiteral("ROUND"),
                   QStringLiteral("EVENT"), QStringLiteral("STYLE")}, 0},
        {"RSPLIT", {QStringLiteral("TIME"), QStringLiteral("DISTANCE")}, 0},
        {"POSITION", {QStringLiteral("LEG"), QStringLiteral("MEMBERSID"), QStringLiteral("REACTION")}, 0},
    };
    return list;
}

// Runs the script's lines on the writer; the first bad line ends the run with an Error naming
// file, line and field.
class ScriptRunner
{
public:
    ScriptRunner(db::TDmoClub &dm, meets::TMeetResultInserts &writer, const QString &file)
        : m_dm(dm), m_writer(writer), m_file(file)
    {
    }

    core::Status run(const QStringList &lines)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The number counts every line of the file, including skipped blank and comment lines,
            // so an error names the line as it appears in the file. The first failing line ends
            // the run.
            m_line = int(i + 1);
            const QString line = lines[i].trimmed();
            // The whole line is trimmed first, which also drops the '\r' left by Windows line
            // endings.
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            if (auto st = runLine(splitLine(line)); !st)
                return st;
        }
        return {};
    }

private:
    // Builds a BadInput error carrying the script file, the current line and the field name. The
    // field is empty for errors about the whole line.
    Error bad(const QString &field, const QString &message) const
    {
        Error e(Error::BadInput, message);
        e.file = m_file;
        e.line = m_line;
        e.field = field;
        return e;
    }

    // Passes a good value through. A failing one is rebuilt by bad, keeping the message and adding
    // the file, line and field.
    template<typename T>
    core::Result<T> field(const QString &name, core::Result<T> value) const
    {
        if (!value)
            return bad(name, value.error().message);
        return value;
    }

    core::Result<int> memberId(const QString &name, const QString &text)
    {
        // An id of 0 is allowed and passed on without a lookup, because MEMBER 0 stands for an
        // unmatched swimmer. Any other id must exist in the database.
        auto id = field(name, intOf(text, 0, std::numeric_limits<int>::max()));
        if (!id || *id == 0)
            return id;
        if (m_dm.MemberInfo(*id).id == 0)
            return bad(name, core::GetText(core::text::UnknownMemberNumber) + QStringLiteral(" (%1)").arg(*id));
        return id;
    }

    core::Result<QString> reaction(const QString &name, const QString &text) const
    {
        // Unlike reactionOf, the text is kept as stored, e.g. "+065". Only its trimmed length is
        // limited to 4 characters.
        const QString t = text.trimmed();
        if (t.size() > 4)
            return bad(name, QStringLiteral("a reaction time as stored, e.g. +065, not \"%1\"").arg(text));
        return t;
    }

    core::Status runLine(QStringList f)
    {
        // The verb is matched case-insensitively after trimming.
        const QString verbName = f.takeFirst().trimmed().toUpper();
        const Verb *verb = nullptr;
        for (const Verb &v : verbs())
            if (verbName == QLatin1StringView(v.name))
                verb = &v;
        if (!verb)
            return bad(QString(), QStringLiteral("unknown verb \"%1\" (MEMBER, RESULT, SPLIT, CLUB, RELAY, RSPLIT or POSITION)")
                                      .arg(verbName));
        // Too many fields is an error for the line. Too few names the first missing field.
        // Example: "MEMBER,12" has 1 of 2 fields with 1 optional, so it passes, and REUSE defaults
        // to "1". "SPLIT,31.20" reports DISTANCE missing.
        if (f.size() > verb->fields.size())
            return bad(QString(), QStringLiteral("%1 has %2 fields, not %3").arg(verbName).arg(verb->fields.size()).arg(f.size()));
        if (f.size() < verb->fields.size() - verb->optional)
            return bad(verb->fields.at(f.size()), QStringLiteral("missing"));
        // Reading past the given fields yields an empty text, so optional fields behave like empty
        // ones.
        auto at = [&](int i) { return i < f.size() ? f.at(i) : QString(); };
        const QString name = QString::fromLatin1(verb->name);
        if (name == u"MEMBER") {
            auto id = memberId(QStringLiteral("MEMBERSID"), at(0));
            if (!id)
                return id.error();
            auto reuse = field(QStringLiteral("REUSE"), intOf(f.size() > 1 ? at(1) : QStringLiteral("1"), 0, 1));
            if (!reuse)
                return reuse.error();
            return m_writer.StartMember(*id, *reuse == 1);
        }
        if (name == u"CLUB") {
            // An empty code passes club 0 to StartClub. A code that matches no club is an error
            // for the line.
            int club = 0;
            if (!at(0).trimmed().isEmpty()) {
                auto id = m_dm.ClubIdOfCode(at(0).trimmed());
                if (!id)
                    return id.error();
                if (*id <= 0)
                    return bad(QStringLiteral("CODE"), QStringLiteral("there is no club with the code %1").arg(at(0)));
                club = *id;
            }
            return m_writer.StartClub(club);
        }
        if (name == u"SPLIT" || name == u"RSPLIT") {
            // SPLIT and RSPLIT share the parsing: the distance is 0 to 30000, and an empty time or
            // NT is accepted as 0, unlike runAdd's --split.
            auto time = field(QStringLiteral("TIME"), timeOf(at(0)));
            auto distance = field(QStringLiteral("DISTANCE"), intOf(at(1), 0, 30000));
            if (!time || !distance)
                return !time ? time.error() : distance.error();
            return name == u"SPLIT" ? m_writer.WriteSplit(*time, *distance) : m_writer.WriteRelaySplit(*time, *distance);
        }
        if (name == u"POSITION") {
            // The leg is 0 to 10. The member id follows memberId's rules, so 0 passes unchecked.
            auto leg = field(QStringLiteral("LEG"), intOf(at(0), 0, 10));
            if (!leg)
                return leg.error();
            auto member = memberId(QStringLiteral("MEMBERSID"), at(1));
            if (!member)
                return member.error();
            auto r = reaction(QStringLiteral("REACTION"), at(2));
            if (!r)
                return r.error();
            return m_writer.WriteRelayPosition(*leg, *member, *r);
        }
        if (name == u"RESULT") {
            // The style is checked first and must not be a relay style. The other fields are all
            // parsed, and firstError reports the first failure in field order.
            auto style = field(QStringLiteral("STYLE"), styleOf(m_dm, at(0)));
            if (!style)
                return style.error();
            if (style->isRelay())
                return bad(QStringLiteral("STYLE"), QStringLiteral("%1 is a relay style").arg(at(0)));
            auto event = field(QStringLiteral("EVENT"), intOf(at(1), 0, 32767));
            auto r = reaction(QStringLiteral("REACTION"), at(2));
            auto date = field(QStringLiteral("DATE"), dateOf(at(3)));
            auto status = field(QStringLiteral("STATUS"), intOf(at(4), 0, 255));
            auto rank = field(QStringLiteral("RANK"), intOf(at(5), 0, 32767));
            auto time = field(QStringLiteral("TIME"), timeOf(at(6)));
            auto round = field(QStringLiteral("ROUND"), intOf(at(7), 0, 255));
            if (auto st = firstError(event, r, date, status, rank, time, round); !st)
                    return st;
            auto written = m_writer.WriteResult(style->id, *event, *r, *date, *status, *rank, *time, *round);
            return written ? core::Status() : core::Status(written.error());
        }
        // RELAY,TEAM,SEX,YOUNGEST,OLDEST,DATE,RANK,TIME,ROUND,EVENT,STYLE
        auto team = field(QStringLiteral("TEAM"), intOf(at(0), 0, 255));
        if (!team)
            return team.error();
        const auto sex = sexFromCode(at(1));
        if (!sex)
            return bad(QStringLiteral("SEX"), QStringLiteral("M, F or X, not \"%1\"").arg(at(1)));
        auto youngest = field(QStringLiteral("YOUNGEST"), intOf(at(2), 0, 999));
        auto oldest = field(QStringLiteral("OLDEST"), intOf(at(3), 0, 999));
        auto date = field(QStringLiteral("DATE"), dateOf(at(4)));
        auto rank = field(QStringLiteral("RANK"), intOf(at(5), 0, 32767));
        auto time = field(QStringLiteral("TIME"), timeOf(at(6)));
        auto round = field(QStringLiteral("ROUND"), intOf(at(7), 0, 255));
        auto event = field(QStringLiteral("EVENT"), intOf(at(8), 0, 32767));
        auto style = field(QStringLiteral("STYLE"), styleOf(m_dm, at(9)));
        if (auto st = firstError(youngest, oldest, date, rank, time, round, event, style); !st)
                return st;
        if (!style->isRelay())
            return bad(QStringLiteral("STYLE"), QStringLiteral("%1 is no relay style").arg(at(9)));
        meets::TeamComposition composition;
        composition.sex = *sex;
        composition.minAge = *youngest;
        composition.maxAge = *oldest;
        auto written = m_writer.WriteRelay(*team, composition, *date, *rank, *time, *round, *event, style->id);
        return written ? core::Status() : core::Status(written.error());
    }

    // m_dm and m_writer are references, so the runner must not outlive the caller's module and
    // writer.
    db::TDmoClub &m_dm;
    meets::TMeetResultInserts &m_writer;
    QString m_file;
    int m_line = 0;
};

int runWrite(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json")).flag(QStringLiteral("delete-first")).value(QStringLiteral("meet")).value(QStringLiteral("records"))
        .positional(1, 1);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // --meet is required, and --records is validated before the script file is read.
    auto meet = idOption(opts, QStringLiteral("meet"), true);
    if (!meet)
        return ctx.fail(meet.error());
    auto accept = recordsOption(opts);
    if (!accept)
        return ctx.fail(accept.error());
    const QString script = opts.args().first();
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly))
        return ctx.fail(Error(Error::NotFound, QStringLiteral("%1: %2").arg(script, file.errorString())));
    // The whole script is read at once and decoded as UTF-8 or Windows-1252 before the database
    // opens, so an unreadable file fails without touching it.
    const QString text = core::decodeUtf8OrWindows1252(file.readAll());
    file.close();

    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    // The summary is copied out of the block so it can still be printed after the writer has been
    // destroyed.
    std::optional<meets::ResultWriteSummary> summary;
    {
        meets::TMeetResultInserts writer(dm);
        // Create ties the writer to the meet and, with --delete-first, asks it to delete before
        // writing.
        if (auto st = writer.Create(*meet, opts.has(QStringLiteral("delete-first"))); !st)
            return finish(ctx, dm, ctx.fail(st.error()));
        ScriptRunner runner(dm, writer, script);
        // Leaving this block without Finish rolls back all the writer wrote.
        if (auto st = runner.run(text.split(u'\n')); !st)
            return finish(ctx, dm, ctx.fail(st.error()));
        auto done = writer.Finish();
        if (!done)
            return finish(ctx, dm, ctx.fail(done.error()));
        summary = *done;
        // Proposals are accepted inside the block, while the writer and its checker still exist.
        if (*accept && !done->proposals.isEmpty()) {
            auto added = writer.checker().Accept(done->proposals);
            if (!added)
                return finish(ctx, dm, ctx.fail(added.error()));
            ctx.err << Message(core::text::CliRecordEntriesStored, QStringLiteral("%d new record entries stored"), *added) << Qt::endl;
        }
    }
    const meets::ResultWriteSummary &s = *summary;
    // The summary values are listed in the fixed output order. JSON adds new_records as the full
    // proposal array, while CSV gives only their count.
    const std::pair<const char *, int> values[] = {
        {"results_inserted", s.resultsInserted}, {"results_reused", s.resultsReused}, {"results_skipped", s.resultsSkipped},
        {"relays_inserted", s.relaysInserted},   {"relays_reused", s.relaysReused},   {"relays_skipped", s.relaysSkipped},
        {"splits", s.splits},                    {"relay_splits", s.relaySplits},     {"positions", s.positions}};
    if (opts.has(QStringLiteral("json"))) {
        QJsonObject o;
        for (const auto &[name, v] : values)
            o.insert(QString::fromLatin1(name), v);
        o.insert(QStringLiteral("new_records"), proposalsJson(dm, s.proposals));
        writeJson(ctx.out, o);
    } else {
        writeCsvRow(ctx.out, {QStringLiteral("NAME"), QStringLiteral("VALUE")});
        for (const auto &[name, v] : values)
            writeCsvRow(ctx.out, {QString::fromLatin1(name), QString::number(v)});
        writeCsvRow(ctx.out, {QStringLiteral("new_records"), QString::number(s.proposals.size())});
    }
    return finish(ctx, dm, ExitOk);
}

int runResults(Context &ctx, const QStringList &args)
{
    // The first argument picks list, add, delete or write. Any other verb gets the message naming
    // the four verbs, and the help text is the shared usage.
    return runVerb(ctx, args, usage, {{"list", runList}, {"add", runAdd}, {"delete", runDelete}, {"write", runWrite}},
                   QStringLiteral("unknown verb: %1 (list, add, delete or write)"));
}

} // namespace

void registerResultEntryCommands(Registry &registry)
{
    // Registers the results command with its one-line summary, the shared usage text and
    // runResults as the handler.
    registry.add({QStringLiteral("results"), QStringLiteral("results and relays: list, add, delete, write through the result writer"),
                  usage, runResults});
}

} // namespace zirmel::cli
