// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QHash>
#include <QList>
#include <QString>

namespace zirmel::db {

class TOxaADOConnection;

// Whether a result (or relay) is a record and a current record, for the marks of result lists.
// The current-record ids come from a cache built on first use from the stored queries
// V_RECORDTOPTIMES / V_RRECORDTOPTIMES; it is dropped whenever the record datasets change.
class RecordMarks
{
public:
    explicit RecordMarks(TOxaADOConnection &connection) : m_connection(connection) {}

    // list > 0: the result is a current record of that list; otherwise of any list.
    bool IsCurrentRecord(int resultId, int listId);
    bool IsCurrentRelayRecord(int relayId, int listId);
    // Whether the result stands in RECORDS (of that list when > 0); with currentOnly it must also
    // be a current record.
    core::Result<bool> HasRecord(int resultId, int listId, bool currentOnly);
    core::Result<bool> HasRelayRecord(int relayId, int listId, bool currentOnly);
    // The CODEs of the lists the result stands in, joined with ","; with currentOnly only lists
    // where it is current (empty when there are none).
    core::Result<QString> RecordCodes(int resultId, bool currentOnly);
    core::Result<QString> RelayRecordCodes(int relayId, bool currentOnly);

    void drop();
    // The error of the last cache build (the marks then read as "no record").
    const QString &lastError() const { return m_error; }

private:
    const QList<int> *currentLists(bool relay, int id);
    core::Result<bool> hasRecord(bool relay, int id, int listId, bool currentOnly);
    core::Result<QString> codes(bool relay, int id, bool currentOnly);

    TOxaADOConnection &m_connection;
    bool m_built[2] = {false, false};
    QHash<int, QList<int>> m_cache[2];      // [0] results, [1] relays: id -> current list ids
    QString m_error;
};

} // namespace zirmel::db
