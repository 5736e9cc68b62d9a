// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/stylelist.h"

#include <algorithm>

namespace zirmel::swim {

// Linear search in row order; the pointer points into m_rows and holds only until the rows change,
// for example through FindOrAddStyle.
const StyleRow *ClubStyles::row(int id) const
{
    for (const StyleRow &r : m_rows)
        if (r.style.id == id)
            return &r;
    return nullptr;
}

StyleRecord ClubStyles::style(int id) const
{
    if (const StyleRow *r = row(id))
        return r->style;
    // An unknown id keeps the id but gets all codes -1, so isValid is false.
    return StyleRecord(id, -1, -1, -1);
}

QString ClubStyles::StyleDisplay(int id, bool align) const
{
    const StyleRow *r = row(id);
    if (!r)
        return QString();
    const QString text = NameDisplay(*r);
    return align ? AlignStyleText(text) : text;
}

int ClubStyles::highestId() const
{
    // 0 when there are no rows, so the first added style gets id 1.
    int highest = 0;
    for (const StyleRow &r : m_rows)
        highest = std::max(highest, r.style.id);
    return highest;
}

int ClubStyles::FindOrAddStyle(int relayCode, int stroke, int distanceCode, bool *added)
{
    if (added)
        *added = false;
    // Matching uses only relay, stroke and distance codes; the first matching row wins whatever
    // its id.
    for (const StyleRow &r : m_rows)
        if (r.style.relayCount == relayCode && r.style.stroke == stroke && r.style.distance == distanceCode)
            return r.style.id;
    // A negative distance code is never added: the result is -1 and added stays false.
    if (distanceCode < 0)
        return -1;
    StyleRow r;
    // New ids follow the highest one: rows with ids up to 50 give 51.
    r.style = StyleRecord(highestId() + 1, relayCode, distanceCode, stroke);
    m_rows.append(r);
    if (added)
        *added = true;
    return r.style.id;
}

QList<StyleRow> ClubStyles::sortedRows() const
{
    QList<StyleRow> sorted = m_rows;
    // The sort is stable, so rows with equal keys keep their row order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const StyleRow &a, const StyleRow &b) {
        return StyleSortKey(0, a.style) < StyleSortKey(0, b.style);
    });
    return sorted;
}

QList<StyleRow> ClubStyles::pickerRows(bool individual, bool relays) const
{
    QList<StyleRow> rows;
    for (const StyleRow &r : sortedRows()) {
        // Relay rows pass only when relays are wanted and the row is not a Swiss national relay;
        // individual rows pass only when individual styles are wanted.
        if (r.style.isRelay() ? (relays && !IsNationalRelayFsn(r.fsnId)) : individual)
            rows.append(r);
    }
    return rows;
}

} // namespace zirmel::swim
