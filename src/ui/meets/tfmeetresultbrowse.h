// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "meets/meetresults.h"
#include "meets/resultbrowse.h"
#include "ui/core/toxaform.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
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

class TimeEdit;

// The meet result window ("Veranstaltung - Resultate erfassen"): the results and relays of one
// meet for quick entry. Below each grid the time, rank and round (results also the status, relays
// the swimmers of legs 1-4 and their take-over times) of the current row; edits are written when
// another row is chosen, a page or detail action runs, or the window closes.
class TFMeetResultBrowse : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMeetResultBrowse")
public:
    TFMeetResultBrowse(db::TDmoClub &dm, QWidget *parent = nullptr);
    ~TFMeetResultBrowse() override;

    // Opens the meet: its days put into the results' dates (only rows that change), rows read.
    bool open(int meetId);
    void newRow();
    void details();
    void deleteRow();
    // Writes the edits of the current row; false with the message shown when that failed.
    bool applyEdits();
    bool relayPage() const;
    void selectRow(int row);
    // A click on a column title: the grid's order of that column, if it has one.
    void sortByColumn(bool relays, int column);

    QTabWidget *pages() const { return m_pages; }
    QTableWidget *resultTable() const { return m_results; }
    QTableWidget *relayTable() const { return m_relays; }
    TimeEdit *timeEdit() const { return m_time; }
    QSpinBox *rankEdit() const { return m_rank; }
    TimeEdit *relayTimeEdit() const { return m_rTime; }
    QLineEdit *legMember(int leg) const { return m_legMembers.value(leg - 1); }
    QLineEdit *legReaction(int leg) const { return m_legReactions.value(leg - 1); }

    // The single windows (new: id 0); tests replace them. Return 1 when saved.
    std::function<int(int resultId, int meetId)> editResult;
    std::function<int(int relayId, int meetId)> editRelay;

    void done(int result) override;

private:
    void reload();
    void fill(QTableWidget *table, const QList<meets::BrowseRow> &rows, bool relays);
    void showCurrent();
    const meets::BrowseRow *currentRow(bool relays) const;

    db::TDmoClub &m_dm;
    int m_meetId = 0;
    std::unique_ptr<results::RecordNewChecker> m_checker;
    QList<meets::BrowseRow> m_resultRows, m_relayRows;
    int m_shownResult = -1, m_shownRelay = -1;   // rows whose values the edits show
    meets::RelayLegs m_shownLegs;
    bool m_updating = false;
    meets::MeetResultOrder m_resultOrder = meets::MeetResultOrder::Style;
    meets::MeetResultOrder m_relayOrder = meets::MeetResultOrder::Style;
    QTabWidget *m_pages = nullptr;
    QTableWidget *m_results = nullptr;
    QTableWidget *m_relays = nullptr;
    QLabel *m_name = nullptr;
    TimeEdit *m_time = nullptr;
    QSpinBox *m_rank = nullptr;
    QComboBox *m_round = nullptr;
    QComboBox *m_status = nullptr;
    TimeEdit *m_rTime = nullptr;
    QSpinBox *m_rRank = nullptr;
    QComboBox *m_rRound = nullptr;
    QList<QLineEdit *> m_legMembers;
    QList<QLineEdit *> m_legReactions;
};

} // namespace zirmel::ui
