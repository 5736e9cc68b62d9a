// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "safety/ftptransfer.h"

#include <QFileInfo>

namespace zirmel::safety {

using core::Error;
using core::TOxaFtpClient;

namespace {

// A cancel takes precedence over the client's last error and carries an empty message.
core::Status failure(const TOxaFtpClient &client)
{
    if (client.wasCancelled())
        return Error(Error::Cancelled, QString());
    return Error(Error::Failed, client.LastError());
}

// Runs one transfer between Connect and Disconnect.
core::Status transfer(const FtpServer &server, core::Progress &progress,
                      const std::function<bool(TOxaFtpClient &)> &step)
{
    TOxaFtpClient client;
    client.setSecurity(server.security);
    client.setCaFile(server.caFile);
    client.setProgress(&progress);
    // A failed connect returns at once, without calling Disconnect.
    if (!client.Connect(server.host, server.user, server.port, server.password))
        return failure(client);
    core::Status st;
    // The folder change runs first and the step only after it succeeds. The failure is read before
    // Disconnect, while the client's last error still holds.
    if (!client.ChangeDir(server.folder) || !step(client))
        st = failure(client);
    client.Disconnect();
    return st;
}

} // namespace

QString RemoteBackupName(const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return QStringLiteral("velmora_zm_backup.zip");
    const QFileInfo info(n);
    const QString suffix = info.suffix();
    // QFileInfo::suffix is the text after the last dot, so "club.backup.tar" becomes
    // "club.backup.zip"; a name without a dot just gets ".zip" added.
    return (suffix.isEmpty() ? n : n.left(n.size() - suffix.size() - 1)) + QStringLiteral(".zip");
}

core::Status UploadFile(const FtpServer &server, const QString &localFile, const QString &remoteName, core::Progress &progress)
{
    return transfer(server, progress, [&](TOxaFtpClient &c) { return c.Upload(localFile, remoteName); });
}

core::Status DownloadFile(const FtpServer &server, const QString &remoteName, const QString &localFile, core::Progress &progress)
{
    return transfer(server, progress, [&](TOxaFtpClient &c) { return c.Download(remoteName, localFile); });
}

} // namespace zirmel::safety
