// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/tfmemberfilterlist.h"

#include "core/configsettings.h"
#include "ui/members/tfrfilterselect.h"

#include <QDir>
#include <QVBoxLayout>

namespace zirmel::ui {

// list.get() is read before ownership moves into m_list, because the base is built first. The
// dialog's pointer refers to the same object, so it stays valid as long as the window owns the
// list.
TFMemberFilterList::TFMemberFilterList(db::TDmoClub &dm, std::unique_ptr<reports::MemberFilterList> list,
                                       QWidget *parent)
    : ToxaPrintDlg(parent, list.get()), m_list(std::move(list))
{
    m_filter = new TFrFilterSelect(dm, true, optionsPage());
    m_filter->setObjectName(QStringLiteral("FrMiFilterSelect"));
    optionsLayout()->addWidget(m_filter);
    // Any change of the filter marks the list for rebuilding before the next output.
    connect(m_filter, &TFrFilterSelect::changed, this, [this] { m_list->markRebuild(); });
}

TFMemberFilterList::~TFMemberFilterList() = default;

void TFMemberFilterList::LoadSettings()
{
    ToxaPrintDlg::LoadSettings();
    m_filter->load(settings(), Report().IniVarSection);
}

void TFMemberFilterList::SaveSettings()
{
    ToxaPrintDlg::SaveSettings();
    m_filter->save(settings(), Report().IniVarSection);
}

void TFMemberFilterList::PrepareOutput(reports::ReportMode mode)
{
    const reports::MemberChoice &current = m_list->choice();
    // A current choice that carries a filter is always replaced. So is one whose reference or
    // household age differs. The new choice holds only the reference and age; otherwise the
    // current choice, and what it collected, stays.
    if (current.filter || current.reference != m_filter->reference() || current.collectAge != m_filter->collectAge()) {
        reports::MemberChoice choice;
        choice.reference = m_filter->reference();
        choice.collectAge = m_filter->collectAge();
        m_list->setChoice(choice);
    }
    core::ConfigSettings program(QDir::currentPath());
    program.load(settings());
    // An empty index file name in the settings leaves the list's own name in place.
    if (!program.htmlIndexFile().isEmpty())
        m_list->indexFileName = program.htmlIndexFile();
    // Only HTML output sets HtmlMultiFile. Other modes leave it as it was.
    if (mode == reports::ReportMode::Html)
        Report().HtmlMultiFile = m_filter->newPagePerGroup();
}

} // namespace zirmel::ui
