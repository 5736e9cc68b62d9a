// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "db/fielddef.h"

#include <QString>

namespace zirmel::db {

class TOxaADOConnection;

// Brings an open database up to the newest structure ("2003.E"). Before anything is written the
// file must hold every club table, and its version (BSGLOBAL "Version": "2003.A" to "2003.E",
// or none for the structure before the first step) must be a version and agree with the
// columns the steps add; otherwise it is refused with "Incompatible database!" (the detail in
// the error's record) and left as it is. Each step runs when the stored version is lower than
// the step's and ends by storing its version. All steps, missing views and indexes and the
// system filter rows are written in one transaction under the file's write lock: when one
// fails the file stays as it was. A file that needs nothing is not written to; one opened for
// reading that needs something is refused. Running it again changes nothing.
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
