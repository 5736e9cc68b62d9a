// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/resultdataset.h"

#include "db/dmoclub.h"
#include "swim/age.h"

#include <QDate>

namespace zirmel::results {

namespace {

const QString resultColumns = QStringLiteral(
    "R.RESULTSID as RESULTSID, R.MEETSID as MEETSID, R.MEMBERSID as MEMBERSID, R.STYLESID as STYLESID, "
    "R.RANK as RANK, R.RESULTTYP as RESULTTYP, R.ENTRYTIME as ENTRYTIME, R.ENTRYTIMEPOOL as ENTRYTIMEPOOL, "
    "R.TOTALTIME as TOTALTIME, R.EVENTTYP as EVENTTYP, R.EVENTNUMB as EVENTNUMB, R.EVENTDATE as EVENTDATE, "
    "M.POOL as POOL, M.AGEDATE as AGEDATE, M.AGECALCTYPE as AGECALCTYPE, M.IPSYEAR as IPSYEAR, "
    "M.PLACE as MEETPLACE, M.NAME as MEETNAME, M.NATION as MEETNATION, P.SEX as SEX, P.BIRTHDATE as BIRTHDATE");
// These columns are appended only when Open is asked for the member's name columns.
const QString memberColumns = QStringLiteral(
    ", P.LASTNAME as LASTNAME, P.FIRSTNAME as FIRSTNAME, P.GROUPS as GROUPS, P.WEBSITE as WEBSITE, "
    "P.REGISTRATIONID as REGISTRATIONID");
// The club swum for: the meet's entry when there is one, else the member's own club.
const QString clubExpression = QStringLiteral("(case when MM.CLUBSID > 0 then MM.CLUBSID else P.CLUBSID1 end)");

} // namespace

void TResultDataSet::Reset()
{
    TTimesDataSet::Reset();
    m_member = 0;
}

QString TResultDataSet::statementText(int kind, bool withMember, db::TOxaParams *params) const
{
    db::TOxaParams p;
    QString columns = resultColumns;
    QString tables = QStringLiteral("RESULTS R join MEETS M on M.MEETSID = R.MEETSID join MEMBERS P on P.MEMBERSID = R.MEMBERSID");
    // Every condition added to where starts with " and ", so the leading one can be cut off when
    // the statement is put together.
    QString where = filterFragment(kind, p);
    if (m_member != 0) {
        where += QStringLiteral(" and R.MEMBERSID = :PMEMBER");
        p.append({QStringLiteral("PMEMBER"), m_member});
    }
    // Only sexes 0 and 1 filter here. Any other value, including 2, leaves individual results
    // unfiltered by sex.
    if (sexFilter() == 0 || sexFilter() == 1) {
        where += QStringLiteral(" and P.SEX = :PSEX");
        p.append({QStringLiteral("PSEX"), sexFilter()});
    }
    if (withMember)
        columns += memberColumns;
    // The MEMBERSMEETS join is needed both to report the club and to filter by it. Because it is a
    // left join, a result without such a row is kept and counts for P.CLUBSID1.
    if (withMember || !clubs().isEmpty()) {
        tables += QStringLiteral(" left join MEMBERSMEETS MM on MM.MEMBERSID = R.MEMBERSID and MM.MEETSID = R.MEETSID");
        columns += QStringLiteral(", ") + clubExpression + QStringLiteral(" as CLUBSID");
        // The club list goes into the statement as text rather than as a bound value.
        if (!clubs().isEmpty())
            where += QStringLiteral(" and ") + clubExpression + QStringLiteral(" in (%1)").arg(clubs());
    }
    QString sql = QStringLiteral("select %1 from %2").arg(columns, tables);
    // mid(5) drops the first five characters, " and ". For example, " and R.MEETSID = :PMEET and
    // P.SEX = :PSEX" becomes "R.MEETSID = :PMEET and P.SEX = :PSEX".
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.mid(5);    // without the first " and "
    if (!order().isEmpty())
        sql += QStringLiteral(" order by ") + order();
    // With a null params the text is built without handing back the bindings.
    if (params)
        *params = p;
    return sql;
}

core::Status TResultDataSet::Open(int kind, bool withMember)
{
    db::TOxaParams params;
    const QString sql = statementText(kind, withMember, &params);
    return openStatement(sql, params);
}

int TResultDataSet::ResultId() const
{
    return colInt(ColResultId);
}

int TResultDataSet::MemberId() const
{
    return colInt(ColMember);
}

QString TResultDataSet::MemberName(bool html) const
{
    return db::FullName(colText(ColLastName), colText(ColFirstName), m_dm.upperCaseNames, colText(ColWebsite), html);
}

core::DateValue TResultDataSet::BirthDate() const
{
    return core::DateValue(col(ColBirthDate).toDouble());
}

QString TResultDataSet::RegistrationId() const
{
    return colText(ColRegistrationId);
}

QString TResultDataSet::Groups() const
{
    return colText(ColGroups);
}

int TResultDataSet::ClubId() const
{
    return colInt(ColClub);
}

db::TClubInfo TResultDataSet::ClubInfo() const
{
    return m_dm.ClubInfo(ClubId());
}

void TResultDataSet::selectPointTable()
{
    const int table = colInt(ColIpsYear);
    const int pool = Pool();
    // The selection is kept while the row's table and pool match the last call and the points
    // object still holds that table. Rows of one meet therefore select only once.
    if (table == m_pointsTable && pool == m_pointsPool && m_points.currentId() == table)
        return;
    // Select keeps its table while the id stays; only a new table needs the course again.
    m_points.Select(table);
    m_points.SetCourse(pool);
    m_pointsTable = table;
    m_pointsPool = pool;
}

int TResultDataSet::Points()
{
    selectPointTable();
    return m_points.Points(Style(), Sex(), Time(), 99);
}

int TResultDataSet::PointsMax()
{
    selectPointTable();
    return m_points.PointsMax(Style(), Time());
}

int TResultDataSet::AgeForMeet() const
{
    return swim::AgeForMeet(colInt(ColAgeCalcType), core::DateValue(col(ColAgeDate).toDouble()), BirthDate());
}

int TResultDataSet::AgeByBirthYear(core::DateValue reference) const
{
    const core::DateValue birth = BirthDate();
    if (!birth.isSet())
        return 99;
    // An unset reference measures against today's date. Only the years count: a swimmer born 31
    // December 2010 is 14 with a reference of 1 January 2024, just as on 31 December 2024.
    const QDate ref = reference.isSet() ? reference.date() : QDate::currentDate();
    return ref.year() - birth.date().year();
}

QString TResultDataSet::RecordCodes(bool currentOnly) const
{
    // When the record marks yield no value, an empty text is returned.
    return m_dm.recordMarks().RecordCodes(ResultId(), currentOnly).valueOr(QString());
}

} // namespace zirmel::results
