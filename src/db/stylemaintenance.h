// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

namespace zirmel::db {

class TOxaADOConnection;

// Maintenance of the STYLES table for the style editor. Styles are referred to by EVENTS,
// RESULTS and RELAYS; none of these runs leaves such a row without its style.

// Whether an event, result or relay refers to the style.
core::Result<bool> StyleInUse(TOxaADOConnection &connection, int styleId);

// Gives a style a new id and carries it into EVENTS, RESULTS and RELAYS, in one transaction.
// Refused (with the database unchanged) when the style does not exist or the new id is taken.
core::Status RenumberStyle(TOxaADOConnection &connection, int oldId, int newId);

// Replaces every style by the default style table. Styles that the default table does not
// hold but that events, results or relays still use are kept as they are, so that no result
// loses its style. One transaction.
core::Status ResetToDefaultStyles(TOxaADOConnection &connection);

} // namespace zirmel::db
