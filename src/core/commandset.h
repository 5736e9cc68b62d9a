// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The main window's command set, without any window: every command with its category, tag,
// German caption and hint, the menus they sit in, and the rules that enable and show them.
namespace zirmel::core {

struct CommandDef
{
    QString name;       // "ActMemberEdit"
    QString category;   // "file", "member", "meet", "meetReport", ... "help"
    int tag = 0;        // 1: meet command that needs no current meet; 100: help command
    QString caption;    // German, as designed
    QString hint;
};

// One entry of a menu: a command, a separator, or a submenu with its own entries.
struct MenuEntry
{
    enum Kind { Command, Separator, Submenu, MemberLists };
    Kind kind = Command;
    QString name;               // command name, or the submenu's object name
    QString caption;            // submenu caption
    QList<MenuEntry> entries;   // submenu entries
};

struct MenuDef
{
    QString name;       // object name of the menu ("MFile")
    QString caption;    // "&Datei"
    QList<MenuEntry> entries;
};

// Every command, in menu order.
const QList<CommandDef> &commandDefs();
const CommandDef *findCommand(const QString &name);
// The main menu.
const QList<MenuDef> &mainMenus();
// The context menus of the meet and member panels ("-" marks a separator).
const QStringList &meetPanelMenu();
const QStringList &memberPanelMenu();

// What the enable rules look at.
struct CommandContext
{
    int currentMemberId = 0;        // 0: none (or no member panel)
    bool hasCurrentMeet = false;
    bool currentMeetIsOrdinary = false;
    bool featureCountrySUI = false;
    bool registrationMenu = false;
    // Commands whose windows exist in this build; the others stay disabled.
    QSet<QString> available;
};

struct CommandStates
{
    QSet<QString> enabled;          // command names
    bool fsnMenuVisible = false;    // submenu MFsnMeet
    bool registrationMenuVisible = false; // submenu MRegistration
    bool isEnabled(const QString &name) const { return enabled.contains(name); }
};

CommandStates computeCommandStates(const CommandContext &context);

// The hint of a command whose window is not built yet ("Noch nicht verfügbar"), in the screen
// language.
QString notYetAvailableHint();

} // namespace zirmel::core
