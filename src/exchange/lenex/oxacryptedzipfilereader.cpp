// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/oxacryptedzipfilereader.h"

#include "core/oxafilelist.h"

#include <QDir>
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
        if (i == 0) {
            key = char('P' ^ TOxaCryptedZipFileReader::Marker[0]);
        } else if (i == 1) {
            key = char('K' ^ TOxaCryptedZipFileReader::Marker[1]);
        } else {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            key = char(state & 0xFF);
        }
        data[i] = char(data[i] ^ key);
    }
}

} // namespace

TOxaCryptedZipFileReader::TOxaCryptedZipFileReader(const QString &containerFile) : m_container(containerFile) {}

TOxaCryptedZipFileReader::~TOxaCryptedZipFileReader() = default;

bool TOxaCryptedZipFileReader::IsContainerName(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    return ext == u"knf" || ext == u"lxf" || ext == u"zip" || ext == u"lxb" || ext == u"ktf";
}

bool TOxaCryptedZipFileReader::IsScrambled(QByteArrayView head)
{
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
    QSaveFile out(fileName);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

bool TOxaCryptedZipFileReader::Open()
{
    m_tempDir = std::make_unique<QTemporaryDir>();
    if (!m_tempDir->isValid())
        return false;
    QFile file(m_container);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString archive = m_container;
    m_wasScrambled = IsScrambled(file.peek(2));
    if (m_wasScrambled) {
        QByteArray bytes = file.readAll();
        Scramble(bytes);
        archive = m_tempDir->filePath(QStringLiteral("container.zip"));
        QFile copy(archive);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
            return false;
    }
    file.close();
    core::TOxaFileList list;
    return list.ExtractOne(archive, m_tempDir->filePath(QStringLiteral("lef/*.lef")), &m_lefFile);
}

} // namespace zirmel::exchange
