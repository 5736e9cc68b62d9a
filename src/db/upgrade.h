// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "db/fielddef.h"

#include <QString>

namespace zirmel::db {

class TOxaADOConnection;

// Brings an open database up to the newest structure ("2003.E"). Each step runs when the stored
// version (BSGLOBAL "Version", ordinal text order) is lower than the step's and ends by storing
// its version. All steps run in one transaction: when one fails, or the version is not
// "2003.E" afterwards ("Incompatible database!"), the file stays as it was. Running it again
// changes nothing.
core::Status UpgradeStructure(TOxaADOConnection &connection);

// Makes sure a column exists with the type (and text width) given; a column of another type is
// re-created with its values copied. Variant fails with "Unbekannter Feldtyp!".
core::Status EnsureColumn(TOxaADOConnection &connection, const QString &table, const QString &column,
                          FieldType type, int size = 0);
// Renames a column; any error (for example a missing column) is ignored.
void RenameColumn(TOxaADOConnection &connection, const QString &table, const QString &oldName, const QString &newName);

// The stored queries and the indexes of the newest structure, created where missing.
core::Status EnsureViewsAndIndexes(TOxaADOConnection &connection);

} // namespace zirmel::db
