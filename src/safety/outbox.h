// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/progress.h"
#include "core/result.h"
#include "core/smtpclient.h"

#include <QList>
#include <QString>

#include <functional>

namespace zirmel::db {
class TOxaADOConnection;
}

namespace zirmel::safety {

// A row of the outbox.
struct OutboxMessage
{
    enum Status { Queued = 0, Sent = 1, Failed = 2 };

    int id = 0;
    QString toEmail;
    QString toName;
    QString subject;
    QString body;
    QString attachments;        // ";"-separated; "+name" lies in the attachment folder
    core::DateValue created;
    core::DateValue sent;       // the last attempt; not set before the first
    int status = Queued;

    QStringList attachmentItems() const;
};

// How the outbox reaches the mail server; the password only for this run.
struct MailServer
{
    QString host;                       // "$$$": the test mode (nothing is sent)
    int port = 0;                       // 0: the security's usual port
    QString userId;                     // with a user id the client logs in
    QString password;
    QString fromEmail;
    QString fromName;
    core::TOxaSMTP::Security security = core::TOxaSMTP::Security::StartTls;
    QString caFile;
    int testDelayMs = 1000;             // the pause after each message of the test mode
};

// What one send attempt did.
struct SendOutcome
{
    int id = 0;
    int status = OutboxMessage::Queued;
    QString error;
};

// The mail outbox: the table OUTBOX of the open database and its attachment folder (the
// database's name with "-attach" for its extension). Features queue their messages here; they
// are sent later through the mail server.
class Outbox
{
public:
    Outbox() = default;
    // On the open database with its attachment folder (the database's own when empty), which is
    // created.
    explicit Outbox(db::TOxaADOConnection &connection, const QString &attachmentFolder = QString());

    // Follows the open database; the attachment folder is set apart.
    void SetConnection(db::TOxaADOConnection *connection) { m_connection = connection; }
    db::TOxaADOConnection *connection() const { return m_connection; }
    // The folder with a trailing "/"; it is created (with its parents).
    core::Status SetAttachmentFolder(const QString &path);
    QString AttachmentFolder() const { return m_folder; }
    // The database's attachment folder: its file name with "-attach" for the extension.
    static QString attachmentFolderOf(const QString &databasePath);
    // The test mode's file: "Velmora_mail.txt" beside the database.
    QString testFile() const;

    // Queues one message (STATUS 0, now as CREATEDATE); its new OUTBOXID. A line break or other
    // control character in the address, the name or the subject, or an address that is none, is
    // refused naming the field, and nothing is queued.
    core::Result<int> QueueMail(const QString &address, const QString &name, const QString &attachments,
                                const QString &body, const QString &subject);
    // Messages not sent (STATUS <> 1).
    core::Result<int> PendingCount();
    // The unsent messages newest first, or all by send time.
    core::Result<QList<OutboxMessage>> Messages(bool all);
    core::Result<OutboxMessage> Message(int id);
    // Deletes the rows of a status; the number deleted.
    core::Result<int> DeleteByStatus(int status);
    core::Result<int> DeleteIds(const QList<int> &ids);

    // The file of an attachment item: "+name" in the attachment folder (never outside it), any
    // other item as the path it is. Empty when a "+" item points outside the folder.
    QString AttachmentPath(const QString &item) const;

    // Sends the messages of ids in that order, skipping sent ones. Each message's STATUS (1 sent,
    // 2 failed) and SENDDATE are written as soon as it was tried, so that a crash re-sends
    // nothing that went out. On a failure onFailure decides whether to go on (the warning
    // question); without one the run goes on. A cancel stops before the next message.
    // Progress: line 1 G/111, line 2 the recipient's name.
    core::Result<QList<SendOutcome>> Send(const QList<int> &ids, const MailServer &server, core::Progress &progress,
                                          const std::function<bool(const OutboxMessage &, const QString &error)> &onFailure = {});

private:
    core::Status checkOpen() const;
    core::Status setStatus(int id, int status);

    db::TOxaADOConnection *m_connection = nullptr;
    QString m_folder;
};

} // namespace zirmel::safety
