// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/configsettings.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "support/guisupport.h"
#include "support/testsupport.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfconfig.h"
#include "ui/core/tfmain.h"
#include "ui/core/toxaflangselect.h"
#include "ui/core/toxafoxavenscreen.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::ui;
using test::ModalAnswerer;
using test::pressButton;

// The desktop program's start-up, open loop, settings window and shutdown, driven as a user would.
class TstShell : public QObject
{
    Q_OBJECT
private slots:
    // The directory is shared by all tests, so it is wiped and recreated to start each test
    // without settings, database or definition files.
    void init();
    void firstStartCreatesTheDatabase();
    void cancelEndsWithNothingWritten();
    void brokenFileOffersAnotherOne();
    void blockedDefaultFileDoesNotStopTheStart();
    void bannerStaysItsMinimumTime();
    void dumpOfTheMainWindow();
    void englishRetitlesEverything();
    void settingsOkAndCancel();
    void windowPlacementsFollowTheCheckBox();
    void otherProgramsSettingsSurviveTheExit();
    void unreadableSettingsAreLeftAlone();
    void reorganisationFromTheMenu();

private:
    // Every file lives in the temporary directory; bannerMs defaults to 0, so the banner delays
    // only the test that asks for it.
    StartOptions options(int bannerMs = 0) const
    {
        StartOptions o;
        o.settingsFile = m_dir.filePath(QStringLiteral("zirmel.INI"));
        o.dataDir = m_dir.path();
        o.languageDir = test::binaryDir() + QStringLiteral("/bin");
        o.platformLocale = QStringLiteral("de_DE");
        o.bannerMs = bannerMs;
        return o;
    }
    // A settings file that has chosen German, so that no language dialog comes up.
    void chooseGerman() const
    {
        test::writeFile(m_dir.filePath(QStringLiteral("zirmel.INI")), "[Config]\nlbxLanguage=1\n");
    }
    void createDatabase() const
    {
        // zirmel.db is the database file the shell uses by default, as
        // firstStartCreatesTheDatabase checks.
        QVERIFY(db::CreateClubDatabase(m_dir.filePath(QStringLiteral("zirmel.db"))).ok());
    }

    QTemporaryDir m_dir;
};

void TstShell::init()
{
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
}

void TstShell::firstStartCreatesTheDatabase()
{
    // The language dialog is confirmed with OK; everything else, such as the question about
    // creating the database, gets Yes.
    ModalAnswerer answer([](QWidget *w) {
        if (qobject_cast<ToxaFLangSelect *>(w))
            return pressButton(w, QMessageBox::Ok);
        return pressButton(w, QMessageBox::Yes);
    });
    ApplicationShell shell(options());
    // A start that reaches the main window returns -1 in these tests; a cancelled start returns
    // exitCancelled.
    QCOMPARE(shell.start(), -1);
    // Two modals: first the language dialog, recorded as "objectName|title", then the question
    // whose text names zirmel.db.
    QCOMPARE(answer.seen().size(), 2);
    QVERIFY(answer.seen().at(0).startsWith(QStringLiteral("oxaFLangSelect|")));
    QVERIFY(answer.texts().value(0).contains(QStringLiteral("zirmel.db")));
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("zirmel-Defs"))).isDir());
    QCOMPARE(shell.settings().databaseFile(), m_dir.filePath(QStringLiteral("zirmel.db")));
    QVERIFY(shell.dataModule().isOpen());
    QVERIFY(core::globalSettings()->valueExists(QStringLiteral("Config"), QStringLiteral("lbxLanguage")));
    // Without a member there is nothing to edit, but one can be added or searched for.
    TFMain *main = shell.mainWindow();
    QVERIFY(!main->action(QStringLiteral("ActMemberEdit"))->isEnabled());
    // A command without a window of its own carries the "not yet available" hint as its status
    // tip.
    QCOMPARE(main->action(QStringLiteral("ActImportWinBest"))->statusTip(), core::notYetAvailableHint());
    QVERIFY(main->action(QStringLiteral("ActConfig"))->isEnabled());
    // The default definition files were written before the menu was built: it lists the ten
    // member lists.
    QCOMPARE(QDir(m_dir.filePath(QStringLiteral("zirmel-Defs"))).entryList(QDir::Files).size(), 19);
    QVERIFY(main->menu(QStringLiteral("MMemberLists"))->isEnabled());
    QCOMPARE(main->memberListFiles().size(), 10);
}

void TstShell::cancelEndsWithNothingWritten()
{
    chooseGerman();
    const QByteArray settingsBefore = test::readFile(m_dir.filePath(QStringLiteral("zirmel.INI")));
    // Every modal is cancelled; the start must end without creating the database or changing the
    // settings file.
    ModalAnswerer answer([](QWidget *w) { return pressButton(w, QMessageBox::Cancel); });
    {
        // Scoped so anything the shell writes at destruction happens before the files are
        // compared.
        ApplicationShell shell(options());
        QCOMPARE(shell.start(), ApplicationShell::exitCancelled);
    }
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("zirmel.db"))));
    QCOMPARE(test::readFile(m_dir.filePath(QStringLiteral("zirmel.INI"))), settingsBefore);
}

void TstShell::brokenFileOffersAnotherOne()
{
    chooseGerman();
    // A text file where the database should be: refused with a message, left as it was.
    const QString broken = m_dir.filePath(QStringLiteral("zirmel.db"));
    test::writeFile(broken, "not a database\n");
    const QString good = m_dir.filePath(QStringLiteral("good.db"));
    QVERIFY(db::CreateClubDatabase(good).ok());
    // The message about the broken file is confirmed; chooseDatabaseFile then stands in for the
    // file dialog and returns the good file once.
    ModalAnswerer answer([](QWidget *w) { return pressButton(w, QMessageBox::Ok); });
    ApplicationShell shell(options());
    int asked = 0;
    shell.chooseDatabaseFile = [&](const QString &) {
        ++asked;
        return good;
    };
    QCOMPARE(shell.start(), -1);
    QCOMPARE(asked, 1);
    QCOMPARE(test::readFile(broken), QByteArray("not a database\n"));
    QCOMPARE(shell.dataModule().fileName(), good);
    // The chosen file is remembered.
    QCOMPARE(core::globalSettings()->readString(QStringLiteral("Config"), QStringLiteral("EZmMdbFile")), good);
}

void TstShell::blockedDefaultFileDoesNotStopTheStart()
{
    chooseGerman();
    createDatabase();
    // A folder where a default file belongs: that file cannot be written, the others are.
    const QString defs = m_dir.filePath(QStringLiteral("zirmel-Defs"));
    // A folder under the name liste1.lst blocks that one default file; the start goes on silently
    // and writes 18 of the 19 files.
    QVERIFY(QDir().mkpath(defs + QStringLiteral("/liste1.lst/eigen")));
    ModalAnswerer answer([](QWidget *w) { return pressButton(w, QMessageBox::Ok); });
    ApplicationShell shell(options());
    QCOMPARE(shell.start(), -1);
    QVERIFY(shell.dataModule().isOpen());
    QVERIFY(answer.seen().isEmpty());
    QVERIFY(QFileInfo(defs + QStringLiteral("/liste1.lst/eigen")).isDir());
    QCOMPARE(QDir(defs).entryList(QDir::Files).size(), 18);
}

void TstShell::bannerStaysItsMinimumTime()
{
    chooseGerman();
    createDatabase();
    // A 2000 ms banner; at about 1800 ms since start it must still show, and it must be gone only
    // after 2000 ms.
    ApplicationShell shell(options(2000));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(shell.start(), -1);
    shell.mainWindow()->show();
    QVERIFY(shell.banner()->isShown());
    // std::max keeps the wait at zero if the start itself already took longer than 1800 ms.
    QTest::qWait(std::max<int>(0, 1800 - int(clock.elapsed())));
    QVERIFY(shell.banner()->isShown());
    QTRY_VERIFY_WITH_TIMEOUT(!shell.banner()->isShown(), 2000);
    QVERIFY(clock.elapsed() >= 2000);
}

void TstShell::dumpOfTheMainWindow()
{
    chooseGerman();
    createDatabase();
    StartOptions o = options();
    // With a dump prefix, showing the main window writes dump-TFMain.txt and reports it in a
    // message box.
    o.dumpPrefix = m_dir.filePath(QStringLiteral("dump-"));
    ModalAnswerer answer([](QWidget *w) { return pressButton(w, QMessageBox::Ok); });
    ApplicationShell shell(o);
    QCOMPARE(shell.start(), -1);
    shell.mainWindow()->show();
    QTRY_VERIFY(answer.texts().contains(QStringLiteral("TFMain\nForm - Texte gespeichert")));
    const QString dump = QString::fromUtf8(test::readFile(m_dir.filePath(QStringLiteral("dump-TFMain.txt"))));
    // The dump uses CRLF line endings and lists actions under their action list with name and
    // caption.
    QVERIFY(dump.startsWith(QStringLiteral("[TFMain]\r\n")));
    QVERIFY(dump.contains(QStringLiteral(".@ActionList1\r\n@ActDataBackup\r\nDaten &sichern...\r\n")));
}

void TstShell::englishRetitlesEverything()
{
    chooseGerman();
    createDatabase();
    ApplicationShell shell(options());
    QCOMPARE(shell.start(), -1);
    TFMain *main = shell.mainWindow();
    main->show();
    QCOMPARE(main->menu(QStringLiteral("MFile"))->title(), QStringLiteral("&Datei"));
    // Switching to the fallback language retitles the open window at once, without a restart.
    QVERIFY(core::TLanguage::instance().LoadLanguage(core::TLanguage::FallbackLanguage, true));
    QCOMPARE(main->menu(QStringLiteral("MFile"))->title(), QStringLiteral("&File"));
    QCOMPARE(main->action(QStringLiteral("ActConfig"))->text(), QStringLiteral("&Settings..."));
    // A command without its window keeps saying so.
    QCOMPARE(main->action(QStringLiteral("ActImportWinBest"))->statusTip(), core::notYetAvailableHint());
    // Only the window titled "Settings" is cancelled; returning false leaves other modals alone.
    ModalAnswerer answer([](QWidget *w) {
        if (w->windowTitle() == u"Settings")
            return pressButton(w, QMessageBox::Cancel);
        return false;
    });
    shell.config()->showConfig();
    QCOMPARE(answer.seen().value(0), QStringLiteral("FConfig|Settings"));
    QCOMPARE(shell.config()->pages()->tabText(1), QStringLiteral("General"));
}

void TstShell::settingsOkAndCancel()
{
    chooseGerman();
    createDatabase();
    ApplicationShell shell(options());
    QCOMPARE(shell.start(), -1);
    TFConfig *config = shell.config();
    const QString first = m_dir.filePath(QStringLiteral("zirmel.db"));
    const QString second = m_dir.filePath(QStringLiteral("second.db"));
    QVERIFY(db::CreateClubDatabase(second).ok());

    // Cancel: nothing changes.
    {
        // The index file field is edited and then cancelled, so the setting must keep its default
        // "index.html".
        ModalAnswerer answer([&](QWidget *w) {
            if (w != config)
                return false;
            w->findChild<QLineEdit *>(QStringLiteral("EHtmlIndexFile"))->setText(QStringLiteral("start.html"));
            return pressButton(w, QMessageBox::Cancel);
        });
        QVERIFY(!config->showConfig());
    }
    QCOMPARE(shell.settings().htmlIndexFile(), QStringLiteral("index.html"));

    // OK with a database that does not exist: a warning, the window stays on its file page.
    {
        int step = 0;
        // step traces the sequence: 0 → the config window gets the missing file and OK; 1 → the
        // warning box; 2 → the config window comes up again and is cancelled; 3 → done.
        ModalAnswerer answer([&](QWidget *w) {
            if (w == config && step == 0) {
                ++step;
                // The database field is on the General page; it is a compound widget whose inner
                // line edit takes the text.
                config->pages()->setCurrentIndex(TFConfig::PageGeneral);
                config->findChild<QWidget *>(QStringLiteral("EZmMdbFile"))
                    ->findChild<QLineEdit *>()
                    ->setText(m_dir.filePath(QStringLiteral("missing.db")));
                return pressButton(w, QMessageBox::Ok);
            }
            if (qobject_cast<QMessageBox *>(w)) {
                ++step;
                return pressButton(w, QMessageBox::Ok);
            }
            if (w == config && step == 2) {
                ++step;
                return pressButton(w, QMessageBox::Cancel);
            }
            return false;
        });
        QVERIFY(!config->showConfig());
        QCOMPARE(step, 3);
        QVERIFY(answer.texts().value(0).contains(QStringLiteral("missing.db")));
    }
    // After the refused OK and the cancel, the data module is still on the first file.
    QCOMPARE(shell.dataModule().fileName(), first);

    // OK without a new database keeps the database open; a new one reopens.
    int reopened = 0;
    // Counts reopenings; a plain OK must leave the count at 0, a changed file must raise it to 1.
    connect(config, &TFConfig::databaseFileChanged, this, [&] { ++reopened; });
    {
        ModalAnswerer answer([&](QWidget *w) { return w == config && pressButton(w, QMessageBox::Ok); });
        QVERIFY(config->showConfig());
    }
    QCOMPARE(reopened, 0);
    {
        ModalAnswerer answer([&](QWidget *w) {
            if (w != config)
                return false;
            config->findChild<QWidget *>(QStringLiteral("EZmMdbFile"))->findChild<QLineEdit *>()->setText(second);
            return pressButton(w, QMessageBox::Ok);
        });
        QVERIFY(config->showConfig());
    }
    QCOMPARE(reopened, 1);
    QCOMPARE(shell.dataModule().fileName(), second);
    QVERIFY(shell.dataModule().isOpen());
    QCOMPARE(core::globalSettings()->readString(QStringLiteral("Config"), QStringLiteral("EZmMdbFile")), second);
}

void TstShell::windowPlacementsFollowTheCheckBox()
{
    chooseGerman();
    createDatabase();
    // Saving on: the main window's place and the meet panel's width are stored at shutdown.
    {
        ApplicationShell shell(options());
        QCOMPARE(shell.start(), -1);
        shell.mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.mainWindow()));
        shell.mainWindow()->close();
    }
    core::TOxaIniFile ini(m_dir.filePath(QStringLiteral("zirmel.INI")));
    QVERIFY(ini.valueExists(QStringLiteral("Windows"), QStringLiteral("FMain")));
    QVERIFY(ini.valueExists(QStringLiteral("TFMain"), QStringLiteral("PnlMeetWidth")));

    // Saving off: nothing is written, but what is there is still read.
    ini.writeString(QStringLiteral("Windows"), QStringLiteral("FMain"), QStringLiteral("5000,5000,400,300,0"));
    ini.writeBool(QStringLiteral("Config"), QStringLiteral("ChkSaveWindows"), false);
    {
        ApplicationShell shell(options());
        QCOMPARE(shell.start(), -1);
        shell.mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.mainWindow()));
        // Far off the screen: clamped, then centred.
        // (The platform may still shift a window by its frame's few pixels.)
        const QPoint offset = shell.mainWindow()->pos() - shell.mainWindow()->behaviour()->centredPosition();
        QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
        shell.mainWindow()->move(40, 40);
        shell.mainWindow()->close();
    }
    // Reloaded to read what is on disk after the shell ended.
    QVERIFY(ini.reload().ok());
    QCOMPARE(ini.readString(QStringLiteral("Windows"), QStringLiteral("FMain")), QStringLiteral("5000,5000,400,300,0"));
}

void TstShell::otherProgramsSettingsSurviveTheExit()
{
    // zirmel-cli finds the settings file in the configuration folder, as the program does.
    const QString configHome = m_dir.filePath(QStringLiteral("config"));
    const QString settingsFile = configHome + QStringLiteral("/zirmel/zirmel.INI");
    qputenv("XDG_CONFIG_HOME", configHome.toUtf8());
    test::writeFile(settingsFile, "[Config]\nlbxLanguage=1\n[Windows]\nFOld=1,1,1,1,0\n");
    createDatabase();
    StartOptions o = options();
    o.settingsFile = settingsFile;
    {
        ApplicationShell shell(o);
        QCOMPARE(shell.start(), -1);
        shell.mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.mainWindow()));
        const QStringList set = {QStringLiteral("settings"), QStringLiteral("set")};
        // Changes made by the other program while the shell runs must survive the shell's exit,
        // including the existing FOld value.
        QCOMPARE(test::runCli(set + QStringList{QStringLiteral("Config"), QStringLiteral("ECurrency"), QStringLiteral("CHF")})
                     .exitCode,
                 0);
        QCOMPARE(test::runCli(set + QStringList{QStringLiteral("Windows"), QStringLiteral("FOld"), QStringLiteral("2,2,2,2,0")})
                     .exitCode,
                 0);
        shell.mainWindow()->close();
    }
    // Unset so the variable does not reach later tests.
    qunsetenv("XDG_CONFIG_HOME");
    // The program wrote its own window places and panel width at exit, and nothing else.
    core::TOxaIniFile ini(settingsFile);
    QVERIFY(ini.valueExists(QStringLiteral("Windows"), QStringLiteral("FMain")));
    QVERIFY(ini.valueExists(QStringLiteral("TFMain"), QStringLiteral("PnlMeetWidth")));
    QCOMPARE(ini.readString(QStringLiteral("Config"), QStringLiteral("ECurrency")), QStringLiteral("CHF"));
    QCOMPARE(ini.readString(QStringLiteral("Windows"), QStringLiteral("FOld")), QStringLiteral("2,2,2,2,0"));
}

void TstShell::unreadableSettingsAreLeftAlone()
{
    const QString settingsFile = m_dir.filePath(QStringLiteral("zirmel.INI"));
    // Eight NUL bytes after valid lines make the whole file unreadable, so even ECurrency=CHF is
    // ignored and the currency falls back to USD.
    const QByteArray bytes = QByteArray("[Config]\nlbxLanguage=1\nECurrency=CHF\n") + QByteArray(8, '\0');
    test::writeFile(settingsFile, bytes);
    createDatabase();
    ModalAnswerer answer([](QWidget *w) { return pressButton(w, QMessageBox::Ok); });
    {
        ApplicationShell shell(options());
        QCOMPARE(shell.start(), -1);
        // Told first, before the language is asked for (the file cannot say which one was chosen).
        QCOMPARE(answer.texts().size(), 1);
        QVERIFY2(answer.texts().at(0).startsWith(settingsFile + QStringLiteral(": the file cannot be read")),
                 qPrintable(answer.texts().at(0)));
        // The language dialog comes second, after the message about the unreadable file.
        QVERIFY(answer.seen().value(1).startsWith(QStringLiteral("oxaFLangSelect|")));
        QCOMPARE(shell.settings().currencyCode(), QStringLiteral("USD"));
        shell.mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.mainWindow()));
        shell.mainWindow()->close();
    }
    // The unreadable file is left byte for byte as it was, and no lock file stays behind.
    QCOMPARE(test::readFile(settingsFile), bytes);
    QVERIFY(!QFileInfo::exists(settingsFile + QStringLiteral(".lock")));
}

void TstShell::reorganisationFromTheMenu()
{
    chooseGerman();
    createDatabase();
    ApplicationShell shell(options());
    QCOMPARE(shell.start(), -1);
    QAction *reorg = shell.mainWindow()->action(QStringLiteral("ActReorg"));
    // Enabled once a database is open; the message comes later, hence the polled count.
    QVERIFY(reorg->isEnabled());
    ModalAnswerer answer([](QWidget *w) { return pressButton(w, QMessageBox::Ok); });
    reorg->trigger();
    QTRY_COMPARE(answer.texts().size(), 1);
    // Success gives exactly the G/77 text, and the data module is open again afterwards.
    QCOMPARE(answer.texts().first(), core::GetText(u'G', 77));
    QVERIFY(shell.dataModule().isOpen());
}

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
