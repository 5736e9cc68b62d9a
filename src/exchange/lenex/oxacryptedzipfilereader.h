// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zirmel::exchange {

// Opens a zipped Lenex container (".lxf", ".zip", ".lxb", ".knf", ".ktf"), scrambled or not, and
// extracts its one ".lef" file into a private temporary folder. Everything it wrote there is
// removed when the reader is destroyed.
//
// Scrambling: every byte of the file is combined (exclusive or) with a fixed key stream, so the
// same step scrambles and unscrambles. The zip signature "PK" at the start then turns into the
// two marker bytes by which a scrambled file is recognised.
class TOxaCryptedZipFileReader
{
public:
    static constexpr char Marker[2] = {char(0xA7), char(0x5E)};

    explicit TOxaCryptedZipFileReader(const QString &containerFile);
    ~TOxaCryptedZipFileReader();
    TOxaCryptedZipFileReader(const TOxaCryptedZipFileReader &) = delete;
    TOxaCryptedZipFileReader &operator=(const TOxaCryptedZipFileReader &) = delete;

    // Unscrambles when needed and extracts the ".lef" entry. False when the file cannot be
    // read or does not hold exactly one ".lef" entry.
    bool Open();
    // The extracted ".lef" file.
    const QString &LefFile() const { return m_lefFile; }
    bool WasScrambled() const { return m_wasScrambled; }

    // Whether the extension (any case) is one of a container.
    static bool IsContainerName(const QString &fileName);
    static bool IsScrambled(QByteArrayView head);
    // Scrambles or unscrambles bytes in place.
    static void Scramble(QByteArray &bytes);
    // Scrambles or unscrambles a file in place.
    static bool ScrambleFile(const QString &fileName);

private:
    QString m_container;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    QString m_lefFile;
    bool m_wasScrambled = false;
};

} // namespace zirmel::exchange
