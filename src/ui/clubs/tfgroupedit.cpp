// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/clubs/tfgroupedit.h"

#include "core/language.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/clubrules.h"
#include "db/dmoclub.h"
#include "ui/common/formfields.h"
#include "ui/core/controls.h"
#include "ui/members/tfmemberbrowse.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zirmel::ui {

TFGroupEdit::TFGroupEdit(db::TDmoClub &dm, bool isNew, int sortCode, QWidget *parent)
    : TOxaForm(parent), m_dm(dm), m_isNew(isNew), m_sortCode(sortCode)
{
    setObjectName(QStringLiteral("FGroupEdit"));
    setWindowTitle(QStringLiteral("Gruppe bearbeiten"));
    // The form asks before it drops changes when the window is closed.
    setAsksBeforeDiscarding(true);
    auto *layout = new QVBoxLayout(this);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("LblCount"));
    layout->addWidget(m_count);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    // The code field takes at most 8 characters and the name field at most 60.
    m_code = fields::lineEdit("EGroupsId", 8, this);
    fields::keepUpperCase(m_code);
    m_name = fields::lineEdit("EName", 60, this);
    m_coach = new QSpinBox(this);
    m_coach->setObjectName(QStringLiteral("ECoachId"));
    // Leader numbers run from 0 to the int maximum; 0 is shown as a blank through the special
    // value text and means no leader.
    m_coach->setRange(0, 2147483647);
    m_coach->setSpecialValueText(QStringLiteral(" "));
    auto *pick = new QPushButton(QStringLiteral("..."), this);
    pick->setObjectName(QStringLiteral("BtnCoach"));
    pick->setAutoDefault(false);
    m_coachName = new QLabel(this);
    m_coachName->setObjectName(QStringLiteral("LblCoachName"));
    auto *coachRow = new QHBoxLayout;
    coachRow->addWidget(m_coach);
    coachRow->addWidget(pick);
    coachRow->addWidget(m_coachName, 1);
    m_fee = new MoneySpinBox(this);
    m_fee->setObjectName(QStringLiteral("EMemberFee"));
    // The fee runs from 0 to 10,000,000 with two decimals, and the family discount is a whole
    // percentage from 0 to 100.
    m_fee->setRange(0, 1e7);
    m_fee->setDecimals(2);
    m_fee2 = new QSpinBox(this);
    m_fee2->setObjectName(QStringLiteral("EMemberFee2"));
    m_fee2->setRange(0, 100);
    m_fee2->setSuffix(QStringLiteral(" %"));
    m_sort = new QSpinBox(this);
    m_sort->setObjectName(QStringLiteral("ESortCode"));
    // Sort codes run from -32000 to 32000.
    m_sort->setRange(-32000, 32000);
    form->addRow(fields::label("LblGroupsId", QStringLiteral("&Code:"), m_code), m_code);
    form->addRow(fields::label("LblName", QStringLiteral("&Bezeichnung:"), m_name), m_name);
    form->addRow(fields::label("LblCoach", QStringLiteral("&Leiter:"), m_coach), coachRow);
    form->addRow(fields::label("LblMemberFee", QStringLiteral("Mitglieder&beitrag:"), m_fee), m_fee);
    form->addRow(fields::label("LblMemberFee2", QStringLiteral("&Rabatt Familie:"), m_fee2), m_fee2);
    form->addRow(fields::label("LblSortCode", QStringLiteral("&Sortierung:"), m_sort), m_sort);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFGroupEdit::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFGroupEdit::reject);
    connect(pick, &QPushButton::clicked, this, &TFGroupEdit::pickLeader);
    // Every change of the number, typed or picked, refreshes the leader's name.
    connect(m_coach, &QSpinBox::valueChanged, this, [this] { showLeader(); });

    const db::TOxaADOTable &groups = m_dm.TblGroups();
    // The code as stored is kept before any edit so the post can find the members still holding
    // it; a new group has no old code.
    m_oldCode = isNew ? QString() : groups.asString(QStringLiteral("GROUPSID"));
    const int count = groups.asInteger(QStringLiteral("MEMBERCOUNT"));
    // A count of 0 gets the no-members text; any other count is formatted into the members text.
    m_count->setText(count == 0 ? core::GetText(core::text::GroupHasNoMembers) : core::FormatCount(core::GetText(core::text::GroupHasMembers), count));
    // For a new group these fields read the row the browse has just appended.
    m_code->setText(groups.asString(QStringLiteral("GROUPSID")));
    m_name->setText(groups.asString(QStringLiteral("NAME")));
    m_coach->setValue(groups.asInteger(QStringLiteral("COACHID")));
    m_fee->setValue(groups.asFloat(QStringLiteral("MEMBERFEE")));
    m_fee2->setValue(groups.asInteger(QStringLiteral("MEMBERFEE2")));
    m_sort->setValue(isNew ? sortCode : groups.asInteger(QStringLiteral("SORTCODE")));
    // A new group's place follows from where it was inserted.
    m_sort->setEnabled(!isNew);
    // Called explicitly because setValue does not emit valueChanged when the value stays at the
    // spin box's starting 0.
    showLeader();
}

void TFGroupEdit::showEvent(QShowEvent *event)
{
    TOxaForm::showEvent(event);
    // The title for a new group is set after the base show handling, on every show.
    if (m_isNew)
        setWindowTitle(core::GetText(core::text::NewGroupTitle));
}

TFGroupEdit::~TFGroupEdit()
{
    // Any pending insert or edit is cancelled when the dialog goes; after a successful post the
    // table is in Browse and nothing is undone.
    if (m_dm.TblGroups().state() != db::DataSet::Browse)
        m_dm.TblGroups().cancel();
}

void TFGroupEdit::showLeader()
{
    const int id = m_coach->value();
    // A number of 0 shows no name; any positive number is looked up through the data module.
    m_coachName->setText(id > 0 ? m_dm.MemberInfo(id).displayName : QString());
}

void TFGroupEdit::pickLeader()
{
    TFMemberBrowse browse(m_dm, this);
    // A cancelled pick leaves the leader unchanged; the picked key is turned into an int and
    // setting it refreshes the name through valueChanged.
    if (const auto picked = browse.pickOne())
        m_coach->setValue(picked->toInt());
}

bool TFGroupEdit::save()
{
    // The code is trimmed and upper-cased before the check, so " ab " is checked and stored as
    // "AB".
    const QString code = m_code->text().trimmed().toUpper();
    if (!db::IsValidGroupCode(code)) {
        showFieldError(m_code, core::GetText(core::text::InvalidInput));
        return false;
    }
    db::ClubRules rules(m_dm);
    auto leader = rules.LeaderValid(m_coach->value());
    // A failed lookup and a leader the rules reject get the same error on the leader field.
    if (!leader || !*leader) {
        showFieldError(m_coach, core::GetText(core::text::UnknownMemberNumber));
        return false;
    }
    db::TOxaADOTable &groups = m_dm.TblGroups();
    groups.setValue(QStringLiteral("GROUPSID"), code);
    groups.setValue(QStringLiteral("NAME"), m_name->text());
    groups.setValue(QStringLiteral("COACHID"), m_coach->value());
    groups.setValue(QStringLiteral("MEMBERFEE"), m_fee->value());
    groups.setValue(QStringLiteral("MEMBERFEE2"), m_fee2->value());
    // A new group starts with a member count of 0 and is posted with the sort code from the
    // constructor, not with the spin box value.
    if (m_isNew) {
        groups.setValue(QStringLiteral("MEMBERCOUNT"), 0);
        if (core::Status st = rules.PostNewGroup(m_sortCode); !st) {
            core::ShowStatusError(st.error().message);
            m_code->setFocus();
            return false;
        }
        return true;
    }
    // Only an edited group takes its sort code from the spin box; PostGroup gets the old code so a
    // rename can be carried into the members.
    groups.setValue(QStringLiteral("SORTCODE"), m_sort->value());
    auto changed = rules.PostGroup(m_oldCode);
    if (!changed) {
        core::ShowStatusError(changed.error().message);
        m_code->setFocus();
        return false;
    }
    // The number of changed members is reported only when the code was renamed, e.g. a rename
    // touching 4 members reports 4.
    if (m_oldCode != code)
        core::ShowStatusText(core::Format(core::GetText(core::text::MembersChangedByGroupEdit), *changed));
    return true;
}

void TFGroupEdit::accept()
{
    if (save())
        TOxaForm::accept();
}

void TFGroupEdit::reject()
{
    // The table is cancelled on every Cancel, since the caller has always put the row into insert
    // or edit mode before the dialog.
    m_dm.TblGroups().cancel();
    TOxaForm::reject();
}

} // namespace zirmel::ui
