// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QDialog>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <memory>
#include <utility>

class QLabel;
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
// restores its stored placement (section "Windows", key = objectName) or centres itself, always
// within the screen's work area, writes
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
    // On a screen too small for the window's least size, its tab pages scroll, so that what lies
    // below them (OK, Cancel) stays on the screen. For windows that find their pages through
    // the tab widget's children only (a page then lies in a scroll area).
    bool scrollPagesWhenSmall = false;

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
    // Shrinks and moves the window into the screen's work area (saved sizes from a larger screen
    // or another scale factor, dialogs larger than a small screen).
    void fitIntoScreen();
    void makePagesScroll();

    QWidget *m_window;
    QPoint m_centred;
    bool m_loaded = false;
    bool m_adjusting = false;
};

class StatusLineDisplay;

// The base of the program's dialog windows. While a dialog is shown modally it has an error line
// of its own at its foot, which takes the status texts (the main window's line lies under it).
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

    // Edit dialogs turn this on: Escape, the title bar's close button and the Cancel button of a
    // button box then ask Z/1 "Änderungen verwerfen?" first when a field differs from what the
    // dialog showed when it was shown (or at markUnchanged).
    void setAsksBeforeDiscarding(bool on) { m_asksBeforeDiscarding = on; }
    bool asksBeforeDiscarding() const { return m_asksBeforeDiscarding; }
    bool hasChanges() const;
    void markUnchanged();
    // True when the dialog may close without saving: nothing changed, no asking, or a yes.
    bool mayDiscardChanges();

    // A failed field check: the message after the field's caption on the error line, the page
    // with the field brought up and the focus on the field.
    void showFieldError(QWidget *field, const QString &message);
    // The caption that names a field to the user: its label's text (a check box's own text)
    // without accelerator and colon; empty when it has none.
    QString fieldCaption(const QWidget *field) const;
    // The error line while the dialog is shown modally; null before.
    QLabel *errorLine() const { return m_errorLine; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openErrorLine();
    void askOnCancelButtons();

    FormBehaviour m_behaviour;
    bool m_asksBeforeDiscarding = false;
    bool m_cancelButtonsAsk = false;
    QList<std::pair<QPointer<QWidget>, QString>> m_shownValues;
    QLabel *m_errorLine = nullptr;
    std::unique_ptr<StatusLineDisplay> m_statusLine;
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
