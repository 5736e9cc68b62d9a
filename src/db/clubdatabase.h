// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "db/oxaadoconnection.h"

#include <QString>

namespace zirmel::db {

// Creates a new, empty club database at the newest structure: every table, both stored
// queries, the indexes, the Version entry and the default styles. Refused when the path exists.
// The file is left closed.
core::Status CreateClubDatabase(const QString &path);
// The same on a connection: creates the file and leaves it open.
core::Status CreateClubDatabase(TOxaADOConnection &connection, const QString &path);

// Opens a club database and brings its structure up to date (see UpgradeStructure). On any
// failure the connection is closed and the file is as it was. Opened for reading, nothing is
// written (a file that needs an upgrade is refused).
core::Status OpenClubDatabase(TOxaADOConnection &connection, const QString &path,
                              TOxaADOConnection::OpenMode mode = TOxaADOConnection::OpenMode::ReadWrite);

// The system rows of FILTERS: row 1 "@@SYSTEM@@" (the quick run's row, never shown) when it is
// missing, then a filter "All" when the table holds only that row.
core::Status WriteSystemFilters(TOxaADOConnection &connection);

// Writes the default style table into an empty or emptied STYLES table (deleting what is there).
core::Status WriteDefaultStyles(TOxaADOConnection &connection);

} // namespace zirmel::db
