// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/members/tfmemberbrowse.h"

#include "core/language.h"
#include "core/textids.h"
#include "db/dmoclub.h"

namespace zirmel::ui {

// Builds the picker on the shared member table TblMembersShow, with MEMBERSID as the key column.
// The sort button (onSort) flips m_byNumber through setByNumber, so each press switches between
// number and name order.
TFMemberBrowse::TFMemberBrowse(db::TDmoClub &dm, QWidget *parent) : TOxaFBrowseDataSet(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FMemberBrowse"));
    setWindowTitle(QStringLiteral("Mitglieder"));
    setDataSet(&dm.TblMembersShow());
    setColumns({{QStringLiteral("MEMBERSID"), QStringLiteral("Nr.")},
                {QStringLiteral("FullnameDisplay"), QStringLiteral("Name, Vorname")},
                {QStringLiteral("ZipPlaceDisplay"), QStringLiteral("Ort")},
                {QStringLiteral("BIRTHDATE"), QStringLiteral("Geb.dat.")}});
    setKeyField(QStringLiteral("MEMBERSID"));
    setSearchAllowed(true);
    onSort = [this] { setByNumber(!m_byNumber); };
    updateButtons();
}

// The index is applied only while the table is open; showEvent calls this again once the context
// is pushed. The status text takes entry 4 of MemberSortOrders for number order and entry 1 for
// name order.
void TFMemberBrowse::setByNumber(bool byNumber)
{
    m_byNumber = byNumber;
    db::TOxaADOTable &t = m_dm.TblMembersShow();
    if (t.isOpen())
        (void)t.setIndexName(byNumber ? QStringLiteral("PRIMARYKEY") : QStringLiteral("NAME"));
    setSearchField(byNumber ? QStringLiteral("MEMBERSID") : QStringLiteral("LASTNAME"));
    setStatusText(core::GetText(core::text::SortedBy) + core::GetText(core::text::MemberSortOrders, byNumber ? 4 : 1));
}

void TFMemberBrowse::showEvent(QShowEvent *event)
{
    db::TOxaADOTable &t = m_dm.TblMembersShow();
    // The context is pushed once per showing. m_contextSaved is true only when the push succeeded,
    // so done pops only what was pushed.
    if (!m_contextSaved && t.isOpen()) {
        m_contextSaved = t.PushContext().ok();
        // The filter is switched on only when the record current at opening is active.
        if (!t.isEmpty() && t.asBoolean(QStringLiteral("ACTIVE")))
            t.setFiltered(true);
        // Reapplies the chosen order after the push, so the order set here belongs to the saved
        // context.
        setByNumber(m_byNumber);
    }
    TOxaFBrowseDataSet::showEvent(event);
}

void TFMemberBrowse::done(int result)
{
    // The pick is read before the table returns to where it was.
    if (m_contextSaved) {
        (void)m_dm.TblMembersShow().PopContext();
        m_contextSaved = false;
    }
    TOxaFBrowseDataSet::done(result);
}

} // namespace zirmel::ui
