// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <utility>

namespace zirmel::db {
class TOxaADOConnection;
}

namespace zirmel::safety {

// Rows per table, in the order of the tables.
using TableCounts = QList<std::pair<QString, qint64>>;

struct BackupOptions
{
    QString comment;
    // Deflate level of the entries: 1 is fast and small enough (level 9 takes some twenty
    // times as long for a third less).
    int compressionLevel = 1;
    // Replace an existing archive; without it an existing file is refused.
    bool overwrite = false;
    QDateTime timestamp;        // invalid: now
};

struct BackupSummary
{
    QString archive;
    QDateTime timestamp;
    TableCounts tables;
    qint64 bytes = 0;           // size of the archive
};

// Writes a backup of the open club database into a zip archive: the 22 tables as table files
// and the information file. The tables are read in one read transaction, so the archive shows
// one moment of the database even while another program writes; rows stream from the database
// into the archive without a table in memory. The archive is written under a temporary name
// beside the target, read back (every entry and its checksum) and only then renamed to the
// target: a failure or a cancel keeps an existing archive and leaves nothing behind.
//
// Progress: line 1 "Backup " + table, line 2 G/101 with the rows so far.
core::Result<BackupSummary> CreateBackup(db::TOxaADOConnection &connection, const QString &archive,
                                         const BackupOptions &options, core::Progress &progress = core::noProgress());

// The name of an e-mail backup in folder: date + "-ZM-Backup.zip", with "-1", "-2" ... before
// the extension while a file of that name exists.
QString MailBackupName(const QString &folder, const QDate &date);

} // namespace zirmel::safety
