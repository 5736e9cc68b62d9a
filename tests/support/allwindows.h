// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/oxameminifile.h"
#include "reports/toxadocument.h"
#include "safety/outbox.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::meets {
class MeetEvents;
}
namespace zirmel::results {
class RecordNewChecker;
}
namespace zirmel::ui {
class TFMeet;
}

namespace zirmel::test {

// One of every window of the program over an open data module, for the tests that look at all
// of them (form sections, the translation walk). The panels and the member editor are part of the
// main window; a main window of its own shows the placeholders that stand where the panels come.
class AllWindows
{
public:
    AllWindows();
    ~AllWindows();
    AllWindows(const AllWindows &) = delete;
    AllWindows &operator=(const AllWindows &) = delete;

    // Puts the meet table on meet 1 for editing and builds the windows; dataDir is the folder with
    // zirmel-Defs. An empty text, or what is missing.
    QString build(db::TDmoClub &dm, ui::TFMeet *meetPanel, const QString &dataDir);
    // Frees the windows and what they use, before the data module goes.
    void clear();
    const std::vector<std::unique_ptr<QWidget>> &windows() const { return m_windows; }

private:
    core::TOxaMemIniFile m_ini;
    std::unique_ptr<results::RecordNewChecker> m_checker;
    safety::Outbox m_outbox;
    reports::TOxaDocument m_document;
    std::unique_ptr<meets::MeetEvents> m_meetEvents;
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

} // namespace zirmel::test
