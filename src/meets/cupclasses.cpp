// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/cupclasses.h"

#include "core/oxameminifile.h"

#include <QDir>

namespace zirmel::meets {

QStringList CupClassChoices(const QString &definitionDirectory)
{
    if (definitionDirectory.isEmpty())
        return {};
    const QDir dir(definitionDirectory);
    const QStringList found = dir.entryList({cupClassFileName}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    if (found.isEmpty())
        return {};
    auto ini = core::TOxaMemIniFile::fromFile(dir.filePath(found.first()));
    if (!ini)
        return {};
    const QString first = QStringLiteral("0");
    // A count beyond any sensible list is a damaged file, not a thousand empty entries.
    const int n = ini->readInteger(first, QStringLiteral("MaxClasses"), -1);
    if (n < 0 || n > 999)
        return {};
    QStringList titles;
    for (int i = 0; i <= n; ++i)
        titles << ini->readString(QString::number(i), QStringLiteral("Title"));
    return titles;
}

} // namespace zirmel::meets
