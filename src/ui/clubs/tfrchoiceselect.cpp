// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/clubs/tfrchoiceselect.h"

#include "db/clubrules.h"
#include "db/dmoclub.h"
#include "ui/clubs/tfclubbrowse.h"
#include "ui/clubs/tfrolebrowse.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <memory>

namespace zirmel::ui {

TFrChoiceSelect::TFrChoiceSelect(db::TDmoClub &dm, bool clubs, QWidget *parent)
    : QFrame(parent), m_dm(dm), m_clubs(clubs)
{
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("LblChoice"));
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("BtnChoose"));
    m_button->setText(QStringLiteral("..."));
    layout->addWidget(m_label, 1);
    layout->addWidget(m_button);
    // The button and a direct call to choose run the same code.
    connect(m_button, &QToolButton::clicked, this, &TFrChoiceSelect::choose);
    // Filling the label now means the frame shows the rules' caption as soon as it is built, when
    // the data module is open.
    updateLabel();
}

void TFrChoiceSelect::setIds(const QString &ids)
{
    m_ids = ids;
    updateLabel();
}

QString TFrChoiceSelect::labelText() const
{
    return m_label->text();
}

void TFrChoiceSelect::updateLabel()
{
    // A closed data module clears the label and leaves the given ids untouched, as no rules are
    // asked.
    if (!m_dm.isOpen()) {
        m_label->clear();
        return;
    }
    db::TClubRules rules(m_dm);
    const db::TChoiceLabel l = rules.ChoiceLabel(m_clubs, m_ids);
    // The ids the rules return replace the held ones, so ids() afterwards reports the rules' list,
    // not the text passed to setIds.
    m_ids = l.ids;
    m_label->setText(l.label);
    setToolTip(l.hint);
}

void TFrChoiceSelect::choose()
{
    // The list window comes from the subclass and is deleted by the unique_ptr when choose
    // returns, on both the pick and the cancel path.
    std::unique_ptr<TOxaFBrowseDataSet> list(makeList());
    const auto picked = list->pickMany(m_ids);
    // No value means nothing was taken over; ids, label and signal all stay untouched.
    if (!picked)
        return;
    // The ids and label are updated before changed is emitted, so receivers read the new state.
    setIds(*picked);
    emit changed();
}

TFrClubSelect::TFrClubSelect(db::TDmoClub &dm, QWidget *parent) : TFrChoiceSelect(dm, true, parent)
{
    setObjectName(QStringLiteral("FrClubSelect"));
}

TOxaFBrowseDataSet *TFrClubSelect::makeList()
{
    // The parent is the top-level window, so the club list is centred on it rather than on the
    // frame.
    return new TFClubBrowse(m_dm, window());
}

TFrRoleSelect::TFrRoleSelect(db::TDmoClub &dm, QWidget *parent) : TFrChoiceSelect(dm, false, parent)
{
    setObjectName(QStringLiteral("FrRoleSelect"));
}

TOxaFBrowseDataSet *TFrRoleSelect::makeList()
{
    return new TFRoleBrowse(m_dm, window());
}

} // namespace zirmel::ui
