// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lnxabstractobject.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxobject.h"
#include "exchange/lenex/lenexwriter.h"

#include <algorithm>

namespace zirmel::exchange {

TLnxAbstractElement *TLnxAbstractObject::Find(LenexTag tag) const
{
    // A linear search in document order; the first child with the tag wins.
    for (const auto &child : m_children) {
        if (child->Tag() == tag)
            return child.get();
    }
    return nullptr;
}

TLnxObject *TLnxAbstractObject::FindObject(LenexTag tag) const
{
    // Only the first child with the tag is looked at: when it is of another kind, the result is
    // nullptr even if a later child with the same tag would fit.
    TLnxAbstractElement *e = Find(tag);
    return e ? e->AsObject() : nullptr;
}

TLnxCollection *TLnxAbstractObject::FindCollection(LenexTag tag) const
{
    TLnxAbstractElement *e = Find(tag);
    return e ? e->AsCollection() : nullptr;
}

TLnxDataElement *TLnxAbstractObject::FindData(LenexTag tag) const
{
    TLnxAbstractElement *e = Find(tag);
    return e ? e->AsData() : nullptr;
}

TLnxDataElement *TLnxAbstractObject::Child(LenexTag tag)
{
    // Checked first, so that no data element is ever created under an object or collection tag.
    if (LnxKindOf(tag) != ElementKind::Data)
        return nullptr;
    if (TLnxDataElement *e = FindData(tag))
        return e;
    return NewData(tag);
}

TLnxAbstractElement *TLnxAbstractObject::FindByAttribute(LenexTag tag, TLnxAttribute kind, const QString &text,
                                                         bool create)
{
    for (const auto &child : m_children) {
        // Plain QString equality, so an empty text also matches a child that lacks the attribute,
        // since GetAttribute then gives an empty string.
        if (child->Tag() == tag && child->GetAttribute(kind) == text)
            return child.get();
    }
    if (!create)
        return nullptr;
    // NewChild picks the class that the tag calls for, so the result may be an object, a
    // collection or a data element.
    TLnxAbstractElement *e = NewChild(tag);
    e->SetAttribute(kind, text);
    return e;
}

QString TLnxAbstractObject::ChildText(LenexTag tag) const
{
    const TLnxDataElement *e = FindData(tag);
    return e ? e->Value() : QString();
}

void TLnxAbstractObject::SetChildText(LenexTag tag, const QString &text)
{
    // A tag that is not a data tag leaves the object unchanged.
    if (TLnxDataElement *e = Child(tag))
        e->SetValue(text);
}

int TLnxAbstractObject::ChildInt(LenexTag tag) const
{
    const TLnxDataElement *e = FindData(tag);
    // A missing child and a value of "0" read the same, which is what PruneEmpty relies on.
    return e ? e->AsInteger() : 0;
}

void TLnxAbstractObject::SetChildInt(LenexTag tag, int value)
{
    if (TLnxDataElement *e = Child(tag))
        e->SetInteger(value);
}

void TLnxAbstractObject::DeleteChild(LenexTag tag)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [tag](const auto &child) { return child->Tag() == tag; });
    // Only the first match is removed; its whole subtree is destroyed with it.
    if (it != m_children.end())
        m_children.erase(it);
}

TLnxAbstractElement *TLnxAbstractObject::AddChild(std::unique_ptr<TLnxAbstractElement> element)
{
    // The parent link lets MarkProblem and IndexInParent walk upward. element must not be null.
    element->m_parent = this;
    // Most objects get a handful of children; growing one by one would move them several times.
    if (m_children.capacity() == 0)
        m_children.reserve(8);
    m_children.push_back(std::move(element));
    return m_children.back().get();
}

TLnxAbstractElement *TLnxAbstractObject::NewChild(LenexTag tag)
{
    return AddChild(TLnxAbstractElement::Create(tag));
}

TLnxObject *TLnxAbstractObject::NewObject(LenexTag tag)
{
    return LnxKindOf(tag) == ElementKind::Object ? NewChild(tag)->AsObject() : nullptr;
}

TLnxCollection *TLnxAbstractObject::NewCollection(LenexTag tag)
{
    return LnxKindOf(tag) == ElementKind::Collection ? NewChild(tag)->AsCollection() : nullptr;
}

TLnxDataElement *TLnxAbstractObject::NewData(LenexTag tag, const QString &value)
{
    if (LnxKindOf(tag) != ElementKind::Data)
        return nullptr;
    TLnxDataElement *e = NewChild(tag)->AsData();
    e->SetValue(value);
    return e;
}

std::unique_ptr<TLnxAbstractElement> TLnxAbstractObject::TakeChild(int i)
{
    // i must be a valid index; the child stays alive, owned by the returned pointer.
    std::unique_ptr<TLnxAbstractElement> child = std::move(m_children[size_t(i)]);
    m_children.erase(m_children.begin() + i);
    child->m_parent = nullptr;
    return child;
}

void TLnxAbstractObject::PruneEmpty()
{
    // Only an exact "0" is dropped; "00" or " 0" stay. Containers that end up with no children are
    // kept.
    std::erase_if(m_children, [](const std::unique_ptr<TLnxAbstractElement> &child) {
        const TLnxDataElement *data = child->AsData();
        return data && (data->Value().isEmpty() || data->Value() == u"0");
    });
    for (const auto &child : m_children) {
        // Data children at this level are removed first, then the same is done in every container
        // below.
        if (TLnxAbstractObject *container = child->AsContainer())
            container->PruneEmpty();
    }
}

void TLnxAbstractObject::WriteTo(LenexWriter &out, int indent)
{
    out.OpenTag(indent, *this);
    // Each level of children is indented one blank more than its parent.
    for (const auto &child : m_children)
        child->WriteTo(out, indent + 1);
    out.CloseTag(indent, Tag());
}

} // namespace zirmel::exchange
