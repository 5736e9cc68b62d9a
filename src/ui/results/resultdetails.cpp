// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/resultdetails.h"

namespace zirmel::ui {

std::function<int(QWidget *parent, int resultId)> &resultDetails()
{
    // The function-local static is one slot shared by every caller. It stays empty until some
    // window assigns it.
    static std::function<int(QWidget *, int)> open;
    return open;
}

int openResultDetails(QWidget *parent, int resultId)
{
    // An id of 0 or below, or an empty slot, returns 0 without calling anything.
    if (resultId <= 0 || !resultDetails())
        return 0;
    return resultDetails()(parent, resultId);
}

} // namespace zirmel::ui
