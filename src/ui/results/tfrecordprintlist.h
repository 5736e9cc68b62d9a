// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/reports/toxaprintdlg.h"

#include <QList>

class QCheckBox;
class QDateEdit;
class QListWidget;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// "Aktuelle Rekorde drucken": the checked record lists, courses and sexes; both sexes may be
// printed side by side. Nothing is printed unless each list has a checked item.
class TFRecordPrintList : public ToxaPrintDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFRecordPrintList")
public:
    explicit TFRecordPrintList(db::TDmoClub &dm, QWidget *parent = nullptr);

    QListWidget *lists() const { return m_lists; }
    QListWidget *courses() const { return m_courses; }
    QListWidget *sexes() const { return m_sexes; }
    QCheckBox *together() const { return m_together; }
    // The kind of TRecordReport the choices give; -1 when nothing can be printed.
    int kind() const;

    void oneExemplar(reports::TOxaReport &report) override;

private:
    void updateTogether();

    db::TDmoClub &m_dm;
    QListWidget *m_lists;
    QListWidget *m_courses;
    QListWidget *m_sexes;
    QCheckBox *m_together;
};

// "Entwicklung Rekorde drucken": the records of the checked lists set within the period.
class TFRecordPrintHistory : public ToxaPrintDlg
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFRecordPrintHistory")
public:
    explicit TFRecordPrintHistory(db::TDmoClub &dm, QWidget *parent = nullptr);

    QListWidget *lists() const { return m_lists; }
    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    // Lists printed by the last run.
    int listsPrinted() const { return m_printed; }

    void initReport(reports::TOxaReport &report) override;
    void oneExemplar(reports::TOxaReport &report) override;

private:
    db::TDmoClub &m_dm;
    QListWidget *m_lists;
    QDateEdit *m_from;
    QDateEdit *m_to;
    int m_printed = 0;
};

} // namespace zirmel::ui
