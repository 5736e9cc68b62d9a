// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <functional>

class QWidget;

namespace zirmel::ui {

// What "Details" of the best-time windows opens: the edit window of one result, which returns 1
// when the result was saved. The result windows of the meets set it; without it "Details" does
// nothing.
std::function<int(QWidget *parent, int resultId)> &resultDetails();

// Opens the result when a window is set and the id is one; the window's answer, else 0.
int openResultDetails(QWidget *parent, int resultId);

} // namespace zirmel::ui
