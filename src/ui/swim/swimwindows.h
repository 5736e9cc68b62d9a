// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::ui {

class TFMain;

// Makes the main window's commands of the swimming windows available: each opens its window
// modally and frees it when closed.
//
// Class names chosen here where none was given (they key the language file's form sections and
// the settings sections): TOxaTimeEdit (the time field).
void registerSwimWindows(TFMain &main);

} // namespace zirmel::ui
