// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/swim/swimwindows.h"

#include "db/dmoclub.h"
#include "ui/core/tfmain.h"
#include "ui/core/uiservices.h"
#include "ui/swim/ipsrankingwindow.h"
#include "ui/swim/styleseditor.h"
#include "ui/swim/toxafpcalculator.h"

namespace zirmel::ui {

void registerSwimWindows(TFMain &main)
{
    TFMain *owner = &main;
    main.setCommandHandler(QStringLiteral("ActIpsCalculator"), [owner] { showModal<TOxaFPCalculator>(owner); });
}

void registerSwimWindows(TFMain &main, db::TDmoClub &dm)
{
    registerSwimWindows(main);
    TFMain *owner = &main;
    db::TDmoClub *module = &dm;
    // Both work on the open club database; without one there is nothing to show.
    main.setCommandHandler(QStringLiteral("ActStylesEdit"), [owner, module] {
        if (module->isOpen())
            showModal<StylesEditor>(*module, owner);
    });
    main.setCommandHandler(QStringLiteral("ActRankingIps"), [owner, module] {
        if (module->isOpen())
            showModal<IpsRankingWindow>(*module, owner);
    });
    dm.onStylesEmpty = [owner](db::TDmoClub &opened) { showModal<StylesEditor>(opened, owner); };
}

} // namespace zirmel::ui
