// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/oxameminifile.h"
#include "core/result.h"

namespace zirmel::db {
class TOxaADOConnection;
class TOxaADOTable;
} // namespace zirmel::db

namespace zirmel::meets {

// The per-meet settings: an INI text kept in MEETS.DATA. Windows that keep settings per meet
// load it when they open and save it back when they print or export. Sections: one per such
// window class (its tagged controls and keys such as Filter and CollectAge), CONVOCATION (the
// team line-up window) and LENEX (the meet contact of an imported Lenex meet).
class MeetSettings
{
public:
    // The settings of the current row of a meet table (empty when there is none).
    void load(const db::TOxaADOTable &meets);
    // The settings of a meet read by key.
    core::Status load(db::TOxaADOConnection &connection, int meetId);
    // Writes the text back into the meet it was loaded from: through the table (edit, set,
    // post) when that meet is its current row, else by key (and the table re-read).
    core::Status save(db::TOxaADOTable &meets);
    core::Status save(db::TOxaADOConnection &connection);

    int meetId() const { return m_meetId; }
    core::TOxaMemIniFile &ini() { return m_ini; }
    const core::TOxaMemIniFile &ini() const { return m_ini; }

    // The section of the meet contact taken over from a Lenex meet.
    static inline const QString lenexSection = QStringLiteral("LENEX");
    static inline const QString convocationSection = QStringLiteral("CONVOCATION");

private:
    int m_meetId = 0;
    core::TOxaMemIniFile m_ini;
};

} // namespace zirmel::meets
