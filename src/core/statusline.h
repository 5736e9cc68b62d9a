// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>

#include <functional>

// The program's status line: library code reports what it is doing here, the window layer shows
// it (the main window's status bar, the start banner while it is up). Without a receiver the
// texts go nowhere, which is what the command line and tests want.
namespace zirmel::core {

enum class StatusKind {
    Progress, // plain progress text; empty clears
    Error,    // a validation or operation error for the error line
};

using StatusReceiver = std::function<void(const QString &text, StatusKind kind)>;

// Installs the receiver (null removes it); returns the previous one.
StatusReceiver setStatusReceiver(StatusReceiver receiver);

// Shows text on the status line; an empty text clears it.
void ShowStatusText(const QString &text);
// Shows text on the error line of the status bar.
void ShowStatusError(const QString &text);

} // namespace zirmel::core
