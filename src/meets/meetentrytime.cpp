// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/meetentrytime.h"

#include "core/dateformat.h"
#include "core/textformat.h"
#include "meets/entrytexts.h"
#include "results/eresultinfo.h"
#include "swim/swimcodes.h"

namespace zirmel::meets {

namespace {

QString choiceText(const QString &label, swim::SwimTime time)
{
    return label + QStringLiteral(" :\t") + swim::FormatEntryTime(time);
}

QString correctedLabel(const QString &label, int correction)
{
    // "%%" prints a literal percent sign, so a correction of 95 gives "label (95%)".
    return core::Format(QStringLiteral("%s (%d%%)"), label, correction);
}

} // namespace

void TMeetEntryTime::SetMember(int memberId, bool penalised)
{
    m_member = memberId;
    m_penalised = penalised;
}

void TMeetEntryTime::SetStyleData(const results::TEResultStyleData *allTime,
                                  const results::TEResultStyleData *entryPeriod)
{
    // Neither pointer is owned; the collector's data must stay alive while this entry time uses
    // them.
    m_allTime = allTime;
    m_entryPeriod = entryPeriod;
}

swim::TimeEditValue TMeetEntryTime::Proposal() const
{
    swim::TimeEditValue v;
    // Without entry-period data the proposal is the empty value.
    if (!m_entryPeriod)
        return v;
    swim::SwimTime time = swim::NoTime;
    int pool = m_meet.pool;
    if (m_penalised) {
        time = m_entryPeriod->BestConverted(m_meet.pool);
        // With the flag the pool comes from the best by points, not from the meet's pool.
        pool = m_entryPeriod->BestPoolByPoints();
    } else {
        time = m_entryPeriod->Best(m_meet.pool).time;
    }
    // The meet's correction applies to either branch.
    time = swim::ApplyTimePercent(time, m_meet.entryTimeCorrection);
    if (time > 0) {
        v.time = time;
        // The stored pool is offset by one so that 0 can mean blank: pool 0 becomes 1, and a
        // negative pool gives 0.
        v.entryTimePool = pool >= 0 ? pool + 1 : 0;
    }
    return v;
}

bool TMeetEntryTime::Propose()
{
    // An existing time is never overwritten.
    if (!isEmpty())
        return false;
    const swim::TimeEditValue p = Proposal();
    if (p.time <= 0)
        return false;
    m_value = p;
    return true;
}

QString TMeetEntryTime::PercentText() const
{
    if (!m_allTime)
        return QString();
    const int p = swim::TimePercent(m_allTime->Best(m_meet.pool).time, m_value.time);
    // A result that is not positive, e.g. with no all-time best, shows nothing.
    return p > 0 ? QString::number(p) + u'%' : QString();
}

void TMeetEntryTime::Button(int tag)
{
    if (tag == ButtonFaster)
        m_value.time = swim::ApplyTimePercent(m_value.time, 101);
    else if (tag == ButtonSlower)
        m_value.time = swim::ApplyTimePercent(m_value.time, 99);
}

QList<EntryTimeMenuItem> TMeetEntryTime::Menu(const QString &styleName) const
{
    QList<EntryTimeMenuItem> items;
    const QString since = core::FormatDate(false, m_meet.entryTimeDate.date());
    items.append({EntryTimeMenuItem::Title, styleName + u'\t' + core::Format(entrytexts::bestTimesFrom(), since), 0, 0});
    items.append({EntryTimeMenuItem::Separator, QString(), 0, 0});
    const int correction = m_meet.entryTimeCorrection;
    bool anyPool = false;
    // Only pools 0 to 2 are offered, and only while entry-period data exists; a pool without a
    // real best adds no choice.
    for (int pool = 0; pool <= 2 && m_entryPeriod; ++pool) {
        const swim::SwimTime best = m_entryPeriod->Best(pool).time;
        if (!swim::IsRealTime(best))
            continue;
        anyPool = true;
        const QString label = swim::PoolShortText(pool);
        items.append({EntryTimeMenuItem::Choice, choiceText(label, best), best, pool + 1});
        // A corrected variant follows each pool's best only when the correction is not 100.
        if (correction != 100) {
            const swim::SwimTime corrected = swim::ApplyTimePercent(best, correction);
            items.append({EntryTimeMenuItem::Choice, choiceText(correctedLabel(label, correction), corrected), corrected,
                          pool + 1});
        }
    }
    // The converted best and its corrected variant appear only when some pool had a real time;
    // they carry pool 0, so the letter stays blank, and the corrected one is added whatever the
    // correction.
    if (anyPool) {
        const swim::SwimTime converted = m_entryPeriod->BestConverted(m_meet.pool);
        items.append({EntryTimeMenuItem::Choice, choiceText(entrytexts::converted(), converted), converted, 0});
        const swim::SwimTime corrected = swim::ApplyTimePercent(converted, correction);
        items.append({EntryTimeMenuItem::Choice,
                      choiceText(correctedLabel(entrytexts::converted(), correction), corrected), corrected, 0});
    }
    return items;
}

void TMeetEntryTime::Choose(const EntryTimeMenuItem &item)
{
    if (item.kind != EntryTimeMenuItem::Choice)
        return;
    // The menu's time and pool replace the field's value unchanged.
    m_value.time = item.time;
    m_value.entryTimePool = item.entryTimePool;
}

} // namespace zirmel::meets
