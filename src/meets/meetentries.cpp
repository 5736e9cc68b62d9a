// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/meetentries.h"

#include "core/textformat.h"
#include "db/dmoclub.h"
#include "meets/entrytexts.h"
#include "results/eresultinfo.h"
#include "swim/age.h"
#include "swim/swimcodes.h"

#include <algorithm>

namespace zirmel::meets {

int EntryMeet::ageOf(core::DateValue birthDate) const
{
    // Delegates to swim::AgeForMeet with the meet's age rule and reference date; Load sets that
    // date to the first meet day when AGEDATE is unset, so members are aged against the meet's
    // start.
    return swim::AgeForMeet(ageCalcType, ageDate, birthDate);
}

core::Result<MeetEvents> MeetEvents::Load(db::TDmoClub &dm, int meetId)
{
    auto &c = dm.connection();
    auto q = c.NewQuery(QStringLiteral(
        "select MEETSID,NAME,PLACE,POOL,MINDATE,MAXDATE,ETIMEDATE,ETIMECORRECTION,LIMITMINDATE,LIMITMAXDATE,"
        "LIMITCORRECTION,AGECALCTYPE,AGEDATE from MEETS where MEETSID = :PMEET"));
    q->setParam(QStringLiteral("PMEET"), meetId);
    if (auto st = q->open(); !st)
        return st.error();
    if (q->eof())
        return core::Error(core::Error::NotFound, entrytexts::unknownMeet() + QStringLiteral(" (%1)").arg(meetId));
    MeetEvents m;
    EntryMeet &e = m.m_meet;
    e.id = meetId;
    e.name = q->asString(QStringLiteral("NAME"));
    e.place = q->asString(QStringLiteral("PLACE"));
    e.pool = q->asInteger(QStringLiteral("POOL"));
    e.minDate = q->asDateTime(QStringLiteral("MINDATE")).dateOnly();
    e.maxDate = q->asDateTime(QStringLiteral("MAXDATE")).dateOnly();
    e.entryTimeDate = q->asDateTime(QStringLiteral("ETIMEDATE")).dateOnly();
    // A NULL correction reads as 100, the "no correction" value of EntryMeet, rather than as 0.
    e.entryTimeCorrection = q->isNull(QStringLiteral("ETIMECORRECTION")) ? 100 : q->asInteger(QStringLiteral("ETIMECORRECTION"));
    e.limitMinDate = q->asDateTime(QStringLiteral("LIMITMINDATE")).dateOnly();
    e.limitMaxDate = q->asDateTime(QStringLiteral("LIMITMAXDATE")).dateOnly();
    e.limitCorrection = q->isNull(QStringLiteral("LIMITCORRECTION")) ? 100 : q->asInteger(QStringLiteral("LIMITCORRECTION"));
    e.ageCalcType = q->asInteger(QStringLiteral("AGECALCTYPE"));
    e.ageDate = q->asDateTime(QStringLiteral("AGEDATE"));
    // Without an AGEDATE the first meet day is the reference date for ageOf.
    if (!e.ageDate.isSet())
        e.ageDate = e.minDate;
    // The meet query is closed before the events are read on the same connection.
    q->close();

    // Ordering by session, number and then EVENTSID puts rows in event order, so eventRow and the
    // scans below meet the first row of a number first.
    auto ev = c.NewQuery(QStringLiteral("select * from EVENTS where MEETSID = :PMEET order by SESSIONNUMB, NUMB, EVENTSID"));
    ev->setParam(QStringLiteral("PMEET"), meetId);
    if (auto st = ev->open(); !st)
        return st.error();
    const swim::ClubStyles &styles = dm.styles();
    for (; !ev->eof(); ev->next()) {
        EntryEventRow r;
        r.eventId = ev->asInteger(QStringLiteral("EVENTSID"));
        r.session = ev->asInteger(QStringLiteral("SESSIONNUMB"));
        r.number = ev->asInteger(QStringLiteral("NUMB"));
        r.eventType = ev->asInteger(QStringLiteral("EVENTTYP"));
        r.style = styles.style(ev->asInteger(QStringLiteral("STYLESID")));
        // The id is taken from the row itself because EventsForMember, AssignEventNumber and
        // RelayEvents match rows by style.id, not by the looked-up record.
        r.style.id = ev->asInteger(QStringLiteral("STYLESID"));
        r.sex = ev->asInteger(QStringLiteral("SEX"));
        r.minAge = ev->asInteger(QStringLiteral("MINAGE"));
        r.maxAge = ev->asInteger(QStringLiteral("MAXAGE"));
        r.ageCalcType = ev->asInteger(QStringLiteral("AGECALCTYPE"));
        r.fee = ev->asFloat(QStringLiteral("FEE"));
        // Five per-pool limit columns, LIMITMAX0..4 and LIMITMIN0..4, fill the two arrays by
        // index.
        for (int pool = 0; pool < 5; ++pool) {
            r.limitMax[size_t(pool)] = ev->asInteger(QStringLiteral("LIMITMAX%1").arg(pool));
            r.limitMin[size_t(pool)] = ev->asInteger(QStringLiteral("LIMITMIN%1").arg(pool));
        }
        m.m_rows.append(r);
    }
    return m;
}

void MergeEventRow(db::TEventInfo &info, const EntryEventRow &row)
{
    info.eventNumber = row.number;
    info.style = row.style;
    info.sex = row.sex;
    info.fee = row.fee;
    info.ageCalcType = row.ageCalcType;
    // Ages widen across the merged rows, so the summary's range is the union of its rows' ranges.
    info.minAge = std::min(info.minAge, row.minAge);
    info.maxAge = std::max(info.maxAge, row.maxAge);
    info.ageText = db::AgeRangeText(info.minAge, info.maxAge);
    for (size_t pool = 0; pool < 5; ++pool) {
        // The upper limits keep the largest value; a lower limit of 0 means none, so the smallest
        // non-zero one wins: rows with 0, 7000 and 6500 give 6500.
        info.limitMax[pool] = std::max(info.limitMax[pool], row.limitMax[pool]);
        const swim::SwimTime min = row.limitMin[pool];
        if (min != 0 && (info.limitMin[pool] == 0 || min < info.limitMin[pool]))
            info.limitMin[pool] = min;
    }
}

QList<db::TEventInfo> MeetEvents::EventsForMember(int sex, int age) const
{
    // Individual means EVENTTYP 0 and a style with no relay count; the same test picks the rows to
    // merge below.
    const auto individual = [](const EntryEventRow &r) { return r.eventType == 0 && r.style.relayCount == 0; };
    QList<db::TEventInfo> list;
    for (const EntryEventRow &r : m_rows) {
        // Admission is tested against this row's own age group only, but the merge then spans
        // every age group of the number and style.
        if (!individual(r) || !swim::SexAdmits(r.sex, sex) || age < r.minAge || age > r.maxAge)
            continue;
        // A number and style already summarised from an earlier row is skipped, so each appears
        // once, in the order of its first admitting row.
        const bool known = std::any_of(list.begin(), list.end(), [&](const db::TEventInfo &i) {
            return i.eventNumber == r.number && i.style.id == r.style.id;
        });
        if (known)
            continue;
        // The summary spans every row of the number and style, also the age groups the member
        // is not in: the row shows the event's whole range (10-13 for rows 10-11 and 12-13).
        db::TEventInfo info;
        for (const EntryEventRow &same : m_rows) {
            if (individual(same) && same.number == r.number && same.style.id == r.style.id)
                MergeEventRow(info, same);
        }
        list.append(info);
    }
    return list;
}

int MeetEvents::AssignEventNumber(int currentNumber, int styleId, int age1, int age2, int sex) const
{
    // Ages may come in either order; both must lie within the row's range: ages 12 and 10 give low
    // 10 and high 12, fitting a row of 10-13 but not one of 12-13.
    const int low = std::min(age1, age2);
    const int high = std::max(age1, age2);
    const auto fits = [&](const EntryEventRow &r) {
        return r.eventType == 0 && r.style.id == styleId && r.minAge <= low && high <= r.maxAge
               && swim::SexAdmits(r.sex, sex);
    };
    if (currentNumber > 0) {
        // eventRow returns only the first EVENTTYP 0 row of the number; if that row does not fit,
        // the scan below may still return the same number from a later row.
        if (const EntryEventRow *r = eventRow(currentNumber); r && fits(*r))
            return currentNumber;
    }
    // The first fitting row in event order decides; 0 when no row fits.
    for (const EntryEventRow &r : m_rows) {
        if (fits(r))
            return r.number;
    }
    return 0;
}

QList<TRelayEventInfo> MeetEvents::RelayEvents() const
{
    QList<TRelayEventInfo> list;
    for (const EntryEventRow &r : m_rows) {
        // Unlike EventsForMember, rows are not merged: the first row of each number and style
        // supplies the sex, ages and age rule.
        if (r.eventType != 0 || r.style.relayCount <= 0)
            continue;
        const bool known = std::any_of(list.begin(), list.end(), [&](const TRelayEventInfo &i) {
            return i.eventNumber == r.number && i.style.id == r.style.id;
        });
        if (!known)
            list.append({r.number, r.style, r.sex, r.minAge, r.maxAge, r.ageCalcType});
    }
    return list;
}

const EntryEventRow *MeetEvents::eventRow(int number) const
{
    for (const EntryEventRow &r : m_rows) {
        // Only EVENTTYP 0 rows are considered.
        if (r.number == number && r.eventType == 0)
            return &r;
    }
    return nullptr;
}

void MeetEvents::AddEntryPeriods(results::TEResultInfo &info) const
{
    // The day before the first meet day bounds the periods, so results from the meet itself do not
    // count; with no first day the date stays unset.
    const core::DateValue beforeMeet = m_meet.minDate.isSet() ? core::DateValue(m_meet.minDate.days() - 1) : core::DateValue();
    // The three periods are added in the order of EntryPeriod: all time, entry time, qualifying.
    info.ClearPeriods();
    info.AddPeriod(beforeMeet, core::DateValue());
    info.AddPeriod(beforeMeet, m_meet.entryTimeDate);
    // Without a qualifying end the period ends before the meet: later swims qualify for nothing.
    info.AddPeriod(m_meet.limitMaxDate.isSet() ? m_meet.limitMaxDate : beforeMeet, m_meet.limitMinDate);
}

} // namespace zirmel::meets
