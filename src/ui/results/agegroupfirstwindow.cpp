// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/agegroupfirstwindow.h"

#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "db/oxaadodataset.h"
#include "reports/agegroupreport.h"
#include "reports/toxareport.h"
#include "results/agegroupbests.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"
#include "ui/reports/labelledrow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>

namespace zirmel::ui {

namespace {

// Returns the Qt::UserRole value of each checked item, in list order. An all-unchecked list gives
// an empty list.
QList<int> checkedData(const QListWidget *list)
{
    QList<int> values;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            values << list->item(i)->data(Qt::UserRole).toInt();
    return values;
}

// The item's value is stored under Qt::UserRole so checkedData can read it back. The item is
// created with the list as its parent argument, which places it in that list.
void addItem(QListWidget *list, const QString &text, int value)
{
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, value);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

} // namespace

// The date range starts 365 days before today and ends today. Each field is built in the
// initializer list so the rest of the constructor only names it and places it.
AgeGroupFirstWindow::AgeGroupFirstWindow(db::TDmoClub &dm, QWidget *parent)
    : ToxaPrintDlg(parent), m_dm(dm), m_styles(new QListWidget), m_clubs(new QListWidget), m_groups(new QLineEdit),
      m_pool(new QComboBox), m_from(new QDateEdit(QDate::currentDate().addDays(-365))), m_to(new QDateEdit(QDate::currentDate()))
{
    setObjectName(QStringLiteral("AgeGroupFirstWindow"));
    setWindowTitle(QStringLiteral("Jahrgangsbeste drucken"));
    m_styles->setObjectName(QStringLiteral("ClbStyles"));
    // One checkable entry per picker style. The item value is the style id, which checkedData
    // hands to AgeGroupBests::collect in oneExemplar.
    for (const swim::StyleRow &row : dm.styles().pickerRows(true, false))
        addItem(m_styles, dm.styles().StyleDisplay(row.style.id, false), row.style.id);
    m_clubs->setObjectName(QStringLiteral("ClbClubs"));
    // Clubs are listed by CODE, with CLUBSID kept as the item value. If the query does not open,
    // the club list stays empty and every report gets an empty club string and no club codes.
    auto q = dm.connection().NewQuery(QStringLiteral("select CLUBSID, CODE from CLUBS order by CODE"));
    if (q->open()) {
        for (; !q->eof(); q->next())
            addItem(m_clubs, q->asString(QStringLiteral("CODE")), q->asInteger(QStringLiteral("CLUBSID")));
        q->close();
    }
    m_groups->setObjectName(QStringLiteral("EAgeGroups"));
    // The default age groups, written as text that setGroups parses in oneExemplar. A text it
    // rejects fails the report with InvalidAgeGroups.
    m_groups->setText(QStringLiteral("9-10, 11-12, 13-14, 15-16, 17-18"));
    m_pool->setObjectName(QStringLiteral("CbxPool"));
    // The first entry carries -1, the choice for all pools. The following entries carry pool
    // indexes 0 to 4. The chosen data goes unchanged to setPool and to the report.
    m_pool->addItem(core::GetText(core::text::AllPoolsChoice), -1);
    for (int pool = 0; pool < 5; ++pool)
        m_pool->addItem(swim::PoolShortText(pool), pool);
    m_from->setObjectName(QStringLiteral("EDateFrom"));
    m_to->setObjectName(QStringLiteral("EDateTo"));
    auto *columns = new QHBoxLayout;
    columns->addWidget(m_styles);
    auto *form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("LblGroups"), QStringLiteral("Altersklassen:"), m_groups);
    addLabelledRow(form, QStringLiteral("LblPool"), QStringLiteral("Bahn:"), m_pool);
    addLabelledRow(form, QStringLiteral("LblFrom"), QStringLiteral("Von:"), m_from);
    addLabelledRow(form, QStringLiteral("LblTo"), QStringLiteral("Bis:"), m_to);
    addLabelledRow(form, QStringLiteral("LblClubs"), QStringLiteral("Vereine:"), m_clubs);
    columns->addLayout(form);
    optionsLayout()->addLayout(columns);
}

// Nothing is set up here. oneExemplar builds AgeGroupFirstReport and calls its initReport itself,
// because that report is made from bests collected with the current options.
void AgeGroupFirstWindow::initReport(reports::TOxaReport &report)
{
    (void)report;
}

void AgeGroupFirstWindow::oneExemplar(reports::TOxaReport &report)
{
    results::AgeGroupBests bests(m_dm);
    // The group text is checked before anything is collected. The error message quotes the entered
    // text.
    if (!bests.setGroups(m_groups->text())) {
        report.Fail(core::Error(core::Error::BadInput, core::Format(core::GetText(core::text::InvalidAgeGroups), m_groups->text())));
        return;
    }
    // Checked club ids are joined with commas, so ids 3 and 7 give "3,7". With no club checked the
    // string is empty.
    QStringList clubs;
    for (int id : checkedData(m_clubs))
        clubs << QString::number(id);
    const int pool = m_pool->currentData().toInt();
    bests.setPool(pool);
    bests.setClubs(clubs.join(u','));
    bests.setPeriod(m_from->date(), m_to->date());
    QList<int> styles = checkedData(m_styles);
    // collect gets the checked style ids. A failing status goes to the report and nothing is
    // printed.
    if (auto st = bests.collect(styles); !st) {
        report.Fail(st.error());
        return;
    }
    // Club codes for the report are only looked up when clubs are checked; otherwise an empty
    // string is passed. initReport of the list runs before its oneExemplar, on the same report.
    reports::AgeGroupFirstReport list(m_dm, bests, styles, pool, clubs.isEmpty() ? QString() : m_dm.ClubCodes(clubs.join(u',')));
    list.initReport(report);
    list.oneExemplar(report);
}

} // namespace zirmel::ui
