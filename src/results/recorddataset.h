// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "results/basedataset.h"

#include <QHash>

namespace zirmel::results {

// The entries of record lists: links from a list to a result (RECORDS) or a relay (RRECORDS).
// The time, style, date, course and swimmer of an entry are always those of the linked row. A
// record slot is (list, sex, course, style); its current record is the fastest linked time, and
// every entry with that time shares it.
class TRecordDataSet : public TBaseDataSet
{
public:
    enum Mode {
        CurrentOnly = 0,    // per slot the fastest time and every entry with the same time
        AllEntries = 1,     // the whole history, slot by slot, fastest first
        ByDate = 2,         // the whole history in order of date
    };

    ~TRecordDataSet() override;

    // One list (0: all lists).
    void SetList(int listId) { m_list = listId; }
    int list() const { return m_list; }
    // No range while maxDate is not set.
    void SetDateRange(core::DateValue maxDate, core::DateValue minDate);

    core::Status OpenRecords(int mode);
    // Moves on; in mode 0 it skips the entries that are not current.
    void NextRecord();
    // Opens on the one entry with that key; false when there is none.
    core::Result<bool> OpenSingle(int recordId);
    QString statementText(int recordId, db::TOxaParams *params) const;

    int mode() const { return m_mode; }
    int RecordId() const;
    int ListId() const;

protected:
    TRecordDataSet(db::TDmoClub &dm, const QString &keyColumn, bool relay);

    // The parts of the statement that differ between individual and relay entries.
    virtual QString columnsText() const = 0;
    virtual QString tablesText() const = 0;
    virtual QString joinText() const = 0;

private:
    QString slotOf() const;

    QString m_keyColumn;
    QString m_sexAlias;
    int m_list = 0;
    core::DateValue m_maxDate;
    core::DateValue m_minDate;
    int m_mode = CurrentOnly;
    QHash<QString, swim::SwimTime> m_passed;    // slot -> its record time
};

} // namespace zirmel::results
