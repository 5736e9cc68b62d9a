// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/age.h"

#include "core/swimterms.h"
#include "swim/swimcodes.h"

namespace zirmel::swim {

namespace {

// Month and day as one comparable number, like comparing "mm.dd" texts.
int monthDay(const QDate &d)
{
    // Month times 100 plus day keeps the order of dates within a year, since a day never reaches
    // 100: 4 March gives 304, 31 December gives 1231.
    return d.month() * 100 + d.day();
}

// Puts text in place of the first "%s" or "%d" of a format from the language file.
QString fill(QString format, const QString &text)
{
    // Only the first placeholder is replaced, and "%s" is looked for before "%d", so in "%d of %s"
    // the "%s" is the one filled; a format with neither comes back unchanged.
    qsizetype at = format.indexOf(QStringLiteral("%s"));
    if (at < 0)
        at = format.indexOf(QStringLiteral("%d"));
    if (at < 0)
        return format;
    return format.replace(at, 2, text);
}

bool isOpenEnd(int maxAge)
{
    // Both 99 and 999 count as an open upper bound.
    return maxAge == 99 || maxAge == 999;
}

// The upper bounds of summed relay age classes ("100+" is 100 to 119, and so on).
bool isRelayClassEnd(int maxAge)
{
    switch (maxAge) {
    case 119:
    case 159:
    case 199:
    case 239:
    case 279:
    case 319:
    case 359:
    case 399:
        return true;
    default:
        return false;
    }
}

} // namespace

int AgeForMeet(int ageCalcType, const QDate &ageDate, const QDate &birthDate)
{
    // Either date unset gives 99.
    if (!birthDate.isValid() || !ageDate.isValid())
        return 99;
    // Starts from the plain year difference and lets the calculation type shift it by one. Example
    // with AgeOnDay: born 2001-03-04, age date 2024-03-01 gives 23, and 304 > 301 lowers it to 22.
    int age = ageDate.year() - birthDate.year();
    switch (ageCalcType) {
    case AgeOnDay:
        if (monthDay(birthDate) > monthDay(ageDate))
            --age;
        break;
    // Any other type keeps the bare year difference.
    case AgeSeasonEndPortugal:
        if (monthDay(ageDate) > 930)
            ++age;
        break;
    case AgeQuebec:
        if (ageDate.month() < 9)
            --age;
        break;
    case AgeCutOff15September:
        if (monthDay(ageDate) <= 915)
            --age;
        break;
    default:
        break;
    }
    return age;
}

int AgeForMeet(int ageCalcType, core::DateValue ageDate, core::DateValue birthDate)
{
    if (!birthDate.isSet() || !ageDate.isSet())
        return 99;
    return AgeForMeet(ageCalcType, ageDate.date(), birthDate.date());
}

QDate SeasonStart(const QDate &date)
{
    if (!date.isValid())
        return QDate();
    // Seasons begin on 1 October: 2024-09-30 gives 2023-10-01, while 2024-10-01 gives 2024-10-01.
    return QDate(date.month() >= 10 ? date.year() : date.year() - 1, 10, 1);
}

QString AgeGroupText(int minAge, int maxAge, bool shortForm, int eventSex, int comparedSex)
{
    const core::SwimTerms &terms = core::swimTerms();
    const int form = shortForm ? 1 : 2;
    // The second format of each pair is for summed relay ages.
    const int pick = (minAge >= 100 || maxAge > 118) ? 2 : 1;
    const QString range = QString::number(minAge) + QStringLiteral(" - ") + QString::number(maxAge);

    QString text;
    // The order of the tests matters: 0 to 99 is the general category before the open-end and
    // equal-bound cases are reached, and 100 to 119 reads "100+" in short form because 119 is a
    // relay class end.
    if (minAge == 0 && isOpenEnd(maxAge))
        text = core::SwimTerms::item(terms.generalCategory, form);
    else if (minAge == 0 && maxAge == 0)
        text = QStringLiteral("-");
    else if (minAge == maxAge)
        text = shortForm ? QString::number(minAge)
                         : fill(core::SwimTerms::item(terms.ageGroupFormat, pick), QString::number(minAge));
    else if (minAge > 0 && isOpenEnd(maxAge))
        text = shortForm ? QString::number(minAge) + QStringLiteral(" +")
                         : fill(core::SwimTerms::item(terms.olderFormat, pick), QString::number(minAge));
    else if (minAge > 0 && isRelayClassEnd(maxAge))
        text = shortForm ? QString::number(minAge) + u'+'
                         : fill(core::SwimTerms::item(terms.ageGroupFormat, pick), range);
    else if (minAge > 0)
        text = shortForm ? QString::number(minAge) + u'-' + QString::number(maxAge)
                         : fill(core::SwimTerms::item(terms.ageGroupFormat, pick), range);
    else
        text = shortForm ? QStringLiteral("- ") + QString::number(maxAge)
                         : fill(core::SwimTerms::item(terms.youngerFormat, pick), QString::number(maxAge));

    // The sex is added only when it differs from the compared one and its text is not empty.
    if (eventSex != comparedSex) {
        const QString sex = shortForm ? SexLetter(eventSex) : SexName(eventSex);
        if (!sex.isEmpty())
            text += QStringLiteral(", ") + sex;
    }
    return text;
}

} // namespace zirmel::swim
