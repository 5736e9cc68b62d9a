// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/rankingwindow.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "results/timesdataset.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"
#include "core/oxainifile.h"
#include "ui/core/controls.h"
#include "ui/core/formtranslator.h"
#include "ui/reports/labelledrow.h"
#include "ui/reports/toxaprintdlg.h"
#include "ui/results/resultdetails.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace zirmel::ui {

namespace {

// Sorts by a number kept beside the shown text (times, points, dates).
class NumberItem : public QTableWidgetItem
{
public:
    // The sort key sits in Qt::UserRole next to the display text. A time of 65.3 might show as
    // "1:05.30" but still sorts as 65.3.
    NumberItem(const QString &text, double value) : QTableWidgetItem(text) { setData(Qt::UserRole, value); }
    bool operator<(const QTableWidgetItem &other) const override
    {
        // Both items are compared through their Qt::UserRole as a double. An item without that
        // role compares as 0.
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

// This is a separate role from the sort key, so the rank cell can hold its position for sorting
// and the result id for details at the same time.
constexpr int ResultIdRole = Qt::UserRole + 1;

} // namespace

RankingWindow::RankingWindow(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm), m_ranking(dm)
{
    setObjectName(QStringLiteral("RankingWindow"));
    setWindowTitle(QStringLiteral("Bestenliste"));
    auto *layout = new QHBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form, 0);

    m_style = new QComboBox;
    m_style->setObjectName(QStringLiteral("CbxStyle"));
    for (const swim::StyleRow &row : dm.styles().pickerRows(true, false))
        m_style->addItem(dm.styles().StyleDisplay(row.style.id, false), row.style.id);
    addLabelledRow(form, QStringLiteral("LblStyle"), QStringLiteral("Schwimmart:"), m_style);
    m_pool = new QComboBox;
    m_pool->setObjectName(QStringLiteral("CbxPool"));
    m_pool->addItem(core::GetText(core::text::AllPoolsChoice), -1);
    for (int pool = 0; pool < 5; ++pool)
        m_pool->addItem(swim::PoolShortText(pool), pool);
    addLabelledRow(form, QStringLiteral("LblPool"), QStringLiteral("Bahn:"), m_pool);
    m_sex = new RadioGroup(QStringLiteral("Geschlecht"));
    m_sex->setObjectName(QStringLiteral("RgpSex"));
    m_sex->setItems({QStringLiteral("nur Herren"), QStringLiteral("nur Damen"), QStringLiteral("Damen und Herren zusammen")});
    m_sex->setItemIndex(2);
    form->addRow(m_sex);
    m_ageMode = new RadioGroup(QStringLiteral("Alter"));
    m_ageMode->setObjectName(QStringLiteral("RgpAgeMode"));
    m_ageMode->setItems({QStringLiteral("per Ende der gewählten Periode"), QStringLiteral("per Veranstaltungsdatum")});
    // The default is age by meet date (index 1), which matches the fallback loadSettings uses.
    m_ageMode->setItemIndex(1);
    form->addRow(m_ageMode);
    m_minAge = new QSpinBox;
    m_minAge->setObjectName(QStringLiteral("SpnMinAge"));
    m_minAge->setRange(0, 120);
    m_maxAge = new QSpinBox;
    m_maxAge->setObjectName(QStringLiteral("SpnMaxAge"));
    m_maxAge->setRange(0, 120);
    m_maxAge->setValue(99);
    addLabelledRow(form, QStringLiteral("LblMinAge"), QStringLiteral("Alter von:"), m_minAge);
    addLabelledRow(form, QStringLiteral("LblMaxAge"), QStringLiteral("bis:"), m_maxAge);
    const QDate today = QDate::currentDate();
    m_from = new QDateEdit(today.addDays(-365));
    m_from->setObjectName(QStringLiteral("EDateFrom"));
    m_to = new QDateEdit(today);
    m_to->setObjectName(QStringLiteral("EDateTo"));
    addLabelledRow(form, QStringLiteral("LblFrom"), QStringLiteral("Von:"), m_from);
    addLabelledRow(form, QStringLiteral("LblTo"), QStringLiteral("Bis:"), m_to);
    m_onePerSwimmer = new QCheckBox(QStringLiteral("Nur ein Resultat pro Schwimmer"));
    m_onePerSwimmer->setObjectName(QStringLiteral("ChkOnePerSwimmer"));
    m_onePerSwimmer->setChecked(true);
    form->addRow(m_onePerSwimmer);
    auto *showButton = new QPushButton(QStringLiteral("Anzeigen"));
    showButton->setObjectName(QStringLiteral("BtnShow"));
    auto *printButton = new QPushButton(QStringLiteral("Drucken..."));
    printButton->setObjectName(QStringLiteral("BtnPrint"));
    auto *detailsButton = new QPushButton(QStringLiteral("Details"));
    detailsButton->setObjectName(QStringLiteral("BtnDetails"));
    form->addRow(showButton);
    form->addRow(printButton);
    form->addRow(detailsButton);

    auto *right = new QVBoxLayout;
    layout->addLayout(right, 1);
    // The nine column titles must stay in the order show() fills columns 0 to 8.
    m_grid = new QTableWidget(0, 9);
    m_grid->setObjectName(QStringLiteral("GrdRanking"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Rang"), QStringLiteral("Name"), QStringLiteral("Jg."), QStringLiteral("Verein"),
                                       QStringLiteral("Zeit"), QStringLiteral("Bahn"), QStringLiteral("Datum"), QStringLiteral("Ort"),
                                       QStringLiteral("Punkte")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    right->addWidget(m_grid, 1);
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("LblCount"));
    right->addWidget(m_count);

    // The Status from show() is dropped here; an error still appears as text in the count label.
    connect(showButton, &QPushButton::clicked, this, [this] { (void)show(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(detailsButton, &QPushButton::clicked, this, [this] { details(); });
    connect(m_grid, &QTableWidget::itemDoubleClicked, this, [this] { details(); });
    // This runs after every control exists, so stored choices override the defaults set above.
    loadSettings();
}

// Without global settings the defaults stay. The stored style and pool are applied only when
// findData still finds them. Sex is clamped to 0 to 2 and age mode to 0 to 1, and the age spin
// boxes clamp any value outside 0 to 120.
void RankingWindow::loadSettings()
{
    const core::TOxaIniFile *ini = core::globalSettings();
    if (!ini)
        return;
    const QString section = formClassName(this);
    const int style = m_style->findData(ini->readInteger(section, QStringLiteral("Style"), 0));
    if (style >= 0)
        m_style->setCurrentIndex(style);
    const int pool = m_pool->findData(ini->readInteger(section, QStringLiteral("Pool"), -1));
    if (pool >= 0)
        m_pool->setCurrentIndex(pool);
    m_sex->setItemIndex(std::clamp(ini->readInteger(section, QStringLiteral("Sex"), 2), 0, 2));
    m_ageMode->setItemIndex(std::clamp(ini->readInteger(section, QStringLiteral("AgeMode"), 1), 0, 1));
    m_minAge->setValue(ini->readInteger(section, QStringLiteral("MinAge"), 0));
    m_maxAge->setValue(ini->readInteger(section, QStringLiteral("MaxAge"), 99));
    m_onePerSwimmer->setChecked(ini->readBool(section, QStringLiteral("OnePerSwimmer"), true));
}

void RankingWindow::saveSettings() const
{
    core::TOxaIniFile *ini = core::globalSettings();
    if (!ini)
        return;
    const QString section = formClassName(this);
    // The style and pool ids are stored rather than combo indexes, so findData locates the same
    // choice even if the list order changes.
    ini->writeInteger(section, QStringLiteral("Style"), m_style->currentData().toInt());
    ini->writeInteger(section, QStringLiteral("Pool"), m_pool->currentData().toInt());
    ini->writeInteger(section, QStringLiteral("Sex"), m_sex->itemIndex());
    ini->writeInteger(section, QStringLiteral("AgeMode"), m_ageMode->itemIndex());
    ini->writeInteger(section, QStringLiteral("MinAge"), m_minAge->value());
    ini->writeInteger(section, QStringLiteral("MaxAge"), m_maxAge->value());
    ini->writeBool(section, QStringLiteral("OnePerSwimmer"), m_onePerSwimmer->isChecked());
}

void RankingWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter opens details only while the grid has focus; every other key, and Enter elsewhere,
    // goes to the base form.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_grid->hasFocus()) {
        details();
        return;
    }
    TOxaForm::keyPressEvent(event);
}

void RankingWindow::hideEvent(QHideEvent *event)
{
    // Hiding the window stores the current filters, so the next window opens with them.
    saveSettings();
    TOxaForm::hideEvent(event);
}

int RankingWindow::currentResultId() const
{
    const int row = m_grid->currentRow();
    // The id is read from column 0 of the current row. Sorting moves whole rows, so that cell
    // still belongs to the same result. With no current row, or an empty cell, the result is 0.
    const QTableWidgetItem *item = row >= 0 ? m_grid->item(row, 0) : nullptr;
    return item ? item->data(ResultIdRole).toInt() : 0;
}

void RankingWindow::details()
{
    // A saved change may move the row: the list is read again.
    if (openResultDetails(this, currentResultId()) == 1)
        (void)show();
}

void RankingWindow::setStyle(int styleId)
{
    // If the id is not in the list, findData gives -1 and the combo ends with no selection;
    // applyFilters then reads style id 0.
    m_style->setCurrentIndex(m_style->findData(styleId));
}

void RankingWindow::setPeriod(const QDate &from, const QDate &to)
{
    m_from->setDate(from);
    m_to->setDate(to);
}

// Shared by show() and print(). It sets the same filters as the print window but no clubs and no
// title, and passes exactly one style with the flag false.
void RankingWindow::applyFilters()
{
    results::TRankingDataSet &ds = m_ranking.dataSet();
    m_ranking.Reset();
    const core::DateValue to = core::DateValue::fromDate(m_to->date());
    const core::DateValue from = core::DateValue::fromDate(m_from->date());
    ds.SetRankingPeriod(m_ageMode->itemIndex() == 1 ? results::TRankingDataSet::AgeByMeetRule
                                                    : results::TRankingDataSet::AgeByBirthYearMode,
                        m_onePerSwimmer->isChecked(), to, from);
    ds.SetAgeWindow(m_minAge->value(), m_maxAge->value());
    ds.SetPool(m_pool->currentData().toInt());
    ds.SetSex(m_sex->itemIndex() < 2 ? m_sex->itemIndex() : -1);
    m_ranking.SetStyles(QString::number(m_style->currentData().toInt()), false);
    m_ranking.SetPeriod(m_from->date(), m_to->date());
}

core::Status RankingWindow::show()
{
    // Saving on every show keeps the stored filters in step with the last listed ranking.
    saveSettings();
    applyFilters();
    // The window lists every qualifying row: no count limit.
    m_ranking.SetLayout(std::numeric_limits<int>::max(), reports::TRankingReport::OneColumn, QString());
    // Sorting stays off while rows are filled; otherwise each setItem could re-sort the grid and
    // move rows under the index i.
    m_grid->setSortingEnabled(false);
    m_grid->setRowCount(0);
    // With no style, the grid is left empty and the count label keeps its old text.
    if (m_ranking.styles().isEmpty())
        return {};
    auto lines = m_ranking.Collect(m_ranking.styles().first());
    if (!lines) {
        m_count->setText(lines.error().message);
        return lines.error();
    }
    m_grid->setRowCount(int(lines->size()));
    for (int i = 0; i < lines->size(); ++i) {
        const reports::TRankingInfo &l = lines->at(i);
        // The rank sorts by the row's position in the collected list rather than by its text. So
        // "10" comes after "9" (keys 9 and 8), and tied ranks keep their collected order.
        auto *rank = new NumberItem(l.rank, i);
        rank->setData(ResultIdRole, l.resultId);
        m_grid->setItem(i, 0, rank);
        m_grid->setItem(i, 1, new QTableWidgetItem(l.name));
        m_grid->setItem(i, 2, new QTableWidgetItem(l.birthYear));
        m_grid->setItem(i, 3, new QTableWidgetItem(l.club));
        m_grid->setItem(i, 4, new NumberItem(swim::FormatSwimTime(l.time, true).trimmed(), l.time));
        m_grid->setItem(i, 5, new QTableWidgetItem(swim::PoolShortText(l.pool)));
        // Dates sort by Julian day, so the sort does not depend on how FormatDate lays out the
        // text.
        m_grid->setItem(i, 6, new NumberItem(core::FormatDate(false, l.date), l.date.toJulianDay()));
        m_grid->setItem(i, 7, new QTableWidgetItem(l.place));
        // Points of zero or less show as blank but still sort by their numeric value.
        m_grid->setItem(i, 8, new NumberItem(l.points > 0 ? QString::number(l.points) : QString(), l.points));
    }
    // Shown in ranking order first; a click on a title re-sorts.
    m_grid->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    // Turning sorting back on applies the indicator set just above, which is ascending by
    // position, so the rows keep their ranking order.
    m_grid->setSortingEnabled(true);
    m_count->setText(core::Format(core::GetText(core::text::Entries), int(lines->size())));
    return {};
}

void RankingWindow::print()
{
    applyFilters();
    // Printing replaces the unlimited count from show() with 10 one-column lines; the next show()
    // sets its own layout again.
    m_ranking.SetLayout(10, reports::TRankingReport::OneColumn, QString());
    // The dialog runs modally on this window's ranking, so the print uses the filters just applied
    // rather than saved settings.
    ToxaPrintDlg dialog(this, &m_ranking);
    dialog.exec();
}

} // namespace zirmel::ui
