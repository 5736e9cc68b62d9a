// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/deffiles.h"

#include "core/oxameminifile.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace zirmel::core {

DefinitionFileList ListDefinitionFiles(const QString &directory, const QString &pattern,
                                       const QString &languageCode)
{
    // The wildcard becomes an anchored expression, so it must match the whole file name.
    const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(pattern),
                                   QRegularExpression::CaseInsensitiveOption);
    const QDir dir(directory);
    QStringList names = dir.entryList(QDir::Files | QDir::Readable);
    names.removeIf([&](const QString &name) { return !match.match(name).hasMatch(); });
    // Names equal apart from case are ordered case-sensitively, so the order is fixed.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });

    const QString header = QStringLiteral("header");
    const QString languageKey = QStringLiteral("cbxTitle_") + languageCode;
    DefinitionFileList list;
    // i counts every matching file, the skipped ones too, so the third match gets "C" even when
    // the first has no title.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString path = dir.filePath(names[i]);
        const Result<TOxaMemIniFile> ini = TOxaMemIniFile::fromFile(path);
        // A file that cannot be read as an ini file gets no entry but keeps its letter position.
        if (!ini)
            continue;
        QString title;
        // With no language code only "CbxTitle" is read.
        if (!languageCode.isEmpty())
            title = ini->readString(header, languageKey);
        if (title.isEmpty())
            title = ini->readString(header, QStringLiteral("CbxTitle"));
        if (title.isEmpty())
            continue;
        list.titles.append(title);
        list.paths.append(path);
        list.menuCaptions.append(i < 26 ? QStringLiteral("&%1.  %2").arg(QChar(char16_t(u'A' + i)), title) : title);
    }
    return list;
}

} // namespace zirmel::core
