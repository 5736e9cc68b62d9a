// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/members/tfregistrationpanel.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/textids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace zirmel::ui {

TFRegistrationPanel::TFRegistrationPanel(const db::RegistrationPanel &panel, const QList<std::pair<QString, int>> &clubs,
                                         QWidget *parent)
    : QFrame(parent), m_panel(panel)
{
    // Each panel's object name ends in the body's code, so the panels on one page get distinct
    // names that tests and the translation can find.
    setObjectName(QStringLiteral("FRegistrationPanel") + panel.code);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A body without a name falls back to the generic registration caption.
    m_renew = new QCheckBox(panel.name.isEmpty() ? core::GetText(core::text::Registration) : panel.name, this);
    m_renew->setObjectName(QStringLiteral("ChkRenew"));
    m_club = new QComboBox(this);
    m_club->setObjectName(QStringLiteral("CBClub"));
    // The leading blank entry carries id 0, and load falls back to it when the panel's club is not
    // among the clubs given.
    m_club->addItem(QString(), 0);
    for (const auto &[name, id] : clubs)
        m_club->addItem(name, id);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("ENumber"));
    m_number->setReadOnly(true);
    m_valid = new QLineEdit(this);
    m_valid->setObjectName(QStringLiteral("EValidUntil"));
    m_valid->setReadOnly(true);
    layout->addWidget(m_renew, 2);
    layout->addWidget(m_club, 3);
    layout->addWidget(m_number, 2);
    layout->addWidget(m_valid, 2);
    // Both handlers ignore signals while load runs, so only user changes set m_changed.
    connect(m_renew, &QCheckBox::toggled, this, [this] {
        if (!m_loading)
            m_changed = true;
    });
    connect(m_club, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            m_changed = true;
    });
    load(panel);
}

void TFRegistrationPanel::load(const db::RegistrationPanel &panel)
{
    // Raised before the widgets are set, so the toggled and index signals fired by setChecked and
    // setCurrentIndex do not count as changes.
    m_loading = true;
    m_panel = panel;
    m_renew->setChecked(panel.doRenew);
    const int index = m_club->findData(panel.clubId);
    // For example, clubId 7 with no club 7 in the list gives findData -1, so the blank entry is
    // chosen and values() then returns clubId 0.
    m_club->setCurrentIndex(index < 0 ? 0 : index);
    m_number->setText(panel.number);
    // An unset valid-until date leaves the field empty.
    m_valid->setText(panel.validUntil.isSet() ? core::FormatDate(false, panel.validUntil.date()) : QString());
    m_changed = false;
    m_loading = false;
}

db::RegistrationPanel TFRegistrationPanel::values() const
{
    // Starts from the loaded panel so that number, date and code pass through unchanged; only the
    // two editable values and the change flag are replaced.
    db::RegistrationPanel p = m_panel;
    p.doRenew = m_renew->isChecked();
    p.clubId = m_club->currentData().toInt();
    p.changed = m_changed;
    return p;
}

} // namespace zirmel::ui
