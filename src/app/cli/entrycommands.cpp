// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"
#include "app/cli/swimoptions.h"
#include "app/cli/printout.h"

#include "core/configsettings.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "meets/entrycheck.h"
#include "meets/entrylist.h"
#include "meets/entrytexts.h"
#include "meets/limitslist.h"
#include "meets/meetentries.h"
#include "meets/meetrules.h"
#include "meets/memberentries.h"
#include "meets/relayentries.h"
#include "reports/limitslistreport.h"
#include "reports/reportrunner.h"
#include "results/eresultinfo.h"
#include "swim/style.h"
#include "swim/swimcodes.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace zirmel::cli {

using core::Error;

namespace {

// The help text for the entries command, shown by runVerb and also given to the registry; the
// column names listed per verb document the CSV and JSON output, so they must match the Table
// headers built in each run function below.
const QString usage = QStringLiteral(
    "Usage: zirmel-cli --db FILE entries propose --meet ID --member N [--json]\n"
    "       zirmel-cli --db FILE entries add --meet ID --member N (--event N | --all | --with-result | --with-limits)\n"
    "                  [--time TIME] [--pool S|L|Y] [--club CODE] [--json]\n"
    "       zirmel-cli --db FILE entries remove --meet ID --member N --event N [--yes]\n"
    "       zirmel-cli --db FILE entries relay --meet ID --club CODE --event N [--relay ID] [--team N] [--sex M|F|X]\n"
    "                  [--swimmers ID,...] [--leg-times T,...] [--time TIME] [--pool S|L|Y] [--force] [--json]\n"
    "       zirmel-cli --db FILE entries list --meet ID [--member N] [--relays] [--json]\n"
    "       zirmel-cli --db FILE entries check --meet ID [--json]\n"
    "       zirmel-cli --db FILE entries limits --meet ID [--filter NAME | --member N,...] [--with-unlimited]\n"
    "                  [--only-with-limit] [--out FILE.pdf|.html] [--json]\n\n"
    "Times as typed (\"1:05.30\", \"NT\"), pools S (25 m), L (50 m), Y (25 yd), styles as in rankings\n"
    "(\"100 FREE\"). JSON keys are the CSV columns in lower case (ids keep their names); every time\n"
    "also comes as <key>_value, the stored value.\n\n"
    "propose  the rows of the entry window: EVENT,STYLESID,STYLE,AGES,ENTERED,RESULTSID,ENTRY_TIME,\n"
    "         ENTRY_POOL,PROPOSAL,PROPOSAL_POOL,BEST_S,BEST_L,BEST_Y,PERIOD_S,PERIOD_L,PERIOD_Y,CONVERTED,\n"
    "         SLOWER_THAN,SLOWER_OK,FASTER_THAN,FASTER_OK,LIMITS_MET,PERCENT (BEST all-time before the\n"
    "         meet, PERIOD the entry period, CONVERTED the best converted to the meet's pool).\n"
    "add      ticks the event (or every event, those with a result, those meeting their limits) with\n"
    "         the proposal or --time, then saves: RESULTSID,EVENT,STYLE,ENTRY_TIME,ENTRY_POOL,ACTION.\n"
    "         Entries already there stay; adding an event again writes nothing.\n"
    "remove   removes an entry; one with a final time needs --yes; a record is refused.\n"
    "relay    enters or changes a relay: RELAYSID,EVENT,STYLE,SEX,MINAGE,MAXAGE,AGETOTAL; swimmers that\n"
    "         do not fit the event are refused unless --force.\n"
    "list     RESULTSID,MEMBERSID,NAME,EVENT,STYLE,ENTRY_TIME,ENTRY_POOL,HAS_TIME; with --relays\n"
    "         RELAYSID,CLUB,TEAM,EVENT,STYLE,ENTRY_SEX,ENTRY_TIME,SWIMMERS (member ids by leg, \";\"-joined).\n"
    "check    gives the entries the event numbers that fit now and lists those fitting none:\n"
    "         KIND,ID,TEXT; JSON {individual, relays, renumbered, invalid, summary, list_label}.\n"
    "limits   the limits list (default: the active members): MEMBERSID,NAME,EVENT,STYLE,LIMIT_S,LIMIT_L,\n"
    "         BEST,BEST_POOL,PLACE,DATE,PERCENT,QUALIFIED; --out prints it.");

// Empty for any value IsRealTime rejects, such as NoTime, so an empty CSV cell means no time;
// trimming drops any padding around the formatted text.
QString timeText(swim::SwimTime t)
{
    return swim::IsRealTime(t) ? swim::FormatSwimTime(t).trimmed() : QString();
}

// An unset date gives an empty cell; a set one is written in ISO form, year-month-day.
QString isoDate(core::DateValue d)
{
    return d.isSet() ? d.date().toString(Qt::ISODate) : QString();
}

// Columns and values of one output row; times carry their stored value for JSON.
struct OutRow
{
    // Text cells, one per column in header order; this is what csv() writes.
    QStringList values;
    // Index-aligned with values; json() adds a "<key>_value" entry for each column whose slot is
    // set.
    QList<std::optional<swim::SwimTime>> times;     // per column, set for time columns
    // Index-aligned with values; number and flag cells keep their JSON number and boolean types
    // here, while text and time cells hold the shown string.
    QList<QJsonValue> json;                         // per column, the JSON value when not text
};

// Collects rows one cell at a time: each text, number, flag or time call appends to the pending
// row, and endRow commits it. Every row needs exactly one call per header column, in header order,
// because json() reads each row by header position.
class Table
{
public:
    // The header fixes both the CSV first line and the JSON keys.
    explicit Table(QStringList header) : m_header(std::move(header)) {}
    // A text cell, a JSON string as well.
    Table &text(const QString &v)
    {
        m_row.values << v;
        m_row.times << std::nullopt;
        m_row.json << QJsonValue(v);
        return *this;
    }
    // Written in decimal in CSV and as a JSON number.
    Table &number(qint64 v)
    {
        m_row.values << QString::number(v);
        m_row.times << std::nullopt;
        m_row.json << QJsonValue(v);
        return *this;
    }
    // "1" or "0" in CSV, true or false in JSON.
    Table &flag(bool v)
    {
        m_row.values << (v ? QStringLiteral("1") : QStringLiteral("0"));
        m_row.times << std::nullopt;
        m_row.json << QJsonValue(v);
        return *this;
    }
    // The shown text goes to CSV and the JSON key, the raw time to "<key>_value"; for example, an
    // ENTRY_TIME shown as "1:05.30" gives "entry_time": "1:05.30" plus "entry_time_value" holding
    // the stored value.
    Table &time(swim::SwimTime t, const QString &shown)
    {
        m_row.values << shown;
        m_row.times << t;
        m_row.json << QJsonValue(shown);
        return *this;
    }
    // Resetting the pending row makes the next cell start a new row; cells added after the last
    // endRow never reach the output.
    void endRow()
    {
        m_rows << m_row;
        m_row = {};
    }
    QJsonArray json() const
    {
        QJsonArray a;
        for (const OutRow &r : m_rows) {
            QJsonObject o;
            for (int i = 0; i < m_header.size(); ++i) {
                const QString &h = m_header[i];
                // Column names ending in SID keep their case (RESULTSID stays RESULTSID), all
                // others are lower-cased (ENTRY_TIME becomes entry_time), as the usage text
                // promises.
                const QString key = h.endsWith(QStringLiteral("SID")) ? h : h.toLower();
                o.insert(key, r.json[i]);
                // Set for every time() cell, so the stored value is written even when the time is
                // not real and the shown text is empty.
                if (r.times[i])
                    o.insert(key + QStringLiteral("_value"), *r.times[i]);
            }
            a.append(o);
        }
        return a;
    }
    // The header line first, then the rows in the order endRow added them.
    void csv(QTextStream &out) const
    {
        writeCsvRow(out, m_header);
        for (const OutRow &r : m_rows)
            writeCsvRow(out, r.values);
    }

private:
    // Column names, fixed at construction.
    QStringList m_header;
    // Committed rows.
    QList<OutRow> m_rows;
    // The row being built until endRow.
    OutRow m_row;
};

// Every verb opens the database through here: a missing --db is returned as requireDb's error,
// program settings are loaded from the global ini file when one exists, and the data module is
// opened with tables loaded on first use. The caller picks the mode, read-only for propose, list
// and limits, read-write for add, remove, relay and check.
core::Status openModule(Context &ctx, db::TDmoClub &dm, db::TOxaADOConnection::OpenMode mode)
{
    auto path = ctx.requireDb();
    if (!path)
        return path.error();
    // With no global settings file this step is skipped and the program settings are left as they
    // are.
    if (const core::TOxaIniFile *ini = core::globalSettings())
        core::programSettings().load(*ini);
    return meets::OpenDataModule(dm, *path, mode, db::TDmoClub::TableLoading::OnFirstUse);
}

// The option must be present and a positive integer: "--member 0", "--member abc" and "--member
// 12x" all give the "is no number" usage error, and absence gives "is required". Callers with
// optional options call it only after has() is true.
core::Result<int> requiredId(const Options &opts, const QString &name)
{
    if (!opts.has(name))
        return Error(Error::Usage, QStringLiteral("--%1 is required").arg(name));
    bool ok = false;
    const int v = opts.get(name).toInt(&ok);
    if (!ok || v < 1)
        return Error(Error::Usage, QStringLiteral("--%1: %2 is no number").arg(name, opts.get(name)));
    return v;
}

// A time as typed: "NT" or empty for no time; an unreadable text is a usage error naming the option.
core::Result<swim::SwimTime> timeOption(const QString &option, const QString &text)
{
    // Whitespace is trimmed first and NT is matched without case, so " nt " also means no time.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.compare(QStringLiteral("NT"), Qt::CaseInsensitive) == 0)
        return swim::NoTime;
    const swim::SwimTime v = swim::ParseSwimTime(t);
    // The error quotes the text as typed, before trimming.
    if (!swim::IsRealTime(v))
        return Error(Error::Usage, QStringLiteral("--%1: unreadable time \"%2\" (e.g. 1:05.30 or NT)").arg(option, text));
    return v;
}

// Returns the fallback when --pool is absent. Only a single letter is mapped; anything longer
// gives 0 and so the usage error, as does a letter outside 1 to 3. Callers pass the meet's pool
// plus one as fallback, and limits lines add one to bestPool, so those pools count from 0 while
// entry-time pools here run 1 to 3.
core::Result<int> poolOption(const Options &opts, int fallback)
{
    if (!opts.has(QStringLiteral("pool")))
        return fallback;
    const QString p = opts.get(QStringLiteral("pool")).trimmed();
    const int pool = p.size() == 1 ? swim::EntryTimePoolFromLetter(p.at(0)) : 0;
    if (pool < 1 || pool > 3)
        return Error(Error::Usage, QStringLiteral("--pool: %1 is no pool (S, L or Y)").arg(p));
    return pool;
}

// --meet goes through requiredId, so every verb fails with a usage error when it is missing or not
// a positive number.
core::Result<meets::MeetEvents> loadMeet(db::TDmoClub &dm, const Options &opts)
{
    auto id = requiredId(opts, QStringLiteral("meet"));
    if (!id)
        return id.error();
    return meets::MeetEvents::Load(dm, *id);
}

// Lookup errors pass through as they are; an id of zero or less is taken as an unknown code and
// reported as NotFound.
core::Result<int> clubOption(db::TDmoClub &dm, const QString &code)
{
    auto id = dm.ClubIdOfCode(code);
    if (!id)
        return id.error();
    if (*id <= 0)
        return Error(Error::NotFound, QStringLiteral("Unbekannter Verein: %1").arg(code));
    return *id;
}

// The word for the ACTION column; None, and any value the switch does not list, give "none".
QString actionText(meets::EntryAction a)
{
    switch (a) {
    case meets::EntryAction::Insert:
        return QStringLiteral("insert");
    case meets::EntryAction::Update:
        return QStringLiteral("update");
    case meets::EntryAction::Delete:
        return QStringLiteral("delete");
    case meets::EntryAction::None:
        break;
    }
    return QStringLiteral("none");
}

// JSON writes the whole table as one array; CSV writes header and rows.
void output(Context &ctx, const Table &t, bool json)
{
    if (json)
        writeJson(ctx.out, t.json());
    else
        t.csv(ctx.out);
}

// ---------------------------------------------------------------- propose

int runPropose(Context &ctx, const QStringList &args)
{
    // Read-only: the member's rows for the meet and their best times are loaded, then one line per
    // event is printed as the entry window shows it.
    Options opts;
    opts.value(QStringLiteral("meet")).value(QStringLiteral("member")).flag(QStringLiteral("json"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    auto memberId = requiredId(opts, QStringLiteral("member"));
    if (!memberId)
        return ctx.fail(memberId.error());
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    auto meet = loadMeet(dm, opts);
    if (!meet)
        return ctx.fail(meet.error());
    meets::MemberEntries e(dm, *meet);
    if (auto st = e.Load(*memberId, nullptr); !st)
        return ctx.fail(st.error());
    if (auto st = e.LoadBests(); !st)
        return ctx.fail(st.error());
    // No rows is not an error: the hint goes to stderr, the header alone is printed and the exit
    // is OK.
    if (e.rows().isEmpty())
        ctx.err << e.noEventText() << Qt::endl;
    // The meet's pool, used for the CONVERTED column.
    const int pool = meet->meet().pool;
    Table t({QStringLiteral("EVENT"), QStringLiteral("STYLESID"), QStringLiteral("STYLE"), QStringLiteral("AGES"),
             QStringLiteral("ENTERED"), QStringLiteral("RESULTSID"), QStringLiteral("ENTRY_TIME"), QStringLiteral("ENTRY_POOL"),
             QStringLiteral("PROPOSAL"), QStringLiteral("PROPOSAL_POOL"), QStringLiteral("BEST_S"), QStringLiteral("BEST_L"),
             QStringLiteral("BEST_Y"), QStringLiteral("PERIOD_S"), QStringLiteral("PERIOD_L"), QStringLiteral("PERIOD_Y"),
             QStringLiteral("CONVERTED"), QStringLiteral("SLOWER_THAN"), QStringLiteral("SLOWER_OK"), QStringLiteral("FASTER_THAN"),
             QStringLiteral("FASTER_OK"), QStringLiteral("LIMITS_MET"), QStringLiteral("PERCENT")});
    for (int i = 0; i < e.rows().size(); ++i) {
        meets::MemberEntryRow &r = e.rows()[i];
        // Proposal is what the entry time suggests; value is what is stored for the row.
        const swim::TimeEditValue proposal = r.entryTime.Proposal();
        const swim::TimeEditValue stored = r.entryTime.value();
        t.number(r.event.eventNumber).number(r.event.style.id).text(styleCode(r.event.style)).text(r.event.ageText);
        t.flag(r.ticked).number(r.resultId);
        // ENTRY_TIME and ENTRY_POOL are empty for unticked rows, but in JSON entry_time_value
        // still carries the stored time.
        t.time(stored.time, r.ticked ? swim::FormatEntryTime(stored.time) : QString());
        t.text(r.ticked ? swim::EntryTimePoolLetter(stored.entryTimePool) : QString());
        t.time(proposal.time, timeText(proposal.time)).text(swim::EntryTimePoolLetter(proposal.entryTimePool));
        // Six columns in header order: BEST_S, BEST_L, BEST_Y from all-time data, then PERIOD_S,
        // PERIOD_L, PERIOD_Y from the entry period, pools 0 to 2; a null data pointer gives three
        // empty cells.
        for (const results::TEResultStyleData *d : {r.allTime, r.entryPeriod})
            for (int p = 0; p <= 2; ++p) {
                const swim::SwimTime b = d ? d->Best(p).time : swim::NoTime;
                t.time(b, timeText(b));
            }
        const swim::SwimTime converted = r.entryPeriod ? r.entryPeriod->BestConverted(pool) : swim::NoTime;
        t.time(converted, timeText(converted));
        const meets::LimitCheck l = e.limits(i);
        // SLOWER_OK and FASTER_OK are 1 for every colour other than Missed.
        t.time(l.slowerThan, timeText(l.slowerThan)).flag(l.slowerColour != meets::LimitColour::Missed);
        t.time(l.fasterThan, timeText(l.fasterThan)).flag(l.fasterColour != meets::LimitColour::Missed);
        t.flag(l.met());
        // The percentage of what the field would show: the entry, else the proposal.
        meets::TMeetEntryTime field = r.entryTime;
        if (!r.ticked)
            field.setValue(proposal);
        t.text(field.PercentText());
        t.endRow();
    }
    // JSON wraps the rows in an object with the meet and member ids, the member's age and
    // penalised flag; CSV prints just the table.
    if (opts.has(QStringLiteral("json"))) {
        writeJson(ctx.out, QJsonObject{{QStringLiteral("MEETSID"), meet->meet().id},
                                       {QStringLiteral("MEMBERSID"), *memberId},
                                       {QStringLiteral("age"), e.member().age},
                                       {QStringLiteral("penalised"), e.member().penalised},
                                       {QStringLiteral("rows"), t.json()}});
    } else {
        t.csv(ctx.out);
    }
    return ExitOk;
}

// ---------------------------------------------------------------- add / remove

Table entryTable()
{
    // The header shared by add and remove, filled by entryRow.
    return Table({QStringLiteral("RESULTSID"), QStringLiteral("EVENT"), QStringLiteral("STYLE"), QStringLiteral("ENTRY_TIME"),
                  QStringLiteral("ENTRY_POOL"), QStringLiteral("ACTION")});
}

// One output line from the row as it stands after Save; the action is passed in because it is
// taken before saving.
void entryRow(Table &t, const meets::MemberEntryRow &r, meets::EntryAction action)
{
    const swim::TimeEditValue v = r.entryTime.value();
    t.number(r.resultId).number(r.event.eventNumber).text(styleCode(r.event.style));
    t.time(v.time, swim::FormatEntryTime(v.time)).text(swim::EntryTimePoolLetter(v.entryTimePool)).text(actionText(action));
    t.endRow();
}

int runAdd(Context &ctx, const QStringList &args)
{
    // The selection and time options are declared together; the checks below decide which
    // combinations are allowed.
    Options opts;
    opts.value(QStringLiteral("meet")).value(QStringLiteral("member")).value(QStringLiteral("event"))
        .flag(QStringLiteral("all")).flag(QStringLiteral("with-result")).flag(QStringLiteral("with-limits"))
        .value(QStringLiteral("time")).value(QStringLiteral("pool")).value(QStringLiteral("club")).flag(QStringLiteral("json"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // Exactly one selection mode is allowed: "--all --with-result" counts 2 and gives a usage
    // error, as does giving none.
    const int choices = int(opts.has(QStringLiteral("event"))) + int(opts.has(QStringLiteral("all")))
                        + int(opts.has(QStringLiteral("with-result"))) + int(opts.has(QStringLiteral("with-limits")));
    if (choices != 1)
        return ctx.usageError(QStringLiteral("give one of --event N, --all, --with-result, --with-limits"));
    // A typed time or pool only makes sense for a single event.
    if ((opts.has(QStringLiteral("time")) || opts.has(QStringLiteral("pool"))) && !opts.has(QStringLiteral("event")))
        return ctx.usageError(QStringLiteral("--time and --pool need --event"));
    auto memberId = requiredId(opts, QStringLiteral("member"));
    if (!memberId)
        return ctx.fail(memberId.error());
    // Stays empty without --time, so chosen rows keep whatever ticking gives them; "--time NT"
    // sets it to NoTime.
    std::optional<swim::SwimTime> typed;
    if (opts.has(QStringLiteral("time"))) {
        auto t = timeOption(QStringLiteral("time"), opts.get(QStringLiteral("time")));
        if (!t)
            return ctx.fail(t.error());
        typed = *t;
    }
    // Stays 0 unless --event is given, which selects the single-event branch below.
    int eventNumber = 0;
    if (opts.has(QStringLiteral("event"))) {
        auto n = requiredId(opts, QStringLiteral("event"));
        if (!n)
            return ctx.fail(n.error());
        eventNumber = *n;
    }
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    auto meet = loadMeet(dm, opts);
    if (!meet)
        return ctx.fail(meet.error());
    // Resolved after the meet is loaded because the default is the meet's pool plus one; it is
    // only applied when --time is given.
    auto pool = poolOption(opts, meet->meet().pool + 1);
    if (!pool)
        return ctx.fail(pool.error());
    meets::MemberEntries e(dm, *meet);
    if (auto st = e.Load(*memberId, nullptr); !st)
        return ctx.fail(st.error());
    if (auto st = e.LoadBests(); !st)
        return ctx.fail(st.error());
    // With --club the given club is set on the entries before saving; an unknown code stops the
    // run.
    if (opts.has(QStringLiteral("club"))) {
        auto club = clubOption(dm, opts.get(QStringLiteral("club")));
        if (!club)
            return ctx.fail(club.error());
        e.setClubId(*club);
    }
    QList<int> chosen;
    if (eventNumber > 0) {
        // A negative row means the event is not offered to this member; the error adds the event
        // number to the member's no-event text.
        const int row = e.rowOfEvent(eventNumber);
        if (row < 0)
            return ctx.fail(Error(Error::BadInput, e.noEventText() + QStringLiteral(" (%1)").arg(eventNumber)));
        chosen << row;
    } else {
        for (int i = 0; i < e.rows().size(); ++i) {
            const meets::MemberEntryRow &r = e.rows()[i];
            // --all takes every row, --with-result rows whose all-time data has any time,
            // --with-limits rows whose limit check is met.
            if (opts.has(QStringLiteral("all")) || (opts.has(QStringLiteral("with-result")) && r.allTime && r.allTime->HasAnyTime())
                || (opts.has(QStringLiteral("with-limits")) && e.limits(i).met()))
                chosen << i;
        }
    }
    for (int row : chosen) {
        // --time replaces the row's entry time; a time above zero takes the resolved pool, any
        // other time is stored with pool 0.
        e.setTicked(row, true, nullptr);
        if (typed)
            e.rows()[row].entryTime.setValue({*typed, *typed > 0 ? *pool : 0});
    }
    // Actions are taken before Save so the ACTION column reports what Save was asked to write; the
    // usage text says adding an existing entry writes nothing.
    QList<meets::EntryAction> actions;
    for (int row : chosen)
        actions << e.plannedAction(row);
    if (auto st = e.Save(); !st)
        return ctx.fail(st.error());
    Table t = entryTable();
    // chosen and actions share their indices, so each output line pairs a row with its own action.
    for (int i = 0; i < chosen.size(); ++i)
        entryRow(t, e.rows()[chosen[i]], actions[i]);
    output(ctx, t, opts.has(QStringLiteral("json")));
    return ExitOk;
}

// Unticks one event of one member and saves, reporting the result id and the action.
int runRemove(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.value(QStringLiteral("meet")).value(QStringLiteral("member")).value(QStringLiteral("event"))
        .flag(QStringLiteral("yes")).flag(QStringLiteral("json"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    auto memberId = requiredId(opts, QStringLiteral("member"));
    if (!memberId)
        return ctx.fail(memberId.error());
    // --event is required here, unlike in add.
    auto eventNumber = requiredId(opts, QStringLiteral("event"));
    if (!eventNumber)
        return ctx.fail(eventNumber.error());
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    auto meet = loadMeet(dm, opts);
    if (!meet)
        return ctx.fail(meet.error());
    meets::MemberEntries e(dm, *meet);
    if (auto st = e.Load(*memberId, nullptr); !st)
        return ctx.fail(st.error());
    // A negative row means the member has no such event in this meet.
    const int row = e.rowOfEvent(*eventNumber);
    if (row < 0)
        return ctx.fail(Error(Error::BadInput, e.noEventText() + QStringLiteral(" (%1)").arg(*eventNumber)));
    QString question;
    const bool yes = opts.has(QStringLiteral("yes"));
    // The callback keeps the question text and answers yes only when --yes was given, so no prompt
    // is ever shown.
    const auto outcome = e.setTicked(row, false, [&](const QString &q) {
        question = q;
        return yes;
    });
    // A record is refused whether or not --yes was given.
    if (outcome == meets::MemberEntries::TickOutcome::RecordRefused)
        return ctx.fail(Error(Error::BadInput, meets::entrytexts::resultIsRecord()));
    // Without --yes the question itself is returned as the error, with a hint to add --yes.
    if (outcome == meets::MemberEntries::TickOutcome::Declined)
        return ctx.fail(Error(Error::BadInput, question + QStringLiteral(" (--yes)")));
    // The result id is kept before Save and put back after, so the output names the removed result
    // even if saving changes the row's id.
    const int resultId = e.rows()[row].resultId;
    const meets::EntryAction action = e.plannedAction(row);
    if (auto st = e.Save(); !st)
        return ctx.fail(st.error());
    Table t = entryTable();
    e.rows()[row].resultId = resultId;
    entryRow(t, e.rows()[row], action);
    output(ctx, t, opts.has(QStringLiteral("json")));
    return ExitOk;
}

// ---------------------------------------------------------------- relay

int runRelay(Context &ctx, const QStringList &args)
{
    // Options for creating a relay or changing one; all inputs are checked before the database is
    // opened.
    Options opts;
    opts.value(QStringLiteral("meet")).value(QStringLiteral("club")).value(QStringLiteral("event"))
        .value(QStringLiteral("relay")).value(QStringLiteral("team")).value(QStringLiteral("sex"))
        .value(QStringLiteral("swimmers")).value(QStringLiteral("leg-times")).value(QStringLiteral("time"))
        .value(QStringLiteral("pool")).flag(QStringLiteral("force")).flag(QStringLiteral("json"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // Checked with has() instead of requiredId because the club is a code, not a number.
    if (!opts.has(QStringLiteral("club")))
        return ctx.usageError(QStringLiteral("--club is required"));
    auto eventNumber = requiredId(opts, QStringLiteral("event"));
    if (!eventNumber)
        return ctx.fail(eventNumber.error());
    std::optional<swim::SwimTime> relayTime;
    if (opts.has(QStringLiteral("time"))) {
        auto t = timeOption(QStringLiteral("time"), opts.get(QStringLiteral("time")));
        if (!t)
            return ctx.fail(t.error());
        relayTime = *t;
    }
    QList<int> swimmers;
    // A comma-separated list with empty pieces skipped; 0 passes this check, the same id used
    // below for legs past the end of the list.
    for (const QString &s : opts.get(QStringLiteral("swimmers")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = s.trimmed().toInt(&ok);
        if (!ok || id < 0)
            return ctx.usageError(QStringLiteral("--swimmers: %1 is no member number").arg(s));
        swimmers << id;
    }
    QList<swim::SwimTime> legTimes;
    // Each leg time is read like --time, so NT is allowed per leg.
    for (const QString &s : opts.get(QStringLiteral("leg-times")).split(u',', Qt::SkipEmptyParts)) {
        auto t = timeOption(QStringLiteral("leg-times"), s);
        if (!t)
            return ctx.fail(t.error());
        legTimes << *t;
    }
    int sex = -1;
    if (opts.has(QStringLiteral("sex"))) {
        const QString s = opts.get(QStringLiteral("sex")).toUpper();
        // M, F and X become 0, 1 and 2, in any case; -1 stands for no --sex.
        sex = s == u"M" ? 0 : s == u"F" ? 1 : s == u"X" ? 2 : -1;
        if (sex < 0)
            return ctx.usageError(QStringLiteral("--sex: %1 is no sex (M, F or X)").arg(opts.get(QStringLiteral("sex"))));
    }
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    auto meet = loadMeet(dm, opts);
    if (!meet)
        return ctx.fail(meet.error());
    auto club = clubOption(dm, opts.get(QStringLiteral("club")));
    if (!club)
        return ctx.fail(club.error());
    meets::RelayEntry r(dm, *meet);
    // With --relay an existing relay is loaded and its warning printed without stopping; otherwise
    // a new relay is started for the club.
    if (opts.has(QStringLiteral("relay"))) {
        auto relayId = requiredId(opts, QStringLiteral("relay"));
        if (!relayId)
            return ctx.fail(relayId.error());
        if (auto st = r.Load(*relayId); !st)
            return ctx.fail(st.error());
        if (!r.warning().isEmpty())
            ctx.err << r.warning() << Qt::endl;
    } else {
        r.New(*club);
    }
    // Set in both cases, so --club also moves a loaded relay to that club.
    r.setClubId(*club);
    // The event is only set when it differs or the current style is no relay, as with a new relay;
    // a failure stops before anything is saved.
    if (r.eventNumber() != *eventNumber || !r.style().isRelay()) {
        if (auto st = r.setEvent(*eventNumber); !st)
            return ctx.fail(st.error());
    }
    if (opts.has(QStringLiteral("team"))) {
        auto team = requiredId(opts, QStringLiteral("team"));
        if (!team)
            return ctx.fail(team.error());
        r.setTeamNumber(*team);
    }
    // The sex is changed only when given and different; a false return means the event is not
    // mixed.
    if (sex >= 0 && sex != r.entrySex() && !r.setEntrySex(sex))
        return ctx.fail(Error(Error::BadInput, QStringLiteral("--sex: the event is not mixed")));
    int enabled = 0;
    // Enabled legs bound both lists: a relay with four enabled legs refuses five swimmers or five
    // leg times.
    for (const auto &leg : r.legs())
        enabled += leg.enabled ? 1 : 0;
    if (swimmers.size() > enabled || legTimes.size() > enabled)
        return ctx.usageError(QStringLiteral("the relay has %1 legs").arg(enabled));
    // With --swimmers every enabled leg is set, legs past the list getting 0; "--swimmers 12,34"
    // on four legs sets legs 3 and 4 to 0. Without it the legs keep their members.
    if (opts.has(QStringLiteral("swimmers"))) {
        for (int leg = 1; leg <= enabled; ++leg) {
            const int id = leg <= swimmers.size() ? swimmers[leg - 1] : 0;
            if (auto st = r.setLegMember(leg, id); !st)
                return ctx.fail(st.error());
        }
    }
    // Leg times go to the legs in list order, each with pool 0.
    for (int i = 0; i < legTimes.size(); ++i)
        r.legs()[i].entryTime.setValue({legTimes[i], 0});
    // Fallback pool: the meet's pool plus one when a time above zero is typed, else the relay's
    // stored pool, so --pool alone relabels the existing time.
    auto pool = poolOption(opts, relayTime && *relayTime > 0 ? meet->meet().pool + 1 : r.entryTime().entryTimePool);
    if (!pool)
        return ctx.fail(pool.error());
    // A typed time is stored with the pool, or pool 0 when not above zero; with only --pool the
    // stored time is kept with the new pool; with neither the entry time is left alone.
    if (relayTime)
        r.setEntryTime({*relayTime, *relayTime > 0 ? *pool : 0});
    else if (opts.has(QStringLiteral("pool")))
        r.setEntryTime({r.entryTime().time, *pool});
    // --force is handed to Save, which per the usage text refuses swimmers that do not fit the
    // event unless forced.
    if (auto st = r.Save(opts.has(QStringLiteral("force"))); !st)
        return ctx.fail(st.error());
    // The team composition after saving supplies the sex and age columns.
    const meets::TeamComposition team = r.composition();
    Table t({QStringLiteral("RELAYSID"), QStringLiteral("EVENT"), QStringLiteral("STYLE"), QStringLiteral("SEX"),
             QStringLiteral("MINAGE"), QStringLiteral("MAXAGE"), QStringLiteral("AGETOTAL")});
    // Composition sex 0 to 2 maps to M, F, X; any other value gives an empty cell.
    static const QString letters[] = {QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("X")};
    t.number(r.relayId()).number(r.eventNumber()).text(styleCode(r.style()))
        .text(team.sex >= 0 && team.sex <= 2 ? letters[team.sex] : QString())
        .number(team.minAge).number(team.maxAge).number(team.ageTotal);
    t.endRow();
    output(ctx, t, opts.has(QStringLiteral("json")));
    return ExitOk;
}

// ---------------------------------------------------------------- list / check / limits

int runList(Context &ctx, const QStringList &args)
{
    // Read-only listing of individual entries, or relays with --relays.
    Options opts;
    opts.value(QStringLiteral("meet")).value(QStringLiteral("member")).flag(QStringLiteral("relays")).flag(QStringLiteral("json"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // 0 when --member is absent.
    int memberId = 0;
    if (opts.has(QStringLiteral("member"))) {
        auto m = requiredId(opts, QStringLiteral("member"));
        if (!m)
            return ctx.fail(m.error());
        memberId = *m;
    }
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    auto meet = loadMeet(dm, opts);
    if (!meet)
        return ctx.fail(meet.error());
    if (memberId > 0) {
        // The member is only checked against the meet here; the result is dropped, only its error
        // counts, and any question is answered no.
        if (auto m = meets::ReadEntryMember(dm, memberId, meet->meet(), [](const QString &) { return false; }); !m)
            return ctx.fail(m.error());
    }
    const bool json = opts.has(QStringLiteral("json"));
    // The relay list is read for the whole meet; --member does not narrow it.
    if (opts.has(QStringLiteral("relays"))) {
        auto rows = meets::MeetRelayList(dm, meet->meet().id);
        if (!rows)
            return ctx.fail(rows.error());
        Table t({QStringLiteral("RELAYSID"), QStringLiteral("CLUB"), QStringLiteral("TEAM"), QStringLiteral("EVENT"),
                 QStringLiteral("STYLE"), QStringLiteral("ENTRY_SEX"), QStringLiteral("ENTRY_TIME"), QStringLiteral("SWIMMERS")});
        for (const meets::RelayListRow &r : std::as_const(*rows)) {
            QStringList legs;
            // Swimmer ids in leg order, joined with ";".
            for (int id : r.swimmers)
                legs << QString::number(id);
            t.number(r.relayId).text(dm.ClubInfo(r.clubId).code).number(r.team).number(r.eventNumber)
                .text(styleCode(dm.StyleInfo(r.styleId))).text(swim::SexLetter(r.entrySex))
                .time(r.entryTime, swim::FormatEntryTime(r.entryTime)).text(legs.join(u';'));
            t.endRow();
        }
        output(ctx, t, json);
        return ExitOk;
    }
    // memberId is passed as 0 when --member was not given.
    auto rows = meets::MeetEntryList(dm, meet->meet().id, memberId);
    if (!rows)
        return ctx.fail(rows.error());
    Table t({QStringLiteral("RESULTSID"), QStringLiteral("MEMBERSID"), QStringLiteral("NAME"), QStringLiteral("EVENT"),
             QStringLiteral("STYLE"), QStringLiteral("ENTRY_TIME"), QStringLiteral("ENTRY_POOL"), QStringLiteral("HAS_TIME")});
    for (const meets::EntryListRow &r : std::as_const(*rows)) {
        t.number(r.resultId).number(r.memberId).text(r.name).number(r.eventNumber).text(styleCode(dm.StyleInfo(r.styleId)))
            .time(r.entryTime, swim::FormatEntryTime(r.entryTime)).text(swim::EntryTimePoolLetter(r.entryTimePool))
            .flag(r.hasTime);
        t.endRow();
    }
    output(ctx, t, json);
    return ExitOk;
}

int runCheck(Context &ctx, const QStringList &args)
{
    // Opened read-write because the check gives entries the event numbers that fit now, as the
    // usage text states.
    Options opts;
    opts.value(QStringLiteral("meet")).flag(QStringLiteral("json"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadWrite); !st)
        return ctx.fail(st.error());
    auto meet = loadMeet(dm, opts);
    if (!meet)
        return ctx.fail(meet.error());
    // Progress goes to stderr so stdout holds only CSV or JSON.
    TerminalProgress progress(ctx.err);
    auto r = meets::CheckEntries(dm, *meet, progress);
    if (!r)
        return ctx.fail(r.error());
    if (opts.has(QStringLiteral("json"))) {
        QJsonArray invalid;
        for (const meets::InvalidEntry &i : std::as_const(r->invalid))
            invalid.append(QJsonObject{
                {QStringLiteral("kind"), i.kind == meets::InvalidEntry::Relay ? QStringLiteral("relay") : QStringLiteral("individual")},
                {QStringLiteral("id"), i.id},
                {QStringLiteral("text"), i.text}});
        writeJson(ctx.out, QJsonObject{{QStringLiteral("individual"), r->individual},
                                       {QStringLiteral("relays"), r->relays},
                                       {QStringLiteral("renumbered"), r->renumbered},
                                       {QStringLiteral("invalid"), invalid},
                                       {QStringLiteral("summary"), r->summary},
                                       {QStringLiteral("list_label"), r->listLabel}});
        return ExitOk;
    }
    // CSV lists only the invalid entries; summary and list label go to stderr after them.
    writeCsvRow(ctx.out, {QStringLiteral("KIND"), QStringLiteral("ID"), QStringLiteral("TEXT")});
    for (const meets::InvalidEntry &i : std::as_const(r->invalid))
        writeCsvRow(ctx.out, {i.kind == meets::InvalidEntry::Relay ? QStringLiteral("relay") : QStringLiteral("individual"),
                              QString::number(i.id), i.text});
    ctx.err << r->summary << Qt::endl << r->listLabel << Qt::endl;
    return ExitOk;
}

int runLimits(Context &ctx, const QStringList &args)
{
    // The member source is either --filter or an explicit --member list.
    Options opts;
    opts.value(QStringLiteral("meet")).value(QStringLiteral("filter")).value(QStringLiteral("member"))
        .flag(QStringLiteral("with-unlimited")).flag(QStringLiteral("only-with-limit")).value(QStringLiteral("out"))
        .flag(QStringLiteral("json"));
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    // The two member sources exclude each other.
    if (opts.has(QStringLiteral("filter")) && opts.has(QStringLiteral("member")))
        return ctx.usageError(QStringLiteral("give --filter or --member, not both"));
    QList<int> ids;
    // A comma-separated list of member numbers, each at least 1; empty pieces are skipped.
    for (const QString &s : opts.get(QStringLiteral("member")).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = s.trimmed().toInt(&ok);
        if (!ok || id < 1)
            return ctx.usageError(QStringLiteral("--member: %1 is no member number").arg(s));
        ids << id;
    }
    db::TDmoClub dm;
    if (auto st = openModule(ctx, dm, db::TOxaADOConnection::OpenMode::ReadOnly); !st)
        return ctx.fail(st.error());
    auto meet = loadMeet(dm, opts);
    if (!meet)
        return ctx.fail(meet.error());
    // Without --member the filter text, possibly empty, selects the members through
    // LimitsListMembers.
    if (!opts.has(QStringLiteral("member"))) {
        auto chosen = meets::LimitsListMembers(dm, opts.get(QStringLiteral("filter")));
        if (!chosen)
            return ctx.fail(chosen.error());
        ids = *chosen;
    } else {
        // Each given member is checked against the meet; the first failure stops the run.
        for (int id : std::as_const(ids))
            if (auto m = meets::ReadEntryMember(dm, id, meet->meet(), [](const QString &) { return false; }); !m)
                return ctx.fail(m.error());
    }
    meets::LimitsOptions o;
    o.withUnlimited = opts.has(QStringLiteral("with-unlimited"));
    o.onlyWithLimit = opts.has(QStringLiteral("only-with-limit"));
    TerminalProgress progress(ctx.err);
    auto lines = meets::LimitsList(dm, *meet, ids, o, progress);
    if (!lines)
        return ctx.fail(lines.error());
    const bool json = opts.has(QStringLiteral("json"));
    // With --out a printout is written instead of the table, and the written file names are
    // reported, as JSON when --json is set.
    if (opts.has(QStringLiteral("out"))) {
        PrintoutOptions p;
        p.out = opts.get(QStringLiteral("out"));
        p.json = json;
        reports::LimitsListReport report(meet->meet().name, *lines);
        reports::ReportRunner runner(report);
        runner.setProgress(progress);
        const core::Result<QStringList> files = runPrintout(runner, p);
        if (!files)
            return ctx.fail(files.error());
        writeFiles(ctx, *files, json);
        return ExitOk;
    }
    Table t({QStringLiteral("MEMBERSID"), QStringLiteral("NAME"), QStringLiteral("EVENT"), QStringLiteral("STYLE"),
             QStringLiteral("LIMIT_S"), QStringLiteral("LIMIT_L"), QStringLiteral("BEST"), QStringLiteral("BEST_POOL"),
             QStringLiteral("PLACE"), QStringLiteral("DATE"), QStringLiteral("PERCENT"), QStringLiteral("QUALIFIED")});
    for (const meets::LimitsLine &l : std::as_const(*lines)) {
        t.number(l.memberId).text(l.memberName);
        // Lines without an event number leave EVENT empty and show the line's own style text.
        if (l.eventNumber > 0)
            t.number(l.eventNumber).text(styleCode(dm.StyleInfo(l.styleId)));
        else
            t.text(QString()).text(l.styleText);
        t.time(l.limitShort, timeText(l.limitShort)).time(l.limitLong, timeText(l.limitLong)).time(l.best, timeText(l.best))
            .text(l.bestPool >= 0 ? swim::EntryTimePoolLetter(l.bestPool + 1) : QString()).text(l.meetPlace)
            .text(isoDate(l.date)).number(l.percent).flag(l.qualified);
        t.endRow();
    }
    output(ctx, t, json);
    return ExitOk;
}

// Dispatches the first argument to its verb; unknown verbs get the error text with the verb filled
// in.
int runEntries(Context &ctx, const QStringList &args)
{
    return runVerb(ctx, args, usage,
                   {{"propose", runPropose}, {"add", runAdd}, {"remove", runRemove}, {"relay", runRelay}, {"list", runList},
                    {"check", runCheck}, {"limits", runLimits}},
                   QStringLiteral("unknown verb: %1"));
}

} // namespace

// Registers the entries command with its summary and usage; of its verbs, only limits is listed in
// guiVerbs.
void registerEntryCommands(Registry &registry)
{
    Command c{QStringLiteral("entries"), QStringLiteral("entry-time proposals, individual and relay entries, checks, limits list"),
              usage, runEntries};
    c.guiVerbs = {QStringLiteral("limits")};
    registry.add(c);
}

} // namespace zirmel::cli
