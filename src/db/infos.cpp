// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/infos.h"

#include "core/swimterms.h"
#include "db/dataset.h"

#include <QDate>

namespace zirmel::db {

QString FullName(const QString &lastName, const QString &firstName, bool upperCase, const QString &website, bool html)
{
    // Trimming drops the blank when a part is empty: ("", "Anna") gives "Anna" and ("Maier", "")
    // gives "Maier"; with upperCase, ("Maier", "Anna") gives "MAIER Anna".
    const QString name = QString((upperCase ? lastName.toUpper() : lastName) + u' ' + firstName).trimmed();
    if (html && !website.isEmpty())
        return QStringLiteral("<a href=\"%1\" target=\"_blank\">%2</a>").arg(website, name);
    return name;
}

int BirthdayInYear(core::DateValue birthDate)
{
    // 399 lies above every real day number, the largest being 366.
    if (!birthDate.isSet())
        return 399;
    const QDate d = birthDate.date();
    int n = d.dayOfYear();
    // In a year that is not a leap year 1 March is day 60; adding one from March on makes it 61 as
    // in a leap year, so day 60 belongs to 29 February alone.
    if (d.month() >= 3 && !QDate::isLeapYear(d.year()))
        ++n;
    return n;
}

QString AgeRangeText(int minAge, int maxAge)
{
    if (minAge == 0 && maxAge == 99)
        return core::SwimTerms::item(core::swimTerms().generalCategory, 1);
    return QStringLiteral("%1-%2").arg(minAge).arg(maxAge);
}

void MergeEventRow(TEventInfo &info, const DataRow &row, const swim::StyleRecord &style)
{
    info.style = style;
    info.sex = row.asInteger(QStringLiteral("SEX"));
    info.fee = row.asFloat(QStringLiteral("FEE"));
    info.ageCalcType = row.asInteger(QStringLiteral("AGECALCTYPE"));
    // Ages only widen from the start values 99 and 0: rows of 10-12 and 13-14 give 10-14. Style,
    // sex, fee and age type are simply those of the last merged row.
    info.minAge = std::min(info.minAge, row.asInteger(QStringLiteral("MINAGE")));
    info.maxAge = std::max(info.maxAge, row.asInteger(QStringLiteral("MAXAGE")));
    info.ageText = AgeRangeText(info.minAge, info.maxAge);
    for (int pool = 0; pool < 5; ++pool) {
        const int max = row.asInteger(QStringLiteral("LIMITMAX%1").arg(pool));
        const int min = row.asInteger(QStringLiteral("LIMITMIN%1").arg(pool));
        info.limitMax[pool] = std::max(info.limitMax[pool], max);
        // Zero counts as no limit: a LIMITMIN of 0 never replaces a set minimum, and the first
        // non-zero one replaces a stored 0.
        if (min != 0 && (info.limitMin[pool] == 0 || min < info.limitMin[pool]))
            info.limitMin[pool] = min;
    }
}

} // namespace zirmel::db
