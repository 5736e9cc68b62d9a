// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/groupfees.h"

#include "db/dmoclub.h"
#include "db/membertexts.h"

#include <QHash>

#include <cmath>

namespace zirmel::db {

using core::Error;

// Two passes: every member's GROUPS text is split into codes and each distinct code is counted
// once per member, then the GROUPS rows are read in SORTCODE, GROUPSID order and given their
// counts. A code that members name but GROUPS lacks is counted and then never reported. A failing
// query returns its error and no list.
core::Result<QList<GroupFee>> ListGroupFees(TDmoClub &module)
{
    QHash<QString, int> counts;
    {
        auto q = module.connection().NewQuery(QStringLiteral("select GROUPS from MEMBERS"));
        if (auto st = q->open(); !st)
            return st.error();
        for (; !q->eof(); q->next()) {
            QStringList codes = GroupCodes(q->asString(QStringLiteral("GROUPS")));
            // Without this a member whose GROUPS reads "A,A" would count twice for group A.
            codes.removeDuplicates();
            for (const QString &c : codes)
                ++counts[c];
        }
    }
    auto q = module.connection().NewQuery(
        QStringLiteral("select GROUPSID, NAME, MEMBERFEE, MEMBERFEE2 from GROUPS order by SORTCODE, GROUPSID"));
    if (auto st = q->open(); !st)
        return st.error();
    QList<GroupFee> groups;
    for (; !q->eof(); q->next()) {
        GroupFee g;
        g.code = q->asString(QStringLiteral("GROUPSID"));
        g.name = q->asString(QStringLiteral("NAME"));
        // MEMBERFEE holds currency units as a float, and rounding keeps the cents exact where
        // truncating would not: 19.99 * 100 gives 1998.999… and rounds to 1999.
        g.feeCents = std::llround(q->asFloat(QStringLiteral("MEMBERFEE")) * 100.0);
        g.reduction = q->asInteger(QStringLiteral("MEMBERFEE2"));
        g.members = counts.value(g.code);
        groups.append(g);
    }
    return groups;
}

core::Status SetGroupFee(TDmoClub &module, const QString &code, const std::optional<QString> &name,
                         std::optional<qint64> feeCents, std::optional<int> reduction)
{
    // Both value checks run before the database is touched, so a bad value writes nothing; 0 and
    // 100 themselves are allowed.
    if (reduction && (*reduction < 0 || *reduction > 100))
        return Error(Error::Usage, QStringLiteral("The reduction must lie between 0 and 100 percent, not %1.").arg(*reduction));
    if (feeCents && *feeCents < 0)
        return Error(Error::Usage, QStringLiteral("A fee cannot be negative."));
    const core::Result<QVariant> found = module.connection().SelectValue(
        QStringLiteral("select count(*) from GROUPS where GROUPSID = :PCODE"), QString(), 0,
        {{QStringLiteral("PCODE"), code}});
    if (!found)
        return found.error();
    // The existence check comes before the empty-change return, so an unknown code is NotFound
    // even when nothing was given to change.
    if (found->toInt() == 0)
        return Error(Error::NotFound, QStringLiteral("There is no group %1.").arg(code));
    TOxaParams params{{QStringLiteral("PCODE"), code}};
    QStringList sets;
    if (name) {
        sets << QStringLiteral("NAME = :PNAME");
        params.append({QStringLiteral("PNAME"), *name});
    }
    if (feeCents) {
        sets << QStringLiteral("MEMBERFEE = :PFEE");
        // Cents go back to currency units: 1250 is stored as 12.5.
        params.append({QStringLiteral("PFEE"), double(*feeCents) / 100.0});
    }
    if (reduction) {
        sets << QStringLiteral("MEMBERFEE2 = :PRED");
        params.append({QStringLiteral("PRED"), *reduction});
    }
    if (sets.isEmpty())
        return {};
    const core::Result<int> changed = module.connection().ExecSQL(
        QStringLiteral("update GROUPS set %1 where GROUPSID = :PCODE").arg(sets.join(QStringLiteral(", "))), params);
    if (!changed)
        return changed.error();
    // Only reached after a successful update; every earlier return leaves the GROUPS table object
    // untouched.
    module.TblGroups().RefreshKeep();
    return {};
}

} // namespace zirmel::db
