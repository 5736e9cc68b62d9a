// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tfmeetselect.h"

#include "core/language.h"
#include "core/statusline.h"
#include "core/textids.h"
#include "db/dmoclub.h"
#include "ui/meets/tfmeetbrowse.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zirmel::ui {

// Builds the number field with its lookup button, the meet label and OK/Cancel, installs the
// default list picker and only then shows the initial meet, so the label is filled from the start.
TFMeetSelect::TFMeetSelect(db::TDmoClub &dm, int initialId, QWidget *parent) : TOxaForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FMeetSelect"));
    setWindowTitle(QStringLiteral("Veranstaltung wählen"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Veranstaltung - &Nr.:"));
    caption->setObjectName(QStringLiteral("LblNumber"));
    m_number = new QSpinBox;
    m_number->setObjectName(QStringLiteral("ENumber"));
    // Any non-negative id can be typed. 0 stands for no meet, and accept() turns it away, so the
    // dialog may open on 0 but cannot be confirmed with it.
    m_number->setRange(0, 2147483647);
    m_number->setButtonSymbols(QAbstractSpinBox::NoButtons);
    caption->setBuddy(m_number);
    auto *find = new QPushButton(QStringLiteral("..."));
    find->setObjectName(QStringLiteral("BtnLookup"));
    find->setAutoDefault(false);
    find->setToolTip(QStringLiteral("Veranstaltung aus der Liste wählen"));
    row->addWidget(caption);
    row->addWidget(m_number, 1);
    row->addWidget(find);
    layout->addLayout(row);
    m_label = new QLabel;
    m_label->setObjectName(QStringLiteral("LblMeet"));
    m_label->setMinimumWidth(320);
    layout->addWidget(m_label);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("ButtonBox"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFMeetSelect::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TFMeetSelect::reject);
    connect(find, &QPushButton::clicked, this, &TFMeetSelect::lookup);
    // The label follows every change of the number, whether it was typed, picked from the list or
    // set through setMeetId().
    connect(m_number, &QSpinBox::valueChanged, this, &TFMeetSelect::updateLabel);

    // The default picker opens the meet list with its new, edit and delete buttons hidden, so it
    // can only pick. Cancelling it yields nullopt and leaves the typed number as it was.
    pickFromList = [this](int typed) -> std::optional<int> {
        db::TOxaADOTable &meets = m_dm.TblMeetsShow();
        TFMeetBrowse list(m_dm, nullptr, this);
        list.setNumberOrder(false);
        for (const char *name : {"BtnNew", "BtnEdit", "BtnDelete"})
            if (QPushButton *b = list.button(QString::fromLatin1(name)))
                b->hide();
        // The list opens positioned on the typed meet. When that number is not found (0, for
        // example), it falls back to the first meet.
        if (!meets.locate(QStringLiteral("MEETSID"), typed))
            meets.first();
        const std::optional<QString> picked = list.pickOne();
        if (!picked)
            return std::nullopt;
        return picked->toInt();
    };
    // Goes through setMeetId(), so a negative initial id becomes 0 and the label is filled.
    setMeetId(initialId);
}

int TFMeetSelect::choose(db::TDmoClub &dm, int initialId, QWidget *parent)
{
    db::TOxaADOTable &meets = dm.TblMeetsShow();
    // The meet table's context is pushed only when the table is open and the push succeeds. The
    // same flag decides the pop, so every pop has a matching push.
    const bool keep = meets.isOpen() && meets.PushContext().ok();
    int result = -1;
    {
        // The dialog lives in its own block, so it is destroyed before the context is popped. Any
        // repositioning done by the lookup list is undone afterwards.
        TFMeetSelect dialog(dm, initialId, parent);
        if (dialog.exec() == QDialog::Accepted)
            result = dialog.meetId();
    }
    if (keep)
        (void)meets.PopContext();
    return result;
}

int TFMeetSelect::meetId() const
{
    return m_number->value();
}

void TFMeetSelect::setMeetId(int id)
{
    // Negative ids are clamped to 0 to stay inside the spin box range.
    m_number->setValue(std::max(0, id));
    // QSpinBox emits valueChanged only when the value actually changes, so setting the same id
    // again would not refresh the label without this explicit call.
    updateLabel();
}

void TFMeetSelect::updateLabel()
{
    const db::TOxaADOTable &meets = m_dm.TblMeetsShow();
    QList<QVariant> row;
    // The label shows the meet's PlaceDatePoolDisplay and the tooltip its NAME. Both are cleared
    // when the table is closed or the id is unknown.
    if (meets.isOpen() && meets.lookupRow(QStringLiteral("MEETSID"), {m_number->value()}, &row)) {
        m_label->setText(row.value(meets.fieldIndex(QStringLiteral("PlaceDatePoolDisplay"))).toString());
        m_label->setToolTip(row.value(meets.fieldIndex(QStringLiteral("NAME"))).toString());
    } else {
        m_label->clear();
        m_label->setToolTip(QString());
    }
}

void TFMeetSelect::lookup()
{
    // Without a picker the button does nothing.
    if (!pickFromList)
        return;
    if (const std::optional<int> picked = pickFromList(m_number->value()))
        setMeetId(*picked);
}

void TFMeetSelect::accept()
{
    QList<QVariant> row;
    const db::TOxaADOTable &meets = m_dm.TblMeetsShow();
    // A number of 0 or less, a closed meet table or an unknown id keeps the dialog open. The error
    // goes to the status line and the focus returns to the number field.
    if (m_number->value() <= 0 || !meets.isOpen() || !meets.lookupRow(QStringLiteral("MEETSID"), {m_number->value()}, &row)) {
        core::ShowStatusError(core::GetText(core::text::UnknownMeetNumber));
        m_number->setFocus();
        return;
    }
    TOxaForm::accept();
}

} // namespace zirmel::ui
