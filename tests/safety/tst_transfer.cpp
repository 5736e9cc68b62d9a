// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/ftpclient.h"
#include "core/language.h"
#include "safety/ftptransfer.h"
#include "safety/servers.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::safety;

namespace {

// Asks to stop once the transfer has shown some bytes.
class CancelMidway : public core::Progress
{
public:
    // Sticky flag: the first detail text that does not begin with '0' sets it, and nothing clears
    // it.
    void setDetail(const QString &text) override { m_started = m_started || !text.startsWith(u'0'); }
    // Reports true on every poll after the flag is set.
    bool cancelled() const override { return m_started; }

private:
    bool m_started = false;
};

} // namespace

// Backups to and from real FTP servers on this machine, plain and with TLS.
class TstTransfer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void remoteNames_data();
    void remoteNames();
    void putAndGet_data();
    void putAndGet();
    void failures_data();
    void failures();
    void cancelledTransfers();
    void brokenUploadKeepsTheLastGoodFile();

private:
    // Every file the tests touch lives under the temporary directory.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    FtpServer server(bool tls) const;

    QTemporaryDir m_dir;
    std::unique_ptr<test::FtpServer> m_plain;
    std::unique_ptr<test::FtpServer> m_tls;
    // Kept in memory to compare uploaded and downloaded bytes with what was written.
    QByteArray m_archive;
};

void TstTransfer::initTestCase()
{
    core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin"));
    QVERIFY(core::TLanguage::instance().isLoaded());
    QVERIFY(test::makeCertificate(m_dir.path()));
    // Each server serves its "served" folder; backups is made in advance because server() points
    // into it.
    QDir().mkpath(path(QStringLiteral("plain/served/backups")));
    QDir().mkpath(path(QStringLiteral("tls/served/backups")));
    // Both servers need a login; the TLS one also gets m_dir, where the certificate lies.
    m_plain = std::make_unique<test::FtpServer>(path(QStringLiteral("plain/served")), QStringLiteral("club"), QStringLiteral("geheim"));
    m_tls = std::make_unique<test::FtpServer>(path(QStringLiteral("tls/served")), QStringLiteral("club"), QStringLiteral("geheim"),
                                              m_dir.path());
    QVERIFY(m_plain->isRunning());
    QVERIFY(m_tls->isRunning());
    // Three megabytes that do not pack: the transfer takes a while and shows progress.
    m_archive.resize(3 * 1024 * 1024);
    // A fixed seed gives the same bytes every run; fillRange fills size/4, 786432 words of 32
    // bits.
    QRandomGenerator gen(7);
    gen.fillRange(reinterpret_cast<quint32 *>(m_archive.data()), m_archive.size() / 4);
    test::writeFile(path(QStringLiteral("local.zip")), m_archive);
}

void TstTransfer::init()
{
    // Runs before each test: removes the stall setting so only brokenUploadKeepsTheLastGoodFile
    // has one, and empties the backup folders.
    for (const QString &side : {QStringLiteral("plain"), QStringLiteral("tls")}) {
        QFile::remove(path(side + QStringLiteral("/stall-after")));
        QDir backups(path(side + QStringLiteral("/served/backups")));
        for (const QString &f : backups.entryList(QDir::Files))
            backups.remove(f);
    }
    // Removed so the failure and cancel tests can check that no local file appears.
    QFile::remove(path(QStringLiteral("fetched.zip")));
}

FtpServer TstTransfer::server(bool tls) const
{
    FtpServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = tls ? m_tls->port() : m_plain->port();
    s.user = QStringLiteral("club");
    s.password = QStringLiteral("geheim");
    // Taken relative to the login folder, as the empty-folder case in putAndGet shows.
    s.folder = QStringLiteral("backups");
    s.security = tls ? core::TOxaFtpClient::Security::Tls : core::TOxaFtpClient::Security::None;
    // A CA file only for TLS, the one made in initTestCase.
    s.caFile = tls ? test::certificateFile(m_dir.path()) : QString();
    return s;
}

void TstTransfer::remoteNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("remote");
    // Empty and blank names both give the default name.
    QTest::newRow("empty") << "" << "velmora_zm_backup.zip";
    QTest::newRow("blanks") << "  " << "velmora_zm_backup.zip";
    QTest::newRow("without extension") << "verein" << "verein.zip";
    // Any other ending is replaced by .zip; "verein.2024.zip" stays as it is because it already
    // ends in .zip.
    QTest::newRow("other extension") << "verein.bak" << "verein.zip";
    QTest::newRow("zip") << "verein.2024.zip" << "verein.2024.zip";
}

void TstTransfer::remoteNames()
{
    QFETCH(QString, name);
    QFETCH(QString, remote);
    QCOMPARE(RemoteBackupName(name), remote);
}

void TstTransfer::putAndGet_data()
{
    QTest::addColumn<bool>("tls");
    QTest::newRow("FTP") << false;
    QTest::newRow("FTPS") << true;
}

void TstTransfer::putAndGet()
{
    QFETCH(bool, tls);
    const QString side = tls ? QStringLiteral("tls") : QStringLiteral("plain");
    const QString stored = path(side + QStringLiteral("/served/backups/verein.zip"));
    // An older backup in place, which the upload must replace in full.
    test::writeFile(stored, "an older backup");
    const core::Status put = UploadFile(server(tls), path(QStringLiteral("local.zip")), QStringLiteral("verein.zip"));
    QVERIFY2(put, put ? "" : qPrintable(put.error().message));
    QCOMPARE(test::readFile(stored), m_archive);
    // No leftover .part file stays beside the stored backup after a good upload.
    QVERIFY(!QFileInfo::exists(stored + QStringLiteral(".part")));

    const core::Status get = DownloadFile(server(tls), QStringLiteral("verein.zip"), path(QStringLiteral("fetched.zip")));
    QVERIFY2(get, get ? "" : qPrintable(get.error().message));
    QCOMPARE(test::readFile(path(QStringLiteral("fetched.zip"))), m_archive);

    // An empty folder is the login folder.
    FtpServer root = server(tls);
    // An empty folder leaves the file in the folder the login lands in.
    root.folder.clear();
    QVERIFY(UploadFile(root, path(QStringLiteral("local.zip")), QStringLiteral("oben.zip")));
    QVERIFY(QFileInfo::exists(path(side + QStringLiteral("/served/oben.zip"))));
    QFile::remove(path(side + QStringLiteral("/served/oben.zip")));
}

void TstTransfer::failures_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // 530 is the FTP reply for not logged in.
    QTest::newRow("wrong password") << false << "password" << "530";
    QTest::newRow("wrong password, FTPS") << true << "password" << "530";
    // 550 is the FTP reply for a file or folder that cannot be used.
    QTest::newRow("missing folder") << false << "folder" << "550";
    QTest::newRow("missing file") << true << "file" << "550";
    QTest::newRow("certificate not trusted") << true << "certificate" << "certificate";
    // The part matches both "connect" and "Connect".
    QTest::newRow("nobody listening") << false << "port" << "onnect";
    // A CR LF in the name would put a second command on the control line; it is refused with an
    // error.
    QTest::newRow("line break in the name") << false << "name" << "control character";
    // A URL with a scheme or user part is refused as host.
    QTest::newRow("host with a user part") << false << "host" << "No valid FTP server";
}

void TstTransfer::failures()
{
    QFETCH(bool, tls);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    FtpServer s = server(tls);
    QString remote = QStringLiteral("verein.zip");
    if (fault == u"password")
        s.password = QStringLiteral("falsch");
    else if (fault == u"folder")
        s.folder = QStringLiteral("nirgends");
    else if (fault == u"file")
        remote = QStringLiteral("fehlt.zip");
    else if (fault == u"certificate")
        s.caFile.clear();
    else if (fault == u"port")
        s.port = test::freePort();
    else if (fault == u"name")
        remote = QStringLiteral("a.zip\r\nDELE b.zip");
    else if (fault == u"host")
        s.host = QStringLiteral("ftp://club@127.0.0.1:21/x");
    const core::Status st = DownloadFile(s, remote, path(QStringLiteral("fetched.zip")));
    QVERIFY(!st);
    QVERIFY2(st.error().message.contains(message), qPrintable(st.error().message));
    // Neither the right nor the wrong password may appear in the error.
    QVERIFY(!st.error().message.contains(QStringLiteral("geheim")));
    QVERIFY(!st.error().message.contains(QStringLiteral("falsch")));
    // A failed download leaves no local file behind.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("fetched.zip"))));
}

void TstTransfer::cancelledTransfers()
{
    const QString stored = path(QStringLiteral("tls/served/backups/verein.zip"));
    test::writeFile(stored, "the last good backup");
    CancelMidway up;
    // The progress object cancels once the first bytes are reported.
    const core::Status put = UploadFile(server(true), path(QStringLiteral("local.zip")), QStringLiteral("verein.zip"), up);
    QVERIFY(!put);
    QCOMPARE(put.error().code, core::Error::Cancelled);
    // A cancel carries no message, only the code.
    QVERIFY(put.error().message.isEmpty());
    // The cancelled upload left the stored backup untouched.
    QCOMPARE(test::readFile(stored), QByteArray("the last good backup"));

    // A full upload first, so the download has the whole archive to fetch.
    QVERIFY(UploadFile(server(true), path(QStringLiteral("local.zip")), QStringLiteral("verein.zip")));
    CancelMidway down;
    const core::Status get = DownloadFile(server(true), QStringLiteral("verein.zip"), path(QStringLiteral("fetched.zip")), down);
    QVERIFY(!get);
    QCOMPARE(get.error().code, core::Error::Cancelled);
    // A cancelled download leaves no partial local file.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("fetched.zip"))));
}

void TstTransfer::brokenUploadKeepsTheLastGoodFile()
{
    const QString stored = path(QStringLiteral("plain/served/backups/verein.zip"));
    test::writeFile(stored, "the last good backup");
    // The server stops taking data after 100 kB; the client gives up after two quiet seconds.
    test::writeFile(path(QStringLiteral("plain/stall-after")), "100000");
    core::TOxaFtpClient client;
    client.setSecurity(core::TOxaFtpClient::Security::None);
    client.setTimeouts(5, 2);
    // The client is driven directly so the short timeouts set just before apply.
    QVERIFY(client.Connect(QStringLiteral("127.0.0.1"), QStringLiteral("club"), m_plain->port(), QStringLiteral("geheim")));
    QVERIFY(client.ChangeDir(QStringLiteral("backups")));
    QVERIFY(!client.Upload(path(QStringLiteral("local.zip")), QStringLiteral("verein.zip")));
    QVERIFY(!client.LastError().isEmpty());
    client.Disconnect();
    // The stalled upload did not touch the stored backup.
    QCOMPARE(test::readFile(stored), QByteArray("the last good backup"));
}

QTEST_GUILESS_MAIN(TstTransfer)
#include "tst_transfer.moc"
