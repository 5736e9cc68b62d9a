// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>

namespace zirmel::core {
class ConfigSettings;
class IniFileBase;
} // namespace zirmel::core

namespace zirmel::ui {

class ApplicationShell;

// Makes the main window's printouts available: the member lists of the definition files (the
// submenu "Listen drucken", TFMemberList) and the address labels (TFMemberAddressLabel).
void registerReportWindows(ApplicationShell &shell);

// Writes the default definition files into the definition folder of the settings, leaving the
// names of DefFileAutoCreateExclude alone; returns what could not be written, one line per file
// ("file: reason"), empty when all went well.
QString writeDefaultDefinitionFiles(const core::ConfigSettings &settings, const core::IniFileBase &ini);

} // namespace zirmel::ui
