// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/relayresultdialog.h"

#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "swim/swimcodes.h"
#include "ui/core/uiservices.h"
#include "ui/meets/dateedit.h"
#include "ui/reports/labelledrow.h"
#include "ui/swim/timeedit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

QTableWidget *grid(const QString &name, const QStringList &titles)
{
    auto *t = new QTableWidget(0, int(titles.size()));
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(titles);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

QWidget *gridPage(QTableWidget *table)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(table, 1);
    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("Neu"));
    auto *remove = new QPushButton(QStringLiteral("Löschen"));
    QObject::connect(add, &QPushButton::clicked, table, [table] {
        const int row = table->rowCount();
        table->insertRow(row);
        for (int c = 0; c < table->columnCount(); ++c)
            table->setItem(row, c, new QTableWidgetItem);
    });
    QObject::connect(remove, &QPushButton::clicked, table, [table] {
        if (table->currentRow() >= 0)
            table->removeRow(table->currentRow());
    });
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

QString cell(const QTableWidget *t, int row, int column)
{
    return t->item(row, column) ? t->item(row, column)->text().trimmed() : QString();
}

void setRow(QTableWidget *t, const QStringList &cells)
{
    const int row = t->rowCount();
    t->insertRow(row);
    for (int c = 0; c < cells.size(); ++c)
        t->setItem(row, c, new QTableWidgetItem(cells[c]));
}

} // namespace

RelayResultDialog::RelayResultDialog(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("RelayResultDialog"));
    setWindowTitle(QStringLiteral("Resultat Staffel"));
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("PgcRelay"));
    auto *main = new QWidget;
    auto *form = new QFormLayout(main);
    m_style = new QComboBox;
    m_style->setObjectName(QStringLiteral("CBStyle"));
    const core::TOxaStringList styles = dm.StyleChoices(false, true, false);
    for (int i = 0; i < styles.count(); ++i)
        m_style->addItem(styles.at(i), styles.numberAt(i));
    m_meet = new QLineEdit;
    m_meet->setObjectName(QStringLiteral("EdtMeet"));
    m_club = new QComboBox;
    m_club->setObjectName(QStringLiteral("CBClub"));
    m_club->addItem(QString(), 0);
    core::TOxaStringList clubs;
    dm.ClubsIntoStrings(clubs);
    for (int i = 0; i < clubs.count(); ++i)
        m_club->addItem(clubs.at(i), clubs.numberAt(i));
    m_team = new QSpinBox;
    m_team->setObjectName(QStringLiteral("EdtTeam"));
    m_team->setRange(1, 99);
    m_time = new TimeEdit(false);
    m_time->setObjectName(QStringLiteral("EdtTime"));
    m_rank = new QSpinBox;
    m_rank->setObjectName(QStringLiteral("EdtRank"));
    m_rank->setRange(0, 9999);
    m_round = new QComboBox;
    m_round->setObjectName(QStringLiteral("CBRound"));
    for (int r = 0; r <= 3; ++r)
        m_round->addItem(swim::EventRoundName(r), r);
    m_status = new QComboBox;
    m_status->setObjectName(QStringLiteral("CBStatus"));
    for (const swim::CodeChoice &c : swim::ResultStatusChoices(true))
        m_status->addItem(c.text, c.code);
    m_date = new DateEdit;
    m_date->setObjectName(QStringLiteral("EdtDate"));
    m_composition = new QLabel;
    m_composition->setObjectName(QStringLiteral("LblComposition"));
    addLabelledRow(form, QStringLiteral("LblStyle"), QStringLiteral("Disziplin:"), m_style);
    addLabelledRow(form, QStringLiteral("LblMeet"), QStringLiteral("Veranstaltung:"), m_meet);
    addLabelledRow(form, QStringLiteral("LblClub"), QStringLiteral("Verein:"), m_club);
    addLabelledRow(form, QStringLiteral("LblTeam"), QStringLiteral("Mannschaft:"), m_team);
    addLabelledRow(form, QStringLiteral("LblTime"), QStringLiteral("Endzeit:"), m_time);
    addLabelledRow(form, QStringLiteral("LblRank"), QStringLiteral("Rang:"), m_rank);
    addLabelledRow(form, QStringLiteral("LblRound"), QStringLiteral("Lauf:"), m_round);
    addLabelledRow(form, QStringLiteral("LblStatus"), QStringLiteral("Status:"), m_status);
    addLabelledRow(form, QStringLiteral("LblDate"), QStringLiteral("Datum:"), m_date);
    addLabelledRow(form, QStringLiteral("LblComposition"), QStringLiteral("Altersklasse:"), m_composition);
    pages->addTab(main, QStringLiteral("Staffel"));
    m_legs = grid(QStringLiteral("GridLegs"), {QStringLiteral("Nummer:"), QStringLiteral("Schwimmer:"), QStringLiteral("Ablösezeit:")});
    pages->addTab(gridPage(m_legs), QStringLiteral("Staffelschwimmer"));
    m_splits = grid(QStringLiteral("GridSplits"), {QStringLiteral("Distanz:"), QStringLiteral("Zeit:")});
    pages->addTab(gridPage(m_splits), QStringLiteral("Zwischenzeiten"));
    layout->addWidget(pages, 1);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOK"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    connect(box, &QDialogButtonBox::accepted, this, &RelayResultDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &RelayResultDialog::reject);
    layout->addWidget(box);
}

RelayResultDialog::~RelayResultDialog() = default;

bool RelayResultDialog::EditRelay(int relayId, int meetId, bool meetReadOnly, bool readOnly)
{
    if (relayId > 0) {
        auto r = meets::LoadRelayResult(m_dm, relayId);
        if (!r) {
            warningBox(r.error().message, this);
            return false;
        }
        m_data = *r;
    } else {
        m_data = {};
        m_data.meetId = meetId;
        m_data.styleId = m_style->count() > 0 ? m_style->itemData(0).toInt() : 0;
    }
    m_style->setCurrentIndex(qMax(0, m_style->findData(m_data.styleId)));
    m_meet->setText(m_data.meetId > 0 ? QString::number(m_data.meetId) : QString());
    m_meet->setReadOnly(meetReadOnly || readOnly);
    m_club->setCurrentIndex(qMax(0, m_club->findData(m_data.clubId)));
    m_team->setValue(qMax(1, m_data.team));
    m_time->setValue(m_data.time);
    m_rank->setValue(m_data.rank);
    m_round->setCurrentIndex(qMax(0, m_round->findData(m_data.round)));
    m_status->setCurrentIndex(qMax(0, m_status->findData(m_data.status)));
    m_date->setValue(m_data.date);
    m_composition->setText(m_data.id > 0 ? core::Format(core::GetText(core::text::RelayAgeSum),
                                                        db::AgeRangeText(m_data.minAge, m_data.maxAge),
                                                        QString::number(m_data.ageTotal), swim::SexName(m_data.sex))
                                         : QString());
    m_legs->setRowCount(0);
    for (qsizetype i = 0; i < m_data.legs.size(); ++i)
        setRow(m_legs, {QString::number(m_data.legs[i].first), QString::number(m_data.legs[i].second), m_data.legReactions.value(i)});
    m_splits->setRowCount(0);
    for (const auto &[distance, time] : std::as_const(m_data.splits))
        setRow(m_splits, {QString::number(distance), swim::IsRealTime(time) ? swim::FormatSwimTime(time).trimmed() : QString()});
    for (QWidget *w : std::initializer_list<QWidget *>{m_style, m_club, m_team, m_time, m_rank, m_round, m_status, m_date, m_legs,
                                                       m_splits})
        w->setEnabled(!readOnly);
    if (auto *ok = findChild<QPushButton *>(QStringLiteral("BtnOK")))
        ok->setEnabled(!readOnly);
    return true;
}

void RelayResultDialog::accept()
{
    m_date->commitText();
    m_data.meetId = m_meet->text().toInt();
    if (m_data.meetId <= 0 || m_dm.MeetInfo(m_data.meetId).id == 0) {
        warningBox(core::GetText(core::text::UnknownMeetNumber), this);
        m_meet->setFocus();
        return;
    }
    m_data.clubId = m_club->currentData().toInt();
    if (m_data.clubId <= 0) {
        m_club->setFocus();
        return;
    }
    m_data.styleId = m_style->currentData().toInt();
    m_data.team = m_team->value();
    m_data.time = m_time->value();
    m_data.rank = m_rank->value();
    m_data.round = m_round->currentData().toInt();
    m_data.status = m_status->currentData().toInt();
    m_data.date = m_date->value();
    m_data.legs.clear();
    m_data.legReactions.clear();
    for (int row = 0; row < m_legs->rowCount(); ++row) {
        const int leg = cell(m_legs, row, 0).toInt();
        const int member = cell(m_legs, row, 1).toInt();
        if (leg <= 0 || member <= 0)
            continue;
        if (m_dm.MemberInfo(member).id == 0) {
            warningBox(core::GetText(core::text::UnknownMemberNumber), this);
            return;
        }
        m_data.legs.append({leg, member});
        m_data.legReactions.append(cell(m_legs, row, 2));
    }
    m_data.splits.clear();
    for (int row = 0; row < m_splits->rowCount(); ++row) {
        const int distance = cell(m_splits, row, 0).toInt();
        if (distance > 0)
            m_data.splits.append({distance, swim::ParseSwimTime(cell(m_splits, row, 1))});
    }
    auto id = meets::SaveRelayResult(m_dm, m_data, m_checker);
    if (!id) {
        warningBox(id.error().message, this);
        return;
    }
    m_data.id = *id;
    TOxaForm::accept();
}

} // namespace zirmel::ui
