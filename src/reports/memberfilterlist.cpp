// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/memberfilterlist.h"

#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "reports/toxareport.h"

#include <QDir>

namespace zirmel::reports {

MemberFilterList::MemberFilterList(db::TDmoClub &dm) : m_dm(dm), m_table(dm)
{
}

MemberFilterList::~MemberFilterList() = default;

void MemberFilterList::setChoice(const MemberChoice &choice)
{
    m_choice = choice;
    m_rebuild = true;
}

core::Result<db::TMemberTable::TRunResult> MemberFilterList::BuildSelection(core::Progress *progress)
{
    // The age limit is handed to the table before the early return, so it is set on every call,
    // even when the existing selection is kept.
    m_table.collectAge = m_choice.collectAge;
    // Without a mark, the existing selection is reused and reported with its current count;
    // nothing is read from the database.
    if (!m_rebuild)
        return db::TMemberTable::TRunResult{m_table.count(), QString(), false};
    // Each candidate goes through the virtual AcceptMember, so a subclass's override decides which
    // members enter the selection.
    const auto accept = [this](const db::DataSet &member) { return AcceptMember(member); };
    // A filter row held in the choice is used instead of the reference.
    core::Result<db::TMemberTable::TRunResult> run =
        m_choice.filter ? m_table.RunFilter(*m_choice.filter, progress, accept)
                        : m_table.Run(m_choice.reference, progress, accept);
    // Only a successful run clears the mark, so a failed build is tried again at the next call.
    if (run)
        m_rebuild = false;
    return run;
}

bool MemberFilterList::AcceptMember(const db::DataSet &member)
{
    (void)member;
    return true;
}

void MemberFilterList::initReport(TOxaReport &report)
{
    // The count restarts with each run, so membersPrinted covers the last run only.
    m_printed = 0;
    if (core::Result<db::TMemberTable::TRunResult> run = BuildSelection(&report.status()); !run)
        report.Fail(run.error());
}

void MemberFilterList::PrintListTitle(TOxaReport &report)
{
    report.BeginTitlePage(TitleSpace);
    if (m_table.groupHtmlLinks())
        report.HtmlAnchorIndex(3);
}

void MemberFilterList::PrintGroupTitle(TOxaReport &report)
{
    // Entries without a group code get no title.
    if (m_table.entryGroupCode().isEmpty())
        return;
    const QString name = m_table.entryGroupName();
    report.status().setDetail(name);
    if (m_table.groupHtmlLinks())
        report.HtmlAddAnchor(name);
    report.SetColumns(QStringLiteral("L1000"));
    report.PrintCell(0, name, tfBold);
    report.LineFeed(15);
    report.HtmlNewLine();
}

void MemberFilterList::AfterPageBreak(TOxaReport &report)
{
    (void)report;
}

void MemberFilterList::oneExemplar(TOxaReport &report)
{
    const bool newPage = m_table.newPagePerGroup();
    m_table.StartPasses();
    while (m_table.NextPass() && !report.Cancelled()) {
        bool entry = m_table.FirstEntry();
        // With one continuous document the list title prints once per pass, and only when the pass
        // has an entry.
        if (entry && !newPage)
            PrintListTitle(report);
        for (; entry && !report.Cancelled(); entry = m_table.NextEntry()) {
            bool member = m_table.FirstMember();
            // Only entries with at least one member get a title (and, per group page, a list
            // title), so empty groups leave nothing.
            if (member) {
                if (newPage)
                    PrintListTitle(report);
                else
                    report.NeedSpace(GroupSpace);
                PrintGroupTitle(report);
            }
            report.SetColumns(MemberColumns);
            report.SetFontPercent(MemberFontPercent);
            for (; member && !report.Cancelled(); member = m_table.NextMember()) {
                // When NeedSpace returns true, AfterPageBreak lets a list repeat its own heads
                // before the member row.
                if (report.NeedSpace(RowSpace))
                    AfterPageBreak(report);
                PrintMember(report);
                ++m_printed;
                // Progress shows every tenth member, and only for entries without a group, where
                // no group name is shown as the detail.
                if (m_printed % 10 == 0 && m_table.entryGroupCode().isEmpty())
                    report.status().setDetail(core::Format(core::GetText(core::text::MembersPrinted), m_printed));
            }
            report.SetColumns(QString());
            report.SetFontPercent(100);
            if (newPage) {
                report.CursorY = 100000;
                const core::Status saved = report.HtmlSavePart(QStringLiteral("group_") + m_table.entryGroupCode(),
                                                               m_table.entryGroupName(), indexFileName);
                // If a group page cannot be saved, the walk ends there and no index is written.
                if (!saved)
                    return;
            } else {
                report.LineFeed(20);
            }
        }
    }
    // A cancelled run writes no index.
    if (report.Cancelled())
        return;
    // The full path of the index file is given both in the message and as the error's location.
    if (!report.HtmlSaveIndex(indexFileName, report.HtmlTitle()))
        report.Fail(core::Error(core::Error::Failed, QDir(report.HtmlTarget).filePath(indexFileName) + u'\n'
                                                         + core::GetText(core::text::FileCannotBeWritten))
                        .at(QDir(report.HtmlTarget).filePath(indexFileName)));
}

} // namespace zirmel::reports
