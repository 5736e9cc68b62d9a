// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/smtpclient.h"

#include "core/curlsupport.h"
#include "core/environment.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

#include <cstring>

namespace zirmel::core {

namespace {

// State shared by the three libcurl callbacks through their user pointer; it lives on
// sendToServer's stack and must outlive curl_easy_perform.
struct Upload
{
    const QByteArray *data = nullptr;
    qsizetype offset = 0;
    Progress *progress = nullptr;
    QString lastReply;
};

size_t readMessage(char *buffer, size_t size, size_t count, void *user)
{
    auto *u = static_cast<Upload *>(user);
    // Copies at most size*count bytes from offset: a 10000-byte message read into 4096-byte
    // buffers gives 4096, 4096, 1808 and then 0, which ends the upload.
    const qsizetype n = std::min<qsizetype>(qsizetype(size * count), u->data->size() - u->offset);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, u->data->constData() + u->offset, size_t(n));
    u->offset += n;
    return size_t(n);
}

int progressOf(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *u = static_cast<Upload *>(user);
    // A non-zero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which sendToServer
    // turns into its cancellation text; without a Progress the transfer is never cancelled here.
    return u->progress && u->progress->cancelled() ? 1 : 0;
}

int debugOf(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    // Only the server's answers are kept; what the client sends (the login among it) is not.
    if (type != CURLINFO_HEADER_IN)
        return 0;
    const QString line = QString::fromUtf8(data, qsizetype(size)).trimmed();
    // Failures only: a success code says nothing about what went wrong afterwards.
    if (line.startsWith(u'4') || line.startsWith(u'5'))
        static_cast<Upload *>(user)->lastReply = line;
    return 0;
}

QString recipientsText(const QList<mail::Address> &to)
{
    QStringList parts;
    for (const mail::Address &a : to)
        parts << (a.name.trimmed().isEmpty() ? a.address : a.name.trimmed() + QStringLiteral(" <") + a.address + u'>');
    return parts.join(QStringLiteral(", "));
}

} // namespace

TOxaSMTP::TOxaSMTP()
{
    m_message.mailer = TOxaSystemX::instance().productName();
}

TOxaSMTP::~TOxaSMTP()
{
    // The password's characters are overwritten before the string is destroyed.
    m_password.fill(u'\0');
}

void TOxaSMTP::SetSender(const QString &address, const QString &name)
{
    m_message.from = {address.trimmed(), name};
    // The stored address is trimmed but the name is kept as given; only the display text uses the
    // trimmed name.
    m_senderText = name.trimmed().isEmpty() ? address.trimmed() : name.trimmed() + QStringLiteral(" <") + address.trimmed() + u'>';
}

void TOxaSMTP::SetTimeouts(int connectSeconds, int responseSeconds)
{
    m_connectTimeout = connectSeconds;
    m_responseTimeout = responseSeconds;
}

int TOxaSMTP::defaultPort(Security security)
{
    switch (security) {
    case Security::StartTls: return 587;
    case Security::Tls: return 465;
    case Security::None: return 25;
    }
    return 25;
}

bool TOxaSMTP::Send()
{
    // Cleared first so that a success never leaves the text of an earlier failure; with no
    // recipients the call succeeds without touching the server or the test file.
    ErrorText.clear();
    if (m_message.to.isEmpty())
        return true;
    return isTestServer(m_host) ? sendToTestFile() : sendToServer();
}

bool TOxaSMTP::sendToTestFile()
{
    // The same checks as a real send, so that the test mode shows what would fail.
    m_message.date = QDateTime::currentDateTime();
    // The message is built only so that build errors show; the test file gets a plain summary, not
    // the built text.
    auto built = mail::build(m_message);
    if (!built) {
        ErrorText = built.error().message;
        return false;
    }
    const QString path = m_testFile.isEmpty() ? QStringLiteral("Velmora_mail.txt") : m_testFile;
    QByteArray text;
    {
        QFile old(path);
        // A missing file starts empty; an existing one that cannot be read stops the send rather
        // than being overwritten.
        if (old.exists() && !old.open(QIODevice::ReadOnly)) {
            ErrorText = QStringLiteral("%1 cannot be read: %2").arg(path, old.errorString());
            return false;
        }
        if (old.isOpen())
            text = old.readAll();
    }
    QStringList lines;
    lines << QString(60, u'-');
    lines << QStringLiteral("DATE    : ") + m_message.date.toString(QStringLiteral("d.M.yyyy - hh:mm:ss"));
    lines << QStringLiteral("SUBJECT : ") + m_message.subject;
    lines << QStringLiteral("FROM    : ") + m_senderText;
    lines << QStringLiteral("TO (BCC): ") + recipientsText(m_message.to);
    lines << QStringLiteral("BODY    :");
    lines << m_message.bodyLines;
    for (const QString &line : std::as_const(lines))
        text += line.toUtf8() + '\n';
    // Old content plus the new block is written whole through QSaveFile, which replaces the file
    // only on a successful commit, so the append never leaves a half-written file.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        ErrorText = QStringLiteral("%1 cannot be written: %2").arg(path, out.errorString());
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // Waits in 20 ms steps so that a cancel ends the pause early; a delay of 0 or less skips it.
    while (waited.elapsed() < m_testDelay && !(m_progress && m_progress->cancelled()))
        QThread::msleep(20);
    return true;
}

bool TOxaSMTP::sendToServer()
{
    // Accepts only a run of hex digits, colons and dots, or of letters, digits, dots, underscores
    // and dashes, so nothing else reaches the URL; an empty host fails.
    static const QRegularExpression hostName(QStringLiteral("^([0-9A-Fa-f:.]+|[A-Za-z0-9._-]+)$"));
    if (!hostName.match(m_host).hasMatch()) {
        ErrorText = QStringLiteral("No valid SMTP server is given.");
        return false;
    }
    if (mail::hasControlCharacters(m_user) || mail::hasControlCharacters(m_password)) {
        ErrorText = QStringLiteral("The user id or the password holds a line break or a control character.");
        return false;
    }
    m_message.date = QDateTime::currentDateTime();
    auto built = mail::build(m_message);
    if (!built) {
        ErrorText = built.error().message;
        return false;
    }
    curl::Handle handle = curl::newHandle();
    if (!handle) {
        ErrorText = QStringLiteral("The SMTP client cannot be started.");
        return false;
    }
    CURL *h = handle.get();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // upload.data points into built, which stays alive until curl_easy_perform returns.
    Upload upload{&*built, 0, m_progress, {}};
    QString host = m_host;
    // More than one colon marks an IPv6 address, which a URL needs in brackets: fe80::1 becomes
    // [fe80::1].
    if (host.count(u':') > 1 && !host.startsWith(u'['))
        host = u'[' + host + u']';
    const int port = m_port > 0 ? m_port : defaultPort(m_security);
    // Only Tls uses the smtps scheme (TLS from the first byte); StartTls and None connect with
    // plain smtp, and CURLOPT_USE_SSL below decides whether TLS must follow.
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(m_security == Security::Tls ? QStringLiteral("smtps") : QStringLiteral("smtp"), host)
                               .arg(port)
                               .toUtf8();
    const QByteArray from = '<' + m_message.from.address.toLatin1() + '>';
    curl::StringList recipients;
    for (const mail::Address &a : std::as_const(m_message.to))
        recipients.append('<' + a.address.toLatin1() + '>');
    const QByteArray user = m_user.toUtf8();
    QByteArray password = m_password.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(built->size()));
    // CURLUSESSL_ALL makes an smtp connection fail unless the STARTTLS upgrade succeeds, so
    // StartTls does not fall back to plain text.
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(m_security == Security::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(m_caFile).constData());
    // Without a user id no credentials are set, so no login is attempted.
    if (!m_user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_responseTimeout));
    // A transfer slower than one byte per second for the whole response timeout is aborted.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(m_responseTimeout));
    // The transfer-info callback runs only with NOPROGRESS off and the debug callback only with
    // VERBOSE on; cancelling and the kept server reply depend on both.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progressOf);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &upload);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, debugOf);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, &upload);
    const CURLcode rc = curl_easy_perform(h);
    // The local UTF-8 copy of the password is overwritten as soon as the transfer ends, whatever
    // its result.
    password.fill('\0');
    if (rc == CURLE_OK)
        return true;
    if (rc == CURLE_ABORTED_BY_CALLBACK) {
        ErrorText = QStringLiteral("Abgebrochen");
        return false;
    }
    // libcurl's detailed message is preferred, the generic text for the code is the fallback, and
    // the last failing server reply is appended in parentheses unless already part of it.
    QString text = QString::fromUtf8(errorBuffer).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(curl_easy_strerror(rc));
    if (!upload.lastReply.isEmpty() && !text.contains(upload.lastReply))
        text += QStringLiteral(" (") + upload.lastReply + u')';
    ErrorText = text;
    return false;
}

} // namespace zirmel::core
