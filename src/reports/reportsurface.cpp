// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/reportsurface.h"

namespace zirmel::reports {

// The names are compared ignoring case, so "arial" maps as well; "Courier New" and plain "Courier"
// both map to the mono family. Any other name, the empty one included, is returned unchanged.
QString mappedFontFamily(const QString &family)
{
    if (family.compare(u"Arial", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(u"Courier New", Qt::CaseInsensitive) == 0
        || family.compare(u"Courier", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (family.compare(u"Times New Roman", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return family;
}

} // namespace zirmel::reports
