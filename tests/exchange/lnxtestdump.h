// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxabstractobject.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxobject.h"

#include <QString>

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

} // namespace zirmel::test
