// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>

namespace zirmel::bench {

// The synthetic club of the benchmarks (3,000 members, 500 meets, 200,000 results), generated
// once per run in a temporary folder; a benchmark that changes it works on a copy.
const QString &generatedClubFile();

} // namespace zirmel::bench
