// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/tfmain.h"

#include "core/deffiles.h"
#include "ui/core/actionlist.h"
#include "ui/core/toxaform.h"
#include "ui/core/statuslinedisplay.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

QWidget *placeholderPanel(const QString &name, const QString &text, int minimumWidth)
{
    auto *panel = new QWidget;
    panel->setObjectName(name);
    panel->setMinimumWidth(minimumWidth);
    auto *layout = new QVBoxLayout(panel);
    auto *label = new QLabel(text, panel);
    label->setObjectName(name + QStringLiteral("Placeholder"));
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    layout->addWidget(label);
    return panel;
}

} // namespace

// The constructor's order matters: every action exists before the shortcuts, the ActTerminate
// handler and the menus refer to it by name, and the splitter exists before the panels are
// inserted into it.
TFMain::TFMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QStringLiteral("Zirmel"));
    // The behaviour object filters this window's events, so placement and translation happen on
    // the first show.
    m_behaviour = new FormBehaviour(this);

    m_actions = new ActionList(this);
    m_actions->setObjectName(QStringLiteral("ActionList1"));
    // One action per command definition; each action's trigger goes through runCommand, so a
    // command without a handler does nothing but still refreshes the states.
    for (const core::CommandDef &d : core::commandDefs()) {
        QAction *a = m_actions->addAction(d.name, d.caption, d.hint, d.category, d.tag);
        connect(a, &QAction::triggered, this, [this, name = d.name] { runCommand(name); });
    }
    action(QStringLiteral("ActTerminate"))->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    action(QStringLiteral("ActMemberSearch"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    action(QStringLiteral("ActMemberInsert"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    action(QStringLiteral("ActMemberEdit"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    action(QStringLiteral("ActHlpContent"))->setShortcut(QKeySequence(Qt::Key_F1));
    // Registering the handler is what makes ActTerminate available; the other commands stay
    // unavailable until their subsystems register theirs.
    setCommandHandler(QStringLiteral("ActTerminate"), [this] { close(); });
    buildMenus();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setHandleWidth(4);
    m_splitter->setChildrenCollapsible(false);
    setCentralWidget(m_splitter);
    setMeetPanel(placeholderPanel(QStringLiteral("FMeet"), QStringLiteral("Veranstaltungen"), 220));
    setMemberPanel(placeholderPanel(QStringLiteral("FMember"), QStringLiteral("Mitglieder"), 320));
    // On resizing the window the meet panel shrinks first.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);

    m_statusLine = new StatusLineDisplay(this);
    m_statusLine->setStatusBar(statusBar());
    resize(1000, 680);
    // Run once here so that every action starts with its state and hint set, before any handler or
    // context provider is registered.
    updateCommandStates();
}

TFMain::~TFMain() = default;

// Looks the action up by object name in the action list built from the command definitions.
QAction *TFMain::action(const QString &name) const
{
    return m_actions->action(name);
}

// Returns the top-level menu or submenu registered under that name by buildMenus or fillMenu, or
// null when no menu has that name.
QMenu *TFMain::menu(const QString &name) const
{
    return m_menus.value(name);
}

void TFMain::buildMenus()
{
    // Top-level menus are added in the order of the definitions and registered in m_menus like
    // submenus, so menu() finds both kinds.
    for (const core::MenuDef &def : core::mainMenus()) {
        QMenu *m = menuBar()->addMenu(def.caption);
        m->setObjectName(def.name);
        m_menus.insert(def.name, m);
        fillMenu(m, def.entries);
    }
}

// Recursive: Submenu and MemberLists entries both get a QMenu filled from their own entries and
// registered by name. A later entry with the same name replaces the earlier one in m_menus. The
// same QAction may appear in several menus.
void TFMain::fillMenu(QMenu *m, const QList<core::MenuEntry> &entries)
{
    for (const core::MenuEntry &e : entries) {
        switch (e.kind) {
        case core::MenuEntry::Command:
            m->addAction(action(e.name));
            break;
        case core::MenuEntry::Separator:
            m->addSeparator();
            break;
        case core::MenuEntry::Submenu:
        case core::MenuEntry::MemberLists: {
            QMenu *sub = m->addMenu(e.caption);
            sub->setObjectName(e.name);
            m_menus.insert(e.name, sub);
            fillMenu(sub, e.entries);
            break;
        }
        }
    }
}

// Replaces the entries of the MMemberLists submenu with one action per definition file found. The
// loop counts titles and reads menuCaptions and paths at the same index, so the three lists must
// be of equal length.
void TFMain::buildMemberListMenu(const QString &definitionDirectory, const QString &languageCode)
{
    QMenu *lists = menu(QStringLiteral("MMemberLists"));
    lists->clear();
    const core::DefinitionFileList files =
        core::ListDefinitionFiles(definitionDirectory, QStringLiteral("*.lst"), languageCode);
    m_memberListFiles = files.paths;
    for (qsizetype i = 0; i < files.titles.size(); ++i) {
        QAction *a = lists->addAction(files.menuCaptions.at(i));
        // Object names count from one: the first file gives "MemberList1".
        a->setObjectName(QStringLiteral("MemberList%1").arg(i + 1));
        // Title and path are captured by value, so each entry keeps its own file even after the
        // menu is rebuilt. With no member list handler set, a click does nothing.
        connect(a, &QAction::triggered, this, [this, title = files.titles.at(i), path = files.paths.at(i)] {
            if (m_memberListHandler)
                m_memberListHandler(title, path);
        });
    }
    // Refreshes the states so the submenu is enabled or disabled according to its new contents.
    updateCommandStates();
}

void TFMain::setCommandHandler(const QString &name, std::function<void()> handler)
{
    // A second registration under the same name replaces the first. Every setter refreshes the
    // states at once, so the menus match what is registered.
    m_handlers.insert(name, std::move(handler));
    updateCommandStates();
}

void TFMain::setMemberListHandler(std::function<void(const QString &, const QString &)> handler)
{
    m_memberListHandler = std::move(handler);
    updateCommandStates();
}

void TFMain::setContextProvider(std::function<core::CommandContext()> provider)
{
    m_contextProvider = std::move(provider);
    updateCommandStates();
}

void TFMain::runCommand(const QString &name)
{
    // An unregistered name yields an empty function, which is not called.
    const auto handler = m_handlers.value(name);
    if (handler)
        handler();
    // Refreshes the states after the command, since the command may have changed the current
    // member or meet.
    updateCommandStates();
}

void TFMain::updateCommandStates()
{
    // Without a provider the rules see a default context. The names of all registered handlers are
    // added to it as available commands.
    core::CommandContext context = m_contextProvider ? m_contextProvider() : core::CommandContext();
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it)
        context.available.insert(it.key());
    const core::CommandStates states = core::computeCommandStates(context);
    // Each action is enabled by the computed rules. Its status tip and tool tip show its own hint
    // only while a handler exists; otherwise they show the not-yet-available hint.
    for (QAction *a : m_actions->actions()) {
        const QString name = a->objectName();
        a->setEnabled(states.isEnabled(name));
        // The hint in force (designed or translated) is kept aside while the command is unavailable.
        if (a->statusTip() != core::notYetAvailableHint)
            a->setProperty("hint", a->statusTip());
        // The hint put aside in the "hint" property is restored once a handler is registered.
        const QString hint = m_handlers.contains(name) ? a->property("hint").toString() : core::notYetAvailableHint;
        a->setStatusTip(hint);
        a->setToolTip(hint);
    }
    // The two optional submenus are shown or hidden as a whole via their menu actions, which only
    // happens when they were defined.
    if (QMenu *fsn = menu(QStringLiteral("MFsnMeet")))
        fsn->menuAction()->setVisible(states.fsnMenuVisible);
    if (QMenu *reg = menu(QStringLiteral("MRegistration")))
        reg->menuAction()->setVisible(states.registrationMenuVisible);
    // A submenu with nothing to choose is shown disabled, like its entries.
    const QStringList topLevel = [] {
        QStringList names;
        for (const core::MenuDef &m : core::mainMenus())
            names << m.name;
        return names;
    }();
    // Top-level menus are never disabled here, and MMemberLists is left out because its entries
    // come from files, not commands. A nested submenu counts through its own menu action in its
    // parent's list.
    for (auto it = m_menus.cbegin(); it != m_menus.cend(); ++it) {
        if (topLevel.contains(it.key()) || it.key() == u"MMemberLists")
            continue;
        bool any = false;
        for (const QAction *a : it.value()->actions())
            any = any || (!a->isSeparator() && a->isEnabled());
        it.value()->setEnabled(any);
    }
    // Enabled only when at least one file was found and a handler can open it.
    if (QMenu *lists = menu(QStringLiteral("MMemberLists")))
        lists->setEnabled(!lists->isEmpty() && m_memberListHandler != nullptr);
}

// Replacing the meet panel keeps the width the old one had. With no previous panel the width is
// -1, and the splitter's sizes are left alone.
void TFMain::setMeetPanel(QWidget *panel)
{
    const int width = m_meetPanel ? meetPanelWidth() : -1;
    // The old panel is deleted first, so the new one takes index 0 in the splitter. The QPointer
    // is null when no panel was set or the panel is already gone.
    delete m_meetPanel;
    m_meetPanel = panel;
    m_splitter->insertWidget(0, panel);
    if (width > 0)
        setMeetPanelWidth(width);
}

void TFMain::setMemberPanel(QWidget *panel)
{
    // After the old member panel is deleted, index 1 puts the new panel after the meet panel.
    delete m_memberPanel;
    m_memberPanel = panel;
    m_splitter->insertWidget(1, panel);
}

// The first splitter section is the meet panel; an empty splitter gives 0.
int TFMain::meetPanelWidth() const
{
    const QList<int> sizes = m_splitter->sizes();
    return sizes.isEmpty() ? 0 : sizes.first();
}

void TFMain::setMeetPanelWidth(int width)
{
    // The splitter keeps the meet panel between its minimum and what the member panel leaves.
    // Before the window is shown the splitter has no width of its own; the width is applied
    // again once it has.
    if (!m_shown)
        m_wantedMeetWidth = width;
    // When the splitter has no width yet, an assumed total is used. For example, width 220 with a
    // handle of 4 gives total 620 and sizes {220, 396}. The member panel always gets at least 1.
    const int total = m_splitter->width() > 0 ? m_splitter->width() : width + 400;
    m_splitter->setSizes({width, std::max(1, total - width - m_splitter->handleWidth())});
}

void TFMain::setDatabaseCaption(const QString &title, const QString &databasePath)
{
    // With an empty path only the title is shown; for example "Zirmel" and "club.db" give "Zirmel
    // - club.db".
    setWindowTitle(databasePath.isEmpty() ? title : title + QStringLiteral(" - ") + databasePath);
}

void TFMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only the first show does the setup. m_shown is set before the width is applied, so
    // setMeetPanelWidth no longer stores the width and the splitter now has a real width to
    // divide.
    if (!m_shown) {
        m_shown = true;
        if (m_wantedMeetWidth > 0)
            setMeetPanelWidth(m_wantedMeetWidth);
        updateCommandStates();
        emit firstShown();
    }
}

// Delegates to the window's FormBehaviour.
bool TFMain::isLoadedWindow() const
{
    return m_behaviour->isLoaded();
}

void TFMain::closeEvent(QCloseEvent *event)
{
    // Any receiver of closeRequested may veto by clearing the flag. The close is then ignored and
    // closing is not emitted.
    bool allow = true;
    emit closeRequested(&allow);
    if (!allow) {
        event->ignore();
        return;
    }
    emit closing();
    // Only a close that nobody vetoed reaches the base class and goes ahead.
    QMainWindow::closeEvent(event);
}

} // namespace zirmel::ui
