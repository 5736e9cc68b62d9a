// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lnxabstractobject.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxobject.h"

#include <QString>
#include <QStringList>

namespace zirmel::test {

// A tree as one text: tag, "#id" of objects, "@name=value" per attribute, "=value" of data
// elements, children in brackets. Two trees are equal when their dumps are.
inline QString dumpTree(const exchange::TLnxAbstractElement *e)
{
    using namespace exchange;
    if (!e)
        return QStringLiteral("(none)");
    QString text = e->TagName();
    if (const TLnxObject *o = e->AsObject(); o && o->Id() != 0)
        text += u'#' + QString::number(o->Id());
    for (int i = 0; i < e->AttributeCount(); ++i) {
        if (e->AttributeKindAt(i) != lxaID)
            text += u'@' + QString::fromLatin1(LnxAttributeName(e->AttributeKindAt(i))) + u'='
                    + e->AttributeValueAt(i);
    }
    if (const TLnxDataElement *d = e->AsData())
        return text + u'=' + d->Value();
    text += u'[';
    const TLnxAbstractObject *container = e->AsContainer();
    for (int i = 0; i < container->ChildCount(); ++i)
        text += (i ? QStringLiteral(",") : QString()) + dumpTree(container->ChildAt(i));
    return text + u']';
}

// The problems of a document as "kind line:column" ("unknown-tag 2:8"), or the kind alone for
// problems without a place; values not kept are left out unless asked for.
inline QStringList problemKeys(const exchange::TLenex &doc, bool withNotKept = false)
{
    using exchange::ProblemKind;
    QStringList keys;
    for (const exchange::Problem &p : doc.Problems()) {
        if (!withNotKept && (p.kind == ProblemKind::NotKept || p.kind == ProblemKind::MoreNotKept))
            continue;
        QString key = exchange::ProblemKindName(p.kind);
        if (p.line > 0)
            key += QStringLiteral(" %1:%2").arg(p.line).arg(p.column);
        keys.append(key);
    }
    return keys;
}

// The values not kept as "element@attribute xcount" ("RESULT@points x3", "MEET/POOL@ x1").
inline QStringList notKept(const exchange::TLenex &doc)
{
    QStringList keys;
    for (const exchange::Problem &p : doc.Problems()) {
        if (p.kind == exchange::ProblemKind::NotKept)
            keys.append(QStringLiteral("%1@%2 x%3").arg(p.element, p.detail).arg(p.count));
    }
    return keys;
}

} // namespace zirmel::test
