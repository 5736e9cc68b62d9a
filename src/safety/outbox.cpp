// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "safety/outbox.h"

#include "core/mailmessage.h"
#include "db/oxaadoconnection.h"
#include "safety/safetytexts.h"

#include <QDir>
#include <QFileInfo>

namespace zirmel::safety {

using core::Error;

namespace {

// The nine columns in the order messageOf reads them. Messages and Message append a where or order
// by clause directly after the table name, each starting with a space.
const QString selectColumns = QStringLiteral("select OUTBOXID, TOEMAIL, TONAME, SUBJECT, BODY, ATTACHMENTS, CREATEDATE, SENDDATE, STATUS from OUTBOX");

// Copies the row under the dataset's current position into an OutboxMessage. The caller moves the
// cursor, so this never advances it.
OutboxMessage messageOf(const db::TOxaADODataset &q)
{
    OutboxMessage m;
    m.id = q.asInteger(QStringLiteral("OUTBOXID"));
    m.toEmail = q.asString(QStringLiteral("TOEMAIL"));
    m.toName = q.asString(QStringLiteral("TONAME"));
    m.subject = q.asString(QStringLiteral("SUBJECT"));
    m.body = q.asString(QStringLiteral("BODY"));
    m.attachments = q.asString(QStringLiteral("ATTACHMENTS"));
    m.created = q.asDateTime(QStringLiteral("CREATEDATE"));
    m.sent = q.asDateTime(QStringLiteral("SENDDATE"));
    m.status = q.asInteger(QStringLiteral("STATUS"));
    return m;
}

} // namespace

// Splits ATTACHMENTS on ";" and keeps each item trimmed. Items made only of spaces are dropped:
// SkipEmptyParts alone would keep them. Example: "+a.pdf; ;C:/b.txt ;" gives "+a.pdf" and
// "C:/b.txt".
QStringList OutboxMessage::attachmentItems() const
{
    QStringList items;
    for (const QString &item : attachments.split(u';', Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

// An empty attachmentFolder falls back to the database's own folder. The status of
// SetAttachmentFolder is dropped, but m_folder is set before the folder is created, so the outbox
// keeps its folder even when mkpath fails.
Outbox::Outbox(db::TOxaADOConnection &connection, const QString &attachmentFolder) : m_connection(&connection)
{
    const QString folder = attachmentFolder.isEmpty() ? attachmentFolderOf(connection.fileName()) : attachmentFolder;
    (void)SetAttachmentFolder(folder);
}

// completeBaseName drops only the last suffix. Example: "/data/club.v1.db" gives
// "/data/club.v1-attach/".
QString Outbox::attachmentFolderOf(const QString &databasePath)
{
    const QFileInfo info(databasePath);
    return info.absolutePath() + u'/' + info.completeBaseName() + QStringLiteral("-attach/");
}

// cleanPath removes a trailing slash and doubled separators, so m_folder ends in exactly one "/".
// AttachmentPath appends item names straight onto it. Example: "C:/x//attach/" becomes
// "C:/x/attach/". mkpath also succeeds when the folder already exists.
core::Status Outbox::SetAttachmentFolder(const QString &path)
{
    m_folder = QDir::cleanPath(path) + u'/';
    if (!QDir().mkpath(m_folder))
        return Error(Error::Failed, QStringLiteral("The attachment folder cannot be created: %1").arg(m_folder)).at(m_folder);
    return {};
}

// Without a connection, or when the connection has no file name, the current directory stands in
// for the database's folder.
QString Outbox::testFile() const
{
    const QString db = m_connection ? m_connection->fileName() : QString();
    return (db.isEmpty() ? QDir::currentPath() : QFileInfo(db).absolutePath()) + QStringLiteral("/Velmora_mail.txt");
}

// Each public database method calls this first. A default-constructed outbox has no connection and
// fails here instead of dereferencing a null pointer.
core::Status Outbox::checkOpen() const
{
    if (!m_connection || !m_connection->isOpen())
        return Error(Error::Failed, QStringLiteral("The database is not open."));
    return {};
}

// The address is validated trimmed and stored trimmed. Name, subject and attachments are only
// checked for control characters and are stored as given. The body is not checked, because it may
// hold line breaks.
core::Result<int> Outbox::QueueMail(const QString &address, const QString &name, const QString &attachments,
                                    const QString &body, const QString &subject)
{
    if (auto st = checkOpen(); !st)
        return st.error();
    // The error is BadInput and also carries the column name in field, so a caller can point at
    // the offending input.
    auto refuse = [](const QString &field, const QString &what) {
        Error e(Error::BadInput, QStringLiteral("The message is not queued: %1 %2.").arg(field, what));
        e.field = field;
        return e;
    };
    if (!core::mail::isValidAddress(address.trimmed()))
        return refuse(QStringLiteral("TOEMAIL"), QStringLiteral("is no e-mail address"));
    // The first failing field is reported, checked in the order name, subject, attachments.
    for (const auto &[field, text] : {std::pair{QStringLiteral("TONAME"), name}, std::pair{QStringLiteral("SUBJECT"), subject},
                                      std::pair{QStringLiteral("ATTACHMENTS"), attachments}})
        if (core::mail::hasControlCharacters(text))
            return refuse(field, QStringLiteral("holds a line break or a control character"));
    // The new id and the insert share one transaction. Every failure after this point returns
    // before commit is reached.
    db::Transaction tx(*m_connection);
    if (!tx.started())
        return tx.started().error();
    // The key comes from the counter OXA_GLOBAL_UID. RestoreFull's counter repair only raises this
    // counter for OUTBOX, so it never hands out a key already in the table.
    auto id = m_connection->NextId(QStringLiteral("OXA_GLOBAL_UID"));
    if (!id)
        return id.error();
    // STATUS is the literal 0 (Queued). SENDDATE is left out, so it stays unset until Send records
    // an attempt.
    auto r = m_connection->ExecSQL(
        QStringLiteral("insert into OUTBOX (OUTBOXID,TOEMAIL,TONAME,SUBJECT,BODY,ATTACHMENTS,CREATEDATE,STATUS) "
                       "values (:PID,:PTOEMAIL,:PTONAME,:PSUBJECT,:PBODY,:PATTACHMENTS,:PCREATEDATE,0)"),
        {{QStringLiteral("PID"), *id}, {QStringLiteral("PTOEMAIL"), address.trimmed()}, {QStringLiteral("PTONAME"), name},
         {QStringLiteral("PSUBJECT"), subject}, {QStringLiteral("PBODY"), body}, {QStringLiteral("PATTACHMENTS"), attachments},
         {QStringLiteral("PCREATEDATE"), core::DateValue::now().days()}});
    if (!r)
        return r.error();
    // The new OUTBOXID is returned only after the commit succeeded.
    if (auto st = tx.commit(); !st)
        return st.error();
    return *id;
}

// Queued and failed rows are both pending: every STATUS other than 1 (Sent) is counted.
core::Result<int> Outbox::PendingCount()
{
    if (auto st = checkOpen(); !st)
        return st.error();
    auto n = m_connection->SelectValue(QStringLiteral("select count(*) as ANZ from OUTBOX where STATUS <> 1"), QString(), 0);
    if (!n)
        return n.error();
    return n->toInt();
}

// With all, every row is listed, latest SENDDATE first. Otherwise only rows not sent are listed,
// latest CREATEDATE first. Ties are ordered by TONAME.
core::Result<QList<OutboxMessage>> Outbox::Messages(bool all)
{
    if (auto st = checkOpen(); !st)
        return st.error();
    auto q = m_connection->NewQuery(selectColumns + (all ? QStringLiteral(" order by SENDDATE desc,TONAME, CREATEDATE")
                                                         : QStringLiteral(" where STATUS <> 1 order by CREATEDATE desc,TONAME")));
    if (auto st = q->open(); !st)
        return st.error();
    QList<OutboxMessage> list;
    // An empty result gives an empty list, not an error.
    for (; !q->eof(); q->next())
        list.append(messageOf(*q));
    q->close();
    return list;
}

// A missing id gives NotFound, which Send treats as a message deleted in the meantime and skips.
core::Result<OutboxMessage> Outbox::Message(int id)
{
    if (auto st = checkOpen(); !st)
        return st.error();
    auto q = m_connection->NewQuery(selectColumns + QStringLiteral(" where OUTBOXID = :PID"));
    q->setParam(QStringLiteral("PID"), id);
    if (auto st = q->open(); !st)
        return st.error();
    if (q->eof())
        return Error(Error::NotFound, QStringLiteral("There is no message %1 in the outbox.").arg(id));
    OutboxMessage m = messageOf(*q);
    q->close();
    return m;
}

// Returns the affected-row count that ExecSQL reports. It is a single statement, so no transaction
// is opened.
core::Result<int> Outbox::DeleteByStatus(int status)
{
    if (auto st = checkOpen(); !st)
        return st.error();
    return m_connection->ExecSQL(QStringLiteral("delete from OUTBOX where STATUS = :PSTATUS"), {{QStringLiteral("PSTATUS"), status}});
}

// All deletes run in one transaction, so a failing delete returns before commit. An id with no row
// adds 0, and a repeated id deletes nothing the second time. The count can therefore be smaller
// than ids.size().
core::Result<int> Outbox::DeleteIds(const QList<int> &ids)
{
    if (auto st = checkOpen(); !st)
        return st.error();
    db::Transaction tx(*m_connection);
    if (!tx.started())
        return tx.started().error();
    int n = 0;
    for (int id : ids) {
        auto r = m_connection->ExecSQL(QStringLiteral("delete from OUTBOX where OUTBOXID = :PID"), {{QStringLiteral("PID"), id}});
        if (!r)
            return r.error();
        n += *r;
    }
    if (auto st = tx.commit(); !st)
        return st.error();
    return n;
}

// Items without "+" are returned unchanged and unchecked. Only "+" items are confined to the
// folder.
QString Outbox::AttachmentPath(const QString &item) const
{
    if (!item.startsWith(u'+'))
        return item;
    const QString name = item.mid(1);
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/');
    // A textual check comes first, with backslashes read as slashes: an empty name, an absolute
    // name or any ".." component is refused. Example: "+sub\\..\\x" splits into "sub", "..", "x"
    // and is refused.
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || parts.contains(QStringLiteral("..")))
        return QString();
    // cleanPath also folds "." components; m_folder already ends with "/".
    const QString path = QDir::cleanPath(m_folder + name);
    // A link in the folder must not lead out of it either.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist. For such a path this check is
    // passed over, and Send reports the file as unreadable instead.
    const QString folder = QFileInfo(m_folder).canonicalFilePath();
    // The appended "/" keeps a sibling folder such as "attach2" from counting as inside "attach".
    if (!canonical.isEmpty() && !folder.isEmpty() && !canonical.startsWith(folder + u'/'))
        return QString();
    return path;
}

// Callers check the connection beforehand. SENDDATE is set to now on every attempt, whether it
// succeeded or failed.
core::Status Outbox::setStatus(int id, int status)
{
    auto r = m_connection->ExecSQL(QStringLiteral("update OUTBOX set STATUS = :PSTATUS, SENDDATE = :PSENDDATE where OUTBOXID = :PID"),
                                   {{QStringLiteral("PSTATUS"), status},
                                    {QStringLiteral("PSENDDATE"), core::DateValue::now().days()},
                                    {QStringLiteral("PID"), id}});
    if (!r)
        return r.error();
    return {};
}

// One SMTP client is configured for the whole run. Recipients, body and attachments are cleared
// before each message.
core::Result<QList<SendOutcome>> Outbox::Send(const QList<int> &ids, const MailServer &server, core::Progress &progress,
                                              const std::function<bool(const OutboxMessage &, const QString &)> &onFailure)
{
    if (auto st = checkOpen(); !st)
        return st.error();
    progress.setText(texts::sendingMails());
    core::TOxaSMTP smtp;
    smtp.SetSender(server.fromEmail, server.fromName);
    smtp.SetHost(server.host);
    smtp.SetPort(server.port);
    smtp.SetUserId(server.userId);
    smtp.SetPassword(server.password);
    smtp.SetSecurity(server.security);
    smtp.SetCaFile(server.caFile);
    smtp.setTestFile(testFile());
    smtp.setTestDelay(server.testDelayMs);
    smtp.setProgress(&progress);
    QList<SendOutcome> outcomes;
    for (int id : ids) {
        // Cancel is checked only between messages. A message already handed to the client is
        // finished and its status written.
        if (progress.cancelled())
            break;
        // Each message is read afresh, so status changes made since the ids were chosen are
        // respected. A deleted message is skipped. Any other read error ends the run and returns
        // only that error; statuses already written stay.
        auto message = Message(id);
        if (!message) {
            if (message.error().code == Error::NotFound)
                continue;
            return message.error();
        }
        // Sent messages are skipped without an outcome. Failed ones are tried again.
        if (message->status == OutboxMessage::Sent)
            continue;
        progress.setDetail(message->toName);
        smtp.ClearRecipients();
        smtp.ClearBody();
        smtp.ClearAttachments();
        smtp.AddRecipient(message->toEmail, message->toName);
        smtp.SetSubject(message->subject);
        // The body is split on LF and every CR removed, so CR LF and LF give the same lines.
        for (const QString &line : message->body.split(u'\n'))
            smtp.AddBodyLine(QString(line).remove(u'\r'));
        QString error;
        // The first refused or missing attachment ends the loop. The message is then not sent, and
        // its status becomes Failed with that error.
        for (const QString &item : message->attachmentItems()) {
            const QString path = AttachmentPath(item);
            if (path.isEmpty()) {
                error = QStringLiteral("The attachment %1 lies outside the attachment folder.").arg(item);
                break;
            }
            if (!QFileInfo(path).isFile()) {
                error = QStringLiteral("The attachment cannot be read: %1").arg(path);
                break;
            }
            smtp.AddAttachment(path);
        }
        // Short-circuit: smtp.Send runs only when every attachment was accepted.
        const bool ok = error.isEmpty() && smtp.Send();
        // The client's error text is used only when no attachment error came first.
        if (!ok && error.isEmpty())
            error = smtp.ErrorText;
        const int status = ok ? OutboxMessage::Sent : OutboxMessage::Failed;
        // Written at once: a crash after this message does not send it again.
        if (auto st = setStatus(id, status); !st)
            return st.error();
        outcomes.append({id, status, error});
        // When onFailure returns false, the run stops after this message's status and outcome are
        // saved. Without onFailure, failures never stop the run.
        if (!ok && onFailure && !onFailure(*message, error))
            break;
    }
    // Both progress lines are cleared after a normal end, a cancel or a stop by onFailure. The
    // early error returns leave them as they are.
    progress.setText(QString());
    progress.setDetail(QString());
    return outcomes;
}

} // namespace zirmel::safety
