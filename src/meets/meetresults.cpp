// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/meetresults.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/maintenance.h"
#include "meets/meetresultinserts.h"
#include "meets/meetstate.h"
#include "results/recordnewchecker.h"
#include "swim/age.h"

namespace zirmel::meets {

using core::Error;

namespace {

// Parameter name shared by the single-id queries in this file.
const QString PID = QStringLiteral("PID");

} // namespace

// Applies the ClampResultDate rule in SQL to every stored result and relay of the meet and returns
// the number of rows changed. A meet without MINDATE changes nothing and returns 0 without opening
// a transaction.
core::Result<int> ClampMeetResultDates(db::TDmoClub &dm, int meetId)
{
    db::TOxaADOConnection &c = dm.connection();
    auto meet = c.NewQuery(QStringLiteral("select MINDATE, MAXDATE from MEETS where MEETSID = :PID"));
    meet->setParam(PID, meetId);
    if (auto st = meet->open(); !st)
        return st.error();
    if (meet->eof())
        return Error(Error::NotFound, core::GetText(core::text::UnknownMeetNumber));
    const core::DateValue minDate = meet->asDateTime(QStringLiteral("MINDATE"));
    const core::DateValue maxDate = meet->asDateTime(QStringLiteral("MAXDATE"));
    meet->close();
    if (!minDate.isSet())
        return 0;
    // Both tables are updated in one transaction. An error returns before the commit, and the
    // uncommitted transaction rolls back when t goes out of scope.
    db::Transaction t(c);
    if (!t.started())
        return t.started().error();
    int changed = 0;
    // PMAX is always bound but is used only by the second statement, which runs only when MAXDATE
    // is set.
    const db::TOxaParams p{{QStringLiteral("PMEET"), meetId}, {QStringLiteral("PMIN"), minDate.days()},
                           {QStringLiteral("PMAX"), maxDate.days()}};
    for (const char *table : {"RESULTS", "RELAYS"}) {
        const QString name = QString::fromLatin1(table);
        // Rows without a date also get MINDATE, matching the way ClampResultDate treats a missing
        // date.
        auto low = c.ExecSQL(QStringLiteral("update %1 set EVENTDATE = :PMIN where MEETSID = :PMEET and "
                                            "(EVENTDATE is null or EVENTDATE < :PMIN)").arg(name), p);
        if (!low)
            return low.error();
        changed += *low;
        if (maxDate.isSet()) {
            auto high = c.ExecSQL(QStringLiteral("update %1 set EVENTDATE = :PMAX where MEETSID = :PMEET and EVENTDATE > :PMAX")
                                      .arg(name), p);
            if (!high)
                return high.error();
            changed += *high;
        }
    }
    if (auto st = t.commit(); !st)
        return st.error();
    return changed;
}

// A single update with no transaction of its own. The result is queued for the optional record
// checker only after the update succeeded. STYLESID, date and splits are left unchanged.
core::Status UpdateResultRow(db::TDmoClub &dm, int resultId, swim::SwimTime time, int rank, int round, int status,
                             results::RecordNewChecker *checker)
{
    auto r = dm.connection().ExecSQL(QStringLiteral("update RESULTS set TOTALTIME = :PTIME, RANK = :PRANK, EVENTTYP = :PROUND, "
                                                    "RESULTTYP = :PSTATUS where RESULTSID = :PID"),
                                     {{QStringLiteral("PTIME"), time}, {QStringLiteral("PRANK"), rank},
                                      {QStringLiteral("PROUND"), round}, {QStringLiteral("PSTATUS"), status}, {PID, resultId}});
    if (!r)
        return r.error();
    if (checker)
        checker->QueueResult(resultId);
    return {};
}

// Like UpdateResultRow, for a relay, which has no status field here.
core::Status UpdateRelayRow(db::TDmoClub &dm, int relayId, swim::SwimTime time, int rank, int round,
                            results::RecordNewChecker *checker)
{
    auto r = dm.connection().ExecSQL(QStringLiteral("update RELAYS set TOTALTIME = :PTIME, RANK = :PRANK, EVENTTYP = :PROUND "
                                                    "where RELAYSID = :PID"),
                                     {{QStringLiteral("PTIME"), time}, {QStringLiteral("PRANK"), rank},
                                      {QStringLiteral("PROUND"), round}, {PID, relayId}});
    if (!r)
        return r.error();
    if (checker)
        checker->QueueRelay(relayId);
    return {};
}

// Only legs 1 to 4 are selected, so NUMB - 1 is always an index from 0 to 3, the slots
// StoreRelayLegs also walks. Slots without a row keep their defaults, and existed stays false for
// them.
core::Result<RelayLegs> ReadRelayLegs(db::TDmoClub &dm, int relayId)
{
    auto q = dm.connection().NewQuery(QStringLiteral("select NUMB, MEMBERSID, REACTIONTIME from RELAYSPOS where RELAYSID = :PID "
                                                     "and NUMB between 1 and 4"));
    q->setParam(PID, relayId);
    if (auto st = q->open(); !st)
        return st.error();
    RelayLegs legs;
    for (; !q->eof(); q->next()) {
        RelayLegEdit &leg = legs[size_t(q->asInteger(QStringLiteral("NUMB")) - 1)];
        leg.memberId = q->asInteger(QStringLiteral("MEMBERSID"));
        leg.reaction = q->asString(QStringLiteral("REACTIONTIME"));
        leg.existed = true;
    }
    return legs;
}

// Writes only the differences between before and legs, leg by leg: an unchanged existing leg is
// skipped, a changed one is updated, a new one is inserted, and a cleared one is deleted. before
// must be the state ReadRelayLegs returned for the same relay, or the update and delete choices
// fall on the wrong rows.
core::Status StoreRelayLegs(db::TDmoClub &dm, int relayId, const RelayLegs &before, const RelayLegs &legs)
{
    db::TOxaADOConnection &c = dm.connection();
    db::Transaction t(c);
    if (!t.started())
        return t.started();
    bool changedMember = false;
    for (int n = 1; n <= 4; ++n) {
        const RelayLegEdit &leg = legs[size_t(n - 1)];
        const RelayLegEdit &old = before[size_t(n - 1)];
        const db::TOxaParams p{{PID, relayId}, {QStringLiteral("PNUMB"), n}, {QStringLiteral("PMEMBER"), leg.memberId},
                               {QStringLiteral("PREACTION"), leg.reaction}};
        if (leg.memberId > 0) {
            // Example: member 12 with reaction "+065" both before and now, with a stored row,
            // means nothing is written for this leg.
            if (leg.memberId == old.memberId && leg.reaction == old.reaction && old.existed)
                continue;
            // A change of reaction time alone rewrites the row but does not mark the team
            // composition as changed.
            changedMember |= leg.memberId != old.memberId;
            auto r = old.existed ? c.ExecSQL(QStringLiteral("update RELAYSPOS set MEMBERSID = :PMEMBER, REACTIONTIME = :PREACTION "
                                                            "where RELAYSID = :PID and NUMB = :PNUMB"), p)
                                 : c.ExecSQL(QStringLiteral("insert or replace into RELAYSPOS (RELAYSID, NUMB, MEMBERSID, REACTIONTIME) "
                                                            "values (:PID, :PNUMB, :PMEMBER, :PREACTION)"), p);
            if (!r)
                return r.error();
        } else if (old.existed) {
            changedMember = true;
            if (auto r = c.ExecSQL(QStringLiteral("delete from RELAYSPOS where RELAYSID = :PID and NUMB = :PNUMB"), p); !r)
                return r.error();
        }
    }
    // AGETOTAL 0 marks the relay for a fresh computation of sex and ages once a leg's swimmer
    // changed.
    if (changedMember)
        if (auto r = c.ExecSQL(QStringLiteral("update RELAYS set AGETOTAL = 0 where RELAYSID = :PID"), {{PID, relayId}}); !r)
            return r.error();
    return t.commit();
}

// Reads the relay row, then its splits by distance and its legs by number. legs and legReactions
// are filled in step, so the same index refers to the same leg in both.
core::Result<RelayResult> LoadRelayResult(db::TDmoClub &dm, int relayId)
{
    db::TOxaADOConnection &c = dm.connection();
    auto q = c.NewQuery(QStringLiteral("select * from RELAYS where RELAYSID = :PID"));
    q->setParam(PID, relayId);
    if (auto st = q->open(); !st)
        return st.error();
    if (q->eof())
        return Error(Error::NotFound, QStringLiteral("Unbekannte Staffel (%1).").arg(relayId));
    RelayResult r;
    r.id = relayId;
    r.meetId = q->asInteger(QStringLiteral("MEETSID"));
    r.clubId = q->asInteger(QStringLiteral("CLUBSID"));
    r.styleId = q->asInteger(QStringLiteral("STYLESID"));
    r.team = q->asInteger(QStringLiteral("TEAMNUMB"));
    r.time = q->asInteger(QStringLiteral("TOTALTIME"));
    r.rank = q->asInteger(QStringLiteral("RANK"));
    r.round = q->asInteger(QStringLiteral("EVENTTYP"));
    r.status = q->asInteger(QStringLiteral("RESULTTYP"));
    r.date = q->asDateTime(QStringLiteral("EVENTDATE"));
    r.sex = q->asInteger(QStringLiteral("SEX"));
    r.minAge = q->asInteger(QStringLiteral("MINAGE"));
    r.maxAge = q->asInteger(QStringLiteral("MAXAGE"));
    r.ageTotal = q->asInteger(QStringLiteral("AGETOTAL"));
    q->close();
    auto splits = c.NewQuery(QStringLiteral("select DISTANCE, SPLITTIME from RSPLITS where RELAYSID = :PID order by DISTANCE"));
    splits->setParam(PID, relayId);
    if (auto st = splits->open(); !st)
        return st.error();
    for (; !splits->eof(); splits->next())
        r.splits.append({splits->asInteger(QStringLiteral("DISTANCE")), splits->asInteger(QStringLiteral("SPLITTIME"))});
    auto legs = c.NewQuery(QStringLiteral("select NUMB, MEMBERSID, REACTIONTIME from RELAYSPOS where RELAYSID = :PID order by NUMB"));
    legs->setParam(PID, relayId);
    if (auto st = legs->open(); !st)
        return st.error();
    for (; !legs->eof(); legs->next()) {
        r.legs.append({legs->asInteger(QStringLiteral("NUMB")), legs->asInteger(QStringLiteral("MEMBERSID"))});
        r.legReactions.append(legs->asString(QStringLiteral("REACTIONTIME")));
    }
    return r;
}

// Everything is checked before the transaction starts: the meet, the club, and that the style is a
// relay style. The date is clamped into the meet's days, unlike in TMeetResultInserts::WriteRelay.
// Inside the transaction the relay is updated or inserted and its splits and legs rewritten.
// Records, ages and the meet states follow. The checker is queued only after the commit. Returns
// the relay's id.
core::Result<int> SaveRelayResult(db::TDmoClub &dm, const RelayResult &in, results::RecordNewChecker *checker)
{
    db::TOxaADOConnection &c = dm.connection();
    auto meet = c.NewQuery(QStringLiteral("select MINDATE, MAXDATE from MEETS where MEETSID = :PID"));
    meet->setParam(PID, in.meetId);
    if (auto st = meet->open(); !st)
        return st.error();
    if (in.meetId <= 0 || meet->eof())
        return Error(Error::NotFound, core::GetText(core::text::UnknownMeetNumber));
    const core::DateValue date = ClampResultDate(in.date, meet->asDateTime(QStringLiteral("MINDATE")),
                                                 meet->asDateTime(QStringLiteral("MAXDATE")));
    meet->close();
    // ClubInfo returning id 0 means the club is unknown.
    if (in.clubId <= 0 || dm.ClubInfo(in.clubId).id == 0)
        return Error(Error::BadInput, QStringLiteral("Kein Verein gewählt."));
    const swim::StyleRow *style = in.styleId > 0 ? dm.styles().row(in.styleId) : nullptr;
    if (!style || !style->style.isRelay())
        return Error(Error::BadInput, QStringLiteral("Unbekannte Disziplin (%1).").arg(in.styleId));
    SplitList splits = in.splits;
    // SplitFromTotal works on the copy, so the caller's in.splits stays as it was.
    SplitFromTotal(splits, style->style.totalMetres(), in.time);

    db::Transaction t(c);
    if (!t.started())
        return t.started().error();
    // Remembered so that moving a relay to another meet also refreshes the state of the meet it
    // left.
    int oldMeet = 0;
    // Holds in.id on the update path and the generated id on the insert path; the rows written
    // below use it.
    core::Result<int> id = in.id;
    const db::TOxaParams values{{QStringLiteral("PMEETSID"), in.meetId}, {QStringLiteral("PCLUBSID"), in.clubId},
                                {QStringLiteral("PSTYLESID"), in.styleId}, {QStringLiteral("PTEAMNUMB"), in.team},
                                {QStringLiteral("PTOTALTIME"), in.time}, {QStringLiteral("PRANK"), in.rank},
                                {QStringLiteral("PEVENTTYP"), in.round}, {QStringLiteral("PRESULTTYP"), in.status},
                                {QStringLiteral("PEVENTDATE"), date.days()}, {QStringLiteral("PAGETOTAL"), 0}};
    // Shared by update and insert. AGETOTAL is always written as 0, so RelayAges below recomputes
    // the composition from the legs.
    const QString fields = QStringLiteral("MEETSID,CLUBSID,STYLESID,TEAMNUMB,TOTALTIME,RANK,EVENTTYP,RESULTTYP,EVENTDATE,AGETOTAL");
    if (in.id > 0) {
        // The -1 passed as default marks a missing row, which becomes NotFound; a found row yields
        // the relay's current meet.
        auto before = c.SelectValue(QStringLiteral("select MEETSID from RELAYS where RELAYSID = :PID"), QString(), -1, {{PID, in.id}});
        if (!before)
            return before.error();
        if (before->toInt() < 0)
            return Error(Error::NotFound, QStringLiteral("Unbekannte Staffel (%1).").arg(in.id));
        oldMeet = before->toInt();
        auto update = c.NewUpdate(QStringLiteral("RELAYS"), fields, QStringLiteral("RELAYSID = :PID"));
        update->setParams(values);
        update->setParam(PID, in.id);
        if (auto r = update->execSQL(); !r)
            return r.error();
        // Old splits and legs are removed, so the lists in in become the complete new set.
        for (const char *sql : {"delete from RSPLITS where RELAYSID = :PID", "delete from RELAYSPOS where RELAYSID = :PID"})
            if (auto r = c.ExecSQL(QString::fromLatin1(sql), {{PID, in.id}}); !r)
                return r.error();
    } else {
        id = c.NextId(QStringLiteral("GEN_RELAYSID"));
        if (!id)
            return id;
        auto insert = c.NewInsert(QStringLiteral("RELAYS"), QStringLiteral("RELAYSID,SEX,EVENTNUMB,ENTRYTIME,") + fields);
        insert->setParams(values);
        // Sex, event number and entry time are fixed on insert. RelayAges below derives the
        // relay's sex and ages from its legs.
        insert->setParams({{QStringLiteral("PRELAYSID"), *id}, {QStringLiteral("PSEX"), 255}, {QStringLiteral("PEVENTNUMB"), 0},
                           {QStringLiteral("PENTRYTIME"), 0}});
        if (auto r = insert->execSQL(); !r)
            return r.error();
    }
    // Distances not above 0 are dropped; insert or replace keeps one split per distance.
    for (const auto &[distance, at] : std::as_const(splits)) {
        if (distance <= 0)
            continue;
        if (auto r = c.ExecSQL(QStringLiteral("insert or replace into RSPLITS (RELAYSID, DISTANCE, SPLITTIME) values (:PID, :PD, :PT)"),
                               {{PID, *id}, {QStringLiteral("PD"), distance}, {QStringLiteral("PT"), at}});
            !r)
            return r.error();
    }
    // Legs with a number or member not above 0 are skipped. A missing reaction at index i gives an
    // empty string through QList::value.
    for (qsizetype i = 0; i < in.legs.size(); ++i) {
        const auto &[leg, member] = in.legs.at(i);
        if (leg <= 0 || member <= 0)
            continue;
        if (auto r = c.ExecSQL(QStringLiteral("insert or replace into RELAYSPOS (RELAYSID, NUMB, MEMBERSID, REACTIONTIME) "
                                              "values (:PID, :PN, :PM, :PR)"),
                               {{PID, *id}, {QStringLiteral("PN"), leg}, {QStringLiteral("PM"), member},
                                {QStringLiteral("PR"), in.legReactions.value(i)}});
            !r)
            return r.error();
    }
    if (in.records)
        if (auto st = StoreRecordEntries(dm, *id, true, *in.records); !st)
            return st.error();
    // The composition (sex and ages) follows the legs at once.
    if (auto n = db::Maintenance(dm).RelayAges(QStringLiteral("RELAYSID = :PRELAY"), {{QStringLiteral("PRELAY"), *id}}); !n)
        return n.error();
    // The meet state is refreshed inside the transaction, so a failure here also undoes the relay
    // write.
    if (auto st = RefreshMeetState(dm, in.meetId); !st)
        return st.error();
    if (oldMeet > 0 && oldMeet != in.meetId)
        if (auto st = RefreshMeetState(dm, oldMeet); !st)
            return st.error();
    if (auto st = t.commit(); !st)
        return st.error();
    // Queued only after the commit, so a save that failed leaves nothing queued for the record
    // check.
    if (checker)
        checker->QueueRelay(*id);
    return *id;
}

// Uses the meet's age rule and reference date to turn member ids into swimmers (sex and age at the
// meet), then lets ComposeTeam combine them.
core::Result<TeamComposition> RelayLegComposition(db::TDmoClub &dm, int meetId, const QList<int> &memberIds)
{
    auto q = dm.connection().NewQuery(QStringLiteral("select AGECALCTYPE, AGEDATE from MEETS where MEETSID = :PID"));
    q->setParam(PID, meetId);
    if (auto st = q->open(); !st)
        return st.error();
    if (q->eof())
        return Error(Error::NotFound, core::GetText(core::text::UnknownMeetNumber));
    const int rule = q->asInteger(QStringLiteral("AGECALCTYPE"));
    const core::DateValue ageDate = q->asDateTime(QStringLiteral("AGEDATE"));
    q->close();
    QList<RelaySwimmer> swimmers;
    for (int id : memberIds) {
        // Ids not above 0 and unknown members are left out, so the team is composed from the
        // swimmers that remain.
        const db::TMemberInfo m = id > 0 ? dm.MemberInfo(id) : db::TMemberInfo();
        if (m.id > 0)
            swimmers.append({m.sex, swim::AgeForMeet(rule, ageDate, m.birthDate)});
    }
    return ComposeTeam(swimmers);
}

} // namespace zirmel::meets
