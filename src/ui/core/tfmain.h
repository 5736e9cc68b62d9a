// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QMainWindow>

namespace zirmel::ui {

// The main window of the program.
class TFMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFMain(QWidget *parent = nullptr);
};

} // namespace zirmel::ui
