// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QDateTime>
#include <QString>

namespace zirmel::reports::detail {

// The date and time texts of reports, in one place so that they follow the program's date
// formats.
QString shortDateText(const QDate &date);
QString longDateText(const QDate &date);
QString shortTimeText(const QTime &time);

} // namespace zirmel::reports::detail
