// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/clubs/choiceselectframe.h"

#include "db/clubrules.h"
#include "db/dmoclub.h"
#include "ui/clubs/tfclubbrowse.h"
#include "ui/clubs/tfrolebrowse.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <memory>

namespace zirmel::ui {

ChoiceSelectFrame::ChoiceSelectFrame(db::TDmoClub &dm, bool clubs, QWidget *parent)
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
    // The click is routed to choose, so the button and a caller calling choose directly take the
    // same path.
    connect(m_button, &QToolButton::clicked, this, &ChoiceSelectFrame::choose);
    // The label is filled as soon as the frame exists, so a frame built while the data module is
    // open never shows an unset caption.
    updateLabel();
}

void ChoiceSelectFrame::setIds(const QString &ids)
{
    m_ids = ids;
    updateLabel();
}

QString ChoiceSelectFrame::labelText() const
{
    return m_label->text();
}

void ChoiceSelectFrame::updateLabel()
{
    // With the data module closed the label is cleared and the ids passed to setIds are kept
    // exactly as given, because the rules are not consulted.
    if (!m_dm.isOpen()) {
        m_label->clear();
        return;
    }
    db::ClubRules rules(m_dm);
    const db::ChoiceCaption l = rules.ChoiceLabel(m_clubs, m_ids);
    // The held ids are replaced by the ids the rules hand back, so after any setIds the value of
    // ids() is the rules' list rather than the raw input.
    m_ids = l.ids;
    m_label->setText(l.label);
    setToolTip(l.hint);
}

void ChoiceSelectFrame::choose()
{
    // The subclass builds the list window and this method owns it; the unique_ptr deletes it on
    // return, whether or not anything was picked.
    std::unique_ptr<TOxaFBrowseDataSet> list(makeList());
    const auto picked = list->pickMany(m_ids);
    // An empty result means the list was left without a take-over: ids and label stay as they are
    // and changed is not emitted.
    if (!picked)
        return;
    // setIds runs before the signal, so a listener reading ids() or labelText() already sees the
    // rebuilt list and caption.
    setIds(*picked);
    emit changed();
}

ClubSelectFrame::ClubSelectFrame(db::TDmoClub &dm, QWidget *parent) : ChoiceSelectFrame(dm, true, parent)
{
    setObjectName(QStringLiteral("FrClubSelect"));
}

TOxaFBrowseDataSet *ClubSelectFrame::makeList()
{
    // Parented to the top-level window rather than the small frame, so the list opens over the
    // whole window.
    return new TFClubBrowse(m_dm, window());
}

RoleSelectFrame::RoleSelectFrame(db::TDmoClub &dm, QWidget *parent) : ChoiceSelectFrame(dm, false, parent)
{
    setObjectName(QStringLiteral("FrRoleSelect"));
}

TOxaFBrowseDataSet *RoleSelectFrame::makeList()
{
    return new TFRoleBrowse(m_dm, window());
}

} // namespace zirmel::ui
