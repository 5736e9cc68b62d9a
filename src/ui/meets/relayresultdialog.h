// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "meets/meetresults.h"
#include "ui/core/toxaform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::results {
class RecordNewChecker;
}

namespace zirmel::ui {

class DateEdit;
class TimeEdit;

// The relay result window ("Resultat Staffel"): style, meet, club, team, time, rank, round,
// status and day, the composition (read only), the swimmers by leg and the splits. OK writes the
// relay, its splits (the one at the full distance equal to the time) and legs, and computes the
// composition from the legs.
class RelayResultDialog : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "RelayResultDialog")
public:
    RelayResultDialog(db::TDmoClub &dm, QWidget *parent = nullptr);
    ~RelayResultDialog() override;

    bool EditRelay(int relayId, int meetId, bool meetReadOnly, bool readOnly = false);
    void setChecker(results::RecordNewChecker *checker) { m_checker = checker; }
    int relayId() const { return m_data.id; }

    QLineEdit *meetEdit() const { return m_meet; }
    QComboBox *styleChoice() const { return m_style; }
    QComboBox *clubChoice() const { return m_club; }
    TimeEdit *timeEdit() const { return m_time; }
    QTableWidget *legTable() const { return m_legs; }
    QTableWidget *splitTable() const { return m_splits; }

    void accept() override;

private:
    db::TDmoClub &m_dm;
    results::RecordNewChecker *m_checker = nullptr;
    meets::RelayResult m_data;
    QComboBox *m_style = nullptr;
    QLineEdit *m_meet = nullptr;
    QComboBox *m_club = nullptr;
    QSpinBox *m_team = nullptr;
    TimeEdit *m_time = nullptr;
    QSpinBox *m_rank = nullptr;
    QComboBox *m_round = nullptr;
    QComboBox *m_status = nullptr;
    DateEdit *m_date = nullptr;
    QLabel *m_composition = nullptr;
    QTableWidget *m_legs = nullptr;
    QTableWidget *m_splits = nullptr;
};

} // namespace zirmel::ui
