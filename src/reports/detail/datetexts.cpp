// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/detail/datetexts.h"

#include "core/dateformat.h"

namespace zirmel::reports::detail {

QString shortDateText(const QDate &date)
{
    return core::FormatDate(false, date);
}

QString longDateText(const QDate &date)
{
    return core::FormatDate(true, date);
}

// The settings know no time format; hours and minutes as the classic short time format gives
// them in the program's countries.
QString shortTimeText(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm"));
}

} // namespace zirmel::reports::detail
