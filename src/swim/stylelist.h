// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "swim/style.h"

#include <QList>
#include <QString>

namespace zirmel::swim {

// The styles of a club database held in memory (the data module fills it from STYLES). Lookups
// by id; the list itself never touches the database, so a caller that adds a style stores the
// new row itself.
class ClubStyles
{
public:
    ClubStyles() = default;
    explicit ClubStyles(QList<StyleRow> rows) : m_rows(std::move(rows)) {}

    void setRows(QList<StyleRow> rows) { m_rows = std::move(rows); }
    const QList<StyleRow> &rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // The row of an id; nullptr when there is none.
    const StyleRow *row(int id) const;
    // The style record of an id; relay factor, distance and stroke are -1 for an unknown id.
    StyleRecord style(int id) const;
    // The row's display (see NameDisplay), aligned with AlignStyleText when align is set; empty
    // for an unknown id.
    QString StyleDisplay(int id, bool align) const;

    // The id of the style with these codes. When there is none and the distance is not negative,
    // a row is added with the highest id + 1 and *added is set; a negative distance gives -1.
    int FindOrAddStyle(int relayCode, int stroke, int distanceCode, bool *added = nullptr);
    // The highest id held (0 when empty).
    int highestId() const;

    // The rows sorted as style lists show them (StyleSortKey with prefix 0).
    QList<StyleRow> sortedRows() const;
    // What a style picker offers, sorted: every individual style when individual is set, the
    // relays when relays is set except the Swiss national relays.
    QList<StyleRow> pickerRows(bool individual, bool relays) const;

private:
    QList<StyleRow> m_rows;
};

} // namespace zirmel::swim
