// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/rankingreport.h"
#include "ui/reports/toxaprintdlg.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class RadioGroup;

// The printed ranking of the checked styles: the filters of the ranking window, the list type
// (one, two or three columns), the date format of the three-column list, the count and a title.
// The checked clubs are kept under CLUBIDS in the window's settings section, as integers only.
class RankingPrintWindow : public ToxaPrintDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "RankingPrintWindow")
public:
    explicit RankingPrintWindow(db::TDmoClub &dm, QWidget *parent = nullptr);

    QListWidget *styles() const { return m_styles; }
    QListWidget *clubs() const { return m_clubs; }
    RadioGroup *listType() const { return m_listType; }
    QComboBox *dateFormat() const { return m_dateFormat; }
    QSpinBox *count() const { return m_count; }
    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    reports::TRankingReport &ranking() { return m_ranking; }

    // Sets the choices on the ranking (also done before every output).
    void applyChoices();
    void LoadSettings() override;
    void SaveSettings() override;

    void initReport(reports::TOxaReport &report) override { m_ranking.initReport(report); }
    void oneExemplar(reports::TOxaReport &report) override { m_ranking.oneExemplar(report); }

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    db::TDmoClub &m_dm;
    reports::TRankingReport m_ranking;
    QListWidget *m_styles;
    QListWidget *m_clubs;
    QComboBox *m_pool;
    RadioGroup *m_sex;
    RadioGroup *m_ageMode;
    QCheckBox *m_onePerSwimmer;
    QSpinBox *m_minAge;
    QSpinBox *m_maxAge;
    QDateEdit *m_from;
    QDateEdit *m_to;
    RadioGroup *m_listType;
    QComboBox *m_dateFormat;
    QSpinBox *m_count;
    QLineEdit *m_title;
};

} // namespace zirmel::ui
