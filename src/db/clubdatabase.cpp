// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/clubdatabase.h"

#include "db/oxaadoconnection.h"
#include "db/schema.h"
#include "db/upgrade.h"
#include "swim/style.h"

#include <QFile>

namespace zirmel::db {

using core::Error;

core::Status WriteDefaultStyles(TOxaADOConnection &c)
{
    // Everything runs in one transaction, and an error returns before the commit.
    Transaction tx(c);
    if (!tx.started())
        return tx.started();
    // Old rows are removed first, so the table ends with exactly the default set and no
    // duplicates.
    if (auto r = c.ExecSQL(QStringLiteral("delete from STYLES")); !r)
        return r.error();
    // The insert is set up once and reused for every row; each parameter is named "P" plus its
    // column name.
    auto ins = c.NewInsert(QStringLiteral("STYLES"), QStringLiteral("STYLESID,NAME,RELAYCOUNT,DISTANCE,STROKE,FSNID"));
    for (const swim::StyleRow &row : swim::defaultStyles()) {
        ins->setParam(QStringLiteral("PSTYLESID"), row.style.id);
        // An empty name, like an fsnId of 0 or less two lines below, is stored as NULL.
        ins->setParam(QStringLiteral("PNAME"), row.name.isEmpty() ? QVariant() : QVariant(row.name));
        ins->setParam(QStringLiteral("PRELAYCOUNT"), row.style.relayCount);
        ins->setParam(QStringLiteral("PDISTANCE"), row.style.distance);
        ins->setParam(QStringLiteral("PSTROKE"), row.style.stroke);
        ins->setParam(QStringLiteral("PFSNID"), row.fsnId > 0 ? QVariant(row.fsnId) : QVariant());
        if (auto r = ins->execSQL(); !r)
            return r.error();
    }
    return tx.commit();
}

core::Status CreateClubDatabase(TOxaADOConnection &c, const QString &path)
{
    if (auto st = c.CreateFile(path); !st)
        return st;
    // Any failure after the file exists closes the connection and removes the file, so no
    // half-built database is left behind.
    auto fail = [&](const Error &e) {
        c.Close();
        QFile::remove(path);
        return e;
    };
    Transaction tx(c);
    if (!tx.started())
        return fail(tx.started().error());
    // Tables are created before the views and indexes, and the default rows are written after
    // both.
    for (const TableDef &t : schemaTables())
        if (auto r = c.ExecSQL(createTableStatement(t)); !r)
            return fail(r.error());
    if (auto st = EnsureViewsAndIndexes(c); !st)
        return fail(st.error());
    if (auto st = c.SetGlobal(QStringLiteral("Version"), currentStructureVersion); !st)
        return fail(st.error());
    if (auto st = WriteDefaultStyles(c); !st)
        return fail(st.error());
    if (auto st = WriteSystemFilters(c); !st)
        return fail(st.error());
    if (auto st = tx.commit(); !st)
        return fail(st.error());
    // The caches are reset only after the commit, once the database is complete.
    c.resetCaches();
    // WAL is switched on only after the commit; a failure here still removes the file.
    if (auto st = c.EnableWal(); !st)
        return fail(st.error());
    return {};
}

core::Status CreateClubDatabase(const QString &path)
{
    // This overload uses a connection of its own and closes it whether creation succeeded or not.
    TOxaADOConnection c;
    auto st = CreateClubDatabase(c, path);
    c.Close();
    return st;
}

core::Status OpenClubDatabase(TOxaADOConnection &c, const QString &path, TOxaADOConnection::OpenMode mode)
{
    if (auto st = c.OpenFile(path, mode); !st)
        return st;
    // The structure is upgraded before anything else uses the connection; on failure the
    // connection is closed and nothing stays open.
    if (auto st = UpgradeStructure(c); !st) {
        c.Close();
        return st;
    }
    c.resetCaches();
    // A read-only connection skips WAL.
    if (!c.isReadOnly()) {
        if (auto st = c.EnableWal(); !st) {
            c.Close();
            return st;
        }
    }
    return {};
}

core::Status WriteSystemFilters(TOxaADOConnection &c)
{
    Transaction tx(c);
    if (!tx.started())
        return tx.started();
    // Row 1 is the system filter, and whether it exists decides if it must be created.
    auto system = c.SelectValue(QStringLiteral("select count(*) from FILTERS where FILTERSID = 1"), QString(), 0);
    if (!system)
        return system.error();
    // The reset values of a filter row; every yes/no column defaults to 0.
    const QString fields = QStringLiteral("FILTERSID,NAME,SEX,YOBMIN,YOBMAX,NAMEMIN,NAMEMAX,REGISTRATION,SORTCODE,ACTIVE");
    // Every row gets sex 0, birth years 1900 to 2099 and names "A" to "Z"; only the key and the
    // name differ.
    auto insert = [&](int id, const QString &name) -> core::Status {
        auto r = c.ExecSQL(TOxaADOConnection::insertText(QStringLiteral("FILTERS"), fields),
                           {{QStringLiteral("PFILTERSID"), id}, {QStringLiteral("PNAME"), name}, {QStringLiteral("PSEX"), 0},
                            {QStringLiteral("PYOBMIN"), 1900}, {QStringLiteral("PYOBMAX"), 2099},
                            {QStringLiteral("PNAMEMIN"), QStringLiteral("A")}, {QStringLiteral("PNAMEMAX"), QStringLiteral("Z")},
                            {QStringLiteral("PREGISTRATION"), 0}, {QStringLiteral("PSORTCODE"), 0}, {QStringLiteral("PACTIVE"), 0}});
        return r ? core::Status() : core::Status(r.error());
    };
    // Running this twice changes nothing: the system row exists and the table holds more than one
    // row, so neither insert happens.
    if (system->toInt() == 0) {
        if (auto st = insert(1, QStringLiteral("@@SYSTEM@@")); !st)
            return st;
        // The system row has its fixed key; the counter must not hand that key out again.
        if (auto st = c.RaiseCounter(QStringLiteral("GEN_FILTERSID"), 1); !st)
            return st;
    }
    auto rows = c.SelectValue(QStringLiteral("select count(*) from FILTERS"), QString(), 0);
    if (!rows)
        return rows.error();
    // Only when the system row is the only row, as in a new database, is a filter "All" added,
    // keyed with the counter's next value.
    if (rows->toInt() == 1) {
        auto id = c.NextId(QStringLiteral("GEN_FILTERSID"));
        if (!id)
            return id.error();
        if (auto st = insert(*id, QStringLiteral("All")); !st)
            return st;
    }
    return tx.commit();
}

} // namespace zirmel::db
