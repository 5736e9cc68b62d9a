// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "safety/backup.h"

#include "core/oxafilelist.h"
#include "core/textformat.h"
#include "core/zipwriter.h"
#include "db/oxaadoconnection.h"
#include "db/tablefile.h"
#include "safety/backuparchive.h"
#include "safety/detail/statement.h"
#include "safety/oxainffile.h"
#include "safety/safetytexts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zirmel::safety {

using core::Error;
using db::FieldType;

namespace {

// Builds the Cancelled error that writeTable and CreateBackup return once the progress reports a
// cancel.
core::Status cancelled()
{
    return Error(Error::Cancelled, QStringLiteral("Cancelled."));
}

// Throttles the status lines: a row loop reports at most every tenth of a second.
class Ticker
{
public:
    // The clock starts when the Ticker is built, so the first status line of a table comes no
    // sooner than 100 ms after the table begins.
    Ticker() { m_timer.start(); }
    bool due()
    {
        if (m_timer.elapsed() < 100)
            return false;
        // The clock restarts only on a true answer, so each interval is measured from the last
        // report and not from the last check.
        m_timer.restart();
        return true;
    }

private:
    QElapsedTimer m_timer;
};

// Writes one value of a row as its column's type asks; a value the engine holds in another
// storage class is taken as the program reads it.
void writeValue(db::TableFileWriter &out, sqlite3_stmt *row, int i, FieldType type)
{
    // The storage class is read before any conversion, so an SQL NULL is written as a null
    // whatever type the column declares.
    const int storage = sqlite3_column_type(row, i);
    if (storage == SQLITE_NULL) {
        out.addNull();
        return;
    }
    // A typed column uses SQLite's own conversion: a text "12" stored in an Integer column is
    // written as the integer 12. Only Variant columns fall through to the stored class below.
    switch (type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::Byte:
    case FieldType::Boolean:
        out.addInteger(sqlite3_column_int64(row, i));
        return;
    case FieldType::Float:
    case FieldType::DateTime:
        out.addFloat(sqlite3_column_double(row, i));
        return;
    case FieldType::String:
    case FieldType::Memo: {
        // The text is fetched before its byte count, as SQLite requires, so the count measures the
        // converted UTF-8 text and not an earlier integer or float form of the value.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(row, i));
        out.addText(text, sqlite3_column_bytes(row, i));
        return;
    }
    case FieldType::Variant:
        break;
    }
    // A Variant column keeps the value's own class; anything that is not an integer, a float or a
    // blob is written as text.
    switch (storage) {
    case SQLITE_INTEGER:
        out.addInteger(sqlite3_column_int64(row, i));
        return;
    case SQLITE_FLOAT:
        out.addFloat(sqlite3_column_double(row, i));
        return;
    case SQLITE_BLOB:
        out.addBytes(static_cast<const char *>(sqlite3_column_blob(row, i)), sqlite3_column_bytes(row, i));
        return;
    default:
        out.addText(reinterpret_cast<const char *>(sqlite3_column_text(row, i)), sqlite3_column_bytes(row, i));
        return;
    }
}

// Streams one table into a new archive entry and returns its row count. The column list comes from
// the table's schema, and defs keeps the same order, so defs[i] describes result column i of every
// row.
core::Result<qint64> writeTable(db::TOxaADOConnection &c, const QString &table, core::ZipArchiveWriter &zip,
                                const BackupOptions &options, const QDateTime &when, core::Progress &progress)
{
    auto columns = c.tableColumns(table);
    if (!columns)
        return columns.error();
    // An empty column list stops the whole backup, so an archive is never written without one of
    // the tables.
    if (columns->isEmpty())
        return Error(Error::Failed, QStringLiteral("The database has no table %1.").arg(table));
    QList<db::FieldDef> defs;
    QStringList names;
    for (const db::TOxaADOConnection::Column &col : std::as_const(*columns)) {
        db::FieldDef f;
        f.name = col.name;
        f.type = db::fieldTypeFromDeclared(col.declaredType, &f.size);
        f.isKey = col.primaryKey;
        defs.append(f);
        names << col.name;
    }
    // The columns are named one by one, in the order of defs, so the value at index i of a row
    // always belongs to defs[i].
    detail::Statement rows(c, QStringLiteral("select %1 from %2").arg(names.join(u','), table));
    if (!rows.prepared())
        return rows.prepared().error();
    // The entry is opened only after the statement has prepared, so a failed query adds no entry
    // to the archive.
    if (auto st = zip.beginEntry(TableEntryName(table), when, options.compressionLevel); !st)
        return st.error();
    db::TableFileWriter out(zip.entry(), TableEntryName(table));
    if (auto st = out.begin(defs); !st)
        return st.error();
    const QString written = texts::recordsWritten();
    Ticker ticker;
    sqlite3_stmt *row = rows.get();
    const int n = int(defs.size());
    for (;;) {
        auto more = rows.step();
        if (!more)
            return more.error();
        if (!*more)
            break;
        for (int i = 0; i < n; ++i)
            writeValue(out, row, i, defs.at(i).type);
        if (auto st = out.endRow(); !st)
            return st.error();
        // Cancel and progress are checked every 1024 rows: with 3000 rows the checks fall after
        // rows 1024 and 2048. The Ticker further limits the detail line to one update per 100 ms.
        if ((out.rowCount() & 1023) == 0) {
            if (progress.cancelled())
                return cancelled().error();
            if (ticker.due())
                progress.setDetail(core::Format(written, qint64(out.rowCount())));
        }
    }
    // An empty table still gets a complete table file with its columns and a count of 0.
    if (auto st = out.finish(); !st)
        return st.error();
    if (auto st = zip.endEntry(); !st)
        return st.error();
    return qint64(out.rowCount());
}

// Reads every entry of the written archive to its end, so that its checksums are checked.
core::Status readBack(const QString &path, const QStringList &entries)
{
    // A new reader opens the temporary file by its path, apart from the writer that made it.
    core::ZipEntryReader zip(path);
    auto broken = [&](const QString &detail) {
        return Error(Error::Failed, QStringLiteral("The written archive does not read back (%1).").arg(detail)).at(path);
    };
    if (!zip.OpenArchive())
        return broken(zip.FailureDetail());
    // Count and order must match the names written, so a lost or extra entry is caught before any
    // data is read.
    if (zip.EntryCount() != entries.size())
        return broken(QStringLiteral("%1 entries instead of %2").arg(zip.EntryCount()).arg(entries.size()));
    // One 1 MiB buffer serves every entry; the data read into it is discarded.
    QByteArray block(1 << 20, '\0');
    for (int i = 0; i < zip.EntryCount(); ++i) {
        if (zip.EntryName(i) != entries.at(i))
            return broken(QStringLiteral("entry %1 instead of %2").arg(zip.EntryName(i), entries.at(i)));
        // The largest qint64 as limit lets an entry of any size be read back.
        if (!zip.OpenEntry(i, std::numeric_limits<qint64>::max()))
            return broken(zip.FailureDetail());
        qint64 n = 0;
        while ((n = zip.read(block.data(), block.size())) > 0) {
        }
        // A negative read or any reader failure at the entry's end, such as a checksum that does
        // not match, fails the backup.
        if (n < 0 || zip.failure() != core::ZipEntryReader::NoFailure)
            return broken(zip.FailureDetail());
        zip.close();
    }
    return {};
}

// Flushes the archive's data to disk, so the data is stored before the file gets its final name.
core::Status syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0)
            ::close(fd);
        return Error(Error::Failed, QStringLiteral("The archive cannot be saved: %1").arg(QString::fromLocal8Bit(strerror(errno))))
            .at(path);
    }
    ::close(fd);
    return {};
}

// Gives the finished archive its name: replacing a file there only when asked to.
core::Status moveIntoPlace(const QString &from, const QString &to, bool overwrite)
{
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    int rc = 0;
    // With overwrite, a plain rename replaces an existing target in one step.
    if (overwrite) {
        rc = ::rename(a.constData(), b.constData());
    } else {
        // RENAME_NOREPLACE makes the rename fail with EEXIST when the target exists, even when the
        // file appeared after CreateBackup's first check.
        rc = ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // File systems without the flag: a hard link fails on an existing name as well.
            rc = ::link(a.constData(), b.constData());
            // After a successful link both names point to the file; removing the temporary name
            // leaves only the target.
            if (rc == 0)
                ::unlink(a.constData());
        }
    }
    if (rc != 0) {
        if (errno == EEXIST)
            return Error(Error::Failed, QStringLiteral("%1 exists already.").arg(to)).at(to);
        return Error(Error::Failed, QStringLiteral("The archive cannot be saved as %1: %2")
                                        .arg(to, QString::fromLocal8Bit(strerror(errno))))
            .at(to);
    }
    // The folder is synced as well, so the new name reaches the disk; a failure here is ignored
    // because the file is already in place.
    const int dir = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace

// An unopened database, an existing target without overwrite and a folder as target are refused
// before any file is written.
core::Result<BackupSummary> CreateBackup(db::TOxaADOConnection &connection, const QString &archive,
                                         const BackupOptions &options, core::Progress &progress)
{
    if (!connection.isOpen())
        return Error(Error::Failed, QStringLiteral("The database is not open."));
    const QFileInfo target(archive);
    if (target.exists() && !options.overwrite)
        return Error(Error::Failed, QStringLiteral("%1 exists already.").arg(archive)).at(archive);
    if (target.isDir())
        return Error(Error::Failed, QStringLiteral("%1 is a folder.").arg(archive)).at(archive);

    BackupSummary summary;
    summary.archive = archive;
    // Milliseconds are dropped, so 12:30:05.789 becomes 12:30:05.000; this whole-second time goes
    // to every entry, the information file and the summary.
    summary.timestamp = options.timestamp.isValid() ? options.timestamp : QDateTime::currentDateTime();
    summary.timestamp = summary.timestamp.addMSecs(-summary.timestamp.time().msec());

    // The temporary file sits in the target's folder under a dot name, so the final rename stays
    // on one file system. QTemporaryFile removes its file when it goes out of scope, which clears
    // it after every early return below.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return Error(Error::Failed, QStringLiteral("The archive cannot be written in %1: %2").arg(target.absolutePath(), temp.errorString()))
            .at(archive);
    // Only the unique name is kept; the file is closed so that the zip writer can open it by that
    // name.
    temp.close();
    const QString tempPath = temp.fileName();

    core::ZipArchiveWriter zip;
    if (auto st = zip.create(tempPath); !st)
        return st.error();
    QStringList entries;
    {
        // One read transaction: every table from the same moment.
        if (auto st = detail::exec(connection, QStringLiteral("SAVEPOINT zirmel_backup")); !st)
            return st.error();
        // Tables are written in BackupTables order, and entries collects their names in that same
        // order for readBack.
        auto write = [&]() -> core::Status {
            for (const QString &table : BackupTables()) {
                progress.setText(QStringLiteral("Backup ") + table);
                progress.setDetail(QString());
                auto n = writeTable(connection, table, zip, options, summary.timestamp, progress);
                if (!n)
                    return n.error();
                summary.tables.append({table, *n});
                entries << TableEntryName(table);
            }
            return {};
        };
        const core::Status written = write();
        (void)detail::exec(connection, QStringLiteral("RELEASE zirmel_backup"));
        progress.setText(QString());
        progress.setDetail(QString());
        if (!written)
            return written.error();
    }
    // The information file is written as the last entry, after all tables.
    const QByteArray info = TOxaInfFile::forBackup(options.comment, summary.timestamp).toBytes();
    if (auto st = zip.beginEntry(InfoEntryName, summary.timestamp, options.compressionLevel); !st)
        return st.error();
    if (zip.entry().write(info) != info.size())
        return Error(Error::Failed, QStringLiteral("The archive cannot be written: %1").arg(tempPath)).at(archive);
    entries << InfoEntryName;
    if (auto st = zip.close(); !st)
        return st.error();
    // A cancel found here still leaves an existing target untouched, because nothing has been
    // renamed yet.
    if (progress.cancelled())
        return cancelled().error();
    if (auto st = readBack(tempPath, entries); !st)
        return st.error();
    if (auto st = syncFile(tempPath); !st)
        return st.error();
    if (auto st = moveIntoPlace(tempPath, archive, options.overwrite); !st)
        return st.error();
    // The size is read under the final name, after the move.
    summary.bytes = QFileInfo(archive).size();
    return summary;
}

// Tries the plain name first, then "-1", "-2" and so on: with base.zip and base-1.zip present the
// result is base-2.zip, returned as a path inside folder.
QString MailBackupName(const QString &folder, const QDate &date)
{
    const QString base = date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-ZM-Backup");
    const QDir dir(folder);
    QString name = base + QStringLiteral(".zip");
    for (int n = 1; dir.exists(name); ++n)
        name = base + QStringLiteral("-%1.zip").arg(n);
    return dir.filePath(name);
}

} // namespace zirmel::safety
