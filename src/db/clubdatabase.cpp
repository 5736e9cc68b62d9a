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
    TOxaTransaction tx(c);
    if (!tx.started())
        return tx.started();
    if (auto r = c.ExecSQL(QStringLiteral("delete from STYLES")); !r)
        return r.error();
    auto ins = c.NewInsert(QStringLiteral("STYLES"), QStringLiteral("STYLESID,NAME,RELAYCOUNT,DISTANCE,STROKE,FSNID"));
    for (const swim::StyleRow &row : swim::defaultStyles()) {
        ins->setParam(QStringLiteral("PSTYLESID"), row.style.id);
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
    auto fail = [&](const Error &e) {
        c.Close();
        QFile::remove(path);
        return e;
    };
    TOxaTransaction tx(c);
    if (!tx.started())
        return fail(tx.started().error());
    for (const TableDef &t : schemaTables())
        if (auto r = c.ExecSQL(createTableStatement(t)); !r)
            return fail(r.error());
    if (auto st = EnsureViewsAndIndexes(c); !st)
        return fail(st.error());
    if (auto st = c.SetGlobal(QStringLiteral("Version"), currentStructureVersion); !st)
        return fail(st.error());
    if (auto st = WriteDefaultStyles(c); !st)
        return fail(st.error());
    if (auto st = tx.commit(); !st)
        return fail(st.error());
    c.resetCaches();
    if (auto st = c.EnableWal(); !st)
        return fail(st.error());
    return {};
}

core::Status CreateClubDatabase(const QString &path)
{
    TOxaADOConnection c;
    auto st = CreateClubDatabase(c, path);
    c.Close();
    return st;
}

core::Status OpenClubDatabase(TOxaADOConnection &c, const QString &path)
{
    if (auto st = c.OpenFile(path); !st)
        return st;
    // Another program's SQLite file has no global store; it is not ours to change.
    if (!c.tableExists(QStringLiteral("BSGLOBAL")) || !c.tableExists(QStringLiteral("MEMBERS"))) {
        c.Close();
        return Error(Error::BadInput, QStringLiteral("The file is not a Zirmel database (it has no club tables): %1").arg(path));
    }
    if (auto st = UpgradeStructure(c); !st) {
        c.Close();
        return st;
    }
    c.resetCaches();
    if (auto st = c.EnableWal(); !st) {
        c.Close();
        return st;
    }
    return {};
}

} // namespace zirmel::db
