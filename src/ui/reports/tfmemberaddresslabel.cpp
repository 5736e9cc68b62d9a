// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/tfmemberaddresslabel.h"

#include "core/configsettings.h"
#include "core/inifilebase.h"
#include "ui/members/tfrfilterselect.h"

#include <QCheckBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zirmel::ui {

// The dialog owns the AddressLabels report. The options page gets the member filter, the number of
// labels to skip, the member-number switch and the sender line, all tagged for the settings.
TFMemberAddressLabel::TFMemberAddressLabel(db::TDmoClub &dm, QWidget *parent)
    : TOxaLabelDlg(std::make_unique<reports::AddressLabels>(dm), parent)
{
    setWindowTitle(QStringLiteral("Adressetiketten drucken"));
    m_filter = new TFrFilterSelect(dm, true, optionsPage());
    m_filter->setObjectName(QStringLiteral("FrMiFilterSelect"));
    optionsLayout()->addWidget(m_filter);
    auto *form = new QFormLayout;
    m_unused = new QSpinBox(optionsPage());
    m_unused->setObjectName(QStringLiteral("EUnusedFirst"));
    // Up to 9999 labels at the start of the first sheet stay blank, for sheets that are already
    // partly used.
    m_unused->setRange(0, 9999);
    m_unused->setProperty("tag", 1);
    auto *unusedLabel = new QLabel(QStringLiteral("1. Seite: Anzahl nicht zu bedruckender Etiketten am Anfang:"), optionsPage());
    unusedLabel->setObjectName(QStringLiteral("LblUnusedFirst"));
    unusedLabel->setBuddy(m_unused);
    form->addRow(unusedLabel, m_unused);
    m_ids = new QCheckBox(QStringLiteral("Mitgliednummer auf Etiketten drucken"), optionsPage());
    m_ids->setObjectName(QStringLiteral("ChkDoMemberId"));
    m_ids->setProperty("tag", 1);
    form->addRow(m_ids);
    m_sender = new QLineEdit(optionsPage());
    m_sender->setObjectName(QStringLiteral("ESender"));
    m_sender->setProperty("tag", 1);
    auto *senderLabel = new QLabel(QStringLiteral("Zeile Absender auf Etikette:"), optionsPage());
    senderLabel->setObjectName(QStringLiteral("LblSender"));
    senderLabel->setBuddy(m_sender);
    form->addRow(senderLabel, m_sender);
    optionsLayout()->addLayout(form);
    // A changed filter marks the labels for rebuilding, so the next output collects the members
    // again.
    connect(m_filter, &TFrFilterSelect::changed, this, [this] { labels().markRebuild(); });
}

void TFMemberAddressLabel::LoadSettings()
{
    TOxaLabelDlg::LoadSettings();
    // The filter is kept in the report's own settings section, after the base class has restored
    // the tagged controls.
    m_filter->load(settings(), Report().IniVarSection);
}

void TFMemberAddressLabel::SaveSettings()
{
    TOxaLabelDlg::SaveSettings();
    m_filter->save(settings(), Report().IniVarSection);
}

void TFMemberAddressLabel::PrepareOutput(reports::ReportMode mode)
{
    (void)mode;
    reports::AddressLabelOptions &o = labels().options;
    // Only a changed reference or household age forces a rebuild. The other options below are set
    // without one.
    if (o.choice.reference != m_filter->reference() || o.choice.collectAge != m_filter->collectAge()) {
        o.choice.reference = m_filter->reference();
        o.choice.collectAge = m_filter->collectAge();
        labels().markRebuild();
    }
    o.skipFirst = m_unused->value();
    o.memberIds = m_ids->isChecked();
    o.sender = m_sender->text();
    // The program settings are read again from the dialog's settings on each output, so the
    // default address country follows the current configuration.
    core::ConfigSettings program(QDir::currentPath());
    program.load(settings());
    o.defaultCountry = program.defaultAddressCountry();
}

} // namespace zirmel::ui
