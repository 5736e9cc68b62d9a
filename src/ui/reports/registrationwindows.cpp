// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/registrationwindows.h"

#include "core/oxainifile.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "db/membermarks.h"
#include "db/registrationrenewals.h"
#include "exchange/lenex/registrationfile.h"
#include "reports/memberprinttexts.h"
#include "reports/registrationrenewallist.h"
#include "safety/outbox.h"
#include "swim/nationregions.h"
#include "ui/core/controls.h"
#include "ui/reports/labelledrow.h"
#include "ui/core/uiservices.h"
#include "ui/reports/feewindows.h"
#include "ui/reports/toxaprintdlg.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

// Lists the registration bodies of one country, all checked at first. It then restores the tagged
// controls and unchecks the bodies that were stored as unchecked.
TFRegistrationSetFlags::TFRegistrationSetFlags(db::TDmoClub &dm, const QString &country, QWidget *parent)
    : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TFRegistrationSetFlags"));
    setWindowTitle(QStringLiteral("Markierung Lizenzierung setzen/löschen"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_groups = new QLineEdit(this);
    m_groups->setObjectName(QStringLiteral("EGroups"));
    // Tag 1 marks the controls that loadTaggedControls and saveTaggedControls keep in the form's
    // section.
    m_groups->setProperty("tag", 1);
    addLabelledRow(form, QStringLiteral("LblGroups"), QStringLiteral("Nur bei Gruppen:"), m_groups);
    layout->addLayout(form);
    auto *bodiesLabel = new QLabel(QStringLiteral("Verfügbare Typen von Lizenzen:"), this);
    bodiesLabel->setObjectName(QStringLiteral("LblRegistrations"));
    auto *nation = new QLabel(swim::TNationRegions::instance().NationName(country), this);
    nation->setObjectName(QStringLiteral("LRegNation"));
    layout->addWidget(bodiesLabel);
    layout->addWidget(nation);
    m_bodies = new QListWidget(this);
    m_bodies->setObjectName(QStringLiteral("LBRegistrations"));
    // Each item keeps the body's code in Qt::UserRole. The code, not the shown name, is what gets
    // stored and passed to the marking.
    for (const db::RegistrationBody &b : db::RegistrationBodies(country)) {
        auto *item = new QListWidgetItem(b.name, m_bodies);
        item->setData(Qt::UserRole, b.code);
        item->setCheckState(Qt::Checked);
    }
    layout->addWidget(m_bodies);
    m_setFlag = new RadioGroup(QStringLiteral("Markierung Lizenzierung:"), this);
    m_setFlag->setObjectName(QStringLiteral("RgrSetFlag"));
    m_setFlag->setItems({QStringLiteral("setzen bei Mitglieder der gewählten Gruppen"),
                         QStringLiteral("löschen bei Mitglieder der gewählten Gruppen")});
    // The first option, set the mark, is the default until the settings restore the last choice.
    m_setFlag->setItemIndex(0);
    m_setFlag->setProperty("tag", 1);
    layout->addWidget(m_setFlag);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *start = buttons->addButton(QStringLiteral("Starten"), QDialogButtonBox::AcceptRole);
    start->setObjectName(QStringLiteral("BtnStart"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    layout->addWidget(buttons);
    connect(start, &QPushButton::clicked, this, &TFRegistrationSetFlags::start);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (core::TOxaIniFile *ini = core::globalSettings()) {
        loadTaggedControls(*ini, objectName(), 1);
        // The settings hold only the unchecked bodies, as "-code" entries separated by ';'. Bodies
        // not named there stay checked, new ones included. For example, "-A;-B" unchecks the items
        // with codes A and B.
        const QStringList unchecked =
            ini->readString(objectName(), QStringLiteral("LBRegistrations")).split(u';', Qt::SkipEmptyParts);
        for (int i = 0; i < m_bodies->count(); ++i)
            if (unchecked.contains(u'-' + m_bodies->item(i)->data(Qt::UserRole).toString()))
                m_bodies->item(i)->setCheckState(Qt::Unchecked);
    }
}

// Collects the checked codes and stores the settings. It counts the members of the groups and asks
// the user to confirm. Only then does it set or clear the marks and report how many members
// changed.
void TFRegistrationSetFlags::start()
{
    QStringList bodies;
    QStringList unchecked;
    for (int i = 0; i < m_bodies->count(); ++i) {
        const QString code = m_bodies->item(i)->data(Qt::UserRole).toString();
        // Checked items go to the marking. Unchecked ones are stored with a leading '-' in the
        // same form the constructor reads back.
        if (m_bodies->item(i)->checkState() == Qt::Checked)
            bodies << code;
        else
            unchecked << u'-' + code;
    }
    // Settings are stored before any question or work, so they are kept even when the user
    // declines or the marking fails.
    if (core::TOxaIniFile *ini = core::globalSettings()) {
        saveTaggedControls(*ini, objectName(), 1);
        ini->writeString(objectName(), QStringLiteral("LBRegistrations"), unchecked.join(u';'));
    }
    // The mask is upper-cased once, so the count and the marking both use the same mask.
    const QString mask = m_groups->text().toUpper();
    // This count only feeds the confirmation question. The marking below selects the members again
    // by the mask.
    const auto ids = db::MembersInGroups(m_dm, mask);
    if (!ids) {
        warningBox(ids.error().message, this);
        return;
    }
    // Declining leaves the dialog open and changes nothing in the database.
    if (!yesNoQuestion(massMarkQuestion(int(ids->size())), this))
        return;
    BusyCursor busy;
    // Option 0 sets the mark and option 1 clears it, only for the checked bodies.
    const auto count = db::MarkRegistrations(m_dm, mask, bodies, m_setFlag->itemIndex() == 0);
    if (!count) {
        warningBox(count.error().message, this);
        return;
    }
    // The message reports the number of members the marking matched. Then the dialog closes as
    // accepted.
    infoBox(core::Format(reports::texts::membersChanged(), count->matched), this);
    accept();
}

// Two tabs: the export into a chosen .ktf file, or into the outbox's attachment folder as a queued
// message. showOutbox, if given, runs after a message has been queued.
TFRegistrationExport::TFRegistrationExport(db::TDmoClub &dm, safety::Outbox &outbox, const QString &country,
                                           std::function<void()> showOutbox, QWidget *parent)
    : TOxaForm(parent), m_dm(dm), m_outbox(outbox), m_country(country), m_showOutbox(std::move(showOutbox))
{
    setObjectName(QStringLiteral("TFRegistrationExport"));
    setWindowTitle(QStringLiteral("Export Lizenzen"));
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    layout->addWidget(tabs);

    auto *filePage = new QWidget(tabs);
    filePage->setObjectName(QStringLiteral("TsFile"));
    auto *fileLayout = new QFormLayout(filePage);
    m_file = new FileEdit(FileEdit::SaveFile, filePage);
    m_file->setObjectName(QStringLiteral("EExportFile"));
    m_file->setProperty("tag", 1);
    // The filter is given as pairs of description and pattern, separated by '|'.
    m_file->setFilter(QStringLiteral("Oxaven Transfer - Dateien (*.ktf)|*.ktf|Alle Dateien (*.*)|*.*"));
    addLabelledRow(fileLayout, QStringLiteral("LblExportFile"), QStringLiteral("Name der Datei:"), m_file);
    auto *makeFile = new QPushButton(QStringLiteral("Datei erstellen"), filePage);
    makeFile->setObjectName(QStringLiteral("BtnCreateFile"));
    fileLayout->addRow(makeFile);
    tabs->addTab(filePage, QStringLiteral("Datei erstellen"));

    auto *mailPage = new QWidget(tabs);
    mailPage->setObjectName(QStringLiteral("TsMail"));
    auto *mailLayout = new QFormLayout(mailPage);
    m_contactEmail = new QLineEdit(mailPage);
    m_contactEmail->setObjectName(QStringLiteral("EContactEmail"));
    m_contactName = new QLineEdit(mailPage);
    m_contactName->setObjectName(QStringLiteral("EContactName"));
    m_body = new QPlainTextEdit(mailPage);
    m_body->setObjectName(QStringLiteral("MemBody"));
    m_subject = new QLineEdit(mailPage);
    m_subject->setObjectName(QStringLiteral("ESubject"));
    // Tagging all four message fields makes them persist together with the file name.
    for (QWidget *w : {static_cast<QWidget *>(m_contactEmail), static_cast<QWidget *>(m_contactName),
                       static_cast<QWidget *>(m_body), static_cast<QWidget *>(m_subject)})
        w->setProperty("tag", 1);
    addLabelledRow(mailLayout, QStringLiteral("LblContactEmail"), QStringLiteral("Email Empfänger:"), m_contactEmail);
    addLabelledRow(mailLayout, QStringLiteral("LblContactName"), QStringLiteral("Name:"), m_contactName);
    addLabelledRow(mailLayout, QStringLiteral("LblBody"), QStringLiteral("Text für Email:"), m_body);
    addLabelledRow(mailLayout, QStringLiteral("LblSubject"), QStringLiteral("Titel für Email:"), m_subject);
    auto *makeMail = new QPushButton(QStringLiteral("Email erstellen"), mailPage);
    makeMail->setObjectName(QStringLiteral("BtnCreateMail"));
    mailLayout->addRow(makeMail);
    tabs->addTab(mailPage, QStringLiteral("Als Email (mit Attachment)"));
    // Switching tabs puts the focus on the first field of the new page.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            m_file->setFocus();
        else
            m_contactEmail->setFocus();
    });

    connect(makeFile, &QPushButton::clicked, this, &TFRegistrationExport::createFile);
    connect(makeMail, &QPushButton::clicked, this, &TFRegistrationExport::createMail);
    if (core::TOxaIniFile *ini = core::globalSettings())
        loadTaggedControls(*ini, objectName(), 1);
}

// Both actions call this before exporting, so the fields are kept even when the export fails.
void TFRegistrationExport::saveSettings()
{
    if (core::TOxaIniFile *ini = core::globalSettings())
        saveTaggedControls(*ini, objectName(), 1);
}

void TFRegistrationExport::createFile()
{
    QString file = m_file->text().trimmed();
    const QFileInfo info(file);
    // Forces the ktf suffix. Any other suffix after the last dot is replaced, and a missing suffix
    // is added. For example, "list.txt" and "list" both become "list.ktf", while "list.KTF" is
    // kept.
    if (info.suffix().compare(QStringLiteral("ktf"), Qt::CaseInsensitive) != 0)
        file = (info.suffix().isEmpty() ? file : file.left(file.size() - info.suffix().size() - 1)) + QStringLiteral(".ktf");
    // The corrected name goes back into the field, so the user sees it and the saved setting holds
    // it.
    m_file->setText(file);
    // An existing file is overwritten only after a yes. A no leaves the dialog open.
    if (QFileInfo::exists(file) && !yesNoQuestion(core::Format(reports::texts::fileExists(), file), this))
        return;
    saveSettings();
    BusyCursor busy;
    // On failure the message is shown and the dialog stays open for another try.
    const auto persons = exchange::ExportRenewalFile(m_dm, m_country, file);
    if (!persons) {
        warningBox(persons.error().message, this);
        return;
    }
    accept();
}

void TFRegistrationExport::createMail()
{
    saveSettings();
    // The attachment is named after today's date in ISO form.
    const QString base = QStringLiteral("Registrations ") + QDate::currentDate().toString(Qt::ISODate);
    QString name = base + QStringLiteral(".ktf");
    // A counter is added until the name is free in the attachment folder. With base B that gives
    // "B.ktf", then "B (1).ktf", "B (2).ktf" and so on.
    for (int n = 1; QFileInfo::exists(m_outbox.AttachmentFolder() + name); ++n)
        name = base + QStringLiteral(" (%1).ktf").arg(n);
    const QString path = m_outbox.AttachmentFolder() + name;
    BusyCursor busy;
    const auto persons = exchange::ExportRenewalFile(m_dm, m_country, path);
    if (!persons) {
        warningBox(persons.error().message, this);
        return;
    }
    // The attachment is handed over as the bare file name with a leading '+', not as the full
    // path.
    const auto queued = m_outbox.QueueMail(m_contactEmail->text(), m_contactName->text(), u'+' + name,
                                           m_body->toPlainText(), m_subject->text());
    if (!queued) {
        // If queueing fails, the exported file is deleted so that no attachment without a message
        // stays in the folder.
        QFile::remove(path);
        warningBox(queued.error().message, this);
        return;
    }
    accept();
    // The dialog is accepted before the outbox is shown.
    if (m_showOutbox)
        m_showOutbox();
}

// The list lives on the stack and the dialog only holds a pointer to it, so the list must outlive
// exec(). Both end when this function returns.
void showRegistrationPrintList(db::TDmoClub &dm, const QString &country, QWidget *parent)
{
    reports::RegistrationRenewalList list(dm);
    list.country = country;
    ToxaPrintDlg dialog(parent, &list);
    dialog.setObjectName(QStringLiteral("TFRegistrationPrintList"));
    // The window title is the list's own caption.
    dialog.setWindowTitle(list.caption());
    dialog.exec();
}

} // namespace zirmel::ui
