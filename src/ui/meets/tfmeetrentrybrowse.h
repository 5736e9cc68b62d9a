// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "meets/meetentries.h"
#include "ui/core/toxaform.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::meets {
class RelayEntry;
}

namespace zirmel::ui {

class TimeEdit;

// One relay entry: club, team, event, entry sex and ages, entry time and the swimmers of the legs
// with their leg times. OK writes it; swimmers that do not fit the event are saved only after
// the question C/232.
class RelayEntryDialog : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "RelayEntryDialog")
public:
    RelayEntryDialog(db::TDmoClub &dm, const meets::MeetEvents &meet, QWidget *parent = nullptr);
    ~RelayEntryDialog() override;

    // A new relay (relayId 0) or an existing one; false with the message shown when it cannot be
    // edited (a record, a timed relay of another style).
    bool open(int relayId);
    meets::RelayEntry &entry() { return *m_entry; }
    QLineEdit *legMember(int leg) const { return m_legMembers.value(leg - 1); }
    TimeEdit *legTime(int leg) const { return m_legTimes.value(leg - 1); }
    QComboBox *eventChoice() const { return m_event; }
    // The leg's best-time label n (0, 1) in the pool chosen for it.
    QLabel *legBest(int leg, int n) const { return m_legBests[n].value(leg - 1); }
    // Copies a best label's time into the leg's field (a double click).
    void copyLegBest(int leg, int n);

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showRelay();
    void showLegs();
    void onEvent();
    void onLegMember(int leg);

    db::TDmoClub &m_dm;
    const meets::MeetEvents &m_meet;
    std::unique_ptr<meets::RelayEntry> m_entry;
    QComboBox *m_club = nullptr;
    QSpinBox *m_team = nullptr;
    QComboBox *m_event = nullptr;
    QComboBox *m_sex = nullptr;
    QSpinBox *m_minAge = nullptr;
    QSpinBox *m_maxAge = nullptr;
    QLabel *m_ageRule = nullptr;
    QLabel *m_warning = nullptr;
    TimeEdit *m_time = nullptr;
    QList<QLineEdit *> m_legMembers;
    QList<QLabel *> m_legNames;
    QList<TimeEdit *> m_legTimes;
    QList<QLabel *> m_legBests[2];
    QComboBox *m_bestPools[2] = {};
    bool m_updating = false;
};

// The relay entries of the current meet: club, team, event, entry sex and ages, entry time and
// swimmers, with "Neu", "Bearbeiten" and "Löschen" (a relay in a record list is not deleted).
class TFMeetREntryBrowse : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMeetREntryBrowse")
public:
    TFMeetREntryBrowse(db::TDmoClub &dm, QWidget *parent = nullptr);
    ~TFMeetREntryBrowse() override;

    bool open(int meetId);
    QTableWidget *table() const { return m_table; }
    void newRelay();
    void editRelay();
    void deleteRelay();
    // The relay window, modal; tests replace it.
    std::function<bool(RelayEntryDialog &dialog)> runDialog;

private:
    void refresh();
    int currentRelay() const;

    db::TDmoClub &m_dm;
    std::optional<meets::MeetEvents> m_meet;
    QTableWidget *m_table = nullptr;
};

} // namespace zirmel::ui
