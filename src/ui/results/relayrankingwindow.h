// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "reports/rankingreport.h"
#include "ui/core/toxaform.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class RadioGroup;

// The best list of one relay style: pool, sex, the relay age modes (each swimmer or the sum of
// the ages, by birth year or the meet's rule), the age window and the group mask with its mode.
// "Anzeigen" fills the grid with every qualifying relay and shows their number (G/145);
// "Drucken..." prints the list with the same filters.
class RelayRankingWindow : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "RelayRankingWindow")
public:
    explicit RelayRankingWindow(db::TDmoClub &dm, QWidget *parent = nullptr);

    core::Status show();
    void setStyle(int styleId);
    void setPeriod(const QDate &from, const QDate &to);
    QTableWidget *grid() const { return m_grid; }
    QLabel *countLabel() const { return m_count; }
    RadioGroup *ageMode() const { return m_ageMode; }
    QSpinBox *minAge() const { return m_minAge; }
    QSpinBox *maxAge() const { return m_maxAge; }
    // The printed list with the window's filters.
    reports::RelayRankingReport &report();

private:
    void applyFilters(results::TRelayRankingDataSet &ds) const;
    void print();

    db::TDmoClub &m_dm;
    reports::RelayRankingReport m_report;
    QComboBox *m_style;
    QComboBox *m_pool;
    RadioGroup *m_sex;
    RadioGroup *m_ageMode;
    RadioGroup *m_maskMode;
    QLineEdit *m_mask;
    QSpinBox *m_minAge;
    QSpinBox *m_maxAge;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTableWidget *m_grid;
    QLabel *m_count;
};

} // namespace zirmel::ui
