// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/mailmessage.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QTimeZone>

#include <algorithm>

namespace zirmel::core::mail {

namespace {

constexpr qsizetype MaxLine = 76;

bool isAscii(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Characters that need a quoted string in a display name (RFC 5322 "specials").
bool needsQuotes(const QString &name)
{
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    return std::any_of(name.begin(), name.end(), [](QChar c) { return specials.contains(c); });
}

void appendBase64Lines(QByteArray &out, const QByteArray &data)
{
    // Empty data appends nothing, not even a line break. Example: 100 bytes give 136 base64
    // characters, written as one line of 76 and one of 60.
    const QByteArray b64 = data.toBase64();
    for (qsizetype i = 0; i < b64.size(); i += MaxLine) {
        out += b64.mid(i, MaxLine);
        out += "\r\n";
    }
}

QByteArray rfc2822Date(const QDateTime &when)
{
    // An invalid time means now.
    const QDateTime t = when.isValid() ? when : QDateTime::currentDateTime();
    // The offset is in minutes: one hour ahead gives "+0100", ninety minutes behind gives "-0130".
    const int offset = t.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(QChar(offset < 0 ? u'-' : u'+'))
                             .arg(qAbs(offset) / 60, 2, 10, QChar(u'0'))
                             .arg(qAbs(offset) % 60, 2, 10, QChar(u'0'));
    // The C locale keeps the day and month names in English whatever the system locale is.
    return (QLocale::c().toString(t, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + zone).toLatin1();
}

QByteArray contentTypeOf(const QString &fileName)
{
    // Only the suffix decides, compared without case; unknown suffixes are sent as generic binary.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"zip")
        return "application/zip";
    if (suffix == u"pdf")
        return "application/pdf";
    if (suffix == u"txt")
        return "text/plain";
    return "application/octet-stream";
}

// The file name parameter: plain when it is printable ASCII, else RFC 2231 (UTF-8, percent).
QByteArray fileNameParameter(const QString &name)
{
    // Quotes, backslashes and control characters would break the quoted form, so they force the
    // percent-encoded form as well.
    if (isAscii(name) && !name.contains(u'"') && !name.contains(u'\\') && !hasControlCharacters(name))
        return "filename=\"" + name.toLatin1() + '"';
    return "filename*=UTF-8''" + name.toUtf8().toPercentEncoding();
}

QByteArray boundary()
{
    // The "_" never occurs in base64 text, so the boundary cannot appear inside any part; two
    // random numbers in base 36 make it differ between messages.
    return "=_zirmel_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

} // namespace

bool hasControlCharacters(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // C0 controls, DEL, NEL and the Unicode line and paragraph separators all count.
        return u < 0x20 || u == 0x7f || u == 0x85 || u == 0x2028 || u == 0x2029;
    });
}

bool isValidAddress(const QString &address)
{
    static const QString forbidden = QStringLiteral("<>,;:\"()[]\\ ");
    // Addresses with other than ASCII characters would need SMTPUTF8, which is not offered.
    if (address.isEmpty() || address.size() > 254 || !isAscii(address) || hasControlCharacters(address))
        return false;
    if (std::any_of(address.begin(), address.end(), [](QChar c) { return forbidden.contains(c); }))
        return false;
    // Exactly one "@", with at least one character on each side: "a@b" passes, while "@b", "a@"
    // and "a@b@c" do not.
    const qsizetype at = address.indexOf(u'@');
    return at > 0 && at == address.lastIndexOf(u'@') && at < address.size() - 1;
}

QString checkAddress(const Address &a)
{
    // Returns a label naming the bad part for build()'s error text, or an empty string when both
    // parts pass.
    if (!isValidAddress(a.address))
        return QStringLiteral("the address");
    if (hasControlCharacters(a.name))
        return QStringLiteral("the name");
    return QString();
}

QByteArray encodeHeaderText(const QString &text)
{
    if (isAscii(text))
        return text.toLatin1();
    // Encoded words of at most 75 characters, each cut at a character boundary.
    static const QByteArray prefix = "=?UTF-8?B?";
    // 45 bytes give 60 base64 characters; with the 10-character prefix and the closing "?=", each
    // encoded word is at most 72 characters long.
    const qsizetype maxBytes = 45;  // 60 base64 characters
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // Every encoded word after the first goes on a continuation line, folded with CR LF and a
        // blank.
        if (!out.isEmpty())
            out += "\r\n ";
        out += prefix + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character, so no chunk ends in the middle of it.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray ch = text.mid(i, n).toUtf8();
        if (chunk.size() + ch.size() > maxBytes)
            flush();
        chunk += ch;
        i += n;
    }
    flush();
    return out;
}

QByteArray formatAddress(const Address &a)
{
    // The address is ASCII, which checkAddress in build() makes sure of before this runs.
    const QByteArray address = '<' + a.address.toLatin1() + '>';
    const QString name = a.name.trimmed();
    // Without a name the bare address is written, without angle brackets.
    if (name.isEmpty())
        return a.address.toLatin1();
    if (!isAscii(name))
        return encodeHeaderText(name) + ' ' + address;
    if (needsQuotes(name)) {
        QString quoted = name;
        // Backslashes are escaped first, so the backslashes added before quotes are not doubled
        // again.
        quoted.replace(u'\\', QStringLiteral("\\\\"));
        quoted.replace(u'"', QStringLiteral("\\\""));
        return '"' + quoted.toLatin1() + "\" " + address;
    }
    return name.toLatin1() + ' ' + address;
}

Result<QByteArray> build(const Message &message)
{
    auto refuse = [](const QString &field) {
        Error e(Error::BadInput, QStringLiteral("The message cannot be sent: %1 is not valid.").arg(field));
        e.field = field;
        return e;
    };
    // Every field is checked before any output is built, so an invalid message gives only an
    // error.
    if (const QString bad = checkAddress(message.from); !bad.isEmpty())
        return refuse(QStringLiteral("sender: ") + bad);
    if (message.to.isEmpty())
        return refuse(QStringLiteral("the recipient"));
    for (const Address &a : message.to)
        if (const QString bad = checkAddress(a); !bad.isEmpty())
            return refuse(QStringLiteral("recipient: ") + bad);
    if (hasControlCharacters(message.subject))
        return refuse(QStringLiteral("the subject"));
    if (hasControlCharacters(message.mailer))
        return refuse(QStringLiteral("the mailer"));

    QByteArray out;
    out += "Date: " + rfc2822Date(message.date) + "\r\n";
    out += "From: " + formatAddress(message.from) + "\r\n";
    // With more than one recipient, the header shows the sender's own address.
    out += "To: " + formatAddress(message.to.size() == 1 ? message.to.first() : message.from) + "\r\n";
    out += "Subject: " + encodeHeaderText(message.subject) + "\r\n";
    // The part of the sender's address after its "@", which checkAddress has made sure exists.
    const QString domain = message.from.address.mid(message.from.address.indexOf(u'@') + 1);
    // A random number and the current time in milliseconds, both in base 36.
    out += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '.' +
           QByteArray::number(QDateTime::currentMSecsSinceEpoch(), 36) + '@' + domain.toLatin1() + ">\r\n";
    if (!message.mailer.isEmpty())
        out += "X-Mailer: " + encodeHeaderText(message.mailer) + "\r\n";
    out += "MIME-Version: 1.0\r\n";

    QByteArray body;
    // Each body line ends with CR LF before the whole body is base64-encoded.
    for (const QString &line : message.bodyLines)
        body += line.toUtf8() + "\r\n";
    const QByteArray textHeaders = "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n";
    // Without attachments the text is the whole message body.
    if (message.attachments.isEmpty()) {
        out += textHeaders + "\r\n";
        appendBase64Lines(out, body);
        return out;
    }
    const QByteArray mark = boundary();
    // With attachments the text becomes the first part of a multipart message.
    out += "Content-Type: multipart/mixed; boundary=\"" + mark + "\"\r\n\r\n";
    out += "This is a message in MIME format.\r\n";
    out += "--" + mark + "\r\n" + textHeaders + "\r\n";
    appendBase64Lines(out, body);
    for (const QString &path : message.attachments) {
        QFile file(path);
        // Building stops at the first attachment that cannot be opened, and the text built so far
        // is dropped.
        if (!file.open(QIODevice::ReadOnly)) {
            Error e(Error::NotFound, QStringLiteral("The attachment cannot be read: %1 (%2)").arg(path, file.errorString()));
            e.at(path);
            return e;
        }
        const QString name = QFileInfo(path).fileName();
        out += "--" + mark + "\r\n";
        out += "Content-Type: " + contentTypeOf(name) + "\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; " + fileNameParameter(name) + "\r\n\r\n";
        appendBase64Lines(out, file.readAll());
        // A read error after a successful open also ends the build.
        if (file.error() != QFileDevice::NoError) {
            Error e(Error::Failed, QStringLiteral("The attachment cannot be read: %1 (%2)").arg(path, file.errorString()));
            e.at(path);
            return e;
        }
    }
    // The closing delimiter ends the multipart body.
    out += "--" + mark + "--\r\n";
    return out;
}

} // namespace zirmel::core::mail
