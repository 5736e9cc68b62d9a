// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"

#include "core/datevalue.h"
#include "db/dmoclub.h"
#include "meets/meetcascade.h"
#include "meets/meetlist.h"
#include "meets/meetrules.h"
#include "swim/swimcodes.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zirmel::cli {

using core::Error;

namespace {

// Implements the meets command, whose verbs list, show and delete work on the club database given
// by --db; the text below is registered as the command's help. runMeets checks the verb and the
// optional meet number, then opens the data module read-only, or read-write only for delete, and
// dispatches. list and show format the results of meets::ListMeets and meets::ReadMeetStructure as
// CSV through meetHeader and meetFields, or as JSON through meetJson. delete reads the meet first
// so that its name can appear in the message, then calls meets::DeleteMeet.
const QString usage = QStringLiteral(
    "Usage: zirmel-cli --db FILE meets list [--json]\n"
    "       zirmel-cli --db FILE meets show ID [--json]\n"
    "       zirmel-cli --db FILE meets delete ID\n\n"
    "list    every meet in date order: MEETSID,FROM,TO,NAME,PLACE,COURSE,STATE,EVENTS,RESULTS\n"
    "        (dates YYYY-MM-DD, STATE 0 empty, 1 events, 2 entries, 3 results; RESULTS counts\n"
    "        individual results with a time).\n"
    "show    one meet with its sessions and events. CSV: three tables separated by an empty\n"
    "        line: the meet (as in list), the sessions SESSION,DATE,TIME,NAME and the events\n"
    "        EVENT,SESSION,STYLE,SEX,AGE.\n"
    "delete  deletes the meet with everything that belongs to it (sessions, events, results,\n"
    "        relays, teams, duties); refused while it holds records.");

// An unset date becomes an empty string, so CSV gets an empty field and JSON an empty string
// instead of a date.
QString isoDate(core::DateValue d)
{
    return d.isSet() ? d.date().toString(Qt::ISODate) : QString();
}

// The nine fields follow the order of meetHeader; runList and runShow print both, so a change here
// needs the same change there.
QStringList meetFields(const meets::MeetSummary &m)
{
    return {QString::number(m.id), isoDate(m.firstDay), isoDate(m.lastDay), m.name, m.place,
            swim::PoolShortText(m.pool), QString::number(m.state), QString::number(m.events),
            QString::number(m.results)};
}

const QStringList meetHeader{QStringLiteral("MEETSID"), QStringLiteral("FROM"), QStringLiteral("TO"), QStringLiteral("NAME"),
                             QStringLiteral("PLACE"), QStringLiteral("COURSE"), QStringLiteral("STATE"),
                             QStringLiteral("EVENTS"), QStringLiteral("RESULTS")};

// Besides the CSV fields, the JSON adds "type", which the CSV never shows.
QJsonObject meetJson(const meets::MeetSummary &m)
{
    return {{QStringLiteral("id"), m.id},
            {QStringLiteral("from"), isoDate(m.firstDay)},
            {QStringLiteral("to"), isoDate(m.lastDay)},
            {QStringLiteral("name"), m.name},
            {QStringLiteral("place"), m.place},
            {QStringLiteral("course"), swim::PoolShortText(m.pool)},
            {QStringLiteral("state"), m.state},
            {QStringLiteral("type"), m.type},
            {QStringLiteral("events"), m.events},
            {QStringLiteral("results"), m.results}};
}

// The data module on the --db file; the error as the exit code when it does not open.
core::Status openModule(Context &ctx, db::TDmoClub &dm, db::TOxaADOConnection::OpenMode mode)
{
    // Without a usable --db the error from requireDb is returned unchanged, before any database is
    // touched.
    auto path = ctx.requireDb();
    if (!path)
        return path.error();
    // Tables are loaded only when first used, so each verb reads only what it needs.
    return meets::OpenDataModule(dm, *path, mode, db::TDmoClub::TableLoading::OnFirstUse);
}

// Accepts only whole numbers from 1 up: "12" gives 12, while "0", "-3" or "abc" give a Usage error
// naming the text.
core::Result<int> meetIdArgument(const QString &text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok || id < 1)
        return Error(Error::Usage, QStringLiteral("%1 is no meet number").arg(text));
    return id;
}

int runList(Context &ctx, db::TDmoClub &dm, bool json)
{
    // The meets come in the order ListMeets returns them.
    auto list = meets::ListMeets(dm.connection());
    if (!list)
        return ctx.fail(list.error());
    if (json) {
        QJsonArray a;
        // The JSON output is collected into one array and written once.
        for (const meets::MeetSummary &m : std::as_const(*list))
            a.append(meetJson(m));
        writeJson(ctx.out, a);
        return ExitOk;
    }
    // The CSV output starts with the header row, then one row per meet.
    writeCsvRow(ctx.out, meetHeader);
    for (const meets::MeetSummary &m : std::as_const(*list))
        writeCsvRow(ctx.out, meetFields(m));
    return ExitOk;
}

int runShow(Context &ctx, db::TDmoClub &dm, int meetId, bool json)
{
    // A meet that cannot be read ends the command with that error before anything is printed.
    auto s = meets::ReadMeetStructure(dm, meetId);
    if (!s)
        return ctx.fail(s.error());
    if (json) {
        QJsonObject o = meetJson(s->meet);
        QJsonArray sessions;
        // A session without a start time gets an empty time; otherwise it is written as hh:mm.
        for (const meets::SessionSummary &x : std::as_const(s->sessions))
            sessions.append(QJsonObject{{QStringLiteral("number"), x.number},
                                        {QStringLiteral("date"), isoDate(x.day)},
                                        {QStringLiteral("time"), x.startTime.isSet() ? x.startTime.time().toString(QStringLiteral("hh:mm")) : QString()},
                                        {QStringLiteral("name"), x.name}});
        QJsonArray events;
        for (const meets::EventSummary &e : std::as_const(s->events))
            events.append(QJsonObject{{QStringLiteral("number"), e.number},
                                      {QStringLiteral("session"), e.session},
                                      {QStringLiteral("style"), e.styleName},
                                      {QStringLiteral("styleId"), e.styleId},
                                      {QStringLiteral("sex"), swim::SexName(e.sex)},
                                      {QStringLiteral("minAge"), e.minAge},
                                      {QStringLiteral("maxAge"), e.maxAge},
                                      {QStringLiteral("age"), e.ageGroup},
                                      {QStringLiteral("fee"), e.fee}});
        o.insert(QStringLiteral("sessions"), sessions);
        o.insert(QStringLiteral("events"), events);
        writeJson(ctx.out, o);
        return ExitOk;
    }
    writeCsvRow(ctx.out, meetHeader);
    writeCsvRow(ctx.out, meetFields(s->meet));
    // An empty line separates the meet, session and event tables in the CSV.
    ctx.out << '\n';
    writeCsvRow(ctx.out, {QStringLiteral("SESSION"), QStringLiteral("DATE"), QStringLiteral("TIME"), QStringLiteral("NAME")});
    for (const meets::SessionSummary &x : std::as_const(s->sessions))
        writeCsvRow(ctx.out, {QString::number(x.number), isoDate(x.day),
                              x.startTime.isSet() ? x.startTime.time().toString(QStringLiteral("hh:mm")) : QString(), x.name});
    ctx.out << '\n';
    writeCsvRow(ctx.out, {QStringLiteral("EVENT"), QStringLiteral("SESSION"), QStringLiteral("STYLE"), QStringLiteral("SEX"),
                          QStringLiteral("AGE")});
    for (const meets::EventSummary &e : std::as_const(s->events))
        writeCsvRow(ctx.out, {QString::number(e.number), QString::number(e.session), e.styleName, swim::SexName(e.sex),
                              e.ageGroup});
    return ExitOk;
}

int runMeets(Context &ctx, const QStringList &args)
{
    Options opts;
    // The first positional argument is the verb; at most one more, the meet number, is allowed.
    opts.flag(QStringLiteral("json")).positional(1, 2);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString action = opts.args().first();
    const bool json = opts.has(QStringLiteral("json"));
    const bool needsId = action == u"show" || action == u"delete";
    if (action != u"list" && !needsId)
        return ctx.usageError(QStringLiteral("unknown meets command %1 (list, show or delete)").arg(action));
    // The number must be present exactly when the verb needs one: "meets show" (one argument) and
    // "meets list 5" (two) are both refused.
    if (needsId != (opts.args().size() == 2))
        return ctx.usageError(needsId ? QStringLiteral("meets %1 needs a meet number").arg(action)
                                      : QStringLiteral("meets list takes no number"));
    // Stays 0 for list, which never reads it.
    core::Result<int> id = 0;
    if (needsId) {
        id = meetIdArgument(opts.args().at(1));
        if (!id)
            return ctx.fail(id.error());
    }
    db::TDmoClub dm;
    // Only delete opens the database for writing.
    if (auto st = openModule(ctx, dm, action == u"delete" ? db::TOxaADOConnection::OpenMode::ReadWrite : db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    if (action == u"list")
        return runList(ctx, dm, json);
    if (action == u"show")
        return runShow(ctx, dm, *id, json);
    // The meet is read before deleting so its name is still available for the message; if this
    // read fails, DeleteMeet is never called.
    auto s = meets::ReadMeetStructure(dm, *id);
    if (!s)
        return ctx.fail(s.error());
    if (auto st = meets::DeleteMeet(dm, *id); !st)
        return ctx.fail(st.error());
    // The confirmation goes to stderr, keeping stdout for results.
    ctx.err << Message(core::text::CliMeetDeleted, QStringLiteral("Deleted meet %d (%s)"), *id, s->meet.name) << Qt::endl;
    return ExitOk;
}

} // namespace

void registerMeetCommands(Registry &registry)
{
    // The usage text is both the registered help and what main prints for "meets --help".
    registry.add({QStringLiteral("meets"), QStringLiteral("list, show or delete the meets of a database"), usage, runMeets});
}

} // namespace zirmel::cli
