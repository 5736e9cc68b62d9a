// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/tcoldivlist.h"

#include <QStringList>

namespace zirmel::reports {

namespace {

// The letters are case-sensitive: "r" and any other character give a left column.
TColAlign alignOf(QChar letter)
{
    switch (letter.unicode()) {
    case u'R': return TColAlign::Right;
    case u'C': return TColAlign::Center;
    case u'D': return TColAlign::Decimal;
    default: return TColAlign::Left;
    }
}

// Left has no case of its own; it falls out of the switch and gets "L".
QChar letterOf(TColAlign align)
{
    switch (align) {
    case TColAlign::Right: return u'R';
    case TColAlign::Center: return u'C';
    case TColAlign::Decimal: return u'D';
    case TColAlign::Left: break;
    }
    return u'L';
}

} // namespace

// Example "R400;L700": R400 covers 0 to 400. L700 would end at 1100, so it is cut to 600, left
// becomes 1000 and the loop stops. "R40;L300" stops at 340 and gets a filling L660. An empty
// definition gives a single L1000. A width that is not a number reads as 0 and still makes a
// column.
void TColDivList::SetText(const QString &definition)
{
    m_divs.clear();
    int left = 0;
    const QStringList items = definition.split(u';');
    for (const QString &raw : items) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        // A width that is not a number or negative would make columns run backwards.
        const int width = qMax(0, item.mid(1).trimmed().toInt());
        TabColumn div{left, width, alignOf(item.at(0))};
        // This test is what keeps the sum of widths at 1000 or below.
        if (left + width > 1000) {
            div.Width = 1000 - left;
            m_divs.append(div);
            left = 1000;
            break;
        }
        m_divs.append(div);
        left += width;
    }
    // The filling column is added only when the items stop short of 1000; it is always
    // left-aligned.
    if (left < 1000)
        m_divs.append(TabColumn{left, 1000 - left, TColAlign::Left});
}

// Every column is followed by ";", the last one too. A column read from an unknown letter is
// written back as "L".
QString TColDivList::Text() const
{
    QString out;
    for (const TabColumn &d : m_divs)
        out += letterOf(d.Align) + QString::number(d.Width) + u';';
    return out;
}

} // namespace zirmel::reports
