// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/onlinestate.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace zirmel::core {

namespace {

// Empty by default, and IsOnline then falls back to the interface scan.
std::function<bool()> &probe()
{
    static std::function<bool()> p;
    return p;
}

bool hasOwnAddress()
{
    ifaddrs *list = nullptr;
    // When the interface list cannot be read, the computer counts as offline.
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    // The scan stops at the first interface that qualifies. Interfaces that are down, loopback,
    // without an address or of another family are skipped.
    for (ifaddrs *i = list; i && !found; i = i->ifa_next) {
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        if (i->ifa_addr->sa_family == AF_INET) {
            const auto *a = reinterpret_cast<const sockaddr_in *>(i->ifa_addr);
            // Any address whose first octet is 127 is loopback, so it does not count.
            found = (ntohl(a->sin_addr.s_addr) >> 24) != 127;
        } else if (i->ifa_addr->sa_family == AF_INET6) {
            const auto *a = reinterpret_cast<const sockaddr_in6 *>(i->ifa_addr);
            // Link-local IPv6 addresses (fe80::/10) are skipped along with ::1.
            found = !IN6_IS_ADDR_LOOPBACK(&a->sin6_addr) && !IN6_IS_ADDR_LINKLOCAL(&a->sin6_addr);
        }
    }
    freeifaddrs(list);
    return found;
}

} // namespace

bool IsOnline()
{
    // A set probe replaces the scan completely.
    return probe() ? probe()() : hasOwnAddress();
}

void setOnlineProbe(std::function<bool()> p)
{
    probe() = std::move(p);
}

} // namespace zirmel::core
