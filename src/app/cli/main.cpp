// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "core/version.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

using namespace zirmel::cli;

namespace {

// Runs the command-line tool. main fills a Registry with every command group, then starts a
// QGuiApplication on the offscreen platform when drawsText finds a command that draws text, and a
// plain QCoreApplication otherwise. It reads the leading global options into a Context, loads the
// settings file from the program's folder, and picks the message and print languages. It then
// looks up the command word and hands the remaining arguments to that command's run function. The
// registry must be filled before drawsText runs, because drawsText looks commands up in it; an
// unknown option or command, or no command at all, prints the overview to stderr and returns
// ExitUsage.
QString versionLine()
{
    return QStringLiteral(ZIRMEL_PRODUCT_NAME " %1.%2").arg(ZIRMEL_VERSION_MAJOR).arg(ZIRMEL_VERSION_TWEAK);
}

// Commands are listed in the order registry.commands() yields them, each name padded to 14 columns
// so the summaries line up.
void printOverview(QTextStream &s, const Registry &registry)
{
    s << "Usage: zirmel-cli [--db FILE] [--lang de|us] COMMAND [ARGS]\n"
         "       zirmel-cli COMMAND --help\n\n"
         "The club database of " ZIRMEL_PRODUCT_NAME " from the command line. Results go to stdout as CSV\n"
         "(or JSON with --json), messages to stderr. Exit status: 0 success, 1 failure, 2 wrong usage.\n\n"
         "Options:\n"
         "  --db FILE      the club database to work on\n"
         "  --lang CODE    language of messages (de or us)\n"
         "  --help         this text\n"
         "  --version      the program version\n\n"
         "Commands:\n";
    for (const Command &c : registry.commands())
        s << "  " << c.name.leftJustified(14) << ' ' << c.summary << '\n';
    s.flush();
}

// Whether the command line runs a command that draws text: the command word is the first
// argument that is neither a global option nor the value of one, its verb the next argument.
bool drawsText(int argc, char *argv[], const Registry &registry)
{
    for (int i = 1; i < argc; ++i) {
        // --db and --lang take the next argument as their value, so it is skipped: for "--db
        // club.mdb members print x.lst" the scan finds members at i=3 and checks print at i=4
        // against guiVerbs.
        if (std::strcmp(argv[i], "--db") == 0 || std::strcmp(argv[i], "--lang") == 0) {
            ++i;
            continue;
        }
        // Other options, such as --json or --db=FILE, carry no separate value and are passed over.
        if (std::strncmp(argv[i], "--", 2) == 0)
            continue;
        const Command *command = registry.find(QString::fromLocal8Bit(argv[i]));
        // An unknown command word draws nothing; main reports it after the application exists.
        if (!command)
            return false;
        return command->needsGui
            || (i + 1 < argc && command->guiVerbs.contains(QString::fromLocal8Bit(argv[i + 1])));
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    Registry registry;
    registerCoreCommands(registry);
    registerSwimCommands(registry);
    registerReportCommands(registry);
    registerLenexCommands(registry);
    registerDbCommands(registry);
    registerResultCommands(registry);
    registerMemberCommands(registry);
    registerMeetCommands(registry);
    registerDefFileCommands(registry);
    registerSafetyCommands(registry);
    registerEntryCommands(registry);
    registerFeeCommands(registry);
    registerRegistrationCommands(registry);
    registerResultEntryCommands(registry);
    registerPersonalBestCommands(registry);

    // Commands that draw text need the font system, which comes with a GUI application; the
    // offscreen platform spares them a display.
    // The GUI application gets only the program name: it would take options such as --style
    // for itself, and the command's arguments are read from argv below.
    std::vector<char *> appArgs(argv, argv + 1);
    // Writable char arrays, because the application takes char** argv; they are declared before
    // application, so they outlive it.
    char platformOption[] = "-platform";
    char platformName[] = "offscreen";
    // Qt keeps a reference to argc, so appArgc lives in main's scope rather than inside the
    // branch.
    int appArgc = argc;
    std::unique_ptr<QCoreApplication> application;
    if (drawsText(argc, argv, registry)) {
        // An explicit QT_QPA_PLATFORM is left to choose the platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            appArgs.push_back(platformOption);
            appArgs.push_back(platformName);
        }
        // appArgc counts only the real entries; the nullptr pushed next ends argv as the C
        // convention requires.
        appArgc = int(appArgs.size());
        appArgs.push_back(nullptr);
        application = std::make_unique<QGuiApplication>(appArgc, appArgs.data());
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The database path and language start empty; the option loop below fills them.
    Context ctx{QString(), QString(), out, err};

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Only options before the command word are global: the loop stops at the first argument
    // without "--", so a later --help belongs to the command.
    while (!args.isEmpty() && args.first().startsWith(u"--")) {
        const QString opt = args.takeFirst();
        if (opt == u"--help") {
            printOverview(out, registry);
            return ExitOk;
        }
        if (opt == u"--version") {
            out << versionLine() << Qt::endl;
            return ExitOk;
        }
        if (opt == u"--db" || opt == u"--lang") {
            // "--db" as the last argument is a usage error without the overview.
            if (args.isEmpty())
                return ctx.usageError(Message(zirmel::core::text::CliOptionNeedsValue, QStringLiteral("option %s needs a value"), opt));
            (opt == u"--db" ? ctx.dbPath : ctx.language) = args.takeFirst();
            continue;
        }
        if (opt.startsWith(u"--db=")) {
            ctx.dbPath = opt.mid(5);
            continue;
        }
        if (opt.startsWith(u"--lang=")) {
            ctx.language = opt.mid(7);
            continue;
        }
        ctx.usageError(Message(zirmel::core::text::CliUnknownOption, QStringLiteral("unknown option: %s"), opt));
        printOverview(err, registry);
        return ExitUsage;
    }
    // The settings are installed globally, where command code later reads them through
    // core::globalSettings.
    zirmel::core::TOxaIniFile &settings =
        zirmel::core::setGlobalSettings(zirmel::core::settingsFilePath(QCoreApplication::applicationDirPath()));
    // -1 when the key is missing from the settings.
    int language = settings.readInteger(QStringLiteral("Config"), QStringLiteral("lbxLanguage"), -1);
    if (!ctx.language.isEmpty()) {
        language = zirmel::core::TLanguage::languageIndex(ctx.language);
        // A --lang value overrides the stored language; a code that maps to a negative index or to
        // AutoLanguage is refused.
        if (language < 0 || language == zirmel::core::TLanguage::AutoLanguage)
            return ctx.usageError(Message(zirmel::core::text::CliUnknownLanguage, QStringLiteral("unknown language: %s"), ctx.language));
    }
    // Lists are printed in the print language of the settings, as the desktop program prints them.
    const zirmel::core::TLanguage &texts = zirmel::core::TLanguage::create(
        language, settings.readInteger(QStringLiteral("Config"), QStringLiteral("lbxPrnLanguage"), -1));
    // Without --lang the messages stay English, as scripts that read them expect.
    setMessagesFromLanguageFile(!ctx.language.isEmpty() && texts.isLoaded());

    if (args.isEmpty()) {
        ctx.usageError(Message(zirmel::core::text::CliNoCommand, QStringLiteral("no command given")));
        printOverview(err, registry);
        return ExitUsage;
    }
    const QString name = args.takeFirst();
    const Command *command = registry.find(name);
    if (!command) {
        ctx.usageError(Message(zirmel::core::text::CliUnknownCommand, QStringLiteral("unknown command: %s"), name));
        printOverview(err, registry);
        return ExitUsage;
    }
    // The command's own usage is printed only when --help is its sole argument; "members print
    // --help" goes on to run.
    if (args.contains(QStringLiteral("--help")) && args.size() == 1) {
        out << command->usage << Qt::endl;
        return ExitOk;
    }
    // Both streams are flushed after the command so everything it wrote is out before main returns
    // its status.
    const int rc = command->run(ctx, args);
    out.flush();
    err.flush();
    return rc;
}
