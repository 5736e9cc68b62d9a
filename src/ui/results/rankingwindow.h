// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/rankingreport.h"
#include "ui/core/toxaform.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class RadioGroup;

// The best list of one style: the filters of the printed ranking, "Anzeigen" fills the grid with
// every qualifying row (sortable by its columns) and shows their number (G/145); "Details" (or
// Enter, or a double click) opens the result of the current row. The choices are kept in the
// window's section of the program's settings (Style, Pool, Sex, AgeMode, MinAge, MaxAge,
// OnePerSwimmer).
class RankingWindow : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "RankingWindow")
public:
    explicit RankingWindow(db::TDmoClub &dm, QWidget *parent = nullptr);

    // Sets the filters on the ranking and reads every qualifying row.
    core::Status show();
    void setStyle(int styleId);
    void setPeriod(const QDate &from, const QDate &to);
    // The result of the grid's current row (0: none) and its details.
    int currentResultId() const;
    void details();
    void loadSettings();
    void saveSettings() const;

    QTableWidget *grid() const { return m_grid; }
    QLabel *countLabel() const { return m_count; }
    QComboBox *styleChoice() const { return m_style; }
    QComboBox *poolChoice() const { return m_pool; }
    RadioGroup *sexChoice() const { return m_sex; }
    QSpinBox *minAge() const { return m_minAge; }
    QSpinBox *maxAge() const { return m_maxAge; }
    reports::TRankingReport &ranking() { return m_ranking; }

protected:
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyFilters();
    void print();

    db::TDmoClub &m_dm;
    reports::TRankingReport m_ranking;
    QComboBox *m_style = nullptr;
    QComboBox *m_pool = nullptr;
    RadioGroup *m_sex = nullptr;
    RadioGroup *m_ageMode = nullptr;
    QCheckBox *m_onePerSwimmer = nullptr;
    QSpinBox *m_minAge = nullptr;
    QSpinBox *m_maxAge = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QTableWidget *m_grid = nullptr;
    QLabel *m_count = nullptr;
};

} // namespace zirmel::ui
