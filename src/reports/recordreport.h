// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "reports/reportclient.h"
#include "swim/style.h"
#include "swim/swimtime.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::reports {

class TOxaReport;

// One printed record line.
struct TRecordInfo
{
    swim::StyleRecord style;
    QString name;           // member name or team text; may be a link in HTML (see nameIsMarkup)
    bool nameIsMarkup = false;
    QString swimmers;       // relays: the swimmers in leg order
    QString birthYear;      // two digits, individual records only
    swim::SwimTime time = 0;
    QDate date;
    QString place;
    bool isEmpty() const { return time == 0 && name.isEmpty(); }
};

// The current records of one list and pool: one sex, men then women, or both side by side.
class TRecordReport
{
public:
    enum Kind { MenOnly = 0, WomenOnly = 1, MenThenWomen = 2, SideBySide = 3 };

    explicit TRecordReport(db::TDmoClub &dm) : m_dm(dm) {}

    void SetKind(int kind) { m_kind = kind; }
    void SetPool(int pool) { m_pool = pool; }
    void SetList(int listId) { m_list = listId; }
    void Reset();
    // Empties the page head before a run.
    void PrepareHeads(TOxaReport &report);
    void Print(TOxaReport &report);

    // The lines of one sex in style order, then date, then as collected.
    core::Result<QList<TRecordInfo>> Collect(int sex, bool html);
    // The list's NAME; empty when there is no such list.
    QString ListName(int listId);

private:
    void printOneSex(TOxaReport &report, int sex);
    void printSideBySide(TOxaReport &report);

    db::TDmoClub &m_dm;
    int m_kind = -1;
    int m_pool = -1;
    int m_list = -1;
};

// The records set within a period, list by list in order of date.
class TFNewRecordPrint
{
public:
    TFNewRecordPrint(db::TDmoClub &dm, TOxaReport &report, const QDate &maxDate, const QDate &minDate);

    // The lists with a record in the period, by SORTCODE.
    core::Result<QList<int>> RecordListsInPeriod();
    void PrintList(int listId);

private:
    db::TDmoClub &m_dm;
    TOxaReport &m_report;
    QDate m_max;
    QDate m_min;
};

// "Aktuelle Rekorde drucken": every chosen list with every chosen course.
class RecordListsPrint : public ReportClient
{
public:
    RecordListsPrint(db::TDmoClub &dm, QList<int> lists, QList<int> pools, int kind);
    QString caption() const override;
    void oneExemplar(TOxaReport &report) override;

private:
    db::TDmoClub &m_dm;
    TRecordReport m_records;
    QList<int> m_lists;
    QList<int> m_pools;
    int m_kind;
};

// "Entwicklung Rekorde drucken": the records of the chosen lists set within the period.
class RecordHistoryPrint : public ReportClient
{
public:
    RecordHistoryPrint(db::TDmoClub &dm, QList<int> lists, const QDate &from, const QDate &to);
    QString caption() const override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;
    // Lists printed by the last run.
    int listsPrinted() const { return m_printed; }

private:
    db::TDmoClub &m_dm;
    QList<int> m_lists;     // empty: every list
    QDate m_from;
    QDate m_to;
    int m_printed = 0;
};

} // namespace zirmel::reports
