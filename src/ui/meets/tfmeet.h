// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/commandset.h"
#include "ui/meets/tfmeetmaindata.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QTableView;

namespace zirmel::core {
class ConfigSettings;
class IniFileBase;
} // namespace zirmel::core

namespace zirmel::db {
class TDmoClub;
class TOxaADOTable;
} // namespace zirmel::db

namespace zirmel::ui {

class MeetListModel;
class TFMain;

// The meet panel of the main window: the meets of TblMeets in the chosen order (date, number,
// place, deadline) and course, with state marks and, in deadline order, deadline colours. Its
// current row is the current meet of the whole program. Each change of it shows the meet's
// name, pool, place and deadline, updates the main window's commands and, 250 ms later, lets
// the member panel refresh for the meet. Order, course and the last meet are kept in the
// settings section TFMeet. There is one panel per program.
class TFMeet : public QWidget
{
    Q_OBJECT
public:
    enum Order { OrderDate = 0, OrderNumber = 1, OrderPlace = 2, OrderDeadline = 3 };

    TFMeet(db::TDmoClub &dm, TFMain *main, QWidget *parent = nullptr);
    ~TFMeet() override;

    // The one panel; null when there is none.
    static TFMeet *instance();

    // The settings of the running program (definition directory, feature country) for the meet
    // dialog; null: the program's defaults.
    void setConfigSettings(const core::ConfigSettings *settings) { m_settings = settings; }
    // The member panel's refresh for the current meet, called 250 ms after the meet changed.
    std::function<void()> onMeetChanged;
    // The events window, opened by the meet dialog's button "Wettkampfstruktur".
    std::function<void()> openEvents;

    // Reads the order, course filter and last meet from the settings file and applies them.
    void loadSettings(const core::IniFileBase &ini);
    void saveSettings(core::IniFileBase &ini) const;

    void setOrder(int order);
    int order() const;
    // 0: all meets; k >= 1: the meets of pool code k - 1.
    void setCourseFilter(int entry);
    int courseFilter() const;

    // The operations of the panel and the meet list window (table null: TblMeets, the panel's
    // table; the meet list window passes TblMeetsShow, general page only). True when saved.
    bool newMeet(bool full, db::TOxaADOTable *table = nullptr);
    bool editMeet(bool full, db::TOxaADOTable *table = nullptr);
    bool deleteMeet(db::TOxaADOTable *table = nullptr);
    // Clears the details (the data module closed its tables).
    void closeDisplay();

    // What the main window's enable rules learn from the panel.
    void fillContext(core::CommandContext &context) const;
    int currentMeetId() const;

    QTableView *grid() const { return m_grid; }
    QComboBox *orderBox() const { return m_order; }
    QComboBox *courseBox() const { return m_pool; }
    QLabel *deadlineLabel() const { return m_deadline; }
    // The text and colour mark of a grid cell (for tests).
    QString cellText(int row, int column) const;
    QColor cellColour(int row, int column) const;
    // The timer that drives the member panel's refresh.
    QTimer &refreshTimer() { return m_refresh; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void buildControls();
    TFMeetMainData::Options dialogOptions(bool full, bool numberEditable) const;
    void currentChanged();
    void syncGrid();
    void gridRowChanged();
    void applyCourseFilter();
    void moveToNextDeadline();
    void updateDetails();

    db::TDmoClub &m_dm;
    QPointer<TFMain> m_main;
    const core::ConfigSettings *m_settings = nullptr;
    QComboBox *m_order = nullptr;
    QComboBox *m_pool = nullptr;
    QTableView *m_grid = nullptr;
    MeetListModel *m_model = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_poolName = nullptr;
    QLabel *m_place = nullptr;
    QLabel *m_deadline = nullptr;
    QTimer m_refresh;
    int m_lastMeetId = -1;
    int m_shownMeetId = -1;     // the meet the member panel last heard of
    bool m_syncing = false;
};

} // namespace zirmel::ui
