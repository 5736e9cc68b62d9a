// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The data module's caches and lookups.
#include "db/dmoclub.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/textids.h"
#include "core/tokens.h"
#include "swim/swimcodes.h"

#include <algorithm>
#include <cmath>

namespace zirmel::db {

namespace {

// A field missing from the dataset yields an empty string instead of reading the row.
QString text(const QList<QVariant> &row, const DataSet &ds, const char *field)
{
    const int i = ds.fieldIndex(QString::fromLatin1(field));
    return i >= 0 ? row.at(i).toString() : QString();
}

// A field missing from the dataset yields 0.
int number(const QList<QVariant> &row, const DataSet &ds, const char *field)
{
    const int i = ds.fieldIndex(QString::fromLatin1(field));
    return i >= 0 ? row.at(i).toInt() : 0;
}

} // namespace

// Clears the member, meet and club single-entry caches and the per-day texts. The style list is
// only marked dirty; styles() rebuilds it and clears the style names on its next call.
void TDmoClub::dropCaches()
{
    m_memberCached = m_meetCached = m_clubCached = false;
    m_stylesDirty = true;
    m_dayTexts.clear();
}

// Caches formatted dates by whole day number. floor() maps any time of a day to that day, so
// 45000.75 and 45000.2 share key 45000.
QString TDmoClub::dayText(core::DateValue day)
{
    if (!day.isSet())
        return QString();
    const qint64 key = qint64(std::floor(day.days()));
    auto it = m_dayTexts.constFind(key);
    if (it == m_dayTexts.constEnd())
        it = m_dayTexts.insert(key, core::FormatDate(false, day.date()));
    return it.value();
}

// Member 0 returns an empty record without touching the cache. Any other id fills the single-entry
// cache, so alternating between two members queries the table each time.
TMemberInfo TDmoClub::MemberInfo(int memberId)
{
    if (memberId == 0)
        return TMemberInfo();
    if (m_memberCached && m_memberCacheId == memberId)
        return m_memberCache;
    TMemberInfo info;
    QList<QVariant> row;
    const TOxaADOTable &t = TblMembersShow();
    if (t.lookupRow(QStringLiteral("MEMBERSID"), {memberId}, &row)) {
        info.id = memberId;
        info.lastName = text(row, t, "LASTNAME");
        info.firstName = text(row, t, "FIRSTNAME");
        info.displayName = text(row, t, "FullnameDisplay");
        info.birthDate = core::DateValue(row.at(t.fieldIndex(QStringLiteral("BIRTHDATE"))).toDouble());
        info.sex = number(row, t, "SEX");
        info.clubId = number(row, t, "CLUBSID1");
        info.nation = text(row, t, "NATION");
        info.registrationId = text(row, t, "REGISTRATIONID");
        info.registrationValid = core::DateValue(row.at(t.fieldIndex(QStringLiteral("REGVALIDDATE"))).toDouble());
    }
    // An unknown member is cached as well (its empty record with sex -1).
    m_memberCache = info;
    m_memberCacheId = memberId;
    m_memberCached = true;
    return info;
}

// Builds the member record straight from the current row of q, with the club taken from the given
// column; the caches are not used.
TMemberInfo TDmoClub::memberInfoFrom(const TOxaADODataset &q, const QString &clubField)
{
    TMemberInfo info;
    info.id = q.asInteger(QStringLiteral("MEMBERSID"));
    info.firstName = q.asString(QStringLiteral("FIRSTNAME"));
    info.lastName = q.asString(QStringLiteral("LASTNAME"));
    info.displayName = FullName(info.lastName, info.firstName, upperCaseNames);
    info.birthDate = q.asDateTime(QStringLiteral("BIRTHDATE"));
    info.sex = q.asInteger(QStringLiteral("SEX"));
    info.clubId = q.asInteger(clubField);
    info.nation = q.asString(QStringLiteral("NATION"));
    info.registrationId = q.asString(QStringLiteral("REGISTRATIONID"));
    info.registrationValid = q.asDateTime(QStringLiteral("REGVALIDDATE"));
    return info;
}

// Meet 0 returns an empty record. For any other id, info.id is set before the lookup, so an
// unknown meet is cached too and is not looked up again until another meet or dropCaches().
TMeetInfo TDmoClub::MeetInfo(int meetId)
{
    if (meetId == 0)
        return TMeetInfo();
    if (m_meetCached && m_meetCache.id == meetId)
        return m_meetCache;
    TMeetInfo info;
    info.id = meetId;
    QList<QVariant> row;
    const TOxaADOTable &t = TblMeetsShow();
    if (t.lookupRow(QStringLiteral("MEETSID"), {meetId}, &row)) {
        info.name = text(row, t, "NAME");
        info.placeText = text(row, t, "PlaceDisplay");
        info.dateText = text(row, t, "DateDisplay");
        info.courseText = text(row, t, "PoolDisplay");
        info.lastDay = core::DateValue(row.at(t.fieldIndex(QStringLiteral("MAXDATE"))).toDouble());
    }
    m_meetCache = info;
    m_meetCached = true;
    return info;
}

// Unlike the other lookups, club 0 is not special-cased; it is looked up and cached like any other
// id.
TClubInfo TDmoClub::ClubInfo(int clubId)
{
    if (m_clubCached && m_clubCache.id == clubId)
        return m_clubCache;
    TClubInfo info;
    info.id = clubId;
    QList<QVariant> row;
    const TOxaADOTable &t = TblClubs();
    if (t.lookupRow(QStringLiteral("CLUBSID"), {clubId}, &row)) {
        info.name = text(row, t, "NAME");
        info.shortName = text(row, t, "SHORTNAME");
        info.code = text(row, t, "CODE");
        info.lsc = text(row, t, "LSC");
        info.nation = text(row, t, "NATION");
        // The display is code, optional LSC and nation joined by " / ". Example: code "ABC", LSC
        // empty, nation "GER" gives "ABC / GER", and an empty code shows "?".
        info.display = info.code.isEmpty() ? QStringLiteral("?") : info.code;
        if (!info.lsc.isEmpty())
            info.display += QStringLiteral(" / ") + info.lsc;
        info.display += QStringLiteral(" / ") + info.nation;
    }
    m_clubCache = info;
    m_clubCached = true;
    return info;
}

core::Result<int> TDmoClub::ClubIdOfCode(const QString &code)
{
    auto id = m_connection.SelectValue(QStringLiteral("select CLUBSID from CLUBS where CODE = :PCODE"), QString(), 0,
                                       {{QStringLiteral("PCODE"), code}});
    if (!id)
        return id.error();
    // A negative result is reported as 0.
    return std::max(id->toInt(), 0);
}

// Rebuilds the style list from m_tblStyles only when m_stylesDirty is set; otherwise it returns
// the list built earlier.
const swim::ClubStyles &TDmoClub::styles()
{
    TOxaADOTable &t = TblStyles();
    if (m_stylesDirty) {
        QList<swim::StyleRow> rows;
        const int id = t.fieldIndex(QStringLiteral("STYLESID"));
        const int relay = t.fieldIndex(QStringLiteral("RELAYCOUNT"));
        const int distance = t.fieldIndex(QStringLiteral("DISTANCE"));
        const int stroke = t.fieldIndex(QStringLiteral("STROKE"));
        const int name = t.fieldIndex(QStringLiteral("NAME"));
        const int fsn = t.fieldIndex(QStringLiteral("FSNID"));
        for (int i = 0; i < t.recordCount(); ++i) {
            swim::StyleRow r;
            r.style = swim::StyleRecord(t.valueAt(i, id).toInt(), t.valueAt(i, relay).toInt(), t.valueAt(i, distance).toInt(),
                                   t.valueAt(i, stroke).toInt());
            r.name = t.valueAt(i, name).toString();
            r.fsnId = t.valueAt(i, fsn).toInt();
            rows.append(r);
        }
        m_styleList.setRows(rows);
        m_styleNames.clear();
        m_stylesDirty = false;
    }
    return m_styleList;
}

swim::StyleRecord TDmoClub::StyleInfo(int styleId)
{
    return styles().style(styleId);
}

QString TDmoClub::StyleName(int styleId, bool aligned)
{
    const swim::ClubStyles &list = styles();
    if (aligned)
        return list.StyleDisplay(styleId, true);
    auto it = m_styleNames.constFind(styleId);
    if (it == m_styleNames.constEnd())
        it = m_styleNames.insert(styleId, list.StyleDisplay(styleId, false));
    return it.value();
}

core::Result<int> TDmoClub::StyleIdOf(int relayCode, int stroke, int distanceCode)
{
    // Works on a local copy of the list. After a new style is posted, m_stylesDirty makes the next
    // styles() call rebuild the shared list from the table.
    swim::ClubStyles list = styles();
    bool added = false;
    const int id = list.FindOrAddStyle(relayCode, stroke, distanceCode, &added);
    // An existing style needs no table write.
    if (!added)
        return id;
    TOxaADOTable &t = TblStyles();
    if (auto st = t.append(); !st)
        return st.error();
    t.setValue(QStringLiteral("STYLESID"), id);
    t.setValue(QStringLiteral("RELAYCOUNT"), relayCode);
    t.setValue(QStringLiteral("DISTANCE"), distanceCode);
    t.setValue(QStringLiteral("STROKE"), stroke);
    // A failed post cancels the append, so the table is not left in insert mode.
    if (auto st = t.post(); !st) {
        t.cancel();
        return st.error();
    }
    m_stylesDirty = true;
    return id;
}

TEventInfo TDmoClub::EventSummary(int eventNumber)
{
    TEventInfo info;
    info.eventNumber = eventNumber;
    // If the events cannot be loaded, only eventNumber is set.
    if (!LoadSessionsEvents())
        return info;
    const int numb = m_events.fieldIndex(QStringLiteral("NUMB"));
    const int type = m_events.fieldIndex(QStringLiteral("EVENTTYP"));
    for (int i = 0; i < m_events.recordCount(); ++i) {
        // Only rows with EVENTTYP 0 match, and the first match ends the search.
        if (m_events.valueAt(i, numb).toInt() != eventNumber || m_events.valueAt(i, type).toInt() != 0)
            continue;
        QList<QVariant> values;
        for (int f = 0; f < m_events.fieldCount(); ++f)
            values.append(m_events.valueAt(i, f));
        const DataRow row(m_events, values.data());
        // minAge starts at 99 before MergeEventRow folds in the row.
        info.minAge = 99;
        MergeEventRow(info, row, StyleInfo(row.asInteger(QStringLiteral("STYLESID"))));
        info.style.id = row.asInteger(QStringLiteral("STYLESID"));
        break;
    }
    return info;
}

QString TDmoClub::SessionHeading()
{
    // Uses the current row of m_events and adds the date and time of the session with the same
    // number.
    QString heading = core::GetText(core::text::SessionLabel) + m_events.asString(QStringLiteral("SessionDisplay"));
    const int session = m_events.asInteger(QStringLiteral("SESSIONNUMB"));
    QList<QVariant> row;
    if (m_sessions.lookupRow(QStringLiteral("NUMB"), {session}, &row)) {
        const core::DateValue day(row.at(m_sessions.fieldIndex(QStringLiteral("STARTDATE"))).toDouble());
        const core::DateValue start(row.at(m_sessions.fieldIndex(QStringLiteral("STARTTIME"))).toDouble());
        heading += QStringLiteral(" - ") + core::FormatDate(true, day.date());
        if (start.isSet())
            heading += QStringLiteral(" - ") + start.time().toString(QStringLiteral("hh:mm"));
    }
    return heading;
}

QString TDmoClub::ClubCodes(const QString &clubIds)
{
    QStringList codes;
    // Tokens are counted from 1; a token that is not a number is skipped. Example: "3;x;7" lists
    // the codes of clubs 3 and 7.
    const int n = core::TokenCount(clubIds, core::commonSeparators);
    for (int i = 1; i <= n; ++i) {
        bool ok = false;
        const int id = core::GetToken(clubIds, core::commonSeparators, i).toInt(&ok);
        if (ok)
            codes << ClubInfo(id).code;
    }
    return codes.join(QStringLiteral(", "));
}

void TDmoClub::ClubsIntoStrings(core::TOxaStringList &strings)
{
    TOxaADOTable &t = TblClubs();
    const int name = t.fieldIndex(QStringLiteral("NAME"));
    const int id = t.fieldIndex(QStringLiteral("CLUBSID"));
    for (int i = 0; i < t.recordCount(); ++i)
        strings.addWithNumber(t.valueAt(i, name).toString(), t.valueAt(i, id).toInt());
}

core::TOxaStringList TDmoClub::StyleChoices(bool individual, bool relays, bool firstEntry)
{
    core::TOxaStringList out;
    if (firstEntry)
        out.addWithNumber(core::GetText(core::text::AllStyles), 0);
    for (const swim::StyleRow &r : styles().rows()) {
        const bool relay = r.style.isRelay();
        // Individual styles follow individual; relays follow relays and are left out when their
        // FSN id is a national relay.
        if ((!relay && individual) || (relay && relays && !swim::IsNationalRelayFsn(r.fsnId)))
            out.addWithNumber(swim::NameDisplay(r), r.style.id);
    }
    return out;
}

QStringList TDmoClub::CourseChoices(bool longTexts, bool firstEntry)
{
    return swim::PoolChoices(longTexts, firstEntry);
}

} // namespace zirmel::db
