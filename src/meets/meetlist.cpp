// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/meetlist.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "db/schema.h"

namespace zirmel::meets {

using core::DateValue;
using core::Error;

namespace {

// Built once; RealTimeCondition limits the result count to rows whose TOTALTIME is a real time.
const QString summarySql = QStringLiteral(
    "select M.MEETSID as MEETSID, MINDATE, MAXDATE, NAME, PLACE, POOL, MEETSTATE, MEETTYPE, "
    "(select count(*) from EVENTS E where E.MEETSID = M.MEETSID) as EVENTCOUNT, "
    "(select count(*) from RESULTS R where R.MEETSID = M.MEETSID and %1) as RESULTCOUNT "
    "from MEETS M").arg(db::RealTimeCondition(QStringLiteral("R.TOTALTIME")));

MeetSummary summaryOf(const db::TOxaADODataset &q)
{
    MeetSummary m;
    m.id = q.asInteger(QStringLiteral("MEETSID"));
    m.firstDay = q.asDateTime(QStringLiteral("MINDATE"));
    m.lastDay = q.asDateTime(QStringLiteral("MAXDATE"));
    m.name = q.asString(QStringLiteral("NAME"));
    m.place = q.asString(QStringLiteral("PLACE"));
    m.pool = q.asInteger(QStringLiteral("POOL"));
    m.state = q.asInteger(QStringLiteral("MEETSTATE"));
    m.type = q.asInteger(QStringLiteral("MEETTYPE"));
    m.events = q.asInteger(QStringLiteral("EVENTCOUNT"));
    m.results = q.asInteger(QStringLiteral("RESULTCOUNT"));
    return m;
}

} // namespace

core::Result<QList<MeetSummary>> ListMeets(db::TOxaADOConnection &c)
{
    // Meets come by first day, and by number among meets starting the same day.
    auto q = c.NewQuery(summarySql + QStringLiteral(" order by MINDATE, M.MEETSID"));
    if (auto st = q->open(); !st)
        return st.error();
    QList<MeetSummary> list;
    for (; !q->eof(); q->next())
        list.append(summaryOf(*q));
    return list;
}

core::Result<MeetStructure> ReadMeetStructure(db::TDmoClub &dm, int meetId)
{
    db::TOxaADOConnection &c = dm.connection();
    MeetStructure s;
    // The shared summary query, restricted to one meet, so the structure's header matches the
    // list's row.
    auto q = c.NewQuery(summarySql + QStringLiteral(" where M.MEETSID = :PMEET"));
    q->setParam(QStringLiteral("PMEET"), meetId);
    if (auto st = q->open(); !st)
        return st.error();
    // An unknown number is NotFound, not an empty structure.
    if (q->eof())
        return Error(Error::NotFound, core::GetText(core::text::UnknownMeetNumber));
    s.meet = summaryOf(*q);
    // The summary query is closed before sessions and events are read on the same connection.
    q->close();

    // Sessions by their number; events below by session and number.
    auto sessions = c.NewQuery(QStringLiteral("select * from SESSIONS where MEETSID = :PMEET order by NUMB"));
    sessions->setParam(QStringLiteral("PMEET"), meetId);
    if (auto st = sessions->open(); !st)
        return st.error();
    for (; !sessions->eof(); sessions->next())
        s.sessions.append({sessions->asInteger(QStringLiteral("NUMB")), sessions->asDateTime(QStringLiteral("STARTDATE")),
                           sessions->asDateTime(QStringLiteral("STARTTIME")), sessions->asString(QStringLiteral("NAME"))});

    auto events = c.NewQuery(QStringLiteral("select * from EVENTS where MEETSID = :PMEET order by SESSIONNUMB, NUMB"));
    events->setParam(QStringLiteral("PMEET"), meetId);
    if (auto st = events->open(); !st)
        return st.error();
    for (; !events->eof(); events->next()) {
        EventSummary e;
        e.number = events->asInteger(QStringLiteral("NUMB"));
        e.session = events->asInteger(QStringLiteral("SESSIONNUMB"));
        // The round is EVENTTYP, the field that entry code uses to tell individual rows (0) apart.
        e.round = events->asInteger(QStringLiteral("EVENTTYP"));
        e.styleId = events->asInteger(QStringLiteral("STYLESID"));
        // The style name comes from the data module, not from the query.
        e.styleName = dm.StyleName(e.styleId, false);
        e.sex = events->asInteger(QStringLiteral("SEX"));
        e.minAge = events->asInteger(QStringLiteral("MINAGE"));
        e.maxAge = events->asInteger(QStringLiteral("MAXAGE"));
        // The age group text is built from the row's own range, not merged across rows.
        e.ageGroup = db::AgeRangeText(e.minAge, e.maxAge);
        e.fee = events->asFloat(QStringLiteral("FEE"));
        s.events.append(e);
    }
    return s;
}

} // namespace zirmel::meets
