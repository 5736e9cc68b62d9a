// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "app/cli/cli.h"
#include "core/result.h"
#include "swim/style.h"

#include <QDate>
#include <QString>

namespace zirmel::cli {

// The swimming words of the command line, the same in every command.

// "SCM", "LCM", "SCY"; other pools their short text.
QString courseCode(int pool);
// --course as SCM, LCM, SCY or a pool text; -1 when not given.
core::Result<int> courseOption(const Options &opts);
// --NAME as YYYY-MM-DD; an invalid date when not given.
core::Result<QDate> dateOption(const Options &opts, const QString &name);
// "100 FREE", "4x100 MEDLEY"; a style without such a code its name.
QString styleCode(const swim::StyleRecord &style);
// "M", "F", "X".
QString sexCode(int sex);

} // namespace zirmel::cli
