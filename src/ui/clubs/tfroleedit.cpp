// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/clubs/tfroleedit.h"

#include "core/language.h"
#include "core/statusline.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "ui/common/formfields.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zirmel::ui {

// Builds the form, then opens a record of the roles table: with isNew a new record is appended,
// otherwise the current record is put into edit. m_started records whether that worked. save,
// reject and the destructor touch the table only when it is set.
TFRoleEdit::TFRoleEdit(db::TDmoClub &dm, bool isNew, QWidget *parent) : TOxaForm(parent), m_dm(dm), m_isNew(isNew)
{
    setObjectName(QStringLiteral("FRoleEdit"));
    setWindowTitle(QStringLiteral("Funktion") + (isNew ? core::GetText(core::text::NewSuffix) : QString()));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    m_code = fields::lineEdit("ECode", 255, this);
    fields::keepUpperCase(m_code);
    // The form filters its own code field, so eventFilter can report an empty code as soon as
    // focus leaves it.
    m_code->installEventFilter(this);
    m_name = fields::lineEdit("EName", 255, this);
    m_sort = new QSpinBox(this);
    m_sort->setObjectName(QStringLiteral("ESortCode"));
    // Sort codes are limited to the range -32000 to 32000.
    m_sort->setRange(-32000, 32000);
    form->addRow(fields::label("LblCode", QStringLiteral("&Code:"), m_code), m_code);
    form->addRow(fields::label("LblName", QStringLiteral("&Bezeichnung:"), m_name), m_name);
    form->addRow(fields::label("LblSortCode", QStringLiteral("&Sortierung:"), m_sort), m_sort);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFRoleEdit::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFRoleEdit::reject);

    db::TOxaADOTable &roles = m_dm.TblRoles();
    if (isNew) {
        // append is tried only on an open table. A closed table or a failed append leaves
        // m_started false, so the fields stay empty and save returns false.
        m_started = roles.isOpen() && roles.append().ok();
        if (!m_started)
            core::ShowStatusError(core::GetText(core::text::NewRecordCannotBeCreated));
    } else {
        // A closed or empty table has no record to edit, so edit() is skipped and only the error
        // is shown.
        m_started = roles.isOpen() && !roles.isEmpty();
        if (m_started)
            roles.edit();
        else
            core::ShowStatusError(core::GetText(core::text::RecordCannotBeEdited));
    }
    // The fields show the values of the record just appended or put into edit.
    if (m_started) {
        m_code->setText(roles.asString(QStringLiteral("CODE")));
        m_name->setText(roles.asString(QStringLiteral("NAME")));
        m_sort->setValue(roles.asInteger(QStringLiteral("SORTCODE")));
    }
}

TFRoleEdit::~TFRoleEdit()
{
    // If the dialog is destroyed while the roles table is in any state other than Browse, the
    // pending insert or edit is cancelled, so the table is not left mid-edit.
    if (m_started && m_dm.TblRoles().state() != db::DataSet::Browse)
        m_dm.TblRoles().cancel();
}

bool TFRoleEdit::eventFilter(QObject *watched, QEvent *event)
{
    // An empty code is reported as soon as the field is left.
    if (watched == m_code && event->type() == QEvent::FocusOut && m_code->text().trimmed().isEmpty() && isVisible())
        core::ShowStatusError(core::GetText(core::text::InvalidInput));
    // The event is always passed on, so leaving the field still takes effect while the error is
    // shown.
    return TOxaForm::eventFilter(watched, event);
}

bool TFRoleEdit::save()
{
    if (!m_started)
        return false;
    // The code is upper-cased again before it is stored. keepUpperCase reacts only to textEdited,
    // so text put in by setText, as the constructor does, is not converted.
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        core::ShowStatusError(core::GetText(core::text::InvalidInput));
        m_code->setFocus();
        return false;
    }
    db::TOxaADOTable &roles = m_dm.TblRoles();
    roles.setValue(QStringLiteral("CODE"), code.toUpper());
    roles.setValue(QStringLiteral("NAME"), m_name->text());
    roles.setValue(QStringLiteral("SORTCODE"), m_sort->value());
    // A failed post leaves the record in edit and the dialog open. The status's error message is
    // appended after the text that fits new or existing records.
    if (core::Status st = roles.post(); !st) {
        core::ShowStatusError(core::GetText(m_isNew ? core::text::NewRecordCannotBeCreated : core::text::RecordCannotBeEdited) + u' ' + st.error().message);
        return false;
    }
    return true;
}

void TFRoleEdit::accept()
{
    // The dialog closes only after a successful post; otherwise it stays open with the entered
    // values.
    if (save())
        TOxaForm::accept();
}

void TFRoleEdit::reject()
{
    // Discards the appended or edited record before the dialog closes with Rejected.
    if (m_started)
        m_dm.TblRoles().cancel();
    TOxaForm::reject();
}

} // namespace zirmel::ui
