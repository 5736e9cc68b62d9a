// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/resultedit.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "meets/meetresultinserts.h"
#include "meets/meetstate.h"
#include "results/recordnewchecker.h"

namespace zirmel::meets {

using core::Error;

// Updates the first split at fullDistance, or appends one. For example, splits {50: 3000} with
// fullDistance 100 and total 6200 become {50: 3000, 100: 6200}.
void SplitFromTotal(SplitList &splits, int fullDistance, swim::SwimTime total)
{
    for (auto &s : splits)
        if (s.first == fullDistance) {
            s.second = total;
            return;
        }
    splits.append({fullDistance, total});
}

// The reverse of SplitFromTotal: the first split at fullDistance gives the total. Without such a
// split, total is returned unchanged.
swim::SwimTime TotalFromSplit(const SplitList &splits, int fullDistance, swim::SwimTime total)
{
    for (const auto &s : splits)
        if (s.first == fullDistance)
            return s.second;
    return total;
}

// Reads a RESULTS row with its splits in distance order. An unknown id gives a NotFound error. The
// club comes from MemberClubAtMeet.
core::Result<NewResult> LoadResult(db::TDmoClub &dm, int resultId)
{
    auto q = dm.connection().NewQuery(QStringLiteral("select * from RESULTS where RESULTSID = :PID"));
    q->setParam(QStringLiteral("PID"), resultId);
    if (auto st = q->open(); !st)
        return st.error();
    if (q->eof())
        return Error(Error::NotFound, QStringLiteral("Unbekanntes Resultat (%1).").arg(resultId));
    NewResult r;
    r.id = resultId;
    r.meetId = q->asInteger(QStringLiteral("MEETSID"));
    r.memberId = q->asInteger(QStringLiteral("MEMBERSID"));
    r.styleId = q->asInteger(QStringLiteral("STYLESID"));
    r.time = q->asInteger(QStringLiteral("TOTALTIME"));
    r.round = q->asInteger(QStringLiteral("EVENTTYP"));
    r.status = q->asInteger(QStringLiteral("RESULTTYP"));
    r.rank = q->asInteger(QStringLiteral("RANK"));
    r.date = q->asDateTime(QStringLiteral("EVENTDATE"));
    r.reaction = q->asString(QStringLiteral("REACTIONTIME"));
    // The row query is closed before the splits query runs on the same connection.
    q->close();
    auto splits = dm.connection().NewQuery(QStringLiteral("select DISTANCE, SPLITTIME from SPLITS where RESULTSID = :PID order by DISTANCE"));
    splits->setParam(QStringLiteral("PID"), resultId);
    if (auto st = splits->open(); !st)
        return st.error();
    for (; !splits->eof(); splits->next())
        r.splits.append({splits->asInteger(QStringLiteral("DISTANCE")), splits->asInteger(QStringLiteral("SPLITTIME"))});
    const int club = dm.MemberClubAtMeet(r.memberId, r.meetId);
    // A club of 0 or below becomes 0, so clubId > 0 means a known club. SaveResult uses the same
    // test.
    r.clubId = club > 0 ? club : 0;
    return r;
}

// Checks the member, the meet and the style first. It then writes the club, the result row, its
// splits, its record entries and the meet states in one transaction. The checker is queued only
// after a successful commit.
core::Result<int> SaveResult(db::TDmoClub &dm, const NewResult &in, results::RecordNewChecker *checker)
{
    db::TOxaADOConnection &c = dm.connection();
    const db::TOxaParams pm{{QStringLiteral("PID"), in.memberId}};
    // The count runs even for an id of 0 or below. Such an id and an unknown member both give the
    // same error.
    auto member = c.SelectValue(QStringLiteral("select count(*) from MEMBERS where MEMBERSID = :PID"), QString(), 0, pm);
    if (!member)
        return member.error();
    if (in.memberId <= 0 || member->toInt() == 0)
        return Error(Error::NotFound, core::GetText(core::text::UnknownMemberNumber));
    auto meet = c.NewQuery(QStringLiteral("select MINDATE, MAXDATE from MEETS where MEETSID = :PID"));
    meet->setParam(QStringLiteral("PID"), in.meetId);
    if (auto st = meet->open(); !st)
        return st.error();
    // A meet id of 0 or below, or one missing from MEETS, is refused the same way.
    if (in.meetId <= 0 || meet->eof())
        return Error(Error::NotFound, core::GetText(core::text::UnknownMeetNumber));
    // The date is kept within the meet's dates. MINDATE and MAXDATE are read before the query is
    // closed.
    const core::DateValue date = ClampResultDate(in.date, meet->asDateTime(QStringLiteral("MINDATE")),
                                                 meet->asDateTime(QStringLiteral("MAXDATE")));
    meet->close();
    // The style must be in the style table and must not be a relay. A styleId of 0 or below skips
    // the lookup.
    const swim::StyleRow *style = in.styleId > 0 ? dm.styles().row(in.styleId) : nullptr;
    if (!style || style->style.isRelay())
        return Error(Error::BadInput, QStringLiteral("Unbekannte Disziplin (%1).").arg(in.styleId));

    SplitList splits = in.splits;
    swim::SwimTime time = in.time;
    const int full = style->style.totalMetres();
    // Keeps the total and the split at the full distance in step. A time of 0 takes that split,
    // and stays 0 without one. Any other time overwrites or adds that split. For example, 100 m
    // with time 0 and splits {50: 3000, 100: 6200} stores 6200.
    if (time == 0)
        time = TotalFromSplit(splits, full, time);
    else
        SplitFromTotal(splits, full, time);

    // Every write from here runs inside t. Each failure returns before the commit.
    db::Transaction t(c);
    if (!t.started())
        return t.started().error();
    // The club at the meet is written only when one is given, so 0 leaves the stored club alone.
    if (in.clubId > 0)
        if (auto st = dm.SetMemberClubAtMeet(in.memberId, in.meetId, in.clubId); !st)
            return st.error();
    // Holds the meet the result belonged to before an update. A result moved to another meet then
    // refreshes the state of both meets.
    int oldMeet = 0;
    core::Result<int> id = in.id;
    // Shared by the update and the insert. The insert adds the new id, event number 0 and entry
    // time 0.
    const db::TOxaParams values{{QStringLiteral("PMEETSID"), in.meetId}, {QStringLiteral("PMEMBERSID"), in.memberId},
                                {QStringLiteral("PSTYLESID"), in.styleId}, {QStringLiteral("PTOTALTIME"), time},
                                {QStringLiteral("PREACTIONTIME"), in.reaction}, {QStringLiteral("PRANK"), in.rank},
                                {QStringLiteral("PEVENTTYP"), in.round}, {QStringLiteral("PRESULTTYP"), in.status},
                                {QStringLiteral("PEVENTDATE"), date.days()}};
    if (in.id > 0) {
        // The default -1 tells a missing row apart from any stored MEETSID, including 0.
        auto before = c.SelectValue(QStringLiteral("select MEETSID from RESULTS where RESULTSID = :PID"), QString(), -1,
                                    {{QStringLiteral("PID"), in.id}});
        if (!before)
            return before.error();
        if (before->toInt() < 0)
            return Error(Error::NotFound, QStringLiteral("Unbekanntes Resultat (%1).").arg(in.id));
        oldMeet = before->toInt();
        auto update = c.NewUpdate(QStringLiteral("RESULTS"), QStringLiteral("MEETSID,MEMBERSID,STYLESID,TOTALTIME,REACTIONTIME,RANK,"
                                                                            "EVENTTYP,RESULTTYP,EVENTDATE"),
                                  QStringLiteral("RESULTSID = :PID"));
        update->setParams(values);
        update->setParam(QStringLiteral("PID"), in.id);
        if (auto r = update->execSQL(); !r)
            return r.error();
        // Old splits are deleted so that splits removed from the list disappear. The current list
        // is inserted below.
        if (auto r = c.ExecSQL(QStringLiteral("delete from SPLITS where RESULTSID = :PID"), {{QStringLiteral("PID"), in.id}}); !r)
            return r.error();
    } else {
        // A new result takes its id from the generator GEN_RESULTSID.
        id = c.NextId(QStringLiteral("GEN_RESULTSID"));
        if (!id)
            return id;
        auto insert = c.NewInsert(QStringLiteral("RESULTS"), QStringLiteral("RESULTSID,MEETSID,MEMBERSID,STYLESID,EVENTNUMB,ENTRYTIME,"
                                                                            "TOTALTIME,REACTIONTIME,RANK,EVENTTYP,RESULTTYP,EVENTDATE"));
        insert->setParams(values);
        insert->setParams({{QStringLiteral("PRESULTSID"), *id}, {QStringLiteral("PEVENTNUMB"), 0}, {QStringLiteral("PENTRYTIME"), 0}});
        if (auto r = insert->execSQL(); !r)
            return r.error();
    }
    // "insert or replace" means a distance that appears twice in the list keeps its last time
    // instead of failing. Distances of 0 or below are skipped.
    auto split = c.NewQuery(QStringLiteral("insert or replace into SPLITS (RESULTSID,DISTANCE,SPLITTIME) values (:PID,:PDIST,:PTIME)"));
    for (const auto &[distance, at] : std::as_const(splits)) {
        if (distance <= 0)
            continue;
        split->setParams({{QStringLiteral("PID"), *id}, {QStringLiteral("PDIST"), distance}, {QStringLiteral("PTIME"), at}});
        if (auto r = split->execSQL(); !r)
            return r.error();
    }
    // Record entries are written only when in.records is set. StoreRecordEntries starts its own
    // db::Transaction on the same connection.
    if (in.records)
        if (auto st = StoreRecordEntries(dm, *id, false, *in.records); !st)
            return st.error();
    if (auto st = RefreshMeetState(dm, in.meetId); !st)
        return st.error();
    if (oldMeet > 0 && oldMeet != in.meetId)
        if (auto st = RefreshMeetState(dm, oldMeet); !st)
            return st.error();
    if (auto st = t.commit(); !st)
        return st.error();
    // The result is queued only after the commit has succeeded; an earlier failure queues nothing.
    if (checker)
        checker->QueueResult(*id);
    return *id;
}

// A failed count reads as "no lists".
bool HasRecordLists(db::TDmoClub &dm)
{
    auto lists = dm.connection().SelectValue(QStringLiteral("select count(*) from RECORDLISTS"), QString(), 0);
    return lists && lists->toInt() > 0;
}

// Returns one entry per record list, sorted by SORTCODE and then name. The left join keeps the
// lists that do not hold the result, with checked false and approved unset.
core::Result<QList<RecordEntry>> ReadRecordEntries(db::TDmoClub &dm, int id, bool relay)
{
    const QString table = relay ? QStringLiteral("RRECORDS") : QStringLiteral("RECORDS");
    const QString key = relay ? QStringLiteral("RELAYSID") : QStringLiteral("RESULTSID");
    auto q = dm.connection().NewQuery(QStringLiteral("select L.RECORDLISTSID as LISTID, L.NAME as LISTNAME, R.APPROVED as APPROVED, "
                                                     "R.COMMENT as COMMENT, R.%1 as LINKED from RECORDLISTS L left join %2 R on "
                                                     "R.RECORDLISTSID = L.RECORDLISTSID and R.%1 = :PID order by L.SORTCODE, L.NAME")
                                          .arg(key, table));
    q->setParam(QStringLiteral("PID"), id);
    if (auto st = q->open(); !st)
        return st.error();
    QList<RecordEntry> list;
    for (; !q->eof(); q->next()) {
        const int listId = q->asInteger(QStringLiteral("LISTID"));
        // LINKED is null when the join found no row for this id, so the result is not in that
        // list.
        const bool linked = !q->isNull(QStringLiteral("LINKED"));
        // A result standing twice in a list shows once.
        if (!list.isEmpty() && list.last().listId == listId)
            continue;
        RecordEntry e;
        e.listId = listId;
        e.listName = q->asString(QStringLiteral("LISTNAME"));
        e.checked = linked;
        e.approved = linked ? q->asDateTime(QStringLiteral("APPROVED")) : core::DateValue();
        e.comment = q->asString(QStringLiteral("COMMENT"));
        list.append(e);
    }
    return list;
}

// For each entry, an unchecked one deletes the row, and a checked one updates it or, if none
// exists, inserts it. Lists missing from entries are left untouched.
core::Status StoreRecordEntries(db::TDmoClub &dm, int id, bool relay, const QList<RecordEntry> &entries)
{
    db::TOxaADOConnection &c = dm.connection();
    const QString table = relay ? QStringLiteral("RRECORDS") : QStringLiteral("RECORDS");
    const QString key = relay ? QStringLiteral("RELAYSID") : QStringLiteral("RESULTSID");
    db::Transaction t(c);
    if (!t.started())
        return t.started();
    for (const RecordEntry &e : entries) {
        // An unset approval date is stored as today. Only the update and the insert use it.
        const db::TOxaParams p{{QStringLiteral("PID"), id}, {QStringLiteral("PLIST"), e.listId},
                               {QStringLiteral("PAPPROVED"), (e.approved.isSet() ? e.approved : core::DateValue::today()).days()},
                               {QStringLiteral("PCOMMENT"), e.comment}};
        if (!e.checked) {
            if (auto r = c.ExecSQL(QStringLiteral("delete from %1 where %2 = :PID and RECORDLISTSID = :PLIST").arg(table, key), p); !r)
                return r.error();
            continue;
        }
        auto r = c.ExecSQL(QStringLiteral("update %1 set APPROVED = :PAPPROVED, COMMENT = :PCOMMENT where %2 = :PID and "
                                          "RECORDLISTSID = :PLIST").arg(table, key), p);
        if (!r)
            return r.error();
        // *r counts the updated rows. 0 means the result is not yet in that list, so a row is
        // inserted with a new id. The id column is the table name plus "ID", for example RECORDSID
        // or RRECORDSID.
        if (*r > 0)
            continue;
        auto next = c.NextId(relay ? QStringLiteral("GEN_RRECORDSID") : QStringLiteral("GEN_RECORDSID"));
        if (!next)
            return next.error();
        auto ins = c.ExecSQL(QStringLiteral("insert into %1 (%1ID, %2, RECORDLISTSID, APPROVED, COMMENT) values "
                                            "(:PNEW, :PID, :PLIST, :PAPPROVED, :PCOMMENT)").arg(table, key),
                             db::TOxaParams(p) << std::pair{QStringLiteral("PNEW"), QVariant(*next)});
        if (!ins)
            return ins.error();
    }
    return t.commit();
}

core::Result<bool> ResultInRecordList(db::TDmoClub &dm, int id, bool relay)
{
    auto n = dm.connection().SelectValue(relay ? QStringLiteral("select count(*) from RRECORDS where RELAYSID = :PID")
                                               : QStringLiteral("select count(*) from RECORDS where RESULTSID = :PID"),
                                         QString(), 0, {{QStringLiteral("PID"), id}});
    if (!n)
        return n.error();
    return n->toInt() > 0;
}

// Deletes one result or relay with its dependent rows. A row that stands in a record list is
// refused unless removeRecordEntries is set.
core::Status DeleteResultRow(db::TDmoClub &dm, int id, bool relay, bool removeRecordEntries)
{
    db::TOxaADOConnection &c = dm.connection();
    const db::TOxaParams p{{QStringLiteral("PID"), id}};
    // The default -1 marks a missing row, since a stored MEETSID can be 0.
    auto meet = c.SelectValue(relay ? QStringLiteral("select MEETSID from RELAYS where RELAYSID = :PID")
                                    : QStringLiteral("select MEETSID from RESULTS where RESULTSID = :PID"),
                              QString(), -1, p);
    if (!meet)
        return meet.error();
    if (meet->toInt() < 0)
        return Error(Error::NotFound, relay ? QStringLiteral("Unbekannte Staffel (%1).").arg(id)
                                            : QStringLiteral("Unbekanntes Resultat (%1).").arg(id));
    auto record = ResultInRecordList(dm, id, relay);
    if (!record)
        return record.error();
    if (*record && !removeRecordEntries)
        return Error(Error::BadInput, core::GetText(core::text::RecordResultCannotBeDeleted));
    db::Transaction t(c);
    if (!t.started())
        return t.started();
    // Dependent rows are deleted first: splits, team or leg positions and record entries, and then
    // the RESULTS or RELAYS row itself.
    const char *const resultSql[] = {"delete from SPLITS where RESULTSID = :PID", "delete from TEAMSPOS where RESULTSID = :PID",
                                     "delete from RECORDS where RESULTSID = :PID", "delete from RESULTS where RESULTSID = :PID"};
    const char *const relaySql[] = {"delete from RSPLITS where RELAYSID = :PID", "delete from RELAYSPOS where RELAYSID = :PID",
                                    "delete from RRECORDS where RELAYSID = :PID", "delete from RELAYS where RELAYSID = :PID"};
    for (const char *sql : relay ? relaySql : resultSql)
        if (auto r = c.ExecSQL(QString::fromLatin1(sql), p); !r)
            return r.error();
    // The meet state is refreshed only for a positive MEETSID.
    if (meet->toInt() > 0)
        if (auto st = RefreshMeetState(dm, meet->toInt()); !st)
            return st.error();
    return t.commit();
}

} // namespace zirmel::meets
