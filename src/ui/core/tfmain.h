// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/commandset.h"
#include "core/result.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QMenu;
class QSplitter;

namespace zirmel::ui {

class FormBehaviour;
class ActionList;
class StatusLineDisplay;

// The main window: the meet panel and the member panel side by side, every command of the
// program in its menus. Each subsystem's windows register their commands' handlers; a command
// without a handler is shown disabled with the hint "Noch nicht verfügbar".
class TFMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFMain(QWidget *parent = nullptr);
    ~TFMain() override;

    // Builds the member list submenu from the "*.lst" files of the definition directory.
    void buildMemberListMenu(const QString &definitionDirectory, const QString &languageCode);
    // The file paths behind the member list submenu's entries.
    const QStringList &memberListFiles() const { return m_memberListFiles; }

    // What a command does; registering makes the command available.
    void setCommandHandler(const QString &name, std::function<void()> handler);
    // What opens a member list definition (title, file path).
    void setMemberListHandler(std::function<void(const QString &, const QString &)> handler);
    // Where the enable rules learn the current member and meet.
    void setContextProvider(std::function<core::CommandContext()> provider);

    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;
    ActionList *actionList() const { return m_actions; }
    StatusLineDisplay *statusLine() const { return m_statusLine; }
    FormBehaviour *behaviour() const { return m_behaviour; }
    // True once the window was shown (and placed).
    bool isLoadedWindow() const;

    // The panels; later subsystems replace the placeholders.
    void setMeetPanel(QWidget *panel);
    void setMemberPanel(QWidget *panel);
    QWidget *meetPanel() const { return m_meetPanel; }
    QWidget *memberPanel() const { return m_memberPanel; }
    int meetPanelWidth() const;
    void setMeetPanelWidth(int width);

    // Recomputes which commands are enabled and which submenus are shown.
    void updateCommandStates();
    // Shown as the main window's caption: title + " - " + the database path.
    void setDatabaseCaption(const QString &title, const QString &databasePath);

signals:
    // Emitted the first time the window is shown (the start banner may go).
    void firstShown();
    void closing();
    // Asked before the window closes; a receiver may set *allow to false.
    void closeRequested(bool *allow);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void fillMenu(QMenu *menu, const QList<core::MenuEntry> &entries);
    void runCommand(const QString &name);

    ActionList *m_actions = nullptr;
    FormBehaviour *m_behaviour = nullptr;
    StatusLineDisplay *m_statusLine = nullptr;
    QSplitter *m_splitter = nullptr;
    int m_wantedMeetWidth = -1;
    QPointer<QWidget> m_meetPanel;
    QPointer<QWidget> m_memberPanel;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, std::function<void()>> m_handlers;
    std::function<void(const QString &, const QString &)> m_memberListHandler;
    std::function<core::CommandContext()> m_contextProvider;
    QStringList m_memberListFiles;
    bool m_shown = false;
};

} // namespace zirmel::ui
