// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/safety/ftpsettingspanel.h"

#include "core/statusline.h"
#include "ui/common/formfields.h"
#include "ui/core/controls.h"
#include "ui/core/uiservices.h"
#include "ui/safety/passwordcache.h"
#include "ui/core/toxafsysteminfo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>

namespace zirmel::ui {

using fields::label;
using fields::tagged;

FtpSettingsPanel::FtpSettingsPanel(PasswordCache &passwords, QWidget *parent) : QWidget(parent), m_passwords(passwords)
{
    m_form = new QFormLayout(this);
    m_host = tagged(new QLineEdit, QStringLiteral("EFtpHost"));
    m_port = tagged(new QLineEdit(QStringLiteral("21")), QStringLiteral("EFtpPort"));
    // The validator accepts 1 to 65535 but still lets the field be empty or partly typed. server()
    // then falls back to 21.
    m_port->setValidator(new QIntValidator(1, 65535, m_port));
    m_user = tagged(new QLineEdit, QStringLiteral("EFtpUsername"));
    // Not tagged: a password is never stored.
    m_password = fields::named(new QLineEdit, QStringLiteral("EFtpPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_folder = tagged(new QLineEdit, QStringLiteral("EFtpRemoteDir"));
    m_fileName = tagged(new QLineEdit, QStringLiteral("EFtpFilename"));
    // The placeholder shows the name RemoteBackupName gives for an empty field, which is the name
    // used when nothing is typed.
    m_fileName->setPlaceholderText(safety::RemoteBackupName(QString()));
    m_security = tagged(new QComboBox, QStringLiteral("CBFtpSecurity"));
    // The order matters: server() maps index 1 to plain FTP and every other index to TLS.
    m_security->addItems({QStringLiteral("FTPS (verschlüsselt)"), QStringLiteral("FTP (unverschlüsselt)")});
    m_caFile = tagged(new FileEdit(FileEdit::OpenFile), QStringLiteral("EFtpCaFile"));
    m_caFile->setFilter(QStringLiteral("Zertifikate (*.pem *.crt)|*.pem;*.crt|Alle Dateien (*.*)|*.*"));
    m_caFile->setToolTip(QStringLiteral("Leer: die Zertifikate des Systems"));
    // The label starts polling in its constructor. Stopping it here means a panel built on a
    // hidden tab does not poll until showEvent.
    m_online = new TOxaOnlineLabel;
    // The poller runs while the page is shown.
    m_online->stopPolling();
    m_form->addRow(label(QStringLiteral("LblFtpHost"), QStringLiteral("Host oder URL:"), m_host), m_host);
    m_form->addRow(label(QStringLiteral("LblFtpPort"), QStringLiteral("Port:"), m_port), m_port);
    m_form->addRow(label(QStringLiteral("LblFtpUsername"), QStringLiteral("Benutzername:"), m_user), m_user);
    m_form->addRow(label(QStringLiteral("LblFtpPassword"), QStringLiteral("Passwort:"), m_password), m_password);
    m_form->addRow(label(QStringLiteral("LblFtpRemoteDir"), QStringLiteral("Verzeichnis:"), m_folder), m_folder);
    m_form->addRow(label(QStringLiteral("LblFtpFilename"), QStringLiteral("Dateiname:"), m_fileName), m_fileName);
    m_form->addRow(label(QStringLiteral("LblFtpSecurity"), QStringLiteral("Verbindung:"), m_security), m_security);
    m_form->addRow(label(QStringLiteral("LblFtpCaFile"), QStringLiteral("Zertifikate:"), m_caFile), m_caFile);
    m_form->addRow(QString(), m_online);
    // A kept password fills the field once the server and the user are known.
    auto fill = [this] {
        // A password already in the field, typed or filled before, is never replaced. The key uses
        // the host and user as typed; PasswordCache::key trims and lowercases only the host.
        if (m_password->text().isEmpty())
            m_password->setText(m_passwords.get(PasswordCache::key(QStringLiteral("ftp"), m_host->text(), m_user->text())));
    };
    // Both fields trigger the fill, so it works whichever of host and user is entered last.
    connect(m_host, &QLineEdit::editingFinished, this, fill);
    connect(m_user, &QLineEdit::editingFinished, this, fill);
}

void FtpSettingsPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // This repeats the fill for host and user values that were restored from the settings, because
    // editingFinished never fired for them.
    if (m_password->text().isEmpty())
        m_password->setText(m_passwords.get(PasswordCache::key(QStringLiteral("ftp"), m_host->text(), m_user->text())));
    // Polling runs only while the panel is visible; hideEvent stops it again.
    m_online->startPolling();
}

void FtpSettingsPanel::hideEvent(QHideEvent *event)
{
    m_online->stopPolling();
    QWidget::hideEvent(event);
}

QString FtpSettingsPanel::remoteName()
{
    // The normalised name is written back, so the user sees the name that will actually be used on
    // the server.
    const QString name = safety::RemoteBackupName(m_fileName->text());
    m_fileName->setText(name);
    return name;
}

std::optional<safety::FtpServer> FtpSettingsPanel::server()
{
    safety::FtpServer s;
    s.host = m_host->text().trimmed();
    if (s.host.isEmpty()) {
        core::ShowStatusError(QStringLiteral("Bitte den FTP-Server angeben."));
        m_host->setFocus();
        return std::nullopt;
    }
    // toInt gives 0 for an empty or non-numeric field, so that case falls back to the standard FTP
    // port 21.
    s.port = m_port->text().toInt();
    if (s.port <= 0)
        s.port = 21;
    s.user = m_user->text().trimmed();
    s.folder = m_folder->text().trimmed();
    s.caFile = m_caFile->text().trimmed();
    // Only index 1 means plain FTP; any other index, including -1 for no selection, means TLS. The
    // warning comes before the password is asked for, so a refusal stops before any prompt.
    s.security = m_security->currentIndex() == 1 ? core::TOxaFtpClient::Security::None : core::TOxaFtpClient::Security::Tls;
    if (s.security == core::TOxaFtpClient::Security::None
        && !warningQuestion(QStringLiteral("Ohne Verschlüsselung gehen das Passwort und die Vereinsdaten lesbar über das Netz. Trotzdem fortfahren?"),
                            this))
        return std::nullopt;
    s.password = m_password->text();
    // A password is sought only when a user name is given, so an empty user goes on with an empty
    // password. ask() returns a kept password without showing a dialog; an empty answer counts as
    // cancelled.
    if (s.password.isEmpty() && !s.user.isEmpty()) {
        s.password = m_passwords.ask(this, PasswordCache::key(QStringLiteral("ftp"), s.host, s.user),
                                     QStringLiteral("Passwort für %1 auf %2:").arg(s.user, s.host));
        if (s.password.isEmpty())
            return std::nullopt;
        // The password is written into the field, so the next call does not look it up or ask
        // again.
        m_password->setText(s.password);
    }
    return s;
}

// The key is built from the server's trimmed host and user. An empty password makes set() forget
// that key instead of storing it.
void FtpSettingsPanel::keepPassword(const safety::FtpServer &server)
{
    m_passwords.set(PasswordCache::key(QStringLiteral("ftp"), server.host, server.user), server.password);
}

} // namespace zirmel::ui
