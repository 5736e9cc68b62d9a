// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/inifilebase.h"
#include "core/result.h"

#include <QString>
#include <QStringList>

namespace zirmel::core {

// An INI text held in memory (per-meet settings stored in a database field, definition files,
// data the program carries). Nothing reaches a disk unless the caller saves text().
class TOxaMemIniFile : public IniFileBase
{
public:
    explicit TOxaMemIniFile(const QString &text = QString());
    // Reads a file or a resource of the program (":/..."); UTF-8, else Windows-1252.
    static Result<TOxaMemIniFile> fromFile(const QString &path);

    // The whole content, lines joined with CR LF, without white space at either end.
    QString text() const;
    void setText(const QString &text);

    // Removes every key=value line whose value equals one of values (exactly), and every empty
    // line. Section headers, comments and lines without "=" stay.
    void removeValues(const QStringList &values);
    // Replaces section here by the section of from: erased here, then its header and all of
    // from's lines of that section are appended.
    void copySection(const IniFileBase &from, const QString &section);
};

} // namespace zirmel::core
