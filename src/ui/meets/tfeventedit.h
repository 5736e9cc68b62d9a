// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "ui/core/toxaform.h"

#include <array>

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TimeEdit;

// The event editor on the current row of the data module's cached events: session, number,
// round, style, sex, ages, the relay age rule, the fee and the qualifying times of the courses
// 25 m, 50 m, 25 yards and 33 m. OK, Page Up and Page Down write the events first and stay on
// the event when that fails; Cancel discards the row's changes.
class TFEventEdit : public TOxaForm
{
    Q_OBJECT
public:
    explicit TFEventEdit(db::TDmoClub &dm, QWidget *parent = nullptr);

    // A new event (inserted with the values of the one it starts from) / the current one, shown
    // modally; the result of exec.
    int newEvent();
    int editEvent();
    // Deletes the current event and writes the events at once.
    static core::Status deleteEvent(db::TDmoClub &dm);

    // The steps behind the buttons: write the fields and the events; move to the previous /
    // next event. False (message on the error line) when writing failed.
    bool store();
    bool moveBy(int step);

    QComboBox *styleBox() const { return m_style; }
    QComboBox *sessionBox() const { return m_session; }
    QComboBox *ageCalcBox() const { return m_ageCalc; }
    QSpinBox *numberField() const { return m_number; }
    QSpinBox *minAgeField() const { return m_minAge; }
    QSpinBox *maxAgeField() const { return m_maxAge; }
    QComboBox *sexBox() const { return m_sex; }
    QDoubleSpinBox *feeField() const { return m_fee; }
    TimeEdit *limitField(int pool, bool fasterThan) const;

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void prepare();
    void loadFields();
    void writeFields();
    void styleChosen();

    db::TDmoClub &m_dm;
    QComboBox *m_session = nullptr;
    QSpinBox *m_number = nullptr;
    QComboBox *m_round = nullptr;
    QComboBox *m_style = nullptr;
    QComboBox *m_sex = nullptr;
    QSpinBox *m_minAge = nullptr;
    QSpinBox *m_maxAge = nullptr;
    QComboBox *m_ageCalc = nullptr;
    QDoubleSpinBox *m_fee = nullptr;
    std::array<TimeEdit *, 4> m_faster{};
    std::array<TimeEdit *, 4> m_slower{};
    QString m_suffix;
};

} // namespace zirmel::ui
