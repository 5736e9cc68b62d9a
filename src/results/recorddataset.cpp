// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/recorddataset.h"

#include "results/timesdataset.h"

namespace zirmel::results {

// Relay entries filter and order by the relay row's sex (alias R), individual entries by the
// member's sex (alias P). statementText uses this alias both in its sex filter and in its order.
TRecordDataSet::TRecordDataSet(db::TDmoClub &dm, const QString &keyColumn, bool relay)
    : TBaseDataSet(dm), m_keyColumn(keyColumn), m_sexAlias(relay ? QStringLiteral("R") : QStringLiteral("P"))
{
}

TRecordDataSet::~TRecordDataSet() = default;

void TRecordDataSet::SetDateRange(core::DateValue maxDate, core::DateValue minDate)
{
    // The end of the range is clamped to TTimesDataSet::latestDate(); a later maxDate is replaced
    // by it.
    m_maxDate = TTimesDataSet::latestDate() < maxDate ? TTimesDataSet::latestDate() : maxDate;
    m_minDate = minDate;
}

QString TRecordDataSet::statementText(int recordId, db::TOxaParams *params) const
{
    db::TOxaParams p;
    QString where = joinText();
    // With a record key only the key is filtered. The list, date, pool and sex filters apply only
    // when OpenRecords passes 0.
    if (recordId > 0) {
        where += QStringLiteral(" and RR.%1 = :PRECORD").arg(m_keyColumn);
        p.append({QStringLiteral("PRECORD"), recordId});
    } else {
        if (m_list > 0) {
            where += QStringLiteral(" and RR.RECORDLISTSID = :PLIST");
            p.append({QStringLiteral("PLIST"), m_list});
        }
        // The range is bound only while maxDate is set. minDate is then bound as well, as its day
        // number.
        if (m_maxDate.isSet()) {
            where += QStringLiteral(" and R.EVENTDATE <= :PMAXDATE and R.EVENTDATE >= :PMINDATE");
            p.append({QStringLiteral("PMAXDATE"), m_maxDate.days()});
            p.append({QStringLiteral("PMINDATE"), m_minDate.days()});
        }
        where += poolFragment(p);
        // Only sex 0 or 1 filters; any other value reads both sexes.
        if (sexFilter() == 0 || sexFilter() == 1) {
            where += QStringLiteral(" and %1.SEX = :PSEX").arg(m_sexAlias);
            p.append({QStringLiteral("PSEX"), sexFilter()});
        }
    }
    QString sql = QStringLiteral("select %1 from %2 where %3").arg(columnsText(), tablesText(), where);
    // The default order groups each slot (list, sex, style, course) and sorts it by time, then
    // date. NextRecord's CurrentOnly skipping relies on this order.
    if (m_mode == ByDate)
        sql += QStringLiteral(" order by R.EVENTDATE, R.STYLESID");
    else
        sql += QStringLiteral(" order by RR.RECORDLISTSID, %1.SEX, R.STYLESID, M.POOL, R.TOTALTIME, R.EVENTDATE").arg(m_sexAlias);
    if (params)
        *params = p;
    return sql;
}

core::Status TRecordDataSet::OpenRecords(int mode)
{
    m_mode = mode;
    // The slot times are cleared so that a reopened walk starts without the records of an earlier
    // one.
    m_passed.clear();
    db::TOxaParams params;
    const QString sql = statementText(0, &params);
    return openStatement(sql, params);
}

core::Result<bool> TRecordDataSet::OpenSingle(int recordId)
{
    m_passed.clear();
    db::TOxaParams params;
    const QString sql = statementText(recordId, &params);
    if (auto st = openStatement(sql, params); !st)
        return st.error();
    return !eof();
}

QString TRecordDataSet::slotOf() const
{
    // The slot's key text: list 3, sex 1, pool 2 and style 14 give "3_1_2_14".
    return QStringLiteral("%1_%2_%3_%4").arg(ListId()).arg(Sex()).arg(Pool()).arg(StyleId());
}

void TRecordDataSet::NextRecord()
{
    if (!isOpen() || eof())
        return;
    if (m_mode != CurrentOnly) {
        next();
        return;
    }
    // The order puts a slot's entries together, fastest and then earliest first: the first row
    // of a slot is its record, and only entries of the same time follow it.
    const QString slot = slotOf();
    // The first row seen of a slot sets that slot's record time.
    if (!m_passed.contains(slot))
        m_passed.insert(slot, Time());
    for (next(); !eof(); next()) {
        const auto it = m_passed.constFind(slotOf());
        // The walk stops on a row whose slot is new or whose time equals its slot's record time.
        // For example, slot times 30.1, 30.1 and 30.5 yield the first two rows only.
        if (it == m_passed.constEnd() || it.value() == Time())
            return;
    }
}

int TRecordDataSet::RecordId() const
{
    const int i = fieldIndex(m_keyColumn);
    // 0 when the dataset is closed, at its end, or when the key column is not found.
    return i >= 0 && isOpen() && !eof() ? value(i).toInt() : 0;
}

int TRecordDataSet::ListId() const
{
    return colInt(ColRecordList);
}

} // namespace zirmel::results
