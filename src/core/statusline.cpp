// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/statusline.h"

#include <utility>

namespace zirmel::core {

namespace {
StatusReceiver &receiver()
{
    // One function-local receiver shared by the whole program, built empty on first use.
    static StatusReceiver r;
    return r;
}
} // namespace

StatusReceiver setStatusReceiver(StatusReceiver r)
{
    return std::exchange(receiver(), std::move(r));
}

void ShowStatusText(const QString &text)
{
    // An empty std::function is skipped, since calling it would throw std::bad_function_call.
    if (receiver())
        receiver()(text, StatusKind::Progress);
}

void ShowStatusError(const QString &text)
{
    if (receiver())
        receiver()(text, StatusKind::Error);
}

} // namespace zirmel::core
