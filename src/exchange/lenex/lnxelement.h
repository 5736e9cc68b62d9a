// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxtags.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace zirmel::exchange {

class TLnxAbstractObject;
class TLnxCollection;
class TLnxDataElement;
class TLnxObject;
class LenexWriter;

// Status of an element after parsing or indexing.
enum ElementStatus : std::uint8_t {
    lxsFine = 0,
    lxsProblemBelow = 2,    // a problem was reported inside this element or below it
    lxsError = 3,           // this element itself is in error
};

// Base of every node of the Lenex tree. An element belongs to its parent object (the root to
// its document); the tag decides which class it is, see TLnxAbstractElement::Create.
class TLnxAbstractElement
{
public:
    virtual ~TLnxAbstractElement() = default;
    TLnxAbstractElement(const TLnxAbstractElement &) = delete;
    TLnxAbstractElement &operator=(const TLnxAbstractElement &) = delete;

    // A new element of the class its tag calls for (object, collection or data element).
    static std::unique_ptr<TLnxAbstractElement> Create(LenexTag tag);

    LenexTag Tag() const { return m_tag; }
    QString TagName() const { return LnxTagText(m_tag); }
    ElementKind Kind() const { return LnxKindOf(m_tag); }
    // The owning object; nullptr for a root or a detached element.
    TLnxAbstractObject *Parent() const { return m_parent; }

    // The line (from 1) and the column (from 1, in bytes) where the element began in its file;
    // 0 for elements built in memory.
    int Line() const { return m_line; }
    void SetLine(int line) { m_line = line; }
    int Column() const { return m_column; }
    void SetColumn(int column) { m_column = column; }
    std::uint8_t Status() const { return m_status; }
    void SetStatus(std::uint8_t status) { m_status = status; }
    // Records a problem of the given status here: this element's status is raised to it and
    // every ancestor's to at least lxsProblemBelow.
    void MarkProblem(std::uint8_t status);

    // Attributes in the order they were first set, each kind at most once.
    QString GetAttribute(TLnxAttribute kind) const;
    bool HasAttribute(TLnxAttribute kind) const;
    void SetAttribute(TLnxAttribute kind, const QString &value);
    void RemoveAttribute(TLnxAttribute kind);
    int AttributeCount() const { return int(m_attributes.size()); }
    TLnxAttribute AttributeKindAt(int i) const { return m_attributes[size_t(i)].kind; }
    const QString &AttributeValueAt(int i) const { return m_attributes[size_t(i)].value; }

    // Position among the parent's children; -1 without a parent.
    int IndexInParent() const;

    bool IsData() const { return Kind() == ElementKind::Data; }
    bool IsObject() const { return Kind() == ElementKind::Object; }
    bool IsCollection() const { return Kind() == ElementKind::Collection; }
    // Typed views; nullptr when the element is of another kind.
    TLnxDataElement *AsData();
    const TLnxDataElement *AsData() const;
    TLnxObject *AsObject();
    const TLnxObject *AsObject() const;
    TLnxCollection *AsCollection();
    const TLnxCollection *AsCollection() const;
    // Objects and collections both hold children.
    TLnxAbstractObject *AsContainer();
    const TLnxAbstractObject *AsContainer() const;

    // Appends the element's lines of the file, each line starting with indent blanks.
    virtual void WriteTo(LenexWriter &out, int indent) = 0;

protected:
    explicit TLnxAbstractElement(LenexTag tag) : m_tag(tag) {}

    struct Attribute
    {
        TLnxAttribute kind;
        QString value;
    };
    const std::vector<Attribute> &attributes() const { return m_attributes; }

private:
    friend class TLnxAbstractObject;

    TLnxAbstractObject *m_parent = nullptr;
    std::vector<Attribute> m_attributes;
    int m_line = 0;
    int m_column = 0;
    LenexTag m_tag;
    std::uint8_t m_status = lxsFine;
};

} // namespace zirmel::exchange
