// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>
#include <QStringView>

namespace zirmel::db {

// Names compare as people expect: case is ignored and letters with umlauts or accents count as
// their base letter ("Ä" with "A", "ß" as "ss"). The database registers the same rule under this
// collation name, so SQL orders and in-memory orders agree.
inline constexpr char nameCollation[] = "NAMES";

// <0, 0 or >0 like strcmp.
int compareNames(QStringView a, QStringView b);
// The folded form compareNames compares (lower case base letters); for prefix searches.
QString foldName(QStringView text);

// Registers the collation on an open SQLite handle (a sqlite3*); false when that failed.
bool registerNameCollation(void *sqliteHandle);

} // namespace zirmel::db
