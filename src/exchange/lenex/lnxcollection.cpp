// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxobject.h"

namespace zirmel::exchange {

using core::Error;

core::Result<std::unique_ptr<TLnxCollection>> TLnxCollection::Create(LenexTag tag)
{
    // The tag is checked before anything is allocated; a wrong tag gives an Assertion error and no
    // collection.
    if (!LnxIsCollectionTag(tag))
        return Error(Error::Assertion, InvalidTypeText);
    return std::unique_ptr<TLnxCollection>(new TLnxCollection(tag));
}

TLnxAbstractElement *TLnxCollection::AddItem()
{
    // No kind check: the item's class follows from the item tag.
    return NewChild(ItemTag());
}

core::Result<TLnxObject *> TLnxCollection::AddObject()
{
    // HoldsData guards against mixing kinds; when it fails, nothing is appended.
    if (HoldsData())
        return Error(Error::Assertion, NotAllowedText);
    return NewObject(ItemTag());
}

core::Result<TLnxDataElement *> TLnxCollection::AddData()
{
    if (!HoldsData())
        return Error(Error::Assertion, NotAllowedText);
    return NewData(ItemTag());
}

// Unlike FindByAttribute, this never creates an item and looks only at children with the item tag.
TLnxAbstractElement *TLnxCollection::FindItemByAttribute(TLnxAttribute kind, const QString &text) const
{
    for (const auto &child : Children()) {
        if (child->Tag() == ItemTag() && child->GetAttribute(kind) == text)
            return child.get();
    }
    return nullptr;
}

} // namespace zirmel::exchange
