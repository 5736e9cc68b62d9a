// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "core/translationsection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace zirmel::core {
class IniFileBase;
}

namespace zirmel::reports {

// One column of a member list definition: what to print, where, and its title.
struct LstColumn
{
    QString variable;   // "@FULLNAME_LF", a MEMBERS field, other text printed as it stands
    QString item;       // one item of a column definition string: "R40"
    QString title;      // the legend text; a key of [Text] is translated
};

// A member list definition (".lst"): an INI text whose [Header] sets sizes and rules, whose
// [Text] translates column titles into the print language, and whose [Columns] lists the
// columns in file order; "@NEWLINE" starts the next line of the same record.
class LstDefinition
{
public:
    // The file (UTF-8, else Windows-1252); language is the index of the print language.
    // A file without a column is refused with C/38 naming it.
    static core::Result<LstDefinition> Load(const QString &path, int language);
    static core::Result<LstDefinition> Parse(const core::IniFileBase &ini, const QString &fileName, int language);

    // [Header], percent and line units as the list uses them.
    int GroupFontSize = 100;
    int GroupHLine = 0;         // rules above a group title
    int LegendFontSize = 100;
    int BodyFontSize = 100;
    int BodyHtmlSize = 3;       // read, without effect
    int BodyHLine = 0;          // rules between records
    int BodyLineHeight = 10;
    int BodyHeight = 10;        // at least the record's lines x BodyLineHeight
    QList<int> BodyVLines;      // x of vertical lines, per-mille

    // The record lines, each with its columns, and the column definition string of each line.
    QList<QList<LstColumn>> Lines;
    QStringList LineColumns;

    // cbxTitle_ + code in [Header], else cbxTitle.
    QString Title(const QString &languageCode) const;
    // The column's title in the print language.
    QString TitleText(const LstColumn &column) const { return m_texts.Translate(column.title); }

private:
    QString m_title;
    QHash<QString, QString> m_titles;   // lower-case language code -> title
    core::TOxaTranslationSection m_texts;
};

} // namespace zirmel::reports
