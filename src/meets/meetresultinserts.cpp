// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/meetresultinserts.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "db/maintenance.h"
#include "meets/meetstate.h"
#include "swim/age.h"
#include "swim/swimcodes.h"

namespace zirmel::meets {

using core::Error;

namespace {

// Parameter name shared by every query here that is keyed on a single id through :PID.
const QString PID = QStringLiteral("PID");

// Builds a delete for a child table whose parent row belongs to the meet (:PMEET) and is not
// listed in the record table. For example, ("SPLITS", "RESULTSID", "RESULTS", "RECORDS") deletes
// the splits of the meet's results that no RECORDS row points to. The "is not null" filter is
// needed because SQL NOT IN against a subquery that yields a NULL matches no rows at all, so one
// record row without a result would keep every child.
QString deleteChildrenSql(const char *childTable, const char *key, const char *parentTable, const char *recordTable)
{
    return QStringLiteral("delete from %1 where %2 in (select %2 from %3 where MEETSID = :PMEET and %2 not in "
                          "(select %2 from %4 where %2 is not null))")
        .arg(QString::fromLatin1(childTable), QString::fromLatin1(key), QString::fromLatin1(parentTable),
             QString::fromLatin1(recordTable));
}

} // namespace

// Worked example for a meet from the 10th to the 12th: a date of the 8th becomes the 10th, the
// 14th becomes the 12th, and the 11th stays as it is.
core::DateValue ClampResultDate(core::DateValue date, core::DateValue minDate, core::DateValue maxDate)
{
    // Without a first day there is nothing to clamp against: 0 would become 30 Dec 1899.
    if (!minDate.isSet())
        return date;
    if (date < minDate)
        return minDate;
    // The upper bound applies only when MAXDATE is set, so a meet with only a first day accepts
    // any later date.
    if (maxDate.isSet() && maxDate < date)
        return maxDate;
    return date;
}

// The record checker works on the same data module. Create must run before any other call, since
// the queries and the transaction are only built there.
TMeetResultInserts::TMeetResultInserts(db::TDmoClub &dm)
    : m_dm(dm), m_checker(std::make_unique<results::RecordNewChecker>(dm))
{
}

// The transaction member rolls back in its own destructor when Finish did not commit.
TMeetResultInserts::~TMeetResultInserts() = default;

// The order of steps matters. The meet is read first, so an unknown id returns before any
// transaction exists. Then the transaction opens, the optional delete runs inside it, the per-row
// queries are prepared, and the checker cache is filled last.
core::Status TMeetResultInserts::Create(int meetId, bool deleteFirst)
{
    // Refused while a transaction is held, so the prepared queries and cached meet values are not
    // replaced in the middle of a run.
    if (m_transaction)
        return Error(Error::Failed, QStringLiteral("TMeetResultInserts: Create twice"));
    db::TOxaADOConnection &c = m_dm.connection();
    auto meet = c.NewQuery(QStringLiteral("select * from MEETS where MEETSID = :PID"));
    meet->setParam(PID, meetId);
    if (auto st = meet->open(); !st)
        return st;
    // On NotFound m_transaction stays empty, so StartMember, StartClub and Finish keep returning
    // their misuse errors.
    if (meet->eof())
        return Error(Error::NotFound, core::GetText(core::text::UnknownMeetNumber));
    m_meetId = meetId;
    m_deleteFirst = deleteFirst;
    // Cached for the whole run: WriteResult clamps dates with MINDATE/MAXDATE, StartMember
    // computes ages with the age rule and date, and the pool goes to every record check.
    m_minDate = meet->asDateTime(QStringLiteral("MINDATE"));
    m_maxDate = meet->asDateTime(QStringLiteral("MAXDATE"));
    m_pool = meet->asInteger(QStringLiteral("POOL"));
    m_ageCalcType = meet->asInteger(QStringLiteral("AGECALCTYPE"));
    m_ageDate = meet->asDateTime(QStringLiteral("AGEDATE"));
    meet->close();

    // deleteMeetRows runs only after this point, so its deletes are undone together with the
    // writes if the writer is dropped without Finish.
    m_transaction = std::make_unique<db::Transaction>(c);
    // Returning started() passes its failure status on as this call's result.
    if (!m_transaction->started())
        return m_transaction->started();
    if (deleteFirst)
        if (auto st = deleteMeetRows(); !st)
            return st;

    // The meet id is fixed for the run, so it is put into the SQL as text. Only the member or club
    // id varies through :PID.
    const QString meetText = QString::number(meetId);
    // The RESULTSID order is what lets takeReusable's backward scan pick the highest id of a
    // matching style and round.
    m_qReusable = c.NewQuery(QStringLiteral("select RESULTSID,EVENTNUMB,EVENTTYP,STYLESID from RESULTS "
                                            "where MEMBERSID = :PID and MEETSID = %1 order by RESULTSID").arg(meetText));
    // The insert and update helpers take named parameters of the form P plus the field name
    // (PRESULTSID, PTOTALTIME, …), as the setParams calls below use them.
    m_qInsert = c.NewInsert(QStringLiteral("RESULTS"), QStringLiteral("RESULTSID,MEETSID,MEMBERSID,STYLESID,EVENTNUMB,ENTRYTIME,"
                                                                      "TOTALTIME,REACTIONTIME,RANK,EVENTTYP,RESULTTYP,EVENTDATE"));
    m_qUpdate = c.NewUpdate(QStringLiteral("RESULTS"), QStringLiteral("EVENTNUMB,TOTALTIME,REACTIONTIME,RANK,RESULTTYP,EVENTDATE"),
                            QStringLiteral("RESULTSID=:PID"));
    m_qDeleteSplits = c.NewQuery(QStringLiteral("delete from SPLITS where RESULTSID = :PID"));
    // A second split at a distance replaces the first rather than breaking the table's key.
    m_qSplit = c.NewQuery(QStringLiteral("insert or replace into SPLITS (RESULTSID,DISTANCE,SPLITTIME) "
                                         "values (:PRESULTSID,:PDISTANCE,:PSPLITTIME)"));
    m_qReusableRelays = c.NewQuery(QStringLiteral("select RELAYSID,EVENTNUMB,EVENTTYP,STYLESID,SEX,TEAMNUMB from RELAYS "
                                                  "where CLUBSID = :PID and MEETSID = %1 order by RELAYSID").arg(meetText));
    m_qInsertRelay = c.NewInsert(QStringLiteral("RELAYS"), QStringLiteral("RELAYSID,MEETSID,CLUBSID,SEX,TEAMNUMB,AGETOTAL,STYLESID,"
                                                                          "EVENTNUMB,ENTRYTIME,TOTALTIME,RANK,EVENTTYP,EVENTDATE"));
    m_qUpdateRelay = c.NewUpdate(QStringLiteral("RELAYS"), QStringLiteral("AGETOTAL,EVENTNUMB,TOTALTIME,RANK,EVENTDATE"),
                                 QStringLiteral("RELAYSID=:PID"));
    m_qDeleteRSplits = c.NewQuery(QStringLiteral("delete from RSPLITS where RELAYSID = :PID"));
    m_qDeleteLegs = c.NewQuery(QStringLiteral("delete from RELAYSPOS where RELAYSID = :PID"));
    m_qRelaySplit = c.NewQuery(QStringLiteral("insert or replace into RSPLITS (RELAYSID,DISTANCE,SPLITTIME) "
                                              "values (:PRELAYSID,:PDISTANCE,:PSPLITTIME)"));
    m_qLeg = c.NewQuery(QStringLiteral("insert or replace into RELAYSPOS (RELAYSID,NUMB,MEMBERSID,REACTIONTIME) "
                                       "values (:PRELAYSID,:PNUMB,:PMEMBERSID,:PREACTIONTIME)"));
    // The left join finds members who have no MEMBERSMEETS row for this meet; MEETCLUB is then
    // empty and StartMember falls back to CLUBSID1.
    m_qMember = c.NewQuery(QStringLiteral("select M.LASTNAME as LASTNAME, M.FIRSTNAME as FIRSTNAME, M.BIRTHDATE as BIRTHDATE, "
                                          "M.SEX as SEX, M.CLUBSID1 as CLUBSID1, MM.CLUBSID as MEETCLUB from MEMBERS M "
                                          "left join MEMBERSMEETS MM on MM.MEMBERSID = M.MEMBERSID and MM.MEETSID = %1 "
                                          "where M.MEMBERSID = :PID").arg(meetText));
    m_qClub = c.NewQuery(QStringLiteral("select SHORTNAME, NAME from CLUBS where CLUBSID = :PID"));
    // These parameters never change during the run, so they are set once; the later per-row
    // setParams calls leave them in place. AGETOTAL 0 on both the relay insert and the relay
    // update marks every relay written for recomputation in Finish.
    m_qInsert->setParam(QStringLiteral("PMEETSID"), meetId);
    m_qInsertRelay->setParam(QStringLiteral("PMEETSID"), meetId);
    m_qInsertRelay->setParam(QStringLiteral("PAGETOTAL"), 0);
    m_qUpdateRelay->setParam(QStringLiteral("PAGETOTAL"), 0);
    // A failed cache fill is returned with the transaction still open, so dropping the writer
    // rolls back the delete-first work as well.
    return m_checker->FillCache();
}

// Removes the meet's results and relays together with their splits, team places and legs, but
// keeps rows a record points to. All six statements share the one :PMEET parameter.
core::Status TMeetResultInserts::deleteMeetRows()
{
    db::TOxaADOConnection &c = m_dm.connection();
    const db::TOxaParams p{{QStringLiteral("PMEET"), m_meetId}};
    // Children first, while their parents still tell which rows are the meet's. Rows that stand
    // in a record list stay with their children: this run reuses them, so the record keeps its
    // result.
    const QString sql[] = {
        deleteChildrenSql("SPLITS", "RESULTSID", "RESULTS", "RECORDS"),
        deleteChildrenSql("TEAMSPOS", "RESULTSID", "RESULTS", "RECORDS"),
        QStringLiteral("delete from RESULTS where MEETSID = :PMEET and RESULTSID not in "
                       "(select RESULTSID from RECORDS where RESULTSID is not null)"),
        deleteChildrenSql("RSPLITS", "RELAYSID", "RELAYS", "RRECORDS"),
        deleteChildrenSql("RELAYSPOS", "RELAYSID", "RELAYS", "RRECORDS"),
        QStringLiteral("delete from RELAYS where MEETSID = :PMEET and RELAYSID not in "
                       "(select RELAYSID from RRECORDS where RELAYSID is not null)"),
    };
    // The loop stops at the first failing statement. The earlier deletes then remain only inside
    // the open transaction.
    for (const QString &s : sql)
        if (auto r = c.ExecSQL(s, p); !r)
            return r.error();
    return {};
}

// Loads the current member's or club's rows at the meet as reuse candidates; the query's :PID must
// already be set. The relay flag chooses the id column and also reads team and sex. Ids in written
// are skipped. For example, a member started a second time in the same run cannot overwrite the
// results written for them the first time.
core::Status TMeetResultInserts::listReusable(db::TOxaADODataset &query, QList<Reusable> &list, bool relay,
                                              const QSet<int> &written)
{
    if (auto st = query.open(); !st)
        return st;
    for (; !query.eof(); query.next()) {
        Reusable r;
        r.id = query.asInteger(relay ? QStringLiteral("RELAYSID") : QStringLiteral("RESULTSID"));
        if (written.contains(r.id))
            continue;
        r.styleId = query.asInteger(QStringLiteral("STYLESID"));
        r.eventType = query.asInteger(QStringLiteral("EVENTTYP"));
        r.eventNumber = query.asInteger(QStringLiteral("EVENTNUMB"));
        if (relay) {
            r.team = query.asInteger(QStringLiteral("TEAMNUMB"));
            r.sex = query.asInteger(QStringLiteral("SEX"));
        }
        list.append(r);
    }
    query.close();
    return {};
}

// Picks the candidate for one write and removes it from the list. Two lists of rows (id 5, style
// 3, round 0, event 7) and (id 9, style 3, round 0, event 12) illustrate the scans. A wanted style
// 3, round 0, event 12 finds id 9 in the forward pass. A wanted event 20 finds nothing there, so
// the backward pass takes the last same-style, same-round row, again id 9. A result of 0 means no
// match, and the caller inserts a new row.
int TMeetResultInserts::takeReusable(QList<Reusable> &list, const Reusable &wanted, bool relay)
{
    auto same = [&](const Reusable &r) {
        return r.styleId == wanted.styleId && r.eventType == wanted.eventType
               && (!relay || (r.team == wanted.team && r.sex == wanted.sex));
    };
    qsizetype found = -1;
    for (qsizetype i = 0; i < list.size() && found < 0; ++i)
        if (same(list[i]) && list[i].eventNumber == wanted.eventNumber)
            found = i;
    // Runs only when the exact event number was not found; the found < 0 condition stops it at the
    // first hit from the end.
    for (qsizetype i = list.size() - 1; i >= 0 && found < 0; --i)
        if (same(list[i]))
            found = i;
    if (found < 0)
        return 0;
    // Each existing row serves one result only.
    return list.takeAt(found).id;
}

// The member state is reset before any check. After an error, member 0 or an unknown member,
// m_memberId is therefore 0, and the following WriteResult calls are skipped rather than stored
// for the previous member.
core::Status TMeetResultInserts::StartMember(int memberId, bool reuseExisting)
{
    m_memberId = 0;
    m_memberName.clear();
    m_reusable.clear();
    m_lastResult = 0;
    if (!m_transaction)
        return Error(Error::Failed, QStringLiteral("TMeetResultInserts: StartMember before Create"));
    if (memberId <= 0)
        return {};
    m_qMember->setParam(PID, memberId);
    if (auto st = m_qMember->open(); !st)
        return st;
    if (m_qMember->eof()) {
        m_qMember->close();
        return {};
    }
    m_memberId = memberId;
    m_memberName = db::FullName(m_qMember->asString(QStringLiteral("LASTNAME")), m_qMember->asString(QStringLiteral("FIRSTNAME")),
                                m_dm.upperCaseNames);
    m_memberSex = m_qMember->asInteger(QStringLiteral("SEX"));
    const core::DateValue birth = m_qMember->asDateTime(QStringLiteral("BIRTHDATE"));
    // Without a birth date the age stays 99, the value m_memberAge starts with.
    m_memberAge = birth.isSet() ? swim::AgeForMeet(m_ageCalcType, m_ageDate, birth) : 99;
    const int atMeet = m_qMember->asInteger(QStringLiteral("MEETCLUB"));
    // The club the member swims for at this meet (MEMBERSMEETS) takes precedence over the member's
    // first club. MEETCLUB is 0 or empty when the join found no row.
    m_memberClub = atMeet > 0 ? atMeet : m_qMember->asInteger(QStringLiteral("CLUBSID1"));
    m_qMember->close();
    // After a delete-first only rows of record lists are left: they are there to be reused.
    if (reuseExisting || m_deleteFirst) {
        m_qReusable->setParam(PID, memberId);
        return listReusable(*m_qReusable, m_reusable, false, m_writtenResults);
    }
    return {};
}

// Path: reject unusable input, clamp the date, then either update a reusable row of the member or
// insert a new one. A row with a real time then goes to the record checker, and its id becomes the
// parent of the following splits.
core::Result<bool> TMeetResultInserts::WriteResult(int styleId, int eventNumber, const QString &reaction, core::DateValue date,
                                                   int status, int rank, swim::SwimTime time, int eventType)
{
    m_lastResult = 0;
    // Only positive ids are looked up; a missing style row leads to the skip below.
    const swim::StyleRow *style = styleId > 0 ? m_dm.styles().row(styleId) : nullptr;
    // A skipped write leaves m_lastResult at 0, so the WriteSplit calls that follow it are dropped
    // instead of attaching to an earlier result.
    if (time == 0 || !style || style->style.isRelay() || m_memberId <= 0) {
        ++m_summary.resultsSkipped;
        return false;
    }
    date = ClampResultDate(date, m_minDate, m_maxDate);
    Reusable wanted;
    wanted.styleId = styleId;
    wanted.eventType = eventType;
    wanted.eventNumber = eventNumber;
    int id = takeReusable(m_reusable, wanted, false);
    if (id == 0) {
        auto next = m_dm.connection().NextId(QStringLiteral("GEN_RESULTSID"));
        if (!next)
            return next.error();
        id = *next;
        // A new row gets the result time as its ENTRYTIME. The update path does not touch
        // ENTRYTIME, STYLESID or EVENTTYP, which a reused row already matches by style and round.
        m_qInsert->setParams({{QStringLiteral("PRESULTSID"), id}, {QStringLiteral("PMEMBERSID"), m_memberId},
                              {QStringLiteral("PSTYLESID"), styleId}, {QStringLiteral("PEVENTNUMB"), eventNumber},
                              {QStringLiteral("PENTRYTIME"), time}, {QStringLiteral("PTOTALTIME"), time},
                              {QStringLiteral("PREACTIONTIME"), reaction}, {QStringLiteral("PRANK"), rank},
                              {QStringLiteral("PEVENTTYP"), eventType}, {QStringLiteral("PRESULTTYP"), status},
                              {QStringLiteral("PEVENTDATE"), date.days()}});
        if (auto r = m_qInsert->execSQL(); !r)
            return r.error();
        ++m_summary.resultsInserted;
    } else {
        // The old splits go before the update, so the splits of this import do not mix with those
        // of the earlier row. Distances not written again would otherwise survive.
        m_qDeleteSplits->setParam(PID, id);
        if (auto r = m_qDeleteSplits->execSQL(); !r)
            return r.error();
        m_qUpdate->setParams({{QStringLiteral("PEVENTNUMB"), eventNumber}, {QStringLiteral("PTOTALTIME"), time},
                              {QStringLiteral("PREACTIONTIME"), reaction}, {QStringLiteral("PRANK"), rank},
                              {QStringLiteral("PRESULTTYP"), status}, {QStringLiteral("PEVENTDATE"), date.days()},
                              {PID, id}});
        if (auto r = m_qUpdate->execSQL(); !r)
            return r.error();
        ++m_summary.resultsReused;
    }
    // Only real times are checked for records. The member's single age is passed as both the lower
    // and the upper age of the check.
    if (swim::IsRealTime(time))
        m_checker->Check(id, time, m_memberName, m_memberAge, m_memberAge, m_memberClub, m_pool, m_memberSex, styleId);
    m_writtenResults.insert(id);
    m_lastResult = id;
    return true;
}

// Splits attach to m_lastResult, so they must follow their WriteResult call directly; before any
// result, or after a skipped one, they are ignored.
core::Status TMeetResultInserts::WriteSplit(swim::SwimTime time, int distance)
{
    if (m_lastResult <= 0 || time <= 0 || distance <= 0)
        return {};
    m_qSplit->setParams({{QStringLiteral("PRESULTSID"), m_lastResult}, {QStringLiteral("PDISTANCE"), distance},
                         {QStringLiteral("PSPLITTIME"), time}});
    if (auto r = m_qSplit->execSQL(); !r)
        return r.error();
    ++m_summary.splits;
    return {};
}

// Mirrors StartMember for relays, with the same reset-first rule. Relay candidates are always
// listed, since there is no reuseExisting switch here.
core::Status TMeetResultInserts::StartClub(int clubId)
{
    m_clubId = 0;
    m_clubShortName.clear();
    m_reusableRelays.clear();
    m_lastRelay = 0;
    if (!m_transaction)
        return Error(Error::Failed, QStringLiteral("TMeetResultInserts: StartClub before Create"));
    if (clubId <= 0)
        return {};
    m_qClub->setParam(PID, clubId);
    if (auto st = m_qClub->open(); !st)
        return st;
    if (m_qClub->eof()) {
        m_qClub->close();
        return {};
    }
    m_clubId = clubId;
    m_clubShortName = m_qClub->asString(QStringLiteral("SHORTNAME"));
    // The full club name stands in when the short name is empty, because this text becomes the
    // name of the relay's record proposals.
    if (m_clubShortName.isEmpty())
        m_clubShortName = m_qClub->asString(QStringLiteral("NAME"));
    m_qClub->close();
    m_qReusableRelays->setParam(PID, clubId);
    return listReusable(*m_qReusableRelays, m_reusableRelays, true, m_writtenRelays);
}

// Follows the same path as WriteResult, but matching for reuse also needs team number and sex, and
// the date is not clamped. Splits and legs of a reused relay are replaced, and its AGETOTAL is set
// back to 0.
core::Result<bool> TMeetResultInserts::WriteRelay(int teamNumber, const TeamComposition &team, core::DateValue date, int rank,
                                                  swim::SwimTime time, int eventType, int eventNumber, int styleId)
{
    m_lastRelay = 0;
    const swim::StyleRow *style = styleId > 0 ? m_dm.styles().row(styleId) : nullptr;
    if (time == 0 || !style || !style->style.isRelay() || m_clubId <= 0) {
        ++m_summary.relaysSkipped;
        return false;
    }
    Reusable wanted;
    wanted.styleId = styleId;
    wanted.eventType = eventType;
    wanted.eventNumber = eventNumber;
    wanted.team = teamNumber;
    wanted.sex = team.sex;
    int id = takeReusable(m_reusableRelays, wanted, true);
    if (id == 0) {
        auto next = m_dm.connection().NextId(QStringLiteral("GEN_RELAYSID"));
        if (!next)
            return next.error();
        id = *next;
        m_qInsertRelay->setParams({{QStringLiteral("PRELAYSID"), id}, {QStringLiteral("PCLUBSID"), m_clubId},
                                   {QStringLiteral("PSEX"), team.sex}, {QStringLiteral("PTEAMNUMB"), teamNumber},
                                   {QStringLiteral("PSTYLESID"), styleId}, {QStringLiteral("PEVENTNUMB"), eventNumber},
                                   {QStringLiteral("PENTRYTIME"), time}, {QStringLiteral("PTOTALTIME"), time},
                                   {QStringLiteral("PRANK"), rank}, {QStringLiteral("PEVENTTYP"), eventType},
                                   {QStringLiteral("PEVENTDATE"), date.days()}});
        if (auto r = m_qInsertRelay->execSQL(); !r)
            return r.error();
        ++m_summary.relaysInserted;
    } else {
        // Both child tables of a reused relay are emptied, so the legs and splits written next are
        // the only ones left.
        for (db::TOxaADODataset *q : {m_qDeleteRSplits.get(), m_qDeleteLegs.get()}) {
            q->setParam(PID, id);
            if (auto r = q->execSQL(); !r)
                return r.error();
        }
        // AGETOTAL is also written, from the PAGETOTAL 0 set in Create, so a reused relay is
        // recomputed in Finish like a new one.
        m_qUpdateRelay->setParams({{QStringLiteral("PEVENTNUMB"), eventNumber}, {QStringLiteral("PTOTALTIME"), time},
                                   {QStringLiteral("PRANK"), rank}, {QStringLiteral("PEVENTDATE"), date.days()}, {PID, id}});
        if (auto r = m_qUpdateRelay->execSQL(); !r)
            return r.error();
        ++m_summary.relaysReused;
    }
    // Record checks run only for men's or women's teams with a real time. The checked name is the
    // club short name, a space and the sex name, with the team's oldest and youngest ages as
    // bounds.
    if ((team.sex == swim::Men || team.sex == swim::Women) && swim::IsRealTime(time))
        m_checker->Check(id, time, m_clubShortName + u' ' + swim::SexName(team.sex), team.maxAge, team.minAge, m_clubId, m_pool,
                         team.sex, styleId);
    m_writtenRelays.insert(id);
    m_lastRelay = id;
    return true;
}

// Same rules as WriteSplit, attached to m_lastRelay.
core::Status TMeetResultInserts::WriteRelaySplit(swim::SwimTime time, int distance)
{
    if (m_lastRelay <= 0 || time <= 0 || distance <= 0)
        return {};
    m_qRelaySplit->setParams({{QStringLiteral("PRELAYSID"), m_lastRelay}, {QStringLiteral("PDISTANCE"), distance},
                              {QStringLiteral("PSPLITTIME"), time}});
    if (auto r = m_qRelaySplit->execSQL(); !r)
        return r.error();
    ++m_summary.relaySplits;
    return {};
}

core::Status TMeetResultInserts::WriteRelayPosition(int leg, int memberId, const QString &reaction)
{
    // A leg or member not above 0 is ignored quietly, as is a call with no current relay.
    if (m_lastRelay <= 0 || leg <= 0 || memberId <= 0)
        return {};
    m_qLeg->setParams({{QStringLiteral("PRELAYSID"), m_lastRelay}, {QStringLiteral("PNUMB"), leg},
                       {QStringLiteral("PMEMBERSID"), memberId}, {QStringLiteral("PREACTIONTIME"), reaction}});
    if (auto r = m_qLeg->execSQL(); !r)
        return r.error();
    ++m_summary.positions;
    return {};
}

// Order: relay ages, meet state, commit. Any failure before the commit returns with the
// transaction still held, so destroying the writer rolls back the whole run.
core::Result<ResultWriteSummary> TMeetResultInserts::Finish()
{
    if (!m_transaction)
        return Error(Error::Failed, QStringLiteral("TMeetResultInserts: Finish without Create"));
    // The relays written carry AGETOTAL 0: their sex and ages are computed now, not at the next
    // reorganisation, so that lists and rankings see them at once.
    db::Maintenance maintenance(m_dm);
    // The filter limits the age computation to this meet's relays.
    if (auto n = maintenance.RelayAges(QStringLiteral("MEETSID = :PWRITERMEET"), {{QStringLiteral("PWRITERMEET"), m_meetId}}); !n)
        return n.error();
    if (auto state = RefreshMeetState(m_dm, m_meetId); !state)
        return state.error();
    if (auto st = m_transaction->commit(); !st)
        return st.error();
    // After the reset, further Start or Finish calls fail with their misuse errors instead of
    // writing outside a transaction.
    m_transaction.reset();
    // The proposals are taken only after the commit, so they describe rows that are actually
    // stored.
    m_summary.proposals = m_checker->Proposals();
    return m_summary;
}

} // namespace zirmel::meets
