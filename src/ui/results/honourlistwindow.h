// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/reports/toxaprintdlg.h"

class QCheckBox;
class QDateEdit;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TFrFilterSelect;

// "Ehrentafel drucken": the new personal bests of the period of every member, with "Neue Rekorde
// auch drucken" the records set in the period below. With a member filter only its members; the
// filter is kept under "Filter" in the window's section.
class HonourListWindow : public ToxaPrintDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "HonourListWindow")
public:
    explicit HonourListWindow(db::TDmoClub &dm, QWidget *parent = nullptr);

    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    QCheckBox *recordsBox() const { return m_records; }
    TFrFilterSelect *filterSelect() const { return m_filter; }
    int membersPrinted() const { return m_printed; }

    void LoadSettings() override;
    void SaveSettings() override;
    void initReport(reports::TOxaReport &report) override;
    void oneExemplar(reports::TOxaReport &report) override;

private:
    db::TDmoClub &m_dm;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QCheckBox *m_records;
    TFrFilterSelect *m_filter;
    int m_printed = 0;
};

} // namespace zirmel::ui
