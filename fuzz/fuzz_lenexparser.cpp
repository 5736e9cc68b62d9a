// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// libFuzzer target: the Lenex tokenizer and tree builder on any bytes, then the index, the
// writer and a second reading of what was written.
#include "exchange/lenex/lenex.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool onlyMisplacedItems(const zirmel::exchange::TLenex &doc)
{
    for (const QString &e : doc.Errors()) {
        if (!e.contains(QStringLiteral("Unallowed tag in collection: ")))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using zirmel::exchange::TLenex;
    TLenex doc;
    if (!doc.LoadFromBytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
    doc.BuildIndex();
    for (int i = 0; i < doc.CompetitionCount(); ++i)
        doc.SelectCompetition(i);
    const QByteArray first = doc.SaveToBytes();

    // What the writer produces must read back; its only errors can be elements kept in a
    // collection of other items, which the tree holds as they were. One more round must not
    // change the bytes any further.
    TLenex again;
    if (!again.LoadFromBytes(first) || !onlyMisplacedItems(again))
        std::abort();
    const QByteArray second = again.SaveToBytes();
    TLenex third;
    if (!third.LoadFromBytes(second) || !onlyMisplacedItems(third) || third.SaveToBytes() != second)
        std::abort();
    return 0;
}
