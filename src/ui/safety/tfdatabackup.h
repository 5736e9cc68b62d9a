// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <QTemporaryDir>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::safety {
class Outbox;
}

namespace zirmel::ui {

class FtpSettingsPanel;
class PasswordCache;
class FileEdit;

// "Datensicherung erstellen": the club database into a zip archive, as a file, onto an FTP
// server or as an e-mail through the outbox. Each runs in the status dialog; the window closes
// when the archive is made (and sent), else it stays for another try. An FTP upload makes its
// archive once per window: a second attempt sends the same archive.
class TFDataBackup : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFDataBackup")
public:
    // showOutbox opens the outbox for sending (after an e-mail backup).
    TFDataBackup(db::TDmoClub &dm, safety::Outbox &outbox, PasswordCache &passwords, std::function<void()> showOutbox,
                 QWidget *parent = nullptr);
    ~TFDataBackup() override;

    QTabWidget *pages() const { return m_pages; }
    FileEdit *fileField() const { return m_file; }
    QPlainTextEdit *commentField() const { return m_comment; }
    FtpSettingsPanel *ftpPanel() const { return m_ftp; }
    QPushButton *uploadButton() const { return m_upload; }

    // The buttons' operations.
    void createFile();
    void upload();
    void sendMail();
    // The archive an upload sends; empty before one was made.
    QString uploadArchive() const { return m_uploadArchiveMade ? m_uploadArchive : QString(); }

private:
    void saveSettings();
    void loadSettings();

    db::TDmoClub &m_dm;
    safety::Outbox &m_outbox;
    std::function<void()> m_showOutbox;
    QTabWidget *m_pages = nullptr;
    FileEdit *m_file = nullptr;
    QPlainTextEdit *m_comment = nullptr;
    FtpSettingsPanel *m_ftp = nullptr;
    QPushButton *m_upload = nullptr;
    QLineEdit *m_contactEmail = nullptr;
    QLineEdit *m_contactName = nullptr;
    QLineEdit *m_subject = nullptr;
    QPlainTextEdit *m_body = nullptr;
    QTemporaryDir m_temp;
    QString m_uploadArchive;
    bool m_uploadArchiveMade = false;
};

} // namespace zirmel::ui
