// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/memberlist.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class MemberGridModel;
class TFMemberEdit;
class ClubSelectFrame;

// The member panel of the main window: the persons filtered by letter, groups, clubs, the
// current meet, active state and sex, in one of five orders, with the contact lines of the
// current person. Other windows ask it for the current person and the listed persons. One
// panel exists at a time.
class TFMember : public QWidget
{
    Q_OBJECT
public:
    explicit TFMember(db::TDmoClub &dm, QWidget *parent = nullptr);
    ~TFMember() override;

    // The panel of the program; null when there is none.
    static TFMember *instance();

    // ---- the list
    // Rebuilds the list from the filter inputs (keeping the current person when listed).
    void Refresh();
    // Refreshes only while "only persons of the current meet" is on (the meet panel calls it
    // when the current meet changes, and the import and entry windows after they close).
    void RefreshForMeet();
    // Back to the defaults of every filter input, then refresh.
    void ResetFilter();
    void setOrder(const QString &order);
    QString order() const;
    // The letter button down, or a null character.
    QChar letter() const { return m_letter; }
    void setLetter(QChar letter);
    // Opens the search box as a typed character would (empty start text from the menu).
    void QuickSearch(const QString &start);

    // ---- the current person
    int currentMemberId() const;
    QString currentFullName() const;
    QString currentPlace() const;
    core::DateValue currentBirthDate() const;
    int currentSex() const;
    QString currentGroups();
    QString currentRegistrationNumber();
    core::DateValue currentRegistrationValid();
    // The listed ids in list order, joined by ";".
    QString memberIds() const;
    void Next();
    void Prior();
    bool makeCurrent(int memberId);
    // True when the current person has a sex and a birth date; with ask a warning says why not.
    bool CheckData(bool ask);

    // ---- operations
    void NewMember();
    void EditMember();
    void DeleteMember();
    void AddressToClipboard();
    void SendEmail();
    // Closes both datasets (the data module closes).
    void CloseDataSets();
    // Writes LastMemberID, the club selection, the order and the filter inputs.
    void SaveSettings();
    void LoadSettings();

    // Asked after every change of the current person (the main window's command states).
    std::function<void()> onCurrentChanged;
    // The current meet for "only persons of the current meet" (0: none).
    std::function<int()> currentMeet;

    // Parts for tests and the main window.
    db::MemberList &memberList() { return *m_list; }
    TFMemberEdit *editDialog() const { return m_edit; }
    QTableView *grid() const { return m_grid; }
    QLabel *countLabel() const { return m_count; }
    QLineEdit *groupFilter() const { return m_groupFilter; }
    QComboBox *activeChoice() const { return m_active; }
    QComboBox *sexChoice() const { return m_sex; }
    QCheckBox *onlyMeetOption() const { return m_onlyMeet; }
    ClubSelectFrame *clubFilter() const { return m_clubs; }
    QToolButton *letterButton(QChar letter) const;
    QLabel *contactLine(const QString &field) const;
    // The full record follows the list after this many milliseconds.
    static constexpr int detailDelayMs = 250;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    db::MemberListFilter filterInputs() const;
    void currentRowChanged();
    void showDetails();
    void updateCount();
    void afterEdit(int result);
    void pickGroups();
    void letterClicked(QChar letter);

    db::TDmoClub &m_dm;
    std::unique_ptr<db::MemberList> m_list;
    TFMemberEdit *m_edit = nullptr;
    MemberGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QList<QToolButton *> m_letters;
    QChar m_letter;
    QLineEdit *m_groupFilter = nullptr;
    ClubSelectFrame *m_clubs = nullptr;
    QCheckBox *m_onlyMeet = nullptr;
    QComboBox *m_active = nullptr;
    QComboBox *m_sex = nullptr;
    QLabel *m_count = nullptr;
    QList<QLabel *> m_contacts;
    QTimer m_detailTimer;
    bool m_refreshing = false;
};

} // namespace zirmel::ui
