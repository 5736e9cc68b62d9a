// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QString>

#include <optional>

namespace zirmel::db {
class TOxaADOConnection;
}

// The fees per start of a meet's events as the meet dialog shows them: one amount for the
// individual events and one for the relays, or "?" when the events of a kind differ.
namespace zirmel::meets {

// "? bedeutet, dass die Startgelder in den einzelnen Wettkämpfen unterschiedlich sind".
inline const QString mixedFeesText = QStringLiteral("?");

struct FeeTexts
{
    QString individual;     // empty when the meet has no individual event
    QString relay;
};

// The texts of the two fee fields for the meet's events.
core::Result<FeeTexts> ReadFeeTexts(db::TOxaADOConnection &connection, int meetId);

// An amount as a fee field shows it: two decimals after "." ("8.50").
QString FeeText(double amount);
// The amount of a typed fee text ("8", "8.50" or "8,50", blanks around allowed); nothing for
// any other text, also for "?" and the empty text.
std::optional<double> ParseFeeText(const QString &text);

// Sets the fee of every individual (relay false) or relay event (relay true) of the meet. The
// number of events changed.
core::Result<int> SetEventFees(db::TOxaADOConnection &connection, int meetId, bool relay, double amount);

} // namespace zirmel::meets
