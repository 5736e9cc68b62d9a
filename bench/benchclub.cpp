// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "benchclub.h"

#include "db/generator.h"

#include <QTemporaryDir>

namespace zirmel::bench {

// Returns the path of one generated club database, made on first call and shared by every later
// call in the same run.
const QString &generatedClubFile()
{
    static QTemporaryDir dir;
    // The lambda runs once; a failed generation ends the whole run through qFatal instead of
    // letting benchmarks open a missing file.
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("club.db"));
        if (auto r = db::GenerateClubDatabase(p, db::GeneratorOptions{}); !r)
            qFatal("generating the benchmark database: %s", qPrintable(r.error().message));
        return p;
    }();
    return path;
}

} // namespace zirmel::bench
