// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "meets/meetresults.h"
#include "ui/core/toxaform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::results {
class RecordNewChecker;
}

namespace zirmel::ui {

class DateEdit;
class RecordEntriesPage;
class TimeEdit;

// The relay result window ("Resultat Staffel"): style, meet, club, team, time, rank, round,
// status and day, the composition (read only), the swimmers by leg, the splits and, when record
// lists exist, the record lists the relay stands in. The main page is left only with meet, style
// and club; the splits page shows the time at the full distance, the main page takes it back.
// OK writes the relay, its splits (the one at the full distance equal to the time), legs and
// record entries, and computes the composition from the legs.
class RelayResultDialog : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "RelayResultDialog")
public:
    RelayResultDialog(db::TDmoClub &dm, QWidget *parent = nullptr);
    ~RelayResultDialog() override;

    // recordsReadOnly: the page "Rekorde" shows but changes nothing, and the relay is not checked
    // for new records.
    bool EditRelay(int relayId, int meetId, bool meetReadOnly, bool recordsReadOnly = false);
    // Everything read only.
    bool ShowRelay(int relayId);
    void setChecker(results::RecordNewChecker *checker) { m_checker = checker; }
    int relayId() const { return m_data.id; }

    QTabWidget *pages() const { return m_pages; }
    // The page "Rekorde" (only when record lists exist): one checkable line per list.
    QListWidget *recordList() const;
    QLabel *compositionLabel() const { return m_composition; }

    QLineEdit *meetEdit() const { return m_meet; }
    QComboBox *styleChoice() const { return m_style; }
    QComboBox *clubChoice() const { return m_club; }
    TimeEdit *timeEdit() const { return m_time; }
    QTableWidget *legTable() const { return m_legs; }
    QTableWidget *splitTable() const { return m_splits; }

    void accept() override;

private:
    bool open(int relayId, int meetId, bool meetReadOnly, bool recordsReadOnly, bool readOnly);
    void pageChanged(int page);
    bool validateMain();
    meets::SplitList readSplits() const;
    void showSplits(const meets::SplitList &splits);
    int fullDistance() const;
    // The legs of the grid; false (C/16 shown) when one names an unknown member.
    bool readLegs(bool report);
    // When the composition is still to be taken (AGETOTAL 0): from the legs of the grid.
    void takeComposition();
    void showComposition();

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
    QTabWidget *m_pages = nullptr;
    int m_legPage = -1;
    int m_splitPage = -1;
    int m_recordPage = -1;
    RecordEntriesPage *m_recordsPage = nullptr;
    int m_lastPage = 0;
    bool m_readOnly = false;
};

} // namespace zirmel::ui
