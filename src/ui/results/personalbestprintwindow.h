// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/reports/toxaprintdlg.h"

#include <QList>

class QCheckBox;
class QDateEdit;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TFrFilterSelect;

// The personal-best sheet of one member (memberId > 0) or of the members of a filter: period,
// "Nur absolute Bestzeiten drucken", "Statistische Angaben drucken" with the comparison date,
// "Nur Mitglieder mit Bestzeiten" and "Neue Seite für jede Person". The filter and its age are
// kept under "Filter" and "CollectAge" in the window's section.
class PersonalBestPrintWindow : public ToxaPrintDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "PersonalBestPrintWindow")
public:
    PersonalBestPrintWindow(db::TDmoClub &dm, int memberId, QWidget *parent = nullptr);

    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    QDateEdit *compareEdit() const { return m_compare; }
    QCheckBox *absoluteBox() const { return m_absolute; }
    QCheckBox *statisticsBox() const { return m_statistics; }
    QCheckBox *onlyWithTimesBox() const { return m_onlyWithTimes; }
    QCheckBox *pagePerMemberBox() const { return m_pagePerMember; }
    TFrFilterSelect *filterSelect() const { return m_filter; }
    // The members the next output prints.
    QList<int> members() const;
    int membersPrinted() const { return m_printed; }

    void LoadSettings() override;
    void SaveSettings() override;
    void initReport(reports::TOxaReport &report) override;
    void oneExemplar(reports::TOxaReport &report) override;

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    void clampComparison();

    db::TDmoClub &m_dm;
    int m_member;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QDateEdit *m_compare;
    QCheckBox *m_absolute;
    QCheckBox *m_statistics;
    QCheckBox *m_onlyWithTimes;
    QCheckBox *m_pagePerMember;
    TFrFilterSelect *m_filter = nullptr;
    int m_printed = 0;
};

} // namespace zirmel::ui
