// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace zirmel::core {
class ConfigSettings;
class TOxaIniFile;
} // namespace zirmel::core

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class StartBanner;
class TFConfig;
class TFMain;

// Where the desktop program starts from; the defaults are those of a normal start.
struct StartOptions
{
    QString settingsFile;       // empty: zirmel.INI beside the program (or the user's folder)
    QString dataDir;            // empty: the working directory
    QString languageDir;        // empty: beside the program
    QString dumpPrefix;         // the first command-line argument
    QString platformLocale;     // empty: the system's
    int bannerMs = 2000;        // minimum time the start banner stays
};

// The desktop program's life: start-up in its order (banner, language, settings, data module,
// main window with the database), the event loop, and shutdown in its order.
class ApplicationShell : public QObject
{
    Q_OBJECT
public:
    explicit ApplicationShell(StartOptions options);
    ~ApplicationShell() override;

    // Runs start-up; returns the exit code when start-up ended the program, else -1.
    int start();
    // Runs the event loop and shuts down; returns the exit code.
    int exec();

    TFMain *mainWindow() const;
    TFConfig *config() const { return m_config.get(); }
    db::TDmoClub &dataModule() const { return *m_dmo; }
    core::ConfigSettings &settings() const { return *m_settings; }
    StartBanner *banner() const { return m_banner.get(); }

    // Opens the configured database, asking for another file until one opens. Returns false
    // when the user cancelled (the program then ends with exit code 1).
    bool openLoop();

    // Asks for an existing database file (the open loop's file chooser); empty when cancelled.
    // Tests replace it.
    std::function<QString(const QString &current)> chooseDatabaseFile;
    // Asked before the main window closes; false keeps it open (the mail outbox).
    std::function<bool()> canClose;

    static constexpr int exitCancelled = 1;

private:
    void mainWindowShown();
    void shutdown();
    void storeDatabasePath(const QString &path);
    // The reorganisation of the database, as a job in the status dialog.
    void reorganise();

    StartOptions m_options;
    core::TOxaIniFile *m_ini = nullptr;
    std::unique_ptr<core::ConfigSettings> m_settings;
    std::unique_ptr<StartBanner> m_banner;
    std::unique_ptr<TFConfig> m_config;
    std::unique_ptr<db::TDmoClub> m_dmo;
    QPointer<TFMain> m_main;
    bool m_cancelled = false;
    bool m_shutDown = false;
};

} // namespace zirmel::ui
