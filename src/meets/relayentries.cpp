// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/relayentries.h"

#include "db/dmoclub.h"
#include "meets/entrytexts.h"
#include "meets/memberentries.h"
#include "results/eresultinfo.h"
#include "swim/swimcodes.h"

#include <QScopeGuard>

#include <algorithm>

namespace zirmel::meets {

namespace {

// Fixed number of leg rows: New always builds exactly this many, Load skips RELAYSPOS numbers
// outside 1 to this value, and Save deletes stored rows numbered above it.
constexpr int MaxLegs = 10;

// Shown through m_warning when Load finds a real TOTALTIME on the relay; New clears it again.
const QString timedWarning = QStringLiteral("ACHTUNG! Für diese Staffel wurde bereits eine Endzeit erfasst.");

} // namespace

// Derives a team's sex and ages from its swimmers. Sex starts as NoSex, the first swimmer with sex
// 0 or 1 sets it, and any other sex among those two turns it into Mixed; other sex values are
// ignored for sex but still count for the ages. Example: (0, 12), (1, 14), (0, 13) gives Mixed,
// minAge 12, maxAge 14, ageTotal 39, swimmers 3.
TeamComposition ComposeTeam(const QList<RelaySwimmer> &swimmers)
{
    TeamComposition t;
    for (const RelaySwimmer &s : swimmers) {
        if (s.sex == 0 || s.sex == 1) {
            if (t.sex == TeamComposition::NoSex)
                t.sex = s.sex;
            else if (t.sex != s.sex)
                t.sex = swim::Mixed;
        }
        // The first swimmer seeds both bounds, so the struct's starting values never enter the min
        // and max.
        if (t.swimmers == 0) {
            t.minAge = t.maxAge = s.age;
        } else {
            t.minAge = std::min(t.minAge, s.age);
            t.maxAge = std::max(t.maxAge, s.age);
        }
        t.ageTotal += s.age;
        ++t.swimmers;
    }
    return t;
}

// For a medley relay, legs 1 to 3 get backstroke, breaststroke and butterfly, and every other leg
// number gets freestyle; any other relay keeps its own stroke on every leg. The result carries the
// relay's distance with zero as its first two constructor arguments, so nothing else is taken over
// from the relay.
swim::StyleRecord RelayLegCodes(const swim::StyleRecord &relay, int leg)
{
    int stroke = relay.stroke;
    if (stroke == swim::Medley) {
        static const int medley[] = {swim::Backstroke, swim::Breaststroke, swim::Butterfly};
        stroke = leg >= 1 && leg <= 3 ? medley[leg - 1] : int(swim::Freestyle);
    }
    return swim::StyleRecord(0, 0, relay.distance, stroke);
}

// Linear search over the cached club styles for one whose relay count, stroke and distance all
// match; the first match wins. It returns 0 when none matches, and Save treats a 0 id on an
// enabled leg as a style it still has to add.
int FindLegStyle(db::TDmoClub &dm, const swim::StyleRecord &codes)
{
    for (const swim::StyleRow &r : dm.styles().rows()) {
        if (r.style.relayCount == codes.relayCount && r.style.stroke == codes.stroke && r.style.distance == codes.distance)
            return r.style.id;
    }
    return 0;
}

// Returns an existing style when there is one. A negative distance yields -1 without writing
// anything. Otherwise it appends a STYLES row, and a failed post cancels that append so the table
// is not left half-edited.
core::Result<int> FindOrAddLegStyle(db::TDmoClub &dm, const swim::StyleRecord &codes)
{
    if (const int found = FindLegStyle(dm, codes); found > 0)
        return found;
    if (codes.distance < 0)
        return -1;
    const swim::ClubStyles &list = dm.styles();
    // Added styles belong to the user's range: ids up to 100 are the system's.
    const int id = std::max(swim::FirstUserStyleId, list.highestId() + 1);
    db::TOxaADOTable &t = dm.TblStyles();
    if (auto st = t.append(); !st)
        return st.error();
    t.setValue(QStringLiteral("STYLESID"), id);
    t.setValue(QStringLiteral("RELAYCOUNT"), codes.relayCount);
    t.setValue(QStringLiteral("DISTANCE"), codes.distance);
    t.setValue(QStringLiteral("STROKE"), codes.stroke);
    if (auto st = t.post(); !st) {
        t.cancel();
        return st.error();
    }
    // Caches are dropped after the new row is posted so that later lookups through styles() can
    // find it.
    dm.dropCaches();
    return id;
}

// A relay counts as a record as soon as any RRECORDS row refers to it; a failed count query passes
// its error on.
core::Result<bool> IsRecordRelay(db::TDmoClub &dm, int relayId)
{
    auto n = dm.connection().SelectValue(QStringLiteral("select count(*) from RRECORDS where RELAYSID = :PID"), QString(), 0,
                                         {{QStringLiteral("PID"), relayId}});
    if (!n)
        return n.error();
    return n->toInt() > 0;
}

// Records are refused with BadInput before the transaction starts. Otherwise the positions, splits
// and the relay row are deleted in that order, with the child rows before RELAYS. The first
// failing statement returns before commit.
core::Status DeleteRelay(db::TDmoClub &dm, int relayId)
{
    auto record = IsRecordRelay(dm, relayId);
    if (!record)
        return record.error();
    if (*record)
        return core::Error(core::Error::BadInput, entrytexts::resultIsRecord());
    db::Transaction t(dm.connection());
    if (!t.started())
        return t.started();
    const db::TOxaParams p{{QStringLiteral("PID"), relayId}};
    for (const char *sql : {"delete from RELAYSPOS where RELAYSID = :PID", "delete from RSPLITS where RELAYSID = :PID",
                            "delete from RELAYS where RELAYSID = :PID"}) {
        if (auto r = dm.connection().ExecSQL(QString::fromLatin1(sql), p); !r)
            return r.error();
    }
    return t.commit();
}

// Copies the meet's relay events, gives the bests collector the entry periods once, and calls
// New(0) so the ten leg rows exist before any Load.
RelayEntry::RelayEntry(db::TDmoClub &dm, const MeetEvents &meet)
    : m_dm(dm), m_meet(meet), m_events(meet.RelayEvents()), m_bests(std::make_unique<results::TEResultInfo>(dm))
{
    m_meet.AddEntryPeriods(*m_bests);
    New(0);
}

RelayEntry::~RelayEntry() = default;

// Resets to an unsaved relay of the given club: team 1, no event, mixed, ages 0 to 99, and ten
// empty legs whose entry times are bound to the meet. An m_relayId of 0 makes Save insert a new
// RELAYS row.
void RelayEntry::New(int clubId)
{
    m_relayId = 0;
    m_clubId = clubId;
    m_team = 1;
    m_eventNumber = 0;
    m_style = swim::StyleRecord();
    m_entrySex = swim::Mixed;
    m_entryMinAge = 0;
    m_entryMaxAge = 99;
    m_entryTime = {};
    m_warning.clear();
    m_legs.clear();
    for (int i = 1; i <= MaxLegs; ++i) {
        RelayLegRow leg;
        leg.number = i;
        leg.entryTime.setMeet(m_meet.meet());
        m_legs.append(leg);
    }
}

// Filtering on MEETSID makes a relay of another meet NotFound. Every check up to the call to New
// returns before any field of the editor changes, so an unknown relay or a record leaves the
// current state as it was.
core::Status RelayEntry::Load(int relayId)
{
    auto &c = m_dm.connection();
    auto q = c.NewQuery(QStringLiteral("select * from RELAYS where RELAYSID = :PID and MEETSID = :PMEET"));
    q->setParam(QStringLiteral("PID"), relayId);
    q->setParam(QStringLiteral("PMEET"), m_meet.meet().id);
    if (auto st = q->open(); !st)
        return st;
    if (q->eof())
        return core::Error(core::Error::NotFound, QStringLiteral("Unbekannte Staffel (%1).").arg(relayId));
    auto record = IsRecordRelay(m_dm, relayId);
    if (!record)
        return record.error();
    if (*record)
        return core::Error(core::Error::BadInput, entrytexts::relayIsRecord());
    New(q->asInteger(QStringLiteral("CLUBSID")));
    m_relayId = relayId;
    m_team = q->asInteger(QStringLiteral("TEAMNUMB"));
    const int styleId = q->asInteger(QStringLiteral("STYLESID"));
    int number = q->asInteger(QStringLiteral("EVENTNUMB"));
    const int total = q->asInteger(QStringLiteral("TOTALTIME"));
    m_entrySex = q->asInteger(QStringLiteral("ENTRYSEX"));
    m_entryMinAge = q->asInteger(QStringLiteral("ENTRYMINAGE"));
    m_entryMaxAge = q->asInteger(QStringLiteral("ENTRYMAXAGE"));
    m_entryTime = {q->asInteger(QStringLiteral("ENTRYTIME")), q->asInteger(QStringLiteral("ENTRYTIMEPOOL"))};
    q->close();
    // The id is set from the relay row in every case, whatever StyleInfo fills in.
    m_style = m_dm.StyleInfo(styleId);
    m_style.id = styleId;
    // A stored event number whose event has another style is dropped to 0, unless the relay
    // already has a real time, which is an error instead. A number the meet has no row for is
    // kept. A relay without a number but with a style gets one from AssignEventNumber, based on
    // its style, entry ages and entry sex.
    if (number > 0) {
        const EntryEventRow *row = m_meet.eventRow(number);
        if (row && row->style.id != styleId) {
            if (swim::IsRealTime(total))
                return core::Error(core::Error::BadInput, entrytexts::relayTimedOtherStyle());
            number = 0;
        }
    } else if (styleId > 0) {
        number = m_meet.AssignEventNumber(0, styleId, m_entryMaxAge, m_entryMinAge, m_entrySex);
    }
    m_eventNumber = number;
    if (swim::IsRealTime(total))
        m_warning = timedWarning;

    // Leg times are read with pool 0. Only rows numbered 1 to 10 are marked stored, so Save knows
    // which positions it may have to delete.
    auto legs = c.NewQuery(QStringLiteral("select NUMB,MEMBERSID,ENTRYTIME from RELAYSPOS where RELAYSID = :PID order by NUMB"));
    legs->setParam(QStringLiteral("PID"), relayId);
    if (auto st = legs->open(); !st)
        return st;
    QList<std::pair<int, int>> members;
    for (; !legs->eof(); legs->next()) {
        const int n = legs->asInteger(QStringLiteral("NUMB"));
        if (n < 1 || n > MaxLegs)
            continue;
        m_legs[n - 1].stored = true;
        m_legs[n - 1].entryTime.setValue({legs->asInteger(QStringLiteral("ENTRYTIME")), 0});
        members.append({n, legs->asInteger(QStringLiteral("MEMBERSID"))});
    }
    legs->close();
    // Leg styles must be set before the members, because setLegMember loads bests and proposes a
    // time only for an enabled leg with a known style id.
    applyLegStyles();
    // setLegMember clears the leg's entry time and proposes a new one, so the loaded value is
    // saved before the call and written back after it. A NotFound error is skipped and leaves that
    // leg without a member but with its time. Any other error ends the load.
    for (const auto &[n, member] : members) {
        RelayLegRow &leg = m_legs[n - 1];
        const swim::TimeEditValue kept = leg.entryTime.value();
        if (member > 0) {
            if (auto st = setLegMember(n, member); !st && st.error().code != core::Error::NotFound)
                return st;
        }
        leg.entryTime.setValue(kept);
    }
    return {};
}

// Prefers the event that has both the number and the current style id, then falls back to the
// number alone. It returns nullptr when no relay event has the number.
const TRelayEventInfo *RelayEntry::event() const
{
    for (const TRelayEventInfo &e : m_events) {
        if (e.eventNumber == m_eventNumber && e.style.id == m_style.id)
            return &e;
    }
    for (const TRelayEventInfo &e : m_events) {
        if (e.eventNumber == m_eventNumber)
            return &e;
    }
    return nullptr;
}

// Takes the first event with that number and copies its style, sex and age range. applyLegStyles
// then clears every leg beyond the new swimmer count. An unknown number is NotFound and leaves the
// state unchanged.
core::Status RelayEntry::setEvent(int eventNumber)
{
    const auto it = std::find_if(m_events.begin(), m_events.end(),
                                 [&](const TRelayEventInfo &e) { return e.eventNumber == eventNumber; });
    if (it == m_events.end())
        return core::Error(core::Error::NotFound, QStringLiteral("Unbekannter Staffelwettkampf (%1).").arg(eventNumber));
    m_eventNumber = it->eventNumber;
    m_style = it->style;
    m_entrySex = it->sex;
    m_entryMinAge = it->minAge;
    m_entryMaxAge = it->maxAge;
    applyLegStyles();
    return {};
}

// The entry sex can only be chosen for a Mixed event. Otherwise, or without an event, it stays
// unchanged and the call returns false.
bool RelayEntry::setEntrySex(int sex)
{
    const TRelayEventInfo *e = event();
    if (!e || e->sex != swim::Mixed)
        return false;
    m_entrySex = sex;
    return true;
}

// Both ages are clamped into the event's range, or into 0 to 999 without an event, and the maximum
// is never below the minimum. Example: event 10 to 14 with input 16 to 12 gives a minimum of 14,
// and the maximum, clamped to 14 to 14, is 14.
void RelayEntry::setEntryAges(int minAge, int maxAge)
{
    const TRelayEventInfo *e = event();
    const int low = e ? e->minAge : 0;
    const int high = e ? e->maxAge : 999;
    m_entryMinAge = std::clamp(minAge, low, high);
    m_entryMaxAge = std::clamp(maxAge, m_entryMinAge, high);
}

// Only looks the leg styles up: a missing one is added by Save, inside its transaction, so that a
// relay that is never saved leaves STYLES as it was.
void RelayEntry::applyLegStyles()
{
    // A style that is not a relay enables no leg, and the count is capped at ten. Each disabled
    // leg loses its member, style and time.
    const int count = m_style.isRelay() ? std::min(m_style.swimmers(), MaxLegs) : 0;
    for (RelayLegRow &leg : m_legs) {
        leg.enabled = leg.number <= count;
        if (!leg.enabled) {
            leg.memberId = 0;
            leg.name.clear();
            leg.sex = -1;
            leg.age = 99;
            leg.legStyle = swim::StyleRecord();
            leg.entryTime.clear();
            continue;
        }
        // The leg's entry-time editor is bound to an event that carries only the leg style, found
        // or with id 0.
        const swim::StyleRecord codes = RelayLegCodes(m_style, leg.number);
        leg.legStyle = codes;
        leg.legStyle.id = FindLegStyle(m_dm, codes);
        db::TEventInfo info;
        info.style = leg.legStyle;
        leg.entryTime.SetEvent(info);
    }
}

// After a rollback the styles added in it are gone from the database but still held in memory. The
// table is reopened and the caches dropped, and the enabled legs are then looked up again, so that
// a style that is now missing returns to id 0 and the next Save adds it again.
void RelayEntry::forgetAddedStyles()
{
    // The rolled-back rows are still in the table's memory.
    m_dm.TblStyles().close();
    (void)m_dm.TblStyles().open();
    m_dm.dropCaches();
    for (RelayLegRow &leg : m_legs) {
        if (leg.enabled)
            leg.legStyle.id = FindLegStyle(m_dm, leg.legStyle);
    }
}

// Leg numbers run from 1 to the number of leg rows. A member id of 0 or less clears the leg. A
// failing member read returns before the leg changes.
core::Status RelayEntry::setLegMember(int number, int memberId)
{
    if (number < 1 || number > m_legs.size())
        return core::Error(core::Error::Usage, QStringLiteral("no leg %1").arg(number));
    RelayLegRow &leg = m_legs[number - 1];
    if (memberId <= 0) {
        leg.memberId = 0;
        leg.name.clear();
        leg.sex = -1;
        leg.age = 99;
        leg.bests.fill(swim::NoTime);
        leg.entryTime.SetStyleData(nullptr, nullptr);
        leg.entryTime.clear();
        return {};
    }
    // No penalty check is passed for relay legs.
    auto member = ReadEntryMember(m_dm, memberId, m_meet.meet(), nullptr);
    if (!member)
        return member.error();
    leg.memberId = memberId;
    leg.name = member->name;
    leg.sex = member->sex;
    leg.age = member->age;
    // The leg is reset first, so a leg with no style id keeps no proposal and all its bests are
    // NoTime.
    leg.entryTime.SetMember(memberId, member->penalised);
    leg.entryTime.SetStyleData(nullptr, nullptr);
    leg.entryTime.clear();
    leg.bests.fill(swim::NoTime);
    if (leg.enabled && leg.legStyle.id > 0) {
        if (auto st = m_bests->Load(memberId, {leg.legStyle.id}); !st)
            return st;
        // The collector is reused for the next leg: the proposal is taken now.
        leg.entryTime.SetStyleData(m_bests->StyleData(PeriodAllTime, leg.legStyle.id),
                                   m_bests->StyleData(PeriodEntry, leg.legStyle.id));
        leg.entryTime.Propose();
        leg.entryTime.SetStyleData(nullptr, nullptr);
        // Bests for pools 0 to 4 come from the all-time period only.
        if (const results::TEResultStyleData *all = m_bests->StyleData(PeriodAllTime, leg.legStyle.id))
            for (int pool = 0; pool < 5; ++pool)
                leg.bests[size_t(pool)] = all->Best(pool).time;
    }
    return {};
}

// Only enabled legs that have a member take part.
TeamComposition RelayEntry::composition() const
{
    QList<RelaySwimmer> swimmers;
    for (const RelayLegRow &leg : m_legs) {
        if (leg.enabled && leg.memberId > 0)
            swimmers.append({leg.sex, leg.age});
    }
    return ComposeTeam(swimmers);
}

// An empty team always fits, but a team without an event never does. Sex is checked against the
// entry sex, and only when the team has one. With ageCalcType 1 the age total must lie in the
// event's range; otherwise every swimmer must. Example: range 100 to 119 with ages 25, 30, 28 and
// 32 gives a total of 115, which fits.
bool RelayEntry::fitsEvent() const
{
    const TeamComposition team = composition();
    if (team.swimmers == 0)
        return true;
    const TRelayEventInfo *e = event();
    if (!e)
        return false;
    if (team.sex != TeamComposition::NoSex && !swim::SexAdmits(m_entrySex, team.sex))
        return false;
    if (e->ageCalcType == 1)
        return e->minAge <= team.ageTotal && team.ageTotal <= e->maxAge;
    return team.minAge >= e->minAge && team.maxAge <= e->maxAge;
}

// force skips only the fit check. The guard rolls back and forgets the styles only when this save
// added any and did not commit.
core::Status RelayEntry::Save(bool force)
{
    if (!fitsEvent() && !force)
        return core::Error(core::Error::BadInput, entrytexts::relayDoesNotFit());
    auto &c = m_dm.connection();
    db::Transaction t(c);
    if (!t.started())
        return t.started();
    bool stylesAdded = false;
    bool committed = false;
    const auto restoreStyles = qScopeGuard([&] {
        if (stylesAdded && !committed) {
            t.rollback();
            forgetAddedStyles();
        }
    });
    // Missing leg styles are added inside the same transaction, before any relay row refers to
    // them.
    for (RelayLegRow &leg : m_legs) {
        if (!leg.enabled || leg.legStyle.id > 0)
            continue;
        auto id = FindOrAddLegStyle(m_dm, leg.legStyle);
        if (!id)
            return id.error();
        stylesAdded = true;
        leg.legStyle.id = *id;
    }
    // A new relay first gets a generated id and a bare row. The full values are written by the
    // same update that existing relays get.
    int relayId = m_relayId;
    if (relayId == 0) {
        auto id = c.NextId(QStringLiteral("GEN_RELAYSID"));
        if (!id)
            return id.error();
        relayId = *id;
        auto r = c.ExecSQL(QStringLiteral("insert into RELAYS (RELAYSID,MEETSID,CLUBSID,TEAMNUMB,EVENTTYP,TOTALTIME,RESULTTYP,RANK) "
                                          "values (:PID,:PMEET,:PCLUB,:PTEAM,0,0,0,0)"),
                           {{QStringLiteral("PID"), relayId},
                            {QStringLiteral("PMEET"), m_meet.meet().id},
                            {QStringLiteral("PCLUB"), m_clubId},
                            {QStringLiteral("PTEAM"), m_team}});
        if (!r)
            return r.error();
    }
    const db::TOxaParams relayParam{{QStringLiteral("PID"), relayId}};
    // A leg with a member is updated, or inserted when the update touched no row. A leg without a
    // member loses its stored row. A leg that was never stored and is empty is left alone.
    for (const RelayLegRow &leg : m_legs) {
        const db::TOxaParams p{{QStringLiteral("PID"), relayId},
                               {QStringLiteral("PNUMB"), leg.number},
                               {QStringLiteral("PMEMBER"), leg.memberId},
                               {QStringLiteral("PTIME"), leg.entryTime.value().time}};
        if (leg.enabled && leg.memberId > 0) {
            auto u = c.ExecSQL(QStringLiteral("update RELAYSPOS set MEMBERSID = :PMEMBER, ENTRYTIME = :PTIME "
                                              "where RELAYSID = :PID and NUMB = :PNUMB"), p);
            if (!u)
                return u.error();
            if (*u == 0) {
                auto i = c.ExecSQL(QStringLiteral("insert into RELAYSPOS (RELAYSID,NUMB,MEMBERSID,ENTRYTIME) "
                                                  "values (:PID,:PNUMB,:PMEMBER,:PTIME)"), p);
                if (!i)
                    return i.error();
            }
            // When MemberClubAtMeet returns a positive club, that same club is written back
            // through SetMemberClubAtMeet.
            const int club = m_dm.MemberClubAtMeet(leg.memberId, m_meet.meet().id);
            if (club > 0) {
                if (auto st = m_dm.SetMemberClubAtMeet(leg.memberId, m_meet.meet().id, club); !st)
                    return st;
            }
        } else if (leg.stored) {
            auto d = c.ExecSQL(QStringLiteral("delete from RELAYSPOS where RELAYSID = :PID and NUMB = :PNUMB"), p);
            if (!d)
                return d.error();
        }
    }
    // Rows beyond the legs of the window (numbers above 10) never belong to a leg.
    if (auto d = c.ExecSQL(QStringLiteral("delete from RELAYSPOS where RELAYSID = :PID and NUMB > 10"), relayParam); !d)
        return d.error();
    // The derived composition is stored next to the entry values the user chose.
    const TeamComposition team = composition();
    auto u = c.ExecSQL(QStringLiteral(
                           "update RELAYS set CLUBSID = :PCLUB, TEAMNUMB = :PTEAM, STYLESID = :PSTYLE, EVENTNUMB = :PN, "
                           "ENTRYSEX = :PESEX, ENTRYMINAGE = :PEMIN, ENTRYMAXAGE = :PEMAX, ENTRYTIME = :PTIME, "
                           "ENTRYTIMEPOOL = :PPOOL, SEX = :PSEX, MINAGE = :PMIN, MAXAGE = :PMAX, AGETOTAL = :PTOTAL "
                           "where RELAYSID = :PID"),
                       {{QStringLiteral("PCLUB"), m_clubId},
                        {QStringLiteral("PTEAM"), m_team},
                        {QStringLiteral("PSTYLE"), m_style.id},
                        {QStringLiteral("PN"), m_eventNumber},
                        {QStringLiteral("PESEX"), m_entrySex},
                        {QStringLiteral("PEMIN"), m_entryMinAge},
                        {QStringLiteral("PEMAX"), m_entryMaxAge},
                        {QStringLiteral("PTIME"), m_entryTime.time},
                        {QStringLiteral("PPOOL"), m_entryTime.entryTimePool},
                        {QStringLiteral("PSEX"), team.sex},
                        {QStringLiteral("PMIN"), team.minAge},
                        {QStringLiteral("PMAX"), team.maxAge},
                        {QStringLiteral("PTOTAL"), team.ageTotal},
                        {QStringLiteral("PID"), relayId}});
    if (!u)
        return u.error();
    // The id and the stored flags change only after commit, so after a failed save the next
    // attempt still inserts or updates exactly as before.
    if (auto st = t.commit(); !st)
        return st;
    committed = true;
    m_relayId = relayId;
    for (RelayLegRow &leg : m_legs)
        leg.stored = leg.enabled && leg.memberId > 0;
    return {};
}

} // namespace zirmel::meets
