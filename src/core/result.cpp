// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/result.h"

#include <QStringList>

namespace zirmel::core {

QString Error::describe() const
{
    QString place = file;
    if (line > 0)
        place += (place.isEmpty() ? QStringLiteral("line %1") : QStringLiteral(":%1")).arg(line);
    QStringList where;
    if (!record.isEmpty())
        where << record;
    if (!field.isEmpty())
        where << field;
    QString text;
    if (!place.isEmpty())
        text = place + QStringLiteral(": ");
    if (!where.isEmpty())
        text += where.join(QStringLiteral(", ")) + QStringLiteral(": ");
    return text + message;
}

} // namespace zirmel::core
