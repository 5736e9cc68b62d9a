// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "ui/core/toxaform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace zirmel::core {
class ConfigSettings;
class TOxaIniFile;
} // namespace zirmel::core

namespace zirmel::ui {

class FileEdit;

// The settings window. It is made hidden at start-up (initialise() loads the settings and
// creates the definition folder) and shown on demand; OK stores the fields in sections Config
// and Mitglieder of the settings file, Cancel leaves everything as it was.
class TFConfig : public TOxaForm
{
    Q_OBJECT
public:
    enum Page { PageFile = 0, PageGeneral = 1, PageMembers = 2 };

    TFConfig(core::ConfigSettings &settings, core::TOxaIniFile &ini, QWidget *parent = nullptr);

    // The start-up steps: database engine, defaults, stored values, definition folder, window
    // saving mode, date formats. An error carries the message to show before the program ends.
    core::Status initialise();
    // Shows the window modally on a page; true when it was closed with OK.
    bool showConfig(int page = PageFile);
    // Erases the stored window placements and centres every open window.
    void resetWindowPlacements();

    QTabWidget *pages() const { return m_pages; }

signals:
    // OK changed the database file (compared without regard to case).
    void databaseFileChanged(const QString &path);
    // OK stored changed settings; windows refresh their choice lists.
    void settingsApplied();

protected:
    void accept() override;

private:
    void buildPages();
    void fillCountryLists();
    void toControls();
    void fromControls();
    void applyProgramWide();

    core::ConfigSettings &m_settings;
    core::TOxaIniFile &m_ini;
    QTabWidget *m_pages = nullptr;
    FileEdit *m_dbFile = nullptr;
    FileEdit *m_defDir = nullptr;
    QComboBox *m_nation = nullptr;
    QComboBox *m_postCode = nullptr;
    QComboBox *m_currency = nullptr;
    QString m_openedDatabase;
};

} // namespace zirmel::ui
