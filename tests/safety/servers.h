// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace zirmel::test {

// A self-signed certificate for 127.0.0.1 made in folder (cert.pem, key.pem); false when it
// could not be made.
bool makeCertificate(const QString &folder);
QString certificateFile(const QString &folder);
QString keyFile(const QString &folder);

// A free TCP port on 127.0.0.1 (for servers that cannot pick one themselves).
int freePort();

// A test server (a Python script of tests/safety) on 127.0.0.1 for the lifetime of the object.
// Its output goes to a file in its folder, never to the test runner's pipes; it is killed when
// the object goes, also when the test fails.
class ScriptServer
{
public:
    ScriptServer(const QString &script, const QStringList &arguments, const QString &readyFile, const QString &logFile);
    ~ScriptServer();
    ScriptServer(const ScriptServer &) = delete;
    ScriptServer &operator=(const ScriptServer &) = delete;
    bool isRunning() const { return m_ready; }

private:
    QProcess *m_process = nullptr;
    bool m_ready = false;
};

// An FTP server with one account over root (plain, or FTPS when certFolder holds a
// certificate). Files beside root control it (see ftpserver.py).
class FtpServer
{
public:
    FtpServer(const QString &root, const QString &user, const QString &password, const QString &certFolder = QString());
    bool isRunning() const { return m_server && m_server->isRunning() && m_port > 0; }
    int port() const { return m_port; }

private:
    std::unique_ptr<ScriptServer> m_server;
    int m_port = 0;
};

// A mail sink storing every message in folder (see smtpserver.py); with a user, STARTTLS and a
// login are demanded.
class SmtpServer
{
public:
    SmtpServer(const QString &folder, const QString &user = QString(), const QString &password = QString(),
               const QString &certFolder = QString());
    bool isRunning() const { return m_server && m_server->isRunning(); }
    int port() const { return m_port; }
    // The messages received so far (NNN.eml), in order.
    QStringList messages() const;
    // The envelope recipients of message n (1-based).
    QStringList recipients(int n) const;

private:
    QString m_folder;
    std::unique_ptr<ScriptServer> m_server;
    int m_port = 0;
};

} // namespace zirmel::test
