// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace zirmel::core {

// A list of files relative to a base folder that is packed into a zip archive or taken out of
// one. Backups, the zipped exchange containers and every other zip the program touches go
// through it. Names in the list use "/" as folder separator; a "\" met in an archive entry
// name is read as a separator too, since Windows programs write them.
//
// Extraction never writes outside the base folder: an entry whose name climbs out of it
// (".."), is absolute or names a drive is refused.
class TOxaFileList
{
public:
    // Zipping results.
    enum ZipResult { ZipDone = 0, ZipCancelled = 1, ZipError = 3 };
    // Extracting results.
    enum ExtractResult { ExtractDone = 0, ExtractCancelled = 1, ExtractError = 2 };

    // Called with each entry's name and size before it is copied; returns true to cancel.
    using Callback = std::function<bool(const QString &name, qint64 size)>;

    TOxaFileList() = default;
    explicit TOxaFileList(const QString &baseFolder) { SetBaseFolder(baseFolder); }

    // The base folder always ends with "/" once set (a missing one is appended).
    void SetBaseFolder(const QString &folder);
    QString BaseFolder() const { return m_base; }

    // Adds every file under the base folder whose file name matches the pattern (see
    // MatchesMask); with subfolders the search descends and names keep their folder part.
    void AddFiles(const QString &pattern, bool withSubfolders);
    // Clears the list, takes the folder part of pathPattern as the base folder and lists the
    // archive's entries whose file name matches its file part ("*.*" when that is empty), with
    // their uncompressed sizes. False when the archive cannot be opened.
    bool AddArchiveEntries(const QString &archive, const QString &pathPattern);
    void Add(const QString &name, qint64 size = 0);

    void Sort();
    int Count() const { return int(m_entries.size()); }
    QString Name(int i) const { return m_entries.at(i).name; }
    qint64 Size(int i) const { return m_entries.at(i).size; }
    void Clear() { m_entries.clear(); }

    // Deletes every listed file under the base folder.
    void DeleteFiles() const;

    // Packs the listed files into a new archive (an existing file is replaced), deflated at
    // level 9. A file that cannot be read or added is left out without a message.
    ZipResult ZipTo(const QString &archive, const Callback &callback = {}) const;
    // Extracts the listed names from the archive under the base folder, creating folders as
    // needed; a name the archive does not hold is skipped. A cancel leaves what was written.
    ExtractResult ExtractFrom(const QString &archive, const Callback &callback = {}) const;
    // Deletes target, then extracts the one entry whose file name matches target's file name
    // (a mask such as "*.lef" is allowed) into target's folder. Fails when no entry or more than
    // one entry matches. On success extracted (when given) receives the written file's path.
    bool ExtractOne(const QString &archive, const QString &target, QString *extracted = nullptr);

    // File-name mask match without regard to case: "*" any run of characters, "?" one
    // character, "[a-cx]" one character of the set.
    static bool MatchesMask(const QString &mask, const QString &name);
    // True when an archive entry name stays inside the folder it is extracted to.
    static bool IsConfinedName(const QString &name);

private:
    struct Entry
    {
        QString name;
        qint64 size = 0;
    };

    QString m_base;
    QList<Entry> m_entries;
};

// A zip archive holding one entry with content, deflated at level 9 and dated modified, built in
// memory; empty when it cannot be built.
QByteArray ZipOneEntry(const QString &entryName, const QByteArray &content, const QDateTime &modified);

// The largest size in bytes that one zip entry may unpack to: the setting MaxUnpackedMB of
// section Special (512 MB when it is not set or not above 0, 4095 MB at most).
qint64 MaxUnpackedSize();

// One entry of a zip archive read front to back as it is unpacked, without writing anything to
// disk. The archive lies in a file or in memory. Reading stops with a failure when the entry
// unpacks to more than the limit, whatever its header claims, and when its data or its
// checksum is damaged.
class ZipEntryReader : public QIODevice
{
public:
    enum Failure {
        NoFailure,
        CannotOpen,     // the file cannot be opened
        NotZip,         // the bytes are no zip archive
        Damaged,        // cut off, a broken directory, bad data or a wrong checksum (see FailureDetail)
        TooLarge,       // the entry unpacks to more than the limit
    };

    // Whether the first bytes are those of a zip archive (an archive without entries too).
    static bool LooksLikeZip(QByteArrayView head);

    explicit ZipEntryReader(const QString &archive);
    explicit ZipEntryReader(QByteArray archiveBytes);
    ~ZipEntryReader() override;

    // Reads the archive's directory; false with a failure when it cannot.
    bool OpenArchive();
    int EntryCount() const { return int(m_entries.size()); }
    // The entry's name, "/" separating folders.
    QString EntryName(int i) const { return m_entries.at(i).name; }
    // The size the entry's header claims.
    qint64 EntrySize(int i) const { return m_entries.at(i).size; }
    // Whether the entry is a symbolic link (as Unix zip tools store them).
    bool EntryIsLink(int i) const { return m_entries.at(i).isLink; }
    // Opens entry i for reading (the device opens read-only); fails with TooLarge at once when
    // its header claims more than limit bytes.
    bool OpenEntry(int i, qint64 limit);

    Failure failure() const { return m_failure; }
    // What is damaged, in English ("the archive is cut off or its directory is missing").
    QString FailureDetail() const { return m_failureDetail; }
    // The entry that failed (empty before one is opened).
    QString EntryInUse() const { return m_current < 0 ? QString() : m_entries.at(m_current).name; }
    qint64 Limit() const { return m_limit; }

    bool isSequential() const override { return true; }
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    struct Entry
    {
        QString name;
        qint64 size = 0;
        quint64 posInDirectory = 0;
        quint64 numFile = 0;
        bool isLink = false;
    };

    bool fail(Failure failure, const QString &detail = QString());

    std::unique_ptr<QIODevice> m_source;
    void *m_unzip = nullptr;
    QList<Entry> m_entries;
    int m_current = -1;
    qint64 m_limit = 0;
    qint64 m_read = 0;
    bool m_entryOpen = false;
    bool m_finished = false;
    Failure m_failure = NoFailure;
    QString m_failureDetail;
};

} // namespace zirmel::core
