// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/oxacontainers.h"
#include "core/result.h"
#include "swim/swimtime.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::results {

// One proposal of a check run: a result (or relay) that equals or beats the current record of a
// slot.
struct TRecordNewData
{
    int id = 0;             // RESULTSID, or RELAYSID for a relay style
    int sex = 0;
    int pool = 0;
    QString text;           // the swimmer's name; for a relay the club's short name and the sex
};

// The current records of one style in one list: a time per sex (0, 1) and course (0..4), 0 where
// the list has none, and the proposals of each cell.
struct TRecordCache
{
    int styleId = 0;
    std::array<std::array<swim::SwimTime, 5>, 2> times{};
    std::array<std::array<QList<TRecordNewData>, 5>, 2> proposals;
};

struct TRecordListCache
{
    int listId = 0;
    QList<TRecordCache> styles;     // in order of first appearance

    TRecordCache &style(int styleId);
    const TRecordCache *findStyle(int styleId) const;
};

// A proposal as the "Neue Rekorde" dialog shows and accepts it.
struct RecordProposal
{
    int listId = 0;
    QString listCode;
    QString listName;
    int styleId = 0;
    bool relay = false;
    int sex = 0;
    int pool = 0;
    swim::SwimTime time = 0;        // the cell's time: the best of the run
    int id = 0;
    QString text;
    QString sortKey;                // men before women, styles in list order, then courses
};

// A check run: results and relays are checked against the current records of every record list,
// held in a cache filled once when the run starts; so the results of a whole meet are also
// checked against each other. A strictly faster time replaces the proposals of its slot, an equal
// time joins them, slower times are ignored; a slot without a record never yields a proposal.
class RecordNewChecker
{
public:
    explicit RecordNewChecker(db::TDmoClub &dm) : m_dm(dm) {}

    db::TDmoClub &dataModule() const { return m_dm; }

    // Reads the lists and the current records of all lists; called once, before checking.
    core::Status FillCache();
    bool cacheFilled() const { return m_filled; }

    void QueueResult(int resultId) { m_results.add(resultId); }
    void QueueRelay(int relayId) { m_relays.add(relayId); }
    // Queues every result and relay of a meet that has a real time; how many were queued. An
    // Error of kind NotFound when there is no such meet.
    core::Result<int> QueueMeet(int meetId);
    int queuedCount() const { return m_results.count() + m_relays.count(); }
    // Checks every queued id, read in batches of at most 200, and empties the queues. The club of
    // a result is the one swum for at the meet (the member's own club when the meet has no entry
    // for the swimmer); a relay passes its oldest and youngest swimmer's ages.
    core::Status CheckQueued();
    // Checks one result: time, shown text, the two ages that must both lie in a list's age range,
    // the club swum for, pool, sex and style. A list with a club takes only results of that club.
    void Check(int id, swim::SwimTime time, const QString &text, int ageA, int ageB, int clubId, int pool, int sex,
               int styleId);

    // Every proposal, sorted for the dialog.
    QList<RecordProposal> Proposals() const;
    int ProposalCount() const;
    // Stores the accepted proposals as entries of their lists (approved today), all in one
    // transaction; a result already standing in the list adds nothing. Returns the entries added.
    core::Result<int> Accept(const QList<RecordProposal> &accepted);

    // The cached record time of a slot; 0 when there is none.
    swim::SwimTime CachedTime(int listId, int styleId, int sex, int pool) const;
    // The number of ids each statement of CheckQueued read, in order.
    const QList<int> &batchSizes() const { return m_batches; }

private:
    struct ListRule
    {
        int club = 0;
        int minAge = 0;
        int maxAge = 99;
        QString code;
        QString name;
    };
    TRecordListCache &listCache(int listId);
    core::Status checkResults();
    core::Status checkRelays();

    db::TDmoClub &m_dm;
    bool m_filled = false;
    QHash<int, ListRule> m_rules;
    QList<TRecordListCache> m_cache;
    core::TOxaIntegerSet m_results;
    core::TOxaIntegerSet m_relays;
    QList<int> m_batches;
};

} // namespace zirmel::results
