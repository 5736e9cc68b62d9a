// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/tfmemberlist.h"

#include "ui/core/uiservices.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zirmel::ui {

// Loads the definition before any window is built. A bad file therefore gives a warning and null,
// never an empty window.
std::unique_ptr<TFMemberList> TFMemberList::open(db::TDmoClub &dm, const QString &title, const QString &path,
                                                 QWidget *parent)
{
    auto list = std::make_unique<reports::MemberDefinitionList>(dm);
    list->options.definitionFile = path;
    list->options.title = title;
    if (core::Status loaded = list->LoadDefinition(); !loaded) {
        warningBox(loaded.error().message, parent);
        return nullptr;
    }
    return std::unique_ptr<TFMemberList>(new TFMemberList(dm, std::move(list), parent));
}

TFMemberList::TFMemberList(db::TDmoClub &dm, std::unique_ptr<reports::MemberDefinitionList> list, QWidget *parent)
    : TFMemberFilterList(dm, std::move(list), parent)
{
    // The window title is the title the definition list was opened with.
    setWindowTitle(definitionList().options.title);
    auto *label = new QLabel(QStringLiteral("Zusätzliche Titelzeilen:"), optionsPage());
    label->setObjectName(QStringLiteral("LblHeadLines"));
    m_head = new QPlainTextEdit(optionsPage());
    m_head->setObjectName(QStringLiteral("MemHeadLines"));
    m_head->setProperty("tag", 1);
    m_head->setMaximumHeight(80);
    label->setBuddy(m_head);
    optionsLayout()->addWidget(label);
    optionsLayout()->addWidget(m_head);
}

void TFMemberList::PrepareOutput(reports::ReportMode mode)
{
    // The base runs first, so the member choice is settled before the head lines are added.
    TFMemberFilterList::PrepareOutput(mode);
    const QString text = m_head->toPlainText();
    // Splitting an empty text would give one empty line, so an empty text gives no lines at all.
    QStringList lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    // Trailing blank or whitespace-only lines are dropped, while inner blank lines are kept. For
    // example, "A\n\nB\n \n" gives A, an empty line and B.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    definitionList().options.headLines = lines;
}

} // namespace zirmel::ui
