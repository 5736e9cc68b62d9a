// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/oxaadoconnection.h"

#include <QString>
#include <QTemporaryDir>

namespace zirmel::test {

// A new club database in dir, opened on connection; fails the test when that does not work.
bool openFreshDatabase(db::TOxaADOConnection &connection, const QTemporaryDir &dir,
                       const QString &name = QStringLiteral("zirmel.db"));

// Turns an open new database back into the structure before the first upgrade step: the columns
// the steps add are dropped, MEMBERS.NATION holds the address country, and there is no Version.
bool makeLegacyStructure(db::TOxaADOConnection &connection);

// Runs a statement and fails the test with the engine's message when it fails.
bool execOk(db::TOxaADOConnection &connection, const QString &sql, const db::TOxaParams &params = {});
int selectInt(db::TOxaADOConnection &connection, const QString &sql, const db::TOxaParams &params = {});

} // namespace zirmel::test
