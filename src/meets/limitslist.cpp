// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/limitslist.h"

#include "core/textformat.h"
#include "db/dmoclub.h"
#include "db/memberfilter.h"
#include "db/membertable.h"
#include "meets/entrytexts.h"
#include "meets/meetentries.h"
#include "results/eresultinfo.h"

#include <QHash>
#include <QSet>

namespace zirmel::meets {

namespace {

// What the list needs of a member; all members are read once, so the loop below runs no query per
// member.
struct MemberRow
{
    QString name;
    int sex = -1;
    core::DateValue birth;
};

} // namespace

core::Result<QList<LimitsLine>> LimitsList(db::TDmoClub &dm, const MeetEvents &meet, const QList<int> &memberIds,
                                           const LimitsOptions &options, core::Progress &progress)
{
    const EntryMeet &m = meet.meet();
    // Every member is read with the same statement: the styles are those of all individual events.
    QList<int> styles;
    // Each individual style appears once, in the order of its first event; relay styles and other
    // event types are left out.
    QSet<int> seen;
    for (const EntryEventRow &r : meet.rows()) {
        if (r.eventType == 0 && r.style.relayCount == 0 && !seen.contains(r.style.id)) {
            seen.insert(r.style.id);
            styles << r.style.id;
        }
    }
    QHash<int, MemberRow> members;
    {
        auto q = dm.connection().NewQuery(QStringLiteral("select MEMBERSID,LASTNAME,FIRSTNAME,SEX,BIRTHDATE from MEMBERS"));
        if (auto st = q->open(); !st)
            return st.error();
        for (; !q->eof(); q->next())
            members.insert(q->asInteger(QStringLiteral("MEMBERSID")),
                           {db::FullName(q->asString(QStringLiteral("LASTNAME")), q->asString(QStringLiteral("FIRSTNAME")),
                                         dm.upperCaseNames),
                            q->asInteger(QStringLiteral("SEX")), q->asDateTime(QStringLiteral("BIRTHDATE"))});
    }
    results::TEResultInfo bests(dm);
    // The qualifying period alone, as the entry window's third period.
    results::TEResultInfo periods(dm);
    meet.AddEntryPeriods(periods);
    bests.AddPeriod(periods.Period(PeriodQualifying).end(), periods.Period(PeriodQualifying).start());

    QList<LimitsLine> lines;
    int done = 0;
    for (int memberId : memberIds) {
        // Cancelling discards every line built so far and returns a Cancelled error.
        if (progress.cancelled())
            return core::Error(core::Error::Cancelled, QStringLiteral("cancelled"));
        progress.setValue(++done, memberIds.size());
        const auto mit = members.constFind(memberId);
        // Ids with no MEMBERS row, and members with no event for their sex and age at the meet,
        // get no line at all.
        if (mit == members.cend())
            continue;
        const QList<db::TEventInfo> events = meet.EventsForMember(mit->sex, m.ageOf(mit->birth));
        if (events.isEmpty())
            continue;
        if (!styles.isEmpty()) {
            if (auto st = bests.Load(memberId, styles); !st)
                return st.error();
        }
        QList<LimitsLine> memberLines;
        int highest = 0;
        for (const db::TEventInfo &e : events) {
            const results::TEResultStyleData *data = bests.StyleData(0, e.style.id);
            LimitsLine line;
            line.memberId = memberId;
            line.memberName = mit->name;
            line.eventNumber = e.eventNumber;
            line.styleId = e.style.id;
            line.styleText = dm.StyleName(e.style.id, false);
            line.limitShort = e.limitMax[0];
            line.limitLong = e.limitMax[1];
            int p = -1;
            int pool = -1;
            // Only pools 0 and 1 are tried, and a limit of 0 or less means that pool has no limit.
            // The pool with the higher percentage wins. Because p starts at -1, the first limited
            // pool is taken even at 0%, and the strict > keeps pool 0 on a tie. Limits giving 95
            // in the short pool and 97 in the long pool choose pool 1 at 97.
            for (int candidate = 0; candidate <= 1; ++candidate) {
                if (e.limitMax[size_t(candidate)] <= 0)
                    continue;
                const swim::SwimTime b = data ? data->Best(candidate).time : swim::NoTime;
                const int q = swim::TimePercent(e.limitMax[size_t(candidate)], b);
                if (q > p) {
                    p = q;
                    pool = candidate;
                }
            }
            line.limited = pool >= 0;
            if (line.limited) {
                line.percent = p;
                // With a limit correction of 90, a percentage of 95 is qualified but not
                // highlighted; 100 or more is both.
                line.qualified = p >= m.limitCorrection;
                line.highlighted = p >= 100;
            } else {
                // An event without limits is listed only with withUnlimited. It then counts as
                // 100% and qualified, and its best is taken from the pool chosen by points,
                // provided that pool is 0 or 1.
                if (!options.withUnlimited)
                    continue;
                line.percent = 100;
                line.qualified = true;
                line.highlighted = true;
                const int byPoints = data ? data->BestPoolByPoints() : -1;
                pool = byPoints == 0 || byPoints == 1 ? byPoints : -1;
            }
            // The best time, place and date are filled only when the chosen pool has a time;
            // otherwise the line keeps NoTime and bestPool -1.
            if (pool >= 0 && data && data->Best(pool).hasTime()) {
                const results::TEResultData &best = data->Best(pool);
                line.best = best.time;
                line.bestPool = pool;
                line.meetPlace = best.meetPlace;
                line.date = best.eventDate;
            }
            // An unlimited event listed at 100% also raises highest, so that event alone keeps the
            // member off the no-limit line.
            highest = std::max(highest, line.percent);
            if (line.qualified)
                memberLines.append(line);
        }
        // No line reached the correction, so the member's event lines are dropped. In their place
        // comes one line with event 0, the C/71 text and the highest percentage, or nothing at all
        // with onlyWithLimit. Without withUnlimited, a member whose events all lack limits ends
        // here with 0% whenever the correction is above 0.
        if (highest < m.limitCorrection) {
            if (options.onlyWithLimit)
                continue;
            LimitsLine line;
            line.memberId = memberId;
            line.memberName = mit->name;
            line.styleText = core::Format(entrytexts::noLimitMet(), highest);
            line.percent = highest;
            lines.append(line);
            continue;
        }
        lines.append(memberLines);
    }
    return lines;
}

// With no filter name, the active members come straight from SQL, ordered by name with the id
// breaking ties. Otherwise the stored filter is run through a member table and walked pass by
// pass, entry by entry and member by member; a member met again keeps only its first position.
core::Result<QList<int>> LimitsListMembers(db::TDmoClub &dm, const QString &filterName)
{
    if (filterName.isEmpty())
        return dm.connection().SelectIntegers(
            QStringLiteral("select MEMBERSID from MEMBERS where ACTIVE <> 0 order by LASTNAME, FIRSTNAME, MEMBERSID"));
    auto reference = db::StoredFilterReference(dm, filterName);
    if (!reference)
        return reference.error();
    db::TMemberTable table(dm);
    auto run = table.Run(*reference);
    if (!run)
        return run.error();
    QList<int> ids;
    QSet<int> done;
    table.StartPasses();
    while (table.NextPass())
        for (bool e = table.FirstEntry(); e; e = table.NextEntry())
            for (bool mem = table.FirstMember(); mem; mem = table.NextMember()) {
                const int id = table.currentMemberId();
                if (!done.contains(id)) {
                    done.insert(id);
                    ids << id;
                }
            }
    return ids;
}

} // namespace zirmel::meets
