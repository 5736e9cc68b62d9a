// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/swim/swimwindows.h"

#include "ui/core/tfmain.h"
#include "ui/core/uiservices.h"
#include "ui/swim/toxafpcalculator.h"

namespace zirmel::ui {

void registerSwimWindows(TFMain &main)
{
    TFMain *owner = &main;
    main.setCommandHandler(QStringLiteral("ActIpsCalculator"), [owner] { showModal<TOxaFPCalculator>(owner); });
}

} // namespace zirmel::ui
