// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/rrecorddataset.h"

#include "db/dmoclub.h"
#include "db/infos.h"
#include "swim/swimcodes.h"

namespace zirmel::results {

TRRecordDataSet::TRRecordDataSet(db::TDmoClub &dm) : TRecordDataSet(dm, QStringLiteral("RRECORDSID"), true) {}

TRRecordDataSet::~TRRecordDataSet() = default;

QString TRRecordDataSet::columnsText() const
{
    // Each record row carries its relay's meet, style, time, club and sex. RELAYSID lets
    // SwimmersText find the legs.
    return QStringLiteral(
        "RR.RECORDLISTSID as RECORDLISTSID, RR.RRECORDSID as RRECORDSID, R.MEETSID as MEETSID, R.STYLESID as STYLESID, "
        "R.TOTALTIME as TOTALTIME, R.CLUBSID as CLUBSID, R.EVENTDATE as EVENTDATE, M.POOL as POOL, "
        "M.PLACE as MEETPLACE, M.NAME as MEETNAME, M.NATION as MEETNATION, R.SEX as SEX, R.RELAYSID as RELAYSID");
}

QString TRRecordDataSet::tablesText() const
{
    return QStringLiteral("RRECORDS RR, RELAYS R, MEETS M");
}

QString TRRecordDataSet::joinText() const
{
    // These are inner join conditions: a record whose relay or meet row is missing yields no row.
    return QStringLiteral("RR.RELAYSID = R.RELAYSID and R.MEETSID = M.MEETSID");
}

int TRRecordDataSet::RelayId() const
{
    return colInt(ColRelayId);
}

int TRRecordDataSet::ClubId() const
{
    return colInt(ColClub);
}

QString TRRecordDataSet::TeamText() const
{
    return m_dm.ClubInfo(ClubId()).shortName + u' ' + swim::SexName(Sex());
}

QString TRRecordDataSet::SwimmersText()
{
    // The legs query is prepared on first use and kept for later rows. Only its parameter changes
    // per call.
    if (!m_swimmers)
        m_swimmers = m_dm.connection().NewQuery(QStringLiteral(
            "select M.FIRSTNAME as FIRSTNAME, M.LASTNAME as LASTNAME from RELAYSPOS RP, MEMBERS M "
            "where M.MEMBERSID = RP.MEMBERSID and RP.RELAYSID = :PID order by RP.NUMB"));
    db::TOxaADODataset &q = *m_swimmers;
    q.setParam(QStringLiteral("PID"), RelayId());
    QStringList names;
    // If the query fails to open, the text is empty. Legs whose member row is missing drop out
    // through the join, and the rest stay in RP.NUMB order.
    if (q.open())
        for (; !q.eof(); q.next())
            names << db::FullName(q.asString(QStringLiteral("LASTNAME")), q.asString(QStringLiteral("FIRSTNAME")),
                                  m_dm.upperCaseNames);
    // The query is closed after each call so the next call can rebind PID and open it again.
    q.close();
    return names.join(QStringLiteral(", "));
}

} // namespace zirmel::results
