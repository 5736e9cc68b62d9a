// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// libFuzzer target: the reading of a member list before the database sees it, the decoding of
// the bytes and the cutting of the text into rows, with both separators. Rows written back with
// every field quoted must read back to the same fields. Run with -dict=fuzz/membercsv.dict.
#include "core/textcodec.h"
#include "db/memberimport.h"

#include <cstdint>
#include <cstdlib>

namespace {

using zirmel::db::ParseCsv;
using zirmel::db::CsvRow;
using zirmel::db::CsvText;

QString quotedRows(const QList<CsvRow> &rows, QChar separator)
{
    QString text;
    for (const CsvRow &row : rows) {
        QStringList fields;
        for (QString f : row.fields)
            fields << u'"' + f.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        text += fields.join(separator) + u'\n';
    }
    return text;
}

void check(const QString &text, QChar separator)
{
    const CsvText csv = ParseCsv(text, separator);
    int line = 0;
    for (const CsvRow &row : csv.rows) {
        if (row.line <= line || row.fields.isEmpty())
            std::abort();
        line = row.line;
    }
    if (!csv.fault.isEmpty()) {
        if (csv.faultLine < 1 || csv.faultLine < line || csv.faultField < 0)
            std::abort();
        return;
    }
    const CsvText again = ParseCsv(quotedRows(csv.rows, separator), separator);
    if (!again.fault.isEmpty() || again.rows.size() != csv.rows.size())
        std::abort();
    for (qsizetype i = 0; i < csv.rows.size(); ++i)
        if (again.rows.at(i).fields != csv.rows.at(i).fields)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto text = zirmel::core::decodeUtf8OrWindows1252Strictly(bytes);
    if (!text) {
        if (text.error().line < 1)
            std::abort();
        return 0;
    }
    // What the strict reading accepts, the lenient one reads the same way.
    if (*text != zirmel::core::decodeUtf8OrWindows1252(bytes))
        std::abort();
    check(*text, u',');
    check(*text, u';');
    return 0;
}
