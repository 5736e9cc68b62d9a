// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// libFuzzer target: a zipped Lenex container on any bytes. An odd first byte runs the same
// bytes through the scrambling step, so that the unscrambling path is taken as well. Run it with
// TMPDIR set to an empty folder of its own: the target checks that nothing else lands there.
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
    // Small, so that the limit is met often.
    doc.SetMaxUnpackedSize(1 << 20);
    const bool loaded = doc.LoadFromFile(container);
    if (loaded && !doc.HasErrors())
        doc.BuildIndex();
    // A container that is refused says why, by one of the kinds for containers or readers.
    if (!loaded) {
        bool explained = false;
        for (const zirmel::exchange::Problem &p : doc.Problems())
            explained = explained || p.isError();
        if (!explained)
            std::abort();
    }
    for (const zirmel::exchange::Problem &p : doc.Problems()) {
        if (p.kind == zirmel::exchange::ProblemKind::Message || p.kind == zirmel::exchange::ProblemKind::CannotOpen)
            std::abort();
    }
    // Whatever the archive named, nothing is unpacked to disk: the folder holds the input alone,
    // and so does the temporary folder the fuzzer was started with.
    if (QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() != 1)
        std::abort();
    if (QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() != 1)
        std::abort();
    return 0;
}
