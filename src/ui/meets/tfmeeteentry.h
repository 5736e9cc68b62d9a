// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "meets/meetentries.h"
#include "meets/memberentries.h"
#include "ui/core/toxaform.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TimeEdit;

// The individual entries of one member at the current meet: a row per event the member may swim
// with its tick, entry time (proposal, one percent faster or slower, the choice menu), the
// member's bests and the limits; OK writes what changed. Page Up and Page Down save and move to
// the neighbouring member.
class TFMeetEEntry : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMeetEEntry")
public:
    explicit TFMeetEEntry(db::TDmoClub &dm, QWidget *parent = nullptr);
    ~TFMeetEEntry() override;

    // Loads the meet and the member; false (with the message shown) when that is not possible.
    bool open(int meetId, int memberId);
    int memberId() const;
    meets::MemberEntries *entries() { return m_entries.get(); }

    // The rows' controls, for the window's own use and for tests.
    QCheckBox *tick(int row) const;
    TimeEdit *timeField(int row) const;
    QLabel *percentLabel(int row) const;
    QToolButton *rowButton(int row, int tag) const;
    // Best-time labels 0..2, the "langsamer als" (3) and "schneller als" (4) labels.
    QLabel *timeLabel(int row, int n) const;

    // Writes the changes (OK without closing); false when the write failed (the message shown).
    bool save();
    // Saves and moves to the member before (-1) or after (1).
    bool moveMember(int step);
    // Opens the meet's main data (a double click on the entry-time period or correction); the
    // window then reloads the member.
    std::function<void()> onEditMeet;
    // Opens the choice menu of a row and takes the item chosen (tests pick by index).
    std::function<int(const QList<meets::EntryTimeMenuItem> &items, QWidget *anchor)> chooseMenuItem;
    // The results browser of a row's button (ChooseTime): the time of the member's result chosen in
    // the style, 0 for none. Set by the result windows; without it the button is disabled.
    static std::function<swim::SwimTime(QWidget *parent, int memberId, int styleId)> chooseTime;

    void accept() override;
    void done(int result) override;
    // Copies a best-time or limit label's time and pool into the row's field (a double click).
    void copyLabelTime(int row, QLabel *label);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct RowControls
    {
        QLabel *number = nullptr;
        QLabel *style = nullptr;
        QLabel *ages = nullptr;
        QCheckBox *tick = nullptr;
        TimeEdit *time = nullptr;
        QToolButton *buttons[4] = {};
        QLabel *best[3] = {};
        QLabel *slower = nullptr;
        QLabel *faster = nullptr;
        QLabel *percent = nullptr;
    };

    void buildRows();
    void fitToRows();
    void clearRows();
    void fillHeader();
    void fillBests();
    void showRow(int row);
    void onTick(int row, bool on);
    void onButton(int row, int tag);
    void onTimeEdited(int row);
    void applySelection(meets::MemberEntries::Selection selection);
    bool confirmDelete(const QString &question);
    meets::MemberEntries::OrphanChoice askOrphan(const QString &question);
    int bestPool(int n) const;
    int limitPool() const;

    db::TDmoClub &m_dm;
    std::optional<meets::MeetEvents> m_meet;
    std::unique_ptr<meets::MemberEntries> m_entries;
    QList<RowControls> m_rows;
    QLabel *m_header = nullptr;
    QLabel *m_registration = nullptr;
    QLabel *m_meetLine = nullptr;
    QLabel *m_entryPeriod = nullptr;
    QLabel *m_correction = nullptr;
    QLabel *m_noEvents = nullptr;
    QComboBox *m_club = nullptr;
    QComboBox *m_bestPools[3] = {};
    QComboBox *m_limitPool = nullptr;
    QGridLayout *m_grid = nullptr;
    bool m_updating = false;
};

} // namespace zirmel::ui
