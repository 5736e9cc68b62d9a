// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The data module's queries about the people of a meet: their club there, the participants,
// the members and styles of a meet, and the duties (JUDGES).
#include "db/dmoclub.h"

#include "core/tokens.h"
#include "db/schema.h"

#include <algorithm>

namespace zirmel::db {

using core::Error;

namespace {

// Builds a TOxaParams list from name/value pairs in the order given, turning each Latin-1 name
// into a QString; every query in this file binds its parameters through it.
TOxaParams ids(std::initializer_list<std::pair<const char *, int>> values)
{
    TOxaParams p;
    for (const auto &[name, v] : values)
        p.append({QString::fromLatin1(name), v});
    return p;
}

} // namespace

// ---------------------------------------------------------------- club at a meet

int TDmoClub::MemberClubAtMeet(int memberId, int meetId)
{
    // The member's club for this particular meet comes first; only if that is missing does the
    // member's own club in MEMBERS apply.
    auto atMeet = m_connection.SelectValue(QStringLiteral("select CLUBSID from MEMBERSMEETS where MEMBERSID = :PMEMBER and MEETSID = :PMEET"),
                                           QString(), -1, ids({{"PMEMBER", memberId}, {"PMEET", meetId}}));
    // A stored club of 0 or below counts as not set, as does a failed lookup; for example, a
    // MEMBERSMEETS row with CLUBSID 0 falls through to CLUBSID1.
    if (atMeet && atMeet->toInt() > 0)
        return atMeet->toInt();
    auto own = m_connection.SelectValue(QStringLiteral("select CLUBSID1 from MEMBERS where MEMBERSID = :PMEMBER"), QString(), -1,
                                        ids({{"PMEMBER", memberId}}));
    // -1 is returned when the MEMBERS query gives an error.
    return own ? own->toInt() : -1;
}

// A clubId of 0 or below deletes the meet row, so MemberClubAtMeet falls back to the member's own
// club. Any other value updates the row, or inserts it if it is missing.
core::Status TDmoClub::SetMemberClubAtMeet(int memberId, int meetId, int clubId)
{
    const TOxaParams p = ids({{"PMEMBER", memberId}, {"PMEET", meetId}, {"PCLUB", clubId}});
    if (clubId <= 0) {
        auto r = m_connection.ExecSQL(QStringLiteral("delete from MEMBERSMEETS where MEMBERSID = :PMEMBER and MEETSID = :PMEET"), p);
        return r ? core::Status() : core::Status(r.error());
    }
    auto r = m_connection.ExecSQL(QStringLiteral("update MEMBERSMEETS set CLUBSID = :PCLUB where MEMBERSID = :PMEMBER and MEETSID = :PMEET"), p);
    if (!r)
        return r.error();
    // The update reported zero rows changed, so this member has no row for this meet yet; insert
    // one with the same three parameters.
    if (*r == 0) {
        auto ins = m_connection.ExecSQL(QStringLiteral("insert into MEMBERSMEETS (MEMBERSID,MEETSID,CLUBSID) values(:PMEMBER, :PMEET, :PCLUB)"), p);
        if (!ins)
            return ins.error();
    }
    return {};
}

int TDmoClub::ResultClubAtMeet()
{
    // Reads the member and meet from the current row of m_results, so the answer follows whichever
    // result row is current.
    return MemberClubAtMeet(currentRowId(m_results, QStringLiteral("MEMBERSID")), currentRowId(m_results, QStringLiteral("MEETSID")));
}

core::Status TDmoClub::SetResultClubAtMeet(int clubId)
{
    // Same current-row lookup as ResultClubAtMeet, so the two stay paired on one result row.
    return SetMemberClubAtMeet(currentRowId(m_results, QStringLiteral("MEMBERSID")),
                               currentRowId(m_results, QStringLiteral("MEETSID")), clubId);
}

// ---------------------------------------------------------------- people of a meet

core::Result<QList<TMemberInfo>> TDmoClub::Participants(bool onlyEntered, bool withRelays)
{
    const int meet = currentMeetId();
    // With onlyEntered, only result rows with a positive EVENTNUMB make a member a participant.
    const QString entered = onlyEntered ? QStringLiteral(" and EVENTNUMB > 0") : QString();
    // The left join picks up the member's club for this meet. The MEETSID test keeps that meet's
    // row, or a member with no MEMBERSMEETS row at all, and drops rows for other meets.
    auto q = m_connection.NewQuery(QStringLiteral(
        "select M.MEMBERSID as MEMBERSID,FIRSTNAME,LASTNAME,BIRTHDATE,SEX,REGISTRATIONID,REGVALIDDATE,NATION,CLUBSID,CLUBSID1 "
        "from MEMBERS M left join MEMBERSMEETS MM on M.MEMBERSID = MM.MEMBERSID "
        "where M.MEMBERSID in (select MEMBERSID from RESULTS where MEETSID = :PMEET%1) "
        "and (MM.MEETSID = :PMEET or MM.MEETSID is null) order by LASTNAME, FIRSTNAME").arg(entered));
    q->setParam(QStringLiteral("PMEET"), meet);
    if (auto st = q->open(); !st)
        return st.error();
    QList<TMemberInfo> list;
    // Ids already in the list, so a relay swimmer who also has an individual result is added only
    // once.
    QSet<int> listed;
    for (; !q->eof(); q->next()) {
        TMemberInfo info = memberInfoFrom(*q, QStringLiteral("CLUBSID"));
        // A per-meet club of 0 falls back to the member's own club, the same rule MemberClubAtMeet
        // uses.
        if (info.clubId == 0)
            info.clubId = q->asInteger(QStringLiteral("CLUBSID1"));
        listed.insert(info.id);
        list.append(info);
    }
    if (!withRelays)
        return list;
    // Members at relay positions 1 to 10 of this meet's relays; the onlyEntered filter is applied
    // to the RELAYS rows.
    auto legs = m_connection.SelectIntegers(QStringLiteral(
        "select MEMBERSID from RELAYSPOS where NUMB between 1 and 10 and RELAYSID in "
        "(select RELAYSID from RELAYS where MEETSID = :PMEET%1)").arg(entered), ids({{"PMEET", meet}}));
    if (!legs)
        return legs.error();
    for (int id : std::as_const(*legs)) {
        if (listed.contains(id))
            continue;
        TMemberInfo info = MemberInfo(id);
        // An id of 0 from MemberInfo means no member was found, so the leg is skipped.
        if (info.id == 0)
            continue;
        info.clubId = MemberClubAtMeet(id, meet);
        listed.insert(id);
        // Inserts before the first entry whose displayName sorts higher, which keeps the list in
        // order. For example, "Fuchs" goes between "Abel" and "Kern"; a name greater than all
        // others goes at the end.
        const auto at = std::find_if(list.begin(), list.end(),
                                     [&](const TMemberInfo &m) { return m.displayName > info.displayName; });
        list.insert(at, info);
    }
    return list;
}

core::Result<core::TOxaIntegerSet> TDmoClub::MemberIdsOfMeet(int meetId, bool results, bool relays, bool judges,
                                                             bool onlyEntered, bool onlyWithTime)
{
    // A meetId of 0 stands for the current meet.
    if (meetId == 0)
        meetId = currentMeetId();
    QString extra;
    if (onlyEntered)
        extra += QStringLiteral(" and EVENTNUMB > 0");
    // The time condition comes from RealTimeCondition on TOTALTIME and is added to the same extra
    // text as the entered filter.
    if (onlyWithTime)
        extra += QStringLiteral(" and ") + RealTimeCondition(QStringLiteral("TOTALTIME"));
    QStringList parts;
    if (results)
        parts << QStringLiteral("select MEMBERSID from RESULTS where MEETSID = :PMEET%1").arg(extra);
    if (relays)
        parts << QStringLiteral("select MEMBERSID from RELAYSPOS where RELAYSID in (select RELAYSID from RELAYS where MEETSID = :PMEET%1)").arg(extra);
    if (judges)
        parts << QStringLiteral("select MEMBERSID from JUDGES where MEETSID = :PMEET");
    core::TOxaIntegerSet set;
    // With no source chosen, no query is run and the set is empty.
    if (parts.isEmpty())
        return set;
    // The union already removes ids that appear in more than one source, and the set would absorb
    // them anyway.
    auto list = m_connection.SelectIntegers(parts.join(QStringLiteral(" union ")), ids({{"PMEET", meetId}}));
    if (!list)
        return list.error();
    for (int id : std::as_const(*list))
        if (id != 0)
            set.add(id);
    return set;
}

core::Result<QList<int>> TDmoClub::StylesOfMeet(int meetId)
{
    if (meetId == 0)
        meetId = currentMeetId();
    // Every style with at least one result at the meet, with no entered or time filter; the query
    // sets no order.
    return m_connection.SelectIntegers(QStringLiteral("select distinct STYLESID from RESULTS where MEETSID = :PMEET"),
                                       ids({{"PMEET", meetId}}));
}

// ---------------------------------------------------------------- duties

core::Result<QList<TMemberInfo>> TDmoClub::DutyMembers(int type)
{
    // Duties of one TYP at the current meet, sorted by name. The club is the member's own
    // CLUBSID1, not the per-meet club.
    auto q = m_connection.NewQuery(QStringLiteral(
        "select M.MEMBERSID as MEMBERSID, CLUBSID1, FIRSTNAME,LASTNAME,BIRTHDATE,SEX,REGISTRATIONID,REGVALIDDATE,NATION "
        "from MEMBERS M, JUDGES J where M.MEMBERSID = J.MEMBERSID and MEETSID = :PMEET and TYP = :PTYP "
        "order by LASTNAME, FIRSTNAME"));
    q->setParams(ids({{"PMEET", currentMeetId()}, {"PTYP", type}}));
    if (auto st = q->open(); !st)
        return st.error();
    QList<TMemberInfo> list;
    for (; !q->eof(); q->next())
        list.append(memberInfoFrom(*q, QStringLiteral("CLUBSID1")));
    return list;
}

core::Result<int> TDmoClub::FirstDutyMember(int type)
{
    // The query has no order, so when several members hold the duty, which one comes back depends
    // on the engine.
    auto v = m_connection.SelectValue(QStringLiteral("select MEMBERSID from JUDGES where TYP=:PTYP and MEETSID=:PMEET"), QString(), 0,
                                      ids({{"PTYP", type}, {"PMEET", currentMeetId()}}));
    if (!v)
        return v.error();
    return v->toInt();
}

core::Result<QString> TDmoClub::DutyMemberList(int type)
{
    // Comma-separated member ids: the same text SetDutyMemberList reads back through loadFrom.
    return m_connection.SelectList(QStringLiteral("select MEMBERSID from JUDGES where TYP=:PTYP and MEETSID=:PMEET"), QString(), u',',
                                   ids({{"PTYP", type}, {"PMEET", currentMeetId()}}));
}

core::Status TDmoClub::SetDutyMember(int type, int memberId)
{
    const int meet = currentMeetId();
    // A member id of 0 or below removes every member of this duty type from the meet.
    if (memberId <= 0) {
        auto r = m_connection.ExecSQL(QStringLiteral("delete from JUDGES where TYP=:PTYP and MEETSID = :PMEET"),
                                      ids({{"PTYP", type}, {"PMEET", meet}}));
        return r ? core::Status() : core::Status(r.error());
    }
    // Every existing row of this type at the meet is moved to the new member, so several rows all
    // end up naming the same person.
    auto r = m_connection.ExecSQL(QStringLiteral("update JUDGES set MEMBERSID=:PMEMBER where TYP=:PTYP and MEETSID=:PMEET"),
                                  ids({{"PMEMBER", memberId}, {"PTYP", type}, {"PMEET", meet}}));
    if (!r)
        return r.error();
    if (*r > 0)
        return {};
    // No row existed, so a new key is taken from the GEN_JUDGESID generator before inserting.
    auto id = m_connection.NextId(QStringLiteral("GEN_JUDGESID"));
    if (!id)
        return id.error();
    auto ins = m_connection.ExecSQL(QStringLiteral("insert into JUDGES (JUDGESID,MEMBERSID,TYP,MEETSID) values(:PID, :PMEMBER, :PTYP, :PMEET)"),
                                    ids({{"PID", *id}, {"PMEMBER", memberId}, {"PTYP", type}, {"PMEET", meet}}));
    return ins ? core::Status() : core::Status(ins.error());
}

core::Status TDmoClub::SetDutyMemberList(int type, const QString &memberIds)
{
    const int meet = currentMeetId();
    auto storedText = DutyMemberList(type);
    if (!storedText)
        return storedText.error();
    core::TOxaIntegerSet stored;
    stored.loadFrom(*storedText);
    core::TOxaIntegerSet wanted;
    wanted.loadFrom(memberIds);

    // gone is stored minus wanted. With stored {3,5,8} and wanted "5,9", ids 3 and 8 are deleted,
    // 9 is inserted, and 5 is left untouched.
    core::TOxaIntegerSet gone = stored;
    for (int id : wanted.toArray())
        gone.remove(id);
    Transaction tx(m_connection);
    // If the transaction cannot start, its status is returned and nothing is changed.
    if (!tx.started())
        return tx.started();
    while (!gone.isEmpty()) {
        // The ids come from an integer set, at most 200 at a time.
        const QString batch = gone.take(200);
        // The batch of ids is written into the SQL text; type and meet are bound as parameters.
        auto r = m_connection.ExecSQL(QStringLiteral("delete from JUDGES where TYP=:PTYP and MEETSID=:PMEET and MEMBERSID in (%1)").arg(batch),
                                      ids({{"PTYP", type}, {"PMEET", meet}}));
        if (!r)
            return r.error();
    }
    // One prepared insert is reused for every new member, with fresh parameters each time.
    auto ins = m_connection.NewInsert(QStringLiteral("JUDGES"), QStringLiteral("JUDGESID,MEETSID,MEMBERSID,TYP"));
    for (int id : wanted.toArray()) {
        // Ids of 0 or below and ids already stored are skipped, so an unchanged duty keeps its
        // JUDGESID.
        if (id <= 0 || stored.contains(id))
            continue;
        auto key = m_connection.NextId(QStringLiteral("GEN_JUDGESID"));
        if (!key)
            return key.error();
        ins->setParams(ids({{"PJUDGESID", *key}, {"PMEETSID", meet}, {"PMEMBERSID", id}, {"PTYP", type}}));
        // A duty that cannot be stored is left out, as the list always did.
        (void)ins->execSQL();
    }
    return tx.commit();
}

} // namespace zirmel::db
