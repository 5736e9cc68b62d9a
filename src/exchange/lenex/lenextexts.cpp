// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The display texts of TLenex, which the import windows show for events, age groups and swimmers.
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lnxhelpers.h"
#include "exchange/lenex/lnxvalues.h"

#include "swim/age.h"
#include "swim/swimcodes.h"

namespace zirmel::exchange {

QString TLenex::EventText(const TLnxObject *event, const TLnxObject *cat) const
{
    if (!event)
        return QString();
    QString text;
    if (event->ChildText(lxtSTR).toUpper() == u"XX") {
        text = event->ChildText(lxtNAME);
    } else {
        text = swim::StyleName(ReadStyle(*event));
        if (m_poolUnit != u"m") {
            // The unit letter is the one right after the distance's digits.
            for (qsizetype i = 1; i < text.size(); ++i) {
                if (text.at(i) == u'm' && text.at(i - 1).isDigit()) {
                    text.replace(i, 1, m_poolUnit);
                    break;
                }
            }
        }
    }
    if (cat)
        text += QStringLiteral(", ") + CatText(cat);
    return text;
}

QString TLenex::CatText(const TLnxObject *cat) const
{
    if (!cat)
        return QString();
    const CatAges ages = LnxCatAges(m_ageYear, cat->ChildInt(lxtMIN), cat->ChildInt(lxtMAX));
    // The sex follows below from the CAT itself, so the age group text gets none.
    QString text = swim::AgeGroupText(ages.minAge, ages.maxAge, false, swim::Mixed, swim::Mixed);
    const QString name = cat->ChildText(lxtNAME);
    if (!name.isEmpty())
        text += QStringLiteral(", ") + name;
    if (!cat->ChildText(lxtSEX).isEmpty())
        text += QStringLiteral(", ") + SexText(cat);
    return text;
}

QString TLenex::SexText(const TLnxAbstractObject *element) const
{
    const QString sex = element ? element->ChildText(lxtSEX) : QString();
    if (sex.startsWith(u'F'))
        return swim::SexName(swim::Women);
    if (sex.startsWith(u'M'))
        return swim::SexName(swim::Men);
    return swim::SexName(swim::Mixed);
}

QString TLenex::ParticipantText(const TLnxAbstractObject *element, bool withSex) const
{
    if (!element)
        return QString();
    QString text;
    if (element->Tag() == lxtPERSON) {
        text = QStringLiteral("%1 %2, %3")
                   .arg(element->ChildText(lxtNAME), element->ChildText(lxtFNAME),
                        QString::number(std::abs(element->ChildInt(lxtYOB)) % 100).rightJustified(2, u'0'));
    } else {
        text = element->ChildText(lxtNAME);
        if (text.isEmpty())
            text = swim::TeamName(element->ChildInt(lxtNUM));
    }
    if (withSex)
        text += QStringLiteral(", ") + SexText(element);
    return text;
}

} // namespace zirmel::exchange
