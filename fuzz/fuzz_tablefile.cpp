// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The table files of the cached datasets (as backups carry them), read from any bytes.
#include "db/oxaadoclientdataset.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    zirmel::db::TOxaADOClientDataSet dataset;
    auto st = dataset.loadFrom(buffer, QStringLiteral("fuzz"));
    // A file that reads is a table: its rows can be walked.
    if (st)
        for (dataset.first(); !dataset.eof(); dataset.next())
            (void)dataset.recordCount();
    return 0;
}
