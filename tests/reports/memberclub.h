// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/dmoclub.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zirmel::test {

// A small club for the member printouts, in a new database in dir:
//   groups A1 "Anfänger" (coach: member 4) and B2 "Fortgeschrittene <Profis>", role 1 "Präsident";
//   1 Meier Anna (w, 1980), 2 Meier Beat (m, 1978), 3 Meier Carla (w, 1979): one household,
//     3000 Bern, Gasse 1; groups A1 / A1,B2 / B2; Beat is the president;
//   4 Müller Dora (w, 1990), 3012 Bern, Weg 2, B2;
//   5 Naber <Emil> & Co (m, 2001), 8000 Zürich, Platz 3, no group;
//   6 Zahn Fritz (m, 2012), 8000 Zürich, Platz 4, no group.
// Filter 10 "Gruppen": everybody (active or not), split by group, a page per group when
// newPage is set.
std::unique_ptr<db::TDmoClub> openMemberClub(const QTemporaryDir &dir, bool newPage = false);

// count members more, "Test 001" ... with ids from 101, for long lists.
bool addMembers(db::TDmoClub &dm, int count);

} // namespace zirmel::test
