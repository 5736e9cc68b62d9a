// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/oxafilelist.h"
#include "core/result.h"
#include "safety/oxainffile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace zirmel::db {
class TableFileReader;
}

namespace zirmel::safety {

// The 22 tables of a backup in the order they are written (UIDTABLE, OUTBOX and BSGLOBAL are
// not saved).
const QStringList &BackupTables();
// The order a full restore fills them in.
const QStringList &RestoreOrder();
// "MEMBERS.xbin"
QString TableEntryName(const QString &table);
inline const QString InfoEntryName = QStringLiteral("Velmora.inf");
inline const QString OldInfoEntryName = QStringLiteral("oxaven.inf");

// A backup archive opened for a restore. An archive is outside input: only the information file
// and the table files are read, by their exact names at the root of the archive, straight from
// the archive without being unpacked to disk. An archive is refused when it is no zip, has no
// information file (G/75), is of another kind (G/74), holds older (C/156) or newer (G/156)
// data, or has an entry that is a link, climbs out of its folder, is absolute, names a drive or
// repeats a name.
class BackupArchive
{
public:
    BackupArchive();
    ~BackupArchive();
    BackupArchive(const BackupArchive &) = delete;
    BackupArchive &operator=(const BackupArchive &) = delete;

    core::Status open(const QString &path);
    QString path() const { return m_path; }
    const TOxaInfFile &info() const { return m_info; }
    bool hasTable(const QString &table) const { return m_tables.contains(table.toUpper()); }

    // Opens the table file of a table for reading (its columns read); the reader stays valid
    // until the next call. Errors name the archive and the entry.
    core::Result<db::TableFileReader *> openTable(const QString &table);
    // An error of the reader with the archive and the entry as its place.
    core::Error placeError(core::Error error, const QString &table) const;

    // The text the restore window shows: Format(G/86, date - hh:nn) of the timestamp.
    QString timestampText() const;

private:
    QString m_path;
    TOxaInfFile m_info;
    QHash<QString, int> m_tables;   // upper-case table name -> entry index
    std::unique_ptr<core::ZipEntryReader> m_zip;
    std::unique_ptr<db::TableFileReader> m_reader;
};

} // namespace zirmel::safety
