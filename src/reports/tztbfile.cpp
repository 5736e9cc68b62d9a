// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/tztbfile.h"

#include "core/inidocument.h"
#include "core/oxameminifile.h"
#include "core/textcodec.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace zirmel::reports {

using core::Error;

namespace {

// Section names of the definition file: the Header section holds the orientation, the titles and
// TimeColCount, and Columns holds one entry per time column, keyed by its 1-based number.
const QString header = QStringLiteral("Header");
const QString columnsSection = QStringLiteral("Columns");

// The styles of the combined column: 800 and 1500 m freestyle.
constexpr int style800Free = 6;
// StyleList puts these two ids in place of a combined column, so the time query reads both
// distances for it.
constexpr int style1500Free = 8;

// Both tables are indexed by layoutIndex, so each needs seven entries; more time columns give a
// smaller time font and a narrower start width, e.g. 9 columns give index 3: 60 per cent and 260
// per mille.
constexpr int timeFontPercents[] = {100, 90, 70, 60, 55, 50, 45};
constexpr int startWidths[] = {430, 380, 300, 260, 240, 220, 200};

// Line numbers (1-based) of the keys of one section, for messages.
QHash<QString, int> keyLines(const QString &text, const QString &section)
{
    // The INI reader gives values but no line numbers, so the raw text is scanned again here; only
    // the first line of a key is recorded.
    QHash<QString, int> lines;
    const QStringList all = core::splitLines(text);
    bool inSection = false;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString line = all.at(i).trimmed();
        if (line.startsWith(u'[')) {
            // Each bracketed line switches the flag, so only keys between the wanted header and
            // the next header count; the section name compares case-insensitively.
            inSection = line.mid(1, line.indexOf(u']') - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.isEmpty() || line.startsWith(u';'))
            continue;
        // The key is the trimmed text before the first '=', lowered, so "1 = 100 FR" gives "1"; a
        // line without '=' counts as a key in full.
        const QString key = line.section(u'=', 0, 0).trimmed().toLower();
        if (!lines.contains(key))
            lines.insert(key, int(i + 1));
    }
    return lines;
}

// Only non-relay rows match, and the first one with that distance code and stroke wins.
int individualStyle(const swim::ClubStyles &styles, int distanceCode, int stroke)
{
    for (const swim::StyleRow &row : styles.rows())
        if (row.style.relayCount == 0 && row.style.distance == distanceCode && row.style.stroke == stroke)
            return row.style.id;
    return TZtbFile::UnknownStyle;
}

} // namespace

core::Result<TZtbFile> TZtbFile::Load(const QString &path, const swim::ClubStyles &styles)
{
    QFile file(path);
    // An unreadable file becomes a NotFound error that carries the path; a readable one is always
    // parsed.
    if (!file.open(QIODevice::ReadOnly))
        return Error(Error::NotFound, file.errorString()).at(path);
    return Parse(core::decodeUtf8OrWindows1252(file.readAll()), styles);
}

TZtbFile TZtbFile::Parse(const QString &text, const swim::ClubStyles &styles)
{
    const core::TOxaMemIniFile ini(text);
    const QHash<QString, int> lines = keyLines(text, columnsSection);

    TZtbFile z;
    // Any non-zero value is stored as 1; a missing key gives 0.
    z.Landscape = ini.readInteger(header, QStringLiteral("Landscape"), 0) != 0 ? 1 : 0;
    z.m_title = ini.readString(header, QStringLiteral("cbxTitle"));
    // Keys cbxTitle_<code> lose their nine-character prefix and are lowered, so cbxTitle_DE is
    // found by Title("de").
    for (const core::IniEntry &e : ini.readSectionValues(header))
        if (e.key.startsWith(QStringLiteral("cbxTitle_"), Qt::CaseInsensitive))
            z.m_titles.insert(e.key.mid(9).toLower(), e.value);

    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // The count from the file is bounded to 0..100; a number key that is missing gives an empty
    // text, which names no style and gets a warning.
    const int count = qBound(0, ini.readInteger(header, QStringLiteral("TimeColCount"), 0), 100);
    for (int i = 1; i <= count; ++i) {
        Column column;
        column.text = ini.readString(columnsSection, QString::number(i)).trimmed();
        // Without its own key, the line falls back to that of an empty key, else 0.
        column.line = lines.value(QString::number(i), lines.value(QString(), 0));
        const QStringList words = column.text.split(blanks, Qt::SkipEmptyParts);
        // Only an exact first word 8$1500 marks the combined column.
        if (!words.isEmpty() && words.first() == u"8$1500") {
            column.styleId = CombinedColumn;
            z.HasCombined = true;
        } else if (words.size() >= 2) {
            bool ok = false;
            const int metres = words.at(0).toInt(&ok);
            const int distance = ok ? swim::DistanceCode(metres) : -1;
            const int stroke = swim::StrokeFromAbbreviation(words.at(1));
            if (distance >= 0 && stroke >= 0)
                column.styleId = individualStyle(styles, distance, stroke);
        }
        if (column.styleId == UnknownStyle)
            z.Warnings.append({column.line, QStringLiteral("column %1 \"%2\" names no swim style").arg(i).arg(column.text)});
        z.Columns.append(column);
    }
    return z;
}

int TZtbFile::layoutIndex() const
{
    // Integer division pairs the counts: 3 or 4 columns give 0, 5 or 6 give 1, 15 and more give 6;
    // fewer than 3 give -1 or 0 and clamp to 0.
    return std::clamp((TimeColCount() - 3) / 2, 0, 6);
}

int TZtbFile::TimeFontPercent() const
{
    return timeFontPercents[layoutIndex()];
}

int TZtbFile::StartWidth() const
{
    return startWidths[layoutIndex()];
}

int TZtbFile::TimeColumnWidth() const
{
    // With 9 columns: (1000 - 260) / 9 = 82 per mille each; no columns give 0 instead of a
    // division by zero.
    return TimeColCount() > 0 ? (1000 - StartWidth()) / TimeColCount() : 0;
}

int TZtbFile::NameColumnWidth() const
{
    // The name column also takes the division's remainder: 1000 - 9 * 82 = 262, so the widths
    // always add up to 1000.
    return 1000 - TimeColCount() * TimeColumnWidth();
}

QString TZtbFile::StyleList() const
{
    QStringList ids;
    // Unknown columns are left out and repeated styles are kept, so the list follows the column
    // order.
    for (const Column &c : Columns) {
        if (c.styleId == CombinedColumn)
            ids << QString::number(style800Free) << QString::number(style1500Free);
        else if (c.styleId != UnknownStyle)
            ids << QString::number(c.styleId);
    }
    return ids.join(u',');
}

QString TZtbFile::Heading(int column, const swim::ClubStyles &styles) const
{
    if (column < 0 || column >= Columns.size())
        return QString();
    const Column &c = Columns.at(column);
    if (c.styleId == CombinedColumn)
        return QStringLiteral("800/1500m");
    const swim::StyleRecord style = styles.style(c.styleId);
    // An id the table lacks, such as UnknownStyle, falls back to the column's text from the file.
    if (!style.isValid())
        return c.text;
    return swim::DistanceText(style.distance) + u' ' + swim::StrokeShortName(style.stroke);
}

QString TZtbFile::Title(const QString &languageCode) const
{
    const QString own = m_titles.value(languageCode.toLower());
    // An empty per-language title falls back to the plain cbxTitle too.
    return own.isEmpty() ? m_title : own;
}

} // namespace zirmel::reports
