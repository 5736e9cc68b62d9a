// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/progress.h"
#include "core/result.h"

#include <QList>
#include <QString>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::results {

// What "Erstellen" builds a record list from.
struct GenerateOptions
{
    int listId = 0;
    QList<int> pools;           // courses 0..4
    QList<int> sexes;           // 0 men, 1 women
    QList<int> styleIds;        // walked in this order
    // true: every result that ever stood as a record (the history); false: only the current
    // record of each style, sex and course (with the swims of the same time on the same day).
    bool history = true;
    bool deleteExisting = false;    // entries of the checked styles, sexes and courses first
    QString comment;
    core::DateValue approved;
};

struct GenerateSummary
{
    int inserted = 0;
    int deleted = 0;
};

// Builds record entries of a list from the results in the database. Per style, sex and course
// the results are read fastest first (the list's club swum for and age window at the meet): a
// result is entered when it was swum earlier than every faster one, so the entries trace the
// record from its first to its current holder; an equal time counts only when swum on the same
// day as the first swim of that time. A result already in the list is not entered twice.
// Relay styles likewise from the relays (mixed relays never). Nothing happens unless a course,
// a sex and a style are given. The whole run is one transaction: an error or a cancel
// (Error::Cancelled) leaves the list as it was.
core::Result<GenerateSummary> GenerateRecords(db::TDmoClub &dm, const GenerateOptions &options,
                                               core::Progress &progress = core::noProgress());

// The styles "Rekorde zusammenstellen" offers checked.
QList<int> presetRecordStyles();

} // namespace zirmel::results
