// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/language.h"
#include "core/result.h"
#include "core/textformat.h"
#include "core/textids.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <initializer_list>

namespace zirmel::cli {

enum ExitCode { ExitOk = 0, ExitFailure = 1, ExitUsage = 2 };

// The command line's own messages are English unless --lang chose a language; then they come
// from the language file (section Z), whose English texts are the ones below.
void setMessagesFromLanguageFile(bool on);
bool messagesFromLanguageFile();
// english: the text in the language file's style (%s, %d), filled with args.
template <typename... Args>
QString Message(core::TextId id, const QString &english, const Args &...args)
{
    return core::Format(messagesFromLanguageFile() ? core::GetText(id) : english, args...);
}
// The library's English messages that the command line shows most (a missing database file, a
// locked or unreadable one) in the chosen language; any other message as it stands.
QString TranslatedMessage(const QString &message);

// What every command gets: the global options and the two output streams.
struct Context
{
    QString dbPath;         // --db FILE; empty when not given
    QString language;       // --lang de|us; empty = the platform's choice
    QTextStream &out;       // machine-readable output (CSV or JSON)
    QTextStream &err;       // messages for people

    // Prints the error on stderr and returns the exit code for it (2 for wrong usage, else 1).
    int fail(const core::Error &error);
    int usageError(const QString &message);
    // The --db option is required by this command: returns it or an Error of kind Usage.
    core::Result<QString> requireDb() const;
};

struct Command
{
    QString name;           // first word on the command line
    QString summary;        // one line for the overview of --help
    QString usage;          // the whole help text of "zirmel-cli NAME --help"
    std::function<int(Context &, const QStringList &args)> run;
    // The command draws text (reports): it runs in a GUI application on the offscreen platform.
    bool needsGui = false;
    // Without needsGui: the verbs (first arguments) that draw text.
    QStringList guiVerbs = {};
};

class Registry
{
public:
    void add(Command command);
    const Command *find(const QString &name) const;
    const QList<Command> &commands() const { return m_commands; }

private:
    QList<Command> m_commands;
};

// Options of one command. Declare what is known, then parse; unknown options, missing values and
// surplus arguments are usage errors that name the offending word.
class Options
{
public:
    Options &flag(const QString &name);                 // --name
    Options &value(const QString &name);                // --name VALUE
    Options &positional(int min, int max);              // how many plain arguments
    core::Status parse(const QStringList &args);

    bool has(const QString &name) const { return m_values.contains(name); }
    QString get(const QString &name, const QString &fallback = QString()) const
    {
        return m_values.value(name, fallback);
    }
    // Every value of an option given several times, in order (get gives the last).
    QStringList getAll(const QString &name) const { return m_all.value(name); }
    // An integer option; a missing one gives the fallback, a non-number an Error of kind Usage.
    core::Result<int> getInt(const QString &name, int fallback) const;
    const QStringList &args() const { return m_args; }
    bool wantsHelp() const { return m_help; }

private:
    QStringList m_flags;
    QStringList m_valueNames;
    int m_min = 0;
    int m_max = 0;
    QMap<QString, QString> m_values;
    QMap<QString, QStringList> m_all;
    QStringList m_args;
    bool m_help = false;
};

// CSV as the command line writes it: a field holding the separator, a quote or a line break is
// quoted, with quotes doubled. A text that begins with = + - @ tab or CR gets a leading
// apostrophe, so that a spreadsheet does not run it as a formula; plain numbers stay as they are.
QString csvField(const QString &field);
void writeCsvRow(QTextStream &out, const QStringList &fields);
// Compact JSON followed by a line break.
void writeJson(QTextStream &out, const QJsonValue &value);

// A command made of verbs ("entries add ..."): without arguments the usage goes to stderr (exit 2),
// "--help" first or after the verb prints it; an unknown verb is a usage error, unknownVerb with
// the verb for %1.
struct Verb
{
    const char *name;
    int (*run)(Context &ctx, const QStringList &args);
};
int runVerb(Context &ctx, const QStringList &args, const QString &usage, std::initializer_list<Verb> verbs,
            const QString &unknownVerb);

// Each subsystem adds its commands here; main() calls them in order.
void registerCoreCommands(Registry &registry);
void registerSwimCommands(Registry &registry);
void registerReportCommands(Registry &registry);
void registerLenexCommands(Registry &registry);
void registerDbCommands(Registry &registry);
void registerResultCommands(Registry &registry);
void registerMemberCommands(Registry &registry);
void registerMeetCommands(Registry &registry);
void registerDefFileCommands(Registry &registry);
void registerSafetyCommands(Registry &registry);
void registerEntryCommands(Registry &registry);
void registerFeeCommands(Registry &registry);
void registerRegistrationCommands(Registry &registry);
void registerResultEntryCommands(Registry &registry);
void registerPersonalBestCommands(Registry &registry);

} // namespace zirmel::cli
