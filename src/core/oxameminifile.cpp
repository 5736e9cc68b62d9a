// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/oxameminifile.h"

#include <QFile>

namespace zirmel::core {

// The text is parsed straight into the base's document; fromFile instead starts from an empty
// object and fills it.
TOxaMemIniFile::TOxaMemIniFile(const QString &text)
    : IniFileBase(IniDocument::fromText(text))
{
}

Result<TOxaMemIniFile> TOxaMemIniFile::fromFile(const QString &path)
{
    QFile file(path);
    // A file or resource that cannot be opened is reported as NotFound with the device's error
    // text, placed at path.
    if (!file.open(QIODevice::ReadOnly))
        return Error(Error::NotFound, file.errorString()).at(path);
    TOxaMemIniFile ini;
    // The parsed document is assigned directly rather than through setText, so reading a file
    // calls no notifyChanged.
    ini.m_doc = IniDocument::fromBytes(file.readAll());
    return ini;
}

QString TOxaMemIniFile::text() const
{
    return m_doc.toText(QStringLiteral("\r\n")).trimmed();
}

void TOxaMemIniFile::setText(const QString &text)
{
    m_doc = IniDocument::fromText(text);
    // Each mutator here calls notifyChanged only after the document already holds the new content.
    notifyChanged();
}

void TOxaMemIniFile::removeValues(const QStringList &values)
{
    m_doc.removeEntriesWithValues(values);
    notifyChanged();
}

void TOxaMemIniFile::copySection(const IniFileBase &from, const QString &section)
{
    m_doc.copySection(from.document(), section);
    notifyChanged();
}

} // namespace zirmel::core
