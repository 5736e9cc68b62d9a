// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "meets/resultbrowse.h"
#include "swim/swimtime.h"
#include "ui/core/toxaform.h"

#include <QTimer>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::results {
class RecordNewChecker;
}

namespace zirmel::ui {

// The result browsers: a search over the results (or relays) of all meets by member, meet, style
// and pool (relays also by sex), loaded on "Laden" (asking G/85 from 200 rows, relays 500),
// sorted by a click on a column title. Besides free searching they choose a result for a record
// list (ChooseResult) or a time for an entry (ChooseTime).
class ResultBrowseWindow : public TOxaForm
{
    Q_OBJECT
public:
    ResultBrowseWindow(db::TDmoClub &dm, bool relays, QWidget *parent = nullptr);
    ~ResultBrowseWindow() override;

    // Free search (modeless use or exec()).
    void Browse();
    // The result (relay) id chosen for record list listId, 0 when none was chosen.
    int ChooseResult(int listId);
    // The time of a result of member in style, 0 when none was chosen (individual browser).
    swim::SwimTime ChooseTime(int memberId, int styleId);

    // Loads the rows of the filters; false when nothing was loaded (an unknown member or meet, or
    // the question answered no).
    bool load();
    void newResult();
    void editResult();
    void deleteResult();
    void sortBy(meets::ResultOrder order);
    int currentId() const;

    QLineEdit *memberEdit() const { return m_member; }
    QLineEdit *meetEdit() const { return m_meet; }
    QComboBox *styleChoice() const { return m_style; }
    QComboBox *poolChoice() const { return m_pool; }
    QComboBox *sexChoice() const { return m_sex; }
    QTableWidget *table() const { return m_table; }
    QPushButton *button(const QString &name) const;
    const QList<meets::BrowseRow> &rows() const { return m_rows; }
    // Relays: the label of the current relay's swimmers, filled when the row has rested 250 ms.
    QLabel *swimmersLabel() const { return m_swimmers; }
    QTimer &swimmersTimer() { return m_swimmersTimer; }

    // Opens the single-result window on a result (0: new); tests replace it. Returns 1 when saved.
    std::function<int(int resultId, int meetId, bool recordsReadOnly)> editWindow;

    void done(int result) override;

protected:
    // Keys of the grid: Enter edits (chooses when choosing a time), Escape goes to the member field
    // (closes when choosing a time), Insert is "Neu", Delete is "Löschen".
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Mode { Free, ChooseResult, ChooseTime };
    void setMode(Mode mode);
    void clearRows();
    void fillTable();
    void showSwimmers();
    meets::ResultSearch search(bool *ok);

    db::TDmoClub &m_dm;
    bool m_relays;
    Mode m_mode = Mode::Free;
    int m_listId = 0;
    bool m_loaded = false;
    meets::ResultOrder m_order = meets::ResultOrder::Date;
    QList<meets::BrowseRow> m_rows;
    std::unique_ptr<results::RecordNewChecker> m_checker;
    QLineEdit *m_member = nullptr;
    QLineEdit *m_meet = nullptr;
    QComboBox *m_style = nullptr;
    QComboBox *m_pool = nullptr;
    QComboBox *m_sex = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_swimmers = nullptr;   // relays: the swimmers of the current relay
    QTimer m_swimmersTimer;
};

// "Resultate Einzel anzeigen".
class TFEResultBrowse : public ResultBrowseWindow
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFEResultBrowse")
public:
    explicit TFEResultBrowse(db::TDmoClub &dm, QWidget *parent = nullptr);
};

// "Resultate Staffeln anzeigen".
class TFRResultBrowse : public ResultBrowseWindow
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFRResultBrowse")
public:
    explicit TFRResultBrowse(db::TDmoClub &dm, QWidget *parent = nullptr);
};

} // namespace zirmel::ui
