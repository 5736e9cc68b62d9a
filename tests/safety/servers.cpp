// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "safety/servers.h"

#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zirmel::test {

namespace {

// Resolves a helper script by name inside tests/safety of the source tree, where every Python
// helper used here is looked up.
QString script(const QString &name)
{
    return sourceDir() + QStringLiteral("/tests/safety/") + name;
}

} // namespace

QString certificateFile(const QString &folder)
{
    return folder + QStringLiteral("/cert.pem");
}

QString keyFile(const QString &folder)
{
    return folder + QStringLiteral("/key.pem");
}

// Runs makecert.py with both output streams discarded, so a failing script leaves no trace in the
// test log. Success needs all three: the script ends within 60 s, exits with 0, and the
// certificate file exists; the key file is not checked.
bool makeCertificate(const QString &folder)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral("/usr/bin/python3"), {script(QStringLiteral("makecert.py")), certificateFile(folder), keyFile(folder)});
    return p.waitForFinished(60000) && p.exitCode() == 0 && QFileInfo::exists(certificateFile(folder));
}

// Lets the kernel choose: binding a loopback socket to port 0 assigns a free port, which
// getsockname reads back before the socket is closed. Returns 0 when socket, bind or getsockname
// fails. The port is only known to be free at that moment, so another process may take it before
// the server binds it.
int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

ScriptServer::ScriptServer(const QString &name, const QStringList &arguments, const QString &readyFile, const QString &logFile)
{
    // A ready file left from an earlier run would otherwise count as ready before this server has
    // written anything.
    QFile::remove(readyFile);
    m_process = new QProcess;
    // The server's output must not hold the test runner's pipes.
    m_process->setStandardOutputFile(logFile);
    m_process->setStandardErrorFile(logFile, QIODevice::Append);
    m_process->start(QStringLiteral("/usr/bin/python3"), QStringList{script(name)} + arguments);
    if (!m_process->waitForStarted(10000))
        return;
    // Polls every 25 ms for at most 400 rounds (about 10 s) until the ready file is non-empty. It
    // stops early when the process has exited, so a script that dies on start leaves m_ready false
    // unless it wrote the file first.
    for (int i = 0; i < 400 && !m_ready; ++i) {
        QThread::msleep(25);
        m_ready = QFileInfo(readyFile).size() > 0;
        if (m_process->state() == QProcess::NotRunning)
            break;
    }
}

// Kill comes first, so a server that never became ready or ignores shutdown is still ended; the
// wait is bounded at 5 s.
ScriptServer::~ScriptServer()
{
    m_process->kill();
    m_process->waitForFinished(5000);
    delete m_process;
}

FtpServer::FtpServer(const QString &root, const QString &user, const QString &password, const QString &certFolder)
{
    QDir().mkpath(root);
    // The port file and the log go into the folder that holds root, so they are outside the tree
    // the server offers.
    const QString control = QFileInfo(root).absolutePath();
    const QString portFile = control + QStringLiteral("/ftp.port");
    QStringList args{root, portFile, user, password};
    if (!certFolder.isEmpty())
        args << certificateFile(certFolder) << keyFile(certFolder);
    m_server = std::make_unique<ScriptServer>(QStringLiteral("ftpserver.py"), args, portFile, control + QStringLiteral("/ftp.log"));
    // The ScriptServer constructor has already waited for the port file to be non-empty. When the
    // server failed, the text does not parse as a number and m_port stays 0, so isRunning()
    // reports false.
    m_port = QString::fromUtf8(readFile(portFile)).toInt();
}

SmtpServer::SmtpServer(const QString &folder, const QString &user, const QString &password, const QString &certFolder)
    : m_folder(folder)
{
    QDir().mkpath(folder);
    // aiosmtpd cannot start on port 0: a free port is chosen first.
    m_port = freePort();
    // With a user, the password, certificate and key follow, so certFolder must then name a folder
    // that holds a certificate.
    QStringList args{folder, QString::number(m_port)};
    if (!user.isEmpty())
        args << user << password << certificateFile(certFolder) << keyFile(certFolder);
    m_server = std::make_unique<ScriptServer>(QStringLiteral("smtpserver.py"), args, folder + QStringLiteral("/ready"),
                                              folder + QStringLiteral("/../smtp.log"));
}

QStringList SmtpServer::messages() const
{
    QStringList out;
    // Sorted by name, so with zero-padded names such as 001.eml the list is in arrival order.
    for (const QString &name : QDir(m_folder).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name))
        out << m_folder + u'/' + name;
    return out;
}

QStringList SmtpServer::recipients(int n) const
{
    // The envelope of message n is the zero-padded file, so n = 7 reads 007.env. Its first line is
    // skipped and the remaining lines are the recipients; empty lines are dropped, so an empty
    // file gives an empty list.
    const QString env = QString::fromUtf8(readFile(m_folder + QStringLiteral("/%1.env").arg(n, 3, 10, QChar(u'0'))));
    return env.split(u'\n', Qt::SkipEmptyParts).mid(1);
}

} // namespace zirmel::test
