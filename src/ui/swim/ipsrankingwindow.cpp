// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/swim/ipsrankingwindow.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/pointrankingquery.h"
#include "reports/pointrankingreport.h"
#include "swim/age.h"
#include "swim/swimcodes.h"
#include "ui/common/formfields.h"
#include "ui/core/formtranslator.h"
#include "ui/core/controls.h"
#include "ui/core/uiservices.h"
#include "ui/reports/toxaprintdlg.h"

#include <QDateEdit>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

using fields::label;
using fields::tagged;

namespace {

// Settings key under which the checked style ids are stored in the form's section; the club ids
// use the key from swim::PointRankingSettings instead.
const QString styleIdsKey = QStringLiteral("STYLEIDS");

// Collects the ids kept in Qt::UserRole of every checked item, in list order; an empty list or no
// checked item gives an empty result.
QList<int> checkedIds(const QListWidget *list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// Checks each item whose id is in ids and unchecks every other one, so an empty ids list clears
// the whole list. Ids with no matching item are ignored.
void setChecked(QListWidget *list, const QList<int> &ids)
{
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        item->setCheckState(ids.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
}

// Turns ids into the text form of core::TOxaIntegerSet; idsOf reads that same form back, so the
// settings file and ClubCodes get the same text.
QString idText(const QList<int> &ids)
{
    core::TOxaIntegerSet set;
    for (int id : ids)
        set.add(id);
    return set.toText();
}

// Reverse of idText: parses the stored text through core::TOxaIntegerSet and returns its members
// as a list.
QList<int> idsOf(const QString &text)
{
    core::TOxaIntegerSet set;
    set.loadFrom(text);
    return set.toArray();
}

} // namespace

// fillLists must come before loadChoices: setChecked only touches items that already exist, so
// saved style and club ids would be lost on empty lists.
IpsRankingWindow::IpsRankingWindow(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FRankingIps"));
    setWindowTitle(QStringLiteral("Punkte-Rangliste"));
    buildControls();
    fillLists();
    loadChoices();
}

void IpsRankingWindow::buildControls()
{
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    layout->addLayout(left, 0);

    m_styles = new QListWidget;
    m_styles->setObjectName(QStringLiteral("LbxStyles"));
    left->addWidget(label(QStringLiteral("LblStyles"), QStringLiteral("&Schwimmarten:"), m_styles));
    left->addWidget(m_styles, 2);
    auto *styleButtons = new QHBoxLayout;
    auto *all = new QPushButton(QStringLiteral("Alle"));
    all->setObjectName(QStringLiteral("BtnAllStyles"));
    auto *none = new QPushButton(QStringLiteral("Keine"));
    none->setObjectName(QStringLiteral("BtnNoStyles"));
    styleButtons->addWidget(all);
    styleButtons->addWidget(none);
    left->addLayout(styleButtons);
    // "Alle" checks every style item; "Keine" reuses setChecked with no ids, which unchecks all.
    connect(all, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_styles->count(); ++i)
            m_styles->item(i)->setCheckState(Qt::Checked);
    });
    connect(none, &QPushButton::clicked, this, [this] { setChecked(m_styles, {}); });

    m_clubs = new QListWidget;
    m_clubs->setObjectName(QStringLiteral("LbxClubs"));
    QLabel *clubsLabel = label(QStringLiteral("LblClubs"), QStringLiteral("&Vereine:"), m_clubs);
    // The hint sits on the label: the list's own block in the language file would be its items.
    clubsLabel->setToolTip(QStringLiteral("Keine Auswahl: alle Vereine"));
    left->addWidget(clubsLabel);
    left->addWidget(m_clubs, 1);

    auto *form = new QFormLayout;
    left->addLayout(form);
    // Default period runs from 1 January 1980 to today; loadChoices may replace both dates with
    // saved values.
    m_from = new QDateEdit(QDate(1980, 1, 1));
    m_from->setObjectName(QStringLiteral("EDateFrom"));
    m_from->setCalendarPopup(true);
    m_to = new QDateEdit(QDate::currentDate());
    m_to->setObjectName(QStringLiteral("EDateTo"));
    m_to->setCalendarPopup(true);
    for (QDateEdit *e : {m_from, m_to})
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(label(QStringLiteral("LblDateFrom"), QStringLiteral("&Von:"), m_from), m_from);
    form->addRow(label(QStringLiteral("LblDateTo"), QStringLiteral("&Bis:"), m_to), m_to);
    m_pool = tagged(new QComboBox, QStringLiteral("CbxPool"));
    m_pool->setProperty("storesNumber", true);
    const QStringList pools = swim::PoolChoices(false, true);
    // Each pool entry stores its index minus one as data, so the first entry holds -1, the second
    // 0, and so on; settings() reads that number back as the pool.
    for (int i = 0; i < pools.size(); ++i)
        m_pool->addItem(pools.at(i), i - 1);
    form->addRow(label(QStringLiteral("LblPool"), QStringLiteral("Ba&hn:"), m_pool), m_pool);
    m_ageGroups = tagged(new QLineEdit, QStringLiteral("EAgeGroups"));
    m_ageGroups->setToolTip(QStringLiteral("Altersklassen, z.B. 10-12, 13-14, 15-99; leer: alle"));
    form->addRow(label(QStringLiteral("LblAgeGroups"), QStringLiteral("&Altersklassen:"), m_ageGroups), m_ageGroups);
    m_length = tagged(new QSpinBox, QStringLiteral("ELength"));
    // List length is limited to 1 to 9999 and starts at 999.
    m_length->setRange(1, 9999);
    m_length->setValue(999);
    form->addRow(label(QStringLiteral("LblLength"), QStringLiteral("&Länge der Liste:"), m_length), m_length);
    m_sexMode = tagged(new RadioGroup(QStringLiteral("Geschlecht")), QStringLiteral("RgpSex"));
    m_sexMode->setItems({QStringLiteral("Damen und Herren zusammen"), QStringLiteral("Damen und Herren getrennt"),
                         QStringLiteral("nur Herren"), QStringLiteral("nur Damen")});
    // The sex mode radio group starts on Together until saved choices override it.
    m_sexMode->setItemIndex(swim::PointRankingSettings::Together);
    left->addWidget(m_sexMode);

    auto *right = new QVBoxLayout;
    layout->addLayout(right, 1);
    m_head = new QLabel;
    m_head->setObjectName(QStringLiteral("LblHead"));
    right->addWidget(m_head);
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("TvRanking"));
    // Seven columns; rank, birth year, time and points are right-aligned per row in showRanking,
    // and the name column (1) takes the spare width.
    m_tree->setColumnCount(7);
    m_tree->setHeaderLabels({QStringLiteral("Rang"), QStringLiteral("Name"), QStringLiteral("Jg."),
                             QStringLiteral("Schwimmart"), QStringLiteral("Zeit"), QStringLiteral("Punkte"),
                             QStringLiteral("Datum")});
    m_tree->setRootIsDecorated(false);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    right->addWidget(m_tree, 1);

    auto *buttons = new QHBoxLayout;
    auto *start = new QPushButton(QStringLiteral("Rangliste erstellen"));
    start->setObjectName(QStringLiteral("BtnStart"));
    start->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("Schliessen"));
    close->setObjectName(QStringLiteral("BtnClose"));
    close->setAutoDefault(false);
    buttons->addWidget(start);
    auto *print = new QPushButton(QStringLiteral("Drucken..."));
    print->setObjectName(QStringLiteral("BtnPrint"));
    print->setAutoDefault(false);
    buttons->addWidget(print);
    buttons->addStretch(1);
    buttons->addWidget(close);
    right->addLayout(buttons);
    // A failed run shows its message, except a Cancelled error, which closes quietly.
    connect(start, &QPushButton::clicked, this, [this] {
        if (core::Status st = run(); !st && st.error().code != core::Error::Cancelled)
            warningBox(st.error().message, this);
    });
    connect(close, &QPushButton::clicked, this, &IpsRankingWindow::accept);
    connect(print, &QPushButton::clicked, this, [this] {
        // Printing needs a ranking from a successful run; before that the button does nothing.
        if (!m_ranking)
            return;
        // The report gets the chosen clubs' codes only when clubs are checked; with none it gets
        // an empty string. The clubs are read from the current controls, which may differ from
        // those used for m_ranking.
        reports::PointRankingReport list(m_dm, *m_ranking, settings().clubIds.isEmpty() ? QString() : m_dm.ClubCodes(idText(settings().clubIds)));
        ToxaPrintDlg dialog(this, &list);
        dialog.exec();
    });
    resize(900, 600);
}

// With a closed database both lists stay empty. Each item is checkable, starts unchecked and keeps
// its style or club id in Qt::UserRole for checkedIds and setChecked.
void IpsRankingWindow::fillLists()
{
    if (!m_dm.isOpen())
        return;
    for (const swim::StyleRow &row : m_dm.styles().sortedRows()) {
        auto *item = new QListWidgetItem(swim::NameDisplay(row), m_styles);
        item->setData(Qt::UserRole, row.style.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    core::TOxaStringList clubs;
    m_dm.ClubsIntoStrings(clubs);
    for (int i = 0; i < clubs.count(); ++i) {
        auto *item = new QListWidgetItem(clubs.at(i), m_clubs);
        item->setData(Qt::UserRole, clubs.numberAt(i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Restores the tagged controls and the checked styles and clubs from the section named after the
// form class; without global settings the defaults from buildControls remain.
void IpsRankingWindow::loadChoices()
{
    core::TOxaIniFile *ini = core::globalSettings();
    if (!ini)
        return;
    const QString section = formClassName(this);
    loadTaggedControls(*ini, section, 1);
    setCheckedStyles(idsOf(ini->readString(section, styleIdsKey)));
    setCheckedClubs(idsOf(ini->readString(section, swim::PointRankingSettings::clubIdsKey())));
}

// Mirror of loadChoices: writes the tagged controls and both id sets into the same section and
// keys.
void IpsRankingWindow::saveChoices()
{
    core::TOxaIniFile *ini = core::globalSettings();
    if (!ini)
        return;
    const QString section = formClassName(this);
    saveTaggedControls(*ini, section, 1);
    ini->writeString(section, styleIdsKey, idText(checkedIds(m_styles)));
    ini->writeString(section, swim::PointRankingSettings::clubIdsKey(), idText(checkedIds(m_clubs)));
}

// Saves the choices on every close that passes through done, whether by accept or reject, before
// the base class closes the window.
void IpsRankingWindow::done(int result)
{
    saveChoices();
    TOxaForm::done(result);
}

void IpsRankingWindow::setCheckedStyles(const QList<int> &styleIds)
{
    setChecked(m_styles, styleIds);
}

void IpsRankingWindow::setCheckedClubs(const QList<int> &clubIds)
{
    setChecked(m_clubs, clubIds);
}

// Snapshot of the controls for one ranking read. A radio group with no item chosen (-1) is clamped
// to 0, the first mode; an empty club list means all clubs, as the label's tooltip says.
swim::PointRankingSettings IpsRankingWindow::settings() const
{
    swim::PointRankingSettings s;
    s.styleIds = checkedIds(m_styles);
    s.from = m_from->date();
    s.to = m_to->date();
    s.sexMode = std::max(0, m_sexMode->itemIndex());
    s.pool = m_pool->currentData().toInt();
    s.clubIds = checkedIds(m_clubs);
    s.ageGroups = m_ageGroups->text();
    s.length = m_length->value();
    return s;
}

// The points ranking title, with the checked clubs' codes added through the ClubsInParentheses
// format only when at least one club is checked.
QString IpsRankingWindow::headText() const
{
    QString head = core::GetText(core::text::PointsRanking);
    const QList<int> clubs = checkedIds(m_clubs);
    if (!clubs.isEmpty())
        head += core::Format(core::GetText(core::text::ClubsInParentheses), m_dm.ClubCodes(idText(clubs)));
    return head;
}

// A closed database fails with InvalidInput. If the read fails, the previous m_ranking and tree
// stay as they were; only a successful read replaces them and refreshes the tree.
core::Status IpsRankingWindow::run()
{
    if (!m_dm.isOpen())
        return core::Error(core::Error::Failed, core::GetText(core::text::InvalidInput));
    const swim::PointRankingSettings s = settings();
    // Busy cursor for the time of the database read; it ends when run returns.
    BusyCursor busy;
    auto ranking = db::ReadPointRanking(m_dm.connection(), m_dm.styles(), s);
    if (!ranking)
        return ranking.error();
    m_ranking = std::move(*ranking);
    showRanking();
    return {};
}

// Rebuilds the tree from m_ranking: one bold heading per list spanning all columns, with its
// entries as child rows.
void IpsRankingWindow::showRanking()
{
    m_tree->clear();
    m_head->setText(headText());
    if (!m_ranking)
        return;
    const QString pointsSuffix = core::GetText(core::text::PointsSuffix);
    for (const swim::TPointRankingList &list : m_ranking->lists()) {
        auto *heading = new QTreeWidgetItem(m_tree);
        heading->setText(0, swim::AgeGroupText(list.minAge(), list.maxAge(), false, list.sexCondition(), swim::Mixed));
        heading->setFirstColumnSpanned(true);
        QFont bold = heading->font(0);
        bold.setBold(true);
        heading->setFont(0, bold);
        // Rank numbering restarts at 1 for each list; the first entry shows "1.", the second "2.".
        int position = 0;
        for (const swim::TPointRankingRec &rec : list.entries()) {
            auto *row = new QTreeWidgetItem(heading);
            row->setText(0, QString::number(++position) + u'.');
            row->setText(1, m_dm.MemberInfo(rec.memberId).displayName);
            // A birth year of 0 or below leaves the cell empty.
            row->setText(2, rec.birthYear > 0 ? QString::number(rec.birthYear) : QString());
            row->setText(3, m_dm.StyleName(rec.styleId, false));
            row->setText(4, swim::FormatSwimTime(rec.time, true).trimmed());
            row->setText(5, QString::number(rec.points) + pointsSuffix);
            row->setText(6, core::FormatDate(false, rec.eventDate.date()));
            for (int c : {0, 2, 4, 5})
                row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Entries are children of the headings, so the tree is expanded to show them; the rank column
    // is then fitted to its widest text.
    m_tree->expandAll();
    m_tree->resizeColumnToContents(0);
}

} // namespace zirmel::ui
