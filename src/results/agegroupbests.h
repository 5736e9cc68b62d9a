// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "swim/swimtime.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::results {

// The fastest swimmer of one age group and sex in one style.
struct AgeGroupBest
{
    int memberId = 0;
    QString name;
    int birthYear = 0;
    swim::SwimTime time = 0;
    QDate date;
    bool isSet() const { return time > 0; }
};

// The fastest man and woman per age group and style: results with a time are read fastest first
// and each group takes the first swimmer whose age under the meet's rule lies in it, so a
// swimmer can head two overlapping groups. Reading a style stops once every group has both.
class AgeGroupBests
{
public:
    explicit AgeGroupBests(db::TDmoClub &dm) : m_dm(dm) {}

    // Items "min-max" (or a single age) separated by ",", ";" or blanks; a maximum below its
    // minimum is raised to it. False for an item that is no age group.
    bool setGroups(const QString &text);
    const QList<std::pair<int, int>> &groups() const { return m_groups; }
    void setPeriod(const QDate &from, const QDate &to);
    void setPool(int pool) { m_pool = pool; }
    // A comma list of club ids; empty: every club.
    void setClubs(const QString &clubIds) { m_clubs = clubIds; }

    core::Status collect(const QList<int> &styleIds);
    // [sex] for sex 0 and 1.
    std::array<AgeGroupBest, 2> best(int group, int styleId) const;

    // "9-10,11-12" read into pairs; nothing for a malformed item.
    static std::optional<QList<std::pair<int, int>>> parseGroups(const QString &text);

private:
    db::TDmoClub &m_dm;
    QList<std::pair<int, int>> m_groups;
    QDate m_from;
    QDate m_to;
    int m_pool = -1;
    QString m_clubs;
    QHash<int, QList<std::array<AgeGroupBest, 2>>> m_bests;    // style -> per group
};

} // namespace zirmel::results
