// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/language.h"
#include "core/oxainifile.h"
#include "ui/core/tfmain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    using namespace zirmel;
    core::TOxaIniFile &settings = core::setGlobalSettings(core::settingsFilePath(QCoreApplication::applicationDirPath()));
    const QString config = QStringLiteral("Config");
    core::TLanguage::create(settings.readInteger(config, QStringLiteral("lbxLanguage"), -1),
                            settings.readInteger(config, QStringLiteral("lbxPrnLanguage"), -1),
                            settings.readInteger(config, QStringLiteral("lbxHlpLanguage"), -1));
    ui::TFMain window;
    window.show();
    const int rc = app.exec();
    core::releaseGlobalSettings();
    return rc;
}
