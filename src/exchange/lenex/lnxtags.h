// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// The vocabulary of the element-based Lenex dialect: 110 element names held as one-byte
// indexes, and the five attribute names. The order of the table decides each element's kind.
namespace zirmel::exchange {

using LenexTag = std::uint8_t;

enum : LenexTag {
    // Objects (TLnxObject).
    lxtLENEX = 0,
    lxtCONTACT,
    lxtCONSTRUCTOR,
    lxtMEETINFO,
    lxtPOINTTABLE,
    lxtCAT,
    lxtCLUB,
    lxtCOMPETITION,
    lxtENTRY,
    lxtEVENT,
    lxtJUDGE,
    lxtPERIOD,
    lxtPERSON,
    lxtPOSITION,
    lxtRECORD,
    lxtRECORDLIST,
    lxtRELAY,
    lxtRESULT,
    lxtTEAM,
    // Data elements although their names are singular.
    lxtSPLIT = 19,
    lxtGROUP,
    // Collections (TLnxCollection), in the order of their item tags.
    lxtCATS = 21,
    lxtCLUBS,
    lxtCOMPETITIONS,
    lxtENTRIES,
    lxtEVENTS,
    lxtJUDGES,
    lxtPERIODS,
    lxtPERSONS,
    lxtPOSITIONS,
    lxtRECORDS,
    lxtRECORDLISTS,
    lxtRELAYS,
    lxtRESULTS,
    lxtTEAMS,
    lxtSPLITS,
    lxtGROUPS,
    // Data elements (TLnxDataElement).
    lxtBIRTHDATE = 37,
    lxtCID,
    lxtCODE,
    lxtCOMMENT,
    lxtDATE,
    lxtDEADLINE,
    lxtDIS,
    lxtDISCNT,
    lxtEID,
    lxtEMAIL,
    lxtFAX,
    lxtFEE,
    lxtFNAME,
    lxtHEAT,
    lxtINTERNET,
    lxtLANE,
    lxtLANEMAX,
    lxtLANEMIN,
    lxtLCT,
    lxtLICENSE,
    lxtLSC,
    lxtMAX,
    lxtMAXAGE,
    lxtMIN,
    lxtMINAGE,
    lxtMOBILE,
    lxtNAME,
    lxtNATION,
    lxtNUM,
    lxtORGANIZER,
    lxtPEID,
    lxtPHONE,
    lxtPID,
    lxtPLACE,
    lxtPL,
    lxtPM,
    lxtPOINTS,
    lxtPOOLNAME,
    lxtPROMOTER,
    lxtRANK,
    lxtREGISTRATION,
    lxtRT,
    lxtDBID,
    lxtSCT,
    lxtSEX,
    lxtSID,
    lxtSTR,
    lxtSTATE,
    lxtSTREET,
    lxtSTREET2,
    lxtTI,
    lxtTIME,
    lxtTYPE,
    lxtUPDATED,
    lxtVERSION,
    lxtYOB,
    lxtZIP,
    lxtGENDER,
    lxtPHONE2,
    lxtMEDICAL_EXPIRY,
    lxtSIN,
    lxtSHORTNAME,
    lxtLONGCODE,
    lxtMAXIENTRIES,
    lxtMAXRENTRIES,
    lxtMAXIRENTRIES,
    lxtETMFROM,
    lxtETMCORRECTTO,
    lxtSTDSFROM,
    lxtSTDSTO,
    lxtSTDSREACHED,
    lxtCALCAGETYPE,
    lxtUnknown = 109,   // "???": a name not in the table
};
static_assert(lxtCALCAGETYPE == 108, "the tag table has 110 entries");

inline constexpr int LnxTagCount = 110;
inline constexpr LenexTag lxtFirstCollection = lxtCATS;
inline constexpr LenexTag lxtLastCollection = lxtGROUPS;
// A collection's item tag is its own index minus this.
inline constexpr int LnxCollectionItemOffset = 16;

enum class ElementKind { Object, Collection, Data };

// Tags 0..18 are objects, 21..36 collections, everything else (SPLIT and GROUP included) data.
constexpr ElementKind LnxKindOf(LenexTag tag)
{
    if (tag <= lxtTEAM)
        return ElementKind::Object;
    if (tag >= lxtFirstCollection && tag <= lxtLastCollection)
        return ElementKind::Collection;
    return ElementKind::Data;
}

constexpr bool LnxIsCollectionTag(LenexTag tag)
{
    return tag >= lxtFirstCollection && tag <= lxtLastCollection;
}

// The item tag of a collection tag (CATS gives CAT, SPLITS gives SPLIT).
constexpr LenexTag LnxItemTag(LenexTag collectionTag)
{
    return LenexTag(collectionTag - LnxCollectionItemOffset);
}

// The element name of a tag ("???" for the unknown tag and out-of-range values).
const char *LnxTagName(LenexTag tag);
QString LnxTagText(LenexTag tag);
// The tag of an element name, compared exactly (upper case); lxtUnknown when absent.
LenexTag TagIndex(QByteArrayView name);
LenexTag TagIndex(const QString &name);

enum TLnxAttribute : std::uint8_t { lxaCURRENCY, lxaDIS, lxaID, lxaNATION, lxaTYPE, lxaUnknown };

// "currency", "dis", "id", "nation", "type", "???".
const char *LnxAttributeName(TLnxAttribute kind);
// The attribute of a name, without regard to case; lxaUnknown for any other name.
TLnxAttribute AttributeIndex(QByteArrayView name);
TLnxAttribute AttributeIndex(const QString &name);

} // namespace zirmel::exchange
