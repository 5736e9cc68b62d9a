// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/printlanguageguard.h"

#include "core/language.h"

namespace zirmel::reports {

using core::TLanguage;

PrintLanguageGuard::PrintLanguageGuard()
{
    TLanguage &language = TLanguage::instance();
    // SavedLanguage holds the screen language while a switch is in force.
    if (language.SavedLanguage != TLanguage::AutoLanguage)
        return;
    language.UsePrintLanguage();
    m_switched = language.SavedLanguage != TLanguage::AutoLanguage;
}

PrintLanguageGuard::~PrintLanguageGuard()
{
    if (m_switched)
        TLanguage::instance().UseScreenLanguage();
}

} // namespace zirmel::reports
