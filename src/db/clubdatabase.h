// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QString>

namespace zirmel::db {

class TOxaADOConnection;

// Creates a new, empty club database at the newest structure: every table, both stored
// queries, the indexes, the Version entry and the default styles. Refused when the path exists.
// The file is left closed.
core::Status CreateClubDatabase(const QString &path);
// The same on a connection: creates the file and leaves it open.
core::Status CreateClubDatabase(TOxaADOConnection &connection, const QString &path);

// Opens a club database and brings its structure up to date (see UpgradeStructure). On any
// failure the connection is closed and the file is as it was.
core::Status OpenClubDatabase(TOxaADOConnection &connection, const QString &path);

// Writes the default style table into an empty or emptied STYLES table (deleting what is there).
core::Status WriteDefaultStyles(TOxaADOConnection &connection);

} // namespace zirmel::db
