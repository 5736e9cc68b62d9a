// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "meets/relayentries.h"
#include "results/recordnewchecker.h"
#include "swim/swimtime.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace zirmel::db {
class TDmoClub;
class TOxaADODataset;
class Transaction;
} // namespace zirmel::db

namespace zirmel::meets {

// What one run of the result writer stored.
struct ResultWriteSummary
{
    int resultsInserted = 0;
    int resultsReused = 0;      // existing rows of the meet (entries, or rows of an earlier import) updated
    int resultsSkipped = 0;     // no time, no individual style, or no known member
    int relaysInserted = 0;
    int relaysReused = 0;
    int relaysSkipped = 0;      // no time, no relay style, or no known club
    int splits = 0;
    int relaySplits = 0;
    int positions = 0;
    // New-record proposals of the results written (the check run's, sorted for the dialog).
    QList<results::RecordProposal> proposals;
};

// Stores the results of one meet: every results import writes through it.
//
//   TMeetResultInserts w(dm);
//   w.Create(meetId, deleteFirst);
//   per swimmer: w.StartMember(id); w.WriteResult(...); w.WriteSplit(...) ...
//   per club:    w.StartClub(id); w.WriteRelay(...); w.WriteRelaySplit(...); w.WriteRelayPosition(...) ...
//   auto summary = w.Finish();    // commits; then, if wanted, w.checker().Accept(summary->proposals)
//
// Create opens a savepoint, so the writer nests in the importer's own transaction (which may also
// add clubs and members); a writer destroyed without Finish rolls back everything it wrote. Errors
// are database errors: after one, the caller drops the writer.
//
// Existing rows of the meet are reused rather than doubled: a result of the member with the same
// style, round and event number (else the last one of the same style and round) is updated in
// place and its splits replaced; relays likewise by team, sex, style, round and event number, their
// splits and legs replaced. With deleteFirst the meet's results and relays go first with their
// splits, legs and team places; rows that stand in a record list stay (the record keeps them) and
// are reused by this run.
class TMeetResultInserts
{
public:
    explicit TMeetResultInserts(db::TDmoClub &dm);
    ~TMeetResultInserts();
    TMeetResultInserts(const TMeetResultInserts &) = delete;
    TMeetResultInserts &operator=(const TMeetResultInserts &) = delete;

    // Begins the transaction, reads the meet and fills the record checker's cache. An unknown meet
    // is an Error of kind NotFound (C/73).
    core::Status Create(int meetId, bool deleteFirst);

    // The swimmer of the following results. Member 0 or an unknown member is no error: the
    // results written for it are skipped. reuseExisting: the member's rows at the meet may be
    // updated (the kept record rows of a delete-first run always may).
    core::Status StartMember(int memberId, bool reuseExisting = true);
    // Stores one result of the current member; false (nothing written) for time 0, a style that
    // is not an individual style of the database, or no known member. The date is put into the
    // meet's days (ClampResultDate). reaction: the stored four-character text ("+065"); status:
    // RESULTTYP; eventType: the round (EVENTTYP 0-3).
    core::Result<bool> WriteResult(int styleId, int eventNumber, const QString &reaction, core::DateValue date,
                                   int status, int rank, swim::SwimTime time, int eventType);
    // A running time at distance metres of the last result written; ignored when either is not
    // above 0 or the last write was skipped. A second split at a distance replaces the first.
    core::Status WriteSplit(swim::SwimTime time, int distance);

    // The club of the following relays; 0 or an unknown club makes them skipped.
    core::Status StartClub(int clubId);
    // Stores one relay of the current club (team number, sex and ages of its swimmers); false for
    // time 0, a style that is not a relay style, or no known club. The date is stored as given.
    core::Result<bool> WriteRelay(int teamNumber, const TeamComposition &team, core::DateValue date, int rank,
                                  swim::SwimTime time, int eventType, int eventNumber, int styleId);
    core::Status WriteRelaySplit(swim::SwimTime time, int distance);
    // The swimmer of leg (1-10) of the last relay written; ignored when leg or member is not above
    // 0 or the last relay was skipped. A second swimmer on a leg replaces the first.
    core::Status WriteRelayPosition(int leg, int memberId, const QString &reaction);

    // Computes sex and ages of the meet's relays without them, refreshes the meet state and
    // commits. The summary carries the proposals of the results checked on the way.
    core::Result<ResultWriteSummary> Finish();

    // The writer's check run; Accept on it after Finish stores accepted proposals.
    results::RecordNewChecker &checker() { return *m_checker; }
    int meetId() const { return m_meetId; }

private:
    struct Reusable
    {
        int id = 0;
        int styleId = 0;
        int eventType = 0;
        int eventNumber = 0;
        int team = 0;
        int sex = 0;
    };
    core::Status deleteMeetRows();
    core::Status listReusable(db::TOxaADODataset &query, QList<Reusable> &list, bool relay, const QSet<int> &written);
    static int takeReusable(QList<Reusable> &list, const Reusable &wanted, bool relay);

    db::TDmoClub &m_dm;
    std::unique_ptr<db::Transaction> m_transaction;
    std::unique_ptr<results::RecordNewChecker> m_checker;
    std::unique_ptr<db::TOxaADODataset> m_qReusable, m_qInsert, m_qUpdate, m_qDeleteSplits, m_qSplit;
    std::unique_ptr<db::TOxaADODataset> m_qReusableRelays, m_qInsertRelay, m_qUpdateRelay, m_qDeleteRSplits,
        m_qDeleteLegs, m_qRelaySplit, m_qLeg;
    std::unique_ptr<db::TOxaADODataset> m_qMember, m_qClub;

    int m_meetId = 0;
    bool m_deleteFirst = false;
    core::DateValue m_minDate, m_maxDate;
    int m_pool = 0;
    int m_ageCalcType = 0;
    core::DateValue m_ageDate;

    int m_memberId = 0;         // 0: no known member
    QString m_memberName;
    int m_memberSex = 0;
    int m_memberAge = 99;
    int m_memberClub = 0;
    QList<Reusable> m_reusable;

    int m_clubId = 0;           // 0: no known club
    QString m_clubShortName;
    QList<Reusable> m_reusableRelays;

    // Rows this run wrote: a member or club started again does not reuse (overwrite) them.
    QSet<int> m_writtenResults, m_writtenRelays;
    int m_lastResult = 0;       // parent of the next splits; 0 after a skipped write
    int m_lastRelay = 0;        // parent of the next relay splits and legs
    ResultWriteSummary m_summary;
};

// The day a result of a meet is stored with: a meet without MINDATE leaves it as it is; before
// MINDATE (or no date) it is MINDATE; after a set MAXDATE it is MAXDATE.
core::DateValue ClampResultDate(core::DateValue date, core::DateValue minDate, core::DateValue maxDate);

} // namespace zirmel::meets
