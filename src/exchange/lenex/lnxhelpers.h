// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxobject.h"

#include "swim/style.h"

#include <QString>

#include <memory>

// Groups of elements that several imports and exports read or write the same way.
namespace zirmel::exchange {

// The maker's addresses written into CONSTRUCTOR/CONTACT.
inline const QString MakerEmail = QStringLiteral("zirmel@velmora.example");
inline const QString MakerInternet = QStringLiteral("https://velmora.example/zirmel");

// The style of an EVENT (or anything with DIS, DISCNT and STR); the id is 0. An unknown
// distance gives distance -1, an unknown stroke stroke -1.
swim::StyleRecord ReadStyle(const TLnxAbstractObject &element);
// Writes DIS, DISCNT (relays only), STR, NAME (only for "XX" styles) and SEX (men and women only).
void WriteStyle(TLnxAbstractObject &element, int sex, const swim::StyleRecord &style, const QString &name);
// Writes PL and PM of a pool code.
void WritePool(TLnxAbstractObject &element, int pool);
// The CONSTRUCTOR of this program: NAME "Velmora ZIRMEL", VERSION from the version text
// ("2026.1" gives "26.00.0001"), and the maker's CONTACT.
std::unique_ptr<TLnxObject> NewConstructor(const QString &productName, const QString &versionText);

} // namespace zirmel::exchange
