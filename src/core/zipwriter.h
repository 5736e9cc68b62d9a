// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <memory>

namespace zirmel::core {

// Writes a zip archive entry by entry, each entry's data streamed through a device as it is
// made, so that nothing has to lie in a working file or in memory first. Entries are deflated
// at the level given; names use "/" and are written as UTF-8 (marked so) when they are not
// ASCII. Entries of 4 GB and more get zip64 headers.
class ZipArchiveWriter
{
public:
    ZipArchiveWriter();
    ~ZipArchiveWriter();
    ZipArchiveWriter(const ZipArchiveWriter &) = delete;
    ZipArchiveWriter &operator=(const ZipArchiveWriter &) = delete;

    // Creates the archive (an existing file is replaced).
    Status create(const QString &path);
    // Begins an entry (ending the one before); level 0 stores, 1 to 9 deflate. sizeHint over
    // 4 GB asks for zip64 headers.
    Status beginEntry(const QString &name, const QDateTime &modified, int level, qint64 sizeHint = 0);
    // Where the current entry's data goes; writes fail when no entry is open.
    QIODevice &entry();
    Status endEntry();
    // Ends the open entry and writes the directory. Also called by the destructor.
    Status close();
    bool isOpen() const { return m_zip != nullptr; }
    QString path() const { return m_path; }

private:
    class EntryDevice;

    QString m_path;
    void *m_zip = nullptr;
    bool m_entryOpen = false;
    std::unique_ptr<EntryDevice> m_device;
};

} // namespace zirmel::core
