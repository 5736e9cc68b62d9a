// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "meets/entrycheck.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The result of the entry check of a meet, as the entry windows and the exports show it: the
// summary of the valid entries, the count of invalid ones, and a button that opens their list.
class TMeetInvalidEntryList : public QWidget
{
    Q_OBJECT
public:
    explicit TMeetInvalidEntryList(QWidget *parent = nullptr);

    // Runs the check of the meet (renumbering the entries that fit another event); false with the
    // message shown when it failed or was cancelled (nothing changed then).
    bool check(db::TDmoClub &dm, int meetId);
    const QStringList &lines() const { return m_lines; }
    QLabel *summaryLabel() const { return m_summary; }
    QLabel *listLabel() const { return m_listLabel; }
    QPushButton *listButton() const { return m_button; }
    // Shows the invalid entries (a window; tests replace it).
    std::function<void(const QStringList &lines)> showList;

private:
    QLabel *m_summary;
    QLabel *m_listLabel;
    QPushButton *m_button;
    QStringList m_lines;
};

} // namespace zirmel::ui
