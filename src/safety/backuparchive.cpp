// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "safety/backuparchive.h"

#include "core/dateformat.h"
#include "core/textformat.h"
#include "db/tablefile.h"
#include "safety/safetytexts.h"

#include <QSet>

namespace zirmel::safety {

using core::Error;
using core::ZipEntryReader;

namespace {

// The information file is a few hundred bytes; more is not one of ours.
constexpr qint64 MaxInfoBytes = 64 * 1024;

// Turns the reader's failure into the text set in parentheses after the not-our-archive message.
// For TooLarge the limit is shown in whole MB by integer division, so a limit of 512 MiB reads
// "512".
QString readerFailure(const ZipEntryReader &zip)
{
    switch (zip.failure()) {
    case ZipEntryReader::NoFailure: return QString();
    case ZipEntryReader::CannotOpen: return QStringLiteral("the file cannot be read");
    case ZipEntryReader::NotZip: return QStringLiteral("the file is no zip archive");
    case ZipEntryReader::Damaged: return zip.FailureDetail();
    case ZipEntryReader::TooLarge:
        return QStringLiteral("%1 unpacks to more than %2 MB (setting MaxUnpackedMB of section Special)")
            .arg(zip.EntryInUse())
            .arg(zip.Limit() / (1024 * 1024));
    }
    return QString();
}

} // namespace

const QStringList &BackupTables()
{
    // The order of this list is the order of the table entries in a written archive.
    static const QStringList tables = {
        QStringLiteral("CLUBS"),        QStringLiteral("EVENTS"),      QStringLiteral("FILTERS"),
        QStringLiteral("GROUPS"),       QStringLiteral("JUDGES"),      QStringLiteral("MEETS"),
        QStringLiteral("MEMBERS"),      QStringLiteral("MEMBERSMEETS"), QStringLiteral("RECORDLISTS"),
        QStringLiteral("RECORDS"),      QStringLiteral("REGISTRATIONS"), QStringLiteral("RELAYS"),
        QStringLiteral("RELAYSPOS"),    QStringLiteral("RESULTS"),     QStringLiteral("ROLES"),
        QStringLiteral("RRECORDS"),     QStringLiteral("RSPLITS"),     QStringLiteral("SESSIONS"),
        QStringLiteral("SPLITS"),       QStringLiteral("STYLES"),      QStringLiteral("TEAMS"),
        QStringLiteral("TEAMSPOS"),
    };
    return tables;
}

const QStringList &RestoreOrder()
{
    static const QStringList tables = {
        QStringLiteral("STYLES"),   QStringLiteral("FILTERS"),   QStringLiteral("CLUBS"),
        QStringLiteral("GROUPS"),   QStringLiteral("ROLES"),     QStringLiteral("MEMBERS"),
        QStringLiteral("REGISTRATIONS"), QStringLiteral("MEETS"), QStringLiteral("MEMBERSMEETS"),
        QStringLiteral("SESSIONS"), QStringLiteral("EVENTS"),    QStringLiteral("JUDGES"),
        QStringLiteral("RESULTS"),  QStringLiteral("SPLITS"),    QStringLiteral("RELAYS"),
        QStringLiteral("RSPLITS"),  QStringLiteral("RELAYSPOS"), QStringLiteral("TEAMS"),
        QStringLiteral("TEAMSPOS"), QStringLiteral("RECORDLISTS"), QStringLiteral("RECORDS"),
        QStringLiteral("RRECORDS"),
    };
    return tables;
}

QString TableEntryName(const QString &table)
{
    return table + QStringLiteral(".xbin");
}

BackupArchive::BackupArchive() = default;
BackupArchive::~BackupArchive() = default;

// All state is reset before opening, so a failed open keeps no tables or reader from an earlier
// archive.
core::Status BackupArchive::open(const QString &path)
{
    m_path = path;
    m_tables.clear();
    m_reader.reset();
    m_zip = std::make_unique<ZipEntryReader>(path);
    auto refuse = [&](const QString &message) { return Error(Error::BadInput, message).at(path); };
    if (!m_zip->OpenArchive()) {
        // A file that cannot be read is reported as NotFound; every other refusal is BadInput,
        // with the archive as its place.
        if (m_zip->failure() == ZipEntryReader::CannotOpen)
            return Error(Error::NotFound, QStringLiteral("The archive cannot be read.")).at(path);
        return refuse(texts::notOurArchive() + QStringLiteral(" (") + readerFailure(*m_zip) + u')');
    }

    QHash<QString, int> known;     // upper-case entry name -> index
    QSet<QString> seen;
    // Every entry is checked, not only the ones later read, so a single unsafe or repeated name
    // refuses the whole archive.
    for (int i = 0; i < m_zip->EntryCount(); ++i) {
        const QString name = m_zip->EntryName(i);
        if (!core::TOxaFileList::IsConfinedName(name) || m_zip->EntryIsLink(i))
            return refuse(QStringLiteral("The archive holds an entry that is a link or points outside its folder: %1").arg(name));
        // Names are compared in upper case, so "members.xbin" and "MEMBERS.xbin" count as the same
        // entry and as a repeat.
        const QString key = name.toUpper();
        if (seen.contains(key))
            return refuse(QStringLiteral("The archive holds the entry %1 twice.").arg(name));
        seen.insert(key);
        known.insert(key, i);
    }

    // The information file: the first of the two names the archive holds.
    int infoEntry = known.value(InfoEntryName.toUpper(), -1);
    if (infoEntry < 0)
        infoEntry = known.value(OldInfoEntryName.toUpper(), -1);
    if (infoEntry < 0)
        return refuse(texts::notOurArchive());
    // The 64 KiB cap keeps an oversized information entry from being read into memory.
    if (!m_zip->OpenEntry(infoEntry, MaxInfoBytes))
        return refuse(texts::notOurArchive() + QStringLiteral(" (") + readerFailure(*m_zip) + u')');
    const QByteArray infoBytes = m_zip->readAll();
    if (m_zip->failure() != ZipEntryReader::NoFailure)
        return refuse(texts::notOurArchive() + QStringLiteral(" (") + readerFailure(*m_zip) + u')');
    m_zip->close();
    m_info = TOxaInfFile::parse(infoBytes);

    const QString id = m_info.value(QStringLiteral("ID")).trimmed();
    // An archive without an ID is accepted; one whose ID differs, ignoring case, is refused.
    if (!id.isEmpty() && id.compare(TOxaInfFile::ArchiveId, Qt::CaseInsensitive) != 0)
        return refuse(texts::wrongArchiveKind());
    // Compared as texts, character by character, as the versions were always written.
    const int cmp = m_info.value(QStringLiteral("DBVersion")).trimmed().compare(TOxaInfFile::DataVersion);
    // Any difference in either direction refuses the archive; only an equal version text opens.
    if (cmp < 0)
        return refuse(texts::olderArchive());
    if (cmp > 0)
        return refuse(texts::newerArchive());

    // Only the known tables are indexed and other entries are ignored. A table missing from the
    // archive is no error here; hasTable and openTable report it.
    for (const QString &table : BackupTables()) {
        const int i = known.value(TableEntryName(table).toUpper(), -1);
        if (i >= 0)
            m_tables.insert(table, i);
    }
    return {};
}

Error BackupArchive::placeError(Error error, const QString &table) const
{
    const QString entry = TableEntryName(table);
    // A reader that stopped because the entry's data broke says so better than the table file.
    if (m_zip && m_zip->failure() != ZipEntryReader::NoFailure && m_zip->failure() != ZipEntryReader::CannotOpen)
        error.message = QStringLiteral("The table file cannot be unpacked: %1").arg(readerFailure(*m_zip));
    // The entry name leads the record: a record "R" becomes "MEMBERS.xbin, R", and an empty record
    // becomes just the entry name.
    error.record = error.record.isEmpty() ? entry : entry + QStringLiteral(", ") + error.record;
    error.file = m_path;
    return error;
}

core::Result<db::TableFileReader *> BackupArchive::openTable(const QString &table)
{
    // The earlier reader is dropped first, so a pointer from an earlier call is no longer valid,
    // even when this call fails.
    m_reader.reset();
    const QString entry = TableEntryName(table);
    // The name is upper-cased before the lookup, so "members" finds the MEMBERS entry.
    const int i = m_tables.value(table.toUpper(), -1);
    if (i < 0 || !m_zip)
        return placeError(Error(Error::BadInput, QStringLiteral("The archive has no table file %1.").arg(entry)), table);
    // Table data is capped by the program's unpack limit; going over it gives the TooLarge text,
    // which names that limit.
    if (!m_zip->OpenEntry(i, core::MaxUnpackedSize()))
        return placeError(Error(Error::BadInput, QStringLiteral("The table file cannot be unpacked: %1").arg(readerFailure(*m_zip))),
                          table);
    m_reader = std::make_unique<db::TableFileReader>(*m_zip, entry);
    if (auto st = m_reader->begin(); !st)
        return placeError(st.error(), table);
    return m_reader.get();
}

QString BackupArchive::timestampText() const
{
    const QDateTime t = m_info.timestamp();
    if (!t.isValid())
        return core::Format(texts::backupOf(), QStringLiteral("?"));
    return core::Format(texts::backupOf(), QString(core::FormatDate(false, t.date()) + QStringLiteral(" - ") + t.toString(QStringLiteral("hh:mm"))));
}

} // namespace zirmel::safety
