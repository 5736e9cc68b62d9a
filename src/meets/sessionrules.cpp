// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "meets/sessionrules.h"

#include "db/dataset.h"

#include <QSet>

namespace zirmel::meets {

using core::DateValue;

// Returns one above the highest NUMB over every cached row, so gaps are not refilled: sessions 1,
// 2 and 5 give 6. A closed data set or one without NUMB gives 1.
int NextSessionNumber(const db::DataSet &sessions)
{
    int highest = 0;
    const int numb = sessions.fieldIndex(QStringLiteral("NUMB"));
    if (sessions.isOpen() && numb >= 0)
        for (int row = 0; row < sessions.recordCount(); ++row)
            highest = std::max(highest, sessions.valueAt(row, numb).toInt());
    return highest + 1;
}

// Compares whole days only. A last day before the first is raised to the first: with first day 10
// and last day 8, every day maps to 10. A day inside the range comes back without its time part.
DateValue ClampToMeetDays(DateValue day, DateValue firstDay, DateValue lastDay)
{
    const double first = firstDay.dateOnly().days();
    const double last = std::max(first, lastDay.dateOnly().days());
    const double d = day.dateOnly().days();
    if (!day.isSet() || d < first)
        return DateValue(first);
    return d > last ? DateValue(last) : day.dateOnly();
}

// Compares date parts, so a day with a time of day inside the range still counts as within; an
// unset day never does.
bool WithinMeetDays(DateValue day, DateValue firstDay, DateValue lastDay)
{
    return day.isSet() && ClampToMeetDays(day, firstDay, lastDay) == day.dateOnly();
}

namespace {

// Sets field in the rows with these keys, each posted. Changing an ordered field moves rows in
// the view, so the rows are found by key, not walked.
core::Result<int> setInRows(db::DataSet &ds, const QString &keyField, const QList<std::pair<int, QVariant>> &changes,
                            const QString &field)
{
    // With nothing to change, no context is pushed and the data set is left alone.
    if (changes.isEmpty())
        return 0;
    if (auto st = ds.PushContext(true); !st)
        return st.error();
    core::Status result;
    for (const auto &[key, value] : changes) {
        // A key that no longer locates is skipped, but the returned number counts every requested
        // change, not only the rows found.
        if (!ds.locate(keyField, key))
            continue;
        ds.edit();
        ds.setValue(field, value);
        // The first failed post cancels that edit and stops the loop; rows posted before it stay
        // posted.
        if (result = ds.post(); !result) {
            ds.cancel();
            break;
        }
    }
    // The context is popped on every path after a successful push; a post error is reported ahead
    // of a pop error.
    auto popped = ds.PopContext();
    if (!result)
        return result.error();
    if (!popped)
        return popped.error();
    return int(changes.size());
}

} // namespace

core::Result<int> ClampSessionDays(db::DataSet &sessions, DateValue firstDay, DateValue lastDay)
{
    // A closed data set or an unset first day changes nothing and reports 0.
    if (!sessions.isOpen() || !firstDay.isSet())
        return 0;
    const int key = sessions.fieldIndex(QStringLiteral("SESSIONSID"));
    const int start = sessions.fieldIndex(QStringLiteral("STARTDATE"));
    QList<std::pair<int, QVariant>> changes;
    for (int row = 0; row < sessions.recordCount(); ++row) {
        // STARTDATE holds the day as a double; the clamped value is written back in the same form
        // through days().
        const DateValue day(sessions.valueAt(row, start).toDouble());
        // An unset STARTDATE is never within the meet days, so such a session gets the first day.
        if (!WithinMeetDays(day, firstDay, lastDay))
            changes.append({sessions.valueAt(row, key).toInt(), ClampToMeetDays(day, firstDay, lastDay).days()});
    }
    return setInRows(sessions, QStringLiteral("SESSIONSID"), changes, QStringLiteral("STARTDATE"));
}

core::Result<int> ClearMissingSessions(db::DataSet &events, const db::DataSet &sessions)
{
    if (!events.isOpen())
        return 0;
    QSet<int> numbers;
    const int numb = sessions.fieldIndex(QStringLiteral("NUMB"));
    // With the sessions closed the set stays empty, so every event with a session number other
    // than 0 is cleared.
    if (sessions.isOpen() && numb >= 0)
        for (int row = 0; row < sessions.recordCount(); ++row)
            numbers.insert(sessions.valueAt(row, numb).toInt());
    const int key = events.fieldIndex(QStringLiteral("EVENTSID"));
    const int session = events.fieldIndex(QStringLiteral("SESSIONNUMB"));
    QList<std::pair<int, QVariant>> changes;
    for (int row = 0; row < events.recordCount(); ++row) {
        const int n = events.valueAt(row, session).toInt();
        // Session 0 means no session and is never changed.
        if (n != 0 && !numbers.contains(n))
            changes.append({events.valueAt(row, key).toInt(), 0});
    }
    return setInRows(events, QStringLiteral("EVENTSID"), changes, QStringLiteral("SESSIONNUMB"));
}

} // namespace zirmel::meets
