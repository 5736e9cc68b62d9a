// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "app/cli/cli.h"
#include "db/oxaadoconnection.h"
#include "reports/memberfilterlist.h"

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::cli {

class Options;

// Helpers of the fee, export and registration commands.

// Opens the data module on --db (club tables loaded on first use).
core::Status openClubModule(Context &ctx, db::TDmoClub &dm, db::TOxaADOConnection::OpenMode mode);
// A group mask names only groups that exist: every plain code (no "!", "*" or "?") must be one.
core::Status checkGroupMask(db::TDmoClub &dm, const QString &mask);
// The member choice of the options (see readMemberChoice) with its group mask checked.
core::Result<reports::MemberChoice> readCheckedMemberChoice(db::TDmoClub &dm, const Options &options);
// {"matched", "changed"} or the CSV matched,changed.
void writeMarkCount(Context &ctx, bool json, int matched, int changed);

// members export (exportcommands.cpp) and its help lines.
int runMemberExport(Context &ctx, const QStringList &args);
QString memberExportUsage();
// members print letters|notes|anniversary|attendance (memberlistcommands.cpp).
bool isMemberListName(const QString &word);
int runMemberListPrint(Context &ctx, const QStringList &args);
QString memberListUsage();

} // namespace zirmel::cli
