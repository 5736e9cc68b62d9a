// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QDialog>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace zirmel::core {
class IniFileBase;
}

namespace zirmel::ui {

// Window saving mode: 0 windows with auto-save save their placement, 1 every window saves,
// 2 no window saves. The settings set it from ChkSaveWindows.
int windowSavingMode();
void setWindowSavingMode(int mode);

// What every window of the program does, attached to its top-level widget: when first shown it
// restores its stored placement (section "Windows", key = objectName) or centres itself, writes
// the text dump when one is asked for, translates itself and gives its captions accelerators;
// when hidden it stores its placement; when moved it stays in the screen and snaps to its edges;
// F1 opens the help file.
class FormBehaviour : public QObject
{
    Q_OBJECT
public:
    explicit FormBehaviour(QWidget *window);
    ~FormBehaviour() override;

    bool snapToScreen = true;
    bool keepInScreen = false;
    bool autoSavePlacement = true;
    bool autoAccelerators = true;

    // The position that centres the window, remembered when it was first shown.
    QPoint centredPosition() const { return m_centred; }
    // Moves the window to its centred position.
    void resetPlacement();
    // True when a stored placement was applied.
    bool restorePlacement();
    void savePlacement();
    // Runs the first-show steps now (for windows that are built but not shown, and for tests).
    void loaded();
    bool isLoaded() const { return m_loaded; }

    static FormBehaviour *of(const QWidget *window);
    // Every window that has a behaviour (for retranslation and placement resets).
    static QList<FormBehaviour *> all();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPoint m_centred;
    bool m_loaded = false;
    bool m_adjusting = false;
};

// The base of the program's dialog windows.
class TOxaForm : public QDialog
{
    Q_OBJECT
public:
    explicit TOxaForm(QWidget *parent = nullptr);
    ~TOxaForm() override;

    FormBehaviour &behaviour() { return m_behaviour; }

    // Saves / loads every control whose "tag" property equals tag, under its objectName as key.
    void saveTaggedControls(core::IniFileBase &ini, const QString &section, int tag) const;
    void loadTaggedControls(const core::IniFileBase &ini, const QString &section, int tag);

private:
    FormBehaviour m_behaviour;
};

// The same for any window: save or load the controls below root with the given tag. A control
// is stored by its kind: line edits and file fields their text, memos the multi-line encoding,
// check boxes a boolean (0/1/2 when tristate), radio groups, list boxes and combo boxes the
// index (a combo box with the property "storesNumber" the number in its item data), spin boxes
// their value.
void saveTaggedControls(const QWidget *root, core::IniFileBase &ini, const QString &section, int tag);
void loadTaggedControls(QWidget *root, const core::IniFileBase &ini, const QString &section, int tag);

// Opens the help file of the help language at the given context; nothing when there is none.
void showHelp(const QString &context = QString());

} // namespace zirmel::ui
