// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zirmel::db {
class TDmoClub;
class TOxaADOConnection;
}

namespace zirmel::safety {

class Outbox;

struct MemberMailResult
{
    int queued = 0;
    QList<int> withoutAddress;      // MEMBERSID of the chosen members without an e-mail address
};

// Queues one message to every member a filter reference chooses (each person once, without
// family collection) that has an e-mail address; the others are listed. All messages or none
// are queued. Progress: line 1 the member's name.
core::Result<MemberMailResult> QueueMemberMails(db::TDmoClub &module, Outbox &outbox, const QString &filterReference,
                                                const QString &subject, const QString &body,
                                                core::Progress &progress = core::noProgress());

// The address blocks (with the name) of the members ids, in that order, for letters.
core::Result<QStringList> MemberAddressBlocks(db::TDmoClub &module, const QList<int> &ids);

struct MailBackupResult
{
    QString archive;    // the archive in the attachment folder
    int outboxId = 0;
};

// A backup into the outbox's attachment folder (see MailBackupName), queued as the attachment of
// a message to address. A failure or a cancel leaves neither archive nor message.
core::Result<MailBackupResult> QueueBackupMail(db::TOxaADOConnection &connection, Outbox &outbox, const QString &address,
                                               const QString &name, const QString &subject, const QString &body,
                                               const QString &comment, core::Progress &progress = core::noProgress());

} // namespace zirmel::safety
