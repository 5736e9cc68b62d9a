// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tfmeetmaindata.h"

#include "core/language.h"
#include "core/statusline.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "meets/meetrules.h"
#include "swim/nationregions.h"
#include "swim/oxapointtables.h"
#include "swim/swimcodes.h"
#include "ui/common/formfields.h"
#include "ui/core/controls.h"
#include "ui/core/formtranslator.h"
#include "ui/core/uiservices.h"
#include "ui/meets/dateedit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

using fields::label;
using fields::named;

namespace {

// Tooltip for the meet number; loadFields sets it only when the number may be unlocked, and
// showEvent removes it again after translation when it may not.
const QString numberHint = QStringLiteral("Doppelklick, um die Nummer zu ändern");

// Builds a named spin box limited to [min, max]; the meet number uses 1 to 2147483647, the
// percentage and entry-count fields 0 to 255.
QSpinBox *spin(const QString &name, int min, int max)
{
    auto *s = named(new QSpinBox, name);
    s->setRange(min, max);
    return s;
}

// Builds a named MoneySpinBox for the flat fees: 0 to 99999.99 with two decimals.
QDoubleSpinBox *amount(const QString &name)
{
    auto *s = named(new MoneySpinBox, name);
    s->setRange(0, 99999.99);
    s->setDecimals(2);
    return s;
}

// Puts the combo box on the entry with this data, adding one showing text when there is none.
void selectData(QComboBox *box, const QVariant &data, const QString &text)
{
    // Example: a stored POOL of 7 with only indices 0 to 3 in the list adds an entry "7" with data
    // 7 and selects it, so writeFields later writes 7 back unchanged instead of a different
    // choice.
    int i = box->findData(data);
    if (i < 0) {
        box->addItem(text, data);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

// An unset date becomes a null QVariant, which the set lambda in writeFields keeps null in the
// row; a set date is written as its day count.
QVariant dateOrNull(core::DateValue d)
{
    return d.isSet() ? QVariant(d.days()) : QVariant();
}

} // namespace

TFMeetMainData::TFMeetMainData(db::TDmoClub &dm, db::TOxaADOTable &meets, const Options &options, QWidget *parent)
    : TOxaForm(parent), m_dm(dm), m_meets(meets), m_options(options), m_editor(dm, meets)
{
    // The object names of the form and its controls are the keys that the form translator and
    // tests find them by.
    setObjectName(QStringLiteral("FMeetMainData"));
    setWindowTitle(QStringLiteral("Veranstaltung"));
    setAsksBeforeDiscarding(true);
    behaviour().scrollPagesWhenSmall = true;
    // The controls must exist before begin and loadFields, which fill them.
    buildControls();
    // Opening: the number, type and first day are remembered, the cached datasets written.
    if (core::Status st = m_editor.begin(m_options.full); !st) {
        // The meet's cached rows could not be written: renumbering or retyping the meet now
        // would leave them behind with the old number.
        m_openingFailed = true;
        // The dialog is still built, but run() cancels the editor and returns Rejected without
        // showing it.
        core::ShowStatusError(st.error().message);
    }
    // Runs after begin because the point-table choice and the events button depend on
    // m_editor.isNewMeet().
    loadFields();
    fillFees();
    if (!m_options.full)
        m_pages->setCurrentIndex(0);
}

TFMeetMainData::~TFMeetMainData() = default;

// Lays out the tab pages above a bottom row holding the events button and OK/Cancel.
void TFMeetMainData::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    m_pages = named(new QTabWidget, QStringLiteral("PageControl1"));
    m_pages->addTab(buildGeneralPage(), QStringLiteral("Allgemeines"));
    // Both extra pages are always built, so loadFields and writeFields can use their controls even
    // when they are not shown as tabs.
    m_feePage = buildFeePage();
    m_morePage = buildMorePage();
    if (m_options.full) {
        m_pages->addTab(m_feePage, QStringLiteral("Startgelder"));
        m_pages->addTab(m_morePage, QStringLiteral("Weiteres"));
    } else {
        // When not full, the pages get the dialog as their parent so Qt deletes them with it, and
        // stay hidden; writeFields stops before their fields.
        m_feePage->setParent(this);
        m_feePage->hide();
        m_morePage->setParent(this);
        m_morePage->hide();
    }
    layout->addWidget(m_pages, 1);
    // The date defaults of "Weiteres" are applied each time that page becomes current, so dates
    // entered on the first page are already in place by then.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        // The page may lie in a scroll area on a small screen.
        if (QWidget *page = m_pages->widget(index); page && (page == m_morePage || page->isAncestorOf(m_morePage)))
            applyDateDefaults();
    });

    auto *bottom = new QHBoxLayout;
    m_events = named(new QPushButton(QStringLiteral("Wettkampfstruktur")), QStringLiteral("BtnEvents"));
    // Without auto-default, pressing Enter in a field does not trigger this button.
    m_events->setAutoDefault(false);
    // The button only exists for the full dialog; updateEventsButton decides whether it is
    // enabled.
    m_events->setVisible(m_options.full);
    connect(m_events, &QPushButton::clicked, this, &TFMeetMainData::showEventsWindow);
    bottom->addWidget(m_events);
    bottom->addStretch(1);
    auto *buttons = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel), QStringLiteral("ButtonBox"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // OK goes through accept, which closes only after save succeeds; Cancel goes through reject,
    // which cancels the editor first.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFMeetMainData::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFMeetMainData::reject);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(520, 480);
}

QWidget *TFMeetMainData::buildGeneralPage()
{
    auto *page = named(new QWidget, QStringLiteral("TsGeneral"));
    auto *form = new QFormLayout(page);
    // The number starts read-only with no arrows; a double click handled in eventFilter unlocks it
    // when Options::numberEditable is set.
    m_number = spin(QStringLiteral("EMeetsId"), 1, 2147483647);
    m_number->setReadOnly(true);
    m_number->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The filter sits on the spin box and on its inner line edit, since double clicks reach the
    // line edit; eventFilter accepts both through the parent check.
    m_number->installEventFilter(this);
    if (QLineEdit *edit = m_number->findChild<QLineEdit *>())
        edit->installEventFilter(this);
    m_minDate = named(new DateEdit, QStringLiteral("EMinDate"));
    m_maxDate = named(new DateEdit, QStringLiteral("EMaxDate"));
    m_name = named(new QLineEdit, QStringLiteral("EName"));
    m_name->setMaxLength(100);
    m_place = named(new QLineEdit, QStringLiteral("EPlace"));
    m_place->setMaxLength(50);
    m_pool = named(new QComboBox, QStringLiteral("CBPool"));
    // Pool items carry their list index as data, so POOL stores an index into PoolChoices(true,
    // false).
    const QStringList pools = swim::PoolChoices(true, false);
    for (int i = 0; i < pools.size(); ++i)
        m_pool->addItem(pools.at(i), i);
    m_pointTable = named(new QComboBox, QStringLiteral("CBIpsYear"));
    for (const swim::TOxaPointTables::ListEntry &e : swim::TOxaPointTables::instance().FillList())
        m_pointTable->addItem(e.text, e.id);
    m_nation = named(new QComboBox, QStringLiteral("CBNation"));
    // An empty first entry with an empty code means no nation; the nation names come in their
    // German form when the screen language is German.
    m_nation->addItem(QString(), QString());
    for (const swim::TNationRegions::Choice &c : swim::TNationRegions::instance().FillNations(
        core::TLanguage::locale(core::TLanguage::instance().ScreenLanguage).language() == QLocale::German))
        m_nation->addItem(c.display, c.code);
    m_state = named(new QComboBox, QStringLiteral("CBState"));
    // activated fires only on a user choice; the states are refilled for the new nation while the
    // current state code is kept, added by its code when the new nation does not list it.
    connect(m_nation, &QComboBox::activated, this, [this] {
        fillStates(m_nation->currentData().toString(), m_state->currentData().toString());
    });
    m_poolName = named(new QLineEdit, QStringLiteral("EPoolName"));
    m_poolName->setMaxLength(50);
    m_ageCalc = named(new QComboBox, QStringLiteral("CBAgeCalcType"));
    const QStringList ageTypes = swim::AgeCalcTypeNames();
    for (int i = 0; i < ageTypes.size(); ++i)
        m_ageCalc->addItem(ageTypes.at(i), i);
    m_sanction = named(new QLineEdit, QStringLiteral("ESanctionId"));
    m_sanction->setMaxLength(20);
    m_ageDate = named(new DateEdit, QStringLiteral("EAgeDate"));
    m_deadline = named(new DateEdit, QStringLiteral("EDeadline"));
    m_cupClass = named(new QComboBox, QStringLiteral("CBScbuZororivTyp"));
    for (int i = 0; i < m_options.cupClasses.size(); ++i)
        m_cupClass->addItem(m_options.cupClasses.at(i), i);
    // Editing any of the three day fields reapplies the day-field rule, which may change the last
    // day and the age day.
    for (DateEdit *d : {m_minDate, m_maxDate, m_ageDate})
        connect(d, &DateEdit::valueEdited, this, &TFMeetMainData::applyDayFieldRule);
    // Editing the days or choosing a pool picks the newest point table again, until the user has
    // picked one themselves.
    for (DateEdit *d : {m_minDate, m_maxDate})
        connect(d, &DateEdit::valueEdited, this, &TFMeetMainData::followPointTable);
    connect(m_pool, &QComboBox::activated, this, &TFMeetMainData::followPointTable);
    // After a user choice followPointTable leaves the point table alone for the rest of this
    // editing session.
    connect(m_pointTable, &QComboBox::activated, this, [this] { m_pointTableChosen = true; });

    form->addRow(label(QStringLiteral("LblMeetsId"), QStringLiteral("Veranstaltung - &Nr.:"), m_number), m_number);
    auto *days = new QHBoxLayout;
    days->addWidget(m_minDate);
    days->addWidget(label(QStringLiteral("LblMaxDate"), QStringLiteral("&bis"), m_maxDate));
    days->addWidget(m_maxDate);
    form->addRow(label(QStringLiteral("LblMinDate"), QStringLiteral("&Datum:"), m_minDate), days);
    form->addRow(label(QStringLiteral("LblName"), QStringLiteral("Na&me:"), m_name), m_name);
    form->addRow(label(QStringLiteral("LblPlace"), QStringLiteral("&Ort:"), m_place), m_place);
    form->addRow(label(QStringLiteral("LblPoolName"), QStringLiteral("&Bad:"), m_poolName), m_poolName);
    form->addRow(label(QStringLiteral("LblPool"), QStringLiteral("B&ahn:"), m_pool), m_pool);
    form->addRow(label(QStringLiteral("LblNation"), QStringLiteral("Nati&on:"), m_nation), m_nation);
    form->addRow(label(QStringLiteral("LblState"), QStringLiteral("&Kanton/Land:"), m_state), m_state);
    form->addRow(label(QStringLiteral("LblIpsYear"), QStringLiteral("&Punktetabelle:"), m_pointTable), m_pointTable);
    form->addRow(label(QStringLiteral("LblAgeCalcType"), QStringLiteral("&Altersberechnung:"), m_ageCalc), m_ageCalc);
    form->addRow(label(QStringLiteral("LblAgeDate"), QStringLiteral("Alter am &Tag:"), m_ageDate), m_ageDate);
    form->addRow(label(QStringLiteral("LblDeadline"), QStringLiteral("Melde&schluss:"), m_deadline), m_deadline);
    form->addRow(label(QStringLiteral("LblSanctionId"), QStringLiteral("Bewilligungs-Nr.:"), m_sanction), m_sanction);
    m_cupLabel = label(QStringLiteral("LblScbuZororivTyp"), QStringLiteral("Cup-Klasse:"), m_cupClass);
    form->addRow(m_cupLabel, m_cupClass);
    // The cup class row stays hidden unless the option is set; loadFields and writeFields also
    // skip it then.
    m_cupLabel->setVisible(m_options.showCupClass);
    m_cupClass->setVisible(m_options.showCupClass);
    return page;
}

QWidget *TFMeetMainData::buildFeePage()
{
    auto *page = named(new QWidget, QStringLiteral("TsFees"));
    auto *form = new QFormLayout(page);
    // The per-start fees are text fields rather than spin boxes so they can show "?"; save hands
    // their text to MeetEditor::commit instead of writing it into the row.
    m_feeIndividual = named(new QLineEdit, QStringLiteral("EFeeIndividual"));
    m_feeRelay = named(new QLineEdit, QStringLiteral("EFeeRelay"));
    const QString hint = QStringLiteral("? bedeutet, dass die Startgelder in den einzelnen Wettkämpfen unterschiedlich sind");
    for (QLineEdit *e : {m_feeIndividual, m_feeRelay}) {
        e->setToolTip(hint);
        e->setMaxLength(12);
    }
    // The flat fees are written into the row by writeFields, and only for the full dialog.
    m_feeClub = amount(QStringLiteral("EFeeClub"));
    m_feePerson = amount(QStringLiteral("EFeePerson"));
    m_feeRelayAll = amount(QStringLiteral("EFeeRelayAll"));
    form->addRow(label(QStringLiteral("LblFeeIndividual"), QStringLiteral("&Einzelstart:"), m_feeIndividual), m_feeIndividual);
    form->addRow(label(QStringLiteral("LblFeeRelay"), QStringLiteral("&Staffelstart:"), m_feeRelay), m_feeRelay);
    auto *note = named(new QLabel(hint), QStringLiteral("LblFeeHint"));
    note->setWordWrap(true);
    form->addRow(note);
    form->addRow(label(QStringLiteral("LblFeeClub"), QStringLiteral("Pauschale pro &Verein:"), m_feeClub), m_feeClub);
    form->addRow(label(QStringLiteral("LblFeePerson"), QStringLiteral("Pauschale pro &Person:"), m_feePerson), m_feePerson);
    form->addRow(label(QStringLiteral("LblFeeRelayAll"), QStringLiteral("Pauschale pro Staffe&l:"), m_feeRelayAll), m_feeRelayAll);
    return page;
}

QWidget *TFMeetMainData::buildMorePage()
{
    auto *page = named(new QWidget, QStringLiteral("TsMore"));
    auto *form = new QFormLayout(page);
    m_entryTimeDate = named(new DateEdit, QStringLiteral("EETimeDate"));
    m_entryTimeCorrection = spin(QStringLiteral("EETimeCorrection"), 0, 255);
    m_entryTimeCorrection->setSuffix(QStringLiteral(" %"));
    m_limitMinDate = named(new DateEdit, QStringLiteral("ELimitMinDate"));
    m_limitMaxDate = named(new DateEdit, QStringLiteral("ELimitMaxDate"));
    m_limitCorrection = spin(QStringLiteral("ELimitCorrection"), 0, 255);
    m_limitCorrection->setSuffix(QStringLiteral(" %"));
    m_meetType = named(new QComboBox, QStringLiteral("CBMeetType"));
    const QStringList types = swim::MeetTypeNames();
    for (int i = 0; i < types.size(); ++i)
        m_meetType->addItem(types.at(i), i);
    // A different meet type can enable or disable the events button.
    connect(m_meetType, &QComboBox::currentIndexChanged, this, &TFMeetMainData::updateEventsButton);
    m_maxIndividual = spin(QStringLiteral("EMaxIEntries"), 0, 255);
    m_maxRelay = spin(QStringLiteral("EMaxREntries"), 0, 255);
    m_maxBoth = spin(QStringLiteral("EMaxIREntries"), 0, 255);

    form->addRow(label(QStringLiteral("LblETimeDate"), QStringLiteral("Meldezeiten ab &Datum:"), m_entryTimeDate), m_entryTimeDate);
    form->addRow(label(QStringLiteral("LblETimeCorrection"), QStringLiteral("Meldezeiten &Korrektur:"), m_entryTimeCorrection),
                 m_entryTimeCorrection);
    auto *limits = new QHBoxLayout;
    limits->addWidget(m_limitMinDate);
    limits->addWidget(label(QStringLiteral("LblLimitMaxDate"), QStringLiteral("b&is"), m_limitMaxDate));
    limits->addWidget(m_limitMaxDate);
    form->addRow(label(QStringLiteral("LblLimitMinDate"), QStringLiteral("&Limiten von:"), m_limitMinDate), limits);
    form->addRow(label(QStringLiteral("LblLimitCorrection"), QStringLiteral("Limiten K&orrektur:"), m_limitCorrection),
                 m_limitCorrection);
    m_meetTypeLabel = label(QStringLiteral("LblMeetType"), QStringLiteral("&Typ:"), m_meetType);
    form->addRow(m_meetTypeLabel, m_meetType);
    // When the type row is hidden, updateEventsButton reads MEETTYPE from the row instead of the
    // combo box.
    m_meetTypeLabel->setVisible(m_options.showMeetType);
    m_meetType->setVisible(m_options.showMeetType);
    form->addRow(label(QStringLiteral("LblMaxIEntries"), QStringLiteral("Max. &Einzelstarts:"), m_maxIndividual), m_maxIndividual);
    form->addRow(label(QStringLiteral("LblMaxREntries"), QStringLiteral("Max. &Staffelstarts:"), m_maxRelay), m_maxRelay);
    form->addRow(label(QStringLiteral("LblMaxIREntries"), QStringLiteral("Max. Starts &total:"), m_maxBoth), m_maxBoth);
    return page;
}

void TFMeetMainData::fillStates(const QString &nation, const QString &state)
{
    // The empty first entry, empty code, stays selected when the state is empty.
    m_state->clear();
    m_state->addItem(QString(), QString());
    for (const swim::TNationRegions::Choice &c : swim::TNationRegions::instance().FillStates(nation))
        m_state->addItem(c.display, c.code);
    if (!state.isEmpty())
        selectData(m_state, state, state);
    // The states by their name in that nation: Kanton, Bundesland, Staat.
    if (auto *caption = findChild<QLabel *>(QStringLiteral("LblState"))) {
        // The caption word follows the nation (Kanton, Bundesland, Staat); accelerators are
        // assigned again across the dialog because the caption text was replaced.
        caption->setText(core::GetText(core::text::StateWords, swim::TNationRegions::StateWordItem(nation)) + u':');
        assignAccelerators(this);
    }
}

void TFMeetMainData::loadFields()
{
    const db::TOxaADOTable &t = m_meets;
    // A new row has no place in the list yet: the first meet of a database is inserted into
    // an empty table.
    if (!t.isOpen() || (t.isEmpty() && t.state() != db::DataSet::Insert)) {
        // No row to show: the whole dialog is disabled and its fields are not filled.
        setEnabled(false);
        return;
    }
    m_number->setValue(t.asInteger(QStringLiteral("MEETSID")));
    // Each load locks the number again, including the reload after the events window.
    m_numberUnlocked = false;
    m_number->setReadOnly(true);
    m_number->setToolTip(m_options.numberEditable ? numberHint : QString());
    m_minDate->setValue(t.asDateTime(QStringLiteral("MINDATE")));
    m_maxDate->setValue(t.asDateTime(QStringLiteral("MAXDATE")));
    m_name->setText(t.asString(QStringLiteral("NAME")));
    m_place->setText(t.asString(QStringLiteral("PLACE")));
    m_poolName->setText(t.asString(QStringLiteral("POOLNAME")));
    const int pool = t.asInteger(QStringLiteral("POOL"));
    selectData(m_pool, pool, QString::number(pool));
    // A meet without a known point table shows the one it falls back to; stored when saved. A new
    // meet starts with the newest table of its course.
    const swim::TOxaPointTables &tables = swim::TOxaPointTables::instance();
    const QDate lastDay = t.asDateTime(QStringLiteral("MAXDATE")).date();
    // Existing meets count as having a chosen table, so followPointTable never changes it; a new
    // meet follows pool and dates until the user chooses.
    m_pointTableChosen = !m_editor.isNewMeet();
    // Example: a new meet with pool 1 and no last day gets the newest table for pool 1 as of
    // today.
    const int table = m_pointTableChosen ? tables.tableForMeet(t.asInteger(QStringLiteral("IPSYEAR")), lastDay)
                                         : tables.newestTableFor(pool, lastDay.isValid() ? lastDay : QDate::currentDate());
    selectData(m_pointTable, table, QString::number(table));
    const QString nation = t.asString(QStringLiteral("NATION"));
    selectData(m_nation, nation, nation);
    // The states are filled after the nation is selected, with the stored state code kept.
    fillStates(nation, t.asString(QStringLiteral("STATE")));
    const int ageCalc = t.asInteger(QStringLiteral("AGECALCTYPE"));
    selectData(m_ageCalc, ageCalc, QString::number(ageCalc));
    m_sanction->setText(t.asString(QStringLiteral("SANCTIONID")));
    m_ageDate->setValue(t.asDateTime(QStringLiteral("AGEDATE")));
    m_deadline->setValue(t.asDateTime(QStringLiteral("DEADLINE")));
    // The cup class is read always but selected only when its row is shown.
    const int cup = t.asInteger(QStringLiteral("ScbuZororivTyp"));
    if (m_options.showCupClass)
        selectData(m_cupClass, cup, QString::number(cup));

    m_feeClub->setValue(t.asFloat(QStringLiteral("FEECLUB")));
    m_feePerson->setValue(t.asFloat(QStringLiteral("FEEPERSON")));
    m_feeRelayAll->setValue(t.asFloat(QStringLiteral("FEERELAY")));

    m_entryTimeDate->setValue(t.asDateTime(QStringLiteral("ETIMEDATE")));
    m_entryTimeCorrection->setValue(t.asInteger(QStringLiteral("ETIMECORRECTION")));
    m_limitMinDate->setValue(t.asDateTime(QStringLiteral("LIMITMINDATE")));
    m_limitMaxDate->setValue(t.asDateTime(QStringLiteral("LIMITMAXDATE")));
    m_limitCorrection->setValue(t.asInteger(QStringLiteral("LIMITCORRECTION")));
    const int type = t.asInteger(QStringLiteral("MEETTYPE"));
    selectData(m_meetType, type, QString::number(type));
    m_maxIndividual->setValue(t.asInteger(QStringLiteral("MAXIENTRIES")));
    m_maxRelay->setValue(t.asInteger(QStringLiteral("MAXRENTRIES")));
    m_maxBoth->setValue(t.asInteger(QStringLiteral("MAXIRENTRIES")));
    // Runs last because it reads the meet type combo that was just set.
    updateEventsButton();
}

void TFMeetMainData::writeFields()
{
    // Typed but unfinished date text is taken into each field before its value is read.
    for (DateEdit *d : {m_minDate, m_maxDate, m_ageDate, m_deadline, m_entryTimeDate, m_limitMinDate, m_limitMaxDate})
        d->commitText();
    db::TOxaADOTable &t = m_meets;
    // Writes one field into the row, skipping writes that would only change its stored form.
    auto set = [&t](const char *field, const QVariant &value) {
        const QString name = QString::fromLatin1(field);
        // Fields left as they were keep their stored form (null stays null).
        if (t.value(name) == value && t.isNull(name) == value.isNull())
            return;
        // A null field is not overwritten by 0, 0.0 or an empty text: a null FEECLUB with the
        // field at 0.00 stays null.
        if (t.isNull(name) && (value == QVariant(0) || value == QVariant(QString()) || value == QVariant(0.0)))
            return;
        t.setValue(name, value);
    };
    set("MEETSID", m_number->value());
    set("MINDATE", dateOrNull(m_minDate->value()));
    set("MAXDATE", dateOrNull(m_maxDate->value()));
    set("NAME", m_name->text().trimmed());
    set("PLACE", m_place->text().trimmed());
    set("POOLNAME", m_poolName->text().trimmed());
    set("POOL", m_pool->currentData());
    // With no point tables in the list, IPSYEAR is left as stored.
    if (m_pointTable->currentIndex() >= 0)
        set("IPSYEAR", m_pointTable->currentData());
    set("NATION", m_nation->currentData().toString());
    set("STATE", m_state->currentData().toString());
    set("AGECALCTYPE", m_ageCalc->currentData());
    set("SANCTIONID", m_sanction->text().trimmed());
    set("AGEDATE", dateOrNull(m_ageDate->value()));
    set("DEADLINE", dateOrNull(m_deadline->value()));
    if (m_options.showCupClass && m_cupClass->currentIndex() >= 0)
        set("ScbuZororivTyp", m_cupClass->currentData());
    // The reduced dialog writes only the general page; the row keeps its stored fees and further
    // settings.
    if (!m_options.full)
        return;
    set("FEECLUB", m_feeClub->value());
    set("FEEPERSON", m_feePerson->value());
    set("FEERELAY", m_feeRelayAll->value());
    set("ETIMEDATE", dateOrNull(m_entryTimeDate->value()));
    set("ETIMECORRECTION", m_entryTimeCorrection->value());
    set("LIMITMINDATE", dateOrNull(m_limitMinDate->value()));
    set("LIMITMAXDATE", dateOrNull(m_limitMaxDate->value()));
    set("LIMITCORRECTION", m_limitCorrection->value());
    // The meet type is written only when its row is shown, so a hidden type is never replaced.
    if (m_options.showMeetType)
        set("MEETTYPE", m_meetType->currentData());
    set("MAXIENTRIES", m_maxIndividual->value());
    set("MAXRENTRIES", m_maxRelay->value());
    set("MAXIRENTRIES", m_maxBoth->value());
}

void TFMeetMainData::fillFees()
{
    // The fee texts come from the editor, which may give "?" when the events' fees differ.
    m_feeIndividual->setText(m_editor.feeTexts().individual);
    m_feeRelay->setText(m_editor.feeTexts().relay);
}

void TFMeetMainData::updateEventsButton()
{
    const int type = m_options.showMeetType ? m_meetType->currentData().toInt() : m_meets.asInteger(QStringLiteral("MEETTYPE"));
    // Example: a new meet, or any type other than 0, leaves the button disabled; an existing meet
    // of type 0 enables it.
    m_events->setEnabled(type == 0 && !m_editor.isNewMeet());
}

bool TFMeetMainData::numberIsEditable() const
{
    // True only after a double click has unlocked the number.
    return !m_number->isReadOnly();
}

void TFMeetMainData::applyDayFieldRule()
{
    // The shared rule gets all three days but only the last day and the age day are written back;
    // the first day stays as entered.
    meets::MeetDates d;
    d.minDate = m_minDate->value();
    d.maxDate = m_maxDate->value();
    d.ageDate = m_ageDate->value();
    meets::ApplyDayFieldRule(d);
    m_maxDate->setValue(d.maxDate);
    m_ageDate->setValue(d.ageDate);
}

void TFMeetMainData::followPointTable()
{
    if (m_pointTableChosen)
        return;
    // Day used: the last day if set, else the first day, else today; example: pool 2 with only a
    // first day gives the newest pool 2 table on that day.
    const core::DateValue last = m_maxDate->value().isSet() ? m_maxDate->value() : m_minDate->value();
    const QDate day = last.isSet() ? last.date() : QDate::currentDate();
    const int table = swim::TOxaPointTables::instance().newestTableFor(m_pool->currentData().toInt(), day);
    selectData(m_pointTable, table, QString::number(table));
}

void TFMeetMainData::applyDateDefaults()
{
    // The first day goes in as the basis; only the three dates of "Weiteres" are written back.
    meets::MeetDates d;
    d.minDate = m_minDate->value();
    d.entryTimeDate = m_entryTimeDate->value();
    d.limitMinDate = m_limitMinDate->value();
    d.limitMaxDate = m_limitMaxDate->value();
    meets::ApplyDateDefaults(d);
    m_entryTimeDate->setValue(d.entryTimeDate);
    m_limitMinDate->setValue(d.limitMinDate);
    m_limitMaxDate->setValue(d.limitMaxDate);
}

bool TFMeetMainData::eventFilter(QObject *watched, QEvent *event)
{
    // Only the first double click while locked is handled here; it is consumed so the spin box
    // does not also see it.
    if (event->type() == QEvent::MouseButtonDblClick && m_options.numberEditable && !m_numberUnlocked
        && (watched == m_number || watched->parent() == m_number)) {
        m_numberUnlocked = true;
        m_number->setReadOnly(false);
        m_number->setFocus();
        m_number->selectAll();
        return true;
    }
    return TOxaForm::eventFilter(watched, event);
}

void TFMeetMainData::showEvent(QShowEvent *event)
{
    // The translation on the first show brings the number's hint back; it belongs only to an
    // editable number.
    TOxaForm::showEvent(event);
    // Runs after the base class, whose first-show translation gives the number its hint back.
    if (!m_options.numberEditable)
        m_number->setToolTip(QString());
    // The states by their name in the meet's nation, after the translation of the caption.
    fillStates(m_nation->currentData().toString(), m_state->currentData().toString());
}

// Returns false with the dialog kept open whenever a step fails or the user says no.
bool TFMeetMainData::save()
{
    // A date refused while leaving its field (the click on OK) is reported once more, with the
    // dialog kept open, rather than the field's former date saved unseen.
    for (DateEdit *d : {m_minDate, m_maxDate, m_ageDate, m_deadline, m_entryTimeDate, m_limitMinDate, m_limitMaxDate}) {
        // The dates are checked in the listed order; the first refused one gets the error and
        // stops the save.
        d->commitText();
        if (d->takeRefusal()) {
            showFieldError(d, core::GetText(core::text::InvalidInput));
            return false;
        }
    }
    // The row holds the dialog's values before the editor is asked about the type question and
    // commits.
    writeFields();
    auto question = m_editor.needsTypeQuestion();
    if (!question) {
        // The question itself could not be determined: nothing is committed.
        core::ShowStatusError(question.error().message);
        return false;
    }
    // A yes/no answer of no keeps the dialog open without saving.
    if (*question && !yesNoQuestion(core::GetText(core::text::MeetHasEventsTeam), this))
        return false;
    // The per-start fee texts go in as entered; a failing field name picks the control that shows
    // the message, other errors go to the error line.
    const core::Status st = m_editor.commit(m_feeIndividual->text(), m_feeRelay->text());
    if (!st) {
        const QString &field = st.error().field;
        if (field == meets::MeetEditor::numberField)
            showFieldError(m_number, st.error().message);
        else if (field == meets::MeetEditor::feeField || field == meets::MeetEditor::relayFeeField)
            showFieldError(field == meets::MeetEditor::feeField ? m_feeIndividual : m_feeRelay, st.error().message);
        else
            core::ShowStatusError(st.error().message);
        return false;
    }
    return true;
}

void TFMeetMainData::accept()
{
    // The dialog closes only when saving succeeded.
    if (save())
        TOxaForm::accept();
}

void TFMeetMainData::reject()
{
    // The editor is cancelled before the base class closes the dialog, discarding the row's
    // changes.
    m_editor.cancel();
    TOxaForm::reject();
}

void TFMeetMainData::showEventsWindow()
{
    // The events window always works on a saved meet.
    if (!save())
        return;
    // With a course filter on the panel, the saved meet may have left the panel's list; the
    // events window works on the panel's current meet.
    if (m_dm.currentMeetId() != m_editor.numberAtOpening()) {
        TOxaForm::accept();
        return;
    }
    // Nothing is opened when no handler was set.
    if (openEvents)
        openEvents();
    // Back to editing the meet, with what the events window changed: its sessions and events
    // are written and closed again, and the fee texts read again.
    m_meets.edit();
    if (core::Status st = m_editor.begin(m_options.full); !st) {
        // The meet itself is saved; editing on could leave rows behind (see the constructor).
        core::ShowStatusError(st.error().message);
        reject();
        return;
    }
    // The reloaded fields and fees are marked unchanged, so the discard question does not fire for
    // them.
    loadFields();
    fillFees();
    markUnchanged();
}

int TFMeetMainData::run()
{
    // Set by the constructor when begin failed; the editor is cancelled and the dialog never
    // shown.
    if (m_openingFailed) {
        m_editor.cancel();
        return QDialog::Rejected;
    }
    const int result = exec();
    // finish runs after either result; its error is only shown, the exec result is returned
    // unchanged.
    if (core::Status st = m_editor.finish(); !st)
        core::ShowStatusError(st.error().message);
    return result;
}

} // namespace zirmel::ui
