// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"

#include <QList>
#include <QString>

namespace zirmel::db {
class TDmoClub;
class TOxaADOConnection;
} // namespace zirmel::db

// Meets with their sessions and events as plain values, for the command line and reports.
namespace zirmel::meets {

struct MeetSummary
{
    int id = 0;
    core::DateValue firstDay;
    core::DateValue lastDay;
    QString name;
    QString place;
    int pool = 0;
    int state = 0;
    int type = 0;
    int events = 0;
    int results = 0;    // individual results with a time
};

struct SessionSummary
{
    int number = 0;
    core::DateValue day;
    core::DateValue startTime;
    QString name;
};

struct EventSummary
{
    int number = 0;
    int session = 0;
    int round = 0;
    int styleId = 0;
    QString styleName;
    int sex = 0;
    int minAge = 0;
    int maxAge = 99;
    QString ageGroup;
    double fee = 0.0;
};

struct MeetStructure
{
    MeetSummary meet;
    QList<SessionSummary> sessions;     // by number
    QList<EventSummary> events;         // by session, then number
};

// Every meet in date order (then number).
core::Result<QList<MeetSummary>> ListMeets(db::TOxaADOConnection &connection);
// One meet with its sessions and events; NotFound for an unknown id. Style names come from
// the data module's styles.
core::Result<MeetStructure> ReadMeetStructure(db::TDmoClub &dm, int meetId);

} // namespace zirmel::meets
