// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <QPixmap>

class QComboBox;
class QLabel;

namespace zirmel::core {
class TLanguage;
class IniFileBase;
} // namespace zirmel::core

namespace zirmel::ui {

// The flag of language index (18 x 12 pixels).
QPixmap languageFlag(int index);

// Chooses the screen, print and help languages. OK writes lbxLanguage, lbxPrnLanguage and
// lbxHlpLanguage (section Config) and loads a new screen language at once.
class ToxaFLangSelect : public TOxaForm
{
    Q_OBJECT
public:
    ToxaFLangSelect(core::TLanguage &language, core::IniFileBase &settings, QWidget *parent = nullptr);

    QComboBox *screenList() const { return m_screen; }
    QComboBox *printList() const { return m_print; }
    QComboBox *helpList() const { return m_help; }

protected:
    void accept() override;

private:
    void fill(QComboBox *box, bool helpFiles, int current);

    core::TLanguage &m_language;
    core::IniFileBase &m_settings;
    QComboBox *m_screen;
    QComboBox *m_print;
    QComboBox *m_help;
    QLabel *m_helpLabel;
};

} // namespace zirmel::ui
