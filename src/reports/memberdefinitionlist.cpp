// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/memberdefinitionlist.h"

#include "core/language.h"
#include "reports/thtmlfile.h"
#include "reports/toxareport.h"

namespace zirmel::reports {

const QString MemberDefinitionList::Section = QStringLiteral("TFMemberList");

MemberDefinitionList::MemberDefinitionList(db::TDmoClub &dm) : MemberFilterList(dm)
{
}

core::Status MemberDefinitionList::LoadDefinition()
{
    // The file is read in the current print language. On failure the error returns before the
    // assignment, so m_def keeps whatever it held before.
    core::Result<LstDefinition> d = LstDefinition::Load(options.definitionFile, core::TLanguage::instance().PrintLanguage);
    if (!d)
        return d.error();
    m_def = *d;
    return {};
}

void MemberDefinitionList::setupReport(TOxaReport &report)
{
    // Settings are kept under Section with variable ID 1.
    report.IniVarID = 1;
    report.IniVarSection = Section;
}

void MemberDefinitionList::initReport(TOxaReport &report)
{
    // Read again in the print language of this run, so that an edited file counts at once.
    if (core::Status loaded = LoadDefinition(); !loaded) {
        report.Fail(loaded.error());
        return;
    }
    // Each record reserves its body height plus two units per horizontal rule. With BodyHeight 30
    // and BodyHLine 1, RowSpace is 2 * 1 + 30 = 32.
    RowSpace = 2 * m_def.BodyHLine + m_def.BodyHeight;
    MemberFontPercent = m_def.BodyFontSize;
    // Only the first definition line's layout sets MemberColumns. value(0) gives an empty string,
    // not a failure, when the definition has no lines.
    MemberColumns = m_def.LineColumns.value(0);
    // A set title goes into the first-page head, the following page heads and the HTML title. An
    // empty title changes none of them.
    if (!options.title.isEmpty()) {
        report.Document.FirstHeadLeft << options.title;
        report.Document.HeadLeft << options.title;
        report.SetHtmlTitle(options.title);
    }
    // The base init runs only after the definition has loaded. A failed load reports through
    // report.Fail and returns before it.
    MemberFilterList::initReport(report);
}

void MemberDefinitionList::cell(TOxaReport &report, int index, const QString &text, int flags)
{
    // A definition whose widths pass 1000 has fewer divisions than columns; those print nothing.
    if (index < report.Document.Divisions.count())
        report.PrintCell(index, text, flags);
}

void MemberDefinitionList::legend(TOxaReport &report)
{
    report.SetFontPercent(m_def.LegendFontSize);
    bool printedBefore = false;
    // Only definition lines with at least one titled column reach the legend. A line with no
    // titles leaves no gap.
    for (qsizetype line = 0; line < m_def.Lines.size(); ++line) {
        const QList<LstColumn> &columns = m_def.Lines.at(line);
        bool titled = false;
        for (const LstColumn &c : columns)
            titled = titled || !c.title.isEmpty();
        if (!titled)
            continue;
        // A 10-unit gap goes between legend lines, but not before the first.
        if (printedBefore)
            report.LineFeed(10);
        // Each legend line uses the column layout of its body line, so the title of column i sits
        // above value i.
        report.SetColumns(m_def.LineColumns.at(line));
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (!columns.at(i).title.isEmpty())
                cell(report, int(i), m_def.TitleText(columns.at(i)));
        printedBefore = true;
    }
    // The wider 20-unit gap follows only a legend that printed something. A definition without
    // titles prints no legend at all.
    if (printedBefore)
        report.LineFeed(20);
}

void MemberDefinitionList::pageHead(TOxaReport &report)
{
    legend(report);
}

void MemberDefinitionList::PrintListTitle(TOxaReport &report)
{
    MemberFilterList::PrintListTitle(report);
    // Free head lines print in one full-width row each, using the empty column layout, between the
    // base title and the legend.
    if (!options.headLines.isEmpty()) {
        report.SetColumns(QString());
        for (const QString &line : std::as_const(options.headLines))
            report.PrintRow({line});
        report.LineFeed(10);
    }
    legend(report);
}

void MemberDefinitionList::bodyRules(TOxaReport &report)
{
    // The vertical lines start one unit below the cursor when rules follow, which is at the first
    // rule. With no body rules they start at the cursor itself.
    m_linesTop = report.CursorY + (m_def.BodyHLine > 0 ? 1 : 0);
    for (int i = 0; i < m_def.BodyHLine; ++i)
        report.HorzLine(3);
}

void MemberDefinitionList::PrintGroupTitle(TOxaReport &report)
{
    // A list without a group code prints no title, but still gets its rules and a new m_linesTop.
    if (m_table.entryGroupCode().isEmpty()) {
        bodyRules(report);
        return;
    }
    QString name = m_table.entryGroupName();
    // A group without a name falls back to its code, both for display and for the HTML anchor.
    if (name.isEmpty())
        name = m_table.entryGroupCode();
    const QString extra = m_table.entryCoachName();
    report.status().setDetail(name);
    for (int i = 0; i < m_def.GroupHLine; ++i)
        report.HorzLine(3);
    if (m_def.GroupHLine > 0)
        report.LineFeed(5);
    if (m_table.groupHtmlLinks())
        report.HtmlAddAnchor(name);
    report.SetFontPercent(m_def.GroupFontSize);
    // HTML gets a single full-width cell with markup, and the coach is shown in parentheses. Other
    // modes print the name bold and underlined and the coach plain, followed by a wider 20-unit
    // feed.
    if (report.Mode() == ReportMode::Html) {
        report.SetColumns(QStringLiteral("L1000"));
        QString text = name;
        if (!extra.isEmpty())
            text += QStringLiteral("  (") + extra + u')';
        // The tags are the program's; the name and the coach are data.
        report.PrintCell(0, QStringLiteral("<b><u>") + THtmlFile::Escape(text) + QStringLiteral("</u></b>"), tfHtmlMarkup);
        report.LineFeed(10);
    } else {
        report.PrintText(name, tfBold | tfUnderline);
        if (!extra.isEmpty())
            report.PrintText(QStringLiteral("  (") + extra + u')', 0);
        report.LineFeed(20);
    }
    bodyRules(report);
}

void MemberDefinitionList::AfterPageBreak(TOxaReport &report)
{
    // Redrawing the rules after a break also resets m_linesTop. Without it the vertical lines
    // would start at a position from the previous page.
    bodyRules(report);
}

void MemberDefinitionList::PrintMember(TOxaReport &report)
{
    for (qsizetype line = 0; line < m_def.Lines.size(); ++line) {
        report.SetColumns(m_def.LineColumns.at(line));
        // Lines after the first are fed BodyLineHeight lower. Empty values leave their cell
        // unprinted.
        if (line > 0)
            report.LineFeed(m_def.BodyLineHeight);
        const QList<LstColumn> &columns = m_def.Lines.at(line);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QString value = m_table.Value(columns.at(i).variable);
            if (!value.isEmpty())
                cell(report, int(i), value);
        }
    }
    // Completes the record to BodyHeight by subtracting the feeds made between lines. With 3
    // lines, BodyLineHeight 10 and BodyHeight 30, the feeds are 10 + 10, then 30 - 2 * 10 = 10.
    report.LineFeed(m_def.BodyHeight - int(m_def.Lines.size() - 1) * m_def.BodyLineHeight);
    for (int i = 0; i < m_def.BodyHLine; ++i)
        report.HorzLine(3);
    // Each member draws its vertical lines again from m_linesTop, the top of the group or page,
    // down to just above the cursor. The lines therefore grow record by record, each redrawing the
    // whole span.
    for (int x : std::as_const(m_def.BodyVLines))
        report.Line(x, m_linesTop, 3, x, report.CursorY - 1);
}

} // namespace zirmel::reports
