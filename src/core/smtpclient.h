// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/mailmessage.h"
#include "core/progress.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zirmel::core {

// Sends one message at a time through an SMTP server over libcurl. STARTTLS by default, or
// TLS from the first byte, or (when chosen) none; the server's certificate is verified. With a
// user id the client logs in (AUTH) with the password given for this run. Every recipient
// stands in the envelope; the "To" header names the recipient when there is only one.
//
// The server name "$$$" sends nothing: each message is appended as a block of text to the test
// file instead (see setTestFile), followed by a pause.
class TOxaSMTP
{
public:
    enum class Security { StartTls, Tls, None };

    TOxaSMTP();
    ~TOxaSMTP();

    void SetSender(const QString &address, const QString &name);
    // "Name <address>" as the message names its sender.
    QString SenderText() const { return m_senderText; }
    void SetSubject(const QString &text) { m_message.subject = text; }
    void SetHost(const QString &name) { m_host = name.trimmed(); }
    QString Host() const { return m_host; }
    void SetPort(int port) { m_port = port; }
    void SetUserId(const QString &name) { m_user = name; }
    // Used only with a user id; kept in memory, never written anywhere.
    void SetPassword(const QString &password) { m_password = password; }
    void SetSecurity(Security security) { m_security = security; }
    void SetCaFile(const QString &path) { m_caFile = path; }
    void SetTimeouts(int connectSeconds, int responseSeconds);
    void setProgress(Progress *progress) { m_progress = progress; }

    void ClearRecipients() { m_message.to.clear(); }
    void AddRecipient(const QString &address, const QString &name) { m_message.to.append({address, name}); }
    void ClearBody() { m_message.bodyLines.clear(); }
    void AddBodyLine(const QString &text) { m_message.bodyLines.append(text); }
    void ClearAttachments() { m_message.attachments.clear(); }
    void AddAttachment(const QString &fileName) { m_message.attachments.append(fileName); }

    // The test mode's file and pause after each message ("$$$" as server name).
    void setTestFile(const QString &path) { m_testFile = path; }
    void setTestDelay(int milliseconds) { m_testDelay = milliseconds; }
    static bool isTestServer(const QString &host) { return host.trimmed() == u"$$$"; }

    // Sends the message; false with ErrorText on failure. Without recipients nothing is sent.
    bool Send();
    QString ErrorText;

    // The default port of a security choice: 587 for STARTTLS, 465 for TLS, 25 for none.
    static int defaultPort(Security security);

private:
    bool sendToTestFile();
    bool sendToServer();

    mail::Message m_message;
    QString m_senderText;
    QString m_host;
    int m_port = 0;
    QString m_user;
    QString m_password;
    Security m_security = Security::StartTls;
    QString m_caFile;
    int m_connectTimeout = 30;
    int m_responseTimeout = 60;
    Progress *m_progress = nullptr;
    QString m_testFile;
    int m_testDelay = 1000;
};

} // namespace zirmel::core
