// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// Takes the pictures of the README: the main window, the member dialog and the meet dialog, in
// German and in English, over a club database made by "zirmel-cli generate".
//
//   QT_QPA_PLATFORM=offscreen build/bin/zirmel-screenshots club.db docs
#include "core/language.h"
#include "ui/core/applicationshell.h"
#include "ui/core/tfmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace zirmel;

namespace {

// Spins the event loop for about ms milliseconds, in slices of at most 20 ms, so pending layout
// and paint events are handled before a widget is grabbed.
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool save(QWidget *w, const QString &path)
{
    // The image format follows from the file extension, so every path passed here ends in .png.
    const bool ok = w->grab().save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
    return ok;
}

// Runs the command and saves the modal window it opens, then closes that window.
bool grabModal(ui::TFMain *main, const QString &command, const QString &path)
{
    QAction *action = main->action(command);
    if (!action || !action->isEnabled()) {
        std::fprintf(stderr, "%s is not available\n", qPrintable(command));
        return false;
    }
    // trigger() below does not return while the dialog runs its own modal loop, so this timer
    // fires inside that loop, grabs the dialog and closes it, which lets trigger() return.
    bool ok = false;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopping first keeps the timer from firing again during settle(), which also processes
        // events.
        poll.stop();
        settle(400);
        ok = save(modal, path);
        modal->close();
    });
    poll.start();
    action->trigger();
    // Stays false if the command opened no modal window.
    return ok;
}

bool takeShots(const QString &database, const QString &outDir, int language, const QString &suffix)
{
    // Holds the settings file only for this run; the shell is declared later, so it is destroyed
    // before the directory is removed.
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("zirmel.INI")));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write(QStringLiteral("[Config]\nlbxLanguage=%1\nEZmMdbFile=%2\n").arg(language).arg(database).toUtf8());
    ini.close();
    ui::StartOptions options;
    options.settingsFile = ini.fileName();
    options.dataDir = dir.path();
    options.languageDir = QCoreApplication::applicationDirPath();
    options.bannerMs = 0;
    ui::ApplicationShell shell(options);
    // Only a negative result lets the code go on to use the main window; any other value ends this
    // language's run as a failure.
    if (shell.start() >= 0)
        return false;
    ui::TFMain *main = shell.mainWindow();
    main->resize(1400, 860);
    main->show();
    settle(800);
    bool ok = save(main, outDir + QStringLiteral("/main-window-") + suffix + QStringLiteral(".png"));
    // With ok on the right, each dialog is still grabbed after an earlier failure.
    ok = grabModal(main, QStringLiteral("ActMemberEdit"), outDir + QStringLiteral("/member-dialog-") + suffix + QStringLiteral(".png")) && ok;
    ok = grabModal(main, QStringLiteral("ActMeetMainData"), outDir + QStringLiteral("/meet-dialog-") + suffix + QStringLiteral(".png")) && ok;
    main->close();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // The program name counts as the first argument.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: zirmel-screenshots DATABASE OUTDIR\n");
        return 2;
    }
    const QString database = QFileInfo(args.at(1)).absoluteFilePath();
    const QString outDir = QDir(args.at(2)).absolutePath();
    // The English pictures take the "us" language and the suffix "en".
    bool ok = takeShots(database, outDir, core::TLanguage::languageIndex(QStringLiteral("de")), QStringLiteral("de"));
    ok = takeShots(database, outDir, core::TLanguage::languageIndex(QStringLiteral("us")), QStringLiteral("en")) && ok;
    return ok ? 0 : 1;
}
