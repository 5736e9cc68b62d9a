// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/pbsupport.h"

namespace zirmel::cli {

int runPbPrint(Context &ctx, const QStringList &)
{
    return ctx.fail(core::Error(core::Error::Failed, QStringLiteral("pb print is not available yet")));
}

int runPbTable(Context &ctx, const QStringList &)
{
    return ctx.fail(core::Error(core::Error::Failed, QStringLiteral("pb table is not available yet")));
}

int runPbHonour(Context &ctx, const QStringList &)
{
    return ctx.fail(core::Error(core::Error::Failed, QStringLiteral("pb honour is not available yet")));
}

} // namespace zirmel::cli
