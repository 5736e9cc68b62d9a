// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/safety/tfdatabackup.h"

#include "core/oxainifile.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "db/dmoclub.h"
#include "safety/backup.h"
#include "safety/ftptransfer.h"
#include "safety/mailing.h"
#include "safety/outbox.h"
#include "safety/safetytexts.h"
#include "ui/common/formfields.h"
#include "ui/core/controls.h"
#include "ui/core/uiservices.h"
#include "ui/reports/toxastatusdlg.h"
#include "ui/safety/ftpsettingspanel.h"
#include "ui/core/toxafsysteminfo.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

using fields::label;
using fields::tagged;

namespace {

// Every tagged control of the dialog and of the FTP panel, and the chosen page, are stored under
// this section.
const QString section = QStringLiteral("BACKUP");

} // namespace

TFDataBackup::TFDataBackup(db::TDmoClub &dm, safety::Outbox &outbox, PasswordCache &passwords, std::function<void()> showOutbox,
                           QWidget *parent)
    : TOxaForm(parent), m_dm(dm), m_outbox(outbox), m_showOutbox(std::move(showOutbox))
{
    setObjectName(QStringLiteral("TFDataBackup"));
    setWindowTitle(QStringLiteral("Datensicherung erstellen"));
    // The archive for uploads lives in the dialog's temporary folder. It is built once by upload()
    // and reused by later attempts.
    m_uploadArchive = m_temp.filePath(QStringLiteral("$velmora_backup.zip"));
    auto *layout = new QVBoxLayout(this);
    m_pages = fields::named(new QTabWidget, QStringLiteral("PgcDataBackup"));
    layout->addWidget(m_pages);

    auto *filePage = new QWidget;
    filePage->setObjectName(QStringLiteral("TsFile"));
    auto *fileForm = new QFormLayout(filePage);
    m_file = tagged(new FileEdit(FileEdit::SaveFile), QStringLiteral("EBackupFile"));
    m_file->setFilter(QStringLiteral("Backup - Dateien (*.zip)|*.zip|Alle Dateien (*.*)|*.*"));
    fileForm->addRow(label(QStringLiteral("LblBackupFile"), QStringLiteral("Datei:"), m_file), m_file);
    auto *create = fields::named(new QPushButton(QStringLiteral("Datei erstellen")), QStringLiteral("BtnCreateFile"));
    fileForm->addRow(QString(), create);
    m_pages->addTab(filePage, QStringLiteral("Datei erstellen"));

    m_ftp = new FtpSettingsPanel(passwords);
    m_ftp->setObjectName(QStringLiteral("TsFtp"));
    m_upload = fields::named(new QPushButton(QStringLiteral("Upload Datei")), QStringLiteral("BtnUpload"));
    // Upload stays off until the online label reports a connection. The signal keeps the button in
    // step, and the next line applies the state known at construction.
    m_upload->setEnabled(false);
    m_ftp->form()->addRow(QString(), m_upload);
    connect(m_ftp->onlineLabel(), &TOxaOnlineLabel::onlineChanged, m_upload, &QPushButton::setEnabled);
    m_upload->setEnabled(m_ftp->onlineLabel()->isOnline());
    m_pages->addTab(m_ftp, QStringLiteral("FTP Upload"));

    auto *mailPage = new QWidget;
    mailPage->setObjectName(QStringLiteral("TsMail"));
    auto *mailForm = new QFormLayout(mailPage);
    m_contactEmail = tagged(new QLineEdit, QStringLiteral("EContactEmail"));
    m_contactName = tagged(new QLineEdit, QStringLiteral("EContactName"));
    m_subject = tagged(new QLineEdit, QStringLiteral("ESubject"));
    m_body = tagged(new QPlainTextEdit, QStringLiteral("MemBody"));
    mailForm->addRow(label(QStringLiteral("LblContactEmail"), QStringLiteral("Empfänger:"), m_contactEmail), m_contactEmail);
    mailForm->addRow(label(QStringLiteral("LblContactName"), QStringLiteral("Name:"), m_contactName), m_contactName);
    mailForm->addRow(label(QStringLiteral("LblSubject"), QStringLiteral("Betreff:"), m_subject), m_subject);
    mailForm->addRow(label(QStringLiteral("LblBody"), QStringLiteral("Text:"), m_body), m_body);
    auto *send = fields::named(new QPushButton(QStringLiteral("Email versenden")), QStringLiteral("BtnSendMail"));
    mailForm->addRow(QString(), send);
    m_pages->addTab(mailPage, QStringLiteral("Email Versand"));

    // The comment and the cancel button serve every page.
    m_comment = tagged(new QPlainTextEdit, QStringLiteral("MemComment"));
    m_comment->setMaximumHeight(90);
    layout->addWidget(label(QStringLiteral("LblComment"), QStringLiteral("Kommentar:"), m_comment));
    layout->addWidget(m_comment);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    layout->addWidget(buttons);

    connect(create, &QPushButton::clicked, this, &TFDataBackup::createFile);
    connect(m_upload, &QPushButton::clicked, this, &TFDataBackup::upload);
    connect(send, &QPushButton::clicked, this, &TFDataBackup::sendMail);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFDataBackup::reject);
    // The settings are loaded only after every tagged control exists, including those of the FTP
    // panel, so all of them are restored.
    loadSettings();
}

TFDataBackup::~TFDataBackup()
{
    // The settings are saved whenever the dialog is destroyed, including after a cancel.
    saveSettings();
}

void TFDataBackup::loadSettings()
{
    core::TOxaIniFile *ini = core::globalSettings();
    if (!ini)
        return;
    loadTaggedControls(*ini, section, 1);
    // The page open last time is restored, with the first page as the default.
    m_pages->setCurrentIndex(ini->readInteger(section, QStringLiteral("PgcDataBackup"), 0));
}

void TFDataBackup::saveSettings()
{
    core::TOxaIniFile *ini = core::globalSettings();
    if (!ini)
        return;
    saveTaggedControls(*ini, section, 1);
    ini->writeInteger(section, QStringLiteral("PgcDataBackup"), m_pages->currentIndex());
    // Older versions stored the FTP password in clear; it goes.
    ini->deleteKey(section, QStringLiteral("EFtpPassword"));
}

void TFDataBackup::createFile()
{
    QString file = m_file->text().trimmed();
    if (file.isEmpty()) {
        core::ShowStatusError(QStringLiteral("Bitte einen Dateinamen angeben."));
        return;
    }
    // Any other suffix is replaced by ".zip". For example, "C:/b/data.bak" becomes
    // "C:/b/data.zip", and a bare "backup" becomes "./backup.zip", because QFileInfo::path() gives
    // "." for it.
    if (QFileInfo(file).suffix().compare(u"zip", Qt::CaseInsensitive) != 0) {
        file = QFileInfo(file).path() + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".zip");
        m_file->setText(file);
    }
    // Overwrite is asked here. The options below can therefore always allow overwriting, because
    // the user has already agreed.
    if (QFileInfo::exists(file) && !yesNoQuestion(core::Format(safety::texts::fileExists(), file), this))
        return;
    saveSettings();
    safety::BackupOptions options;
    options.comment = m_comment->toPlainText();
    options.overwrite = true;
    // The backup runs under the status dialog, which supplies the progress. A failed result is
    // turned into a Status carrying its error.
    const core::Status st = TOxaStatusDlg::run(this, QString(), [&](core::Progress &progress) -> core::Status {
        auto r = safety::CreateBackup(m_dm.connection(), file, options, progress);
        return r ? core::Status() : core::Status(r.error());
    });
    // Success closes the dialog. A cancel is silent, and any other error is shown while the dialog
    // stays open for another try.
    if (st) {
        infoBox(safety::texts::backupCreated(), this);
        accept();
    } else if (st.error().code != core::Error::Cancelled) {
        warningBox(st.error().message, this);
    }
}

void TFDataBackup::upload()
{
    // The name is normalised before the server is checked, so the field is corrected even when
    // server() gives up.
    const QString remote = m_ftp->remoteName();
    const auto server = m_ftp->server();
    if (!server)
        return;
    saveSettings();
    safety::BackupOptions options;
    options.comment = m_comment->toPlainText();
    options.overwrite = true;
    const core::Status st = TOxaStatusDlg::run(this, QString(), [&](core::Progress &progress) -> core::Status {
        // The archive is made only on the first attempt. A retry after a failed transfer sends the
        // same file again without rebuilding it.
        if (!m_uploadArchiveMade) {
            auto made = safety::CreateBackup(m_dm.connection(), m_uploadArchive, options, progress);
            if (!made)
                return made.error();
            m_uploadArchiveMade = true;
        }
        return safety::UploadFile(*server, m_uploadArchive, remote, progress);
    });
    if (st) {
        // The password is kept only after a transfer succeeded, so a password that failed to log
        // in is not remembered.
        m_ftp->keepPassword(*server);
        infoBox(core::Format(safety::texts::transferred(), remote), this);
        accept();
    } else if (st.error().code != core::Error::Cancelled) {
        warningBox(st.error().message, this);
    }
}

void TFDataBackup::sendMail()
{
    saveSettings();
    const QString comment = m_comment->toPlainText();
    const core::Status st = TOxaStatusDlg::run(this, QString(), [&](core::Progress &progress) -> core::Status {
        // The backup is not sent here but put into the outbox with the recipient, subject, text
        // and comment.
        auto r = safety::QueueBackupMail(m_dm.connection(), m_outbox, m_contactEmail->text(), m_contactName->text(), m_subject->text(),
                                         m_body->toPlainText(), comment, progress);
        return r ? core::Status() : core::Status(r.error());
    });
    if (st) {
        // The dialog closes first, then the outbox opens with only the pending messages, so the
        // queued mail can be sent.
        accept();
        if (m_showOutbox)
            m_showOutbox();
    } else if (st.error().code != core::Error::Cancelled) {
        warningBox(st.error().message, this);
    }
}

} // namespace zirmel::ui
