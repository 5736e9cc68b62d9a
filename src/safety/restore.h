// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"
#include "safety/backup.h"

#include <QList>
#include <QString>

namespace zirmel::db {
class TOxaADOConnection;
}

namespace zirmel::safety {

class BackupArchive;

// Replaces all club data by the archive's, in one transaction: the 22 tables are emptied and
// filled from their table files (keys kept), then the counters are set to the highest keys,
// OXA_GLOBAL_UID kept at or above the highest OUTBOXID, and the groups' member counts made
// anew. The outbox and the global values stay. A missing, damaged or hostile table file (an
// unknown column, a value of the wrong type, a missing key, a duplicate key), a cancel or a
// killed process leave the database as it was. With dryRun everything is done and rolled back.
//
// Progress: line 1 C/4 then G/87 with each table, line 2 G/101 with the rows so far.
core::Result<TableCounts> RestoreFull(db::TOxaADOConnection &connection, BackupArchive &archive,
                                      core::Progress &progress = core::noProgress(), bool dryRun = false);

// A member whose number the database and the archive share but whose name or birth date
// differ: the merge would overwrite the stored person with another.
struct MergeConflict
{
    int memberId = 0;
    QString stored;     // "Meier Anna, 2001-03-04"
    QString archive;
};

struct MergeCount
{
    QString item;       // "clubs", "groups", "roles", "members"
    int updated = 0;
    int added = 0;
};

struct MergeSummary
{
    QList<MergeCount> counts;
    QList<MergeConflict> conflicts;
};

// The members the merge would overwrite with another person (see MergeConflict).
core::Result<QList<MergeConflict>> FindMergeConflicts(db::TOxaADOConnection &connection, BackupArchive &archive);

// Updates and adds the archive's members with their clubs, groups and roles, in one
// transaction; nothing else changes. Clubs are matched by CODE and NATION (clubs without a code
// by NAME and NATION), roles by CODE (without a code by NAME), groups and members by their key;
// unmatched ones are added (clubs, roles and members with fresh keys). A member's club and
// roles follow the matches; an id the archive does not define keeps the stored value. A
// group's coach follows the members. What the archive lacks (rows, tables, columns) stays as
// it is. The groups' member counts are made anew. With dryRun the changes are rolled back.
//
// Progress: line 1 C/6, then C/13; line 2 G/99 every ten members.
core::Result<MergeSummary> MergeMembers(db::TOxaADOConnection &connection, BackupArchive &archive,
                                        core::Progress &progress = core::noProgress(), bool dryRun = false);

// Counts the members of every group anew (MEMBERCOUNT from the members' group lists).
core::Status CountGroupMembers(db::TOxaADOConnection &connection);

} // namespace zirmel::safety
