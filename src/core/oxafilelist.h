// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QList>
#include <QString>

#include <functional>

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

} // namespace zirmel::core
