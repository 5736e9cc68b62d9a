// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "results/personalbests.h"
#include "ui/core/toxaform.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The personal bests of one member: the period bests per style and pool with the pool choice,
// the absolute filter and a classic grid of styles by pools. Page Up and Page Down move to the
// previous and next member (in name order); a click on a column title sorts by it. "Details" (or
// Enter, or a double click) opens the result of the current row; "Drucken..." the sheet of the
// member with the view's period.
class PersonalBestView : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "PersonalBestView")
public:
    PersonalBestView(db::TDmoClub &dm, int memberId, QWidget *parent = nullptr);

    int memberId() const { return m_member; }
    void showMember(int memberId);
    // Previous (-1) or next (+1) member; stays at either end. Member 0 opens on the first.
    void moveMember(int step);
    void setPeriod(const QDate &from, const QDate &to);
    void setOrder(results::PersonalBestOrder order);
    // The result of the current row of the shown grid (0: none) and its details.
    int currentResultId() const;
    void details();
    void print();

    QTableWidget *grid() const { return m_grid; }
    QTableWidget *classicGrid() const { return m_classic; }
    QCheckBox *absoluteBox() const { return m_absolute; }
    QCheckBox *classicBox() const { return m_classicView; }
    QComboBox *poolChoice() const { return m_pool; }
    const QList<results::PersonalBestRow> &rows() const { return m_rows; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void reload();
    void rebuild();
    QList<int> m_classicStyles;

    db::TDmoClub &m_dm;
    results::PersonalBests m_bests;
    QList<int> m_members;
    int m_member = 0;
    results::PersonalBestOrder m_order = results::PersonalBestOrder::Style;
    QList<results::PersonalBestRow> m_rows;
    QLabel *m_name = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_pool = nullptr;
    QCheckBox *m_absolute = nullptr;
    QCheckBox *m_classicView = nullptr;
    QTableWidget *m_grid = nullptr;
    QTableWidget *m_classic = nullptr;
};

} // namespace zirmel::ui
