// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/cli.h"

#include "core/configsettings.h"
#include "core/language.h"
#include "core/oxainifile.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zirmel::cli {

using core::Error;

namespace {

// Without ITEM the item stays 0 and GetText receives it that way; an explicit 0 is accepted too,
// since only negative items are refused.
int runText(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.positional(2, 3);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    const QString section = opts.args().at(0).toUpper();
    bool okN = false;
    const int n = opts.args().at(1).toInt(&okN);
    int item = 0;
    bool okItem = true;
    if (opts.args().size() > 2)
        item = opts.args().at(2).toInt(&okItem);
    // The size test is needed because contains would also accept a substring such as "GC" or "SZ".
    // The section is checked before the numbers, so "text X 0" reports the section.
    if (section.size() != 1 || !QStringLiteral("GCSZ").contains(section))
        return ctx.usageError(QStringLiteral("unknown section: %1 (G, C, S or Z)").arg(opts.args().at(0)));
    // toInt fails on text such as "abc" or "1.5", which leaves okN or okItem false. N must be at
    // least 1 and ITEM at least 0.
    if (!okN || n < 1 || !okItem || item < 0)
        return ctx.usageError(QStringLiteral("entry and item must be positive numbers"));
    const QString text = core::GetText(section.at(0), n, item);
    // An entry or item with no text in the language file exits 1 with NotFound, not as a usage
    // error.
    if (text.isEmpty())
        return ctx.fail(Error(Error::NotFound, QStringLiteral("%1/%2 has no text").arg(section).arg(n)));
    ctx.out << text << '\n';
    return ExitOk;
}

// Each verb is matched together with its argument count, so "get SECTION" without KEY falls
// through every branch to the usage error at the end. --json parses for every verb, but only list
// reads it.
int runSettings(Context &ctx, const QStringList &args)
{
    Options opts;
    opts.flag(QStringLiteral("json")).positional(1, 4);
    if (auto st = opts.parse(args); !st)
        return ctx.fail(st.error());
    core::TOxaIniFile *ini = core::globalSettings();
    if (!ini)
        return ctx.fail(Error(QStringLiteral("no settings file")));
    const QStringList &a = opts.args();
    const QString verb = a.at(0);
    // path is answered before the readability check, so it prints the file name even when the file
    // cannot be read.
    if (verb == u"path" && a.size() == 1) {
        ctx.out << ini->fileName() << '\n';
        return ExitOk;
    }
    const bool touchesValues = (verb == u"get" && a.size() == 3) || (verb == u"set" && a.size() == 4)
                               || (verb == u"list" && a.size() == 1);
    // Defaults read from a file that is there but unreadable would be wrong answers.
    if (touchesValues && !ini->isReadable())
        return ctx.fail(ini->readStatus().error());
    // A key missing from the file is answered with the default of its registered SettingKey. A key
    // that is neither in the file nor registered is NotFound.
    if (verb == u"get" && a.size() == 3) {
        if (!ini->valueExists(a.at(1), a.at(2))) {
            const core::SettingKey *key = core::findSettingKey(a.at(1), a.at(2));
            if (!key)
                return ctx.fail(Error(Error::NotFound, QStringLiteral("[%1] %2 is not set").arg(a.at(1), a.at(2))));
            ctx.out << key->defaultValue.toString() << '\n';
            return ExitOk;
        }
        ctx.out << ini->readString(a.at(1), a.at(2)) << '\n';
        return ExitOk;
    }
    if (verb == u"set" && a.size() == 4) {
        // A name that would read back as another one (or as none) is refused before anything
        // is written.
        if (const QString problem = core::IniDocument::nameProblem(a.at(1), false); !problem.isEmpty())
            return ctx.usageError(QStringLiteral("the section name \"%1\" %2").arg(a.at(1), problem));
        if (const QString problem = core::IniDocument::nameProblem(a.at(2), true); !problem.isEmpty())
            return ctx.usageError(QStringLiteral("the key name \"%1\" %2").arg(a.at(2), problem));
        if (core::Status st = ini->store(a.at(1), a.at(2), a.at(3)); !st)
            return ctx.fail(st.error());
        return ExitOk;
    }
    if (verb == u"list" && a.size() == 1) {
        QJsonArray rows;
        if (!opts.has(QStringLiteral("json")))
            writeCsvRow(ctx.out, {QStringLiteral("SECTION"), QStringLiteral("KEY"), QStringLiteral("VALUE"),
                                  QStringLiteral("DEFAULT")});
        // Only registered keys with a section are listed, each read with its default as fallback.
        // Entries in the file that no SettingKey names do not appear.
        for (const core::SettingKey &k : core::settingKeys()) {
            if (k.section.isEmpty())
                continue;
            const QString section = k.section.toString();
            const QString key = k.key.toString();
            const QString def = k.defaultValue.toString();
            const QString value = ini->readString(section, key, def);
            if (opts.has(QStringLiteral("json")))
                rows.append(QJsonObject{{QStringLiteral("section"), section}, {QStringLiteral("key"), key},
                                        {QStringLiteral("value"), value}, {QStringLiteral("default"), def}});
            else
                writeCsvRow(ctx.out, {section, key, value, def});
        }
        // JSON collects every row and writes one array after the loop, while CSV rows are written
        // as they come.
        if (opts.has(QStringLiteral("json")))
            writeJson(ctx.out, rows);
        return ExitOk;
    }
    return ctx.usageError(QStringLiteral("settings path | get SECTION KEY | set SECTION KEY VALUE | list [--json]"));
}

} // namespace

void registerCoreCommands(Registry &registry)
{
    registry.add({QStringLiteral("text"), QStringLiteral("a text of the language file (G, C, S or Z entry)"),
                  QStringLiteral("Usage: zirmel-cli [--lang de|us] text SECTION N [ITEM]\n"
                                 "Prints entry N of section G, C, S or Z of the language file; with ITEM only\n"
                                 "that \";\"-separated item."),
                  runText});
    registry.add({QStringLiteral("settings"), QStringLiteral("show and change the settings file"),
                  QStringLiteral("Usage: zirmel-cli settings path\n"
                                 "       zirmel-cli settings get SECTION KEY\n"
                                 "       zirmel-cli settings set SECTION KEY VALUE\n"
                                 "       zirmel-cli settings list [--json]\n"
                                 "The settings file is the one the desktop program uses (zirmel.INI). Section\n"
                                 "and key names compare without regard to case; names with \"[\", \"]\", line\n"
                                 "breaks or blanks at either end, and keys with \";\" or \"=\", are refused."),
                  runSettings});
}

} // namespace zirmel::cli
