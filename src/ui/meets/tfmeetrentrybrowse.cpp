// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tfmeetrentrybrowse.h"

#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/oxainifile.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "meets/entrylist.h"
#include "meets/entrytexts.h"
#include "meets/relayentries.h"
#include "swim/swimcodes.h"
#include "ui/core/uiservices.h"
#include "ui/reports/labelledrow.h"
#include "ui/swim/timeedit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

// ---------------------------------------------------------------- RelayEntryDialog

RelayEntryDialog::RelayEntryDialog(db::TDmoClub &dm, const meets::MeetEvents &meet, QWidget *parent)
    : TOxaForm(parent), m_dm(dm), m_meet(meet), m_entry(std::make_unique<meets::RelayEntry>(dm, meet))
{
    // Builds the header fields, the ten leg rows and the buttons, and connects the change signals
    // last, once every control exists.
    setObjectName(QStringLiteral("RelayEntryDialog"));
    auto *layout = new QVBoxLayout(this);
    m_warning = new QLabel;
    m_warning->setObjectName(QStringLiteral("LblWarning"));
    // Shows the entry's warning; showRelay hides it when the warning is empty.
    m_warning->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    layout->addWidget(m_warning);
    auto *form = new QFormLayout;
    m_club = new QComboBox;
    m_club->setObjectName(QStringLiteral("CbClub"));
    // Club items carry the club number as data, which setClubId receives in accept.
    core::TOxaStringList clubs;
    m_dm.ClubsIntoStrings(clubs);
    for (int i = 0; i < clubs.count(); ++i)
        m_club->addItem(clubs.at(i), clubs.numberAt(i));
    m_team = new QSpinBox;
    m_team->setObjectName(QStringLiteral("EdtTeam"));
    m_team->setRange(1, 99);
    m_event = new QComboBox;
    m_event->setObjectName(QStringLiteral("CbEvent"));
    // Each event is listed as "number  style  sex" with the event number as data.
    for (const meets::TRelayEventInfo &e : m_entry->events())
        m_event->addItem(QStringLiteral("%1  %2  %3").arg(e.eventNumber).arg(m_dm.StyleName(e.style.id, false), swim::SexName(e.sex)),
                         e.eventNumber);
    m_sex = new QComboBox;
    m_sex->setObjectName(QStringLiteral("CbEntrySex"));
    // Sex values 0 to 2 with their data equal to the value; showRelay enables the choice only for
    // mixed events.
    for (int s = 0; s <= 2; ++s)
        m_sex->addItem(swim::SexName(s), s);
    m_minAge = new QSpinBox;
    m_minAge->setObjectName(QStringLiteral("EdtMinAge"));
    m_maxAge = new QSpinBox;
    m_maxAge->setObjectName(QStringLiteral("EdtMaxAge"));
    for (QSpinBox *s : {m_minAge, m_maxAge})
        s->setRange(0, 999);
    m_ageRule = new QLabel;
    m_ageRule->setObjectName(QStringLiteral("LblAgeRule"));
    m_time = new TimeEdit(true);
    m_time->setObjectName(QStringLiteral("EdtEntryTime"));
    addLabelledRow(form, QStringLiteral("LblClub"), QStringLiteral("Verein"), m_club);
    addLabelledRow(form, QStringLiteral("LblTeam"), QStringLiteral("Mannschaft"), m_team);
    addLabelledRow(form, QStringLiteral("LblEvent"), QStringLiteral("Wettkampf"), m_event);
    addLabelledRow(form, QStringLiteral("LblSex"), QStringLiteral("Geschlecht"), m_sex);
    auto *ages = new QHBoxLayout;
    ages->addWidget(m_minAge);
    ages->addWidget(m_maxAge);
    ages->addWidget(m_ageRule, 1);
    addLabelledRow(form, QStringLiteral("LblAges"), QStringLiteral("Alter"), ages);
    addLabelledRow(form, QStringLiteral("LblTime"), QStringLiteral("Meldezeit"), m_time);
    layout->addLayout(form);

    auto *legs = new QGridLayout;
    const core::IniFileBase *ini = core::globalSettings();
    // Two columns of leg best times, each for a pool chosen here; the choice comes from section
    // RelayEntryDialog under the combo box's name, defaulting to index 0 and 1, and the destructor
    // stores it again.
    for (int n = 0; n < 2; ++n) {
        m_bestPools[n] = new QComboBox;
        m_bestPools[n]->setObjectName(QStringLiteral("CBBest%1").arg(n + 1));
        m_bestPools[n]->addItems(swim::PoolChoices(false, false));
        m_bestPools[n]->setCurrentIndex(ini ? ini->readInteger(QStringLiteral("RelayEntryDialog"), m_bestPools[n]->objectName(), n) : n);
        legs->addWidget(m_bestPools[n], 0, 3 + n);
        // Another pool redraws the best-time labels.
        connect(m_bestPools[n], &QComboBox::currentIndexChanged, this, [this] { showLegs(); });
    }
    // Ten leg rows, columns: number, member id, name with age and style, the two best times, and
    // the leg entry time.
    for (int leg = 1; leg <= 10; ++leg) {
        auto *number = new QLabel(QString::number(leg));
        auto *member = new QLineEdit;
        member->setObjectName(QStringLiteral("EdtLeg%1").arg(leg));
        auto *name = new QLabel;
        auto *time = new TimeEdit(true);
        time->setObjectName(QStringLiteral("EdtLegTime%1").arg(leg));
        legs->addWidget(number, leg, 0);
        legs->addWidget(member, leg, 1);
        legs->addWidget(name, leg, 2);
        for (int n = 0; n < 2; ++n) {
            auto *best = new QLabel(QStringLiteral("-"));
            // The leg and column properties let eventFilter find which best time a double click
            // should copy.
            best->setProperty("leg", leg);
            best->setProperty("best", n);
            best->installEventFilter(this);
            legs->addWidget(best, leg, 3 + n);
            m_legBests[n] << best;
        }
        legs->addWidget(time, leg, 5);
        m_legMembers << member;
        m_legNames << name;
        m_legTimes << time;
        // A finished member entry is checked and applied by onLegMember.
        connect(member, &QLineEdit::editingFinished, this, [this, leg] { onLegMember(leg); });
        connect(time, &TimeEdit::valueEdited, this, [this, leg, time] {
            // Programmatic refreshes set m_updating, so only user edits are written into the leg.
            if (!m_updating)
                m_entry->legs()[leg - 1].entryTime.setValue({time->value(), time->entryTimePool()});
        });
    }
    layout->addLayout(legs);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(box, &QDialogButtonBox::accepted, this, &RelayEntryDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &RelayEntryDialog::reject);
    layout->addWidget(box);

    // A different event is applied through onEvent, which redraws the whole entry.
    connect(m_event, &QComboBox::currentIndexChanged, this, [this] { onEvent(); });
    connect(m_time, &TimeEdit::valueEdited, this, [this] {
        if (!m_updating)
            m_entry->setEntryTime({m_time->value(), m_time->entryTimePool()});
    });
}

RelayEntryDialog::~RelayEntryDialog()
{
    // Saves both pool choices under their object names for the next dialog.
    if (core::IniFileBase *ini = core::globalSettings())
        for (QComboBox *c : m_bestPools)
            ini->writeInteger(QStringLiteral("RelayEntryDialog"), c->objectName(), c->currentIndex());
}

void RelayEntryDialog::copyLegBest(int leg, int n)
{
    // Legs outside the entry's range or disabled ones are ignored.
    if (leg < 1 || leg > m_entry->legs().size() || !m_entry->legs()[leg - 1].enabled)
        return;
    const int pool = m_bestPools[n]->currentIndex();
    // The combo index is clamped to 0 to 4 to index bests; example: index 2 reads bests[2] and
    // stores the entry pool as 3.
    const swim::SwimTime t = m_entry->legs()[leg - 1].bests[size_t(qBound(0, pool, 4))];
    // A missing best time copies nothing and leaves the leg's time as it is.
    if (!swim::IsRealTime(t))
        return;
    m_entry->legs()[leg - 1].entryTime.setValue({t, pool + 1});
    showLegs();
}

bool RelayEntryDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Every object with a "leg" property is a best-time label; its double click is consumed.
    if (event->type() == QEvent::MouseButtonDblClick && watched->property("leg").isValid()) {
        copyLegBest(watched->property("leg").toInt(), watched->property("best").toInt());
        return true;
    }
    return TOxaForm::eventFilter(watched, event);
}

bool RelayEntryDialog::open(int relayId)
{
    // A positive id loads an existing relay; on failure the message is shown and the dialog should
    // not run.
    if (relayId > 0) {
        if (auto st = m_entry->Load(relayId); !st) {
            warningBox(st.error().message, this);
            return false;
        }
    } else {
        // A new relay starts with the first club (0 when there is none) and the first event, if
        // any; that setEvent result is not checked.
        m_entry->New(m_club->count() > 0 ? m_club->itemData(0).toInt() : 0);
        if (!m_entry->events().isEmpty())
            (void)m_entry->setEvent(m_entry->events().first().eventNumber);
    }
    showRelay();
    return true;
}

void RelayEntryDialog::showRelay()
{
    // Set while filling so the controls' change signals neither write back into the entry nor
    // rerun onEvent.
    m_updating = true;
    m_warning->setText(m_entry->warning());
    m_warning->setVisible(!m_entry->warning().isEmpty());
    // An unknown club falls back to the first entry.
    m_club->setCurrentIndex(qMax(0, m_club->findData(m_entry->clubId())));
    m_team->setValue(m_entry->teamNumber());
    // An event number missing from the list leaves no event selected (index -1).
    m_event->setCurrentIndex(m_event->findData(m_entry->eventNumber()));
    m_sex->setCurrentIndex(qMax(0, m_sex->findData(m_entry->entrySex())));
    const meets::TRelayEventInfo *e = m_entry->event();
    m_sex->setEnabled(e && e->sex == swim::Mixed);
    m_minAge->setValue(m_entry->entryMinAge());
    m_maxAge->setValue(m_entry->entryMaxAge());
    m_ageRule->setText(e ? meets::entrytexts::relayAgeRule(e->ageCalcType) : QString());
    m_time->setValue(m_entry->entryTime().time, m_entry->entryTime().entryTimePool);
    // Cleared before showLegs, which saves the flag and restores it.
    m_updating = false;
    showLegs();
}

void RelayEntryDialog::showLegs()
{
    // The previous flag is restored at the end, so this works both inside showRelay and on its
    // own.
    const bool was = m_updating;
    m_updating = true;
    for (int i = 0; i < m_entry->legs().size(); ++i) {
        const meets::RelayLegRow &leg = m_entry->legs()[i];
        m_legMembers[i]->setEnabled(leg.enabled);
        m_legTimes[i]->setEnabled(leg.enabled);
        m_legMembers[i]->setText(leg.memberId > 0 ? QString::number(leg.memberId) : QString());
        // A leg style still missing from STYLES is named from its codes until OK adds it.
        const QString style = !leg.enabled ? QString()
                              : leg.legStyle.id > 0 ? m_dm.StyleName(leg.legStyle.id, false)
                                                    : swim::StyleName(leg.legStyle);
        // A leg with a member shows "name (age)  style"; otherwise only the style, empty for a
        // disabled leg.
        m_legNames[i]->setText(leg.enabled && leg.memberId > 0 ? QStringLiteral("%1 (%2)  %3").arg(leg.name).arg(leg.age).arg(style)
                                                               : style);
        m_legTimes[i]->setValue(leg.entryTime.value().time, leg.entryTime.value().entryTimePool);
        for (int n = 0; n < 2; ++n) {
            // Each best-time column shows the leg's best for its pool, or "-" when there is none.
            const swim::SwimTime b = leg.bests[size_t(qBound(0, m_bestPools[n]->currentIndex(), 4))];
            m_legBests[n][i]->setText(swim::IsRealTime(b) ? swim::FormatSwimTime(b).trimmed() : QStringLiteral("-"));
        }
    }
    m_updating = was;
}

void RelayEntryDialog::onEvent()
{
    if (m_updating)
        return;
    // The form is redrawn even after a failed event change, showing what the entry now holds.
    if (auto st = m_entry->setEvent(m_event->currentData().toInt()); !st)
        warningBox(st.error().message, this);
    showRelay();
}

void RelayEntryDialog::onLegMember(int leg)
{
    if (m_updating)
        return;
    const QString text = m_legMembers[leg - 1]->text().trimmed();
    bool ok = true;
    // Empty text means member 0; text that is not a number fails as unknown member without
    // reaching the entry.
    const int id = text.isEmpty() ? 0 : text.toInt(&ok);
    const core::Status st = ok ? m_entry->setLegMember(leg, id)
                               : core::Status(core::Error(core::Error::BadInput, meets::entrytexts::unknownMember()));
    if (!st) {
        warningBox(meets::entrytexts::unknownMember(), this);
        // On failure the field shows the leg's previous member id again, or nothing.
        m_legMembers[leg - 1]->setText(m_entry->legs()[leg - 1].memberId > 0
                                           ? QString::number(m_entry->legs()[leg - 1].memberId)
                                           : QString());
        return;
    }
    showLegs();
}

void RelayEntryDialog::accept()
{
    // Member ids typed without leaving the field are applied first; a failing one is warned about
    // and restored, and the save goes on.
    for (int leg = 1; leg <= m_legMembers.size(); ++leg) {
        if (m_entry->legs()[leg - 1].enabled && m_legMembers[leg - 1]->text().trimmed()
                                                    != (m_entry->legs()[leg - 1].memberId > 0
                                                            ? QString::number(m_entry->legs()[leg - 1].memberId)
                                                            : QString()))
            onLegMember(leg);
    }
    // The header fields are copied into the entry only now; the sex only when it can be chosen.
    m_entry->setClubId(m_club->currentData().toInt());
    m_entry->setTeamNumber(m_team->value());
    if (m_sex->isEnabled())
        m_entry->setEntrySex(m_sex->currentData().toInt());
    m_entry->setEntryAges(m_minAge->value(), m_maxAge->value());
    m_entry->setEntryTime({m_time->value(), m_time->entryTimePool()});
    // Leg times of enabled legs are taken from their fields again.
    for (int i = 0; i < m_legTimes.size(); ++i)
        if (m_entry->legs()[i].enabled)
            m_entry->legs()[i].entryTime.setValue({m_legTimes[i]->value(), m_legTimes[i]->entryTimePool()});
    bool force = false;
    // A relay that does not fit its event is saved only after the user agrees, then with force.
    if (!m_entry->fitsEvent()) {
        if (!warningQuestion(meets::entrytexts::relayDoesNotFit() + u'\n' + core::GetText(u'G', 119), this))
            return;
        force = true;
    }
    // A failed save shows the message and keeps the dialog open.
    if (auto st = m_entry->Save(force); !st) {
        warningBox(st.error().message, this);
        return;
    }
    TOxaForm::accept();
}

// ---------------------------------------------------------------- TFMeetREntryBrowse

TFMeetREntryBrowse::TFMeetREntryBrowse(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("TFMeetREntryBrowse"));
    setWindowTitle(core::GetText(u'C', 94));
    auto *layout = new QVBoxLayout(this);
    // Eight read-only columns, one row per relay, selected as whole rows.
    m_table = new QTableWidget(0, 8);
    m_table->setObjectName(QStringLiteral("GrdRelays"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Verein"), QStringLiteral("Mannschaft"), QStringLiteral("Wettkampf"),
                                        QStringLiteral("Schwimmart"), QStringLiteral("Geschlecht"), QStringLiteral("Alter"),
                                        QStringLiteral("Meldezeit"), QStringLiteral("Schwimmer")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);
    auto *buttons = new QHBoxLayout;
    // Each button's object name, caption and slot; the loop below creates and connects them.
    const struct
    {
        const char *name;
        const char *text;
        void (TFMeetREntryBrowse::*slot)();
    } defs[] = {{"BtnNew", "Neu", &TFMeetREntryBrowse::newRelay},
                {"BtnEdit", "Bearbeiten", &TFMeetREntryBrowse::editRelay},
                {"BtnDelete", "Löschen", &TFMeetREntryBrowse::deleteRelay}};
    for (const auto &d : defs) {
        auto *b = new QPushButton(QString::fromUtf8(d.text));
        b->setObjectName(QString::fromLatin1(d.name));
        connect(b, &QPushButton::clicked, this, d.slot);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("Schliessen"));
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(close, &QPushButton::clicked, this, &TFMeetREntryBrowse::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { editRelay(); });
    // The default runs the dialog modally; it can be replaced with anything that returns whether
    // the dialog was accepted.
    runDialog = [](RelayEntryDialog &dialog) { return dialog.exec() == QDialog::Accepted; };
}

TFMeetREntryBrowse::~TFMeetREntryBrowse() = default;

bool TFMeetREntryBrowse::open(int meetId)
{
    // On failure the message is shown and the loaded meet stays as it was.
    auto meet = meets::MeetEvents::Load(m_dm, meetId);
    if (!meet) {
        warningBox(meet.error().message, this);
        return false;
    }
    m_meet = std::move(*meet);
    refresh();
    return true;
}

void TFMeetREntryBrowse::refresh()
{
    // The selected relay is remembered so the same relay is selected again after the rebuild.
    const int current = currentRelay();
    m_table->setRowCount(0);
    // When the list cannot be loaded, the table stays empty after the message.
    auto rows = meets::MeetRelayList(m_dm, m_meet->meet().id);
    if (!rows) {
        warningBox(rows.error().message, this);
        return;
    }
    for (const meets::RelayListRow &r : std::as_const(*rows)) {
        const int i = m_table->rowCount();
        m_table->insertRow(i);
        // Without a matching event row the age column stays empty.
        const meets::EntryEventRow *event = m_meet->eventRow(r.eventNumber);
        QStringList names;
        // Places without a swimmer show "-".
        for (int id : r.swimmers)
            names << (id > 0 ? m_dm.MemberInfo(id).displayName : QStringLiteral("-"));
        const QStringList cells{m_dm.ClubInfo(r.clubId).shortName, QString::number(r.team), QString::number(r.eventNumber),
                                m_dm.StyleName(r.styleId, false), swim::SexName(r.entrySex),
                                event ? db::AgeRangeText(event->minAge, event->maxAge) : QString(),
                                swim::FormatEntryTime(r.entryTime), names.join(QStringLiteral(", "))};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // Every cell carries the relay id; currentRelay reads it from column 0.
            item->setData(Qt::UserRole, r.relayId);
            m_table->setItem(i, c, item);
        }
        if (r.relayId == current)
            m_table->selectRow(i);
    }
}

int TFMeetREntryBrowse::currentRelay() const
{
    const int row = m_table->currentRow();
    // 0 when no row is current.
    return row >= 0 && m_table->item(row, 0) ? m_table->item(row, 0)->data(Qt::UserRole).toInt() : 0;
}

void TFMeetREntryBrowse::newRelay()
{
    // open must have succeeded before, because the dialog uses the loaded meet.
    RelayEntryDialog dialog(m_dm, *m_meet, this);
    // The list is rebuilt only when the dialog opened and was accepted.
    if (dialog.open(0) && runDialog(dialog))
        refresh();
}

void TFMeetREntryBrowse::editRelay()
{
    const int id = currentRelay();
    // Without a current relay nothing happens.
    if (id <= 0)
        return;
    RelayEntryDialog dialog(m_dm, *m_meet, this);
    if (dialog.open(id) && runDialog(dialog))
        refresh();
}

void TFMeetREntryBrowse::deleteRelay()
{
    const int id = currentRelay();
    if (id <= 0)
        return;
    const int row = m_table->currentRow();
    // C/1: "Soll dieser Eintrag wirklich gelöscht werden?" with the relay's club and style.
    if (!yesNoQuestion(core::Format(core::GetText(core::text::ReallyDeleteEntry), m_table->item(row, 0)->text() + u' ' + m_table->item(row, 1)->text(),
                                    m_table->item(row, 3)->text()),
                       this))
        return;
    // A failed delete shows the message and leaves the list as it is.
    if (auto st = meets::DeleteRelay(m_dm, id); !st) {
        warningBox(st.error().message, this);
        return;
    }
    refresh();
}

} // namespace zirmel::ui
