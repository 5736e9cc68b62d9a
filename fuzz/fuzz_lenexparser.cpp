// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// libFuzzer target: both Lenex readers (the content decides which) on any bytes, then the index,
// the writer and a second reading of what was written. Problems are checked by their kinds.
#include "exchange/lenex/lenex.h"

#include <cstdint>
#include <cstdlib>

namespace {

using zirmel::exchange::Problem;
using zirmel::exchange::ProblemKind;

bool onlyMisplacedItems(const zirmel::exchange::TLenex &doc)
{
    for (const Problem &p : doc.Problems()) {
        if (p.isError() && p.kind != ProblemKind::UnallowedTag)
            return false;
    }
    return true;
}

// Every problem has a kind the readers make and a place inside the input.
void checkProblems(const zirmel::exchange::TLenex &doc)
{
    for (const Problem &p : doc.Problems()) {
        if (p.kind == ProblemKind::Message || p.kind == ProblemKind::CannotOpen || p.kind == ProblemKind::ContainerEntries
            || p.kind == ProblemKind::ContainerDamaged || p.kind == ProblemKind::EntryTooLarge)
            std::abort();
        if (p.line < 0 || p.column < 0 || p.offset < -1 || p.count < 1)
            std::abort();
        // Only these have no place: the version of the whole document, and a count of values.
        if (p.line == 0 && p.kind != ProblemKind::ExpiredVersion && p.kind != ProblemKind::MoreNotKept)
            std::abort();
        if (zirmel::exchange::ProblemMessage(p).isEmpty())
            std::abort();
    }
    if (doc.HasErrors() != !doc.Errors().isEmpty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using zirmel::exchange::TLenex;
    TLenex doc;
    const bool loaded = doc.LoadFromBytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    checkProblems(doc);
    // A document without a tree has an error that says why.
    if (!loaded && !doc.HasErrors())
        std::abort();
    if (!loaded)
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
