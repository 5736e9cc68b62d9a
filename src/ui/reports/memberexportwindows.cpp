// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/memberexportwindows.h"

#include "core/configsettings.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "reports/memberprinttexts.h"
#include "ui/core/controls.h"
#include "ui/reports/labelledrow.h"
#include "ui/core/uiservices.h"
#include "ui/members/tfrfilterselect.h"
#include "ui/reports/toxastatusdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zirmel::ui {

// Delegates to the protected constructor with the all-fields kind. The form name becomes the
// object name, which is also the ini section for the stored controls and filter.
TFMemberExportAll::TFMemberExportAll(db::TDmoClub &dm, QWidget *parent)
    : TFMemberExportAll(dm, reports::ExportKind::AllFields, QStringLiteral("TFMemberExportAll"),
                        QStringLiteral("Mitgliederdaten, alles"), parent)
{
}

TFMemberExportAll::TFMemberExportAll(db::TDmoClub &dm, reports::ExportKind kind, const QString &formName,
                                     const QString &caption, QWidget *parent)
    : TOxaForm(parent), m_dm(dm), m_kind(kind), m_label(caption)
{
    setObjectName(formName);
    setWindowTitle(caption);
    // The layout is built after the name is set, because build() loads the stored settings under
    // objectName().
    build();
}

void TFMemberExportAll::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_file = new FileEdit(FileEdit::SaveFile, this);
    m_file->setObjectName(QStringLiteral("EMemberExportFile"));
    m_file->setProperty("tag", 1);
    // The default file name is set before loading, so a stored name overrides it.
    m_file->setText(QStringLiteral("members.txt"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("CBFileType"));
    m_type->setProperty("tag", 1);
    // Index 0 is the tab-separated text and index 1 the dBase file. exportNow maps the index the
    // same way.
    m_type->addItems({QStringLiteral("Textdatei (Tab getrennt)"), QStringLiteral("dBase III - Datei")});
    addLabelledRow(form, QStringLiteral("LblExportFile"), QStringLiteral("Dateiname für Exportdaten:"), m_file);
    addLabelledRow(form, QStringLiteral("LblFileType"), QStringLiteral("Dateityp:"), m_type);
    layout->addLayout(form);
    // The filter selection is built with the collect-age field.
    m_filter = new TFrFilterSelect(m_dm, true, this);
    m_filter->setObjectName(QStringLiteral("FrMiFilterSelect"));
    layout->addWidget(m_filter);
    // Only the fee export gets the unpaid box. For the other kinds m_onlyNotPaid stays null, which
    // exportNow checks.
    if (m_kind == reports::ExportKind::Fees) {
        m_onlyNotPaid = new QCheckBox(QStringLiteral("nur Mitglieder mit nicht bezahlten Beiträgen"), this);
        m_onlyNotPaid->setObjectName(QStringLiteral("ChkOnlyNotPayed"));
        m_onlyNotPaid->setProperty("tag", 1);
        layout->addWidget(m_onlyNotPaid);
    }
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *run = buttons->addButton(QStringLiteral("Exportieren"), QDialogButtonBox::AcceptRole);
    run->setObjectName(QStringLiteral("BtnExport"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    layout->addWidget(buttons);
    connect(run, &QPushButton::clicked, this, &TFMemberExportAll::exportNow);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Loading comes last, after every tagged control exists. The filter reference and collect age
    // are loaded from the same section.
    if (core::TOxaIniFile *ini = core::globalSettings()) {
        loadTaggedControls(*ini, objectName(), 1);
        m_filter->load(*ini, objectName());
    }
}

void TFMemberExportAll::exportNow()
{
    reports::MemberExport exporter(m_dm);
    exporter.kind = m_kind;
    exporter.fileType = m_type->currentIndex() == 1 ? reports::ExportFileType::DBase : reports::ExportFileType::Text;
    // The exporter derives the final name from the trimmed input. Writing it back shows the user
    // the file that is actually written and later stored.
    const QString file = exporter.fileNameFor(m_file->text().trimmed());
    m_file->setText(file);
    // An existing file is replaced only after the user agrees. Declining returns before any
    // setting is saved.
    if (QFileInfo::exists(file)) {
        if (!yesNoQuestion(core::Format(reports::texts::fileExists(), file), this))
            return;
        exporter.replace = true;
    }
    // The default country is only set when global settings exist. Otherwise the exporter keeps its
    // own value.
    if (core::TOxaIniFile *ini = core::globalSettings()) {
        saveTaggedControls(*ini, objectName(), 1);
        m_filter->save(*ini, objectName());
        core::ConfigSettings program(QDir::currentPath());
        program.load(*ini);
        exporter.defaultCountry = program.defaultAddressCountry();
    }
    exporter.choice.reference = m_filter->reference();
    exporter.choice.collectAge = m_filter->collectAge();
    // False whenever the box doesn't exist, so only the fee export can restrict to unpaid members.
    exporter.onlyUnpaid = m_onlyNotPaid && m_onlyNotPaid->isChecked();
    reports::ExportSummary summary;
    // The export runs inside the status dialog with its progress. The lambda captures the summary
    // by reference to hand back the record count, and it turns an export error into the returned
    // status.
    const core::Status st = TOxaStatusDlg::run(this, m_label, [&](core::Progress &progress) -> core::Status {
        progress.setText(m_label);
        auto done = exporter.Run(file, &progress);
        if (!done)
            return done.error();
        summary = *done;
        return {};
    });
    if (!st) {
        warningBox(st.error().message, this);
        return;
    }
    QString count = core::Format(reports::texts::recordsWritten(), summary.records);
    // Any "..." in the formatted count becomes a single period before it goes into the final
    // message.
    count.replace(QStringLiteral("..."), QStringLiteral("."));
    // A cancelled export still counts as finished. The records written so far are reported, with
    // the cancel note added.
    if (summary.cancelled)
        count += u'\n' + core::GetText(core::text::ExportCancelled);
    infoBox(m_label + u'\n' + count, this);
    accept();
}

// Same window with the address kind. The caption doubles as the progress and result text.
TFMemberExportAddress::TFMemberExportAddress(db::TDmoClub &dm, QWidget *parent)
    : TFMemberExportAll(dm, reports::ExportKind::Addresses, QStringLiteral("TFMemberExportAddress"),
                        QStringLiteral("Mitgliederdaten, Adressen"), parent)
{
}

// Reaches the five-argument constructor through the address class's inherited protected
// constructor. Passing the fee kind adds the unpaid box.
TFMemberExportFee::TFMemberExportFee(db::TDmoClub &dm, QWidget *parent)
    : TFMemberExportAddress(dm, reports::ExportKind::Fees, QStringLiteral("TFMemberExportFee"),
                            QStringLiteral("Mitgliederdaten, Beiträge"), parent)
{
}

} // namespace zirmel::ui
