// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lnxobject.h"

namespace zirmel::exchange {

// Create builds a TLnxObject for every object tag, so after this kind check the static_cast
// matches the dynamic type.
std::unique_ptr<TLnxObject> TLnxObject::New(LenexTag tag)
{
    if (LnxKindOf(tag) != ElementKind::Object)
        return nullptr;
    return std::unique_ptr<TLnxObject>(static_cast<TLnxObject *>(Create(tag).release()));
}

void TLnxObject::WriteTo(LenexWriter &out, int indent)
{
    // The attribute is rebuilt from m_id on each write, so a later SetId wins over the parsed text
    // and SetId(0) drops it.
    if (m_id != 0)
        SetAttribute(lxaID, QString::number(m_id));
    else
        RemoveAttribute(lxaID);
    TLnxAbstractObject::WriteTo(out, indent);
}

} // namespace zirmel::exchange
