// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/safety/tfdatarestore.h"

#include "core/oxainifile.h"
#include "core/statusline.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "safety/backuparchive.h"
#include "safety/ftptransfer.h"
#include "safety/restore.h"
#include "safety/safetytexts.h"
#include "ui/common/formfields.h"
#include "ui/core/controls.h"
#include "ui/core/uiservices.h"
#include "ui/reports/toxastatusdlg.h"
#include "ui/safety/ftpsettingspanel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

using fields::label;
using fields::tagged;

namespace {

const QString section = QStringLiteral("BACKUP");

// How many of the members a merge would overwrite with another person the question lists.
constexpr int listedConflicts = 15;

} // namespace

// Builds two source tabs, one for a file and one for FTP, and a restore panel that stays hidden
// until openArchive succeeds. When global settings exist, the tagged controls and the chosen tab
// come back from the shared section. Without them the file tab is shown first.
TFDataRestore::TFDataRestore(db::TDmoClub &dm, PasswordCache &passwords, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TFDataRestore"));
    setWindowTitle(QStringLiteral("Daten wiederherstellen"));
    auto *layout = new QVBoxLayout(this);
    m_pages = fields::named(new QTabWidget, QStringLiteral("PgcDataRestore"));
    layout->addWidget(m_pages);

    auto *filePage = new QWidget;
    filePage->setObjectName(QStringLiteral("TsFile"));
    auto *fileForm = new QFormLayout(filePage);
    m_file = tagged(new FileEdit(FileEdit::OpenFile), QStringLiteral("EBackupFile"));
    m_file->setFilter(QStringLiteral("Backup - Dateien (*.zip)|*.zip|Alle Dateien (*.*)|*.*"));
    fileForm->addRow(label(QStringLiteral("LblBackupFile"), QStringLiteral("Datei:"), m_file), m_file);
    auto *loadButton = fields::named(new QPushButton(QStringLiteral("Datei laden")), QStringLiteral("BtnLoadFile"));
    fileForm->addRow(QString(), loadButton);
    m_pages->addTab(filePage, QStringLiteral("Aus Datei"));

    m_ftp = new FtpSettingsPanel(passwords);
    m_ftp->setObjectName(QStringLiteral("TsFtp"));
    auto *downloadButton = fields::named(new QPushButton(QStringLiteral("Download Datei")), QStringLiteral("BtnDownload"));
    m_ftp->form()->addRow(QString(), downloadButton);
    m_pages->addTab(m_ftp, QStringLiteral("FTP Download"));

    // The panel holds the archive's time, its comment and the mode choice. Its cancel button only
    // hides it: m_archive stays loaded, but "Daten laden" cannot be reached again until another
    // archive is opened.
    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("PnlRestore"));
    auto *panel = new QVBoxLayout(m_panel);
    m_timestamp = fields::named(new QLabel, QStringLiteral("LblTimestamp"));
    m_comment = fields::named(new QPlainTextEdit, QStringLiteral("MemArchiveComment"));
    m_comment->setReadOnly(true);
    m_comment->setMaximumHeight(90);
    m_mode = tagged(new QComboBox, QStringLiteral("CBRestoreMode"));
    m_mode->addItems({QStringLiteral("Bestehende Daten vollständig ersetzen"), QStringLiteral("Nur Mitgliederdaten anpassen und ergänzen")});
    panel->addWidget(m_timestamp);
    panel->addWidget(m_comment);
    panel->addWidget(m_mode);
    auto *buttons = new QHBoxLayout;
    m_load = fields::named(new QPushButton(QStringLiteral("Daten laden")), QStringLiteral("BtnRestore"));
    auto *cancelPanel = fields::named(new QPushButton(QStringLiteral("Abbrechen")), QStringLiteral("BtnCancelRestore"));
    buttons->addStretch();
    buttons->addWidget(m_load);
    buttons->addWidget(cancelPanel);
    panel->addLayout(buttons);
    m_panel->hide();
    layout->addWidget(m_panel);

    connect(loadButton, &QPushButton::clicked, this, &TFDataRestore::loadFile);
    connect(downloadButton, &QPushButton::clicked, this, &TFDataRestore::download);
    connect(m_load, &QPushButton::clicked, this, &TFDataRestore::restore);
    connect(cancelPanel, &QPushButton::clicked, m_panel, &QWidget::hide);

    if (core::TOxaIniFile *ini = core::globalSettings()) {
        loadTaggedControls(*ini, section, 1);
        m_pages->setCurrentIndex(ini->readInteger(section, QStringLiteral("PgcDataRestore"), 0));
    }
}

TFDataRestore::~TFDataRestore()
{
    // Settings are written on every destruction of the form, so a window closed without restoring
    // still keeps its file name and FTP fields.
    saveSettings();
}

void TFDataRestore::saveSettings()
{
    core::TOxaIniFile *ini = core::globalSettings();
    if (!ini)
        return;
    saveTaggedControls(*ini, section, 1);
    ini->writeInteger(section, QStringLiteral("PgcDataRestore"), m_pages->currentIndex());
    // This runs after the tagged controls were written, so the section is left with no
    // EFtpPassword entry.
    ini->deleteKey(section, QStringLiteral("EFtpPassword"));
}

bool TFDataRestore::openArchive(const QString &path)
{
    // The archive is opened into a local first. m_archive is replaced only on success, so a
    // refused file never becomes the archive that restore() uses, and the panel is hidden in that
    // case.
    auto archive = std::make_unique<safety::BackupArchive>();
    if (auto st = archive->open(path); !st) {
        m_panel->hide();
        warningBox(st.error().message, this);
        return false;
    }
    m_archive = std::move(archive);
    m_timestamp->setText(m_archive->timestampText());
    m_comment->setPlainText(m_archive->info().comment());
    m_panel->show();
    // Enter then triggers "Daten laden", and the focus lands on the mode so that the
    // replace-or-merge choice is seen before loading.
    m_load->setDefault(true);
    m_mode->setFocus();
    return true;
}

void TFDataRestore::loadFile()
{
    // The path is trimmed, so a field holding only spaces counts as empty and gives a status-line
    // error instead of a message box.
    const QString file = m_file->text().trimmed();
    if (file.isEmpty()) {
        core::ShowStatusError(QStringLiteral("Bitte eine Datei angeben."));
        return;
    }
    openArchive(file);
}

void TFDataRestore::download()
{
    const QString remote = m_ftp->remoteName();
    const auto server = m_ftp->server();
    // When the panel gives no server, nothing happens here.
    if (!server)
        return;
    saveSettings();
    // Every download uses this same name inside the form's temporary directory, so a second
    // download overwrites the first. The file lives as long as the form.
    const QString local = m_temp.filePath(QStringLiteral("$velmora_backup.zip"));
    const core::Status st = TOxaStatusDlg::run(this, QString(), [&](core::Progress &progress) {
        return safety::DownloadFile(*server, remote, local, progress);
    });
    // Cancelling in the status dialog ends silently; any other failure is shown. Either way the
    // current panel and archive stay as they were.
    if (!st) {
        if (st.error().code != core::Error::Cancelled)
            warningBox(st.error().message, this);
        return;
    }
    // The password is kept only after a download that worked.
    m_ftp->keepPassword(*server);
    openArchive(local);
}

void TFDataRestore::restore()
{
    // Without an opened archive or an open data module the button does nothing.
    if (!m_archive || !m_dm.isOpen())
        return;
    saveSettings();
    // Index 1 is "Nur Mitgliederdaten anpassen und ergänzen"; index 0 replaces all data.
    const bool merge = m_mode->currentIndex() == 1;
    if (merge) {
        // Conflicts are looked up on the still-open connection, before anything is closed. A
        // failed lookup stops the restore with the data untouched.
        auto conflicts = safety::FindMergeConflicts(m_dm.connection(), *m_archive);
        if (!conflicts) {
            warningBox(conflicts.error().message, this);
            return;
        }
        if (!conflicts->isEmpty()) {
            QStringList lines;
            // At most listedConflicts lines are listed. For example, 20 conflicts give 15 lines
            // followed by "… (20)", which carries the full count.
            for (int i = 0; i < conflicts->size() && i < listedConflicts; ++i)
                lines << QStringLiteral("%1: %2  →  %3").arg(conflicts->at(i).memberId).arg(conflicts->at(i).stored, conflicts->at(i).archive);
            if (conflicts->size() > listedConflicts)
                lines << QStringLiteral("… (%1)").arg(conflicts->size());
            // Answering No returns before the module is closed, so nothing has changed.
            if (!yesNoQuestion(QStringLiteral("Diese Mitglieder haben in der Sicherung einen anderen Namen oder ein anderes Geburtsdatum "
                                              "und würden überschrieben:\n\n")
                                   + lines.join(u'\n') + QStringLiteral("\n\nTrotzdem übernehmen?"),
                               this))
                return;
        }
    }
    // The module's tables hold copies of the rows: they close for the restore and open again.
    const QString path = m_dm.fileName();
    // The path was read before closing. A failed close is only reported, and the restore still
    // goes on.
    if (auto st = m_dm.Close(); !st)
        warningBox(st.error().message, this);
    // The restore works on its own connection to the same file, opened inside the status dialog. A
    // failed open returns its status as the dialog's result.
    const core::Status st = TOxaStatusDlg::run(this, QString(), [&](core::Progress &progress) -> core::Status {
        BusyCursor busy;
        db::TOxaADOConnection c;
        if (auto opened = db::OpenClubDatabase(c, path); !opened)
            return opened;
        if (merge) {
            auto r = safety::MergeMembers(c, *m_archive, progress);
            return r ? core::Status() : core::Status(r.error());
        }
        auto r = safety::RestoreFull(c, *m_archive, progress);
        return r ? core::Status() : core::Status(r.error());
    });
    // The module is reopened whether the restore worked, failed or was cancelled. If reopening
    // fails, its message replaces the restore's outcome and the window stays open.
    const core::Status reopened = m_dm.Open(path);
    if (!reopened) {
        warningBox(reopened.error().message, this);
        return;
    }
    // Only a success closes the window. A cancel is silent, and other failures show describe()
    // rather than message.
    if (st) {
        infoBox(safety::texts::restored(), this);
        accept();
    } else if (st.error().code != core::Error::Cancelled) {
        warningBox(st.error().describe(), this);
    }
}

} // namespace zirmel::ui
