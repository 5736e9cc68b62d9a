// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace zirmel::db {
class TOxaADOConnection;
}

namespace zirmel::safety::detail {

// A statement prepared straight on the connection's SQLite handle, for the backup's and the
// restore's row loops, where Qt Sql's per-value conversions would cost most of the time. It
// runs inside whatever transaction the connection has open.
class Statement
{
public:
    Statement(db::TOxaADOConnection &connection, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // The state of the preparation.
    const core::Status &prepared() const { return m_prepared; }
    sqlite3_stmt *get() const { return m_stmt; }
    sqlite3 *db() const { return m_db; }

    // Steps once: true for a row, false when done, or the engine's error.
    core::Result<bool> step();
    void reset();
    core::Error engineError() const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
    core::Status m_prepared;
};

// Runs one statement without rows.
core::Status exec(db::TOxaADOConnection &connection, const QString &sql);

} // namespace zirmel::safety::detail
