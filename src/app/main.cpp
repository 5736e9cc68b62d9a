// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/applicationshell.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zirmel"));
    zirmel::ui::StartOptions options;
    // The one argument the program reads: the prefix of the windows' text dump.
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        options.dumpPrefix = args.at(1);
    int rc = -1;
    {
        zirmel::ui::ApplicationShell shell(options);
        rc = shell.start();
        if (rc < 0)
            rc = shell.exec();
    }
    return rc;
}
