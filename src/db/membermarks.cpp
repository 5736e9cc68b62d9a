// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/membermarks.h"

#include "core/oxamask.h"
#include "db/dmoclub.h"

#include <QHash>
#include <QSet>

namespace zirmel::db {

namespace {

// The three columns the marks need of one member; feePaid lets MarkFeesPaid skip members that
// already have the wanted value.
struct MemberRow
{
    int id = 0;
    int clubId = 0;
    bool feePaid = false;
};

// Reads every member and keeps those whose GROUPS text matches the mask, with both mask and GROUPS
// in capitals so that letter case never decides a match. MembersInGroups and both marks go through
// here, so the count a caller shows the user and the rows a mark then changes come from the same
// filter and order.
core::Result<QList<MemberRow>> membersOf(TDmoClub &module, const QString &groupMask)
{
    const core::TOxaMask mask(groupMask.toUpper());
    // The member table's order, so that a count and a run walk the same rows.
    auto q = module.connection().NewQuery(
        QStringLiteral("select MEMBERSID, GROUPS, CLUBSID1, FEEPAYED from MEMBERS order by LASTNAME, FIRSTNAME, MEMBERSID"));
    // A failed open returns its error and no rows at all.
    if (auto st = q->open(); !st)
        return st.error();
    QList<MemberRow> rows;
    for (; !q->eof(); q->next()) {
        if (!mask.match(q->asString(QStringLiteral("GROUPS")).toUpper()))
            continue;
        rows.append({q->asInteger(QStringLiteral("MEMBERSID")), q->asInteger(QStringLiteral("CLUBSID1")),
                     q->asBoolean(QStringLiteral("FEEPAYED"))});
    }
    return rows;
}

} // namespace

// Only the ids of membersOf, in its order (last name, first name, id).
core::Result<QList<int>> MembersInGroups(TDmoClub &module, const QString &groupMask)
{
    auto rows = membersOf(module, groupMask);
    if (!rows)
        return rows.error();
    QList<int> ids;
    ids.reserve(rows->size());
    for (const MemberRow &r : *rows)
        ids.append(r.id);
    return ids;
}

// matched counts every member the mask reaches, changed only those whose FEEPAYED differed: with
// 10 reached, 3 of them already paid and paid true, the result is matched 10, changed 7.
core::Result<MarkCount> MarkFeesPaid(TDmoClub &module, const QString &groupMask, bool paid)
{
    auto rows = membersOf(module, groupMask);
    if (!rows)
        return rows.error();
    MarkCount count;
    count.matched = int(rows->size());
    Transaction transaction(module.connection());
    if (!transaction.started())
        return transaction.started().error();
    auto update = module.connection().NewQuery(QStringLiteral("update MEMBERS set FEEPAYED = :PPAID where MEMBERSID = :PID"));
    for (const MemberRow &r : *rows) {
        // Members already at the wanted value get no update, which keeps changed at real changes.
        if (r.feePaid == paid)
            continue;
        // The flag is written as the integer 1 or 0.
        update->setParams({{QStringLiteral("PPAID"), paid ? 1 : 0}, {QStringLiteral("PID"), r.id}});
        if (auto st = update->execSQL(); !st)
            return st.error();      // the transaction rolls back as it goes
        ++count.changed;
    }
    if (auto st = transaction.commit(); !st)
        return st.error();
    // Runs only after a successful commit, so the members view is refreshed to show the new
    // FEEPAYED values.
    module.TblMembersShow().RefreshKeep();
    return count;
}

// For each reached member and each body code, an existing row gets DORENEW written and a missing
// one is inserted only when set is true. With 2 members, 2 bodies, one existing row and set true,
// changed is 4; with set false it is 1.
core::Result<MarkCount> MarkRegistrations(TDmoClub &module, const QString &groupMask, const QStringList &bodies,
                                          bool set)
{
    auto rows = membersOf(module, groupMask);
    if (!rows)
        return rows.error();
    MarkCount count;
    count.matched = int(rows->size());
    // No bodies or no members: nothing to write, and the count returns before any query or
    // transaction.
    if (bodies.isEmpty() || rows->isEmpty())
        return count;

    // The existing rows of the bodies, read once: member and body -> row.
    QHash<QString, int> existing;
    {
        // All registration rows are read in one query, not only those of the reached members; the
        // key joins MEMBERSID and CODE with '#', so member 17 and code X give "17#X".
        auto q = module.connection().NewQuery(QStringLiteral("select REGISTRATIONSID, MEMBERSID, CODE from REGISTRATIONS"));
        if (auto st = q->open(); !st)
            return st.error();
        for (; !q->eof(); q->next()) {
            const QString key = QString::number(q->asInteger(QStringLiteral("MEMBERSID"))) + u'#'
                + q->asString(QStringLiteral("CODE"));
            // Of duplicate rows the first counts, as the member dialog does.
            if (!existing.contains(key))
                existing.insert(key, q->asInteger(QStringLiteral("REGISTRATIONSID")));
        }
    }
    Transaction transaction(module.connection());
    if (!transaction.started())
        return transaction.started().error();
    auto update = module.connection().NewQuery(
        QStringLiteral("update REGISTRATIONS set DORENEW = :PRENEW where REGISTRATIONSID = :PID"));
    auto insert = module.connection().NewQuery(
        QStringLiteral("insert into REGISTRATIONS (REGISTRATIONSID, MEMBERSID, CODE, CLUBSID, DORENEW, DATA) "
                       "values (:PID, :PMEMBER, :PCODE, :PCLUB, 1, '')"));
    for (const MemberRow &r : *rows) {
        for (const QString &body : bodies) {
            // A missing key yields 0, so only a row found in the map counts as existing.
            const int rowId = existing.value(QString::number(r.id) + u'#' + body, 0);
            // An existing row is written even when DORENEW already has the wanted value, so
            // changed here counts rows written.
            if (rowId > 0) {
                update->setParams({{QStringLiteral("PRENEW"), set ? 1 : 0}, {QStringLiteral("PID"), rowId}});
                if (auto st = update->execSQL(); !st)
                    return st.error();
                ++count.changed;
            } else if (set) {
                // Each inserted row takes its own key from the GEN_REGISTRATIONSID counter; a
                // failure there returns before commit like a failed statement.
                const core::Result<int> key = module.connection().NextId(QStringLiteral("GEN_REGISTRATIONSID"));
                if (!key)
                    return key.error();
                // DORENEW 1 and an empty DATA are fixed in the statement; the club comes from the
                // member's CLUBSID1.
                insert->setParams({{QStringLiteral("PID"), *key},
                                   {QStringLiteral("PMEMBER"), r.id},
                                   {QStringLiteral("PCODE"), body},
                                   {QStringLiteral("PCLUB"), r.clubId}});
                if (auto st = insert->execSQL(); !st)
                    return st.error();
                ++count.changed;
            }
        }
    }
    if (auto st = transaction.commit(); !st)
        return st.error();
    return count;
}

} // namespace zirmel::db
