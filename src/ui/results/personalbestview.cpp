// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/personalbestview.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "reports/personalbestreport.h"
#include "swim/age.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"
#include "ui/results/personalbestprintwindow.h"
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
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zirmel::ui {

namespace {

// Maps a clicked column of m_grid to its sort order, from style at column 0 to points at column 5.
// Column 6, the record codes, has no entry, so clicking it keeps the current order.
const results::PersonalBestOrder columnOrders[] = {
    results::PersonalBestOrder::Style, results::PersonalBestOrder::Time,  results::PersonalBestOrder::Pool,
    results::PersonalBestOrder::Date,  results::PersonalBestOrder::Place, results::PersonalBestOrder::Points};

} // namespace

// Builds the member label, the choice row and two grids, of which only one is visible at a time,
// plus the button row. It then reads and sorts the member list and shows the starting member.
PersonalBestView::PersonalBestView(db::TDmoClub &dm, int memberId, QWidget *parent) : TOxaForm(parent), m_dm(dm), m_bests(dm)
{
    setObjectName(QStringLiteral("PersonalBestView"));
    setWindowTitle(QStringLiteral("Persönliche Bestzeiten"));
    auto *layout = new QVBoxLayout(this);
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("LblMember"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    layout->addWidget(m_name);

    auto *choices = new QHBoxLayout;
    const QDate today = QDate::currentDate();
    m_from = new QDateEdit(swim::SeasonStart(today));
    m_from->setObjectName(QStringLiteral("EDateFrom"));
    m_to = new QDateEdit(today);
    m_to->setObjectName(QStringLiteral("EDateTo"));
    m_pool = new QComboBox;
    m_pool->setObjectName(QStringLiteral("CbxPool"));
    // Data -1 means all pools, followed by pools 0 to PoolCount - 1. The combo index is therefore
    // the pool index + 1.
    m_pool->addItem(core::GetText(core::text::AllPoolsChoice), -1);
    for (int pool = 0; pool < results::BestResults::PoolCount; ++pool)
        m_pool->addItem(swim::PoolShortText(pool), pool);
    m_absolute = new QCheckBox(QStringLiteral("Nur absolute Bestzeiten anzeigen"));
    m_absolute->setObjectName(QStringLiteral("ChkAbsolute"));
    m_classicView = new QCheckBox(QStringLiteral("Klassische Ansicht"));
    m_classicView->setObjectName(QStringLiteral("ChkClassic"));
    for (QWidget *w : std::initializer_list<QWidget *>{m_from, m_to, m_pool, m_absolute, m_classicView})
        choices->addWidget(w);
    layout->addLayout(choices);

    // Seven columns: the six sortable ones of columnOrders plus the record codes.
    m_grid = new QTableWidget(0, 7);
    m_grid->setObjectName(QStringLiteral("GrdBestTimes"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Schwimmart"), QStringLiteral("Zeit"), QStringLiteral("Bahn"),
                                       QStringLiteral("Datum"), QStringLiteral("Ort"), QStringLiteral("Punkte"),
                                       QStringLiteral("Rekorde")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);
    // One column per pool, so a best's pool index is also its column in rebuild and
    // currentResultId.
    m_classic = new QTableWidget(0, results::BestResults::PoolCount);
    m_classic->setObjectName(QStringLiteral("GrdClassic"));
    m_classic->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList pools;
    for (int pool = 0; pool < results::BestResults::PoolCount; ++pool)
        pools << swim::PoolShortText(pool);
    m_classic->setHorizontalHeaderLabels(pools);
    m_classic->hide();
    layout->addWidget(m_classic, 1);
    auto *buttons = new QHBoxLayout;
    auto *detailsButton = new QPushButton(QStringLiteral("Details"));
    detailsButton->setObjectName(QStringLiteral("BtnDetails"));
    auto *printButton = new QPushButton(QStringLiteral("Drucken..."));
    printButton->setObjectName(QStringLiteral("BtnPrint"));
    auto *previous = new QPushButton(QStringLiteral("<"));
    previous->setObjectName(QStringLiteral("BtnPrevious"));
    auto *next = new QPushButton(QStringLiteral(">"));
    next->setObjectName(QStringLiteral("BtnNext"));
    // No button is auto-default. Return is handled in keyPressEvent, which opens the details.
    for (QPushButton *b : {previous, next, detailsButton, printButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(detailsButton, &QPushButton::clicked, this, [this] { details(); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(previous, &QPushButton::clicked, this, [this] { moveMember(-1); });
    connect(next, &QPushButton::clicked, this, [this] { moveMember(1); });
    connect(m_grid, &QTableWidget::itemDoubleClicked, this, [this] { details(); });
    connect(m_classic, &QTableWidget::itemDoubleClicked, this, [this] { details(); });

    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column >= 0 && column < int(std::size(columnOrders)))
            setOrder(columnOrders[column]);
    });
    // A period change re-reads the bests through reload. The pool and absolute choices only
    // re-filter the loaded bests through rebuild.
    connect(m_from, &QDateEdit::dateChanged, this, [this] { reload(); });
    connect(m_to, &QDateEdit::dateChanged, this, [this] { reload(); });
    connect(m_pool, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
    connect(m_absolute, &QCheckBox::toggled, this, [this] { rebuild(); });
    // Turning the classic view on selects index 0 (all pools) and locks the pool box. If the index
    // really changes, the pool connection has already run rebuild once before the rebuild in this
    // lambda.
    connect(m_classicView, &QCheckBox::toggled, this, [this](bool on) {
        // The classic grid shows every pool.
        if (on)
            m_pool->setCurrentIndex(0);
        m_pool->setEnabled(!on);
        m_grid->setVisible(!on);
        m_classic->setVisible(on);
        rebuild();
    });

    // Members are sorted by printed name, compared in a locale-aware way. Equal names fall back to
    // the id so their order is fixed.
    const QHash<int, reports::PrintedMember> names = reports::ReadPrintedMembers(dm);
    m_members = names.keys();
    std::sort(m_members.begin(), m_members.end(), [&names](int a, int b) {
        const int c = QString::localeAwareCompare(names.value(a).name, names.value(b).name);
        return c != 0 ? c < 0 : a < b;
    });
    // A given member id wins. With memberId <= 0 the first member in name order is shown, or
    // memberId itself when the list is empty.
    showMember(memberId > 0 || m_members.isEmpty() ? memberId : m_members.first());
}

void PersonalBestView::showMember(int memberId)
{
    // The member is set before reload, because reload loads m_bests for m_member.
    m_member = memberId;
    m_name->setText(m_dm.MemberInfo(memberId).displayName);
    reload();
}

// Moves through the name-sorted list. Example: with three members and the last one shown, step +1
// gives clamp(3, 0, 2) = 2 = at, so nothing changes. A member that is not in the list (at = -1)
// never moves.
void PersonalBestView::moveMember(int step)
{
    const qsizetype at = m_members.indexOf(m_member);
    const qsizetype next = std::clamp<qsizetype>(at + step, 0, m_members.size() - 1);
    if (at >= 0 && next != at)
        showMember(m_members.at(next));
}

void PersonalBestView::setPeriod(const QDate &from, const QDate &to)
{
    // Both date edits are blocked while they change, so reload runs once here instead of once per
    // dateChanged.
    const QSignalBlocker a(m_from), b(m_to);
    m_from->setDate(from);
    m_to->setDate(to);
    reload();
}

void PersonalBestView::setOrder(results::PersonalBestOrder order)
{
    m_order = order;
    rebuild();
}

// In the classic view the row gives the style through m_classicStyles and the column gives the
// pool; that pair is searched in m_rows. In the list view the row indexes m_rows directly. No
// selection or an empty cell gives 0.
int PersonalBestView::currentResultId() const
{
    if (m_classicView->isChecked()) {
        const int row = m_classic->currentRow();
        const int pool = m_classic->currentColumn();
        if (row < 0 || row >= m_classicStyles.size())
            return 0;
        for (const results::PersonalBestRow &r : m_rows)
            if (r.styleId == m_classicStyles.at(row) && r.pool == pool)
                return r.resultId;
        return 0;
    }
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).resultId : 0;
}

void PersonalBestView::details()
{
    // A details result of 1 re-reads the bests; any other result leaves the view as it is.
    if (openResultDetails(this, currentResultId()) == 1)
        reload();
}

void PersonalBestView::print()
{
    // Without a member there is nothing to print. The print window takes this view's period and
    // absolute choice, but not the pool or the view mode.
    if (m_member <= 0)
        return;
    PersonalBestPrintWindow window(m_dm, m_member, this);
    window.fromEdit()->setDate(m_from->date());
    window.toEdit()->setDate(m_to->date());
    window.absoluteBox()->setChecked(m_absolute->isChecked());
    window.exec();
}

void PersonalBestView::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter open the details of the current selection, and Page Up and Page Down step
    // to the previous or next member. All other keys go to TOxaForm.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        details();
        return;
    }
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        moveMember(event->key() == Qt::Key_PageUp ? -1 : 1);
        return;
    }
    TOxaForm::keyPressEvent(event);
}

void PersonalBestView::reload()
{
    // reload reads the member's bests for the period, then rebuild filters and redraws them. The
    // pool, absolute and order changes call only rebuild.
    m_bests.setPeriod(m_from->date(), m_to->date());
    // A failed read shows no rows; the view has nothing to save.
    (void)m_bests.load(m_member);
    rebuild();
}

void PersonalBestView::rebuild()
{
    // Pool and absolute filters are applied on every rebuild, before the rows are read in m_order.
    m_bests.setPool(m_pool->currentData().toInt());
    m_bests.setAbsoluteOnly(m_absolute->isChecked());
    m_rows = m_bests.rows(m_order);
    m_grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        const results::PersonalBestRow &r = m_rows.at(i);
        // A points value of 0 or less shows an empty cell. Times are trimmed of padding.
        const QStringList cells{m_dm.styles().StyleDisplay(r.styleId, false), swim::FormatSwimTime(r.time, true).trimmed(),
                                swim::PoolShortText(r.pool), core::FormatDate(false, r.date.date()), r.place,
                                r.points > 0 ? QString::number(r.points) : QString(), r.recordCodes};
        for (int c = 0; c < cells.size(); ++c)
            m_grid->setItem(i, c, new QTableWidgetItem(cells.at(c)));
    }
    // The classic grid: one line per style, one column per pool.
    QList<int> styles;
    // Styles are gathered in first-seen order, then sorted by StyleSortKey, so the classic rows
    // follow style order rather than time order.
    for (const results::PersonalBestRow &r : std::as_const(m_rows))
        if (!styles.contains(r.styleId))
            styles << r.styleId;
    std::sort(styles.begin(), styles.end(), [this](int a, int b) {
        return swim::StyleSortKey(0, m_dm.styles().style(a)) < swim::StyleSortKey(0, m_dm.styles().style(b));
    });
    // Old items are cleared before the row count changes. m_classicStyles keeps the row-to-style
    // map that currentResultId reads.
    m_classic->clearContents();
    m_classic->setRowCount(int(styles.size()));
    QStringList names;
    for (int style : std::as_const(styles))
        names << m_dm.styles().StyleDisplay(style, false);
    m_classic->setVerticalHeaderLabels(names);
    m_classicStyles = styles;
    // Each best goes to its style's row and its pool's column. If two rows share a style and pool,
    // the later one replaces the earlier item.
    for (const results::PersonalBestRow &r : std::as_const(m_rows))
        m_classic->setItem(int(styles.indexOf(r.styleId)), r.pool, new QTableWidgetItem(swim::FormatSwimTime(r.time, true).trimmed()));
}

} // namespace zirmel::ui
