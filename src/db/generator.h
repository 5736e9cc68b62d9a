// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"

#include <QString>

namespace zirmel::db {

// Sizes of a synthetic club database; the same seed gives the same database.
struct GeneratorOptions
{
    int members = 3000;
    int meets = 500;
    int results = 200000;
    quint32 seed = 1;
};

// What was written.
struct GeneratorSummary
{
    int clubs = 0;
    int members = 0;
    int meets = 0;
    int events = 0;
    int results = 0;
    int splits = 0;
    int relays = 0;
    int registrations = 0;
};

// Creates a new club database (refused when the path exists) filled with made-up clubs, groups,
// roles, members (names with umlauts and apostrophes among them), meets with sessions and
// events, results with splits, relays with swimmers and splits, registrations, duties, clubs at
// meets and record lists, with times that suit style, sex and age. For benchmarks and tests.
core::Result<GeneratorSummary> GenerateClubDatabase(const QString &path, const GeneratorOptions &options,
                                                     core::Progress &progress = core::noProgress());

} // namespace zirmel::db
