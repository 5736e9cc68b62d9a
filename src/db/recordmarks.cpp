// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/recordmarks.h"

#include "db/oxaadoconnection.h"

#include <QStringList>

namespace zirmel::db {

namespace {

// The cache queries join the view on the record list as well: a time counts as current within
// its own list (the view holds the fastest time per list, style, course and sex).
const char *const cacheSql[2] = {
    "select RS.RESULTSID as RESULTSID, RC.RECORDLISTSID as RECORDLISTSID from RECORDS RC, RESULTS RS, MEETS M, "
    "MEMBERS P, V_RECORDTOPTIMES T where RS.RESULTSID = RC.RESULTSID and RS.MEETSID = M.MEETSID and "
    "RS.MEMBERSID = P.MEMBERSID and RS.TOTALTIME = T.TOPTIME and RS.STYLESID = T.STYLESID and M.POOL = T.POOL "
    "and P.SEX = T.SEX and RC.RECORDLISTSID = T.RECORDLISTSID order by RS.RESULTSID",
    "select RL.RELAYSID as RELAYSID, RR.RECORDLISTSID as RECORDLISTSID from RRECORDS RR, RELAYS RL, MEETS M, "
    "V_RRECORDTOPTIMES T where RL.RELAYSID = RR.RELAYSID and RL.MEETSID = M.MEETSID and RL.TOTALTIME = T.TOPTIME "
    "and RL.STYLESID = T.STYLESID and M.POOL = T.POOL and RL.SEX = T.SEX and RR.RECORDLISTSID = T.RECORDLISTSID "
    "order by RL.RELAYSID",
};

} // namespace

// Clears both caches and marks them unbuilt, so the next current-record question rebuilds from the
// views and sees changed record data.
void RecordMarks::drop()
{
    m_built[0] = m_built[1] = false;
    m_cache[0].clear();
    m_cache[1].clear();
}

// Builds the cache of one kind (results or relays) on its first use and looks up one id in it.
// Returns nullptr when the id has no current record; the pointer aims into m_cache and stays valid
// only until drop() or a rebuild clears that cache.
const QList<int> *RecordMarks::currentLists(bool relay, int id)
{
    const int k = relay ? 1 : 0;
    if (!m_built[k]) {
        m_cache[k].clear();
        // Set before the query runs, so a failed build is not retried until drop(). The cache then
        // stays empty and every id reads as "no current record".
        m_built[k] = true;
        auto q = m_connection.NewQuery(QString::fromLatin1(cacheSql[k]));
        if (auto st = q->open(); !st) {
            m_error = st.error().message;
        } else {
            for (; !q->eof(); q->next()) {
                // operator[] creates the id's list on first sight, so each id maps to every list
                // where its time is the top time of that list's slot.
                QList<int> &lists = m_cache[k][q->value(0).toInt()];
                const int list = q->value(1).toInt();
                // The join can yield the same id and list more than once, for example when one
                // result stands twice in the same record list; each list id is kept only once.
                if (!lists.contains(list))
                    lists.append(list);
            }
        }
    }
    const auto it = m_cache[k].constFind(id);
    return it == m_cache[k].constEnd() ? nullptr : &it.value();
}

bool RecordMarks::IsCurrentRecord(int resultId, int listId)
{
    const QList<int> *lists = currentLists(false, resultId);
    // listId 0 or below asks about any list: a result that is current only in list 3 gives true
    // for listId 0 and for 3, and false for 7.
    return lists && (listId > 0 ? lists->contains(listId) : !lists->isEmpty());
}

bool RecordMarks::IsCurrentRelayRecord(int relayId, int listId)
{
    const QList<int> *lists = currentLists(true, relayId);
    return lists && (listId > 0 ? lists->contains(listId) : !lists->isEmpty());
}

core::Result<bool> RecordMarks::hasRecord(bool relay, int id, int listId, bool currentOnly)
{
    // The cheap cache check comes first: a result that is not current returns false without a
    // database query.
    if (currentOnly && !(relay ? IsCurrentRelayRecord(id, listId) : IsCurrentRecord(id, listId)))
        return false;
    QString sql = relay ? QStringLiteral("select count(*) as ANZ from RRECORDS where RELAYSID = :PID")
                        : QStringLiteral("select count(*) as ANZ from RECORDS where RESULTSID = :PID");
    TOxaParams params{{QStringLiteral("PID"), id}};
    // Without a list id the count covers every record list, so one RECORDS row of any list makes
    // the answer true.
    if (listId > 0) {
        sql += QStringLiteral(" and RECORDLISTSID = :PLIST");
        params.append({QStringLiteral("PLIST"), listId});
    }
    auto n = m_connection.SelectValue(sql, QStringLiteral("ANZ"), 0, params);
    if (!n)
        return n.error();
    return n->toInt() > 0;
}

core::Result<bool> RecordMarks::HasRecord(int resultId, int listId, bool currentOnly)
{
    return hasRecord(false, resultId, listId, currentOnly);
}

core::Result<bool> RecordMarks::HasRelayRecord(int relayId, int listId, bool currentOnly)
{
    return hasRecord(true, relayId, listId, currentOnly);
}

core::Result<QString> RecordMarks::codes(bool relay, int id, bool currentOnly)
{
    QString sql = relay ? QStringLiteral("select CODE from RECORDLISTS where RECORDLISTSID in "
                                         "(select RECORDLISTSID from RRECORDS where RELAYSID = :PID)")
                        : QStringLiteral("select CODE from RECORDLISTS where RECORDLISTSID in "
                                         "(select RECORDLISTSID from RECORDS where RESULTSID = :PID)");
    if (currentOnly) {
        // With currentOnly the codes are limited to the lists where the id is current, and no
        // query runs when there are none.
        const QList<int> *lists = currentLists(relay, id);
        if (!lists || lists->isEmpty())
            return QString();
        // The ids are our own integers.
        QStringList ids;
        for (int l : *lists)
            ids << QString::number(l);
        // For current lists 3 and 5 this appends " and RECORDLISTSID in (3,5)"; the values are
        // formatted integers from the cache, so they go into the text instead of bound parameters.
        sql += QStringLiteral(" and RECORDLISTSID in (%1)").arg(ids.join(u','));
    }
    // SelectList joins the CODE of each row with ",".
    return m_connection.SelectList(sql, QStringLiteral("CODE"), u',', {{QStringLiteral("PID"), id}});
}

core::Result<QString> RecordMarks::RecordCodes(int resultId, bool currentOnly)
{
    return codes(false, resultId, currentOnly);
}

core::Result<QString> RecordMarks::RelayRecordCodes(int relayId, bool currentOnly)
{
    return codes(true, relayId, currentOnly);
}

} // namespace zirmel::db
