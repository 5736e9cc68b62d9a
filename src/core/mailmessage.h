// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The e-mail format (RFC 5322 with MIME) of the messages the outbox sends.
namespace zirmel::core::mail {

struct Address
{
    QString address;    // "anna@example.org"
    QString name;       // may be empty
};

// True when the text holds a line break or another control character: such a text in a header
// would start a header of its own.
bool hasControlCharacters(const QString &text);
// A plain check of an address: ASCII, one "@" with a local part and a domain, no blank, no control
// character and none of the characters that end an address in a header (<>,;:"()[]\).
bool isValidAddress(const QString &address);
// "" when the address and name may go into a header; else what is wrong with which field
// ("the address", "the name").
QString checkAddress(const Address &a);

// A header word: ASCII text as it is, any other text as RFC 2047 encoded words (UTF-8, base64),
// folded so that no line grows beyond 76 characters.
QByteArray encodeHeaderText(const QString &text);
// "Name <address>" for a header: the name quoted or encoded as needed; the address alone when
// there is no name.
QByteArray formatAddress(const Address &a);

// A message ready to be sent. Attachments are files, read when the message is built.
struct Message
{
    Address from;
    QList<Address> to;          // the envelope's recipients
    QString subject;
    QStringList bodyLines;
    QStringList attachments;    // file paths
    QString mailer;             // the X-Mailer header
    QDateTime date;             // when not valid: now
};

// The whole message with CR LF line ends: the headers, then a text/plain UTF-8 body in base64,
// or a multipart/mixed message with the attachments in base64 when there are any. The "To"
// header names the recipient when there is one, else the sender (the others then stand only in
// the envelope). Fails naming the field when a header text holds a control character or an
// address is not one, and naming the file when an attachment cannot be read.
Result<QByteArray> build(const Message &message);

} // namespace zirmel::core::mail
