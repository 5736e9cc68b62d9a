// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/clubchoice.h"

#include "app/cli/printout.h"
#include "db/dmoclub.h"
#include "meets/meetrules.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace zirmel::cli {

using core::Error;

// A missing --db returns the Usage error of requireDb before the data module is touched, so the
// caller can report it as wrong usage rather than as a failed open.
core::Status openClubModule(Context &ctx, db::TDmoClub &dm, db::TOxaADOConnection::OpenMode mode)
{
    auto path = ctx.requireDb();
    if (!path)
        return path.error();
    return meets::OpenDataModule(dm, *path, mode, db::TDmoClub::TableLoading::OnFirstUse);
}

core::Status checkGroupMask(db::TDmoClub &dm, const QString &mask)
{
    // The mask is upper-cased and split on runs of blanks, commas or semicolons. For example, "a,
    // !b;c*" gives A, !B and C*, of which only A is a plain code that must exist.
    const QStringList words = mask.toUpper().split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
    QStringList plain;
    for (const QString &w : words)
        if (!w.startsWith(u'!') && !w.contains(u'*') && !w.contains(u'?'))
            plain << w;
    // A mask made only of negations and wildcards, or an empty one, passes without querying the
    // GROUPS table.
    if (plain.isEmpty())
        return {};
    auto q = dm.connection().NewQuery(QStringLiteral("select GROUPSID from GROUPS"));
    if (auto st = q->open(); !st)
        return st;
    QSet<QString> known;
    // Known codes are upper-cased like the words, so the comparison ignores case.
    for (; !q->eof(); q->next())
        known.insert(q->asString(QStringLiteral("GROUPSID")).toUpper());
    for (const QString &w : plain)
        if (!known.contains(w))
            return Error(Error::NotFound, QStringLiteral("There is no group %1.").arg(w));
    return {};
}

core::Result<reports::MemberChoice> readCheckedMemberChoice(db::TDmoClub &dm, const Options &options)
{
    // The mask is checked only when --groups is given, and a failed check returns before
    // readMemberChoice runs.
    if (options.has(QStringLiteral("groups")))
        if (auto st = checkGroupMask(dm, options.get(QStringLiteral("groups"))); !st)
            return st.error();
    return readMemberChoice(dm, options);
}

void writeMarkCount(Context &ctx, bool json, int matched, int changed)
{
    if (json) {
        writeJson(ctx.out, QJsonObject{{QStringLiteral("matched"), matched}, {QStringLiteral("changed"), changed}});
        return;
    }
    writeCsvRow(ctx.out, {QStringLiteral("matched"), QStringLiteral("changed")});
    writeCsvRow(ctx.out, {QString::number(matched), QString::number(changed)});
}

} // namespace zirmel::cli
