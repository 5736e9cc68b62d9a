// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zirmel::ui {

// A small text editor for the HTML template of a list and the free texts of letters: a text
// field, the choice of a fixed-pitch or the proportional font, the caret position and "Schliessen"
// (Esc does the same). There is no cancel: the caller always gets the edited text.
class ToxaNoteEditDlg : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "ToxaNoteEditDlg")
public:
    explicit ToxaNoteEditDlg(QWidget *parent = nullptr);

    // Shows text in a window sized for columns x rows characters; returns the edited text and the
    // font choice (true: fixed pitch) through the same arguments.
    static void EditNote(int columns, int rows, bool &fixFont, QString &text, const QString &caption,
                         QWidget *parent = nullptr);
    // The font choice of the last editor, for the next one (false until one chose the fixed font).
    static bool &lastFontFixed();

    QPlainTextEdit *editor() const { return m_edit; }
    QRadioButton *fixButton() const { return m_fix; }
    QRadioButton *variableButton() const { return m_variable; }
    QLabel *caretLabel() const { return m_caret; }
    QPushButton *closeButton() const { return m_close; }

    // Sizes the window for columns x rows characters.
    void setTextSize(int columns, int rows);
    void setFixedFont(bool fixed);
    bool fixedFont() const;
    // "line/column - lines", counted from 1, without trailing empty lines.
    void updateCaret();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_edit;
    QWidget *m_bar;
    QRadioButton *m_fix;
    QRadioButton *m_variable;
    QLabel *m_caret;
    QPushButton *m_close;
    QSize m_client;
};

} // namespace zirmel::ui
