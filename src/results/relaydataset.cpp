// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/relaydataset.h"

#include "core/dateformat.h"
#include "core/swimterms.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "swim/age.h"
#include "swim/swimcodes.h"

#include <QDate>

#include <algorithm>

namespace zirmel::results {

namespace {

// The column list is shared by every statement built here. Pool, age date and age rule come from
// the joined MEETS row, so each relay row carries what LegAge needs.
const QString relayColumns = QStringLiteral(
    "R.RELAYSID as RELAYSID, R.SEX as SEX, R.CLUBSID as CLUBSID, R.TEAMNUMB as TEAMNUMB, R.MEETSID as MEETSID, "
    "R.STYLESID as STYLESID, R.RANK as RANK, R.RESULTTYP as RESULTTYP, R.TOTALTIME as TOTALTIME, "
    "R.EVENTNUMB as EVENTNUMB, R.EVENTTYP as EVENTTYP, R.ENTRYTIME as ENTRYTIME, R.ENTRYTIMEPOOL as ENTRYTIMEPOOL, "
    "R.MINAGE as MINAGE, R.MAXAGE as MAXAGE, R.AGETOTAL as AGETOTAL, R.ENTRYSEX as ENTRYSEX, "
    "R.ENTRYMINAGE as ENTRYMINAGE, R.ENTRYMAXAGE as ENTRYMAXAGE, R.EVENTDATE as EVENTDATE, M.POOL as POOL, "
    "M.AGEDATE as AGEDATE, M.AGECALCTYPE as AGECALCTYPE, M.PLACE as MEETPLACE, M.NAME as MEETNAME, "
    "M.NATION as MEETNATION");

// The swimmers of a relay with the club each swam for at the relay's meet; a swimmer without a
// MEMBERSMEETS row there swam for the own club and is still listed.
const QString swimmerStatement = QStringLiteral(
    "select RP.NUMB as NUMB, RP.ENTRYTIME as ENTRYTIME, RP.MEMBERSID as MEMBERSID, "
    "(case when MM.CLUBSID > 0 then MM.CLUBSID else M.CLUBSID1 end) as CLUBSID, M.FIRSTNAME as FIRSTNAME, "
    "M.LASTNAME as LASTNAME, M.BIRTHDATE as BIRTHDATE, M.SEX as SEX, M.REGISTRATIONID as REGISTRATIONID, "
    "M.REGVALIDDATE as REGVALIDDATE, M.GROUPS as GROUPS, M.WEBSITE as WEBSITE, M.NATION as NATION "
    "from RELAYSPOS RP join RELAYS R on R.RELAYSID = RP.RELAYSID join MEMBERS M on M.MEMBERSID = RP.MEMBERSID "
    "left join MEMBERSMEETS MM on MM.MEMBERSID = M.MEMBERSID and MM.MEETSID = R.MEETSID "
    "where R.RELAYSID = :PID order by RP.NUMB");

// Legs are numbered from 1. Values outside 1 to 10 are clamped, so 0 reads leg 1 and 12 reads leg
// 10.
int legIndex(int n)
{
    return std::clamp(n, 1, 10);
}

// An unset date gives an empty text instead of a formatted one.
QString shortDate(core::DateValue d)
{
    return d.isSet() ? core::FormatDate(false, d.date()) : QString();
}

} // namespace

TRelayDataSet::TRelayDataSet(db::TDmoClub &dm) : TTimesDataSet(dm) {}

TRelayDataSet::~TRelayDataSet() = default;

// Builds the where clause as a chain of fragments that each begin with " and ". The sex filter
// applies only for values 0 to 2: heats filter on ENTRYSEX, other kinds on SEX. For example, heats
// with sex 1 append " and R.ENTRYSEX = :PSEX".
QString TRelayDataSet::statementText(int kind, db::TOxaParams *params) const
{
    db::TOxaParams p;
    QString where = filterFragment(kind, p);
    if (!clubs().isEmpty())
        where += QStringLiteral(" and R.CLUBSID in (%1)").arg(clubs());
    if (sexFilter() >= 0 && sexFilter() <= 2) {
        where += kind == KindHeats ? QStringLiteral(" and R.ENTRYSEX = :PSEX") : QStringLiteral(" and R.SEX = :PSEX");
        p.append({QStringLiteral("PSEX"), sexFilter()});
    }
    QString sql = QStringLiteral("select %1 from RELAYS R join MEETS M on M.MEETSID = R.MEETSID").arg(relayColumns);
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.mid(5);
    if (!order().isEmpty())
        sql += QStringLiteral(" order by ") + order();
    // When params is given, it receives the values bound in the text, so a caller can run the same
    // statement.
    if (params)
        *params = p;
    return sql;
}

core::Status TRelayDataSet::Open(int kind)
{
    db::TOxaParams params;
    const QString sql = statementText(kind, &params);
    return openStatement(sql, params);
}

int TRelayDataSet::RelayId() const
{
    return colInt(ColRelayId);
}

int TRelayDataSet::ClubId() const
{
    return colInt(ColClub);
}

int TRelayDataSet::TeamNumber() const
{
    // A team number of 0 or less reads as team 1.
    return std::max(1, colInt(ColTeamNumb));
}

int TRelayDataSet::EntrySex() const
{
    return colInt(ColEntrySex);
}

int TRelayDataSet::SwimmerCount() const
{
    return std::max(0, Style().swimmers());
}

// Rereads the swimmers only when RelayId changes; otherwise it returns the list read last time.
// The query is created once and reused with a new PID. The returned list is replaced by the next
// call for another relay.
const QList<TRelaySwimmerInfo> &TRelayDataSet::swimmers()
{
    const int relay = RelayId();
    if (relay == m_cachedRelay)
        return m_swimmers;
    m_cachedRelay = relay;
    m_swimmers.clear();
    if (!m_swimmerQuery)
        m_swimmerQuery = m_dm.connection().NewQuery(swimmerStatement);
    db::TOxaADODataset &q = *m_swimmerQuery;
    q.setParam(QStringLiteral("PID"), relay);
    // A failing read leaves the legs empty, as for a relay without swimmers.
    if (!q.open())
        return m_swimmers;
    for (; !q.eof(); q.next()) {
        TRelaySwimmerInfo s;
        s.leg = q.asInteger(QStringLiteral("NUMB"));
        s.entryTime = q.asInteger(QStringLiteral("ENTRYTIME"));
        s.groups = q.asString(QStringLiteral("GROUPS"));
        s.website = q.asString(QStringLiteral("WEBSITE"));
        db::TMemberInfo &m = s.member;
        m.id = q.asInteger(QStringLiteral("MEMBERSID"));
        m.lastName = q.asString(QStringLiteral("LASTNAME"));
        m.firstName = q.asString(QStringLiteral("FIRSTNAME"));
        m.displayName = db::FullName(m.lastName, m.firstName, m_dm.upperCaseNames, s.website, m_htmlNames);
        m.birthDate = q.asDateTime(QStringLiteral("BIRTHDATE"));
        m.sex = q.asInteger(QStringLiteral("SEX"));
        // CLUBSID is the club swum for at the meet, or the member's own club when MEMBERSMEETS has
        // no club for that swimmer.
        m.clubId = q.asInteger(QStringLiteral("CLUBSID"));
        m.nation = q.asString(QStringLiteral("NATION"));
        m.registrationId = q.asString(QStringLiteral("REGISTRATIONID"));
        m.registrationValid = q.asDateTime(QStringLiteral("REGVALIDDATE"));
        m_swimmers.append(s);
    }
    q.close();
    return m_swimmers;
}

// A leg without a swimmer gives an empty info with only the leg set.
TRelaySwimmerInfo TRelayDataSet::Swimmer(int n)
{
    const int leg = legIndex(n);
    for (const TRelaySwimmerInfo &s : swimmers())
        if (s.leg == leg)
            return s;
    TRelaySwimmerInfo empty;
    empty.leg = leg;
    return empty;
}

int TRelayDataSet::LegMemberId(int n)
{
    return Swimmer(n).member.id;
}

db::TMemberInfo TRelayDataSet::LegMember(int n)
{
    db::TMemberInfo m = Swimmer(n).member;
    // The relay's club replaces the club each swimmer swam for at the meet.
    m.clubId = ClubId();
    return m;
}

int TRelayDataSet::LegAge(int n)
{
    return swim::AgeForMeet(colInt(ColAgeCalcType), core::DateValue(col(ColAgeDate).toDouble()),
                            Swimmer(n).member.birthDate);
}

// Takes the reference year minus the birth year, so the birthday within the year does not matter.
// A swimmer without a birth date counts as 99, and an unset reference uses the current date.
int TRelayDataSet::LegAgeByBirthYear(int n, core::DateValue reference)
{
    const core::DateValue birth = Swimmer(n).member.birthDate;
    if (!birth.isSet())
        return 99;
    const QDate ref = reference.isSet() ? reference.date() : QDate::currentDate();
    return ref.year() - birth.date().year();
}

// Walks legs 1 to SwimmerCount. Under the birth-year rule, a leg without a swimmer or birth date
// adds 99.
int TRelayDataSet::AgeSum(bool meetRule, core::DateValue reference)
{
    int sum = 0;
    for (int n = 1; n <= SwimmerCount(); ++n)
        sum += meetRule ? LegAge(n) : LegAgeByBirthYear(n, reference);
    return sum;
}

// The names are in leg order, since the swimmer statement orders by NUMB.
QString TRelayDataSet::SwimmerNames()
{
    QStringList names;
    for (const TRelaySwimmerInfo &s : swimmers())
        names << s.member.displayName;
    return names.join(QStringLiteral(", "));
}

// Returns 0 when there is no split at that distance or the read fails.
swim::SwimTime TRelayDataSet::SplitAt(int metres)
{
    if (!m_splitQuery)
        m_splitQuery = m_dm.connection().NewQuery(
            QStringLiteral("select SPLITTIME from RSPLITS where RELAYSID = :PID and DISTANCE = :PDISTANCE"));
    db::TOxaADODataset &q = *m_splitQuery;
    q.setParam(QStringLiteral("PID"), RelayId());
    q.setParam(QStringLiteral("PDISTANCE"), metres);
    swim::SwimTime split = 0;
    if (q.open() && !q.eof())
        split = q.asInteger(QStringLiteral("SPLITTIME"));
    q.close();
    return split;
}

// A leg's time is its end split minus the split at its start. With 50-metre legs, leg 3 is the
// split at 150 minus the split at 100. Leg 1 uses its end split directly. A missing split or a
// style without a leg length gives an empty text.
QString TRelayDataSet::LegTimeText(int n)
{
    const int leg = legIndex(n);
    const int length = Style().legMetres();
    if (length <= 0)
        return QString();
    const swim::SwimTime end = SplitAt(leg * length);
    if (end <= 0)
        return QString();
    // The difference is taken in hundredths and converted back, not by subtracting SwimTime values
    // directly.
    std::int64_t hundredths = swim::SwimTimeToHundredths(end);
    if (leg > 1) {
        const swim::SwimTime start = SplitAt((leg - 1) * length);
        if (start <= 0)
            return QString();
        hundredths -= swim::SwimTimeToHundredths(start);
    }
    return swim::FormatSwimTime(swim::HundredthsToSwimTime(hundredths), true).trimmed();
}

// Column numbers not handled here, such as 4 and 5, fall to the display name.
QString TRelayDataSet::LegColumnText(int n, int column)
{
    const TRelaySwimmerInfo s = Swimmer(n);
    const db::TMemberInfo &m = s.member;
    switch (column) {
    case 0:
        return QString::number(m.id);
    case 1:
        return swim::FormatSwimTime(s.entryTime, true).trimmed();
    case 2:
        return m.lastName;
    case 3:
        return m.firstName;
    case 6:
        // Column 6 is the birth year modulo 100, padded to two digits, so a year ending in 7 shows
        // as "07".
        return m.birthDate.isSet() ? QStringLiteral("%1").arg(m.birthDate.date().year() % 100, 2, 10, QChar(u'0'))
                                   : QString();
    case 7:
        return shortDate(m.birthDate);
    case 8:
        return m.registrationId;
    case 9:
        return shortDate(m.registrationValid);
    case 10:
        return QString::number(LegAge(n));
    case 11:
        return QString::number(m.sex);
    case 12:
        return LegTimeText(n);
    default:
        return m.displayName;
    }
}

// The text is built outward from the team number: with both flags it reads club, sex, then number,
// each separated by a space.
QString TRelayDataSet::TeamText(bool withClub, bool withSex, bool entrySex) const
{
    QString text = QString::number(TeamNumber());
    if (withSex)
        text = swim::SexName(entrySex ? EntrySex() : Sex()) + u' ' + text;
    if (withClub)
        text = m_dm.ClubInfo(ClubId()).shortName + u' ' + text;
    return text;
}

QString TRelayDataSet::EntryAgeText() const
{
    const int minAge = colInt(ColEntryMinAge);
    const int maxAge = colInt(ColEntryMaxAge);
    // A range of 0 to 99 counts as the general category; any other range is shown as "min-max".
    if (minAge == 0 && maxAge == 99)
        return core::SwimTerms::item(core::swimTerms().generalCategory, 1);
    return QStringLiteral("%1-%2").arg(minAge).arg(maxAge);
}

QString TRelayDataSet::EntryTeamText() const
{
    return TeamText(true, true, true) + u'-' + EntryAgeText();
}

// The rows are ordered by the list's sort code, then by time, so the value is the fastest entry of
// the first-sorted list holding one for this club, style, sex and course. It is taken from any
// entry, not only current ones. No row or no real time gives "--.--".
QString TRelayDataSet::ClubRecordTime()
{
    if (!m_recordQuery)
        m_recordQuery = m_dm.connection().NewQuery(QStringLiteral(
            "select R.TOTALTIME as TOTALTIME from RELAYS R, RRECORDS RR, RECORDLISTS RL, MEETS M "
            "where R.RELAYSID = RR.RELAYSID and RR.RECORDLISTSID = RL.RECORDLISTSID and M.MEETSID = R.MEETSID "
            "and R.CLUBSID = :PCLUB and R.STYLESID = :PSTYLE and R.SEX = :PSEX and M.POOL = :PPOOL "
            "order by RL.SORTCODE, R.TOTALTIME"));
    db::TOxaADODataset &q = *m_recordQuery;
    q.setParam(QStringLiteral("PCLUB"), ClubId());
    q.setParam(QStringLiteral("PSTYLE"), StyleId());
    q.setParam(QStringLiteral("PSEX"), Sex());
    q.setParam(QStringLiteral("PPOOL"), Pool());
    swim::SwimTime time = 0;
    if (q.open() && !q.eof())
        time = q.asInteger(QStringLiteral("TOTALTIME"));
    q.close();
    return swim::IsRealTime(time) ? swim::FormatSwimTime(time, true).trimmed() : QStringLiteral("--.--");
}

QString TRelayDataSet::RecordCodes(bool currentOnly) const
{
    // An error while reading the codes gives an empty text.
    return m_dm.recordMarks().RelayRecordCodes(RelayId(), currentOnly).valueOr(QString());
}

} // namespace zirmel::results
