// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/meets/tmeetinvalidentrylist.h"

#include "meets/meetentries.h"
#include "ui/core/uiservices.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zirmel::ui {

// The list button stays disabled until a check finds invalid entries.
TMeetInvalidEntryList::TMeetInvalidEntryList(QWidget *parent)
    : QWidget(parent), m_summary(new QLabel), m_listLabel(new QLabel), m_button(new QPushButton(QStringLiteral("...")))
{
    m_summary->setObjectName(QStringLiteral("LblEntries"));
    m_listLabel->setObjectName(QStringLiteral("LblInvalidEntries"));
    m_button->setObjectName(QStringLiteral("BtnInvalidEntries"));
    m_button->setEnabled(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_summary, 1);
    layout->addWidget(m_listLabel);
    layout->addWidget(m_button);
    // The default viewer is a modal dialog titled with the list label. It shows one invalid entry
    // per line, read-only, and its Close button rejects the dialog.
    showList = [this](const QStringList &lines) {
        QDialog d(this);
        d.setWindowTitle(m_listLabel->text());
        auto *l = new QVBoxLayout(&d);
        auto *text = new QPlainTextEdit(lines.join(u'\n'));
        text->setReadOnly(true);
        l->addWidget(text);
        auto *box = new QDialogButtonBox(QDialogButtonBox::Close);
        connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        l->addWidget(box);
        d.exec();
    };
    // The lines of the last successful check are passed to the viewer; nothing happens without
    // one.
    connect(m_button, &QPushButton::clicked, this, [this] {
        if (showList)
            showList(m_lines);
    });
}

bool TMeetInvalidEntryList::check(db::TDmoClub &dm, int meetId)
{
    // When loading the meet fails, the warning is shown and the labels and lines from any earlier
    // check stay as they were.
    auto meet = meets::MeetEvents::Load(dm, meetId);
    if (!meet) {
        warningBox(meet.error().message, this);
        return false;
    }
    // The busy cursor is popped before the result is examined, so it is restored whether the check
    // succeeded or failed.
    pushCursor();
    auto r = meets::CheckEntries(dm, *meet);
    popCursor();
    if (!r) {
        warningBox(r.error().message, this);
        return false;
    }
    m_lines = r->lines();
    m_summary->setText(r->summary);
    m_listLabel->setText(r->listLabel);
    // The button is enabled only when the check produced invalid lines.
    m_button->setEnabled(!m_lines.isEmpty());
    return true;
}

} // namespace zirmel::ui
