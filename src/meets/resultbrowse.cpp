// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/resultbrowse.h"

#include "db/collation.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "swim/swimcodes.h"

#include <QHash>

#include <algorithm>

namespace zirmel::meets {

namespace {

// The names stand in the declaration order of ResultOrder. ResultOrderFromName and ResultOrderName
// convert by index, so a new order needs its name at the same position here.
const QString names[] = {QStringLiteral("NAME"), QStringLiteral("CODE"), QStringLiteral("STYLE"), QStringLiteral("TIME"),
                         QStringLiteral("RANK"), QStringLiteral("DATE"), QStringLiteral("PLACE")};

// Builds the order by clause of ReadResults, whose query names its tables R, C, M and T. Names,
// codes and places sort with the database's name collation. Date, and any value the switch does
// not return for, falls back to the newest date first.
QString orderBy(ResultOrder order, bool relays)
{
    const QString collate = QStringLiteral(" collate ") + QString::fromLatin1(db::nameCollation);
    switch (order) {
    case ResultOrder::Name:
        // A relay has no member, so Name sorts it by club name and then team number. Individual
        // results sort by last name and then first name.
        return relays ? QStringLiteral("C.NAME%1, R.TEAMNUMB, R.STYLESID").arg(collate)
                      : QStringLiteral("M.LASTNAME%1, M.FIRSTNAME%1, R.STYLESID").arg(collate);
    case ResultOrder::Code:
        return QStringLiteral("C.CODE%1, R.STYLESID").arg(collate);
    case ResultOrder::Style:
        return QStringLiteral("R.STYLESID, R.TOTALTIME");
    case ResultOrder::Time:
        return QStringLiteral("R.TOTALTIME, R.STYLESID");
    case ResultOrder::Rank:
        return QStringLiteral("R.RANK, R.STYLESID");
    case ResultOrder::Date:
        break;
    case ResultOrder::Place:
        // Within one place, the newest result comes first.
        return QStringLiteral("T.PLACE%1, R.EVENTDATE desc").arg(collate);
    }
    return QStringLiteral("R.EVENTDATE desc");
}

// Runs a query whose first three columns are integers and hands each row, in query order, to add.
// A failed open is returned as it is. With no rows, add is not called.
template<typename Child>
core::Status readChildren(db::TOxaADOConnection &c, const QString &sql, const db::TOxaParams &params, Child add)
{
    auto q = c.NewQuery(sql);
    q->setParams(params);
    if (auto st = q->open(); !st)
        return st;
    for (; !q->eof(); q->next())
        add(q->value(0).toInt(), q->value(1).toInt(), q->value(2).toInt());
    return {};
}

} // namespace

QString ResultSearchCondition(const ResultSearch &s, db::TOxaParams &params)
{
    // With timedOnly, only rows with a time above swim::NoTimeLimit count. Otherwise "1 = 1" is a
    // neutral start, so each further part can be appended with " and ". Unlike the relay
    // condition, this one is never empty.
    QString cond = s.timedOnly ? QStringLiteral("TOTALTIME > %1").arg(swim::NoTimeLimit) : QStringLiteral("1 = 1");
    if (s.memberId > 0) {
        cond += QStringLiteral(" and MEMBERSID = :PSMEMBER");
        params.append({QStringLiteral("PSMEMBER"), s.memberId});
    }
    if (s.meetId > 0) {
        cond += QStringLiteral(" and MEETSID = :PSMEET");
        params.append({QStringLiteral("PSMEET"), s.meetId});
    } else if (s.pool >= 0) {
        cond += QStringLiteral(" and MEETSID in (select MEETSID from MEETS where POOL = :PSPOOL)");
        params.append({QStringLiteral("PSPOOL"), s.pool});
    }
    if (s.styleId > 0) {
        cond += QStringLiteral(" and STYLESID = :PSSTYLE");
        params.append({QStringLiteral("PSSTYLE"), s.styleId});
    }
    return cond;
}

// Collects the filters that are set and joins them with " and ". With no filter the result is
// empty: CountResults then drops the where clause and ReadResults uses "1 = 1". Sex is filtered
// only here, never for individual results.
QString RelaySearchCondition(const ResultSearch &s, db::TOxaParams &params)
{
    QStringList parts;
    if (s.memberId > 0) {
        // A relay matches a member when any of its legs in RELAYSPOS names that member.
        parts << QStringLiteral("RELAYSID in (select RELAYSID from RELAYSPOS where MEMBERSID = :PSMEMBER)");
        params.append({QStringLiteral("PSMEMBER"), s.memberId});
    }
    if (s.sex >= 0) {
        parts << QStringLiteral("SEX = :PSSEX");
        params.append({QStringLiteral("PSSEX"), s.sex});
    }
    if (s.meetId > 0) {
        parts << QStringLiteral("MEETSID = :PSMEET");
        params.append({QStringLiteral("PSMEET"), s.meetId});
    } else if (s.pool >= 0) {
        parts << QStringLiteral("MEETSID in (select MEETSID from MEETS where POOL = :PSPOOL)");
        params.append({QStringLiteral("PSPOOL"), s.pool});
    }
    if (s.styleId > 0) {
        parts << QStringLiteral("STYLESID = :PSSTYLE");
        params.append({QStringLiteral("PSSTYLE"), s.styleId});
    }
    return parts.join(QStringLiteral(" and "));
}

core::Result<int> CountResults(db::TDmoClub &dm, const ResultSearch &search, bool relays)
{
    db::TOxaParams p;
    const QString cond = relays ? RelaySearchCondition(search, p) : ResultSearchCondition(search, p);
    QString sql = QStringLiteral("select count(*) as ANZ from %1").arg(relays ? QStringLiteral("RELAYS") : QStringLiteral("RESULTS"));
    // An empty condition, as from a relay search without filters, leaves out the where clause, so
    // every row is counted.
    if (!cond.isEmpty())
        sql += QStringLiteral(" where ") + cond;
    auto n = dm.connection().SelectValue(sql, QString(), 0, p);
    if (!n)
        return n.error();
    return n->toInt();
}

bool ResultOrderFromName(const QString &name, ResultOrder *order)
{
    // Compares case-insensitively. When nothing matches, *order is left untouched and false is
    // returned, so a caller's default survives.
    for (int i = 0; i < int(std::size(names)); ++i)
        if (name.compare(names[i], Qt::CaseInsensitive) == 0) {
            *order = ResultOrder(i);
            return true;
        }
    return false;
}

QString ResultOrderName(ResultOrder order)
{
    // There is no range check: order must be one of ResultOrder's values, because it indexes names
    // directly.
    return names[int(order)];
}

core::Result<QList<BrowseRow>> ReadResults(db::TDmoClub &dm, const ResultSearch &search, bool relays, ResultOrder order)
{
    db::TOxaParams p;
    QString cond = relays ? RelaySearchCondition(search, p) : ResultSearchCondition(search, p);
    // An empty relay condition would leave a bare "where" in the subselects below, so it is
    // replaced by a condition every row meets.
    if (cond.isEmpty())
        cond = QStringLiteral("1 = 1");
    db::TOxaADOConnection &c = dm.connection();
    QString sql;
    // Both queries filter in a subselect before joining. The row id is the last sort key, so rows
    // with equal keys still come in a fixed order. An individual result shows the club stored for
    // the member at that meet in MEMBERSMEETS when that value is positive, and otherwise the
    // member's CLUBSID1.
    if (relays)
        sql = QStringLiteral("select R.*, C.CODE as CLUBCODE, C.NAME as CLUBNAME, T.PLACE as MEETPLACE "
                             "from (select * from RELAYS where %1) R left join CLUBS C on C.CLUBSID = R.CLUBSID "
                             "left join MEETS T on T.MEETSID = R.MEETSID order by %2, R.RELAYSID");
    else
        sql = QStringLiteral("select R.*, M.LASTNAME as LASTNAME, M.FIRSTNAME as FIRSTNAME, M.BIRTHDATE as BIRTHDATE, "
                             "C.CLUBSID as CLUBID, "
                             "C.CODE as CLUBCODE, T.PLACE as MEETPLACE from (select * from RESULTS where %1) R "
                             "left join MEMBERS M on M.MEMBERSID = R.MEMBERSID "
                             "left join MEMBERSMEETS MM on MM.MEMBERSID = R.MEMBERSID and MM.MEETSID = R.MEETSID "
                             "left join CLUBS C on C.CLUBSID = (case when MM.CLUBSID > 0 then MM.CLUBSID else M.CLUBSID1 end) "
                             "left join MEETS T on T.MEETSID = R.MEETSID order by %2, R.RESULTSID");
    // The condition fills %1 and the order fills %2. The same params p bind the condition here and
    // again in both child queries below.
    auto q = c.NewQuery(sql.arg(cond, orderBy(order, relays)));
    q->setParams(p);
    if (auto st = q->open(); !st)
        return st.error();
    QList<BrowseRow> rows;
    // Maps each row's id to its position in rows. The split and leg queries, read afterwards, use
    // it to attach their rows to the right BrowseRow.
    QHash<int, qsizetype> index;
    for (; !q->eof(); q->next()) {
        BrowseRow r;
        r.id = q->asInteger(relays ? QStringLiteral("RELAYSID") : QStringLiteral("RESULTSID"));
        r.meetId = q->asInteger(QStringLiteral("MEETSID"));
        r.place = q->asString(QStringLiteral("MEETPLACE"));
        r.styleId = q->asInteger(QStringLiteral("STYLESID"));
        r.eventNumber = q->asInteger(QStringLiteral("EVENTNUMB"));
        r.round = q->asInteger(QStringLiteral("EVENTTYP"));
        r.status = q->asInteger(QStringLiteral("RESULTTYP"));
        r.rank = q->asInteger(QStringLiteral("RANK"));
        r.time = q->asInteger(QStringLiteral("TOTALTIME"));
        r.date = q->asDateTime(QStringLiteral("EVENTDATE"));
        r.entryTime = q->asInteger(QStringLiteral("ENTRYTIME"));
        r.clubCode = q->asString(QStringLiteral("CLUBCODE"));
        if (relays) {
            r.clubId = q->asInteger(QStringLiteral("CLUBSID"));
            r.team = q->asInteger(QStringLiteral("TEAMNUMB"));
            r.sex = q->asInteger(QStringLiteral("SEX"));
            r.ageTotal = q->asInteger(QStringLiteral("AGETOTAL"));
            // Joins the club name and the team name with a space. Trimming removes the stray blank
            // when either part is empty.
            r.name = QString(q->asString(QStringLiteral("CLUBNAME")) + u' ' + swim::TeamName(r.team)).trimmed();
        } else {
            r.memberId = q->asInteger(QStringLiteral("MEMBERSID"));
            r.clubId = q->asInteger(QStringLiteral("CLUBID"));
            r.name = db::FullName(q->asString(QStringLiteral("LASTNAME")), q->asString(QStringLiteral("FIRSTNAME")), dm.upperCaseNames);
            r.reaction = q->asString(QStringLiteral("REACTIONTIME"));
            const core::DateValue birth = q->asDateTime(QStringLiteral("BIRTHDATE"));
            // 0 marks a missing birth date.
            r.birthYear = birth.isSet() ? birth.date().year() : 0;
        }
        index.insert(r.id, rows.size());
        rows.append(r);
    }
    // The main query is closed before the child queries run on the same connection.
    q->close();
    const QString table = relays ? QStringLiteral("RELAYS") : QStringLiteral("RESULTS");
    const QString key = relays ? QStringLiteral("RELAYSID") : QStringLiteral("RESULTSID");
    // Reads the splits of all found rows in one query, built from the same condition and params.
    // Ordering by id and distance gives each row its splits in ascending distance. Ids not in
    // index are skipped.
    auto st = readChildren(c, QStringLiteral("select %1, DISTANCE, SPLITTIME from %2 where %1 in (select %1 from %3 where %4) "
                                             "order by %1, DISTANCE")
                                  .arg(key, relays ? QStringLiteral("RSPLITS") : QStringLiteral("SPLITS"), table, cond),
                           p, [&](int id, int distance, int time) {
                               if (auto i = index.find(id); i != index.end())
                                   rows[*i].splits.append({distance, time});
                           });
    if (!st)
        return st.error();
    if (relays) {
        // Reads the legs the same way, in leg number order, as pairs of leg and MEMBERSID.
        st = readChildren(c, QStringLiteral("select RELAYSID, NUMB, MEMBERSID from RELAYSPOS where RELAYSID in "
                                            "(select RELAYSID from RELAYS where %1) order by RELAYSID, NUMB").arg(cond),
                          p, [&](int id, int leg, int member) {
                              if (auto i = index.find(id); i != index.end())
                                  rows[*i].swimmers.append({leg, member});
                          });
        if (!st)
            return st.error();
    }
    return rows;
}

void SortMeetRows(QList<BrowseRow> &rows, bool relays, MeetResultOrder order)
{
    // Each order is a list of keys compared in turn; the first that differs decides.
    auto compare = [relays, order](const BrowseRow &a, const BrowseRow &b) {
        // Three-way comparison built only on operator<: -1 when x is lower, 1 when it is higher, 0
        // when neither is.
        auto cmp = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
        // Keys an order does not use stay 0, so they never decide.
        int keys[3] = {0, 0, 0};
        switch (order) {
        case MeetResultOrder::Name:
            keys[0] = db::compareNames(a.name, b.name);
            keys[1] = cmp(a.styleId, b.styleId);
            keys[2] = cmp(a.round, b.round);
            break;
        case MeetResultOrder::Yob:
            // For relays, Yob leaves every key 0. All rows then compare equal, and the stable sort
            // keeps their order.
            if (!relays) {
                keys[0] = cmp(a.birthYear, b.birthYear);
                keys[1] = cmp(a.styleId, b.styleId);
                keys[2] = cmp(a.time, b.time);
            }
            break;
        case MeetResultOrder::Style:
            keys[0] = cmp(a.styleId, b.styleId);
            keys[1] = cmp(a.entryTime, b.entryTime);
            break;
        case MeetResultOrder::Time:
            keys[0] = cmp(a.styleId, b.styleId);
            keys[1] = cmp(a.time, b.time);
            break;
        case MeetResultOrder::Rank:
            keys[0] = cmp(a.styleId, b.styleId);
            keys[1] = cmp(a.rank, b.rank);
            break;
        case MeetResultOrder::Place:
            // Place compares only the place, so rows of one place keep the order ReadResults gave
            // them.
            keys[0] = db::compareNames(a.place, b.place);
            break;
        }
        // Returns true when the first nonzero key is negative, which gives the strict "less than"
        // that std::stable_sort needs.
        for (int k : keys)
            if (k != 0)
                return k < 0;
        return false;
    };
    // std::stable_sort keeps the incoming order among equal rows. For example, under Time two rows
    // of one style with equal times stay in ReadResults' order.
    std::stable_sort(rows.begin(), rows.end(), compare);
}

} // namespace zirmel::meets
