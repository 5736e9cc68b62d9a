// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/stylemaintenance.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/clubdatabase.h"
#include "db/oxaadoconnection.h"
#include "swim/style.h"

#include <QSet>
#include <QVariant>

namespace zirmel::db {

namespace {

// Every table whose STYLESID refers to STYLES. RenumberStyle updates each of them, and StyleInUse
// checks each of them.
const char16_t *const referringTables[] = {u"EVENTS", u"RESULTS", u"RELAYS"};

// One column list serves both the select and the insert in ResetToDefaultStyles, so the field
// index of a read row lines up with the insert parameter of the same position.
const QString styleColumns = QStringLiteral("STYLESID,NAME,RELAYCOUNT,DISTANCE,STROKE,FSNID");

} // namespace

// Checks the referring tables in order and stops at the first hit. "limit 1" keeps each probe to a
// single row, and any query error is returned at once.
core::Result<bool> StyleInUse(TOxaADOConnection &c, int styleId)
{
    for (const char16_t *table : referringTables) {
        auto found = c.SelectValue(QStringLiteral("select 1 from %1 where STYLESID = :PID limit 1")
                                       .arg(QString::fromUtf16(table)),
                                   QString(), 0, {{QStringLiteral("PID"), styleId}});
        if (!found)
            return found.error();
        // The query yields 1 only when a referring row exists.
        if (found->toInt() == 1)
            return true;
    }
    return false;
}

// Renaming one style id to another is refused when the old id is missing or the new id is already
// taken. Otherwise STYLES and every referring table are updated inside one transaction, so the
// references never point at an id that STYLES lacks after commit.
core::Status RenumberStyle(TOxaADOConnection &c, int oldId, int newId)
{
    // Nothing to change when the ids match, so no transaction is opened.
    if (oldId == newId)
        return {};
    Transaction tx(c);
    if (!tx.started())
        return tx.started();
    const QString countSql = QStringLiteral("select count(*) as N from STYLES where STYLESID = :PID");
    auto exists = c.SelectValue(countSql, QString(), 0, {{QStringLiteral("PID"), oldId}});
    if (!exists)
        return exists.error();
    auto taken = c.SelectValue(countSql, QString(), 0, {{QStringLiteral("PID"), newId}});
    if (!taken)
        return taken.error();
    // Both checks run inside the transaction, so the answer holds for the updates that follow.
    if (exists->toInt() == 0 || taken->toInt() > 0)
        return core::Error(core::Error::Failed, core::GetText(core::text::RecordCannotBeEdited));
    const TOxaParams params = {{QStringLiteral("PNEW"), newId}, {QStringLiteral("POLD"), oldId}};
    if (auto r = c.ExecSQL(QStringLiteral("update STYLES set STYLESID = :PNEW where STYLESID = :POLD"), params); !r)
        return r.error();
    // Each referring table is rewritten with the same PNEW/POLD parameters; the first failure
    // returns before commit.
    for (const char16_t *table : referringTables)
        if (auto r = c.ExecSQL(QStringLiteral("update %1 set STYLESID = :PNEW where STYLESID = :POLD")
                                   .arg(QString::fromUtf16(table)),
                               params);
            !r)
            return r.error();
    return tx.commit();
}

// Replaces the styles with the defaults while keeping every style that EVENTS, RESULTS or RELAYS
// still refer to. Those rows are read before WriteDefaultStyles and inserted again after it, all
// within one transaction.
core::Status ResetToDefaultStyles(TOxaADOConnection &c)
{
    Transaction tx(c);
    if (!tx.started())
        return tx.started();
    QSet<int> defaults;
    for (const swim::StyleRow &row : swim::defaultStyles())
        defaults.insert(row.style.id);

    // The rows of styles in use that the defaults would drop.
    QList<QList<QVariant>> kept;
    // union removes duplicates, so each style id in use is read only once.
    auto used = c.SelectIntegers(QStringLiteral("select STYLESID from EVENTS union select STYLESID from RESULTS "
                                                "union select STYLESID from RELAYS"));
    if (!used)
        return used.error();
    auto query = c.NewQuery(QStringLiteral("select %1 from STYLES where STYLESID = :PID").arg(styleColumns));
    // Ids among the defaults are skipped, since WriteDefaultStyles writes those itself.
    for (int id : std::as_const(*used)) {
        if (defaults.contains(id))
            continue;
        query->setParam(QStringLiteral("PID"), id);
        if (auto st = query->open(); !st)
            return st;
        // A used id with no STYLES row has nothing to keep and is skipped.
        if (!query->eof()) {
            QList<QVariant> row;
            for (int f = 0; f < query->fieldCount(); ++f)
                row.append(query->value(f));
            kept.append(row);
        }
        query->close();
    }

    if (auto st = WriteDefaultStyles(c); !st)
        return st;
    // The insert's parameters are "P" plus each column name (PSTYLESID, PNAME, ...), filled from
    // the kept row by position.
    auto insert = c.NewInsert(QStringLiteral("STYLES"), styleColumns);
    const QStringList names = styleColumns.split(u',');
    for (const QList<QVariant> &row : std::as_const(kept)) {
        for (int f = 0; f < names.size(); ++f)
            insert->setParam(u'P' + names.at(f), row.value(f));
        if (auto r = insert->execSQL(); !r)
            return r.error();
    }
    return tx.commit();
}

} // namespace zirmel::db
