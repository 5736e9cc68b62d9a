// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

namespace zirmel::swim {

// One result as the points ranking sees it (read by the caller in ascending time per style).
struct TPointRankingRec
{
    int memberId = 0;
    int resultId = 0;
    SwimTime time = NoTime;
    int styleId = 0;
    int points = 0;
    core::DateValue eventDate;
    int sex = 0;            // the swimmer's sex, 0 or 1
    int birthYear = 0;      // 0 when not known
};

// The swimmers with the most points of one age group and sex condition, at most `length` of
// them, one entry per swimmer (the best), sorted by points descending; equal points keep the
// order in which they came.
class TPointRankingList
{
public:
    TPointRankingList(int minAge, int maxAge, int sexCondition, int length);

    int minAge() const { return m_minAge; }
    int maxAge() const { return m_maxAge; }
    int sexCondition() const { return m_sexCondition; }
    int length() const { return m_length; }

    // Offers a result whose swimmer is `age` years old; true when the list changed. Results
    // without points have no place in a points list.
    bool Offer(const TPointRankingRec &rec, int age);
    bool isFull() const { return m_entries.size() >= m_length; }
    // Points of the last entry (0 when empty).
    int lastPoints() const { return m_entries.isEmpty() ? 0 : m_entries.last().points; }
    const QList<TPointRankingRec> &entries() const { return m_entries; }

private:
    int m_minAge;
    int m_maxAge;
    int m_sexCondition;
    int m_length;
    QList<TPointRankingRec> m_entries;
};

// The choices of a points ranking and the lists they give.
struct PointRankingSettings
{
    enum SexMode { Together = 0, Separate = 1, MenOnly = 2, WomenOnly = 3 };

    QList<int> styleIds;
    QDate from = QDate(1980, 1, 1);
    QDate to = QDate::currentDate();
    int sexMode = Together;
    int pool = -1;              // -1 every pool
    QList<int> clubIds;         // empty: every club
    QString ageGroups;          // "10-12, 13-14 15"; empty: one group 0-99
    int length = 999;

    // The age groups as (min, max) pairs; an item's maximum is at least its minimum.
    QList<std::pair<int, int>> ageGroupList() const;
    // The sex conditions of the lists: {2}, {0, 1}, {0} or {1}.
    QList<int> sexConditions() const;
    // The INI key under which the window keeps its chosen clubs.
    static QString clubIdsKey() { return QStringLiteral("CLUBIDS"); }
};

// Every list of a ranking: one per age group and sex condition.
class PointRanking
{
public:
    explicit PointRanking(const PointRankingSettings &settings);

    // Offers a result to every list; the age is year(end of range) - birth year.
    void Offer(const TPointRankingRec &rec);
    // True when no slower result of the style can enter any list any more: every list is full and
    // the best points any table could give the result lie below every list's last entry.
    bool canStop(int pointsMax) const;
    const QList<TPointRankingList> &lists() const { return m_lists; }

private:
    int m_year;
    QList<TPointRankingList> m_lists;
};

} // namespace zirmel::swim
