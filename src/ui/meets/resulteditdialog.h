// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "meets/resultedit.h"
#include "ui/core/toxaform.h"

class QComboBox;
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

// The individual result window ("Resultat Einzel"): member, style, meet, time, rank, round,
// status, the club swum for and the day; page "Zwischenzeiten" with the splits and the reaction
// time. The split at the full distance follows the time when OK is pressed on the main page, and
// gives the time when OK is pressed on the splits page.
class ResultEditDialog : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "ResultEditDialog")
public:
    ResultEditDialog(db::TDmoClub &dm, QWidget *parent = nullptr);
    ~ResultEditDialog() override;

    // An existing result (resultId > 0) or a new one at meetId; false with the message shown when
    // the result cannot be read. recordsReadOnly: the page "Rekorde" shows but changes nothing,
    // and the result is not checked for new records.
    bool EditResult(int resultId, int meetId, bool meetReadOnly, bool recordsReadOnly = false);
    // Everything read-only.
    bool ShowResult(int resultId);
    // Where OK queues the result for the new-record check (may be null).
    void setChecker(results::RecordNewChecker *checker) { m_checker = checker; }
    int resultId() const { return m_data.id; }

    QLineEdit *memberEdit() const { return m_member; }
    QLineEdit *meetEdit() const { return m_meet; }
    QComboBox *styleChoice() const { return m_style; }
    QComboBox *clubChoice() const { return m_club; }
    TimeEdit *timeEdit() const { return m_time; }
    DateEdit *dateEdit() const { return m_date; }
    QTabWidget *pages() const { return m_pages; }
    QTableWidget *splitTable() const { return m_splits; }
    // The page "Rekorde" (only when record lists exist): one checkable line per list.
    QListWidget *recordList() const;

    void accept() override;

private:
    bool open(int resultId, int meetId, bool meetReadOnly, bool recordsReadOnly, bool readOnly);
    bool validate();
    void showSplits(const meets::SplitList &splits);
    meets::SplitList readSplits() const;

    db::TDmoClub &m_dm;
    results::RecordNewChecker *m_checker = nullptr;
    meets::NewResult m_data;
    QTabWidget *m_pages = nullptr;
    QLineEdit *m_member = nullptr;
    QComboBox *m_style = nullptr;
    QLineEdit *m_meet = nullptr;
    TimeEdit *m_time = nullptr;
    QSpinBox *m_rank = nullptr;
    QComboBox *m_round = nullptr;
    QComboBox *m_status = nullptr;
    QComboBox *m_club = nullptr;
    DateEdit *m_date = nullptr;
    QTableWidget *m_splits = nullptr;
    QLineEdit *m_reaction = nullptr;
    int m_recordPage = -1;
    RecordEntriesPage *m_recordsPage = nullptr;
};

} // namespace zirmel::ui
