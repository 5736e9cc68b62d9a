// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zirmel::db {

class TDmoClub;

// Marks that change many members at once and have no undo. A caller first asks how many
// members a mask reaches (an empty mask reaches every member), asks the user, and then applies
// the mark: all rows in one transaction, so a failure leaves every mark as it was.

// The members whose GROUPS pass the mask of group codes (compared in capitals), by MEMBERSID.
core::Result<QList<int>> MembersInGroups(TDmoClub &module, const QString &groupMask);

struct MarkCount
{
    int matched = 0;    // members the mask reached
    int changed = 0;    // rows whose mark really changed (fees) or rows written (registrations)
};

// FEEPAYED := paid for every member the mask reaches.
core::Result<MarkCount> MarkFeesPaid(TDmoClub &module, const QString &groupMask, bool paid);

// DORENEW := set for the member's rows of the given bodies. Setting adds a missing row (club:
// the member's CLUBSID1); clearing never adds one.
core::Result<MarkCount> MarkRegistrations(TDmoClub &module, const QString &groupMask, const QStringList &bodies,
                                          bool set);

} // namespace zirmel::db
