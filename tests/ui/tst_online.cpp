// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/language.h"
#include "core/onlineinfo.h"
#include "core/oxainifile.h"
#include "support/testsupport.h"
#include "ui/core/toxaferrorsend.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;

// The update check and the error report against a real web server on this machine.
class TstOnline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void updateCheck_data();
    void updateCheck();
    void errorReport();

private:
    // Holds the settings file, the files the server hands out, and the posted.bin and posted.type
    // files the server leaves after a post.
    QTemporaryDir m_dir;
    // Created in initTestCase once m_dir exists, and kept for all tests and rows.
    std::unique_ptr<test::HttpServer> m_server;
};

void TstOnline::initTestCase()
{
    // Loads the texts with language selector 1 from the build's bin folder; the G texts compared
    // below come from this set.
    core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin"));
    // The server is built on m_dir, and the tests reach files written there through
    // m_server->url(name), so info.ini written into m_dir is what the code under test downloads.
    m_server = std::make_unique<test::HttpServer>(m_dir.path());
    // Checking here stops every later test from failing on a missing server instead of on the
    // logic it checks.
    QVERIFY(m_server->isRunning());
}

void TstOnline::init()
{
    // Binds the global settings to zirmel.INI in m_dir, where OnlineInfoURL is written before each
    // check.
    core::setGlobalSettings(m_dir.filePath(QStringLiteral("zirmel.INI")));
    // Drops online information fetched by an earlier test or row, so each check reads the info
    // file anew.
    core::OnlineInformation::reset();
}

void TstOnline::cleanup()
{
    // Pairs with setGlobalSettings in init.
    core::releaseGlobalSettings();
}

void TstOnline::updateCheck_data()
{
    // An empty address writes no OnlineInfoURL, so the code has no place to ask.
    QTest::addColumn<QString>("address");   // of the information file, relative to the server
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("result");
    QTest::newRow("no service") << QString() << QByteArray() << QStringLiteral("G140");
    QTest::newRow("service down") << QStringLiteral("missing.ini") << QByteArray() << QStringLiteral("G140");
    // The file is served but has no zirmel key, which gives G84 and not the connection text G140.
    QTest::newRow("no version") << QStringLiteral("info.ini") << QByteArray("[General]\nother=1\n")
                                << QStringLiteral("G84");
    // The error report posts "Zirmel 2026.1", so this row offers the running version itself; a
    // lower one, as in the next row, gets the same G129.
    QTest::newRow("up to date") << QStringLiteral("info.ini") << QByteArray("[General]\nzirmel=2026.1\n")
                                << QStringLiteral("G129");
    QTest::newRow("older offered") << QStringLiteral("info.ini") << QByteArray("[General]\nzirmel=2025.9\n")
                                   << QStringLiteral("G129");
    // Only a higher version gives G131, and the message must carry both the version and updateURL.
    QTest::newRow("newer") << QStringLiteral("info.ini")
                           << QByteArray("[General]\nzirmel=2026.3\nupdateURL=https://example.org/zirmel/\n")
                           << QStringLiteral("G131");
}

void TstOnline::updateCheck()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, file);
    QFETCH(QString, result);
    // Removes the info file an earlier row wrote, so "service down" really finds nothing at
    // missing.ini.
    QFile::remove(m_dir.filePath(QStringLiteral("info.ini")));
    if (!file.isEmpty())
        test::writeFile(m_dir.filePath(QStringLiteral("info.ini")), file);
    if (!address.isEmpty())
        core::globalSettings()->writeString(QStringLiteral("Special"), QStringLiteral("OnlineInfoURL"),
                                            m_server->url(address));
    const QString text = core::CheckForUpdate();
    if (result == u"G140") {
        // Both ways of having no answer must give the same text: G140 with the file name appended.
        QCOMPARE(text, core::GetText(u'G', 140) + QStringLiteral(" (update_files.txt)"));
    } else if (result == u"G131") {
        // G131 is checked by prefix only, because the version and address follow it.
        QVERIFY(text.startsWith(core::GetText(u'G', 131)));
        QVERIFY(text.contains(QStringLiteral("Zirmel 2026.3")));
        QVERIFY(text.contains(QStringLiteral("https://example.org/zirmel/")));
    } else {
        // For "G84", mid(1) gives "84", toInt gives 84, and the whole text must equal GetText('G',
        // 84).
        QCOMPARE(text, core::GetText(u'G', result.mid(1).toInt()));
    }
}

void TstOnline::errorReport()
{
    const QString errFile = m_dir.filePath(QStringLiteral("zirmel.err"));
    // The report must carry this content, which is checked in the posted body below.
    test::writeFile(errFile, "Access violation at 0x0042\n");
    // The info file's errorURL points at the server's "report" path, and that is where send posts.
    test::writeFile(m_dir.filePath(QStringLiteral("info.ini")),
                    QStringLiteral("[General]\nerrorURL=%1\n").arg(m_server->url(QStringLiteral("report"))).toUtf8());
    core::globalSettings()->writeString(QStringLiteral("Special"), QStringLiteral("OnlineInfoURL"),
                                        m_server->url(QStringLiteral("info.ini")));
    // The dialog is built on the error file path; send reads the file from there and removes it
    // after success.
    ui::TOxaFErrorSend dialog(errFile);
    dialog.emailField()->setText(QStringLiteral("kassier@example.org"));
    dialog.remarksField()->setPlainText(QStringLiteral("Beim Drucken der Liste"));
    const core::Result<QString> answer = dialog.send();
    // error() is read only when the result failed, so the message describes the cause.
    QVERIFY2(answer.ok(), qPrintable(answer.ok() ? QString() : answer.error().describe()));
    // The server's reply text is passed back as the value of the result.
    QCOMPARE(*answer, QStringLiteral("Danke"));
    QVERIFY(!QFileInfo::exists(errFile));
    // The server writes the raw request body to posted.bin and its content type to posted.type.
    const QByteArray posted = test::readFile(m_dir.filePath(QStringLiteral("posted.bin")));
    QVERIFY(test::readFile(m_dir.filePath(QStringLiteral("posted.type"))).startsWith("multipart/form-data"));
    // Each form field name must appear with its value; the error file travels as an octet-stream
    // part named errFile.
    for (const char *part : {"name=\"appl\"", "Zirmel 2026.1", "name=\"email\"", "kassier@example.org",
                             "name=\"remarks\"", "name=\"errFile\"", "application/octet-stream",
                             "Access violation at 0x0042"})
        QVERIFY2(posted.contains(part), part);

    // Without an endpoint nothing is sent and the file stays.
    test::writeFile(errFile, "again\n");
    // Without reset, the errorURL cached by the first send would still be used.
    core::OnlineInformation::reset();
    core::globalSettings()->writeString(QStringLiteral("Special"), QStringLiteral("OnlineInfoURL"), QString());
    QVERIFY(!dialog.send().ok());
    QVERIFY(QFileInfo::exists(errFile));
}

QTEST_MAIN(TstOnline)
#include "tst_online.moc"
