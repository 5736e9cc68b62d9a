// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/toxafoxavenscreen.h"

#include "core/environment.h"
#include "ui/core/toxaform.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zirmel::ui {

// Without asInformation the window is a frameless splash screen with a style-sheet border; with
// it, the window is an ordinary dialog that has an OK button.
TOxaFOxavenScreen::TOxaFOxavenScreen(QWidget *parent, bool asInformation) : QDialog(parent)
{
    setObjectName(QStringLiteral("TOxaFOxavenScreen"));
    const core::TOxaSystemX &sys = core::TOxaSystemX::instance();
    setWindowTitle(sys.productName());
    if (!asInformation)
        setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    auto *behaviour = new FormBehaviour(this);
    // The banner is placed by FormBehaviour, but it neither stores its placement nor snaps to the
    // screen edges.
    behaviour->autoSavePlacement = false;
    behaviour->snapToScreen = false;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 20);
    auto *product = new QLabel(sys.productName(), this);
    product->setObjectName(QStringLiteral("LblProduct"));
    QFont big = product->font();
    // The font is three times the label's default point size: for example, 9 pt becomes 27 pt
    // bold.
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    product->setFont(big);
    product->setStyleSheet(QStringLiteral("color: #0b5394;"));
    auto *version = new QLabel(QStringLiteral("Version %1").arg(sys.versionText()), this);
    version->setObjectName(QStringLiteral("LblVersion"));
    auto *credits = new QLabel(
        QStringLiteral("Vereinsverwaltung für Schwimmvereine: Mitglieder, Wettkämpfe, Resultate, Bestenlisten"), this);
    credits->setWordWrap(true);
    credits->setObjectName(QStringLiteral("LblCredits"));
    auto *licence = new QLabel(
        QStringLiteral("Lizenz: GPL-3.0-or-later (GNU General Public License, Version 3 oder neuer)"), this);
    licence->setWordWrap(true);
    licence->setObjectName(QStringLiteral("LblLicence"));
    auto *copyright = new QLabel(QStringLiteral("Copyright © 2026 Die Zirmel-Entwickler"), this);
    copyright->setObjectName(QStringLiteral("LblCopyright"));
    // The status line is empty at construction, and its texts are set later through statusLabel().
    // The minimum width reserves room for them.
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("LblStatus"));
    m_status->setMinimumWidth(360);
    layout->addWidget(product);
    layout->addWidget(version);
    layout->addSpacing(12);
    layout->addWidget(credits);
    layout->addWidget(licence);
    layout->addWidget(copyright);
    layout->addSpacing(12);
    layout->addWidget(m_status);
    // Only the information variant gets a button box. Its OK button closes the dialog through
    // accept().
    if (asInformation) {
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        layout->addWidget(buttons);
    } else {
        // The splash variant has no window frame, so the style sheet draws the white background
        // and the border.
        setStyleSheet(QStringLiteral("TOxaFOxavenScreen { background: white; border: 1px solid #0b5394; }"));
    }
}

StartBanner::StartBanner(int minimumMs, QObject *parent) : QObject(parent)
{
    // The timer repeats: the first timeout comes after minimumMs, and tick() then shortens the
    // interval to 50 ms to poll for the main window.
    m_timer.setSingleShot(false);
    // A coarse timer may fire a little early; the banner's minimum time is a promise.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(minimumMs);
    connect(&m_timer, &QTimer::timeout, this, &StartBanner::tick);
}

StartBanner::~StartBanner()
{
    // Deleting a null QPointer does nothing. After tick() has freed the banner, m_banner is
    // already null here.
    delete m_banner;
}

void StartBanner::show()
{
    // The banner has no parent, so StartBanner frees it itself. Because m_banner is a QPointer,
    // isShown() turns false once the banner is deleted.
    m_banner = new TOxaFOxavenScreen;
    m_banner->show();
    // The minimum time counts from when the banner is shown, not from construction.
    m_timer.start();
}

void StartBanner::mainWindowUp()
{
    // This only sets the flag, and the banner closes on the next tick. If called early, it closes
    // when minimumMs ends; if called late, it closes at most 50 ms afterwards.
    m_mainUp = true;
}

void StartBanner::tick()
{
    m_timer.setInterval(50);
    if (!m_mainUp)
        return;
    // The timer is stopped before the delete, so no further tick runs and closed() is emitted
    // once.
    m_timer.stop();
    delete m_banner;
    emit closed();
}

} // namespace zirmel::ui
