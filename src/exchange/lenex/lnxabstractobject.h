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
    TLnxAbstractElement *Find(TLnxTag tag) const;
    // Typed forms of Find; nullptr when missing or of another kind.
    TLnxObject *FindObject(TLnxTag tag) const;
    TLnxCollection *FindCollection(TLnxTag tag) const;
    TLnxDataElement *FindData(TLnxTag tag) const;
    bool HasChild(TLnxTag tag) const { return Find(tag) != nullptr; }

    // The first data child with the tag, created empty and appended when missing. For data
    // tags only: an object or collection tag gives nullptr.
    TLnxDataElement *Child(TLnxTag tag);
    // First child with the tag whose attribute equals text exactly. When there is none and
    // create is set, a new element carrying that attribute is appended and returned (a data
    // element for a data tag such as FEE).
    TLnxAbstractElement *FindByAttribute(TLnxTag tag, TLnxAttribute kind, const QString &text, bool create);

    // The value of the first data child with the tag; empty when missing.
    QString ChildText(TLnxTag tag) const;
    void SetChildText(TLnxTag tag, const QString &text);
    // The first data child's value as an integer; 0 when missing.
    int ChildInt(TLnxTag tag) const;
    void SetChildInt(TLnxTag tag, int value);
    // Deletes the first child with the tag.
    void DeleteChild(TLnxTag tag);

    // Appends an element and takes it over; returns it.
    TLnxAbstractElement *AddChild(std::unique_ptr<TLnxAbstractElement> element);
    // Appends a new element of the class its tag calls for.
    TLnxAbstractElement *NewChild(TLnxTag tag);
    // Typed forms of NewChild; nullptr (and nothing appended) when the tag is of another kind.
    TLnxObject *NewObject(TLnxTag tag);
    TLnxCollection *NewCollection(TLnxTag tag);
    TLnxDataElement *NewData(TLnxTag tag, const QString &value = QString());
    // Removes child i and hands it to the caller (its parent is cleared).
    std::unique_ptr<TLnxAbstractElement> TakeChild(int i);

    // Removes every data element whose value is empty or exactly "0", at every depth, so that
    // a written file holds no zero integers (an absent element reads as 0 again).
    void PruneEmpty();

    void WriteTo(TLnxWriter &out, int indent) override;

protected:
    explicit TLnxAbstractObject(TLnxTag tag) : TLnxAbstractElement(tag) {}

private:
    ChildList m_children;
};

} // namespace zirmel::exchange
