// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace zirmel::swim {
class ClubStyles;
}

namespace zirmel::reports {

// A time summary definition (".ztb"): the styles of the time columns and the page orientation,
// with the layout the number of columns gives.
class TZtbFile
{
public:
    // The style id of the combined column of 800 and 1500 m freestyle ("8$1500").
    static constexpr int CombinedColumn = -1;
    // A column that names no individual style of the style table.
    static constexpr int UnknownStyle = 0;

    // The file (UTF-8, else Windows-1252); styles are looked up in styles (the database's style
    // table, or the default styles). A file that cannot be read is an error; a column that
    // names no style is kept as UnknownStyle with a warning.
    static core::Result<TZtbFile> Load(const QString &path, const swim::ClubStyles &styles);
    static TZtbFile Parse(const QString &text, const swim::ClubStyles &styles);

    struct Column
    {
        int styleId = UnknownStyle;
        QString text;       // as the file gives it: "100 FR"
        int line = 0;       // of the file, 1-based
    };
    struct Warning
    {
        int line = 0;
        QString message;
    };

    QList<Column> Columns;
    bool HasCombined = false;
    int Landscape = 0;
    QList<Warning> Warnings;

    int TimeColCount() const { return int(Columns.size()); }
    // Per cent of the base font for the times.
    int TimeFontPercent() const;
    // Per-mille: the name column's start width from the table, the width of each time column and
    // the name column, which takes what the time columns leave.
    int StartWidth() const;
    int TimeColumnWidth() const;
    int NameColumnWidth() const;
    // The report's base font percent: 100 portrait, 70 landscape.
    int BaseFontPercent() const { return Landscape ? 70 : 100; }
    // The styles for the time query, comma-separated; 6 and 8 stand for the combined column.
    QString StyleList() const;
    // "800/1500m" for the combined column, else distance with unit and the stroke's short name.
    QString Heading(int column, const swim::ClubStyles &styles) const;

    QString Title(const QString &languageCode) const;

private:
    int layoutIndex() const;

    QString m_title;
    QHash<QString, QString> m_titles;
};

} // namespace zirmel::reports
