// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "safety/detail/statement.h"

#include "db/oxaadoconnection.h"

#include <sqlite3.h>

namespace zirmel::safety::detail {

using core::Error;

// Without a database handle, m_stmt stays null and the error goes into m_prepared; callers check
// prepared() before they step.
Statement::Statement(db::TOxaADOConnection &connection, const QString &sql)
    : m_db(static_cast<sqlite3 *>(connection.handle())), m_sql(sql)
{
    if (!m_db) {
        m_prepared = Error(Error::Failed, QStringLiteral("The database is not open."));
        return;
    }
    const QByteArray text = sql.toUtf8();
    // When preparing fails, m_prepared holds the engine's message, with the first 80 characters of
    // the SQL as its record.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK)
        m_prepared = engineError();
}

Statement::~Statement()
{
    // sqlite3_finalize accepts a null statement, so a Statement that never prepared can still be
    // destroyed.
    sqlite3_finalize(m_stmt);
}

core::Result<bool> Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    return engineError();
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

core::Error Statement::engineError() const
{
    Error e(Error::Failed, QString::fromUtf8(sqlite3_errmsg(m_db)));
    e.record = m_sql.left(80);
    return e;
}

// Steps only once: a statement such as SAVEPOINT is finished after one step, and a first row, if
// there is one, is ignored.
core::Status exec(db::TOxaADOConnection &connection, const QString &sql)
{
    Statement s(connection, sql);
    if (!s.prepared())
        return s.prepared();
    auto r = s.step();
    if (!r)
        return r.error();
    return {};
}

} // namespace zirmel::safety::detail
