// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "app/cli/cli.h"

#include <optional>

namespace zirmel::cli {

// The printed forms of "rankings": with --out, and the verbs batch, agegroups and points.
// Nothing when the arguments ask for the plain best list.
std::optional<int> runRankingExtension(Context &ctx, const QStringList &args);
QString rankingExtensionUsage();

// "records print": the current records of lists, or the records set within a period.
int runRecordPrint(Context &ctx, const QStringList &args);
QString recordPrintUsage();

} // namespace zirmel::cli
