// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/clubs/tfclubedit.h"

#include "core/language.h"
#include "core/statusline.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "swim/nationregions.h"
#include "ui/common/formfields.h"
#include "ui/core/uiservices.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace zirmel::ui {

namespace {

void fillChoices(QComboBox *box, const QList<swim::TNationRegions::Choice> &choices)
{
    // The typed text is saved before the items are replaced and put back afterwards, so refilling
    // the list never loses what the user entered.
    const QString text = box->currentText();
    // Signals are blocked while clearing, so a refill does not fire currentTextChanged; on the
    // nation box that signal would refill the regions halfway through.
    const QSignalBlocker block(box);
    box->clear();
    for (const auto &c : choices)
        box->addItem(c.display, c.code);
    box->setEditText(text);
}

bool inChoices(const QList<swim::TNationRegions::Choice> &choices, const QString &code)
{
    for (const auto &c : choices)
        if (c.code.compare(code, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

TFClubEdit::TFClubEdit(db::TDmoClub &dm, bool isNew, QWidget *parent) : TOxaForm(parent), m_dm(dm), m_isNew(isNew)
{
    setObjectName(QStringLiteral("FClubEdit"));
    setWindowTitle(QStringLiteral("Verein") + (isNew ? core::GetText(core::text::NewSuffix) : QString()));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    m_code = fields::lineEdit("ECode", 255, this);
    // The code field takes up to 255 characters and is kept in upper case as typed; save
    // upper-cases it once more before storing.
    fields::keepUpperCase(m_code);
    m_name = fields::lineEdit("EName", 255, this);
    m_shortName = fields::lineEdit("EShortName", 255, this);
    m_nation = fields::codeCombo("CBNation", this);
    m_lsc = fields::codeCombo("CBLsc", this);
    form->addRow(fields::label("LblCode", QStringLiteral("&Code:"), m_code), m_code);
    form->addRow(fields::label("LblName", QStringLiteral("&Name:"), m_name), m_name);
    form->addRow(fields::label("LblShortName", QStringLiteral("&Kurzname:"), m_shortName), m_shortName);
    form->addRow(fields::label("LblNation", QStringLiteral("N&ation:"), m_nation), m_nation);
    form->addRow(fields::label("LblLsc", QStringLiteral("&Region:"), m_lsc), m_lsc);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFClubEdit::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFClubEdit::reject);
    fillChoices(m_nation, swim::TNationRegions::instance().FillNations());
    // The region list is rebuilt on every change of the nation text, so it always belongs to the
    // nation currently shown.
    connect(m_nation, &QComboBox::currentTextChanged, this, [this] { fillRegions(); });

    db::TOxaADOTable &clubs = m_dm.TblClubs();
    if (isNew) {
        // A new row is appended only on an open table; when append fails m_started stays false, so
        // the browse skips exec and neither the destructor nor reject cancels anything.
        m_started = clubs.isOpen() && clubs.append().ok();
        if (!m_started)
            core::ShowStatusError(core::GetText(core::text::NewRecordCannotBeCreated));
    } else {
        // Editing needs an open table with a current row; the row is put into edit mode only then.
        m_started = clubs.isOpen() && !clubs.isEmpty();
        if (m_started)
            clubs.edit();
        else
            core::ShowStatusError(core::GetText(core::text::RecordCannotBeEdited));
    }
    if (m_started) {
        m_code->setText(clubs.asString(QStringLiteral("CODE")));
        m_name->setText(clubs.asString(QStringLiteral("NAME")));
        m_shortName->setText(clubs.asString(QStringLiteral("SHORTNAME")));
        m_nation->setEditText(clubs.asString(QStringLiteral("NATION")));
        // Regions are filled for the club's nation before the region text is set, so the region
        // list matches the loaded nation from the start.
        fillRegions();
        m_lsc->setEditText(clubs.asString(QStringLiteral("LSC")));
    }
}

TFClubEdit::~TFClubEdit()
{
    // Closing the window any other way than OK drops the changes.
    db::TOxaADOTable &clubs = m_dm.TblClubs();
    // An insert or edit still pending when the dialog is destroyed is cancelled; after a
    // successful post the table is back in Browse, so nothing saved is undone.
    if (m_started && clubs.state() != db::DataSet::Browse)
        clubs.cancel();
}

void TFClubEdit::fillRegions()
{
    fillChoices(m_lsc, swim::TNationRegions::instance().FillRegions(fields::codeOf(m_nation)));
}

bool TFClubEdit::save()
{
    // Without a started row there is nothing to post, so OK does nothing.
    if (!m_started)
        return false;
    const QString code = m_code->text().trimmed();
    // A code of only spaces is trimmed to empty and refused, with focus sent back to the code
    // field.
    if (code.isEmpty()) {
        core::ShowStatusError(core::GetText(core::text::InvalidInput));
        m_code->setFocus();
        return false;
    }
    swim::TNationRegions &regions = swim::TNationRegions::instance();
    const QString nation = fields::codeOf(m_nation);
    // An empty nation is allowed; a non-empty one must have a known name, otherwise the error is
    // shown and focus moves to the nation box.
    if (!nation.isEmpty() && regions.NationName(nation).isEmpty()) {
        core::ShowStatusError(core::GetText(core::text::UnknownCountryCode));
        m_nation->setFocus();
        return false;
    }
    const QString lsc = fields::codeOf(m_lsc);
    // An empty region passes; a region not among the nation's regions passes only when the user
    // answers yes, and a no returns focus to the region box.
    if (!lsc.isEmpty() && !inChoices(regions.FillRegions(nation), lsc) && !yesNoQuestion(core::GetText(core::text::RegionNotListed), this)) {
        m_lsc->setFocus();
        return false;
    }
    db::TOxaADOTable &clubs = m_dm.TblClubs();
    clubs.setValue(QStringLiteral("CODE"), code.toUpper());
    clubs.setValue(QStringLiteral("NAME"), m_name->text());
    clubs.setValue(QStringLiteral("SHORTNAME"), m_shortName->text());
    clubs.setValue(QStringLiteral("NATION"), nation);
    clubs.setValue(QStringLiteral("LSC"), lsc);
    // A failed post leaves the row in edit mode and the dialog open, so the user can correct the
    // input and press OK again; the message joins the mode text and the table's error.
    if (core::Status st = clubs.post(); !st) {
        core::ShowStatusError(core::GetText(m_isNew ? core::text::NewRecordCannotBeCreated : core::text::RecordCannotBeEdited) + u' ' + st.error().message);
        return false;
    }
    // Caches are dropped only after a post that worked, so data built from the club table is read
    // again next time.
    m_dm.dropCaches();
    return true;
}

void TFClubEdit::accept()
{
    if (save())
        TOxaForm::accept();
}

void TFClubEdit::reject()
{
    // Cancel is sent only when the constructor actually started an insert or edit.
    if (m_started)
        m_dm.TblClubs().cancel();
    TOxaForm::reject();
}

} // namespace zirmel::ui
