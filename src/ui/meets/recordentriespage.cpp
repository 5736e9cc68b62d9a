// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/recordentriespage.h"

#include "ui/core/uiservices.h"
#include "ui/meets/dateedit.h"
#include "ui/reports/labelledrow.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zirmel::ui {

RecordEntriesPage::RecordEntriesPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TsRecords"));
    auto *layout = new QVBoxLayout(this);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("CLBRecords"));
    layout->addWidget(m_list, 1);
    auto *form = new QFormLayout;
    m_approved = new DateEdit;
    m_approved->setObjectName(QStringLiteral("EdtApproved"));
    m_comment = new QLineEdit;
    m_comment->setObjectName(QStringLiteral("EdtComment"));
    addLabelledRow(form, QStringLiteral("LblApproved"), QStringLiteral("Datum Kontrolle / Bestätigung:"), m_approved);
    addLabelledRow(form, QStringLiteral("LblComment"), QStringLiteral("Kommentar:"), m_comment);
    layout->addLayout(form);

    // keepDetails must run before m_row changes: it stores the date and comment into the row being
    // left, then the fields are refilled from the new row.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        keepDetails();
        m_row = row;
        const bool valid = row >= 0 && row < m_entries.size();
        // Row -1, which the list reports after it is cleared, empties both fields.
        m_approved->setValue(valid ? m_entries[row].approved : core::DateValue());
        m_comment->setText(valid ? m_entries[row].comment : QString());
    });
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const int row = m_list->row(item);
        if (row < 0 || row >= m_entries.size())
            return;
        meets::RecordEntry &e = m_entries[row];
        e.checked = item->checkState() == Qt::Checked;
        // Ticking an entry that has no approval date gives it today's date; an existing date is
        // kept.
        if (e.checked && !e.approved.isSet())
            e.approved = core::DateValue::today();
    });
}

void RecordEntriesPage::reset(bool readOnly)
{
    // With m_loaded false, the next load reads the lists again.
    m_loaded = false;
    m_readOnly = readOnly;
    m_entries.clear();
    m_row = -1;
    m_list->clear();
}

bool RecordEntriesPage::load(db::TDmoClub &dm, int id, bool relay)
{
    // Reads once per opening, so later visits to the page keep what was ticked and typed.
    if (m_loaded)
        return true;
    auto entries = meets::ReadRecordEntries(dm, id, relay);
    // On failure m_loaded stays false, so the next visit to the page tries again.
    if (!entries) {
        warningBox(entries.error().message, window());
        return false;
    }
    m_entries = *entries;
    m_loaded = true;
    // With signals blocked, filling the list triggers neither itemChanged, which would set dates,
    // nor currentRowChanged, which would run keepDetails with an old row.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const meets::RecordEntry &e : std::as_const(m_entries)) {
        auto *item = new QListWidgetItem(e.listName, m_list);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (!m_readOnly)
            flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        item->setCheckState(e.checked ? Qt::Checked : Qt::Unchecked);
    }
    m_approved->setEnabled(!m_readOnly);
    m_comment->setReadOnly(m_readOnly);
    // No row is current after clear, so keepDetails changes nothing until the user picks an entry.
    m_row = -1;
    return true;
}

QList<meets::RecordEntry> RecordEntriesPage::entries()
{
    // Stores the fields of the current entry first, so a date or comment still being typed is
    // included.
    keepDetails();
    return m_entries;
}

void RecordEntriesPage::keepDetails()
{
    if (m_readOnly || m_row < 0 || m_row >= m_entries.size())
        return;
    // commitText takes a date that is still being typed; a text that is not a date falls back to
    // the last date.
    m_approved->commitText();
    m_entries[m_row].approved = m_approved->value();
    m_entries[m_row].comment = m_comment->text();
}

} // namespace zirmel::ui
