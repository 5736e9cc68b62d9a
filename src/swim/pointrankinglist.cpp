// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/pointrankinglist.h"

#include "swim/swimcodes.h"

#include <QRegularExpression>

#include <algorithm>

namespace zirmel::swim {

TPointRankingList::TPointRankingList(int minAge, int maxAge, int sexCondition, int length)
    : m_minAge(minAge), m_maxAge(maxAge), m_sexCondition(sexCondition), m_length(std::max(1, length))
{
}

bool TPointRankingList::Offer(const TPointRankingRec &rec, int age)
{
    // Cheapest rejections come first: no points, then a full list the result cannot reach, then
    // sex and age.
    if (rec.points <= 0)
        return false;
    if (isFull() && rec.points < lastPoints())
        return false;
    if (!SexAdmits(m_sexCondition, rec.sex) || age < m_minAge || age > m_maxAge)
        return false;
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&rec](const TPointRankingRec &e) { return e.memberId == rec.memberId; });
    // A new swimmer on a full list pushes out the last entry; an existing swimmer keeps a single
    // entry and is replaced only by more points, so the size stays the same.
    if (it == m_entries.end()) {
        if (isFull())
            m_entries.removeLast();
        m_entries.append(rec);
    } else {
        if (rec.points <= it->points)
            return false;
        *it = rec;
    }
    // The stable sort keeps earlier arrivals ahead of later ones with equal points.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const TPointRankingRec &a, const TPointRankingRec &b) { return a.points > b.points; });
    return true;
}

QList<std::pair<int, int>> PointRankingSettings::ageGroupList() const
{
    QList<std::pair<int, int>> groups;
    static const QRegularExpression separators(QStringLiteral("[,; ]+"));
    // "10-12, 13-14 15" gives (10,12), (13,14), (15,15); a reversed "12-10" gives (12,12), and
    // text that is not a number reads as 0.
    for (const QString &item : ageGroups.split(separators, Qt::SkipEmptyParts)) {
        const qsizetype dash = item.indexOf(u'-');
        const int minAge = (dash < 0 ? item : item.left(dash)).trimmed().toInt();
        const int maxAge = dash < 0 ? minAge : item.mid(dash + 1).trimmed().toInt();
        groups.append({minAge, std::max(minAge, maxAge)});
    }
    if (groups.isEmpty())
        groups.append({0, 99});
    return groups;
}

QList<int> PointRankingSettings::sexConditions() const
{
    switch (sexMode) {
    case Separate:
        return {Men, Women};
    case MenOnly:
        return {Men};
    case WomenOnly:
        return {Women};
    default:
        return {Mixed};
    }
}

PointRanking::PointRanking(const PointRankingSettings &settings) : m_year(settings.to.year())
{
    // Age groups are the outer loop and sex conditions the inner one: two groups in Separate mode
    // give four lists, each group's men before its women.
    for (const auto &group : settings.ageGroupList())
        for (int sex : settings.sexConditions())
            m_lists.append(TPointRankingList(group.first, group.second, sex, settings.length));
}

void PointRanking::Offer(const TPointRankingRec &rec)
{
    // Without a birth year the age is 99, so such a result reaches only groups whose maximum is at
    // least 99, such as the default 0-99.
    const int age = rec.birthYear > 0 ? m_year - rec.birthYear : 99;
    for (TPointRankingList &list : m_lists)
        list.Offer(rec, age);
}

bool PointRanking::canStop(int pointsMax) const
{
    // The test is strict: a result scoring exactly a list's last points may still enter. With no
    // lists at all, all_of gives true.
    return std::all_of(m_lists.begin(), m_lists.end(), [pointsMax](const TPointRankingList &list) {
        return list.isFull() && pointsMax < list.lastPoints();
    });
}

} // namespace zirmel::swim
