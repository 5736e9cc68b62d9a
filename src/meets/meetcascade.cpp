// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/meetcascade.h"

#include "core/language.h"
#include "core/textids.h"
#include "core/tokens.h"
#include "db/dmoclub.h"

namespace zirmel::meets {

using core::Error;
using db::TOxaADOConnection;
using db::TOxaParams;

namespace {

TOxaParams meetParam(int meetId)
{
    return {{QStringLiteral("PMEET"), meetId}};
}

// Runs a single-value query bound to the meet and returns that value as an int, or the query's
// error.
core::Result<int> count(TOxaADOConnection &c, const QString &sql, int meetId)
{
    auto v = c.SelectValue(sql, QString(), 0, meetParam(meetId));
    if (!v)
        return v.error();
    return v->toInt();
}

// Runs the statements in the given order and stops at the first failure, returning its error. It
// starts no transaction, so each caller wraps it in its own.
core::Status execAll(TOxaADOConnection &c, std::initializer_list<const char *> statements, const TOxaParams &params)
{
    for (const char *sql : statements)
        if (auto r = c.ExecSQL(QString::fromLatin1(sql), params); !r)
            return r.error();
    return {};
}

// Every table with a MEETSID column besides MEETS.
constexpr const char *meetTables[] = {"SESSIONS", "EVENTS", "RESULTS", "RELAYS", "TEAMS", "JUDGES", "MEMBERSMEETS"};

// Relays of the meet that stand in no record list.
const char *const freeRelays = "select RELAYSID from RELAYS where MEETSID = :PMEET and RELAYSID not in "
                               "(select RELAYSID from RRECORDS where RELAYSID is not null)";

} // namespace

// Runs two counts, one joining RECORDS to the meet's results and one joining RRECORDS to its
// relays; either one above zero makes the answer true.
core::Result<bool> MeetHoldsRecords(TOxaADOConnection &c, int meetId)
{
    // Both record tables: a meet may hold relay records without any individual result.
    auto individual = count(c, QStringLiteral("select count(*) from RECORDS RC, RESULTS R where RC.RESULTSID = R.RESULTSID "
                                              "and R.MEETSID = :PMEET"), meetId);
    if (!individual)
        return individual.error();
    auto relay = count(c, QStringLiteral("select count(*) from RRECORDS RR, RELAYS R where RR.RELAYSID = R.RELAYSID "
                                         "and R.MEETSID = :PMEET"), meetId);
    if (!relay)
        return relay.error();
    return *individual > 0 || *relay > 0;
}

// The record check runs before the transaction, so a meet with records is refused without any
// write. The child tables are emptied first because they find their rows through subqueries on
// RESULTS, RELAYS and TEAMS; deleting those parents first would leave the splits and places with
// nothing to match them.
core::Status DeleteMeetRows(TOxaADOConnection &c, int meetId)
{
    auto records = MeetHoldsRecords(c, meetId);
    if (!records)
        return records.error();
    if (*records)
        return Error(Error::Failed, core::GetText(core::text::MeetHoldsRecords));
    db::Transaction tx(c);
    if (!tx.started())
        return tx.started();
    if (auto st = execAll(c, {
            "delete from SPLITS where RESULTSID in (select RESULTSID from RESULTS where MEETSID = :PMEET)",
            "delete from TEAMSPOS where RESULTSID in (select RESULTSID from RESULTS where MEETSID = :PMEET) "
            "or TEAMSID in (select TEAMSID from TEAMS where MEETSID = :PMEET)",
            "delete from RSPLITS where RELAYSID in (select RELAYSID from RELAYS where MEETSID = :PMEET)",
            "delete from RELAYSPOS where RELAYSID in (select RELAYSID from RELAYS where MEETSID = :PMEET)",
        }, meetParam(meetId)); !st)
        return st;
    for (const char *table : meetTables)
        if (auto r = c.ExecSQL(QStringLiteral("delete from %1 where MEETSID = :PMEET").arg(QString::fromLatin1(table)),
                               meetParam(meetId)); !r)
            return r.error();
    // MEETS goes last, after every row that names the meet.
    if (auto r = c.ExecSQL(QStringLiteral("delete from MEETS where MEETSID = :PMEET"), meetParam(meetId)); !r)
        return r.error();
    return tx.commit();
}

// Sessions, events, results and relays are applied through the data module first. Then each of the
// results, relays and teams datasets writes its pending changes if it is open, and is closed. The
// first failure returns at once and leaves the later datasets as they were.
core::Status CloseMeetDatasets(db::TDmoClub &dm)
{
    if (auto st = dm.ApplyAndCloseSessionsEvents(); !st)
        return st;
    if (auto st = dm.ApplyResults(); !st)
        return st;
    if (auto st = dm.ApplyRelays(); !st)
        return st;
    for (db::TOxaADOClientDataSet *ds : {&dm.CDSetResults(), &dm.CDSetRelays(), &dm.CDSetTeams()}) {
        if (ds->isOpen())
            if (auto st = ds->ApplyUpdates(0); !st)
                return st;
        ds->close();
    }
    return {};
}

core::Status DeleteMeet(db::TDmoClub &dm, int meetId)
{
    if (auto st = CloseMeetDatasets(dm); !st)
        return st;
    db::TOxaADOTable &meets = dm.TblMeets();
    // The list goes on at the next meet (the one before when it was the last).
    int neighbour = 0;
    if (meets.isOpen() && dm.currentMeetId() == meetId) {
        // recNo is 1-based, so row is the 0-based index of the current meet. With five meets and
        // the last one current, row is 4; there is no row 5, so the list goes on at row 3. A
        // single meet leaves neighbour at 0.
        const int row = meets.recNo() - 1;
        const int id = meets.fieldIndex(QStringLiteral("MEETSID"));
        if (row + 1 < meets.recordCount())
            neighbour = meets.valueAt(row + 1, id).toInt();
        else if (row > 0)
            neighbour = meets.valueAt(row - 1, id).toInt();
    }
    // Both tables are re-read and the caches dropped even when the delete fails. The cursor is
    // moved only after a successful delete with a neighbour found.
    const core::Status st = DeleteMeetRows(dm.connection(), meetId);
    meets.RefreshKeep();
    if (st && neighbour > 0)
        meets.locate(QStringLiteral("MEETSID"), neighbour);
    dm.TblMeetsShow().RefreshKeep();
    dm.dropCaches();
    return st;
}

// Renumbering to the same number does nothing. A number already in MEETS, or one below 1, is
// refused before any write. The MEETSID updates cover the same tables as the delete cascade.
core::Status RenumberMeetReferences(TOxaADOConnection &c, int oldId, int newId)
{
    if (oldId == newId)
        return {};
    auto used = count(c, QStringLiteral("select count(*) from MEETS where MEETSID = :PMEET"), newId);
    if (!used)
        return used.error();
    if (*used > 0 || newId < 1)
        return Error(Error::BadInput, core::GetText(core::text::MeetCannotBeSaved));
    db::Transaction tx(c);
    if (!tx.started())
        return tx.started();
    const TOxaParams ids{{QStringLiteral("PNEW"), newId}, {QStringLiteral("POLD"), oldId}};
    for (const char *table : meetTables)
        if (auto r = c.ExecSQL(QStringLiteral("update %1 set MEETSID = :PNEW where MEETSID = :POLD").arg(QString::fromLatin1(table)), ids);
            !r)
            return r.error();

    // The member filters name meets in a token list.
    auto q = c.NewQuery(QStringLiteral("select FILTERSID, MEETS from FILTERS where MEETS is not null and MEETS <> ''"));
    if (auto st = q->open(); !st)
        return st;
    // The changed lists are collected first and written only after the reading query is closed.
    // Lists with no tokens, and lists without the old number, are left untouched.
    QList<std::pair<int, QString>> changed;
    const QString oldText = QString::number(oldId);
    for (; !q->eof(); q->next()) {
        const QString list = q->asString(QStringLiteral("MEETS"));
        if (core::TokenCount(list, core::commonSeparators) == 0 || !core::TokenInList(list, core::commonSeparators, oldText))
            continue;
        changed.append({q->asInteger(QStringLiteral("FILTERSID")),
                        core::ReplaceToken(list, core::commonSeparators, oldText, QString::number(newId))});
    }
    q->close();
    for (const auto &[id, list] : std::as_const(changed))
        if (auto r = c.ExecSQL(QStringLiteral("update FILTERS set MEETS = :PMEETS where FILTERSID = :PID"),
                               {{QStringLiteral("PMEETS"), list}, {QStringLiteral("PID"), id}});
            !r)
            return r.error();

    auto last = c.SelectValue(QStringLiteral("select LASTUID from UIDTABLE where NAME = 'GEN_MEETSID'"), QString(), 0);
    if (!last)
        return last.error();
    // The counter only ever goes up: with LASTUID 20 and a new number 35 it is set to 35, while a
    // new number 10 leaves it at 20.
    if (last->toInt() < newId)
        if (auto st = c.SetCounter(QStringLiteral("GEN_MEETSID"), newId); !st)
            return st;
    return tx.commit();
}

core::Result<TypeChangeImpact> TypeChangeImpactOf(TOxaADOConnection &c, int meetId)
{
    TypeChangeImpact impact;
    // Each query is paired with the impact field it fills, so the loop fills them in order and
    // stops at the first failing query.
    struct Count
    {
        int *target;
        const char *sql;
    };
    const QString free = QString::fromLatin1(freeRelays);
    const Count counts[] = {
        {&impact.events, "select count(*) from EVENTS where MEETSID = :PMEET"},
        {&impact.sessions, "select count(*) from SESSIONS where MEETSID = :PMEET"},
        {&impact.teams, "select count(*) from TEAMS where MEETSID = :PMEET"},
        {&impact.keptRelays, "select count(*) from RELAYS where MEETSID = :PMEET and RELAYSID in "
                             "(select RELAYSID from RRECORDS)"},
    };
    for (const Count &k : counts) {
        auto n = count(c, QString::fromLatin1(k.sql), meetId);
        if (!n)
            return n.error();
        *k.target = *n;
    }
    // The free-relay select is wrapped as a derived table so it can be counted. It filters null
    // RELAYSIDs out of RRECORDS because a NOT IN over a list containing null matches no row.
    auto relays = count(c, QStringLiteral("select count(*) from (%1)").arg(free), meetId);
    if (!relays)
        return relays.error();
    impact.relays = *relays;
    return impact;
}

// Teams go together with their places. Relays go only when they stand in no record list, chosen by
// the same free-relay select that TypeChangeImpactOf counts as relays.
core::Result<int> DeleteRelaysAndTeams(TOxaADOConnection &c, int meetId)
{
    db::Transaction tx(c);
    if (!tx.started())
        return tx.started().error();
    const QString free = QString::fromLatin1(freeRelays);
    const TOxaParams p = meetParam(meetId);
    if (auto st = execAll(c, {"delete from TEAMSPOS where TEAMSID in (select TEAMSID from TEAMS where MEETSID = :PMEET)",
                              "delete from TEAMS where MEETSID = :PMEET"}, p);
        !st)
        return st.error();
    // Splits and swimmers are deleted before their relays because the free-relay select reads
    // RELAYS; once those rows are gone, it would match none of the children.
    for (const char *child : {"RSPLITS", "RELAYSPOS"})
        if (auto r = c.ExecSQL(QStringLiteral("delete from %1 where RELAYSID in (%2)").arg(QString::fromLatin1(child), free), p); !r)
            return r.error();
    auto n = c.ExecSQL(QStringLiteral("delete from RELAYS where RELAYSID in (%1)").arg(free), p);
    if (!n)
        return n.error();
    // The caller gets the value ExecSQL returned for the RELAYS delete, and only when the commit
    // succeeded.
    if (auto st = tx.commit(); !st)
        return st.error();
    return *n;
}

} // namespace zirmel::meets
