// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>
#include <QStringList>

namespace zirmel::core {

// Definition files of a folder with their titles, for choice lists and menus.
struct DefinitionFileList
{
    QStringList titles;
    QStringList paths;          // the full path of each listed file, parallel to titles
    QStringList menuCaptions;   // "&A.  Title", parallel to titles
};

// Lists the files of directory whose names match pattern ("*.lst"; case does not matter),
// sorted by name without regard to case. Each file's title is key "cbxTitle_" + languageCode
// of section [header], else key "CbxTitle"; files without a title are left out. The letter of
// a menu caption counts every matching file, the left-out ones too ("&A.  " for the first);
// files after the 26th get no letter.
DefinitionFileList ListDefinitionFiles(const QString &directory, const QString &pattern,
                                       const QString &languageCode);

} // namespace zirmel::core
