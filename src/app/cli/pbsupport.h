// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "app/cli/cli.h"
#include "app/cli/swimoptions.h"
#include "core/result.h"
#include "swim/style.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::results {
struct PersonalBestRow;
}

namespace zirmel::cli {

// Options shared by the personal-best and ranking printouts.

// --from and --to with their defaults; a period that ends before it starts is wrong usage.
core::Result<std::pair<QDate, QDate>> readPeriod(const Options &opts, const QDate &defaultFrom, const QDate &defaultTo);
// The members a stored filter selects (every member for an empty name), each once, in its order.
core::Result<QList<int>> filterMemberIds(db::TDmoClub &dm, const QString &filterName);

struct MemberName
{
    QString name;
    int birthYear = 0;
    int sex = 0;
};
using MemberNames = QHash<int, MemberName>;
core::Result<MemberNames> readMemberNames(db::TDmoClub &dm);

// The new personal bests of the period of every listed member (empty list: all), member by
// member, each member's by date.
core::Status forEachNewBest(db::TDmoClub &dm, const QList<int> &memberIds, const QDate &from, const QDate &to,
                            const std::function<void(const results::PersonalBestRow &)> &row);

int runPbPrint(Context &ctx, const QStringList &args);
int runPbTable(Context &ctx, const QStringList &args);
int runPbHonour(Context &ctx, const QStringList &args);

void registerPersonalBestCommands(Registry &registry);

} // namespace zirmel::cli
