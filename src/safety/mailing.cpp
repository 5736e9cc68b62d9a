// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "safety/mailing.h"

#include "core/mailmessage.h"
#include "db/dmoclub.h"
#include "db/membertable.h"
#include "safety/backup.h"
#include "safety/outbox.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace zirmel::safety {

using core::Error;

// Queues one mail for each filtered member inside one transaction. The commit comes only after the
// loop, so a return for a cancel or a failed queue never commits.
core::Result<MemberMailResult> QueueMemberMails(db::TDmoClub &module, Outbox &outbox, const QString &filterReference,
                                                const QString &subject, const QString &body, core::Progress &progress)
{
    db::TMemberTable table(module);
    auto run = table.Run(filterReference, &progress);
    if (!run)
        return run.error();
    // A cancel during the member run ends the call before the transaction starts.
    if (run->cancelled)
        return Error(Error::Cancelled, QStringLiteral("Cancelled."));
    MemberMailResult result;
    db::Transaction tx(module.connection());
    if (!tx.started())
        return tx.started().error();
    // A member can turn up in several passes or entries; done makes sure each one is handled once,
    // the first time it is seen.
    QSet<int> done;
    table.StartPasses();
    while (table.NextPass())
        for (bool e = table.FirstEntry(); e; e = table.NextEntry())
            for (bool m = table.FirstMember(); m; m = table.NextMember()) {
                const int id = table.currentMemberId();
                if (done.contains(id))
                    continue;
                done.insert(id);
                // Cancel is checked once for each distinct member, before that member's mail is
                // queued.
                if (progress.cancelled())
                    return Error(Error::Cancelled, QStringLiteral("Cancelled."));
                const QString name = table.Value(QStringLiteral("@FULLNAME_FL"));
                progress.setText(name);
                const QString address = table.Email().trimmed();
                // A member without an address is listed by id in withoutAddress and is not treated
                // as an error.
                if (address.isEmpty()) {
                    result.withoutAddress.append(id);
                    continue;
                }
                auto queued = outbox.QueueMail(address, name, QString(), body, subject);
                if (!queued) {
                    Error failed = queued.error();
                    // The error's record names the member whose mail could not be queued.
                    failed.record = name;
                    return failed;
                }
                ++result.queued;
            }
    progress.setText(QString());
    if (auto st = tx.commit(); !st)
        return st.error();
    return result;
}

// Returns the address blocks in the order of ids. An id the query does not find is skipped, an id
// given twice yields its block twice, and an empty list returns at once without a query.
core::Result<QStringList> MemberAddressBlocks(db::TDmoClub &module, const QList<int> &ids)
{
    QStringList blocks;
    if (ids.isEmpty())
        return blocks;
    db::FilterReference reference;
    reference.empty = false;
    reference.kind = db::FilterReference::KindIds;
    reference.filterId = -1;
    QStringList list;
    for (int id : ids)
        list << QString::number(id);
    // The ids are joined with commas, so the ids 3 and 7 become "3,7".
    reference.memberIds = list.join(u',');
    db::TMemberTable table(module);
    auto run = table.Run(reference.text());
    if (!run)
        return run.error();
    QHash<int, QString> byId;
    table.StartPasses();
    while (table.NextPass())
        for (bool e = table.FirstEntry(); e; e = table.NextEntry())
            for (bool m = table.FirstMember(); m; m = table.NextMember())
                byId.insert(table.currentMemberId(), table.AddressBlock(true));
    for (int id : ids)
        if (byId.contains(id))
            blocks << byId.value(id);
    return blocks;
}

core::Result<MailBackupResult> QueueBackupMail(db::TOxaADOConnection &connection, Outbox &outbox, const QString &address,
                                               const QString &name, const QString &subject, const QString &body,
                                               const QString &comment, core::Progress &progress)
{
    // The archive is written into the outbox's attachment folder, so the call stops early when the
    // outbox has none.
    if (outbox.AttachmentFolder().isEmpty())
        return Error(Error::Failed, QStringLiteral("The outbox has no attachment folder."));
    // Checked before the backup runs, so that a wrong address costs no archive.
    if (!core::mail::isValidAddress(address.trimmed()) || core::mail::hasControlCharacters(name)
        || core::mail::hasControlCharacters(subject)) {
        Error e(Error::BadInput, QStringLiteral("The message is not queued: the address, the name or the subject is not valid."));
        e.field = QStringLiteral("TOEMAIL");
        return e;
    }
    MailBackupResult result;
    // MailBackupName picks a name not yet taken in the folder, and the default options leave
    // overwrite off, so an earlier backup of the same day is kept.
    result.archive = MailBackupName(outbox.AttachmentFolder(), QDate::currentDate());
    BackupOptions options;
    options.comment = comment;
    auto backup = CreateBackup(connection, result.archive, options, progress);
    if (!backup)
        return backup.error();
    // The attachment argument is "+" followed by the archive's file name.
    auto id = outbox.QueueMail(address, name, u'+' + QFileInfo(result.archive).fileName(), body, subject);
    if (!id) {
        // When the mail cannot be queued, its archive is removed again so that no unused
        // attachment stays in the folder.
        QFile::remove(result.archive);
        return id.error();
    }
    result.outboxId = *id;
    return result;
}

} // namespace zirmel::safety
