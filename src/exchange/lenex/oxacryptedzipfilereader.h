// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/oxafilelist.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

namespace zirmel::exchange {

// Opens a zipped Lenex container (".lxf", ".zip", ".lxb", ".knf", ".ktf"), scrambled or not, and
// reads its one ".lef" entry as it is unpacked. Nothing is written to disk: a scrambled
// container is unscrambled in memory.
//
// Scrambling: every byte of the file is combined (exclusive or) with a fixed key stream, so the
// same step scrambles and unscrambles. The zip signature "PK" at the start then turns into the
// two marker bytes by which a scrambled file is recognised.
class TOxaCryptedZipFileReader
{
public:
    static constexpr char Marker[2] = {char(0xA7), char(0x5E)};

    // entryLimit: the most bytes the ".lef" entry may unpack to.
    explicit TOxaCryptedZipFileReader(const QString &containerFile, qint64 entryLimit = core::MaxUnpackedSize());
    ~TOxaCryptedZipFileReader();
    TOxaCryptedZipFileReader(const TOxaCryptedZipFileReader &) = delete;
    TOxaCryptedZipFileReader &operator=(const TOxaCryptedZipFileReader &) = delete;

    // Unscrambles when needed and opens the ".lef" entry. False when the file cannot be read, is
    // damaged, holds no or several ".lef" entries (LefCount) or the entry is too large.
    bool Open();
    // The opened ".lef" entry, unpacked as it is read; it reports damage found on the way.
    core::ZipEntryReader *LefEntry() const { return m_zip.get(); }
    // The name of the ".lef" entry in the archive.
    QString LefName() const { return m_lefName; }
    // How many entries ending in ".lef" the archive holds (after Open).
    int LefCount() const { return m_lefCount; }
    bool WasScrambled() const { return m_wasScrambled; }
    core::ZipEntryReader::Failure Failure() const;
    QString FailureDetail() const;
    qint64 EntryLimit() const { return m_limit; }

    // Whether the extension (any case) is one of a container.
    static bool IsContainerName(const QString &fileName);
    static bool IsScrambled(QByteArrayView head);
    // Scrambles or unscrambles bytes in place.
    static void Scramble(QByteArray &bytes);
    // Scrambles or unscrambles a file in place.
    static bool ScrambleFile(const QString &fileName);

private:
    QString m_container;
    qint64 m_limit;
    std::unique_ptr<core::ZipEntryReader> m_zip;
    QString m_lefName;
    int m_lefCount = 0;
    bool m_wasScrambled = false;
    core::ZipEntryReader::Failure m_failure = core::ZipEntryReader::NoFailure;
};

} // namespace zirmel::exchange
