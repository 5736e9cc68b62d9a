// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/oxacryptedzipfilereader.h"

#include "core/oxafilelist.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zirmel::exchange {

namespace {

// The first two key bytes turn "PK" into the marker; the rest come from a fixed xorshift.
void applyKey(char *data, qsizetype size)
{
    quint32 state = 0x5A17C3E9u;
    for (qsizetype i = 0; i < size; ++i) {
        char key;
        // For position 0 the key is 'P' xor Marker[0], so a plain 'P' becomes Marker[0] and a
        // scrambled Marker[0] becomes 'P' again; position 1 does the same with 'K'. The xorshift
        // state is not advanced for these two bytes.
        if (i == 0) {
            key = char('P' ^ TOxaCryptedZipFileReader::Marker[0]);
        } else if (i == 1) {
            key = char('K' ^ TOxaCryptedZipFileReader::Marker[1]);
        } else {
            // One xorshift step of the 32-bit state from the fixed seed, so every call yields the
            // same stream; only its low byte serves as the key.
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            key = char(state & 0xFF);
        }
        data[i] = char(data[i] ^ key);
    }
}

} // namespace

// Nothing is read here; the container is first opened by Open, and until then Failure reports
// NoFailure and LefEntry is null.
TOxaCryptedZipFileReader::TOxaCryptedZipFileReader(const QString &containerFile, qint64 entryLimit)
    : m_container(containerFile), m_limit(entryLimit)
{
}

TOxaCryptedZipFileReader::~TOxaCryptedZipFileReader() = default;

core::ZipEntryReader::Failure TOxaCryptedZipFileReader::Failure() const
{
    // A failure recorded by the zip reader wins; m_failure covers what Open finds before that
    // reader exists (CannotOpen, TooLarge). A wrong number of ".lef" entries sets neither, and
    // LefCount tells that case.
    return m_zip && m_zip->failure() != core::ZipEntryReader::NoFailure ? m_zip->failure() : m_failure;
}

QString TOxaCryptedZipFileReader::FailureDetail() const
{
    return m_zip ? m_zip->FailureDetail() : QString();
}

bool TOxaCryptedZipFileReader::IsContainerName(const QString &fileName)
{
    // suffix() is the part after the last dot, so "meet.2.LXF" gives "lxf"; lowering it makes the
    // test case-insensitive.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    return ext == u"knf" || ext == u"lxf" || ext == u"zip" || ext == u"lxb" || ext == u"ktf";
}

bool TOxaCryptedZipFileReader::IsScrambled(QByteArrayView head)
{
    // An empty or one-byte head cannot carry the marker and counts as not scrambled.
    return head.size() >= 2 && head[0] == Marker[0] && head[1] == Marker[1];
}

void TOxaCryptedZipFileReader::Scramble(QByteArray &bytes)
{
    applyKey(bytes.data(), bytes.size());
}

bool TOxaCryptedZipFileReader::ScrambleFile(const QString &fileName)
{
    QFile in(fileName);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = in.readAll();
    in.close();
    Scramble(bytes);
    // The whole file is held in memory; QSaveFile replaces the file only on commit, so a failed
    // write leaves the old bytes in place.
    QSaveFile out(fileName);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

bool TOxaCryptedZipFileReader::Open()
{
    QFile file(m_container);
    if (!file.open(QIODevice::ReadOnly)) {
        m_failure = core::ZipEntryReader::CannotOpen;
        return false;
    }
    // peek does not move the read position, so the later readAll still starts at byte 0.
    m_wasScrambled = IsScrambled(file.peek(2));
    if (m_wasScrambled) {
        // The whole container is unscrambled in memory; one larger than its entry may be is
        // refused before it is read.
        if (file.size() > m_limit) {
            m_failure = core::ZipEntryReader::TooLarge;
            return false;
        }
        QByteArray bytes = file.readAll();
        Scramble(bytes);
        m_zip = std::make_unique<core::ZipEntryReader>(std::move(bytes));
    } else {
        // A plain container is closed here and read by the zip reader from its path, so it is
        // never loaded whole.
        file.close();
        m_zip = std::make_unique<core::ZipEntryReader>(m_container);
    }
    if (!m_zip->OpenArchive())
        return false;
    // Each entry whose last path part matches "*.lef" is counted; directory entries end in "/" and
    // give an empty part. lef keeps the last match, used only when exactly one exists.
    int lef = -1;
    for (int i = 0; i < m_zip->EntryCount(); ++i) {
        const QString name = m_zip->EntryName(i);
        const QString entryFile = name.mid(name.lastIndexOf(u'/') + 1);
        if (!entryFile.isEmpty() && core::TOxaFileList::MatchesMask(QStringLiteral("*.lef"), entryFile)) {
            ++m_lefCount;
            lef = i;
        }
    }
    if (m_lefCount != 1)
        return false;
    m_lefName = m_zip->EntryName(lef);
    // m_limit bounds how far the entry may unpack.
    return m_zip->OpenEntry(lef, m_limit);
}

} // namespace zirmel::exchange
