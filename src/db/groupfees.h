// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QList>
#include <QString>

#include <optional>

namespace zirmel::db {

class TDmoClub;

// A group as the fee run sees it: its fee in whole cents and the reduction in percent that the
// second and further members of a family pay less.
struct GroupFee
{
    QString code;
    QString name;
    qint64 feeCents = 0;
    int reduction = 0;
    int members = 0;        // members whose GROUPS name the group
};

// Every group in display order.
core::Result<QList<GroupFee>> ListGroupFees(TDmoClub &module);

// Changes a group's name, fee or reduction (what is given). An unknown code is an error of kind
// NotFound; a reduction outside 0 to 100 or a negative fee one of kind Usage.
core::Status SetGroupFee(TDmoClub &module, const QString &code, const std::optional<QString> &name,
                         std::optional<qint64> feeCents, std::optional<int> reduction);

} // namespace zirmel::db
