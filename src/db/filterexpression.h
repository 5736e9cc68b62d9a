// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "db/fielddef.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace zirmel::db {

// The row filter texts of datasets, evaluated in memory: comparisons of fields with numbers,
// quoted texts or other fields ("ACTIVE <> 0", "FILTERSID > 1", "NAME = 'A''s'"), "is [not] null",
// joined with and / or / not and parentheses. Texts compare by the name rule (collation.h); a null
// field makes every comparison but "is null" false.
class FilterExpression
{
public:
    FilterExpression();
    ~FilterExpression();
    FilterExpression(FilterExpression &&) noexcept;
    FilterExpression &operator=(FilterExpression &&) noexcept;

    // fieldIndex gives the column of a field name, -1 when unknown.
    static core::Result<FilterExpression> compile(const QString &text, const std::function<int(const QString &)> &fieldIndex);

    bool isEmpty() const { return !m_root; }
    // Values by column, as fieldIndex numbered them. An empty expression passes every row.
    bool matches(const QVariant *values) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};

} // namespace zirmel::db
