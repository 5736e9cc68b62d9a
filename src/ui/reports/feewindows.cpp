// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/feewindows.h"

#include "core/configsettings.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/membermarks.h"
#include "reports/memberprinttexts.h"
#include "ui/core/controls.h"
#include "ui/core/uiservices.h"
#include "ui/reports/toxanoteeditdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zirmel::ui {

// Fills the count of members into the shared question text, so each mass-mark window asks its
// confirmation with the same wording.
QString massMarkQuestion(int members)
{
    return core::Format(core::GetText(core::text::MassMarkQuestion), members);
}

namespace {

// The list and the bill windows both use this box. Tag 1 marks it for the tagged-control load and
// save in those windows.
QCheckBox *onlyNotPaidBox(QWidget *parent)
{
    auto *box = new QCheckBox(QStringLiteral("nur Mitglieder mit nicht bezahlten Beiträgen"), parent);
    box->setObjectName(QStringLiteral("ChkOnlyNotPayed"));
    box->setProperty("tag", 1);
    return box;
}

// Builds the program settings rooted at the current directory and fills them from the given ini.
// Each output preparation calls this again, so it reads the values as they are at that moment.
core::ConfigSettings programSettings(core::IniFileBase &ini)
{
    core::ConfigSettings program(QDir::currentPath());
    program.load(ini);
    return program;
}

} // namespace

TFMemberFeeList::TFMemberFeeList(db::TDmoClub &dm, QWidget *parent)
    : TFMemberFilterList(dm, std::make_unique<reports::FeeList>(dm), parent)
{
    setObjectName(QStringLiteral("TFMemberFeeList"));
    setWindowTitle(QStringLiteral("Liste Mitgliederbeiträge drucken"));
    // Both option controls are children of the options page, so that page's layout shows them
    // below the filter choice.
    m_onlyNotPaid = onlyNotPaidBox(optionsPage());
    m_details = new QCheckBox(QStringLiteral("Details zu einzelnen Mitglieder drucken"), optionsPage());
    m_details->setObjectName(QStringLiteral("ChkDoDetails"));
    m_details->setProperty("tag", 1);
    optionsLayout()->addWidget(m_onlyNotPaid);
    optionsLayout()->addWidget(m_details);
    // A different 'only unpaid' choice selects different members. Marking a rebuild right away
    // keeps an open preview from showing the old selection.
    connect(m_onlyNotPaid, &QCheckBox::toggled, this, [this] { memberList().markRebuild(); });
}

void TFMemberFeeList::PrepareOutput(reports::ReportMode mode)
{
    // The base class prepares the list first. The fee options are then set on that same list
    // object.
    TFMemberFilterList::PrepareOutput(mode);
    reports::FeeList &list = feeList();
    // Marks a rebuild only when the stored flag differs from the box. An unchanged choice keeps
    // the built selection. The details flag is assigned without marking a rebuild.
    if (list.onlyUnpaid != m_onlyNotPaid->isChecked()) {
        list.onlyUnpaid = m_onlyNotPaid->isChecked();
        list.markRebuild();
    }
    list.details = m_details->isChecked();
    const core::ConfigSettings program = programSettings(settings());
    list.currency = program.currencyCode();
    list.defaultCountry = program.defaultAddressCountry();
}

TFMemberFeeBill::TFMemberFeeBill(db::TDmoClub &dm, QWidget *parent)
    : TFMemberFilterList(dm, std::make_unique<reports::FeeBills>(dm), parent)
{
    setObjectName(QStringLiteral("TFMemberFeeBill"));
    setWindowTitle(QStringLiteral("Rechnungen Mitgliederbeiträge drucken"));
    m_onlyNotPaid = onlyNotPaidBox(optionsPage());
    m_message = new QPushButton(QStringLiteral("Mitteilungen"), optionsPage());
    m_message->setObjectName(QStringLiteral("BtnMessage"));
    optionsLayout()->addWidget(m_onlyNotPaid);
    optionsLayout()->addWidget(m_message);
    connect(m_onlyNotPaid, &QCheckBox::toggled, this, [this] { memberList().markRebuild(); });
    connect(m_message, &QPushButton::clicked, this, &TFMemberFeeBill::editMessage);
}

void TFMemberFeeBill::LoadSettings()
{
    TFMemberFilterList::LoadSettings();
    // The message and its fixed-font flag live in the report's own ini section. The font flag
    // defaults to false when the key is absent.
    bills().message = settings().readMultiLine(Report().IniVarSection, QStringLiteral("RgNotiz"));
    bills().fixedFont = settings().readBool(Report().IniVarSection, QStringLiteral("RgrNotizFont"), false);
}

void TFMemberFeeBill::SaveSettings()
{
    TFMemberFilterList::SaveSettings();
    settings().writeMultiLine(Report().IniVarSection, QStringLiteral("RgNotiz"), bills().message);
    settings().writeBool(Report().IniVarSection, QStringLiteral("RgrNotizFont"), bills().fixedFont);
}

void TFMemberFeeBill::editMessage()
{
    // Opens the note editor on the bill's message and font flag. The report document's fixed
    // characters per line is passed as the first argument.
    ToxaNoteEditDlg::EditNote(Report().Document.FixCharPerLine, 12, bills().fixedFont, bills().message,
                              reports::texts::feeBillMessageCaption(), this);
    // Writes the message and flag under the same keys SaveSettings uses. They are stored as soon
    // as the editor closes, without waiting for SaveSettings.
    settings().writeMultiLine(Report().IniVarSection, QStringLiteral("RgNotiz"), bills().message);
    settings().writeBool(Report().IniVarSection, QStringLiteral("RgrNotizFont"), bills().fixedFont);
}

void TFMemberFeeBill::PrepareOutput(reports::ReportMode mode)
{
    TFMemberFilterList::PrepareOutput(mode);
    reports::FeeBills &list = bills();
    // As in the fee list, only a real change to the unpaid choice forces the member selection to
    // be built again.
    if (list.onlyUnpaid != m_onlyNotPaid->isChecked()) {
        list.onlyUnpaid = m_onlyNotPaid->isChecked();
        list.markRebuild();
    }
    const core::ConfigSettings program = programSettings(settings());
    list.currency = program.currencyCode();
    list.defaultCountry = program.defaultAddressCountry();
}

TFMemberSetPayedFlag::TFMemberSetPayedFlag(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TFMemberSetPayedFlag"));
    setWindowTitle(QStringLiteral("Markierung Beiträge setzen/löschen"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_groups = new QLineEdit(this);
    m_groups->setObjectName(QStringLiteral("EGroups"));
    m_groups->setProperty("tag", 1);
    auto *label = new QLabel(QStringLiteral("Nur bei Gruppen:"), this);
    label->setObjectName(QStringLiteral("LblGroups"));
    label->setBuddy(m_groups);
    form->addRow(label, m_groups);
    layout->addLayout(form);
    // Item 0 sets the mark and item 1 clears it. start() maps this through itemIndex() == 0.
    m_setFlag = new RadioGroup(QStringLiteral("Markierung Beiträge:"), this);
    m_setFlag->setObjectName(QStringLiteral("RgrSetFlag"));
    m_setFlag->setItems({QStringLiteral("setzen bei Mitglieder der gewählten Gruppen"),
                         QStringLiteral("löschen bei Mitglieder der gewählten Gruppen")});
    // The default is set before the stored controls are loaded, so a saved choice overrides it.
    m_setFlag->setItemIndex(0);
    m_setFlag->setProperty("tag", 1);
    layout->addWidget(m_setFlag);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *start = buttons->addButton(QStringLiteral("Starten"), QDialogButtonBox::AcceptRole);
    start->setObjectName(QStringLiteral("BtnStart"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    layout->addWidget(buttons);
    connect(start, &QPushButton::clicked, this, &TFMemberSetPayedFlag::start);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Restores the group mask and the set/clear choice from the global settings, under the form's
    // object name. Without global settings the defaults stay.
    if (core::TOxaIniFile *ini = core::globalSettings())
        loadTaggedControls(*ini, objectName(), 1);
}

void TFMemberSetPayedFlag::start()
{
    // Saves the inputs before anything is checked. The user's mask is kept even when the run fails
    // or is declined.
    if (core::TOxaIniFile *ini = core::globalSettings())
        saveTaggedControls(*ini, objectName(), 1);
    // The mask is upper-cased before both the count and the marking use it. For example, "ab" is
    // looked up as "AB".
    const QString mask = m_groups->text().toUpper();
    const auto ids = db::MembersInGroups(m_dm, mask);
    // When the members can't be determined, a warning is shown and the window stays open for
    // another try.
    if (!ids) {
        warningBox(ids.error().message, this);
        return;
    }
    // Every member of the mask changes, without undo: the user sees how many first.
    if (!yesNoQuestion(massMarkQuestion(int(ids->size())), this))
        return;
    // The busy cursor lasts until start() returns, covering the marking and the result box.
    BusyCursor busy;
    const auto count = db::MarkFeesPaid(m_dm, mask, m_setFlag->itemIndex() == 0);
    // On failure the window stays open. Only a successful run reports the changed count and closes
    // with accept().
    if (!count) {
        warningBox(count.error().message, this);
        return;
    }
    infoBox(core::Format(reports::texts::membersChanged(), count->changed), this);
    accept();
}

} // namespace zirmel::ui
