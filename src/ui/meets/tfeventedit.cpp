// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tfeventedit.h"

#include "core/language.h"
#include "core/oxacontainers.h"
#include "core/statusline.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "meets/sessionrules.h"
#include "swim/swimcodes.h"
#include "ui/common/formfields.h"
#include "ui/core/controls.h"
#include "ui/swim/timeedit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zirmel::ui {

using fields::label;
using fields::named;

namespace {

// Selects the item whose data equals the given code. Example: code 7 missing from the list adds an
// item "7" and selects it; code 0 missing gives index -1, so the box shows no selection.
void selectData(QComboBox *box, const QVariant &data)
{
    int i = box->findData(data);
    // A stored code the list lacks is shown as it is; 0 is "none", not a "0" to choose.
    if (i < 0 && data.isValid() && data.toInt() != 0) {
        box->addItem(data.toString(), data);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

// The courses whose qualifying times are edited here (course 4 is kept, not edited).
constexpr int limitPools = 4;

} // namespace

// The form asks before discarding changes; the controls are built once here, and prepare() fills
// the session list for each use.
TFEventEdit::TFEventEdit(db::TDmoClub &dm, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FEventEdit"));
    setWindowTitle(QStringLiteral("Wettkampf bearbeiten"));
    setAsksBeforeDiscarding(true);
    buildControls();
}

void TFEventEdit::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_session = named(new QComboBox, QStringLiteral("CBSession"));
    m_number = named(new QSpinBox, QStringLiteral("ENumb"));
    m_number->setRange(0, 9999);
    m_round = named(new QComboBox, QStringLiteral("CBEventTyp"));
    // Round codes 0 to 3 are the item data, so the stored EVENTTYP selects its item directly.
    for (int round = 0; round <= 3; ++round)
        m_round->addItem(swim::EventRoundName(round), round);
    m_style = named(new QComboBox, QStringLiteral("CBStyle"));
    // Each style item carries the style number as its data; that number is what STYLESID stores
    // and what styleChosen looks up.
    const core::TOxaStringList styles = m_dm.StyleChoices(true, true, false);
    for (int i = 0; i < styles.count(); ++i)
        m_style->addItem(styles.at(i), styles.numberAt(i));
    connect(m_style, &QComboBox::activated, this, &TFEventEdit::styleChosen);
    m_sex = named(new QComboBox, QStringLiteral("CBSex"));
    for (int sex : {int(swim::Men), int(swim::Women), int(swim::Mixed)})
        m_sex->addItem(swim::SexName(sex), sex);
    m_minAge = named(new QSpinBox, QStringLiteral("EMinAge"));
    m_maxAge = named(new QSpinBox, QStringLiteral("EMaxAge"));
    for (QSpinBox *s : {m_minAge, m_maxAge})
        s->setRange(0, 999);
    m_ageCalc = named(new QComboBox, QStringLiteral("CBAgeCalcType"));
    // The age-calculation code is the list index, so item i stands for stored code i.
    const QStringList ageTypes = swim::RelayAgeCalcTypeNames();
    for (int i = 0; i < ageTypes.size(); ++i)
        m_ageCalc->addItem(ageTypes.at(i), i);
    m_fee = named(new MoneySpinBox, QStringLiteral("EFee"));
    m_fee->setRange(0, 99999.99);
    m_fee->setDecimals(2);

    form->addRow(label(QStringLiteral("LblSession"), QStringLiteral("&Abschnitt:"), m_session), m_session);
    form->addRow(label(QStringLiteral("LblNumb"), QStringLiteral("&Nummer:"), m_number), m_number);
    form->addRow(label(QStringLiteral("LblEventTyp"), QStringLiteral("&Lauf:"), m_round), m_round);
    form->addRow(label(QStringLiteral("LblStyle"), QStringLiteral("&Schwimmart:"), m_style), m_style);
    form->addRow(label(QStringLiteral("LblSex"), QStringLiteral("&Geschlecht:"), m_sex), m_sex);
    auto *ages = new QHBoxLayout;
    ages->addWidget(m_minAge);
    ages->addWidget(label(QStringLiteral("LblMaxAge"), QStringLiteral("b&is"), m_maxAge));
    ages->addWidget(m_maxAge);
    ages->addStretch(1);
    form->addRow(label(QStringLiteral("LblMinAge"), QStringLiteral("Al&ter von:"), m_minAge), ages);
    form->addRow(label(QStringLiteral("LblAgeCalcType"), QStringLiteral("Alters&berechnung:"), m_ageCalc), m_ageCalc);
    form->addRow(label(QStringLiteral("LblFee"), QStringLiteral("Start&geld:"), m_fee), m_fee);
    layout->addLayout(form);

    auto *limits = named(new QGroupBox(QStringLiteral("Limiten")), QStringLiteral("GrpLimits"));
    auto *grid = new QGridLayout(limits);
    grid->addWidget(named(new QLabel(QStringLiteral("schneller als")), QStringLiteral("LblLimitMax")), 0, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("langsamer als")), QStringLiteral("LblLimitMin")), 0, 2);
    // One grid row per course 0 to 3, below the heading row 0; the fields are named ELimitMax0 to
    // ELimitMax3 and ELimitMin0 to ELimitMin3.
    for (int pool = 0; pool < limitPools; ++pool) {
        grid->addWidget(named(new QLabel(swim::PoolShortText(pool)), QStringLiteral("LblPool%1").arg(pool)), pool + 1, 0);
        m_faster[pool] = named(new TimeEdit, QStringLiteral("ELimitMax%1").arg(pool));
        m_slower[pool] = named(new TimeEdit, QStringLiteral("ELimitMin%1").arg(pool));
        grid->addWidget(m_faster[pool], pool + 1, 1);
        grid->addWidget(m_slower[pool], pool + 1, 2);
    }
    layout->addWidget(limits);

    auto *bottom = new QHBoxLayout;
    auto *prior = named(new QPushButton(QStringLiteral("<")), QStringLiteral("BtnPrior"));
    prior->setToolTip(QStringLiteral("Vorheriger Wettkampf (Bild auf)"));
    auto *next = named(new QPushButton(QStringLiteral(">")), QStringLiteral("BtnNext"));
    next->setToolTip(QStringLiteral("Nächster Wettkampf (Bild ab)"));
    for (QPushButton *b : {prior, next}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    connect(prior, &QPushButton::clicked, this, [this] { moveBy(-1); });
    connect(next, &QPushButton::clicked, this, [this] { moveBy(1); });
    // Page Up and Page Down step through the events wherever the focus is.
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this, [this] { moveBy(-1); });
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this, [this] { moveBy(1); });
    bottom->addStretch(1);
    auto *buttons = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel), QStringLiteral("ButtonBox"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    // Only Cancel gets a German text here; OK keeps the text the button box gives it.
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFEventEdit::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFEventEdit::reject);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
}

// Gives the faster-than or slower-than field of a course; any pool outside 0 to 3, for example 4,
// yields nullptr.
TimeEdit *TFEventEdit::limitField(int pool, bool fasterThan) const
{
    if (pool < 0 || pool >= limitPools)
        return nullptr;
    return fasterThan ? m_faster[std::size_t(pool)] : m_slower[std::size_t(pool)];
}

void TFEventEdit::prepare()
{
    // Sessions with a day outside the meet are put into it first, so that the choice shows
    // only days of the meet.
    const db::TOxaADOTable &meets = m_dm.TblMeets();
    db::TOxaADOClientDataSet &sessions = m_dm.CDSetSessions();
    // A failed clamp is reported but does not stop the dialog; the session list is then built from
    // the days as they are.
    if (auto n = meets::ClampSessionDays(sessions, meets.asDateTime(QStringLiteral("MINDATE")),
                                         meets.asDateTime(QStringLiteral("MAXDATE")));
        !n)
        core::ShowStatusError(n.error().message);
    // The clamped days are written before the list is built, so the list and the database agree.
    if (sessions.isOpen())
        if (core::Status st = sessions.ApplyUpdates(0); !st)
            core::ShowStatusError(st.error().message);
    m_session->clear();
    // The "-" item with data 0 comes first, so an event with session 0 shows "-" instead of no
    // selection.
    m_session->addItem(QStringLiteral("-"), 0);
    const int numb = sessions.fieldIndex(QStringLiteral("NUMB"));
    const int display = sessions.fieldIndex(QStringLiteral("NameDisplay"));
    for (int row = 0; sessions.isOpen() && row < sessions.recordCount(); ++row)
        m_session->addItem(sessions.valueAt(row, display).toString(), sessions.valueAt(row, numb));
    // With no sessions besides "-", the choice is disabled.
    m_session->setEnabled(m_session->count() > 1);
}

int TFEventEdit::newEvent()
{
    // The suffix is kept so showEvent can add it again after the caption is translated.
    m_suffix = QStringLiteral(" - ") + core::GetText(core::text::New);
    setWindowTitle(windowTitle() + m_suffix);
    prepare();
    db::TOxaADOClientDataSet &events = m_dm.CDSetEvents();
    // When no row can be inserted, the dialog is never shown and the call returns Rejected.
    if (core::Status st = events.insert(); !st) {
        core::ShowStatusError(core::GetText(core::text::NewRecordCannotBeCreated) + u' ' + st.error().message);
        return QDialog::Rejected;
    }
    // A new event: the next free number, the meet's only session, no style until one is chosen.
    events.setValue(QStringLiteral("NUMB"), meets::NextEventNumber(events));
    // The session is filled in from the sessions dataset by OnlySessionNumber before the fields
    // are loaded.
    events.setValue(QStringLiteral("SESSIONNUMB"), meets::OnlySessionNumber(m_dm.CDSetSessions()));
    loadFields();
    return exec();
}

int TFEventEdit::editEvent()
{
    db::TOxaADOClientDataSet &events = m_dm.CDSetEvents();
    // With no current event there is nothing to edit, and the dialog is not shown.
    if (!events.isOpen() || events.isEmpty())
        return QDialog::Rejected;
    prepare();
    // The current row is put into edit state before the fields are read; reject() cancels this,
    // store() posts it.
    events.edit();
    loadFields();
    return exec();
}

// An empty or closed dataset counts as success; otherwise the current row is deleted and written
// at once.
core::Status TFEventEdit::deleteEvent(db::TDmoClub &dm)
{
    db::TOxaADOClientDataSet &events = dm.CDSetEvents();
    if (!events.isOpen() || events.isEmpty())
        return {};
    if (core::Status st = events.deleteRecord(); !st)
        return st;
    return events.ApplyUpdates(0);
}

// Copies the current event row into the controls; it runs for new and edited rows and after each
// step with Page Up or Page Down.
void TFEventEdit::loadFields()
{
    const db::TOxaADOClientDataSet &e = m_dm.CDSetEvents();
    selectData(m_session, e.asInteger(QStringLiteral("SESSIONNUMB")));
    m_number->setValue(e.asInteger(QStringLiteral("NUMB")));
    selectData(m_round, e.asInteger(QStringLiteral("EVENTTYP")));
    selectData(m_style, e.asInteger(QStringLiteral("STYLESID")));
    selectData(m_sex, e.asInteger(QStringLiteral("SEX")));
    m_minAge->setValue(e.asInteger(QStringLiteral("MINAGE")));
    // A null maximum age shows as 99; that value is written back by writeFields, so saving stores
    // 99 instead of null.
    m_maxAge->setValue(e.isNull(QStringLiteral("MAXAGE")) ? 99 : e.asInteger(QStringLiteral("MAXAGE")));
    selectData(m_ageCalc, e.asInteger(QStringLiteral("AGECALCTYPE")));
    m_fee->setValue(e.asFloat(QStringLiteral("FEE")));
    for (int pool = 0; pool < limitPools; ++pool) {
        m_faster[std::size_t(pool)]->setValue(e.asInteger(QStringLiteral("LIMITMAX%1").arg(pool)));
        m_slower[std::size_t(pool)]->setValue(e.asInteger(QStringLiteral("LIMITMIN%1").arg(pool)));
    }
    // Called last so the age-calculation field is enabled to match the loaded style.
    styleChosen();
}

// A style with a relay count above 0 is a relay; for any other style the age calculation is locked
// to index 0.
void TFEventEdit::styleChosen()
{
    const bool relay = m_dm.StyleInfo(m_style->currentData().toInt()).relayCount > 0;
    m_ageCalc->setEnabled(relay);
    if (!relay && m_ageCalc->currentIndex() != 0)
        m_ageCalc->setCurrentIndex(0);
}

void TFEventEdit::writeFields()
{
    db::TOxaADOClientDataSet &e = m_dm.CDSetEvents();
    // Running styleChosen first makes a non-relay event store AGECALCTYPE 0 whatever the box
    // showed.
    styleChosen();
    // An empty session choice gives invalid data, read as 0; the max keeps the stored number at 0
    // or above.
    e.setValue(QStringLiteral("SESSIONNUMB"), std::max(0, m_session->currentData().toInt()));
    e.setValue(QStringLiteral("NUMB"), m_number->value());
    e.setValue(QStringLiteral("EVENTTYP"), m_round->currentData().toInt());
    e.setValue(QStringLiteral("STYLESID"), m_style->currentData().toInt());
    e.setValue(QStringLiteral("SEX"), m_sex->currentData().toInt());
    e.setValue(QStringLiteral("MINAGE"), m_minAge->value());
    e.setValue(QStringLiteral("MAXAGE"), m_maxAge->value());
    e.setValue(QStringLiteral("AGECALCTYPE"), m_ageCalc->currentData().toInt());
    e.setValue(QStringLiteral("FEE"), m_fee->value());
    for (int pool = 0; pool < limitPools; ++pool) {
        e.setValue(QStringLiteral("LIMITMAX%1").arg(pool), m_faster[std::size_t(pool)]->value());
        e.setValue(QStringLiteral("LIMITMIN%1").arg(pool), m_slower[std::size_t(pool)]->value());
    }
}

// Posts the row and writes it to the database; on either failure the row goes back into edit state
// so the user can correct it, and false keeps the dialog open.
bool TFEventEdit::store()
{
    db::TOxaADOClientDataSet &e = m_dm.CDSetEvents();
    if (!e.isOpen())
        return false;
    writeFields();
    core::Status st = e.post();
    if (st)
        st = e.ApplyUpdates(0);
    if (!st) {
        core::ShowStatusError(st.error().message);
        e.edit();
        return false;
    }
    return true;
}

// Moving saves the current event first; when saving fails the dialog stays on the same event.
bool TFEventEdit::moveBy(int step)
{
    if (!store())
        return false;
    db::TOxaADOClientDataSet &e = m_dm.CDSetEvents();
    if (step < 0)
        e.prior();
    else
        e.next();
    // The newly current row is put into edit state and loaded, so the next store() writes that
    // row.
    e.edit();
    loadFields();
    return true;
}

void TFEventEdit::accept()
{
    // The dialog closes only after a successful save.
    if (store())
        TOxaForm::accept();
}

void TFEventEdit::reject()
{
    // Cancel drops the pending insert or edit of the current row before closing.
    m_dm.CDSetEvents().cancel();
    TOxaForm::reject();
}

void TFEventEdit::showEvent(QShowEvent *event)
{
    // The caption comes translated when the window is first shown; " - New" follows it.
    TOxaForm::showEvent(event);
    // As in the browse, the check keeps the suffix from being added twice when the window is shown
    // again.
    if (!m_suffix.isEmpty() && !windowTitle().endsWith(m_suffix))
        setWindowTitle(windowTitle() + m_suffix);
}

} // namespace zirmel::ui
