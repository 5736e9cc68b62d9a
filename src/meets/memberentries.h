// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "db/infos.h"
#include "meets/meetentries.h"
#include "meets/meetentrytime.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::results {
class TEResultInfo;
class TEResultStyleData;
}

namespace zirmel::meets {

// The member an entry window works for.
struct EntryMember
{
    int id = 0;
    QString name;               // last name, first name
    int sex = -1;
    core::DateValue birthDate;
    int age = 99;               // age for the meet
    QString groups;
    QString registrationId;
    core::DateValue registrationValid;
    bool penalised = false;     // the entry-time correction groups hold the member
};

// Colour of a limit label.
enum class LimitColour { Plain, Met, Missed };

// The limit check of one row against one pool.
struct LimitCheck
{
    swim::SwimTime slowerThan = swim::NoTime;   // LIMITMIN of the pool (10 or less: none, "-")
    LimitColour slowerColour = LimitColour::Plain;
    swim::SwimTime fasterThan = swim::NoTime;   // LIMITMAX of the pool
    LimitColour fasterColour = LimitColour::Plain;
    swim::SwimTime best = swim::NoTime;         // qualifying-period best in the pool
    QString hint;                               // "@1:05.30\n12.03.2026, Bern", empty without a best
    bool met() const { return slowerColour != LimitColour::Missed && fasterColour != LimitColour::Missed; }
};

// One event row of the individual entry window.
struct MemberEntryRow
{
    db::TEventInfo event;
    TMeetEntryTime entryTime;
    bool ticked = false;
    int resultId = 0;           // the stored entry, 0 when there is none
    bool hasTime = false;       // the stored entry already has a final time
    // As loaded or last written: only rows that differ from this are written.
    bool storedTicked = false;
    swim::TimeEditValue storedValue;
    int storedEventNumber = 0;
    const results::TEResultStyleData *allTime = nullptr;
    const results::TEResultStyleData *entryPeriod = nullptr;
    const results::TEResultStyleData *qualifying = nullptr;

    bool changed() const;
};

// What the OK of the window does to one row.
enum class EntryAction { None, Insert, Update, Delete };

// The individual entries of one member at one meet: rows of the events the member may swim,
// the stored entries, ticking with its rules, limits, and the write of the changed rows.
class MemberEntries
{
public:
    MemberEntries(db::TDmoClub &dm, const MeetEvents &meet);
    ~MemberEntries();
    MemberEntries(const MemberEntries &) = delete;
    MemberEntries &operator=(const MemberEntries &) = delete;

    // How an entry without a fitting row is dealt with.
    enum class OrphanChoice { Delete, Keep, Stop };
    // Asked with the question text (C/226, plus C/227 for an entry with a time).
    using OrphanQuestion = std::function<OrphanChoice(const QString &question)>;
    // Whether the member's groups hold the correction flag (default: the program settings).
    std::function<bool(const QString &groups)> penaltyCheck;

    // Reads the member, builds the rows and ticks the stored entries. An unknown member is an
    // Error (C/16). Stop leaves the editor without rows (stopped() is true). Deleting an orphan
    // deletes its splits and team places, and is refused for a record.
    core::Status Load(int memberId, const OrphanQuestion &ask);
    // Fills the collector with the three periods and the rows' styles and gives each row its data.
    core::Status LoadBests();

    const EntryMeet &meet() const { return m_meet.meet(); }
    const MeetEvents &meetEvents() const { return m_meet; }
    const EntryMember &member() const { return m_member; }
    bool stopped() const { return m_stopped; }
    // C/58 when the member may swim no event.
    QString noEventText() const;
    QList<MemberEntryRow> &rows() { return m_rows; }
    const QList<MemberEntryRow> &rows() const { return m_rows; }
    // Index of the row of an event number (the first one); -1 when there is none.
    int rowOfEvent(int eventNumber) const;
    results::TEResultInfo &bests() { return *m_bests; }

    int clubId() const { return m_clubId; }
    void setClubId(int clubId) { m_clubId = clubId; }

    // Ticking and unticking with the window's rules.
    enum class TickOutcome { Changed, Unchanged, RecordRefused, Declined };
    // Asked before unticking an entry that has a time, with the C/77 text; false keeps it.
    using DeleteQuestion = std::function<bool(const QString &question)>;
    TickOutcome setTicked(int row, bool on, const DeleteQuestion &confirm);
    // "Alle", "Keine", "Alle mit Resultat", "Alle mit Limite": tick exactly the chosen rows.
    enum class Selection { All, None, WithResult, WithLimits };
    // Outcomes of the rows that could not follow (a record, a declined question).
    QList<TickOutcome> select(Selection selection, const DeleteQuestion &confirm, int limitPool = -1);

    // The limit check of a row against a pool (-1: the meet's pool).
    LimitCheck limits(int row, int pool = -1) const;

    // What OK would do per row.
    EntryAction plannedAction(int row) const;
    // OK: the club at the meet when it changed and every changed row, in one transaction. On
    // failure nothing is written and the rows keep what was typed.
    core::Status Save();

private:
    core::Status deleteEntry(int resultId);

    db::TDmoClub &m_dm;
    const MeetEvents &m_meet;
    EntryMember m_member;
    QList<MemberEntryRow> m_rows;
    std::unique_ptr<results::TEResultInfo> m_bests;
    int m_clubId = 0;
    int m_storedClubId = 0;
    bool m_stopped = false;
};

// Whether a result stands in a record list (RECORDS rows).
core::Result<bool> IsRecordResult(db::TDmoClub &dm, int resultId);
// Deletes an entry or result with its splits and team places; a record is refused (C/78).
core::Status DeleteResultRow(db::TDmoClub &dm, int resultId);
// The member before (step -1) or after (step 1) this one in name order; 0 when there is none.
core::Result<int> NeighbourMember(db::TDmoClub &dm, int memberId, int step);
// Reads a member for the entry work (C/16 when unknown).
core::Result<EntryMember> ReadEntryMember(db::TDmoClub &dm, int memberId, const EntryMeet &meet,
                                          const std::function<bool(const QString &)> &penaltyCheck);

} // namespace zirmel::meets
