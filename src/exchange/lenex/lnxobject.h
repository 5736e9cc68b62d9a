// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxabstractobject.h"

#include <cstdint>
#include <memory>

namespace zirmel::exchange {

// Content flags of COMPETITION, CLUB and EVENT objects, set by TLenex::BuildIndex.
enum ContentFlag : std::uint8_t {
    lxfEntries = 1,
    lxfResults = 2,
    lxfPersonEntries = 4,
    lxfRelayEntries = 8,
    lxfPersonResults = 16,
    lxfRelayResults = 32,
};

// A Lenex object element (LENEX, CLUB, PERSON, EVENT, RESULT ...): children plus the id that
// the attribute "id" carries in the file.
class TLnxObject : public TLnxAbstractObject
{
public:
    // A new detached object; nullptr when the tag is not an object tag.
    static std::unique_ptr<TLnxObject> New(LenexTag tag);

    // From the attribute "id" when parsed; 0 when there is none.
    int Id() const { return m_id; }
    void SetId(int id) { m_id = id; }
    std::uint8_t Flags() const { return m_flags; }
    void SetFlags(std::uint8_t flags) { m_flags = flags; }

    // Writes the attribute "id" from Id (none for 0) before the element itself.
    void WriteTo(LenexWriter &out, int indent) override;

private:
    friend class TLnxAbstractElement;
    explicit TLnxObject(LenexTag tag) : TLnxAbstractObject(tag) {}

    int m_id = 0;
    std::uint8_t m_flags = 0;
};

} // namespace zirmel::exchange
