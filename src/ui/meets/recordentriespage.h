// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "meets/resultedit.h"

#include <QWidget>

class QLineEdit;
class QListWidget;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class DateEdit;

// The page "Rekorde" of the result windows: the club's record lists, ticked where the result
// (relay) stands in them, with the approval date and comment of the current one. The lists are
// read when the page is first shown; what is ticked and typed is stored with the result.
class RecordEntriesPage : public QWidget
{
public:
    explicit RecordEntriesPage(QWidget *parent = nullptr);

    // Forgets what was read, for a window that opens another result.
    void reset(bool readOnly);
    // Reads the lists once per opening; false (with a message box) when they cannot be read.
    bool load(db::TDmoClub &dm, int id, bool relay);
    // True when the lists were read and may be changed: then entries() are stored with the result.
    bool hasChanges() const { return m_loaded && !m_readOnly; }
    // The entries with the date and comment being typed.
    QList<meets::RecordEntry> entries();
    bool readOnly() const { return m_readOnly; }

    QListWidget *list() const { return m_list; }

private:
    void keepDetails();

    QListWidget *m_list = nullptr;
    DateEdit *m_approved = nullptr;
    QLineEdit *m_comment = nullptr;
    bool m_loaded = false;
    bool m_readOnly = false;
    int m_row = -1;
    QList<meets::RecordEntry> m_entries;
};

} // namespace zirmel::ui
