// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/tfmain.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

namespace zirmel::ui {

TFMain::TFMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TFMain"));
    setWindowTitle(QStringLiteral("Zirmel"));
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Datei"));
    QAction *terminate = file->addAction(QStringLiteral("Beenden"));
    terminate->setObjectName(QStringLiteral("ActTerminate"));
    connect(terminate, &QAction::triggered, this, &QWidget::close);
    resize(900, 600);
}

} // namespace zirmel::ui
