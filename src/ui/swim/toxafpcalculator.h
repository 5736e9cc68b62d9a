// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/oxapointtable.h"
#include "swim/oxapointtables.h"
#include "ui/core/toxaform.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace zirmel::ui {

class RadioGroup;
class TimeEdit;

// The points calculator: the points of a time, or the time of a number of points, under a point
// table, for one of the IPS events and a sex; and the conversion of a time from one pool length
// to another. Every calculation puts a line on top of the result list. The table list offers
// each IPS table per course (also the IPS years no meet can choose) and every other registered
// table (DSV, World Aquatics) in its course. Its choices are kept in the settings section
// named after the class.
class TOxaFPCalculator : public TOxaForm
{
    Q_OBJECT
public:
    enum Mode { PointsForTime = 0, TimeForPoints = 1 };

    explicit TOxaFPCalculator(QWidget *parent = nullptr);
    ~TOxaFPCalculator() override;

    // Chooses the table entry of a table id in a course (pool code); false when there is none.
    bool selectTable(int tableId, int pool);
    // Chooses an IPS event by its style codes; false when the list has none such.
    bool selectStyle(const swim::StyleRecord &style);
    void selectSex(int sex);
    void setMode(Mode mode);

    // Computes what the mode asks for from the time or the points field and fills the other.
    void calculate();
    // Converts the time of the time field from one pool to the other (IPS 2002 points).
    void convert();

    // The current table, its style and sex.
    swim::TOxaPointTable &table() const { return *m_table; }
    swim::StyleRecord style() const;
    int sex() const;

    TimeEdit *timeEdit() const { return m_time; }
    QLineEdit *pointsEdit() const { return m_points; }
    QComboBox *poolFrom() const { return m_poolFrom; }
    QComboBox *poolTo() const { return m_poolTo; }
    QListWidget *resultList() const { return m_results; }

protected:
    void done(int result) override;

private:
    void buildControls();
    void fillTables();
    void fillStyles();
    void tableChosen();
    void addResultLine(const QStringList &fields);

    QList<swim::CalculatorTable> m_entries;
    std::unique_ptr<swim::TOxaPointTable> m_table;
    QComboBox *m_tableBox = nullptr;
    QComboBox *m_styleBox = nullptr;
    QComboBox *m_sexBox = nullptr;
    RadioGroup *m_mode = nullptr;
    TimeEdit *m_time = nullptr;
    QLineEdit *m_points = nullptr;
    QComboBox *m_poolFrom = nullptr;
    QComboBox *m_poolTo = nullptr;
    QListWidget *m_results = nullptr;
    int m_firstColumn = 50;
};

} // namespace zirmel::ui
