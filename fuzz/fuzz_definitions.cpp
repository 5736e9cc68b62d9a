// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// libFuzzer target: the readers of list definitions (.lst), time summaries (.ztb) and ranking
// batches (.rdf) on any text, and what the lists take from them: a member list has at least one
// column and a record at least its lines' height, the time columns' widths add up to 1000, and a
// batch either runs through or stops at one of its command lines.
#include "core/oxameminifile.h"
#include "core/textcodec.h"
#include "reports/lstdefinition.h"
#include "reports/rdfbatch.h"
#include "reports/tztbfile.h"
#include "swim/stylelist.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace zirmel;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = core::decodeUtf8OrWindows1252(bytes);
    static const swim::ClubStyles styles(swim::defaultStyles());

    const core::TOxaMemIniFile ini(text);
    const core::Result<reports::LstDefinition> lst = reports::LstDefinition::Parse(ini, QStringLiteral("f.lst"), 1);
    if (lst) {
        check(!lst->Lines.isEmpty() && lst->Lines.size() == lst->LineColumns.size());
        check(lst->BodyHeight >= int(lst->Lines.size()) * lst->BodyLineHeight);
        for (const QList<reports::LstColumn> &line : lst->Lines)
            for (const reports::LstColumn &c : line)
                (void)lst->TitleText(c);
    }

    const reports::TZtbFile ztb = reports::TZtbFile::Parse(text, styles);
    if (ztb.TimeColCount() > 0)
        check(ztb.NameColumnWidth() + ztb.TimeColCount() * ztb.TimeColumnWidth() == 1000 && ztb.TimeColumnWidth() >= 0);
    (void)ztb.StyleList();

    const reports::RdfBatch rdf = reports::RdfBatch::Parse(text, 1);
    int lastLine = 0;
    const core::Status run = rdf.Run(styles, [&](const reports::RdfExecute &e) {
        check(e.line > lastLine && !e.fileName.isEmpty() && !e.fileName.contains(u'/') && !e.title.isEmpty());
        lastLine = e.line;
        return core::Status();
    });
    if (!run) {
        bool atACommand = false;
        for (const reports::RdfCommand &c : rdf.Commands)
            atACommand = atACommand || c.line == run.error().line;
        check(atACommand);
    }
    return 0;
}
