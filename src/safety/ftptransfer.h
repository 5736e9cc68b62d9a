// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/ftpclient.h"
#include "core/progress.h"
#include "core/result.h"

#include <QString>

namespace zirmel::safety {

// Where backups go on an FTP server; the password only for this run.
struct FtpServer
{
    QString host;
    int port = 21;
    QString user;
    QString password;
    QString folder;             // empty: the login folder
    core::TOxaFtpClient::Security security = core::TOxaFtpClient::Security::Tls;
    QString caFile;             // empty: the system's certificates
};

// The remote name of a backup: "velmora_zm_backup.zip" when empty, else the name with its
// extension made ".zip".
QString RemoteBackupName(const QString &name);

// Connects, changes to the folder, sends the file as remoteName and disconnects. The server's
// file of that name is replaced only when the whole file arrived. A failure carries the client's
// and the server's text; a cancel is Error::Cancelled.
core::Status UploadFile(const FtpServer &server, const QString &localFile, const QString &remoteName,
                        core::Progress &progress = core::noProgress());
// The same the other way; a failed or cancelled download leaves no local file.
core::Status DownloadFile(const FtpServer &server, const QString &remoteName, const QString &localFile,
                          core::Progress &progress = core::noProgress());

} // namespace zirmel::safety
