// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/rankingprintwindow.h"

#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/inifilebase.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"
#include "ui/core/formtranslator.h"
#include "ui/core/controls.h"
#include "ui/reports/labelledrow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

namespace zirmel::ui {

namespace {

// Key under the form's own settings section that holds the checked club ids.
const QString clubIdsKey = QStringLiteral("CLUBIDS");

// Collects the integer kept in Qt::UserRole of each checked item, in list order. It returns an
// empty list when nothing is checked.
QList<int> checkedData(const QListWidget *list)
{
    QList<int> values;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            values << list->item(i)->data(Qt::UserRole).toInt();
    return values;
}

void addItem(QListWidget *list, const QString &text, int value)
{
    // Constructing the item with the list as parent adds it to the list. The value stored in
    // Qt::UserRole is what checkedData later returns for it.
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, value);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

} // namespace

// m_ranking is built on the same data module and carries every filter that applyChoices sets
// before an output.
RankingPrintWindow::RankingPrintWindow(db::TDmoClub &dm, QWidget *parent)
    : ToxaPrintDlg(parent), m_dm(dm), m_ranking(dm), m_styles(new QListWidget), m_clubs(new QListWidget), m_pool(new QComboBox),
      m_sex(new RadioGroup(QStringLiteral("Geschlecht"))), m_ageMode(new RadioGroup(QStringLiteral("Alter"))),
      m_onePerSwimmer(new QCheckBox(QStringLiteral("Nur ein Resultat pro Schwimmer"))), m_minAge(new QSpinBox), m_maxAge(new QSpinBox),
      m_from(new QDateEdit(QDate::currentDate().addDays(-365))), m_to(new QDateEdit(QDate::currentDate())),
      m_listType(new RadioGroup(QStringLiteral("Listenart"))), m_dateFormat(new QComboBox), m_count(new QSpinBox),
      m_title(new QLineEdit)
{
    setObjectName(QStringLiteral("RankingPrintWindow"));
    setWindowTitle(QStringLiteral("Bestenlisten drucken"));
    m_styles->setObjectName(QStringLiteral("ClbStyles"));
    for (const swim::StyleRow &row : dm.styles().pickerRows(true, false))
        addItem(m_styles, dm.styles().StyleDisplay(row.style.id, false), row.style.id);
    m_clubs->setObjectName(QStringLiteral("ClbClubs"));
    // Clubs are shown as code, two spaces, then name, ordered by code, with the club id as data.
    // If the query does not open, the club list stays empty.
    auto q = dm.connection().NewQuery(QStringLiteral("select CLUBSID, CODE, NAME from CLUBS order by CODE"));
    if (q->open()) {
        for (; !q->eof(); q->next())
            addItem(m_clubs, q->asString(QStringLiteral("CODE")) + QStringLiteral("  ") + q->asString(QStringLiteral("NAME")),
                    q->asInteger(QStringLiteral("CLUBSID")));
        q->close();
    }
    m_pool->setObjectName(QStringLiteral("CbxPool"));
    // The leading entry carries -1 for all pools; the next entries carry pool codes 0 to 4.
    // applyChoices passes this data straight to SetPool.
    m_pool->addItem(core::GetText(core::text::AllPoolsChoice), -1);
    for (int pool = 0; pool < 5; ++pool)
        m_pool->addItem(swim::PoolShortText(pool), pool);
    m_sex->setObjectName(QStringLiteral("RgpSex"));
    m_sex->setItems({QStringLiteral("nur Herren"), QStringLiteral("nur Damen"), QStringLiteral("Damen und Herren zusammen")});
    // Index 2 (both sexes together) is the default; applyChoices turns it into -1 and passes 0 or
    // 1 unchanged.
    m_sex->setItemIndex(2);
    m_ageMode->setObjectName(QStringLiteral("RgpAgeMode"));
    m_ageMode->setItems({QStringLiteral("per Ende der gewählten Periode"), QStringLiteral("per Veranstaltungsdatum")});
    // Here the default is age at the end of the period (index 0), while RankingWindow opens with
    // index 1.
    m_ageMode->setItemIndex(0);
    m_onePerSwimmer->setObjectName(QStringLiteral("ChkOnePerSwimmer"));
    m_onePerSwimmer->setChecked(true);
    m_minAge->setObjectName(QStringLiteral("SpnMinAge"));
    m_minAge->setRange(0, 120);
    m_maxAge->setObjectName(QStringLiteral("SpnMaxAge"));
    m_maxAge->setRange(0, 120);
    m_maxAge->setValue(99);
    m_from->setObjectName(QStringLiteral("EDateFrom"));
    m_to->setObjectName(QStringLiteral("EDateTo"));
    m_listType->setObjectName(QStringLiteral("RgpListType"));
    m_listType->setItems({QStringLiteral("einspaltig (mit Ort)"), QStringLiteral("zweispaltig"), QStringLiteral("dreispaltig")});
    // The list type index goes unchanged to SetLayout: 0 one column, 1 two, 2 three.
    m_listType->setItemIndex(2);
    m_dateFormat->setObjectName(QStringLiteral("CbxDateFormat"));
    // The chosen format text is handed to SetLayout as it is shown, for example "dd.mm".
    m_dateFormat->addItems({QStringLiteral("mm.yy"), QStringLiteral("dd.mm"), QStringLiteral("mm.dd")});
    m_count->setObjectName(QStringLiteral("SpnCount"));
    // A count of at least 1 is enforced, so a printed list never asks for zero lines.
    m_count->setRange(1, 999);
    m_count->setValue(10);
    m_title->setObjectName(QStringLiteral("ETitle"));

    auto *columns = new QHBoxLayout;
    columns->addWidget(m_styles);
    auto *form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("LblPool"), QStringLiteral("Bahn:"), m_pool);
    form->addRow(m_sex);
    form->addRow(m_ageMode);
    addLabelledRow(form, QStringLiteral("LblMinAge"), QStringLiteral("Alter von:"), m_minAge);
    addLabelledRow(form, QStringLiteral("LblMaxAge"), QStringLiteral("bis:"), m_maxAge);
    addLabelledRow(form, QStringLiteral("LblFrom"), QStringLiteral("Von:"), m_from);
    addLabelledRow(form, QStringLiteral("LblTo"), QStringLiteral("Bis:"), m_to);
    form->addRow(m_onePerSwimmer);
    form->addRow(m_listType);
    addLabelledRow(form, QStringLiteral("LblDateFormat"), QStringLiteral("Datumsformat:"), m_dateFormat);
    addLabelledRow(form, QStringLiteral("LblCount"), QStringLiteral("Anzahl:"), m_count);
    addLabelledRow(form, QStringLiteral("LblTitle"), QStringLiteral("Titel:"), m_title);
    addLabelledRow(form, QStringLiteral("LblClubs"), QStringLiteral("Vereine:"), m_clubs);
    columns->addLayout(form);
    optionsLayout()->addLayout(columns);
}

// The base settings are loaded first, then each club is checked exactly when its id is in the
// saved set. Clubs missing from the set end up unchecked, and saved ids with no matching club are
// ignored.
void RankingPrintWindow::LoadSettings()
{
    ToxaPrintDlg::LoadSettings();
    core::TOxaIntegerSet ids;
    ids.loadFrom(settings().readString(formClassName(this), clubIdsKey));
    for (int i = 0; i < m_clubs->count(); ++i)
        m_clubs->item(i)->setCheckState(ids.contains(m_clubs->item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
}

// Only the ids of checked clubs are written, as the text form of an integer set; no names are
// stored.
void RankingPrintWindow::SaveSettings()
{
    ToxaPrintDlg::SaveSettings();
    core::TOxaIntegerSet ids;
    for (int id : checkedData(m_clubs))
        ids.add(id);
    settings().writeString(formClassName(this), clubIdsKey, ids.toText());
}

void RankingPrintWindow::applyChoices()
{
    // Reset comes first, so no filter, style or layout from an earlier output carries over into
    // this one.
    results::TRankingDataSet &ds = m_ranking.dataSet();
    m_ranking.Reset();
    const core::DateValue to = core::DateValue::fromDate(m_to->date());
    const core::DateValue from = core::DateValue::fromDate(m_from->date());
    // Index 1 selects age by meet date (AgeByMeetRule) and anything else age by the end of the
    // period. Note that the end date is passed before the start date.
    ds.SetRankingPeriod(m_ageMode->itemIndex() == 1 ? results::TRankingDataSet::AgeByMeetRule
                                                    : results::TRankingDataSet::AgeByBirthYearMode,
                        m_onePerSwimmer->isChecked(), to, from);
    ds.SetAgeWindow(m_minAge->value(), m_maxAge->value());
    ds.SetPool(m_pool->currentData().toInt());
    ds.SetSex(m_sex->itemIndex() < 2 ? m_sex->itemIndex() : -1);
    QStringList clubs;
    for (int id : checkedData(m_clubs))
        clubs << QString::number(id);
    // Checked club ids become one comma-separated string; for example, clubs 3 and 17 give "3,17",
    // and none checked gives an empty string.
    ds.SetClubs(clubs.join(u','));
    QStringList styles;
    for (int id : checkedData(m_styles))
        styles << QString::number(id);
    // All checked styles go in as one comma-joined list of ids, so one output covers each checked
    // style.
    m_ranking.SetStyles(styles.join(u','), true);
    m_ranking.SetLayout(m_count->value(), m_listType->itemIndex(), m_dateFormat->currentText());
    m_ranking.SetHeading(m_title->text());
    m_ranking.SetPeriod(m_from->date(), m_to->date());
}

// The output mode plays no part here; every output re-reads all controls into the ranking.
void RankingPrintWindow::PrepareOutput(reports::ReportMode mode)
{
    (void)mode;
    applyChoices();
}

} // namespace zirmel::ui
