// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lnxtags.h"

#include <string_view>
#include <unordered_map>

namespace zirmel::exchange {

namespace {

// Indexed by LenexTag: each name's position must equal its enumerator, and the last entry is the
// text for lxtUnknown.
const char *const tagNames[LnxTagCount] = {
    "LENEX", "CONTACT", "CONSTRUCTOR", "MEETINFO", "POINTTABLE", "CAT", "CLUB", "COMPETITION",
    "ENTRY", "EVENT", "JUDGE", "PERIOD", "PERSON", "POSITION", "RECORD", "RECORDLIST", "RELAY",
    "RESULT", "TEAM", "SPLIT", "GROUP", "CATS", "CLUBS", "COMPETITIONS", "ENTRIES", "EVENTS",
    "JUDGES", "PERIODS", "PERSONS", "POSITIONS", "RECORDS", "RECORDLISTS", "RELAYS", "RESULTS",
    "TEAMS", "SPLITS", "GROUPS", "BIRTHDATE", "CID", "CODE", "COMMENT", "DATE", "DEADLINE", "DIS",
    "DISCNT", "EID", "EMAIL", "FAX", "FEE", "FNAME", "HEAT", "INTERNET", "LANE", "LANEMAX",
    "LANEMIN", "LCT", "LICENSE", "LSC", "MAX", "MAXAGE", "MIN", "MINAGE", "MOBILE", "NAME",
    "NATION", "NUM", "ORGANIZER", "PEID", "PHONE", "PID", "PLACE", "PL", "PM", "POINTS",
    "POOLNAME", "PROMOTER", "RANK", "REGISTRATION", "RT", "DBID", "SCT", "SEX", "SID", "STR",
    "STATE", "STREET", "STREET2", "TI", "TIME", "TYPE", "UPDATED", "VERSION", "YOB", "ZIP",
    "GENDER", "PHONE2", "MEDICAL-EXPIRY", "SIN", "SHORTNAME", "LONGCODE", "MAXIENTRIES",
    "MAXRENTRIES", "MAXIRENTRIES", "ETMFROM", "ETMCORRECTTO", "STDSFROM", "STDSTO", "STDSREACHED",
    "CALCAGETYPE",
    "???",
};

// Indexed by TLnxAttribute, in the order of its enumerators.
const char *const attributeNames[] = {"currency", "dis", "id", "nation", "type", "???"};

const std::unordered_map<std::string_view, LenexTag> &tagsByName()
{
    static const std::unordered_map<std::string_view, LenexTag> map = [] {
        std::unordered_map<std::string_view, LenexTag> m;
        for (int i = 0; i < lxtUnknown; ++i)
            m.emplace(tagNames[i], LenexTag(i));
        return m;
    }();
    return map;
}

} // namespace

const char *LnxTagName(LenexTag tag)
{
    return tag < LnxTagCount ? tagNames[tag] : tagNames[lxtUnknown];
}

QString LnxTagText(LenexTag tag)
{
    return QString::fromLatin1(LnxTagName(tag));
}

LenexTag TagIndex(QByteArrayView name)
{
    const auto &map = tagsByName();
    // The lookup is exact and case-sensitive: "CLUB" finds lxtCLUB, "Club" gives lxtUnknown.
    const auto it = map.find(std::string_view(name.data(), size_t(name.size())));
    return it == map.end() ? LenexTag(lxtUnknown) : it->second;
}

LenexTag TagIndex(const QString &name)
{
    // The Latin-1 copy lives until the end of this full expression, so the view stays valid for
    // the whole lookup.
    return TagIndex(QByteArrayView(name.toLatin1()));
}

const char *LnxAttributeName(TLnxAttribute kind)
{
    return attributeNames[kind <= lxaUnknown ? kind : lxaUnknown];
}

// Linear, case-insensitive scan of the five known names: "ID" and "Id" both give lxaID.
TLnxAttribute AttributeIndex(QByteArrayView name)
{
    for (int i = 0; i < lxaUnknown; ++i) {
        if (name.compare(QByteArrayView(attributeNames[i]), Qt::CaseInsensitive) == 0)
            return TLnxAttribute(i);
    }
    return lxaUnknown;
}

TLnxAttribute AttributeIndex(const QString &name)
{
    return AttributeIndex(QByteArrayView(name.toLatin1()));
}

} // namespace zirmel::exchange
