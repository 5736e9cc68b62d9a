// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/lstdefinition.h"

#include "core/language.h"
#include "core/oxameminifile.h"
#include "core/textformat.h"
#include "core/textids.h"

#include <QFileInfo>

namespace zirmel::reports {

using core::Error;

namespace {

const QString header = QStringLiteral("Header");

} // namespace

core::Result<LstDefinition> LstDefinition::Load(const QString &path, int language)
{
    // A file that cannot be read returns its error unchanged.
    core::Result<core::TOxaMemIniFile> ini = core::TOxaMemIniFile::fromFile(path);
    if (!ini)
        return ini.error();
    return Parse(*ini, path, language);
}

core::Result<LstDefinition> LstDefinition::Parse(const core::IniFileBase &ini, const QString &fileName,
                                                 int language)
{
    LstDefinition d;
    d.GroupFontSize = ini.readInteger(header, QStringLiteral("GroupFontSize"), 100);
    // The rule counts are held to 0..2, so a 5 becomes 2.
    d.GroupHLine = qBound(0, ini.readInteger(header, QStringLiteral("GroupHLine"), 0), 2);
    d.LegendFontSize = ini.readInteger(header, QStringLiteral("LegendFontSize"), 100);
    d.BodyFontSize = ini.readInteger(header, QStringLiteral("BodyFontSize"), 100);
    d.BodyHtmlSize = ini.readInteger(header, QStringLiteral("BodyHtmlSize"), 3);
    d.BodyHLine = qBound(0, ini.readInteger(header, QStringLiteral("BodyHLine"), 0), 2);
    d.BodyLineHeight = ini.readInteger(header, QStringLiteral("BodyLineHeight"), 10);
    d.BodyHeight = ini.readInteger(header, QStringLiteral("BodyHeight"), 10);
    // "100; 250;;x" gives 100 and 250: empty items and non-numbers are dropped.
    for (const QString &item : ini.readString(header, QStringLiteral("BodyVLines")).split(u';', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int x = item.trimmed().toInt(&ok);
        if (ok)
            d.BodyVLines << x;
    }

    d.m_title = ini.readString(header, QStringLiteral("cbxTitle"));
    // The prefix match ignores case, and mid(9) removes the nine-character "cbxTitle_":
    // "cbxTitle_DE" is stored under "de". The plain key cbxTitle does not match.
    for (const core::IniEntry &e : ini.readSectionValues(header))
        if (e.key.startsWith(QStringLiteral("cbxTitle_"), Qt::CaseInsensitive))
            d.m_titles.insert(e.key.mid(9).toLower(), e.value);

    QHash<QString, QString> texts;
    for (const core::IniEntry &e : ini.readSectionValues(QStringLiteral("Text")))
        texts.insert(e.key, e.value);
    // The [Text] pairs become the translation section for the given print language, which
    // TitleText() uses.
    d.m_texts = core::TOxaTranslationSection(texts, language);

    QList<LstColumn> line;
    bool any = false;
    // Entries come in file order; only the value is used, never the key.
    for (const core::IniEntry &e : ini.readSectionValues(QStringLiteral("Columns"))) {
        const QString value = e.value.trimmed();
        if (value.isEmpty())
            continue;
        // The value is split at its first two semicolons into variable, item and title, so the
        // title keeps any further ';'. "@FULLNAME_LF;L300;Name" gives L300 and Name.
        const qsizetype first = value.indexOf(u';');
        const QString variable = (first < 0 ? value : value.left(first)).trimmed();
        // "@NEWLINE" closes the current line even when that line is empty.
        if (variable.compare(QStringLiteral("@NEWLINE"), Qt::CaseInsensitive) == 0) {
            d.Lines << line;
            line.clear();
            continue;
        }
        LstColumn column;
        column.variable = variable;
        if (first >= 0) {
            const QString rest = value.mid(first + 1);
            const qsizetype second = rest.indexOf(u';');
            column.item = (second < 0 ? rest : rest.left(second)).trimmed();
            if (second >= 0)
                column.title = rest.mid(second + 1).trimmed();
        }
        line << column;
        // Only real columns count, so a file holding nothing but "@NEWLINE" entries is still
        // refused.
        any = true;
    }
    if (!any)
        return Error(Error::BadInput, core::Format(core::GetText(core::text::ListDefinitionWithoutColumns), QFileInfo(fileName).fileName())).at(fileName);
    // The last line is added after the loop; after a trailing "@NEWLINE" it is empty.
    d.Lines << line;
    for (const QList<LstColumn> &l : std::as_const(d.Lines)) {
        QString columns;
        for (const LstColumn &c : l)
            columns += c.item + u';';
        d.LineColumns << columns;
    }
    // Three lines of height 10 raise a BodyHeight of 10 to 30.
    d.BodyHeight = qMax(d.BodyHeight, int(d.Lines.size()) * d.BodyLineHeight);
    return d;
}

QString LstDefinition::Title(const QString &languageCode) const
{
    const QString own = m_titles.value(languageCode.toLower());
    // An absent or empty per-language title falls back to cbxTitle.
    return own.isEmpty() ? m_title : own;
}

} // namespace zirmel::reports
