// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"

#include <QString>

#include <memory>

namespace zirmel::core {

// An FTP client over libcurl for backup archives: passive mode, binary transfers. Explicit TLS
// (FTPS: the login and the data are encrypted, the server's certificate verified) unless plain
// FTP is chosen. Each operation blocks; a progress, when attached, shows the transfer in its two
// lines and its cancel flag aborts any wait. Passwords travel only to libcurl, never into a URL
// or a message.
//
// Uploads go to NAME.part and are renamed to NAME once complete, so a broken upload leaves the
// last good file on the server; downloads go to a temporary file beside the target, which
// becomes the target only when complete.
class TOxaFtpClient
{
public:
    enum class Security { Tls, None };

    TOxaFtpClient();
    ~TOxaFtpClient();
    TOxaFtpClient(const TOxaFtpClient &) = delete;
    TOxaFtpClient &operator=(const TOxaFtpClient &) = delete;

    void setSecurity(Security security) { m_security = security; }
    Security security() const { return m_security; }
    // A file of CA certificates the server's certificate is checked against instead of the
    // system's; empty: the system's.
    void setCaFile(const QString &path) { m_caFile = path; }
    // Seconds to wait for the connection and for each answer of the server.
    void setTimeouts(int connectSeconds, int responseSeconds);
    // The status dialog of the running job (may be none).
    void setProgress(Progress *progress) { m_progress = progress; }

    // Logs in. host may carry an "ftp://" prefix.
    bool Connect(const QString &host, const QString &user, int port, const QString &password);
    void Disconnect();
    // Changes to folder ("." when empty): a path below the login folder, or from the root when
    // it starts with "/". Fails when the folder does not exist.
    bool ChangeDir(const QString &folder);
    // Sends the local file as remoteName into the current folder, replacing a file of that name.
    bool Upload(const QString &localFile, const QString &remoteName);
    // Receives remoteName of the current folder into localFile (replaced).
    bool Download(const QString &remoteName, const QString &localFile);

    // The text of the last failure: the client's and, when it answered, the server's words.
    // Empty after a cancel.
    QString LastError() const { return m_lastError; }
    bool wasCancelled() const { return m_cancelled; }

    // The name of the file an upload is written to before it is complete.
    static QString partName(const QString &remoteName) { return remoteName + QStringLiteral(".part"); }

    struct Session;     // the libcurl state of one login (ftpclient.cpp)

private:
    bool fail(const QString &message);
    bool perform(int kind);
    QString url(const QString &file) const;

    std::unique_ptr<Session> m_session;
    Security m_security = Security::Tls;
    QString m_caFile;
    int m_connectTimeout = 30;
    int m_responseTimeout = 60;
    Progress *m_progress = nullptr;
    QString m_host;
    int m_port = 21;
    QString m_folder;
    QString m_lastError;
    bool m_cancelled = false;
};

} // namespace zirmel::core
