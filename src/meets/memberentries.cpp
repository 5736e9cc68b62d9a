// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/memberentries.h"

#include "core/configsettings.h"
#include "core/dateformat.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "meets/entrytexts.h"
#include "results/eresultinfo.h"

#include <QSet>

namespace zirmel::meets {

// Compares with the state taken at Load or the last Save. For an unticked row only the tick
// counts, so a leftover time is ignored. For a ticked row, a new time, pool or event number counts
// as a change.
bool MemberEntryRow::changed() const
{
    if (ticked != storedTicked)
        return true;
    if (!ticked)
        return false;
    const swim::TimeEditValue v = entryTime.value();
    return v.time != storedValue.time || v.entryTimePool != storedValue.entryTimePool
           || event.eventNumber != storedEventNumber;
}

// A missing member gives NotFound with its id appended to the text. A given penaltyCheck replaces
// the program settings' penalty test on the member's groups.
core::Result<EntryMember> ReadEntryMember(db::TDmoClub &dm, int memberId, const EntryMeet &meet,
                                          const std::function<bool(const QString &)> &penaltyCheck)
{
    auto q = dm.connection().NewQuery(QStringLiteral(
        "select LASTNAME,FIRSTNAME,SEX,BIRTHDATE,GROUPS,REGISTRATIONID,REGVALIDDATE from MEMBERS where MEMBERSID = :PMEMBER"));
    q->setParam(QStringLiteral("PMEMBER"), memberId);
    if (auto st = q->open(); !st)
        return st.error();
    if (q->eof())
        return core::Error(core::Error::NotFound, entrytexts::unknownMember() + QStringLiteral(" (%1)").arg(memberId));
    EntryMember m;
    m.id = memberId;
    m.name = db::FullName(q->asString(QStringLiteral("LASTNAME")), q->asString(QStringLiteral("FIRSTNAME")),
                          dm.upperCaseNames);
    m.sex = q->asInteger(QStringLiteral("SEX"));
    m.birthDate = q->asDateTime(QStringLiteral("BIRTHDATE"));
    // The age follows the meet's rule; Load uses it with sex to choose the member's events.
    m.age = meet.ageOf(m.birthDate);
    m.groups = q->asString(QStringLiteral("GROUPS"));
    m.registrationId = q->asString(QStringLiteral("REGISTRATIONID"));
    m.registrationValid = q->asDateTime(QStringLiteral("REGVALIDDATE"));
    m.penalised = penaltyCheck ? penaltyCheck(m.groups) : core::programSettings().isPenalised(m.groups);
    return m;
}

// Walks name order (last name, first name, id). The id makes the order total, so members with
// equal names can still be stepped through. Only the sign of step counts: -1 and -5 both go to the
// previous member.
core::Result<int> NeighbourMember(db::TDmoClub &dm, int memberId, int step)
{
    const QString sql = step < 0
        ? QStringLiteral("select M.MEMBERSID from MEMBERS M, MEMBERS C where C.MEMBERSID = :PID and "
                         "(M.LASTNAME < C.LASTNAME or (M.LASTNAME = C.LASTNAME and (M.FIRSTNAME < C.FIRSTNAME or "
                         "(M.FIRSTNAME = C.FIRSTNAME and M.MEMBERSID < C.MEMBERSID)))) "
                         "order by M.LASTNAME desc, M.FIRSTNAME desc, M.MEMBERSID desc limit 1")
        : QStringLiteral("select M.MEMBERSID from MEMBERS M, MEMBERS C where C.MEMBERSID = :PID and "
                         "(M.LASTNAME > C.LASTNAME or (M.LASTNAME = C.LASTNAME and (M.FIRSTNAME > C.FIRSTNAME or "
                         "(M.FIRSTNAME = C.FIRSTNAME and M.MEMBERSID > C.MEMBERSID)))) "
                         "order by M.LASTNAME, M.FIRSTNAME, M.MEMBERSID limit 1");
    auto v = dm.connection().SelectValue(sql, QString(), 0, {{QStringLiteral("PID"), memberId}});
    if (!v)
        return v.error();
    return v->toInt();
}

core::Result<bool> IsRecordResult(db::TDmoClub &dm, int resultId)
{
    // A result counts as a record when any RECORDS row refers to it.
    auto n = dm.connection().SelectValue(QStringLiteral("select count(*) from RECORDS where RESULTSID = :PID"), QString(), 0,
                                         {{QStringLiteral("PID"), resultId}});
    if (!n)
        return n.error();
    return n->toInt() > 0;
}

// Record results are refused before anything is deleted. SPLITS and TEAMSPOS rows go before the
// RESULTS row, so no row is left pointing at a deleted result. Any failing statement returns
// before commit.
core::Status DeleteResultRow(db::TDmoClub &dm, int resultId)
{
    auto record = IsRecordResult(dm, resultId);
    if (!record)
        return record.error();
    if (*record)
        return core::Error(core::Error::BadInput, entrytexts::resultIsRecord());
    db::Transaction t(dm.connection());
    if (!t.started())
        return t.started();
    const db::TOxaParams p{{QStringLiteral("PID"), resultId}};
    for (const char *sql : {"delete from SPLITS where RESULTSID = :PID", "delete from TEAMSPOS where RESULTSID = :PID",
                            "delete from RESULTS where RESULTSID = :PID"}) {
        if (auto r = dm.connection().ExecSQL(QString::fromLatin1(sql), p); !r)
            return r.error();
    }
    return t.commit();
}

// m_bests is owned here and works on the same data module.
MemberEntries::MemberEntries(db::TDmoClub &dm, const MeetEvents &meet)
    : m_dm(dm), m_meet(meet), m_bests(std::make_unique<results::TEResultInfo>(dm))
{
}

MemberEntries::~MemberEntries() = default;

// State is reset first, so a failed read leaves no rows and an empty member.
core::Status MemberEntries::Load(int memberId, const OrphanQuestion &ask)
{
    m_rows.clear();
    m_stopped = false;
    m_member = {};
    auto member = ReadEntryMember(m_dm, memberId, meet(), penaltyCheck);
    if (!member)
        return member.error();
    m_member = *member;
    const int club = m_dm.MemberClubAtMeet(memberId, meet().id);
    // Both club values start equal, so Save writes the club only when it is changed afterwards. A
    // club not above 0 is kept as 0.
    m_clubId = m_storedClubId = club > 0 ? club : 0;

    // One unticked row for each event open to the member's sex and age.
    for (const db::TEventInfo &event : m_meet.EventsForMember(m_member.sex, m_member.age)) {
        MemberEntryRow row;
        row.event = event;
        row.entryTime.setMeet(meet());
        row.entryTime.SetEvent(event);
        row.entryTime.SetMember(memberId, m_member.penalised);
        m_rows.append(row);
    }

    // Only entries (EVENTTYP 0) are read. Ordering by RESULTSID makes the matching below
    // repeatable.
    auto q = m_dm.connection().NewQuery(QStringLiteral(
        "select RESULTSID,STYLESID,EVENTNUMB,ENTRYTIME,ENTRYTIMEPOOL,TOTALTIME from RESULTS "
        "where EVENTTYP = 0 and MEMBERSID = :PMEMBER and MEETSID = :PMEET order by RESULTSID"));
    q->setParam(QStringLiteral("PMEMBER"), memberId);
    q->setParam(QStringLiteral("PMEET"), meet().id);
    if (auto st = q->open(); !st)
        return st;
    struct Stored
    {
        int id, style, number, time, pool, total;
    };
    QList<Stored> stored;
    for (; !q->eof(); q->next())
        stored.append({q->asInteger(QStringLiteral("RESULTSID")), q->asInteger(QStringLiteral("STYLESID")),
                       q->asInteger(QStringLiteral("EVENTNUMB")), q->asInteger(QStringLiteral("ENTRYTIME")),
                       q->asInteger(QStringLiteral("ENTRYTIMEPOOL")), q->asInteger(QStringLiteral("TOTALTIME"))});
    // All rows are collected and the query closed first, because the loop below may delete rows
    // and ask questions on the same connection.
    q->close();

    for (const Stored &s : stored) {
        MemberEntryRow *match = nullptr;
        for (MemberEntryRow &row : m_rows) {
            // A row takes one stored entry only (resultId still 0). Example: two stored entries
            // for event 5 with the same style; the first fills the row and the second becomes an
            // orphan.
            if (row.event.eventNumber == s.number && row.event.style.id == s.style && row.resultId == 0) {
                match = &row;
                break;
            }
        }
        if (match) {
            match->ticked = match->storedTicked = true;
            match->resultId = s.id;
            // hasTime comes from TOTALTIME above 0; setTicked uses it to guard unticking a swum
            // entry.
            match->hasTime = s.total > 0;
            match->storedValue = {s.time, s.pool};
            match->storedEventNumber = s.number;
            match->entryTime.setValue(match->storedValue);
            continue;
        }
        // A stored entry whose event number and style match no open event for this member.
        QString question = core::Format(entrytexts::orphanEntry(), m_member.name, meet().name, m_dm.StyleName(s.style, false));
        if (swim::IsRealTime(s.total))
            question += entrytexts::orphanHasTime();
        // Without a callback orphans are kept. Delete removes the row at once, outside Save. Stop
        // empties the rows, sets m_stopped and still returns success, so callers must check
        // m_stopped.
        const OrphanChoice choice = ask ? ask(question) : OrphanChoice::Keep;
        if (choice == OrphanChoice::Delete) {
            if (auto st = DeleteResultRow(m_dm, s.id); !st)
                return st;
        } else if (choice == OrphanChoice::Stop) {
            m_rows.clear();
            m_stopped = true;
            return {};
        }
    }
    return {};
}

core::Status MemberEntries::LoadBests()
{
    // The meet's entry periods are handed to m_bests before any bests are loaded.
    m_meet.AddEntryPeriods(*m_bests);
    // Distinct styles in row order: the set filters duplicates and the list keeps the order.
    QList<int> styles;
    QSet<int> seen;
    for (const MemberEntryRow &row : m_rows) {
        if (!seen.contains(row.event.style.id)) {
            seen.insert(row.event.style.id);
            styles << row.event.style.id;
        }
    }
    // With no rows there is nothing to load, and no query is made.
    if (styles.isEmpty())
        return {};
    if (auto st = m_bests->Load(m_member.id, styles); !st)
        return st;
    for (MemberEntryRow &row : m_rows) {
        // Each row gets three period bests for its style. Its entry time is given the all-time and
        // entry-period data to propose from.
        row.allTime = m_bests->StyleData(PeriodAllTime, row.event.style.id);
        row.entryPeriod = m_bests->StyleData(PeriodEntry, row.event.style.id);
        row.qualifying = m_bests->StyleData(PeriodQualifying, row.event.style.id);
        row.entryTime.SetStyleData(row.allTime, row.entryPeriod);
    }
    return {};
}

QString MemberEntries::noEventText() const
{
    return core::Format(entrytexts::noEventForMember(), m_member.name, meet().name);
}

// First row with that event number, or -1 if none.
int MemberEntries::rowOfEvent(int eventNumber) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].event.eventNumber == eventNumber)
            return i;
    }
    return -1;
}

MemberEntries::TickOutcome MemberEntries::setTicked(int index, bool on, const DeleteQuestion &confirm)
{
    // index must be a valid row; it is not checked.
    MemberEntryRow &row = m_rows[index];
    if (row.ticked == on)
        return TickOutcome::Unchanged;
    if (on) {
        row.ticked = true;
        // Ticking proposes an entry time from the style data loaded by LoadBests.
        row.entryTime.Propose();
        return TickOutcome::Changed;
    }
    // Unticking a stored entry that already has a time is refused if it is a record, and also if
    // the record check fails. Otherwise it needs confirmation; without a callback it is Declined.
    if (row.resultId > 0 && row.hasTime) {
        auto record = IsRecordResult(m_dm, row.resultId);
        if (!record || *record)
            return TickOutcome::RecordRefused;
        if (!confirm || !confirm(core::Format(entrytexts::deleteTimedEntry(), m_dm.StyleName(row.event.style.id, false))))
            return TickOutcome::Declined;
    }
    row.ticked = false;
    // The stored row is not touched here; Save deletes it later through plannedAction.
    row.entryTime.clear();
    return TickOutcome::Changed;
}

QList<MemberEntries::TickOutcome> MemberEntries::select(Selection selection, const DeleteQuestion &confirm, int limitPool)
{
    // Holds only refused or declined outcomes, so an empty list means every row took the
    // selection.
    QList<TickOutcome> refused;
    for (int i = 0; i < m_rows.size(); ++i) {
        bool on = false;
        switch (selection) {
        case Selection::All:
            on = true;
            break;
        case Selection::None:
            break;
        case Selection::WithResult:
            // Rows without any all-time best are unticked. None unticks every row, with the same
            // guards.
            on = m_rows[i].allTime && m_rows[i].allTime->HasAnyTime();
            break;
        case Selection::WithLimits:
            on = limits(i, limitPool).met();
            break;
        }
        const TickOutcome o = setTicked(i, on, confirm);
        if (o == TickOutcome::RecordRefused || o == TickOutcome::Declined)
            refused << o;
    }
    return refused;
}

LimitCheck MemberEntries::limits(int index, int pool) const
{
    const MemberEntryRow &row = m_rows[index];
    // The limit arrays are indexed by pool, so any value outside 0 to 4 falls back to the meet's
    // pool.
    if (pool < 0 || pool > 4)
        pool = meet().pool;
    LimitCheck c;
    const results::TEResultData *best = nullptr;
    if (row.qualifying && row.qualifying->Best(pool).hasTime())
        best = &row.qualifying->Best(pool);
    // Without a qualifying best, b is NoTime.
    const swim::SwimTime b = best ? best->time : swim::NoTime;
    c.best = b;
    const swim::SwimTime lmin = row.event.limitMin[size_t(pool)];
    const swim::SwimTime lmax = row.event.limitMax[size_t(pool)];
    if (swim::IsRealTime(lmin)) {
        c.slowerThan = lmin;
        // Met when there is no time (0) or the best is not faster than the minimum. Example: limit
        // 6000 with best 6200 is Met, with best 5900 is Missed.
        c.slowerColour = (b == 0 || b >= lmin) ? LimitColour::Met : LimitColour::Missed;
    }
    if (swim::IsRealTime(lmax)) {
        c.fasterThan = lmax;
        // Met only with a real best whose TimePercent against the faster limit reaches the meet's
        // limitCorrection.
        c.fasterColour = swim::TimePercent(lmax, b) >= meet().limitCorrection && b > 0 ? LimitColour::Met
                                                                                        : LimitColour::Missed;
    }
    // The hint reads "@time", a line break, then the date and place of the qualifying best.
    if (best)
        c.hint = u'@' + swim::FormatSwimTime(best->time).trimmed() + u'\n'
                 + core::FormatDate(false, best->eventDate.date()) + QStringLiteral(", ") + best->meetPlace;
    return c;
}

EntryAction MemberEntries::plannedAction(int index) const
{
    const MemberEntryRow &row = m_rows[index];
    // Ticked rows are updated when stored and inserted when new. Unticked rows are deleted when
    // stored, and otherwise nothing is done.
    if (!row.changed())
        return EntryAction::None;
    if (row.ticked)
        return row.resultId > 0 ? EntryAction::Update : EntryAction::Insert;
    return row.resultId > 0 ? EntryAction::Delete : EntryAction::None;
}

core::Status MemberEntries::Save()
{
    auto &c = m_dm.connection();
    // Club change and every row go in one transaction; any failure returns before commit.
    db::Transaction t(c);
    if (!t.started())
        return t.started();
    if (m_clubId != m_storedClubId) {
        if (auto st = m_dm.SetMemberClubAtMeet(m_member.id, meet().id, m_clubId); !st)
            return st;
    }
    // Ids of inserted rows, index for index with m_rows. They are applied only after commit.
    QList<int> newIds(m_rows.size(), 0);
    for (int i = 0; i < m_rows.size(); ++i) {
        const MemberEntryRow &row = m_rows[i];
        const swim::TimeEditValue v = row.entryTime.value();
        switch (plannedAction(i)) {
        case EntryAction::None:
            break;
        case EntryAction::Update: {
            auto r = c.ExecSQL(QStringLiteral("update RESULTS set EVENTNUMB = :PN, ENTRYTIME = :PE, ENTRYTIMEPOOL = :PP "
                                              "where RESULTSID = :PID"),
                               {{QStringLiteral("PN"), row.event.eventNumber},
                                {QStringLiteral("PE"), v.time},
                                {QStringLiteral("PP"), v.entryTimePool},
                                {QStringLiteral("PID"), row.resultId}});
            if (!r)
                return r.error();
            break;
        }
        case EntryAction::Insert: {
            // A new RESULTSID is drawn from the generator before the insert.
            auto id = c.NextId(QStringLiteral("GEN_RESULTSID"));
            if (!id)
                return id.error();
            // The type, time, status and rank are set, so that every reader of entries
            // ("EVENTTYP = 0") finds the row.
            auto r = c.ExecSQL(QStringLiteral(
                                   "insert into RESULTS (RESULTSID,MEMBERSID,MEETSID,STYLESID,EVENTNUMB,ENTRYTIME,ENTRYTIMEPOOL,"
                                   "EVENTTYP,TOTALTIME,RESULTTYP,RANK) values (:PID,:PMEMBER,:PMEET,:PSTYLE,:PN,:PE,:PP,0,0,0,0)"),
                               {{QStringLiteral("PID"), *id},
                                {QStringLiteral("PMEMBER"), m_member.id},
                                {QStringLiteral("PMEET"), meet().id},
                                {QStringLiteral("PSTYLE"), row.event.style.id},
                                {QStringLiteral("PN"), row.event.eventNumber},
                                {QStringLiteral("PE"), v.time},
                                {QStringLiteral("PP"), v.entryTimePool}});
            if (!r)
                return r.error();
            newIds[i] = *id;
            break;
        }
        case EntryAction::Delete:
            if (auto st = DeleteResultRow(m_dm, row.resultId); !st)
                return st;
            break;
        }
    }
    if (auto st = t.commit(); !st)
        return st;
    // Only now the rows take the written state: a failure above leaves them as typed.
    m_storedClubId = m_clubId;
    // Once committed, each row's stored state equals its current one, so changed() is false.
    // Unticked rows lose their id because their result was deleted.
    for (int i = 0; i < m_rows.size(); ++i) {
        MemberEntryRow &row = m_rows[i];
        if (newIds[i] > 0)
            row.resultId = newIds[i];
        if (!row.ticked) {
            row.resultId = 0;
            row.hasTime = false;
        }
        row.storedTicked = row.ticked;
        row.storedValue = row.entryTime.value();
        row.storedEventNumber = row.event.eventNumber;
    }
    return {};
}

} // namespace zirmel::meets
