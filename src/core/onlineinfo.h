// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/oxameminifile.h"
#include "core/progress.h"

#include <optional>

namespace zirmel::core {

// The online information file: a settings-format text that the program fetches once per run
// from its information service (the address is the setting OnlineInfoURL of section Special)
// and shares among its users: the newest version per program, the error-report endpoint, the
// address of the registration download. When it cannot be fetched there is none, and the next
// caller tries again.
class OnlineInformation
{
public:
    // The file, fetched on first success; null when there is none.
    static const TOxaMemIniFile *get(Progress &progress = noProgress());
    // Drops the kept copy (tests).
    static void reset();
    // The address the file is fetched from; empty when none is configured.
    static QString address();
};

// The result text of the update check: whether this program is the newest version.
// The check only tells; nothing is downloaded or run.
QString CheckForUpdate(Progress &progress = noProgress());

} // namespace zirmel::core
