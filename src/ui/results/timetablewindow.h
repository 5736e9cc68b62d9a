// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/reports/toxaprintdlg.h"

class QComboBox;
class QDateEdit;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TFrFilterSelect;

// "Bestzeitentabelle": the summary-of-times table of a ".ztb" definition of the definition folder
// for the members of a filter, one line per member and pool (or only the chosen pool) with the
// period bests. The definition and the filter are kept in the window's section ("Definition",
// "Filter").
class TimeTableWindow : public ToxaPrintDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TimeTableWindow")
public:
    TimeTableWindow(db::TDmoClub &dm, const QString &definitionFolder, QWidget *parent = nullptr);

    QComboBox *fileChoice() const { return m_files; }
    QComboBox *poolChoice() const { return m_pool; }
    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    TFrFilterSelect *filterSelect() const { return m_filter; }
    int linesPrinted() const { return m_lines; }

    void LoadSettings() override;
    void SaveSettings() override;
    void setupReport(reports::TOxaReport &report) override;
    void initReport(reports::TOxaReport &report) override;
    void oneExemplar(reports::TOxaReport &report) override;

private:
    db::TDmoClub &m_dm;
    QString m_folder;
    QComboBox *m_files;
    QComboBox *m_pool;
    QDateEdit *m_from;
    QDateEdit *m_to;
    TFrFilterSelect *m_filter;
    int m_lines = 0;
};

} // namespace zirmel::ui
