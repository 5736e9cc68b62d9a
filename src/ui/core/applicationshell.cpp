// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/applicationshell.h"

#include "core/configsettings.h"
#include "core/dateformat.h"
#include "core/environment.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/maintenance.h"
#include "meets/meetrules.h"
#include "ui/core/formtranslator.h"
#include "ui/core/controls.h"
#include "ui/core/tfconfig.h"
#include "ui/core/tfmain.h"
#include "ui/core/toxaferrorsend.h"
#include "ui/core/toxaflangselect.h"
#include "ui/core/toxafoxavenscreen.h"
#include "ui/core/toxafsysteminfo.h"
#include "ui/core/statuslinedisplay.h"
#include "ui/core/uiservices.h"
#include "ui/reports/reportwindows.h"
#include "ui/reports/toxastatusdlg.h"
#include "ui/windows.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>

namespace zirmel::ui {

namespace {

// The "Config" section holds the three language choices read below; mainSection keeps the meet
// panel width between sessions.
const QString configSection = QStringLiteral("Config");
const QString mainSection = QStringLiteral("TFMain");
// The filter is in the classic pipe form, so the chooser passes it through FileEdit::qtFilter
// before QFileDialog sees it.
const QString databaseFilter = QStringLiteral("Zirmel DB (*.db)|*.db|Alle Dateien (*.*)|*.*");

// Yes creates the missing database, No asks for another file, Cancel ends the program.
QMessageBox::StandardButton askCreateDatabase(const QString &path)
{
    // The box is parented to whatever window is active, which during start-up may be the banner or
    // none at all.
    QMessageBox box(QMessageBox::Question, applicationTitle(), core::Format(core::GetText(core::text::DatabaseDoesNotExistCreate), path),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("TOxaMessageBox"));
    box.setDefaultButton(QMessageBox::Yes);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

// The default chooser starts at the current database path. An empty result, which means cancel,
// makes openLoop ask about the same path again.
ApplicationShell::ApplicationShell(StartOptions options) : m_options(std::move(options))
{
    chooseDatabaseFile = [](const QString &current) {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), current,
                                            FileEdit::qtFilter(databaseFilter));
    };
}

// shutdown is guarded by m_shutDown, so after exec() has already shut down, destruction does
// nothing more.
ApplicationShell::~ApplicationShell()
{
    shutdown();
}

TFMain *ApplicationShell::mainWindow() const
{
    return m_main;
}

// Every return path pops the busy cursor pushed here. The status receiver swapped in for the
// banner is restored before the main window exists or before an early return.
int ApplicationShell::start()
{
    pushCursor(Qt::BusyCursor);
    const core::TOxaSystemX &sys = core::TOxaSystemX::instance();
    setApplicationTitle(sys.preliminaryTitle());

    // An empty option falls back to the working directory for data and to the settings path
    // derived from the program folder.
    const QString dataDir = m_options.dataDir.isEmpty() ? QDir::currentPath() : m_options.dataDir;
    const QString settingsFile = m_options.settingsFile.isEmpty()
                                     ? core::settingsFilePath(QCoreApplication::applicationDirPath())
                                     : m_options.settingsFile;
    // m_ini points into the global settings object. It stays valid until releaseGlobalSettings in
    // shutdown, which must therefore run after everything that still uses *m_ini.
    m_ini = &core::setGlobalSettings(settingsFile);

    // The check runs before reading, because readInteger returns -1 for a missing key. Only a
    // missing key, not a -1 value, triggers the language dialog below.
    const bool languageChosen = m_ini->valueExists(configSection, QStringLiteral("lbxLanguage"));
    core::TLanguage &language = core::TLanguage::create(
        m_ini->readInteger(configSection, QStringLiteral("lbxLanguage"), -1),
        m_ini->readInteger(configSection, QStringLiteral("lbxPrnLanguage"), -1),
        m_ini->readInteger(configSection, QStringLiteral("lbxHlpLanguage"), -1), m_options.languageDir,
        m_options.platformLocale);
    // The callback translates each loaded form with the current language and reassigns
    // accelerators where the form asks for them. It captures this, so shutdown clears it.
    language.retranslateAll = [this] {
        for (FormBehaviour *b : FormBehaviour::all())
            if (b->isLoaded()) {
                TranslateForm(qobject_cast<QWidget *>(b->parent()), core::TLanguage::instance());
                if (b->autoAccelerators)
                    assignAccelerators(qobject_cast<QWidget *>(b->parent()));
            }
        // The translated hints of commands without their windows give way to the notice again.
        if (m_main)
            m_main->updateCommandStates();
    };

    // An unreadable file is reported once, then start-up continues with defaults.
    if (!m_ini->isReadable()) {
        // The settings object never writes such a file, so nothing in it is lost.
        warningBox(m_ini->readStatus().error().describe()
                   + QStringLiteral("\n\nThe program runs with default settings and saves no settings in this "
                                    "session. Repair or remove the file to keep settings again."));
    }

    // The banner is the first window: the settings file and the language object exist before it.
    m_banner = std::make_unique<StartBanner>(m_options.bannerMs);
    // The banner's status label is held through a QPointer, so texts sent after the label is
    // destroyed are dropped instead of touching freed memory.
    m_banner->show();
    // Until the main window's status line exists, start-up texts go to the banner alone.
    QPointer<QLabel> bannerText = m_banner->banner()->statusLabel();
    // setStatusReceiver returns the receiver it replaces; every exit path hands that one back.
    core::StatusReceiver previous = core::setStatusReceiver([bannerText](const QString &text, core::StatusKind) {
        if (bannerText)
            bannerText->setText(text);
    });

    // The language dialog appears only on a first start without a stored choice.
    if (!languageChosen) {
        ToxaFLangSelect dialog(language, *m_ini);
        dialog.exec();
    }
    language.DumpPrefix = m_options.dumpPrefix;

    m_settings = std::make_unique<core::ConfigSettings>(dataDir);
    m_config = std::make_unique<TFConfig>(*m_settings, *m_ini);
    // A failed configuration ends start-up with exitCancelled. Setting m_cancelled keeps shutdown
    // from writing the panel width back.
    if (core::Status st = m_config->initialise(); !st) {
        core::setStatusReceiver(std::move(previous));
        popCursor();
        m_cancelled = true;
        warningBox(st.error().message);
        return exitCancelled;
    }
    setApplicationTitle(sys.productName());

    // The data module takes its name and country options from the settings before Loaded() runs.
    m_dmo = std::make_unique<db::TDmoClub>();
    m_dmo->upperCaseNames = m_settings->upperCaseNames();
    m_dmo->featureCountry = m_settings->featureCountry();
    // A definition folder that cannot take the default files is reported; the program goes on.
    m_dmo->onWriteDefaultFiles = [this] {
        if (const QString problems = writeDefaultDefinitionFiles(*m_settings, *m_ini); !problems.isEmpty())
            core::ShowStatusError(problems);
    };

    // The main window's status line takes over here. It is given the banner label so start-up
    // texts still show there, until the banner's closed signal clears it again.
    core::setStatusReceiver(std::move(previous));
    m_main = new TFMain;
    m_main->statusLine()->setBanner(bannerText);
    connect(m_banner.get(), &StartBanner::closed, m_main, [this] { m_main->statusLine()->setBanner(nullptr); });
    // The default files come before the member list menu that lists them; problems go to the
    // main window's error line.
    m_dmo->Loaded();
    m_main->buildMemberListMenu(m_settings->definitionDirectory(), core::TLanguage::languageCode(language.ScreenLanguage));

    // Reaching this point means the user cancelled every database choice; the status receiver is
    // already restored.
    if (!openLoop()) {
        popCursor();
        m_cancelled = true;
        return exitCancelled;
    }

    // A missing key (-1) or a non-positive width keeps the designed panel width.
    const int width = m_ini->readInteger(mainSection, QStringLiteral("PnlMeetWidth"), -1);
    if (width > 0)
        m_main->setMeetPanelWidth(width);

    // The commands of this layer; every other subsystem registers its own windows.
    m_main->setCommandHandler(QStringLiteral("ActConfig"), [this] { m_config->showConfig(); });
    m_main->setCommandHandler(QStringLiteral("ActSelectLanguage"), [this] {
        ToxaFLangSelect dialog(core::TLanguage::instance(), *m_ini, m_main);
        dialog.exec();
    });
    m_main->setCommandHandler(QStringLiteral("ActVersionInfo"), [this] {
        TOxaFOxavenScreen info(m_main, true);
        info.exec();
    });
    m_main->setCommandHandler(QStringLiteral("ActShowSystemInfo"), [this] {
        TOxaFSystemInfo info(m_main);
        info.exec();
    });
    // Help commands get handlers only when the language's help file exists.
    if (QFileInfo::exists(language.helpFile())) {
        m_main->setCommandHandler(QStringLiteral("ActHlpContent"), [] { showHelp(); });
        m_main->setCommandHandler(QStringLiteral("ActHlpIndex"), [] { showHelp(); });
    }
    // A blank or missing homepage leaves ActWWWHomepage without a handler.
    const QString homepage = m_ini->readString(QStringLiteral("Special"), QStringLiteral("Homepage")).trimmed();
    if (!homepage.isEmpty())
        m_main->setCommandHandler(QStringLiteral("ActWWWHomepage"),
                                  [homepage] { QDesktopServices::openUrl(QUrl(homepage)); });
    m_main->setCommandHandler(QStringLiteral("ActReorg"), [this] { reorganise(); });
    m_dmo->onUpdateError = [](const QString &message) { warningBox(QStringLiteral("Update error: ") + message); };
    // Choosing another database in the configuration closes the current one and runs the open loop
    // again. A cancel there ends the event loop with exitCancelled, which exec() also returns.
    connect(m_config.get(), &TFConfig::databaseFileChanged, this, [this] {
        (void)m_dmo->Close();
        if (!openLoop()) {
            m_cancelled = true;
            QCoreApplication::exit(exitCancelled);
        }
    });
    registerWindows(*this);

    // A new language brings new accelerators for the panels.
    language.OnChange = [this] {
        if (m_main)
            assignAccelerators(m_main);
    };
    connect(m_main, &TFMain::firstShown, this, &ApplicationShell::mainWindowShown);
    // The main window passes a flag it then checks. An unset canClose never vetoes the close.
    connect(m_main, &TFMain::closeRequested, this, [this](bool *allow) {
        if (canClose && !canClose())
            *allow = false;
    });
    core::ShowStatusText(QString());
    popCursor();
    // -1 tells the caller that start-up succeeded and exec() should follow.
    return -1;
}

// Each pass re-reads the configured path. For a missing file, Yes creates it and checks again; No
// asks for a file; Cancel returns false. For a file that fails to open, the module is closed and
// the user may pick another. Example: a missing file, then No, then a chosen file stores that
// path, so the next pass reads the new one.
bool ApplicationShell::openLoop()
{
    for (;;) {
        const QString path = m_settings->databaseFile();
        if (!QFileInfo::exists(path)) {
            const QMessageBox::StandardButton answer = askCreateDatabase(path);
            if (answer == QMessageBox::Cancel)
                return false;
            if (answer == QMessageBox::Yes) {
                // A failed creation offers to go on; going on retries the same path, which asks
                // again.
                if (core::Status st = db::CreateClubDatabase(path); !st) {
                    if (!warningQuestion(st.error().message))
                        return false;
                }
                continue;
            }
            const QString chosen = chooseDatabaseFile(path);
            if (!chosen.isEmpty())
                storeDatabasePath(chosen);
            continue;
        }
        core::Status st;
        {
            // The busy cursor covers only the opening, so the dialogs that follow show the normal
            // cursor.
            BusyCursor busy;
            st = meets::OpenDataModule(*m_dmo, path);
        }
        if (st) {
            // The caption shows the absolute path with the platform's separators.
            m_main->setDatabaseCaption(applicationTitle(), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
            m_main->updateCommandStates();
            return true;
        }
        (void)m_dmo->Close();
        if (!warningQuestion(st.error().message))
            return false;
        const QString chosen = chooseDatabaseFile(path);
        if (!chosen.isEmpty())
            storeDatabasePath(chosen);
    }
}

// The job runs inside TOxaStatusDlg::run, and the lambda writes into report by reference while
// run() is still on the stack. A cancelled job ends silently, other errors are shown, and success
// refreshes the command states before showing the report.
void ApplicationShell::reorganise()
{
    db::ReorgReport report;
    const core::Status st = TOxaStatusDlg::run(m_main, QString(), [this, &report](core::Progress &progress) -> core::Status {
        BusyCursor busy;
        core::Result<db::ReorgReport> r = db::Maintenance(*m_dmo).Reorganise(progress);
        if (!r)
            return r.error();
        report = *r;
        return {};
    });
    core::ShowStatusText(QString());
    if (!st) {
        if (st.error().code != core::Error::Cancelled)
            warningBox(st.error().message, m_main);
        return;
    }
    m_main->updateCommandStates();
    infoBox(report.message, m_main);
}

// The path is stored under EZmMdbFile and the configuration is saved to the settings file at once,
// so a later pass or session sees it.
void ApplicationShell::storeDatabasePath(const QString &path)
{
    m_settings->setValue(QStringLiteral("EZmMdbFile"), path);
    m_settings->saveConfig(*m_ini);
}

// Runs when the main window is first shown: the banner is told the main window is up, then the
// caption and command states are refreshed. A pending error file opens its dialog before focus
// goes to the member panel.
void ApplicationShell::mainWindowShown()
{
    m_banner->mainWindowUp();
    m_main->setDatabaseCaption(applicationTitle(),
                               QDir::toNativeSeparators(QFileInfo(m_dmo->fileName()).absoluteFilePath()));
    m_main->updateCommandStates();
    m_settings->applyDateFormats();
    const QString errorFile = TOxaFErrorSend::errorFilePath();
    if (!errorFile.isEmpty()) {
        TOxaFErrorSend dialog(errorFile, m_main);
        dialog.exec();
    }
    if (QWidget *panel = m_main->memberPanel())
        panel->setFocus();
}

// A cancel during the event loop (a database change) makes the result exitCancelled whatever
// QApplication::exec returned.
int ApplicationShell::exec()
{
    m_main->show();
    const int rc = QApplication::exec();
    shutdown();
    return m_cancelled ? exitCancelled : rc;
}

// The order matters. The callbacks into this object are cleared first, and the main window goes
// before the data module is closed. Settings are released last, because the panel width and
// TFConfig use *m_ini.
void ApplicationShell::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    // The language object outlives the shell: it must not call back into it.
    core::TLanguage &language = core::TLanguage::instance();
    language.retranslateAll = nullptr;
    language.OnChange = nullptr;
    if (m_main) {
        // The width is kept only from a window that finished loading in a session that was not
        // cancelled.
        if (!m_cancelled && m_ini && m_main->isLoadedWindow())
            m_ini->writeInteger(mainSection, QStringLiteral("PnlMeetWidth"), m_main->meetPanelWidth());
        // Deleting the window sets the QPointer m_main to null.
        delete m_main;
    }
    if (m_dmo)
        (void)m_dmo->Close();
    m_config.reset();
    m_banner.reset();
    m_dmo.reset();
    core::releaseGlobalSettings();
}

} // namespace zirmel::ui
