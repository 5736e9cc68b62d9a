// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/clubs/tfclubbrowse.h"

#include "core/language.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/clubrules.h"
#include "db/dmoclub.h"
#include "ui/clubs/tfclubedit.h"
#include "ui/core/uiservices.h"

namespace zirmel::ui {

TFClubBrowse::TFClubBrowse(db::TDmoClub &dm, QWidget *parent) : TOxaFBrowseDataSet(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FClubBrowse"));
    setWindowTitle(QStringLiteral("Vereinskartei"));
    db::TOxaADOTable &clubs = dm.TblClubs();
    // The NAME index is added only when the shared table lacks it, because every new club list
    // would otherwise add it again on the same table.
    if (!clubs.hasIndex(QStringLiteral("NAME")))
        clubs.AddIndex(QStringLiteral("NAME"), QStringLiteral("NAME"));
    setDataSet(&clubs);
    setColumns({{QStringLiteral("CODE"), QStringLiteral("Code")},
                {QStringLiteral("NAME"), QStringLiteral("Name")},
                {QStringLiteral("SHORTNAME"), QStringLiteral("Kurzname")},
                {QStringLiteral("LSC"), QStringLiteral("Region")},
                {QStringLiteral("NATION"), QStringLiteral("Nation")}});
    setKeyField(QStringLiteral("CLUBSID"));
    setSearchAllowed(true);
    onNew = [this] { editClub(true); };
    onEdit = [this] { editClub(false); };
    onDelete = [this] { deleteCurrent(); };
    // Each press of the sort button flips between code order and name order.
    onSort = [this] { setByName(!m_byName); };
    updateButtons();
    // Starts in code order; the status line and search field are set here even if the table is
    // still closed.
    setByName(false);
}

void TFClubBrowse::setByName(bool byName)
{
    m_byName = byName;
    // The index is switched only on an open table, while the search field and status text change
    // regardless; the status uses entry 1 of the member sort orders for name order and entry 3 for
    // code order.
    if (m_dm.TblClubs().isOpen())
        (void)m_dm.TblClubs().setIndexName(byName ? QStringLiteral("NAME") : QStringLiteral("CODE"));
    setSearchField(byName ? QStringLiteral("NAME") : QStringLiteral("CODE"));
    setStatusText(core::GetText(core::text::SortedBy) + core::GetText(core::text::MemberSortOrders, byName ? 1 : 3));
}

void TFClubBrowse::showEvent(QShowEvent *event)
{
    // On the first show with an open table the table's order and position are saved, and the flag
    // turns true only when the push worked, so done never pops a context that was not pushed; the
    // order is applied again because the constructor may have run while the table was closed.
    if (!m_contextSaved && m_dm.TblClubs().isOpen()) {
        m_contextSaved = m_dm.TblClubs().PushContext().ok();
        setByName(m_byName);
    }
    TOxaFBrowseDataSet::showEvent(event);
}

void TFClubBrowse::done(int result)
{
    // The saved context is popped once and the flag cleared, so a second done leaves the table
    // alone.
    if (m_contextSaved) {
        (void)m_dm.TblClubs().PopContext();
        m_contextSaved = false;
    }
    TOxaFBrowseDataSet::done(result);
}

void TFClubBrowse::editClub(bool isNew)
{
    TFClubEdit dialog(m_dm, isNew, this);
    // The dialog puts the table into insert or edit mode itself; when that failed it is not shown,
    // yet the grid is synced in both cases so it follows the table's current row.
    if (dialog.started())
        dialog.exec();
    syncGridToDataSet();
}

bool TFClubBrowse::deleteCurrent()
{
    db::TOxaADOTable &clubs = m_dm.TblClubs();
    // An empty table yields false without any question.
    if (clubs.isEmpty())
        return false;
    const QString text = core::Format(core::GetText(core::text::ReallyDeleteEntry), clubs.asString(QStringLiteral("NAME")),
                                      clubs.asString(QStringLiteral("CODE")));
    if (!yesNoQuestion(text, this))
        return false;
    db::ClubRules rules(m_dm);
    // The club is deleted by its CLUBSID through the rules; on failure the rules' own message goes
    // to the error line and false is returned.
    if (core::Status st = rules.DeleteClub(clubs.asInteger(QStringLiteral("CLUBSID"))); !st) {
        core::ShowStatusError(st.error().message);
        return false;
    }
    return true;
}

} // namespace zirmel::ui
