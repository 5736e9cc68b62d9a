// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/clubs/tfrolebrowse.h"

#include "core/language.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/clubrules.h"
#include "db/dmoclub.h"
#include "ui/clubs/tfroleedit.h"
#include "ui/core/uiservices.h"

namespace zirmel::ui {

TFRoleBrowse::TFRoleBrowse(db::TDmoClub &dm, QWidget *parent) : TOxaFBrowseDataSet(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FRoleBrowse"));
    setWindowTitle(QStringLiteral("Liste mit Funktionen"));
    // The list runs on the shared role table, so its current row is the one the role dialog edits.
    setDataSet(&dm.TblRoles());
    setColumns({{QStringLiteral("CODE"), QStringLiteral("Code")},
                {QStringLiteral("NAME"), QStringLiteral("Bezeichnung")},
                {QStringLiteral("SORTCODE"), QStringLiteral("Sortierung")}});
    setKeyField(QStringLiteral("ROLESID"));
    // Rows are keyed and searched by the role id.
    setSearchField(QStringLiteral("ROLESID"));
    onNew = [this] { editRole(true); };
    onEdit = [this] { editRole(false); };
    onDelete = [this] { deleteCurrent(); };
    updateButtons();
    // The DISPLAY index is set only on an open table.
    if (dm.TblRoles().isOpen())
        (void)dm.TblRoles().setIndexName(QStringLiteral("DISPLAY"));
}

void TFRoleBrowse::editRole(bool isNew)
{
    TFRoleEdit dialog(m_dm, isNew, this);
    // The dialog starts the insert or edit itself and is shown only when that worked; the grid is
    // synced either way to follow the table's current row.
    if (dialog.started())
        dialog.exec();
    syncGridToDataSet();
}

bool TFRoleBrowse::deleteCurrent()
{
    db::TOxaADOTable &roles = m_dm.TblRoles();
    // An empty table returns false without a question.
    if (roles.isEmpty())
        return false;
    const QString text = core::Format(core::GetText(core::text::ReallyDeleteEntry), roles.asString(QStringLiteral("NAME")),
                                      roles.asString(QStringLiteral("CODE")));
    if (!yesNoQuestion(text, this))
        return false;
    db::ClubRules rules(m_dm);
    // The role is deleted by its ROLESID; any failure shows the general cannot-be-deleted text,
    // not the rules' message.
    if (core::Status st = rules.DeleteRole(roles.asInteger(QStringLiteral("ROLESID"))); !st) {
        core::ShowStatusError(core::GetText(core::text::RecordCannotBeDeleted));
        return false;
    }
    return true;
}

} // namespace zirmel::ui
