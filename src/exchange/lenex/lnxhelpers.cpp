// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lnxhelpers.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxvalues.h"

namespace zirmel::exchange {

// DISCNT goes through LnxToRelayCode, which turns a negative relay code into 0, and DIS through
// LnxToDistanceCode; the stroke comes from the STR abbreviation.
swim::StyleRecord ReadStyle(const TLnxAbstractObject &element)
{
    return swim::StyleRecord(0, LnxToRelayCode(element.ChildInt(lxtDISCNT)), LnxToDistanceCode(element.ChildInt(lxtDIS)),
                        LnxToStroke(element.ChildText(lxtSTR)));
}

void WriteStyle(TLnxAbstractObject &element, int sex, const swim::StyleRecord &style, const QString &name)
{
    element.SetChildInt(lxtDIS, LnxDistanceMetres(style.distance));
    // Only relays get DISCNT; for an individual style this function neither writes nor removes it.
    if (style.isRelay())
        element.SetChildInt(lxtDISCNT, LnxRelayCount(style.relayCount));
    const QString stroke = LnxStrokeCode(style.stroke);
    element.SetChildText(lxtSTR, stroke);
    // LnxStrokeCode gives "XX" for any stroke outside 0..4, so only such a style carries its own
    // NAME.
    if (stroke == u"XX")
        element.SetChildText(lxtNAME, name);
    // Any other sex value writes no SEX child at all.
    if (sex == 0 || sex == 1)
        element.SetChildText(lxtSEX, LnxSexCode(sex));
}

void WritePool(TLnxAbstractObject &element, int pool)
{
    element.SetChildInt(lxtPL, LnxPoolLength(pool));
    element.SetChildText(lxtPM, LnxPoolUnit(pool));
}

std::unique_ptr<TLnxObject> NewConstructor(const QString &productName, const QString &versionText)
{
    std::unique_ptr<TLnxObject> constructor = TLnxObject::New(lxtCONSTRUCTOR);
    constructor->NewData(lxtNAME, QStringLiteral("Velmora ") + productName.toUpper());
    // The build is up to four characters from the sixth on: "2026.12" gives build 12 and VERSION
    // "26.00.0012", and a non-numeric build gives "0000".
    const int build = versionText.mid(5, 4).toInt();
    constructor->NewData(lxtVERSION, versionText.mid(2, 2) + QStringLiteral(".00.")
                                         + QString::number(build).rightJustified(4, u'0'));
    TLnxObject *contact = constructor->NewObject(lxtCONTACT);
    contact->NewData(lxtNAME, QStringLiteral("Velmora"));
    contact->NewData(lxtFNAME, productName);
    // The address and phone fields are written as a single blank each rather than left out.
    const QString blank = QStringLiteral(" ");
    contact->NewData(lxtSTREET, blank);
    contact->NewData(lxtZIP, blank);
    contact->NewData(lxtPLACE, blank);
    contact->NewData(lxtPHONE, blank);
    contact->NewData(lxtEMAIL, MakerEmail);
    contact->NewData(lxtINTERNET, MakerInternet);
    return constructor;
}

} // namespace zirmel::exchange
