// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/agegroupbests.h"

#include "core/datevalue.h"
#include "results/resultdataset.h"

#include <QRegularExpression>

#include <optional>

namespace zirmel::results {

std::optional<QList<std::pair<int, int>>> AgeGroupBests::parseGroups(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    QList<std::pair<int, int>> groups;
    // "11 - 12" is one item: close the blanks around a dash first.
    QString compact = text;
    compact.replace(QRegularExpression(QStringLiteral("\\s*-\\s*")), QStringLiteral("-"));
    // Separators are runs of commas, semicolons and blanks; an empty text gives an empty list,
    // which is not a failure.
    for (const QString &item : compact.split(separators, Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(u'-');
        // okMax starts true so that a single age passes; it then gives the pair (9, 9) for "9".
        bool okMin = false, okMax = true;
        const int minAge = parts.at(0).toInt(&okMin);
        int maxAge = parts.size() > 1 ? parts.at(1).toInt(&okMax) : minAge;
        // One bad item rejects the whole text, e.g. "9-10-11", "a-5" or "-5" (empty first part).
        if (!okMin || !okMax || parts.size() > 2)
            return std::nullopt;
        // "12-10" is stored as (12, 12).
        groups.append({minAge, std::max(minAge, maxAge)});
    }
    return groups;
}

bool AgeGroupBests::setGroups(const QString &text)
{
    auto groups = parseGroups(text);
    // On failure the groups set before stay as they were.
    if (!groups)
        return false;
    m_groups = *groups;
    return true;
}

void AgeGroupBests::setPeriod(const QDate &from, const QDate &to)
{
    m_from = from;
    m_to = to;
}

core::Status AgeGroupBests::collect(const QList<int> &styleIds)
{
    m_bests.clear();
    TResultDataSet ds(m_dm);
    ds.SetOrder(QStringLiteral("R.TOTALTIME, R.EVENTDATE"));
    ds.SetPool(m_pool);
    ds.SetClubs(m_clubs);
    // A range is set only when one end is given: a missing end uses latestDate, a missing start an
    // unset date.
    if (m_to.isValid() || m_from.isValid())
        ds.SetDateRange(m_to.isValid() ? core::DateValue::fromDate(m_to) : TTimesDataSet::latestDate(),
                        m_from.isValid() ? core::DateValue::fromDate(m_from) : core::DateValue());
    for (int style : styleIds) {
        QList<std::array<AgeGroupBest, 2>> groups(m_groups.size());
        // Counts the empty slots, two per group; 3 groups give 6, and the walk stops once all are
        // filled.
        int open = int(m_groups.size()) * 2;
        ds.SetStyle(style);
        if (auto st = ds.Open(KindTimes, true); !st)
            return st;
        for (; !ds.eof() && open > 0; ds.next()) {
            const int sex = ds.Sex();
            // The sex indexes the two-slot array, so any other code is skipped.
            if (sex != 0 && sex != 1)
                continue;
            const int age = ds.AgeForMeet();
            for (qsizetype g = 0; g < m_groups.size(); ++g) {
                AgeGroupBest &slot = groups[g][sex];
                // The rows come fastest first, so the first row to fit a slot is its best; the
                // loop over groups has no break, so one row can fill overlapping groups.
                if (slot.isSet() || age < m_groups.at(g).first || age > m_groups.at(g).second)
                    continue;
                slot.memberId = ds.MemberId();
                slot.name = ds.MemberName(false);
                slot.birthYear = ds.BirthDate().isSet() ? ds.BirthDate().date().year() : 0;
                slot.time = ds.Time();
                slot.date = ds.EventDate().date();
                --open;
            }
        }
        ds.close();
        // A style id given twice replaces its earlier entry.
        m_bests.insert(style, groups);
    }
    return {};
}

std::array<AgeGroupBest, 2> AgeGroupBests::best(int group, int styleId) const
{
    const auto it = m_bests.constFind(styleId);
    // An unknown style or a group out of range gives two unset entries.
    if (it == m_bests.cend() || group < 0 || group >= it->size())
        return {};
    return it->at(group);
}

} // namespace zirmel::results
