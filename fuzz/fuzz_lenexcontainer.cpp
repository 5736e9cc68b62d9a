// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// libFuzzer target: a zipped Lenex container on any bytes. An odd first byte runs the same
// bytes through the scrambling step, so that the unscrambling path is taken as well.
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/oxacryptedzipfilereader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using zirmel::exchange::TLenex;
    using zirmel::exchange::TOxaCryptedZipFileReader;
    static QTemporaryDir folder;
    if (size < 1 || !folder.isValid())
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1)
        TOxaCryptedZipFileReader::Scramble(bytes);
    const QString container = folder.filePath(QStringLiteral("input.lxf"));
    {
        QFile file(container);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    TLenex doc;
    if (doc.LoadFromFile(container) && doc.Errors().isEmpty())
        doc.BuildIndex();
    // Whatever the archive named, nothing but the input may lie in the folder afterwards.
    if (QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() != 1)
        std::abort();
    return 0;
}
