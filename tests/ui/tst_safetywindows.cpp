// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/language.h"
#include "core/onlinestate.h"
#include "core/oxainifile.h"
#include "core/statusline.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "safety/backup.h"
#include "safety/outbox.h"
#include "safety/safetyfixture.h"
#include "safety/servers.h"
#include "support/guisupport.h"
#include "support/testsupport.h"
#include "ui/core/controls.h"
#include "ui/core/toxafsysteminfo.h"
#include "ui/reports/toxaprintdlg.h"
#include "ui/reports/toxastatusdlg.h"
#include "ui/safety/ftpsettingspanel.h"
#include "ui/safety/passwordcache.h"
#include "ui/safety/tfdatabackup.h"
#include "ui/safety/tfdatarestore.h"
#include "ui/safety/tfmemberemails.h"
#include "ui/safety/toxafoutboxbrowse.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::ui;
using test::ModalAnswerer;

namespace {

// Answers the message boxes in order with the given buttons (OK when the list is used up) and
// leaves the status dialog to its job; records the boxes' texts.
struct Answers
{
    // Buttons for the message boxes, taken from the front, one per box in the order the boxes
    // appear; once the list is empty every further box gets OK.
    QList<QMessageBox::StandardButton> buttons;
    // The text of each message box in the order shown, so a test can check how many boxes came up
    // and what they said.
    QStringList texts;
    QStringList others;     // objectName of other modal windows (closed with reject)

    // Returns false only for the status dialog, which is not answered here; every other modal
    // window counts as handled.
    bool operator()(QWidget *modal)
    {
        if (qobject_cast<TOxaStatusDlg *>(modal))
            return false;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts << box->text();
            const auto b = buttons.isEmpty() ? QMessageBox::Ok : buttons.takeFirst();
            // If the box lacks the chosen button, Yes is pressed instead; for example, with the
            // list empty a Yes/No question gets OK, which it does not have, so it is answered Yes.
            return test::pressButton(modal, b) || test::pressButton(modal, QMessageBox::Yes);
        }
        // Any modal that is not a message box is only recorded and, if it is a dialog, rejected;
        // it still counts as handled even when it is no dialog.
        others << modal->objectName();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        return true;
    }
};

} // namespace

// The windows of backups, restores, the outbox and member e-mails on a small club, with a real
// FTP server for the upload.
class TstSafetyWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void backupToFile();
    void uploadRetrySendsTheSameArchive();
    void restoreFromFile();
    void refusedArchiveIsShown();
    void outboxWindow();
    void offlineDisablesSending();
    void memberEmailsWithLetters();

private:
    // All files go into the one temporary directory shared by every test function; the per-test
    // names come from m_run.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Lives as long as the test object, so the files of all tests stay side by side until the run
    // ends.
    QTemporaryDir m_dir;
    // Recreated in init and dropped in cleanup; the outbox below is built on this module's
    // connection, so it is dropped first.
    std::unique_ptr<db::TDmoClub> m_dm;
    std::unique_ptr<safety::Outbox> m_outbox;
    // Not reset in init, so passwords cached by one test are still there in the next.
    PasswordCache m_passwords;
    QStringList m_errors;
    // The receiver that was active before init, put back in cleanup.
    core::StatusReceiver m_previous;
    // Increased once per test, so the third test, for example, uses zirmel3.INI and club3.db and
    // never sees an earlier test's files.
    int m_run = 0;
};

void TstSafetyWindows::initTestCase()
{
    // The texts come from the build's bin folder; the check on G/105 makes sure later comparisons
    // against GetText do not pass by comparing empty strings.
    core::TLanguage::create(1, -1, -1, test::binaryDir() + QStringLiteral("/bin"));
    QVERIFY(core::TLanguage::instance().isLoaded());
    QVERIFY(!core::GetText(u'G', 105).isEmpty());
}

void TstSafetyWindows::init()
{
    // Each test gets a fresh settings file, so values saved by one window cannot leak into the
    // next test.
    core::setGlobalSettings(path(QStringLiteral("zirmel%1.INI").arg(++m_run)));
    // Reported online so that upload and send buttons can enable; offlineDisablesSending swaps in
    // an offline probe itself.
    core::setOnlineProbe([] { return true; });
    const QString db = path(QStringLiteral("club%1.db").arg(m_run));
    {
        db::TOxaADOConnection c;
        QVERIFY(db::CreateClubDatabase(c, db));
        QVERIFY(test::fillClub(c));
    }
    m_dm = std::make_unique<db::TDmoClub>();
    QVERIFY(m_dm->Open(db));
    // On the data module's own connection, so queued mails and direct SQL on OUTBOX see the same
    // rows.
    m_outbox = std::make_unique<safety::Outbox>(m_dm->connection());
    m_errors.clear();
    // Only error lines are collected; the receiver that was active before is kept for cleanup.
    m_previous = core::setStatusReceiver([this](const QString &text, core::StatusKind kind) {
        if (kind == core::StatusKind::Error)
            m_errors << text;
    });
}

void TstSafetyWindows::cleanup()
{
    // Undoes init in reverse: receiver and probe first, then the outbox before the data module it
    // depends on, and the settings last.
    core::setStatusReceiver(std::move(m_previous));
    core::setOnlineProbe({});
    m_outbox.reset();
    m_dm.reset();
    core::releaseGlobalSettings();
}

void TstSafetyWindows::backupToFile()
{
    // Given without extension, so the test can check that the window appends ".zip".
    const QString file = path(QStringLiteral("sicherung"));
    {
        // Scoped so the window is gone before the archive on disk and the saved settings are
        // checked.
        TFDataBackup window(*m_dm, *m_outbox, m_passwords, {});
        window.fileField()->setText(file);
        window.commentField()->setPlainText(QStringLiteral("erste\n\ndritte"));
        Answers answers;
        ModalAnswerer answerer(std::ref(answers));
        // Exactly one message box is expected, the G/105 text; the window then closes as accepted.
        window.createFile();
        QCOMPARE(answers.texts, QStringList{core::GetText(u'G', 105)});
        QCOMPARE(window.result(), int(QDialog::Accepted));
        // The name got its extension.
        QCOMPARE(window.fileField()->text(), file + QStringLiteral(".zip"));
    }
    QVERIFY(QFileInfo::exists(file + QStringLiteral(".zip")));
    core::TOxaIniFile &ini = *core::globalSettings();
    QCOMPARE(ini.readString(QStringLiteral("BACKUP"), QStringLiteral("EBackupFile")), file + QStringLiteral(".zip"));

    // An existing archive is replaced only after a yes.
    test::writeFile(file + QStringLiteral(".zip"), "keep me");
    // A fresh window starts with the file name and the comment the first window left in the
    // settings.
    TFDataBackup again(*m_dm, *m_outbox, m_passwords, {});
    QCOMPARE(again.fileField()->text(), file + QStringLiteral(".zip"));
    QCOMPARE(again.commentField()->toPlainText(), QStringLiteral("erste\n\ndritte"));
    Answers no;
    // The overwrite question is answered No, so the archive written just above must stay
    // untouched.
    no.buttons = {QMessageBox::No};
    ModalAnswerer answerer(std::ref(no));
    again.createFile();
    QCOMPARE(no.texts.size(), 1);
    // Only the template's part before its first '%' is compared, because the rest is filled in at
    // run time.
    QVERIFY(no.texts.first().startsWith(core::GetText(u'G', 10).section(u'%', 0, 0)));
    QCOMPARE(test::readFile(file + QStringLiteral(".zip")), QByteArray("keep me"));
}

void TstSafetyWindows::uploadRetrySendsTheSameArchive()
{
    // The served folder must exist before the server starts on it; the upload must later land
    // there as verein.zip.
    QDir().mkpath(path(QStringLiteral("ftp/served")));
    // The server accepts only user "club" with password "geheim", the values typed into the fields
    // below.
    test::FtpServer server(path(QStringLiteral("ftp/served")), QStringLiteral("club"), QStringLiteral("geheim"));
    QVERIFY(server.isRunning());
    TFDataBackup window(*m_dm, *m_outbox, m_passwords, {});
    window.pages()->setCurrentIndex(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Polled, because the button's state follows the online probe rather than changing at once.
    QTRY_VERIFY(window.uploadButton()->isEnabled());
    auto field = [&](const char *name) { return window.findChild<QLineEdit *>(QString::fromLatin1(name)); };
    field("EFtpHost")->setText(QStringLiteral("127.0.0.1"));
    // A free port where nothing listens, so the first attempt fails to connect.
    field("EFtpPort")->setText(QString::number(test::freePort()));
    field("EFtpUsername")->setText(QStringLiteral("club"));
    field("EFtpPassword")->setText(QStringLiteral("geheim"));
    field("EFtpFilename")->setText(QStringLiteral("verein"));
    // Two boxes follow from this: the question asked before plain FTP, answered by Answers, and
    // then the connection error.
    window.findChild<QComboBox *>(QStringLiteral("CBFtpSecurity"))->setCurrentIndex(1);
    {
        // Plain FTP asks first; the failed connection is shown and the window stays.
        Answers answers;
        ModalAnswerer answerer(std::ref(answers));
        window.upload();
        QCOMPARE(answers.texts.size(), 2);
        QVERIFY(answers.texts.at(1).contains(QStringLiteral("onnect")));
        QVERIFY(window.isVisible());
    }
    // The remote name got its extension even though the upload failed.
    QCOMPARE(field("EFtpFilename")->text(), QStringLiteral("verein.zip"));
    // The archive made on the first attempt stays on disk; its bytes are kept to compare with what
    // the server receives.
    const QByteArray first = test::readFile(window.uploadArchive());
    QVERIFY(!first.isEmpty());
    // The club changes meanwhile; the second attempt still sends the archive made first.
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("update MEMBERS set LASTNAME = 'Anders'")));
    // Now the real server's port, so the second attempt can succeed.
    field("EFtpPort")->setText(QString::number(server.port()));
    {
        Answers answers;
        ModalAnswerer answerer(std::ref(answers));
        window.upload();
        // The last box is the success text C/202 with "%s" replaced by the remote file name.
        QCOMPARE(answers.texts.last(), core::GetText(u'C', 202).replace(QStringLiteral("%s"), QStringLiteral("verein.zip")));
    }
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // The server's copy matches the first archive byte for byte, so the later change to MEMBERS is
    // not in it.
    QCOMPARE(test::readFile(path(QStringLiteral("ftp/served/verein.zip"))), first);
    // No password in the settings file, though the window saved its fields.
    QVERIFY(!test::readFile(path(QStringLiteral("zirmel%1.INI").arg(m_run))).contains("geheim"));
    QVERIFY(test::readFile(path(QStringLiteral("zirmel%1.INI").arg(m_run))).contains("EFtpUsername=club"));
    QCOMPARE(m_passwords.get(PasswordCache::key(QStringLiteral("ftp"), QStringLiteral("127.0.0.1"), QStringLiteral("club"))),
             QStringLiteral("geheim"));
}

void TstSafetyWindows::restoreFromFile()
{
    // A known comment and timestamp are stored so that loadFile below can be checked to show them.
    safety::BackupOptions options;
    options.comment = QStringLiteral("erste\n\ndritte");
    options.timestamp = QDateTime(QDate(2024, 3, 9), QTime(7, 5));
    QVERIFY(safety::CreateBackup(m_dm->connection(), path(QStringLiteral("club.zip")), options));
    // Changes made after the backup; the restore must bring back the two RESULTS rows and member
    // 1's name "Meier".
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("delete from RESULTS")));
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("update MEMBERS set LASTNAME = 'Anders' where MEMBERSID = 1")));
    TFDataRestore window(*m_dm, m_passwords);
    window.fileField()->setText(path(QStringLiteral("club.zip")));
    window.show();
    // Reading a valid archive makes the restore panel visible, with the stored timestamp and
    // comment.
    window.loadFile();
    QVERIFY(window.restorePanel()->isVisible());
    QVERIFY2(window.timestampLabel()->text().contains(QStringLiteral("07:05")), qPrintable(window.timestampLabel()->text()));
    QCOMPARE(window.commentView()->toPlainText(), QStringLiteral("erste\n\ndritte"));
    // The first restore mode is chosen before restoring.
    window.modeChoice()->setCurrentIndex(0);
    Answers answers;
    ModalAnswerer answerer(std::ref(answers));
    window.restore();
    // A single box with the G/36 text, and nothing else, is expected on success.
    QCOMPARE(answers.texts, QStringList{core::GetText(u'G', 36)});
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // The data module is open again on the restored data.
    QVERIFY(m_dm->isOpen());
    QCOMPARE(m_dm->connection().SelectValue(QStringLiteral("select count(*) from RESULTS")).valueOr(0).toInt(), 2);
    QCOMPARE(m_dm->MemberInfo(1).lastName, QStringLiteral("Meier"));
}

void TstSafetyWindows::refusedArchiveIsShown()
{
    // Plain text under a .zip name; loading it must give one message starting with G/75 and keep
    // the restore panel hidden.
    test::writeFile(path(QStringLiteral("fremd.zip")), "not an archive at all");
    TFDataRestore window(*m_dm, m_passwords);
    window.fileField()->setText(path(QStringLiteral("fremd.zip")));
    Answers answers;
    ModalAnswerer answerer(std::ref(answers));
    window.loadFile();
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(answers.texts.first().startsWith(core::GetText(u'G', 75)));
    QVERIFY(!window.restorePanel()->isVisible());
}

void TstSafetyWindows::outboxWindow()
{
    // Emptied so that only the three mails queued below are counted.
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("delete from OUTBOX")));
    TOxaFOutboxBrowse window(*m_outbox, m_passwords);
    {
        // Nothing unsent: the window does not open at shutdown.
        Answers answers;
        ModalAnswerer answerer(std::ref(answers));
        // With nothing unsent no window comes up, which is proved by no modal being recorded.
        window.ShowOutbox(true);
        QVERIFY(answers.others.isEmpty());
    }
    for (const char *name : {"Anna", "Beat", "Cora"})
        QVERIFY(m_outbox->QueueMail(QStringLiteral("%1@example.org").arg(QString::fromLatin1(name).toLower()), QString::fromLatin1(name), QString(),
                                    QStringLiteral("Text"), QStringLiteral("Hallo")));
    // Beat's row gets status 2; it is the one row that deleteByStatus(Failed) removes below,
    // taking the count from 3 to 2.
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("update OUTBOX set STATUS = 2 where TONAME = 'Beat'")));
    // Even with "show all" off, all three queued rows are listed and the tab shows the count 3.
    window.setShowAll(false);
    QCOMPARE(window.list()->rowCount(), 3);
    QCOMPARE(window.windowTitle(), core::GetText(u'G', 80, 1));
    QCOMPARE(window.pages()->tabText(0), QStringLiteral("Postausgang (3)"));

    // A narrow window hides "Verschickt".
    window.resize(560, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // At 560 pixels wide column 2 is hidden; after widening to 900 it must come back, polled
    // because the new layout follows the resize later.
    QVERIFY(window.list()->isColumnHidden(2));
    window.resize(900, 400);
    QTRY_VERIFY2(!window.list()->isColumnHidden(2), qPrintable(QString::number(window.list()->viewport()->width()) + u' ' + QString::number(window.width())));

    // "Fehlerhafte Emails" removes exactly the failed one.
    window.deleteByStatus(safety::OutboxMessage::Failed);
    QCOMPARE(window.list()->rowCount(), 2);

    // Sending through the test mode; the window closes when all went out.
    window.hostField()->setText(QStringLiteral("$$$"));
    window.findChild<QLineEdit *>(QStringLiteral("ESmtpEmail"))->setText(QStringLiteral("club@example.org"));
    QTRY_VERIFY(window.sendButton()->isEnabled());
    Answers answers;
    ModalAnswerer answerer(std::ref(answers));
    // No message box comes up; the window closes accepted and nothing stays pending.
    window.send();
    QVERIFY(answers.texts.isEmpty());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(m_outbox->PendingCount().valueOr(-1), 0);
    // Each of the two remaining mails leaves one line of 60 dashes in the test file.
    QCOMPARE(QString::fromUtf8(test::readFile(m_outbox->testFile())).count(QString(60, u'-')), 2);
    // With all sent, "show all" gives the second title variant, its button is disabled and the tab
    // text loses its count.
    window.setShowAll(true);
    QCOMPARE(window.windowTitle(), core::GetText(u'G', 80, 2));
    QVERIFY(!window.showAllButton()->isEnabled());
    QCOMPARE(window.pages()->tabText(0), QStringLiteral("Postausgang"));
    // The host is saved under the window's class name as section.
    QCOMPARE(core::globalSettings()->readString(QStringLiteral("TOxaFOutboxBrowse"), QStringLiteral("ESmtpHost")), QStringLiteral("$$$"));
}

void TstSafetyWindows::offlineDisablesSending()
{
    // Set before the windows are made, so both start with their buttons disabled.
    core::setOnlineProbe([] { return false; });
    TOxaFOutboxBrowse outbox(*m_outbox, m_passwords);
    outbox.show();
    QVERIFY(QTest::qWaitForWindowExposed(&outbox));
    QVERIFY(!outbox.sendButton()->isEnabled());
    // The online label's accessible name is G/120 while offline and G/121 once online again.
    QCOMPARE(outbox.onlineLabel()->accessibleName(), core::GetText(u'G', 120));
    TFDataBackup backup(*m_dm, *m_outbox, m_passwords, {});
    backup.pages()->setCurrentIndex(1);
    backup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&backup));
    QVERIFY(!backup.uploadButton()->isEnabled());
    // Back online, the buttons follow within a poll.
    core::setOnlineProbe([] { return true; });
    QTRY_VERIFY(backup.uploadButton()->isEnabled());
    QTRY_VERIFY(outbox.sendButton()->isEnabled());
    QCOMPARE(outbox.onlineLabel()->accessibleName(), core::GetText(u'G', 121));
}

void TstSafetyWindows::memberEmailsWithLetters()
{
    QVERIFY(m_dm->connection().ExecSQL(QStringLiteral("delete from OUTBOX")));
    // Refreshed so the window sees the members as they are now.
    m_dm->TblMembersShow().RefreshKeep();
    int outboxShown = 0;
    // Counts the requests to show the outbox, which must come exactly once after sending.
    TFMemberEmails window(*m_dm, *m_outbox, [&] { ++outboxShown; });
    window.subjectField()->setText(QStringLiteral("Einladung"));
    window.bodyField()->setPlainText(QStringLiteral("Liebe Mitglieder"));
    // With letters on, the member without an address gets a letter window instead of a mail.
    window.printLetters()->setChecked(true);
    Answers answers;
    ModalAnswerer answerer(std::ref(answers));
    window.sendMails();
    // Anna has an address, Beat none: one message, one letter window.
    QCOMPARE(m_outbox->PendingCount().valueOr(-1), 1);
    // The letter window is rejected by Answers and recorded by its object name.
    QCOMPARE(answers.others, QStringList{QStringLiteral("TFMemberEmailLetters")});
    QCOMPARE(outboxShown, 1);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    // The subject is saved under the window's class name.
    QCOMPARE(core::globalSettings()->readString(QStringLiteral("TFMemberEmails"), QStringLiteral("ESubject")), QStringLiteral("Einladung"));
}

QTEST_MAIN(TstSafetyWindows)
#include "tst_safetywindows.moc"
