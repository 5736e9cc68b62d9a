// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/detail/datetexts.h"

#include <QLocale>

namespace zirmel::reports::detail {

// The program's default formats "d.m.yy" and "d. mmmm yyyy" with German month names.
QString shortDateText(const QDate &date)
{
    return date.toString(QStringLiteral("d.M.yy"));
}

QString longDateText(const QDate &date)
{
    return QLocale(QLocale::German).toString(date, QStringLiteral("d. MMMM yyyy"));
}

QString shortTimeText(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm"));
}

} // namespace zirmel::reports::detail
