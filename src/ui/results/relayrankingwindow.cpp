// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/relayrankingwindow.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "results/relayrankingdataset.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"
#include "ui/core/controls.h"
#include "ui/reports/toxaprintdlg.h"
#include "ui/reports/labelledrow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

// The date fields start at the last 365 days up to today, for example from 2025-03-01 to
// 2026-03-01. The grid is created with 8 columns to match the 8 header titles set below.
RelayRankingWindow::RelayRankingWindow(db::TDmoClub &dm, QWidget *parent)
    : TOxaForm(parent), m_dm(dm), m_report(dm), m_style(new QComboBox), m_pool(new QComboBox), m_sex(new RadioGroup(QStringLiteral("Geschlecht"))),
      m_ageMode(new RadioGroup(QStringLiteral("Alter"))), m_maskMode(new RadioGroup(QStringLiteral("Gruppen"))),
      m_mask(new QLineEdit), m_minAge(new QSpinBox), m_maxAge(new QSpinBox), m_from(new QDateEdit(QDate::currentDate().addDays(-365))),
      m_to(new QDateEdit(QDate::currentDate())), m_grid(new QTableWidget(0, 8)), m_count(new QLabel)
{
    setObjectName(QStringLiteral("RelayRankingWindow"));
    setWindowTitle(QStringLiteral("Staffel-Bestenliste"));
    m_style->setObjectName(QStringLiteral("CbxStyle"));
    // Each item carries its style id as data. setStyle finds that id with findData, and
    // applyFilters and report read it back with currentData.
    for (const swim::StyleRow &row : dm.styles().pickerRows(false, true))
        m_style->addItem(dm.styles().StyleDisplay(row.style.id, false), row.style.id);
    m_pool->setObjectName(QStringLiteral("CbxPool"));
    // The "all pools" entry carries -1 and the pool codes 0 to 4 carry themselves, so SetPool
    // receives -1 for all pools.
    m_pool->addItem(core::GetText(core::text::AllPoolsChoice), -1);
    for (int pool = 0; pool < 5; ++pool)
        m_pool->addItem(swim::PoolShortText(pool), pool);
    m_sex->setObjectName(QStringLiteral("RgpSex"));
    m_sex->setItems({QStringLiteral("Herren"), QStringLiteral("Damen"), QStringLiteral("Mixed"), QStringLiteral("alle")});
    // Index 3, "alle", is mapped to -1 in applyFilters; indices 0 to 2 are passed on as the sex
    // code.
    m_sex->setItemIndex(3);
    m_ageMode->setObjectName(QStringLiteral("RgpAgeMode"));
    m_ageMode->setItems({QStringLiteral("jeder Schwimmer, per Jahrgang"), QStringLiteral("jeder Schwimmer, per Veranstaltung"),
                         QStringLiteral("Summe der Alter, per Jahrgang"), QStringLiteral("Summe der Alter, per Veranstaltung")});
    m_ageMode->setItemIndex(0);
    m_maskMode->setObjectName(QStringLiteral("RgpMaskMode"));
    // The mask modes come from a translated text split at each ';'. Only the chosen index reaches
    // SetGroupMask, so the order of the parts in that text defines the modes.
    m_maskMode->setItems(core::GetText(core::text::RelaySwimmerRules).split(u';'));
    m_maskMode->setItemIndex(0);
    m_mask->setObjectName(QStringLiteral("EMask"));
    m_minAge->setObjectName(QStringLiteral("SpnMinAge"));
    m_minAge->setRange(0, 999);
    m_maxAge->setObjectName(QStringLiteral("SpnMaxAge"));
    m_maxAge->setRange(0, 999);
    // With the maximum at 999 and the minimum at 0, the age window lets every age through until
    // the user narrows it.
    m_maxAge->setValue(999);
    m_from->setObjectName(QStringLiteral("EDateFrom"));
    m_to->setObjectName(QStringLiteral("EDateTo"));

    auto *layout = new QHBoxLayout(this);
    auto *form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("LblStyle"), QStringLiteral("Staffel:"), m_style);
    addLabelledRow(form, QStringLiteral("LblPool"), QStringLiteral("Bahn:"), m_pool);
    form->addRow(m_sex);
    form->addRow(m_ageMode);
    addLabelledRow(form, QStringLiteral("LblMinAge"), QStringLiteral("Alter von:"), m_minAge);
    addLabelledRow(form, QStringLiteral("LblMaxAge"), QStringLiteral("bis:"), m_maxAge);
    addLabelledRow(form, QStringLiteral("LblMask"), QStringLiteral("Gruppen:"), m_mask);
    form->addRow(m_maskMode);
    addLabelledRow(form, QStringLiteral("LblFrom"), QStringLiteral("Von:"), m_from);
    addLabelledRow(form, QStringLiteral("LblTo"), QStringLiteral("Bis:"), m_to);
    auto *showButton = new QPushButton(QStringLiteral("Anzeigen"));
    showButton->setObjectName(QStringLiteral("BtnShow"));
    form->addRow(showButton);
    auto *printButton = new QPushButton(QStringLiteral("Drucken..."));
    printButton->setObjectName(QStringLiteral("BtnPrint"));
    form->addRow(printButton);
    layout->addLayout(form, 0);
    auto *right = new QVBoxLayout;
    m_grid->setObjectName(QStringLiteral("GrdRanking"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Rang"), QStringLiteral("Mannschaft"), QStringLiteral("Schwimmer"),
                                       QStringLiteral("Zeit"), QStringLiteral("Bahn"), QStringLiteral("Datum"), QStringLiteral("Ort"),
                                       QStringLiteral("Verein")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    right->addWidget(m_grid, 1);
    m_count->setObjectName(QStringLiteral("LblCount"));
    right->addWidget(m_count);
    layout->addLayout(right, 1);
    // show's status is dropped here because show already writes an open error into the count
    // label.
    connect(showButton, &QPushButton::clicked, this, [this] { (void)show(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
}

void RelayRankingWindow::setStyle(int styleId)
{
    // findData gives -1 for an id that is not in the list, and index -1 leaves the combo box with
    // no current style.
    m_style->setCurrentIndex(m_style->findData(styleId));
}

void RelayRankingWindow::setPeriod(const QDate &from, const QDate &to)
{
    m_from->setDate(from);
    m_to->setDate(to);
}

void RelayRankingWindow::applyFilters(results::TRelayRankingDataSet &ds) const
{
    // Reset comes first because report() reuses the same data set on every print. Without it,
    // settings from an earlier call could carry over.
    ds.Reset();
    // The age-mode index goes with the period, and the end date is passed before the start date.
    ds.SetRankingPeriod(m_ageMode->itemIndex(), core::DateValue::fromDate(m_to->date()), core::DateValue::fromDate(m_from->date()));
    ds.SetAgeWindow(m_minAge->value(), m_maxAge->value());
    ds.SetPool(m_pool->currentData().toInt());
    // For example, index 1 is passed as 1, while index 3 ("alle") is passed as -1.
    ds.SetSex(m_sex->itemIndex() < 3 ? m_sex->itemIndex() : -1);
    ds.SetGroupMask(m_mask->text(), m_maskMode->itemIndex());
    ds.SetStyle(m_style->currentData().toInt());
}

// The filters are applied again on each call, so the printed list matches the controls at the
// moment of printing. The report's own style and period are set from the same controls.
reports::RelayRankingReport &RelayRankingWindow::report()
{
    applyFilters(m_report.dataSet());
    m_report.setStyle(m_style->currentData().toInt());
    m_report.setPeriod(m_from->date(), m_to->date());
    return m_report;
}

void RelayRankingWindow::print()
{
    // The dialog gets a pointer to the member report, which outlives the dialog because it belongs
    // to the window.
    ToxaPrintDlg dialog(this, &report());
    dialog.exec();
}

core::Status RelayRankingWindow::show()
{
    // A local data set is used, separate from the report's. Filling the grid therefore does not
    // disturb the report's data set.
    results::TRelayRankingDataSet ds(m_dm);
    applyFilters(ds);
    // The grid is emptied before the open. A failed open then leaves no stale rows, with the error
    // in the count label.
    m_grid->setRowCount(0);
    if (auto st = ds.OpenRanking(); !st) {
        m_count->setText(st.error().message);
        return st;
    }
    int row = 0;
    // NextQualifying is read as false while a qualifying row is current. The loop ends once it
    // returns true.
    while (!ds.NextQualifying()) {
        m_grid->insertRow(row);
        // The cells follow the 8 header columns in order. The club column shows the club's code
        // looked up by ClubInfo from the row's club id.
        const QStringList cells{ds.CurrentRank().trimmed(), ds.TeamText(true, true, false), ds.SwimmerNames(), ds.TimeText(),
                                ds.PoolText(), ds.EventDateText(), ds.MeetPlaceText(), m_dm.ClubInfo(ds.ClubId()).code};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(row, c, new QTableWidgetItem(cells.at(c)));
        ++row;
    }
    ds.close();
    // The count is the number of rows inserted, for example 0 when no relay qualifies.
    m_count->setText(core::Format(core::GetText(core::text::Entries), row));
    return {};
}

} // namespace zirmel::ui
