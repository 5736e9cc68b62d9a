// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/clubs/tfgroupbrowse.h"

#include "core/configsettings.h"
#include "core/language.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/clubrules.h"
#include "db/dmoclub.h"
#include "ui/clubs/tfgroupedit.h"
#include "ui/core/uiservices.h"

namespace zirmel::ui {

TFGroupBrowse::TFGroupBrowse(db::TDmoClub &dm, QWidget *parent) : TOxaFBrowseDataSet(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FGroupBrowse"));
    setWindowTitle(QStringLiteral("Gruppenkartei"));
    // The list works on the shared group table, so moves and edits here change the row the rest of
    // the program sees as current.
    setDataSet(&dm.TblGroups());
    setColumns({{QStringLiteral("GROUPSID"), QStringLiteral("Code")},
                {QStringLiteral("NAME"), QStringLiteral("Bezeichnung")},
                {QStringLiteral("MEMBERFEE"), QStringLiteral("Beitrag")},
                {QStringLiteral("CountDisplay"), QStringLiteral("Mitgl.")}});
    setKeyField(QStringLiteral("GROUPSID"));
    // Searching goes by the group code.
    setSearchField(QStringLiteral("GROUPSID"));
    setSearchAllowed(true);
    onNew = [this] { newGroup(); };
    onEdit = [this] { editGroup(); };
    onDelete = [this] { deleteCurrent(); };
    updateButtons();
    // The DISPLAY index is set only on an open table; newGroup sets it again before it reads
    // positions.
    if (dm.TblGroups().isOpen())
        (void)dm.TblGroups().setIndexName(QStringLiteral("DISPLAY"));
}

void TFGroupBrowse::newGroup()
{
    db::TOxaADOTable &groups = m_dm.TblGroups();
    if (!groups.isOpen())
        return;
    (void)groups.setIndexName(QStringLiteral("DISPLAY"));
    const bool hasGroups = !groups.isEmpty();
    // The current row is last when its record number equals the record count, e.g. record 5 of 5;
    // the question about placing after it is asked only then.
    const bool isLast = hasGroups && groups.recNo() == groups.recordCount();
    const bool afterLast = isLast && yesNoQuestion(core::GetText(core::text::CurrentGroupIsLast), this);
    // The sort code is taken from the current row before the append, since append moves to a new
    // blank row and the current SORTCODE could no longer be read; an empty table passes 0.
    const int sortCode = db::ClubRules::NewGroupSortCode(
        hasGroups ? groups.asInteger(QStringLiteral("SORTCODE")) : 0, hasGroups, isLast, afterLast);
    // A failed append shows the error and opens no dialog.
    if (!groups.append()) {
        core::ShowStatusError(core::GetText(core::text::NewRecordCannotBeCreated));
        return;
    }
    TFGroupEdit dialog(m_dm, true, sortCode, this);
    // No started check is needed here because the append above already succeeded; the grid is
    // synced after the dialog whatever its outcome.
    dialog.exec();
    syncGridToDataSet();
}

void TFGroupBrowse::editGroup()
{
    db::TOxaADOTable &groups = m_dm.TblGroups();
    // Unlike the club list, this list puts the row into edit mode itself before the dialog, and
    // refuses a closed or empty table with an error.
    if (!groups.isOpen() || groups.isEmpty()) {
        core::ShowStatusError(core::GetText(core::text::RecordCannotBeEdited));
        return;
    }
    groups.edit();
    TFGroupEdit dialog(m_dm, false, 0, this);
    dialog.exec();
    syncGridToDataSet();
}

bool TFGroupBrowse::deleteCurrent()
{
    db::TOxaADOTable &groups = m_dm.TblGroups();
    if (groups.isEmpty())
        return false;
    const QString code = groups.asString(QStringLiteral("GROUPSID"));
    // The question is asked only when the program settings ask for it; otherwise the group is
    // deleted straight away.
    if (core::programSettings().confirmDeleteGroup()) {
        const QString text = core::Format(core::GetText(core::text::ReallyDeleteEntry), groups.asString(QStringLiteral("NAME")), code);
        if (!yesNoQuestion(text, this))
            return false;
    }
    db::ClubRules rules(m_dm);
    auto changed = rules.DeleteGroup(code);
    // An empty result means the rules could not delete the group; otherwise it holds how many
    // members had their group lists changed, e.g. 3 gives a status line naming 3, and 0 shows
    // nothing.
    if (!changed) {
        core::ShowStatusError(core::GetText(core::text::RecordCannotBeDeleted));
        return false;
    }
    if (*changed > 0)
        core::ShowStatusText(core::Format(core::GetText(core::text::GroupMembersChanged), *changed));
    return true;
}

} // namespace zirmel::ui
