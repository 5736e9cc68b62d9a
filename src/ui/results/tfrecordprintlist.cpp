// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/tfrecordprintlist.h"

#include "core/language.h"
#include "db/dmoclub.h"
#include "reports/recordreport.h"
#include "results/recordbook.h"
#include "swim/age.h"
#include "swim/swimcodes.h"
#include "ui/reports/labelledrow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

QList<int> checkedData(const QListWidget *list)
{
    // Returns the UserRole values of the ticked items in list order; the result is empty when
    // nothing is ticked.
    QList<int> values;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            values << list->item(i)->data(Qt::UserRole).toInt();
    return values;
}

QListWidget *checkList(const QString &objectName)
{
    auto *list = new QListWidget;
    list->setObjectName(objectName);
    return list;
}

void addItem(QListWidget *list, const QString &text, int value, bool checked)
{
    // Passing the list to the constructor appends the item. ItemIsUserCheckable is added so the
    // user can tick the item, not just the code.
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, value);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The record lists by SORTCODE, none checked.
void fillRecordLists(db::TDmoClub &dm, QListWidget *list)
{
    results::RecordBook book(dm);
    auto lists = book.Lists();
    // When reading the lists fails, the list is left empty and no error is shown.
    if (!lists)
        return;
    for (const results::RecordListData &l : std::as_const(*lists))
        addItem(list, l.name, l.id, false);
}

} // namespace

TFRecordPrintList::TFRecordPrintList(db::TDmoClub &dm, QWidget *parent)
    : ToxaPrintDlg(parent), m_dm(dm), m_lists(checkList(QStringLiteral("ClbLists"))), m_courses(checkList(QStringLiteral("ClbCourses"))),
      m_sexes(checkList(QStringLiteral("ClbSexes"))),
      m_together(new QCheckBox(QStringLiteral("Herren / Damen zusammenfassen")))
{
    setObjectName(QStringLiteral("TFRecordPrintList"));
    setWindowTitle(QStringLiteral("Aktuelle Rekorde drucken"));
    m_together->setObjectName(QStringLiteral("ChkTogether"));
    fillRecordLists(dm, m_lists);
    // The three courses are offered unticked, and each item's value is its pool code.
    for (int pool : {int(swim::Pool25m), int(swim::Pool50m), int(swim::Pool25y)})
        addItem(m_courses, swim::PoolLongText(pool), pool, false);
    // Both sexes start ticked, so the updateTogether call below enables the "together" box at the
    // start.
    addItem(m_sexes, swim::SexName(swim::Men), swim::Men, true);
    addItem(m_sexes, swim::SexName(swim::Women), swim::Women, true);
    optionsLayout()->addWidget(namedLabel(QStringLiteral("LblLists"), QStringLiteral("Rekordlisten:")));
    optionsLayout()->addWidget(m_lists);
    optionsLayout()->addWidget(namedLabel(QStringLiteral("LblPools"), QStringLiteral("Bahnen:")));
    optionsLayout()->addWidget(m_courses);
    optionsLayout()->addWidget(namedLabel(QStringLiteral("LblSex"), QStringLiteral("Geschlecht:")));
    optionsLayout()->addWidget(m_sexes);
    optionsLayout()->addWidget(m_together);
    // itemChanged also fires when an item's tick changes, which keeps the box's enabled state in
    // step with the sex selection.
    connect(m_sexes, &QListWidget::itemChanged, this, [this] { updateTogether(); });
    updateTogether();
}

void TFRecordPrintList::updateTogether()
{
    // Merging men and women is only offered when both sexes are ticked. The box keeps its checked
    // state while disabled, but kind ignores it then.
    m_together->setEnabled(checkedData(m_sexes).size() == 2);
}

int TFRecordPrintList::kind() const
{
    // Returns -1 when lists, courses or sexes have no tick. With both sexes ticked, it returns a
    // layout code chosen by the box. With one sex ticked, it returns that sex's code, e.g. only
    // women ticked gives swim::Women.
    const QList<int> sexes = checkedData(m_sexes);
    if (checkedData(m_lists).isEmpty() || checkedData(m_courses).isEmpty() || sexes.isEmpty())
        return -1;
    if (sexes.size() == 2)
        return m_together->isChecked() ? reports::TRecordReport::SideBySide : reports::TRecordReport::MenThenWomen;
    return sexes.first();
}

void TFRecordPrintList::oneExemplar(reports::TOxaReport &report)
{
    // With an incomplete selection, this exemplar prints nothing.
    if (kind() < 0)
        return;
    reports::RecordListsPrint print(m_dm, checkedData(m_lists), checkedData(m_courses), kind());
    print.oneExemplar(report);
}

TFRecordPrintHistory::TFRecordPrintHistory(db::TDmoClub &dm, QWidget *parent)
    : ToxaPrintDlg(parent), m_dm(dm), m_lists(checkList(QStringLiteral("ClbLists"))),
      m_from(new QDateEdit(swim::SeasonStart(QDate::currentDate()))), m_to(new QDateEdit(QDate::currentDate()))
{
    setObjectName(QStringLiteral("TFRecordPrintHistory"));
    setWindowTitle(QStringLiteral("Entwicklung Rekorde drucken"));
    m_from->setObjectName(QStringLiteral("EDateFrom"));
    m_to->setObjectName(QStringLiteral("EDateTo"));
    fillRecordLists(dm, m_lists);
    // Unlike the current-records dialog, the history dialog starts with every list ticked.
    for (int i = 0; i < m_lists->count(); ++i)
        m_lists->item(i)->setCheckState(Qt::Checked);
    auto *form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("LblFrom"), QStringLiteral("Rekorde berücksichtigen von:"), m_from);
    addLabelledRow(form, QStringLiteral("LblTo"), QStringLiteral("bis:"), m_to);
    optionsLayout()->addLayout(form);
    optionsLayout()->addWidget(namedLabel(QStringLiteral("LblLists"), QStringLiteral("Rekordlisten:")));
    optionsLayout()->addWidget(m_lists);
}

void TFRecordPrintHistory::initReport(reports::TOxaReport &report)
{
    // The print object here gets an empty list set and only the chosen dates; the ticked lists are
    // passed only in oneExemplar.
    reports::RecordHistoryPrint print(m_dm, {}, m_from->date(), m_to->date());
    print.initReport(report);
}

void TFRecordPrintHistory::oneExemplar(reports::TOxaReport &report)
{
    const QList<int> lists = checkedData(m_lists);
    // m_printed is reset first, so an exemplar with no ticked lists leaves it at 0.
    m_printed = 0;
    if (lists.isEmpty())
        return;
    reports::RecordHistoryPrint print(m_dm, lists, m_from->date(), m_to->date());
    print.oneExemplar(report);
    // Stores how many lists the print object reports as printed.
    m_printed = print.listsPrinted();
}

} // namespace zirmel::ui
