// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "safety/ftptransfer.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace zirmel::ui {

class PasswordCache;
class FileEdit;
class TOxaOnlineLabel;

// The FTP fields of the backup and the restore window: server, port, user, password (masked,
// kept only for this run), folder, file name, the choice of FTPS or plain FTP and the CA file,
// with the online indicator. The fields but the password are tagged controls of section BACKUP.
class FtpSettingsPanel : public QWidget
{
    Q_OBJECT
public:
    FtpSettingsPanel(PasswordCache &passwords, QWidget *parent = nullptr);

    QFormLayout *form() const { return m_form; }
    TOxaOnlineLabel *onlineLabel() const { return m_online; }
    QLineEdit *fileNameField() const { return m_fileName; }
    QLineEdit *passwordField() const { return m_password; }

    // The remote file name with its default and ".zip" (the field is updated).
    QString remoteName();
    // The server as filled in; the password from the field, the kept ones or asked. Empty when
    // the user cancelled (a warning for plain FTP, the password question) or the server is
    // missing.
    std::optional<safety::FtpServer> server();
    // After a transfer that logged in: the password is kept for this run.
    void keepPassword(const safety::FtpServer &server);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    PasswordCache &m_passwords;
    QFormLayout *m_form = nullptr;
    QLineEdit *m_host = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_folder = nullptr;
    QLineEdit *m_fileName = nullptr;
    QComboBox *m_security = nullptr;
    FileEdit *m_caFile = nullptr;
    TOxaOnlineLabel *m_online = nullptr;
};

} // namespace zirmel::ui
