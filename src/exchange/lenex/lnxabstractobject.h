// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxelement.h"

#include <QString>

#include <memory>
#include <vector>

namespace zirmel::exchange {

// An element with children in document order (objects and collections). It owns them:
// destroying it destroys the subtree.
class TLnxAbstractObject : public TLnxAbstractElement
{
public:
    using ChildList = std::vector<std::unique_ptr<TLnxAbstractElement>>;

    const ChildList &Children() const { return m_children; }
    int ChildCount() const { return int(m_children.size()); }
    TLnxAbstractElement *ChildAt(int i) const { return m_children[size_t(i)].get(); }

    // First child with the tag; nullptr when there is none.
    TLnxAbstractElement *Find(LenexTag tag) const;
    // Typed forms of Find; nullptr when missing or of another kind.
    TLnxObject *FindObject(LenexTag tag) const;
    TLnxCollection *FindCollection(LenexTag tag) const;
    TLnxDataElement *FindData(LenexTag tag) const;
    bool HasChild(LenexTag tag) const { return Find(tag) != nullptr; }

    // The first data child with the tag, created empty and appended when missing. For data
    // tags only: an object or collection tag gives nullptr.
    TLnxDataElement *Child(LenexTag tag);
    // First child with the tag whose attribute equals text exactly. When there is none and
    // create is set, a new element carrying that attribute is appended and returned (a data
    // element for a data tag such as FEE).
    TLnxAbstractElement *FindByAttribute(LenexTag tag, TLnxAttribute kind, const QString &text, bool create);

    // The value of the first data child with the tag; empty when missing.
    QString ChildText(LenexTag tag) const;
    void SetChildText(LenexTag tag, const QString &text);
    // The first data child's value as an integer; 0 when missing.
    int ChildInt(LenexTag tag) const;
    void SetChildInt(LenexTag tag, int value);
    // Deletes the first child with the tag.
    void DeleteChild(LenexTag tag);

    // Appends an element and takes it over; returns it.
    TLnxAbstractElement *AddChild(std::unique_ptr<TLnxAbstractElement> element);
    // Appends a new element of the class its tag calls for.
    TLnxAbstractElement *NewChild(LenexTag tag);
    // Typed forms of NewChild; nullptr (and nothing appended) when the tag is of another kind.
    TLnxObject *NewObject(LenexTag tag);
    TLnxCollection *NewCollection(LenexTag tag);
    TLnxDataElement *NewData(LenexTag tag, const QString &value = QString());
    // Removes child i and hands it to the caller (its parent is cleared).
    std::unique_ptr<TLnxAbstractElement> TakeChild(int i);

    // Removes every data element whose value is empty or exactly "0", at every depth, so that
    // a written file holds no zero integers (an absent element reads as 0 again).
    void PruneEmpty();

    void WriteTo(LenexWriter &out, int indent) override;

protected:
    explicit TLnxAbstractObject(LenexTag tag) : TLnxAbstractElement(tag) {}

private:
    ChildList m_children;
};

} // namespace zirmel::exchange
