// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/meetstate.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "swim/age.h"
#include "swim/swimcodes.h"

namespace zirmel::meets {

using core::Error;

core::Result<int> ComputeMeetState(db::TOxaADOConnection &c, int meetId)
{
    // One parameter set, shared by the queries on all three tables.
    const db::TOxaParams p{{QStringLiteral("PMEET"), meetId}};
    bool hasRows = false;
    int largest = 0;
    // Both tables feed one result. hasRows is set if either has a row, and largest is the greater
    // maximum. Example: results up to 6000 and relays up to 12000 give 12000.
    for (const char *table : {"RESULTS", "RELAYS"}) {
        auto q = c.NewQuery(QStringLiteral("select count(*) as ANZ, max(TOTALTIME) as MAXTIME from %1 where MEETSID = :PMEET")
                                .arg(QString::fromLatin1(table)));
        q->setParams(p);
        if (auto st = q->open(); !st)
            return st.error();
        // The maximum is taken only when rows exist, so the max of an empty set is never read as a
        // time.
        if (!q->eof() && q->asInteger(QStringLiteral("ANZ")) > 0) {
            hasRows = true;
            largest = std::max(largest, q->asInteger(QStringLiteral("MAXTIME")));
        }
    }
    auto events = c.SelectValue(QStringLiteral("select count(*) from EVENTS where MEETSID = :PMEET"), QString(), 0, p);
    if (!events)
        return events.error();
    // MeetStateOf reduces the three facts to the stored state value.
    return swim::MeetStateOf(hasRows, largest, events->toInt() > 0);
}

namespace {

// True when the table shows the meet with another state than the one stored.
bool showsOtherState(const db::TOxaADOTable &table, int meetId, int state)
{
    // A meet missing from the table's rows gives false, so tables that do not show it are not
    // re-read.
    QList<QVariant> row;
    if (!table.lookupRow(QStringLiteral("MEETSID"), {meetId}, &row))
        return false;
    const QVariant shown = row.value(table.fieldIndex(QStringLiteral("MEETSTATE")));
    // A null shown state counts as different, so the freshly stored state replaces it.
    return shown.isNull() || shown.toInt() != state;
}

} // namespace

core::Result<int> RefreshMeetState(db::TDmoClub &dm, int meetId)
{
    db::TOxaADOTable &meets = dm.TblMeets();
    const int currentId = dm.currentMeetId();
    // 0 stands for the current meet. After this, an id not above 0 means there is no current meet
    // to update.
    if (meetId == 0)
        meetId = currentId;
    if (meetId <= 0)
        return Error(Error::NotFound, QString());
    auto state = ComputeMeetState(dm.connection(), meetId);
    if (!state)
        return state;
    // The current row is edited only while the table is browsing. In edit or insert state the
    // value goes by key instead, so the pending changes of that row are left alone.
    const bool browsing = meets.state() == db::DataSet::Browse;
    if (meetId == currentId && browsing) {
        // The row is edited only when the state differs, so an unchanged meet posts nothing.
        if (meets.isNull(QStringLiteral("MEETSTATE")) || meets.asInteger(QStringLiteral("MEETSTATE")) != *state) {
            meets.edit();
            meets.setValue(QStringLiteral("MEETSTATE"), *state);
            if (auto st = meets.post(); !st) {
                meets.cancel();
                return st.error();
            }
        }
    } else {
        auto r = dm.connection().ExecSQL(QStringLiteral("update MEETS set MEETSTATE = :PSTATE where MEETSID = :PMEET"),
                                         {{QStringLiteral("PSTATE"), *state}, {QStringLiteral("PMEET"), meetId}});
        if (!r)
            return r.error();
        // The meets table is re-read only when it shows this meet with an outdated state.
        if (browsing && showsOtherState(meets, meetId, *state))
            meets.RefreshKeep();
    }
    // TblMeetsShow is checked after either branch, because it can show the meet whichever way it
    // was written.
    db::TOxaADOTable &show = dm.TblMeetsShow();
    if (show.state() == db::DataSet::Browse && showsOtherState(show, meetId, *state))
        show.RefreshKeep();
    return state;
}

core::Status CheckMeetType(db::TDmoClub &dm, MeetKind needed)
{
    if (dm.currentMeetId() <= 0)
        return Error(Error::NotFound, QString());
    // MEETTYPE 0 is treated as an ordinary meet and any other value as a team meet.
    const int type = dm.TblMeets().asInteger(QStringLiteral("MEETTYPE"));
    if (needed == MeetKind::Ordinary && type != 0)
        return Error(Error::Failed, core::GetText(core::text::OnlyForOrdinaryMeets));
    if (needed == MeetKind::Team && type == 0)
        return Error(Error::Failed, core::GetText(core::text::OnlyForTeamCompetitions));
    return {};
}

int AgeAtCurrentMeet(db::TDmoClub &dm, core::DateValue birthDate)
{
    if (dm.currentMeetId() <= 0)
        return 99;
    const db::TOxaADOTable &meets = dm.TblMeets();
    // Reads the age rule and age date from the current row of TblMeets. That row must be the
    // current meet.
    return swim::AgeForMeet(meets.asInteger(QStringLiteral("AGECALCTYPE")), meets.asDateTime(QStringLiteral("AGEDATE")),
                            birthDate);
}

} // namespace zirmel::meets
