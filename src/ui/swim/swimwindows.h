// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TFMain;

// Makes the main window's commands of the swimming windows available: each opens its window
// modally and frees it when closed.
//
// Class names chosen here where none was given (they key the language file's form sections and
// the settings sections): TimeEdit (the time field), StylesEditor (the style editor),
// IpsRankingWindow (the points ranking window).

// The windows that need no club database: the points calculator.
void registerSwimWindows(TFMain &main);
// All of them: also the style editor and the points ranking on the data module, which must
// outlive the main window. The data module opens the style editor when it finds STYLES empty.
void registerSwimWindows(TFMain &main, db::TDmoClub &dm);

} // namespace zirmel::ui
