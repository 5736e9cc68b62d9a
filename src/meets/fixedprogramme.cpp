// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/fixedprogramme.h"

#include "core/language.h"
#include "core/statusline.h"
#include "core/textids.h"
#include "db/oxaadoconnection.h"

#include <array>

namespace zirmel::meets {

namespace {

// The programme of one meet type: the styles in programme order, where the 1-based position of a
// style is its event number, plus a position threshold that splits the events between the two
// sessions.
struct Programme
{
    int threshold;                  // entries below it swim in session 1
    std::initializer_list<int> styles;
};

// -1: the men swim style 8, the women style 6.
const std::array<Programme, 3> programmes = {{
    {12, {3, 13, 11, 16, 18, 1, 14, 10, 12, 5, 2, 13, 11, 16, 18, 14, 10, 15, 9, 2}},
    {14, {3, 13, 11, 16, 18, 1, 14, 10, 15, 20, 5, 12, 2, 3, 13, 11, 16, 18, 5, 14, 10, 15, 20, 9, 6, 2}},
    {15, {3, 13, 11, 16, 18, 1, 14, 20, 10, 17, 19, 5, 12, 2, 15, 3, 13, 11, 16, 18, 5, 14, 10, 17, 19, 9, -1, 2}},
}};

} // namespace

// Each position yields a pair of events, the men's (number i, sex 0) and then the women's (number
// 100 + i, sex 1). Type 1 has 20 positions, so it gives 40 events numbered 1–20 and 101–120.
QList<ProgrammeEvent> FixedProgramme(int meetType)
{
    QList<ProgrammeEvent> events;
    // Types outside 1..3 give an empty list, which BuildFixedProgramme turns into two sessions
    // with no events.
    if (meetType < 1 || meetType > int(programmes.size()))
        return events;
    const Programme &p = programmes[std::size_t(meetType - 1)];
    int i = 0;
    for (int style : p.styles) {
        ++i;
        // The counter has already advanced, so a style 0 leaves its number unused instead of
        // shifting the later events down.
        if (style == 0)
            continue;
        // With type 1 (threshold 12), position 11 and its events 11 and 111 land in session 1,
        // while position 12 and its events 12 and 112 land in session 2.
        const int session = i < p.threshold ? 1 : 2;
        events.append({i, session, style == -1 ? 8 : style, 0});
        events.append({100 + i, session, style == -1 ? 6 : style, 1});
    }
    return events;
}

core::Status BuildFixedProgramme(db::TOxaADOConnection &c, int meetId, int meetType, core::DateValue firstDay)
{
    core::ShowStatusText(core::GetText(core::text::BuildingProgramEvents));
    db::Transaction tx(c);
    if (!tx.started())
        return tx.started();
    const db::TOxaParams meet{{QStringLiteral("PMEET"), meetId}};
    // The meet's old events and sessions are removed first, so the inserts below start from an
    // empty programme; any failure from here on returns before the commit.
    for (const char *sql : {"delete from EVENTS where MEETSID = :PMEET", "delete from SESSIONS where MEETSID = :PMEET"})
        if (auto r = c.ExecSQL(QString::fromLatin1(sql), meet); !r)
            return r.error();

    auto session = c.NewInsert(QStringLiteral("SESSIONS"), QStringLiteral("SESSIONSID,MEETSID,NUMB,STARTDATE,STARTTIME,NAME"));
    for (int numb = 1; numb <= 2; ++numb) {
        auto key = c.NextId(QStringLiteral("GEN_SESSIONSID"));
        if (!key)
            return key.error();
        // Both sessions start on the first day, passed as a day count, with no start time and an
        // empty name.
        session->setParams({{QStringLiteral("PSESSIONSID"), *key}, {QStringLiteral("PMEETSID"), meetId},
                            {QStringLiteral("PNUMB"), numb}, {QStringLiteral("PSTARTDATE"), firstDay.dateOnly().days()},
                            {QStringLiteral("PSTARTTIME"), QVariant()}, {QStringLiteral("PNAME"), QString()}});
        if (auto r = session->execSQL(); !r)
            return r.error();
    }

    QStringList fields{QStringLiteral("EVENTSID"), QStringLiteral("MEETSID"), QStringLiteral("SESSIONNUMB"),
                       QStringLiteral("NUMB"), QStringLiteral("EVENTTYP"), QStringLiteral("STYLESID"),
                       QStringLiteral("SEX"), QStringLiteral("MINAGE"), QStringLiteral("MAXAGE"), QStringLiteral("FEE")};
    // There are five pools, 0 to 4, each with a LIMITMAX and a LIMITMIN column; the parameter loop
    // below must add the same names with a P prefix.
    for (int pool = 0; pool <= 4; ++pool)
        fields << QStringLiteral("LIMITMAX%1").arg(pool) << QStringLiteral("LIMITMIN%1").arg(pool);
    auto event = c.NewInsert(QStringLiteral("EVENTS"), fields.join(u','));
    for (const ProgrammeEvent &e : FixedProgramme(meetType)) {
        auto key = c.NextId(QStringLiteral("GEN_EVENTSID"));
        if (!key)
            return key.error();
        // Every event is an individual one (EVENTTYP 0), open to ages 0 to 99, with no fee.
        db::TOxaParams p{{QStringLiteral("PEVENTSID"), *key}, {QStringLiteral("PMEETSID"), meetId},
                         {QStringLiteral("PSESSIONNUMB"), e.session}, {QStringLiteral("PNUMB"), e.number},
                         {QStringLiteral("PEVENTTYP"), 0}, {QStringLiteral("PSTYLESID"), e.styleId},
                         {QStringLiteral("PSEX"), e.sex}, {QStringLiteral("PMINAGE"), 0}, {QStringLiteral("PMAXAGE"), 99},
                         {QStringLiteral("PFEE"), 0.0}};
        for (int pool = 0; pool <= 4; ++pool)
            p << std::pair{QStringLiteral("PLIMITMAX%1").arg(pool), QVariant(0)}
              << std::pair{QStringLiteral("PLIMITMIN%1").arg(pool), QVariant(0)};
        event->setParams(p);
        if (auto r = event->execSQL(); !r)
            return r.error();
    }
    return tx.commit();
}

} // namespace zirmel::meets
