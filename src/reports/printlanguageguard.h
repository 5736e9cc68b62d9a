// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::reports {

// Switches the texts to the print language for its lifetime and back to the screen language
// when it ends, also when a run is left by an error or an exception. A guard inside a run that
// already prints in the print language leaves the switch back to the outer one.
class PrintLanguageGuard
{
public:
    PrintLanguageGuard();
    ~PrintLanguageGuard();
    PrintLanguageGuard(const PrintLanguageGuard &) = delete;
    PrintLanguageGuard &operator=(const PrintLanguageGuard &) = delete;

private:
    bool m_switched = false;
};

} // namespace zirmel::reports
