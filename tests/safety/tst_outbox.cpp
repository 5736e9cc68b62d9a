// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/language.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/maintenance.h"
#include "safety/mailing.h"
#include "safety/outbox.h"
#include "safety/servers.h"
#include "support/testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::safety;

namespace {

// What a mail program reads from a received message (tests/safety/mailinfo.py).
QJsonObject readMessage(const QString &file)
{
    // Runs the helper script under python3 with the message file as its one argument; the script
    // prints a JSON object, which is parsed from its standard output.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {test::sourceDir() + QStringLiteral("/tests/safety/mailinfo.py"), file});
    // A timeout of 30 seconds, a crash or a non-zero exit gives an empty object, so a caller's
    // comparisons fail on missing keys instead of the test hanging.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

} // namespace

// The outbox against real mail sinks on this machine: queueing refuses what would break a
// header, sending marks each message as it goes, the test mode writes its file.
class TstOutbox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void queueRefusesBrokenFields_data();
    void queueRefusesBrokenFields();
    void sendsReadableMessages_data();
    void sendsReadableMessages();
    void failedMessagesAreMarked_data();
    void failedMessagesAreMarked();
    void retriedUntilSent();
    void testModeWritesItsFile();
    void listsAndDeletes();
    void memberMails();
    void reorganisationKeepsTheOutboxCounterAhead();

private:
    // Every file the tests make lives under the temporary directory, which goes away with the test
    // object.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    MailServer plainServer() const;
    int status(int id);
    double sendDate(int id);

    // Holds the certificate, both sinks' folders, one database per test function and the test-mode
    // mail file.
    QTemporaryDir m_dir;
    // Sink without encryption or login; it stores what it receives in the folder path("plain").
    std::unique_ptr<test::SmtpServer> m_plain;
    // Sink that needs STARTTLS and a login; it is given m_dir, where initTestCase made the
    // certificate.
    std::unique_ptr<test::SmtpServer> m_secure;
    std::unique_ptr<db::TOxaADOConnection> m_c;
    // Built on *m_c in init, so cleanup releases it before the connection.
    std::unique_ptr<Outbox> m_outbox;
    // Counts init calls so each test function gets a fresh database file: the first gets club1.db,
    // the second club2.db, and so on.
    int m_run = 0;
};

void TstOutbox::initTestCase()
{
    core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin"));
    QVERIFY(core::TLanguage::instance().isLoaded());
    // The certificate must exist before the secure sink starts, since that sink is pointed at
    // m_dir for it and senders later trust it through certificateFile.
    QVERIFY(test::makeCertificate(m_dir.path()));
    m_plain = std::make_unique<test::SmtpServer>(path(QStringLiteral("plain")));
    m_secure = std::make_unique<test::SmtpServer>(path(QStringLiteral("secure")), QStringLiteral("club"), QStringLiteral("geheim"),
                                                  m_dir.path());
    QVERIFY(m_plain->isRunning());
    QVERIFY(m_secure->isRunning());
}

void TstOutbox::init()
{
    // Pre-increment: the first test function uses 1, so club1.db always exists once any test has
    // run.
    const QString db = path(QStringLiteral("club%1.db").arg(++m_run));
    m_c = std::make_unique<db::TOxaADOConnection>();
    QVERIFY(db::CreateClubDatabase(*m_c, db));
    m_outbox = std::make_unique<Outbox>(*m_c);
    // The attachment folder is derived from the database name: club3.db gives club3-attach/ beside
    // it. The trailing slash lets a file name be appended directly, as sendsReadableMessages does.
    QCOMPARE(m_outbox->AttachmentFolder(), path(QStringLiteral("club%1-attach/").arg(m_run)));
    QVERIFY(QFileInfo(m_outbox->AttachmentFolder()).isDir());
}

void TstOutbox::cleanup()
{
    // The outbox was built on the connection, so it is released first.
    m_outbox.reset();
    m_c.reset();
    // Removes stored messages, envelopes and any reject file from both sinks, so message counts
    // start at zero and a leftover reject count cannot make later sends fail. Database files stay,
    // which the outside-the-folder case relies on.
    for (const QString &side : {QStringLiteral("plain"), QStringLiteral("secure")})
        for (const QString &f : QDir(path(side)).entryList({QStringLiteral("*.eml"), QStringLiteral("*.env"), QStringLiteral("reject")}))
            QFile::remove(path(side + u'/' + f));
}

// Base settings for the plain local sink; tests that need the secure sink change port, security,
// login and CA file on a copy.
MailServer TstOutbox::plainServer() const
{
    MailServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = m_plain->port();
    s.security = core::TOxaSMTP::Security::None;
    s.fromEmail = QStringLiteral("verein@example.org");
    s.fromName = QStringLiteral("Schwimmverein Zürich");
    return s;
}

// Reads STATUS of one row. The tests treat 1 as sent and 2 as failed, and a row never sent stays
// 0. valueOr(-2) turns a failed query into a value no check expects.
int TstOutbox::status(int id)
{
    return m_c->SelectValue(QStringLiteral("select STATUS from OUTBOX where OUTBOXID = :PID"), QString(), -1,
                            {{QStringLiteral("PID"), id}})
        .valueOr(-2)
        .toInt();
}

// Read as a double; the tests only check that it is above zero and does not move back between
// attempts.
double TstOutbox::sendDate(int id)
{
    return m_c->SelectValue(QStringLiteral("select SENDDATE from OUTBOX where OUTBOXID = :PID"), QString(), -1,
                            {{QStringLiteral("PID"), id}})
        .valueOr(-2)
        .toDouble();
}

// Each row gives the three fields to queue and the column name the refusal has to report.
void TstOutbox::queueRefusesBrokenFields_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("field");
    // A CR LF followed by header text would add a Bcc header to the message if it got through.
    QTest::newRow("line break in the name") << "a@example.org" << "Anna\r\nBcc: b@example.org" << "Hallo" << "TONAME";
    QTest::newRow("line feed in the subject") << "a@example.org" << "Anna" << "Hallo\nBcc: b@example.org" << "SUBJECT";
    // Control characters other than line breaks are refused too.
    QTest::newRow("control character") << "a@example.org" << "An\x01na" << "Hallo" << "TONAME";
    // A line break in the address could carry an extra SMTP command into the envelope.
    QTest::newRow("line break in the address") << "a@example.org\r\nRCPT TO:<b@example.org>" << "Anna" << "Hallo" << "TOEMAIL";
    // Only a single recipient is taken; a comma-separated list is refused as a whole.
    QTest::newRow("two addresses") << "a@example.org, b@example.org" << "Anna" << "Hallo" << "TOEMAIL";
    // Text without an address form is refused.
    QTest::newRow("no address") << "anna" << "Anna" << "Hallo" << "TOEMAIL";
}

void TstOutbox::queueRefusesBrokenFields()
{
    QFETCH(QString, address);
    QFETCH(QString, name);
    QFETCH(QString, subject);
    QFETCH(QString, field);
    // The attachment list is empty; on refusal the result is false and its error names the column.
    auto id = m_outbox->QueueMail(address, name, QString(), QStringLiteral("Text"), subject);
    QVERIFY(!id);
    QCOMPARE(id.error().field, field);
    QVERIFY(id.error().message.contains(field));
    // Messages(true) lists every row, sent ones included (listsAndDeletes shows 6 against 4), so
    // zero proves nothing was stored.
    QCOMPARE(m_outbox->Messages(true)->size(), 0);
}

void TstOutbox::sendsReadableMessages_data()
{
    QTest::addColumn<bool>("secure");
    QTest::newRow("plain") << false;
    QTest::newRow("STARTTLS and login") << true;
}

void TstOutbox::sendsReadableMessages()
{
    QFETCH(bool, secure);
    // 70000 bytes of a varying binary pattern; the SHA-256 comparison further down proves the
    // attachment arrives byte for byte.
    QByteArray bytes(70000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7) ^ (i >> 3));
    test::writeFile(m_outbox->AttachmentFolder() + QStringLiteral("Bericht 2024.zip"), bytes);
    test::writeFile(path(QStringLiteral("extern.txt")), "außerhalb\n");
    const QString subject = QStringLiteral("Grüße vom Verein – Jahresbericht 2024, mit einer recht langen Betreffzeile über vieles");
    // The attachment list is split at ';'. A leading '+' names a file inside the attachment folder
    // (a name with a blank works), the second entry is an absolute path outside it. The body holds
    // a line with a lone dot, which SMTP DATA reads as end of message unless it is escaped; the
    // parsed body shows the dot kept.
    auto first = m_outbox->QueueMail(QStringLiteral("anna@example.org"), QStringLiteral("Änna Müller"),
                                     QStringLiteral("+Bericht 2024.zip;") + path(QStringLiteral("extern.txt")),
                                     QStringLiteral("Hallo Anna,\n.\nbis bald"), subject);
    // Quotes in a display name have to end up as an escaped quoted string, as the last check of
    // this test shows.
    auto second = m_outbox->QueueMail(QStringLiteral("beat@example.org"), QStringLiteral("Beat \"B\" Keller"), QString(),
                                      QStringLiteral("Nur Text"), QStringLiteral("Kurz"));
    QVERIFY(first && second);
    MailServer server = plainServer();
    if (secure) {
        server.port = m_secure->port();
        server.security = core::TOxaSMTP::Security::StartTls;
        server.userId = QStringLiteral("club");
        server.password = QStringLiteral("geheim");
        server.caFile = test::certificateFile(m_dir.path());
    }
    // Both ids go in one call; the result holds one outcome per id, in the order given.
    auto outcomes = m_outbox->Send({*first, *second}, server, core::noProgress());
    QVERIFY(outcomes);
    QCOMPARE(outcomes->size(), 2);
    QVERIFY2(outcomes->at(0).error.isEmpty(), qPrintable(outcomes->at(0).error));
    QCOMPARE(status(*first), 1);
    QCOMPARE(status(*second), 1);

    // In the secure case nothing may reach the plain sink, and the other way round.
    test::SmtpServer &sink = secure ? *m_secure : *m_plain;
    const QStringList received = sink.messages();
    QCOMPARE(received.size(), 2);
    // recipients(n) gives the envelope recipients of the n-th stored message, counting from 1, so
    // each message went to its own recipient only.
    QCOMPARE(sink.recipients(1), QStringList{QStringLiteral("anna@example.org")});
    QCOMPARE(sink.recipients(2), QStringList{QStringLiteral("beat@example.org")});
    const QJsonObject m = readMessage(received.first());
    // A count of the problems the parser met in the message; anything above zero means a malformed
    // header or part.
    QCOMPARE(m.value(QStringLiteral("defects")).toInt(), 0);
    // The long subject with non-ASCII text must survive encoding and folding unchanged.
    QCOMPARE(m.value(QStringLiteral("subject")).toString(), subject);
    QCOMPARE(m.value(QStringLiteral("from")).toString(), QStringLiteral("Schwimmverein Zürich <verein@example.org>"));
    QCOMPARE(m.value(QStringLiteral("to")).toString(), QStringLiteral("Änna Müller <anna@example.org>"));
    QCOMPARE(m.value(QStringLiteral("mailer")).toString(), QStringLiteral("Zirmel"));
    QCOMPARE(m.value(QStringLiteral("body")).toString(), QStringLiteral("Hallo Anna,\r\n.\r\nbis bald\r\n"));   // canonical text: CR LF
    const QJsonArray attachments = m.value(QStringLiteral("attachments")).toArray();
    QCOMPARE(attachments.size(), 2);
    QCOMPARE(attachments.at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Bericht 2024.zip"));
    QCOMPARE(attachments.at(0).toObject().value(QStringLiteral("sha256")).toString(),
             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    QCOMPARE(attachments.at(1).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("extern.txt"));
    // The escaped quotes must come back exactly as a mail program shows them.
    QCOMPARE(readMessage(received.at(1)).value(QStringLiteral("to")).toString(), QStringLiteral("\"Beat \\\"B\\\" Keller\" <beat@example.org>"));
}

void TstOutbox::failedMessagesAreMarked_data()
{
    // fault picks what goes wrong; message is a part the error text must contain.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // 535 is the SMTP reply for failed authentication.
    QTest::newRow("wrong password") << "password" << "535";
    // The CA file stays empty in this case, so the sink's self-made certificate is not trusted.
    QTest::newRow("certificate not trusted") << "certificate" << "certificate";
    QTest::newRow("attachment missing") << "missing" << "cannot be read";
    QTest::newRow("attachment outside the folder") << "outside" << "outside the attachment folder";
    QTest::newRow("stored row with a line break") << "stored" << "not valid";
}

void TstOutbox::failedMessagesAreMarked()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QString attachments;
    // Names a file that was never written to the attachment folder.
    if (fault == u"missing")
        attachments = QStringLiteral("+fehlt.zip");
    else if (fault == u"outside")
        attachments = QStringLiteral("+../club1.db");
    auto id = m_outbox->QueueMail(QStringLiteral("anna@example.org"), QStringLiteral("Anna"), attachments, QStringLiteral("Text"),
                                  QStringLiteral("Hallo"));
    QVERIFY(id);
    // Writes the broken name past QueueMail's checks; the update has no where clause, but the
    // table holds only this row. Send has to reject the stored row by itself.
    if (fault == u"stored")
        QVERIFY(m_c->ExecSQL(QStringLiteral("update OUTBOX set TONAME = 'Anna' || char(13) || char(10) || 'Bcc: x@example.org'")));
    MailServer server = plainServer();
    if (fault == u"password" || fault == u"certificate") {
        server.port = m_secure->port();
        server.security = core::TOxaSMTP::Security::StartTls;
        server.userId = QStringLiteral("club");
        server.password = fault == u"password" ? QStringLiteral("falsch") : QStringLiteral("geheim");
        server.caFile = fault == u"password" ? test::certificateFile(m_dir.path()) : QString();
    }
    QStringList asked;
    // The callback records id and error for each call and returns true; one entry shows it runs
    // once for the one failing message.
    auto outcomes = m_outbox->Send({*id}, server, core::noProgress(), [&](const OutboxMessage &m, const QString &error) {
        asked << QString::number(m.id) + u':' + error;
        return true;
    });
    QVERIFY(outcomes);
    QCOMPARE(outcomes->size(), 1);
    QVERIFY2(outcomes->first().error.contains(message), qPrintable(outcomes->first().error));
    // The wrong password must not show up in the error text.
    QVERIFY(!outcomes->first().error.contains(QStringLiteral("falsch")));
    QCOMPARE(asked.size(), 1);
    // A failed attempt still leaves status 2 and stamps a send date.
    QCOMPARE(status(*id), 2);
    QVERIFY(sendDate(*id) > 0);
    // Nothing is delivered on any fault, counted across both sinks.
    QCOMPARE(m_plain->messages().size() + m_secure->messages().size(), 0);
}

void TstOutbox::retriedUntilSent()
{
    auto id = m_outbox->QueueMail(QStringLiteral("anna@example.org"), QStringLiteral("Anna"), QString(), QStringLiteral("Text"),
                                  QStringLiteral("Hallo"));
    QVERIFY(id);
    // The sink reads a count from this file and refuses that many messages with 550: attempts 1
    // and 2 fail, attempt 3 goes through.
    test::writeFile(path(QStringLiteral("plain/reject")), "2");
    double last = 0;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        auto outcomes = m_outbox->Send({*id}, plainServer(), core::noProgress());
        QVERIFY(outcomes);
        // Status goes 2, 2, 1 over the three attempts on the same id.
        QCOMPARE(status(*id), attempt < 3 ? 2 : 1);
        // Each attempt stamps SENDDATE again, and it does not move back between attempts.
        QVERIFY(sendDate(*id) >= last);
        last = sendDate(*id);
        if (attempt < 3)
            QVERIFY2(outcomes->first().error.contains(QStringLiteral("550")), qPrintable(outcomes->first().error));
    }
    // Only the successful attempt left a message at the sink.
    QCOMPARE(m_plain->messages().size(), 1);
    // Sent messages are not sent again.
    QVERIFY(m_outbox->Send({*id}, plainServer(), core::noProgress()));
    // Sending an already sent id still reports success but delivers nothing.
    QCOMPARE(m_plain->messages().size(), 1);
}

void TstOutbox::testModeWritesItsFile()
{
    // The test-mode file sits beside the database in m_dir.
    const QString file = path(QStringLiteral("Velmora_mail.txt"));
    QCOMPARE(m_outbox->testFile(), file);
    // Removed first so the file holds only what this test writes.
    QFile::remove(file);
    auto a = m_outbox->QueueMail(QStringLiteral("anna@example.org"), QStringLiteral("Anna"), QString(), QStringLiteral("Zeile 1\nZeile 2"),
                                 QStringLiteral("Erste"));
    auto b = m_outbox->QueueMail(QStringLiteral("beat@example.org"), QString(), QString(), QStringLiteral("Text"), QStringLiteral("Zweite"));
    QVERIFY(a && b);
    MailServer server = plainServer();
    // This host value switches Send to test mode: messages go to testFile() and, as the end of
    // this test checks, none reach a sink.
    server.host = QStringLiteral("$$$");
    server.testDelayMs = 0;
    QVERIFY(m_outbox->Send({*a, *b}, server, core::noProgress()));
    QCOMPARE(status(*a), 1);
    QCOMPARE(status(*b), 1);
    const QStringList lines = QString::fromUtf8(test::readFile(file)).split(u'\n');
    // One separator per message, none closing the file.
    QCOMPARE(lines.count(QString(60, u'-')), 2);
    QCOMPARE(lines.at(0), QString(60, u'-'));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("DATE    : ")));
    QCOMPARE(lines.at(2), QStringLiteral("SUBJECT : Erste"));
    QCOMPARE(lines.at(3), QStringLiteral("FROM    : Schwimmverein Zürich <verein@example.org>"));
    QCOMPARE(lines.at(4), QStringLiteral("TO (BCC): Anna <anna@example.org>"));
    QCOMPARE(lines.at(5), QStringLiteral("BODY    :"));
    QCOMPARE(lines.at(6), QStringLiteral("Zeile 1"));
    QCOMPARE(lines.at(7), QStringLiteral("Zeile 2"));
    // With an empty name only the bare address is written.
    QCOMPARE(lines.at(12), QStringLiteral("TO (BCC): beat@example.org"));
    QCOMPARE(m_plain->messages().size(), 0);
    // Another run appends.
    auto c = m_outbox->QueueMail(QStringLiteral("cora@example.org"), QString(), QString(), QStringLiteral("Text"), QStringLiteral("Dritte"));
    QVERIFY(m_outbox->Send({*c}, server, core::noProgress()));
    // A third message is appended, not written over: three separators.
    QCOMPARE(QString::fromUtf8(test::readFile(file)).count(QString(60, u'-')), 3);
}

void TstOutbox::listsAndDeletes()
{
    QList<int> ids;
    // Six rows queued, their keys kept in order.
    for (int i = 0; i < 6; ++i) {
        auto id = m_outbox->QueueMail(QStringLiteral("p%1@example.org").arg(i), QStringLiteral("P%1").arg(i), QString(),
                                      QStringLiteral("Text"), QStringLiteral("S"));
        QVERIFY(id);
        ids << *id;
    }
    // Two rows set to sent and two to failed straight through SQL; ids[4] and ids[5] stay unsent
    // at 0.
    QVERIFY(m_c->ExecSQL(QStringLiteral("update OUTBOX set STATUS = 1, SENDDATE = 45000 where OUTBOXID in (%1, %2)").arg(ids[0]).arg(ids[1])));
    QVERIFY(m_c->ExecSQL(QStringLiteral("update OUTBOX set STATUS = 2, SENDDATE = 45001 where OUTBOXID in (%1, %2)").arg(ids[2]).arg(ids[3])));
    // Pending means not sent: 2 unsent plus 2 failed gives 4. Messages(false) lists those same 4,
    // Messages(true) all 6.
    QCOMPARE(m_outbox->PendingCount().valueOr(-1), 4);
    QCOMPARE(m_outbox->Messages(false)->size(), 4);
    QCOMPARE(m_outbox->Messages(true)->size(), 6);
    // "Fehlerhafte Emails": exactly the failed ones.
    QCOMPARE(m_outbox->DeleteByStatus(OutboxMessage::Failed).valueOr(-1), 2);
    QCOMPARE(m_outbox->Messages(true)->size(), 4);
    QCOMPARE(m_outbox->PendingCount().valueOr(-1), 2);
    // ids[0] (sent) and ids[4] (unsent) go; 999 matches no row and is not counted, so 2. Left are
    // ids[1] and ids[5].
    QCOMPARE(m_outbox->DeleteIds({ids[0], ids[4], 999}).valueOr(-1), 2);
    QCOMPARE(m_outbox->Messages(true)->size(), 2);
    // New keys come from OXA_GLOBAL_UID.
    QCOMPARE(ids.last(), m_c->SelectValue(QStringLiteral("select LASTUID from UIDTABLE where NAME = 'OXA_GLOBAL_UID'")).valueOr(0).toInt());
}

void TstOutbox::memberMails()
{
    // The module opens the database file init created, so init's outbox and connection are
    // released first.
    m_outbox.reset();
    m_c.reset();
    db::TDmoClub module;
    QVERIFY(module.Open(path(QStringLiteral("club%1.db").arg(m_run))));
    // Four active members: two with an address, one with an empty string and one with NULL.
    for (const char *sql : {"insert into MEMBERS (MEMBERSID, LASTNAME, FIRSTNAME, ACTIVE, EMAIL, STREET, ZIP, PLACE) values "
                            "(1, 'Meier', 'Anna', 1, 'anna@example.org', 'Weg 1', '3000', 'Bern'), "
                            "(2, 'Keller', 'Beat', 1, '', 'Gasse 2', '8000', 'Zürich'), "
                            "(3, 'Zaugg', 'Zoe', 1, 'zoe@example.org', '', '', ''), "
                            "(4, 'Ohne', 'Otto', 1, NULL, 'Platz 4', '4000', 'Basel')"})
        QVERIFY(module.connection().ExecSQL(QString::fromUtf8(sql)));
    // Refreshed so the member table sees rows inserted through SQL.
    module.TblMembersShow().RefreshKeep();
    Outbox outbox(module.connection());
    auto result = QueueMemberMails(module, outbox, QString(), QStringLiteral("Einladung"), QStringLiteral("Liebe Mitglieder"));
    QVERIFY2(result, result ? "" : qPrintable(result.error().describe()));
    // An empty string and NULL both count as no address; those members are returned by id.
    QCOMPARE(result->queued, 2);
    // Sorted so the check does not depend on the order members were handled in.
    std::sort(result->withoutAddress.begin(), result->withoutAddress.end());
    QCOMPARE(result->withoutAddress, (QList<int>{2, 4}));
    auto list = outbox.Messages(false);
    QVERIFY(list);
    QStringList to;
    for (const OutboxMessage &m : std::as_const(*list))
        to << m.toEmail + u'/' + m.toName + u'/' + m.subject;
    to.sort();
    QCOMPARE(to, (QStringList{QStringLiteral("anna@example.org/Anna Meier/Einladung"), QStringLiteral("zoe@example.org/Zoe Zaugg/Einladung")}));
    // Blocks come in the order of the ids given: the first for member 2 with street and place, the
    // second for member 4.
    auto blocks = MemberAddressBlocks(module, result->withoutAddress);
    QVERIFY(blocks);
    QCOMPARE(blocks->size(), 2);
    QVERIFY2(blocks->at(0).contains(QStringLiteral("Gasse 2")) && blocks->at(0).contains(QStringLiteral("Zürich")), qPrintable(blocks->at(0)));
    QVERIFY(blocks->at(1).contains(QStringLiteral("Basel")));
}

void TstOutbox::reorganisationKeepsTheOutboxCounterAhead()
{
    // Released for the same reason as in memberMails.
    m_outbox.reset();
    m_c.reset();
    db::TDmoClub module;
    QVERIFY(module.Open(path(QStringLiteral("club%1.db").arg(m_run))));
    // A message whose key ran ahead of the counter (an older program, a restored outbox).
    QVERIFY(module.connection().ExecSQL(QStringLiteral("insert into OUTBOX (OUTBOXID, TOEMAIL, STATUS) values (90, 'a@example.org', 0)")));
    // The counter is set to 3, far below the stored key 90.
    QVERIFY(module.connection().SetCounter(QStringLiteral("OXA_GLOBAL_UID"), 3));
    QVERIFY(db::Maintenance(module).Reorganise());
    Outbox outbox(module.connection());
    // After Reorganise the counter stands at least at the highest OUTBOXID, so the next key is 91.
    QCOMPARE(outbox.QueueMail(QStringLiteral("b@example.org"), QString(), QString(), QString(), QStringLiteral("S")).valueOr(-1), 91);
}

QTEST_GUILESS_MAIN(TstOutbox)
#include "tst_outbox.moc"
