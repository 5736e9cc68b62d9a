// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxabstractobject.h"

#include "core/result.h"

#include <QString>

namespace zirmel::exchange {

class TLnxDataElement;
class TLnxObject;

// A Lenex collection (CLUBS, EVENTS, SPLITS ...): a list of items of one tag, the collection's
// own tag minus 16. SPLITS and GROUPS hold data elements, every other collection objects.
class TLnxCollection : public TLnxAbstractObject
{
public:
    static inline const QString InvalidTypeText = QStringLiteral("Invalid Lenex collection type!");
    static inline const QString NotAllowedText = QStringLiteral("Not allowed for this collection!");

    // A detached collection; a tag that is no collection tag is an error.
    static core::Result<std::unique_ptr<TLnxCollection>> Create(LenexTag tag);

    LenexTag ItemTag() const { return LnxItemTag(Tag()); }
    bool HoldsData() const { return LnxKindOf(ItemTag()) == ElementKind::Data; }

    // Appends a new item of the item tag, of whichever kind the collection holds.
    TLnxAbstractElement *AddItem();
    // Appends a new object item; an error in SPLITS and GROUPS, which hold data elements.
    core::Result<TLnxObject *> AddObject();
    // Appends a new data item; an error in every collection but SPLITS and GROUPS.
    core::Result<TLnxDataElement *> AddData();
    // First item whose attribute equals text exactly; nullptr when none.
    TLnxAbstractElement *FindItemByAttribute(TLnxAttribute kind, const QString &text) const;

private:
    friend class TLnxAbstractElement;
    explicit TLnxCollection(LenexTag tag) : TLnxAbstractObject(tag) {}
};

} // namespace zirmel::exchange
