// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QList>
#include <QString>

namespace zirmel::reports {

// Alignment of a tab column; the values are the text flag bits a cell adds.
enum class TColAlign { Left = 1, Right = 2, Center = 4, Decimal = 8 };

// One tab column: left edge and width in per-mille of the page column.
struct TabColumn
{
    int Left = 0;
    int Width = 1000;
    TColAlign Align = TColAlign::Left;

    friend bool operator==(const TabColumn &, const TabColumn &) = default;
};

// The tab columns of a list, read from a column definition string such as "R40;L300;C130":
// an alignment letter (L, R, C, D; any other letter is left) and a width in per-mille per item.
// Columns follow each other from 0; a width that would pass 1000 is cut there and ends the list;
// a list that stops short of 1000 gets a left column filling the rest. Never empty.
class TColDivList
{
public:
    TColDivList() { SetText(QString()); }
    explicit TColDivList(const QString &definition) { SetText(definition); }

    void SetText(const QString &definition);
    // Letter + width + ";" for every column, the filling one included.
    QString Text() const;

    int count() const { return int(m_divs.size()); }
    const TabColumn &at(int i) const { return m_divs.at(i); }
    const QList<TabColumn> &divisions() const { return m_divs; }

    friend bool operator==(const TColDivList &, const TColDivList &) = default;

private:
    QList<TabColumn> m_divs;
};

} // namespace zirmel::reports
