// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lnxelement.h"
#include "exchange/lenex/lnxabstractobject.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxobject.h"

#include <algorithm>

namespace zirmel::exchange {

std::unique_ptr<TLnxAbstractElement> TLnxAbstractElement::Create(LenexTag tag)
{
    // Object and Collection tags get their classes; a Data tag, or any kind the switch does not
    // name, gives a data element.
    switch (LnxKindOf(tag)) {
    case ElementKind::Object:
        return std::unique_ptr<TLnxAbstractElement>(new TLnxObject(tag));
    case ElementKind::Collection:
        return std::unique_ptr<TLnxAbstractElement>(new TLnxCollection(tag));
    case ElementKind::Data:
        break;
    }
    return std::unique_ptr<TLnxAbstractElement>(new TLnxDataElement(tag));
}

void TLnxAbstractElement::MarkProblem(std::uint8_t status)
{
    // The element's own status is only ever raised, never lowered.
    if (m_status < status)
        m_status = status;
    // Each ancestor gets at least lxsProblemBelow, so a problem deep in the tree shows at each
    // level above it; a higher status already there is kept.
    for (TLnxAbstractElement *e = m_parent; e; e = e->m_parent) {
        if (e->m_status < lxsProblemBelow)
            e->m_status = lxsProblemBelow;
    }
}

QString TLnxAbstractElement::GetAttribute(TLnxAttribute kind) const
{
    // A linear search; a missing attribute gives an empty string, so it looks the same as an empty
    // value.
    for (const Attribute &a : m_attributes) {
        if (a.kind == kind)
            return a.value;
    }
    return QString();
}

bool TLnxAbstractElement::HasAttribute(TLnxAttribute kind) const
{
    return std::any_of(m_attributes.begin(), m_attributes.end(), [kind](const Attribute &a) { return a.kind == kind; });
}

void TLnxAbstractElement::SetAttribute(TLnxAttribute kind, const QString &value)
{
    // An existing attribute is replaced in place, keeping its place in the order the writer uses.
    // A new kind is appended at the end, so SetAttribute keeps each kind at most once.
    for (Attribute &a : m_attributes) {
        if (a.kind == kind) {
            a.value = value;
            return;
        }
    }
    m_attributes.push_back({kind, value});
}

void TLnxAbstractElement::RemoveAttribute(TLnxAttribute kind)
{
    // Only the first attribute of that kind is removed.
    const auto it = std::find_if(m_attributes.begin(), m_attributes.end(),
                                 [kind](const Attribute &a) { return a.kind == kind; });
    if (it != m_attributes.end())
        m_attributes.erase(it);
}

int TLnxAbstractElement::IndexInParent() const
{
    // -1 both for a detached element and for one its parent does not hold.
    if (!m_parent)
        return -1;
    const auto &children = m_parent->Children();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].get() == this)
            return int(i);
    }
    return -1;
}

TLnxDataElement *TLnxAbstractElement::AsData()
{
    // The static_cast depends on IsData agreeing with the class that Create made for the tag.
    return IsData() ? static_cast<TLnxDataElement *>(this) : nullptr;
}

const TLnxDataElement *TLnxAbstractElement::AsData() const
{
    return IsData() ? static_cast<const TLnxDataElement *>(this) : nullptr;
}

TLnxObject *TLnxAbstractElement::AsObject()
{
    return IsObject() ? static_cast<TLnxObject *>(this) : nullptr;
}

const TLnxObject *TLnxAbstractElement::AsObject() const
{
    return IsObject() ? static_cast<const TLnxObject *>(this) : nullptr;
}

TLnxCollection *TLnxAbstractElement::AsCollection()
{
    return IsCollection() ? static_cast<TLnxCollection *>(this) : nullptr;
}

const TLnxCollection *TLnxAbstractElement::AsCollection() const
{
    return IsCollection() ? static_cast<const TLnxCollection *>(this) : nullptr;
}

TLnxAbstractObject *TLnxAbstractElement::AsContainer()
{
    // Every element that is not data is taken as a TLnxAbstractObject, so each non-data class must
    // derive from it.
    return IsData() ? nullptr : static_cast<TLnxAbstractObject *>(this);
}

const TLnxAbstractObject *TLnxAbstractElement::AsContainer() const
{
    return IsData() ? nullptr : static_cast<const TLnxAbstractObject *>(this);
}

} // namespace zirmel::exchange
