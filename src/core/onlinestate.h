// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <functional>

namespace zirmel::core {

// Whether this computer is online: it has a network address of its own other than the
// loopback address (127.0.0.1 and its kin, ::1, and IPv6 link-local addresses, which every
// interface has). A server on the local network without a gateway counts as reachable.
bool IsOnline();
// Replaces the rule (tests); an empty function restores it.
void setOnlineProbe(std::function<bool()> probe);

} // namespace zirmel::core
