// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/entrylist.h"

#include "db/dmoclub.h"

#include <QHash>

namespace zirmel::meets {

// One row per EVENTTYP 0 entry of the meet, ordered by event number and then by name. A memberId
// of 0 selects every member, since :PMEMBER = 0 makes the filter true; any other value selects
// only that member's entries.
core::Result<QList<EntryListRow>> MeetEntryList(db::TDmoClub &dm, int meetId, int memberId)
{
    auto q = dm.connection().NewQuery(QStringLiteral(
        "select R.RESULTSID as RESULTSID, R.MEMBERSID as MEMBERSID, LASTNAME, FIRSTNAME, EVENTNUMB, STYLESID, ENTRYTIME, "
        "ENTRYTIMEPOOL, TOTALTIME from RESULTS R join MEMBERS M on M.MEMBERSID = R.MEMBERSID "
        "where R.MEETSID = :PMEET and R.EVENTTYP = 0 and (:PMEMBER = 0 or R.MEMBERSID = :PMEMBER) "
        "order by EVENTNUMB, LASTNAME, FIRSTNAME, R.RESULTSID"));
    q->setParam(QStringLiteral("PMEET"), meetId);
    q->setParam(QStringLiteral("PMEMBER"), memberId);
    if (auto st = q->open(); !st)
        return st.error();
    QList<EntryListRow> rows;
    // The last field is whether swim::IsRealTime accepts TOTALTIME.
    for (; !q->eof(); q->next())
        rows.append({q->asInteger(QStringLiteral("RESULTSID")), q->asInteger(QStringLiteral("MEMBERSID")),
                     db::FullName(q->asString(QStringLiteral("LASTNAME")), q->asString(QStringLiteral("FIRSTNAME")),
                                  dm.upperCaseNames),
                     q->asInteger(QStringLiteral("EVENTNUMB")), q->asInteger(QStringLiteral("STYLESID")),
                     q->asInteger(QStringLiteral("ENTRYTIME")), q->asInteger(QStringLiteral("ENTRYTIMEPOOL")),
                     swim::IsRealTime(q->asInteger(QStringLiteral("TOTALTIME")))});
    return rows;
}

// Relays of the meet ordered by event, club and team, each with its swimmers listed by leg.
core::Result<QList<RelayListRow>> MeetRelayList(db::TDmoClub &dm, int meetId)
{
    auto q = dm.connection().NewQuery(QStringLiteral(
        "select RELAYSID, CLUBSID, TEAMNUMB, EVENTNUMB, STYLESID, ENTRYSEX, ENTRYTIME, ENTRYTIMEPOOL from RELAYS "
        "where MEETSID = :PMEET and EVENTTYP = 0 order by EVENTNUMB, CLUBSID, TEAMNUMB, RELAYSID"));
    q->setParam(QStringLiteral("PMEET"), meetId);
    if (auto st = q->open(); !st)
        return st.error();
    QList<RelayListRow> rows;
    // Maps RELAYSID to the row's position in rows, taken just before the append, so the legs below
    // find their relay without a second query per relay.
    QHash<int, int> index;
    for (; !q->eof(); q->next()) {
        RelayListRow r;
        r.relayId = q->asInteger(QStringLiteral("RELAYSID"));
        r.clubId = q->asInteger(QStringLiteral("CLUBSID"));
        r.team = q->asInteger(QStringLiteral("TEAMNUMB"));
        r.eventNumber = q->asInteger(QStringLiteral("EVENTNUMB"));
        r.styleId = q->asInteger(QStringLiteral("STYLESID"));
        r.entrySex = q->asInteger(QStringLiteral("ENTRYSEX"));
        r.entryTime = q->asInteger(QStringLiteral("ENTRYTIME"));
        r.entryTimePool = q->asInteger(QStringLiteral("ENTRYTIMEPOOL"));
        index.insert(r.relayId, int(rows.size()));
        rows.append(r);
    }
    q->close();
    // The legs of every relay of the meet in one statement.
    auto legs = dm.connection().NewQuery(QStringLiteral(
        "select P.RELAYSID as RELAYSID, P.NUMB as NUMB, P.MEMBERSID as MEMBERSID from RELAYSPOS P join RELAYS R "
        "on R.RELAYSID = P.RELAYSID where R.MEETSID = :PMEET order by P.RELAYSID, P.NUMB"));
    legs->setParam(QStringLiteral("PMEET"), meetId);
    if (auto st = legs->open(); !st)
        return st.error();
    for (; !legs->eof(); legs->next()) {
        // The leg query does not filter by EVENTTYP, so legs of relays absent from rows find no
        // index entry and are skipped, as are leg numbers outside 1 to 10.
        const auto it = index.constFind(legs->asInteger(QStringLiteral("RELAYSID")));
        const int numb = legs->asInteger(QStringLiteral("NUMB"));
        if (it == index.cend() || numb < 1 || numb > 10)
            continue;
        QList<int> &swimmers = rows[*it].swimmers;
        // Pads the list with 0 up to the leg number so that each leg lands at numb - 1; a leg
        // missing from the table stays 0. Example: legs 1 and 3 give [m1, 0, m3].
        while (swimmers.size() < numb)
            swimmers.append(0);
        swimmers[numb - 1] = legs->asInteger(QStringLiteral("MEMBERSID"));
    }
    return rows;
}

} // namespace zirmel::meets
