// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "meets/meeteditor.h"
#include "ui/core/toxaform.h"

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zirmel::db {
class TDmoClub;
class TOxaADOTable;
} // namespace zirmel::db

namespace zirmel::ui {

class DateEdit;

// The meet dialog on the row of a meet table that the caller has put into edit or insert mode:
// page "Allgemeines" always, "Startgelder" and "Weiteres" only when full. OK saves through
// MeetEditor (asking C/55 before a team type replaces events, relays or teams); Cancel discards
// the row's changes. Sessions and events loaded before are loaded again after the dialog.
class TFMeetMainData : public TOxaForm
{
    Q_OBJECT
public:
    struct Options
    {
        bool full = true;
        // A double click on the number makes it editable.
        bool numberEditable = false;
        // The meet type choice (feature country "SUI").
        bool showMeetType = false;
        // The cup class choice (key SMCDBAU of section Spezial) and its entries.
        bool showCupClass = false;
        QStringList cupClasses;
    };

    TFMeetMainData(db::TDmoClub &dm, db::TOxaADOTable &meets, const Options &options, QWidget *parent = nullptr);
    ~TFMeetMainData() override;

    // What the button "Wettkampfstruktur" opens after saving (the events window).
    std::function<void()> openEvents;

    // Shows the dialog modally; the result of exec. Sessions and events are reloaded afterwards.
    // When the meet's cached rows could not be written at opening, the dialog is not shown.
    int run();

    // The steps behind the buttons, for the window and tests: writes the fields into the row
    // and saves (false, with the message on the error line, when it stays open).
    bool save();
    void showEventsWindow();

    meets::MeetEditor &editor() { return m_editor; }
    QTabWidget *pages() const { return m_pages; }
    QSpinBox *numberField() const { return m_number; }
    bool numberIsEditable() const;
    // The date fields of the pages follow the rules of leaving a day field / showing "Weiteres".
    void applyDayFieldRule();
    void applyDateDefaults();

public slots:
    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    QWidget *buildGeneralPage();
    QWidget *buildFeePage();
    QWidget *buildMorePage();
    void loadFields();
    void writeFields();
    void fillStates(const QString &nation, const QString &state);
    void fillFees();
    void updateEventsButton();

    db::TDmoClub &m_dm;
    db::TOxaADOTable &m_meets;
    Options m_options;
    meets::MeetEditor m_editor;
    QTabWidget *m_pages = nullptr;
    QWidget *m_feePage = nullptr;
    QWidget *m_morePage = nullptr;

    QSpinBox *m_number = nullptr;
    DateEdit *m_minDate = nullptr;
    DateEdit *m_maxDate = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_place = nullptr;
    QComboBox *m_pool = nullptr;
    QComboBox *m_pointTable = nullptr;
    QComboBox *m_nation = nullptr;
    QComboBox *m_state = nullptr;
    QLineEdit *m_poolName = nullptr;
    QComboBox *m_ageCalc = nullptr;
    QLineEdit *m_sanction = nullptr;
    DateEdit *m_ageDate = nullptr;
    DateEdit *m_deadline = nullptr;
    QLabel *m_cupLabel = nullptr;
    QComboBox *m_cupClass = nullptr;
    QPushButton *m_events = nullptr;

    QLineEdit *m_feeIndividual = nullptr;
    QLineEdit *m_feeRelay = nullptr;
    QDoubleSpinBox *m_feeClub = nullptr;
    QDoubleSpinBox *m_feePerson = nullptr;
    QDoubleSpinBox *m_feeRelayAll = nullptr;

    DateEdit *m_entryTimeDate = nullptr;
    QSpinBox *m_entryTimeCorrection = nullptr;
    DateEdit *m_limitMinDate = nullptr;
    DateEdit *m_limitMaxDate = nullptr;
    QSpinBox *m_limitCorrection = nullptr;
    QLabel *m_meetTypeLabel = nullptr;
    QComboBox *m_meetType = nullptr;
    QSpinBox *m_maxIndividual = nullptr;
    QSpinBox *m_maxRelay = nullptr;
    QSpinBox *m_maxBoth = nullptr;
    bool m_numberUnlocked = false;
    bool m_openingFailed = false;
};

} // namespace zirmel::ui
