// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/progress.h"
#include "core/result.h"
#include "swim/swimtime.h"

#include <QList>
#include <QString>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::results {

// A row of RECORDLISTS.
struct RecordListData
{
    int id = 0;
    QString name;
    QString code;
    int minAge = 0;
    int maxAge = 99;
    int clubId = 0;         // 0: results of any club count
    int sortCode = 0;
};

// One entry of a record list as the record window shows it.
struct RecordRow
{
    int recordId = 0;       // RECORDSID or RRECORDSID
    int linkId = 0;         // RESULTSID or RELAYSID
    bool relay = false;
    QString name;           // the swimmer, or the relay's team text
    int sex = 0;
    int styleId = 0;
    QString styleText;      // not aligned
    QString sortKey;        // StyleSortKey with the sex as prefix digit
    int pool = 0;
    swim::SwimTime time = 0;
    QString placeText;
    QString meetName;
    core::DateValue date;
    QString swimmers;       // relays: the swimmers' names in leg order
};

// The record lists and their entries: lists are added and deleted, entries added by hand and
// deleted, and read for the record window. Every change is one transaction and refreshes the data
// module's list dataset and record marks.
class RecordBook
{
public:
    explicit RecordBook(db::TDmoClub &dm) : m_dm(dm) {}

    // In the order of every list of lists: SORTCODE, then CODE.
    core::Result<QList<RecordListData>> Lists();
    core::Result<int> ListCount();
    // A new list (key from the counter); texts are cut to their field widths. A sortCode of 0
    // puts it after the others. Returns the new id.
    core::Result<int> AddList(RecordListData data);
    // Deletes the list with its entries (the results stay).
    core::Status DeleteList(int listId);

    // Links a result (relay) to a list, approved on the given day (today when not set).
    core::Result<int> AddRecord(int listId, int linkId, bool relay, const QString &comment = QString(),
                                core::DateValue approved = core::DateValue());
    // Deletes one entry; the result stays.
    core::Status DeleteRecord(int recordId, bool relay);
    // The entries of a list (current records only or the history), with sex (-1: both) and pool
    // (-1: all) filters; sorted men first, then styles in list order, courses, times.
    core::Result<QList<RecordRow>> ReadRecords(int listId, bool relay, int sex, int pool, bool currentOnly);
    // One entry (an empty row with recordId 0 when there is none).
    core::Result<RecordRow> ReadRecord(int recordId, bool relay);

    // A club's record list ("Vereinsrekorde" and the club's name, code "CR", first in order)
    // built from the club's results in every course, both sexes and the preset styles, with the
    // whole history. Nothing for a club id not above 0 (returns 0); else the new list's id.
    core::Result<int> CreateClubRecordList(int clubId, core::Progress &progress = core::noProgress());

    // Writes pending edits of the module's list dataset and loads it again (after changes made
    // behind it).
    core::Status refreshModuleLists();

    // The order of the record window: men before women, styles in list order, courses, times.
    static void SortRows(QList<RecordRow> &rows);

private:
    db::TDmoClub &m_dm;
};

} // namespace zirmel::results
