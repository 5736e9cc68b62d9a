// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>

class QLabel;

namespace zirmel::ui {

// The start banner: product, version and credits, with a line for the start-up status texts.
// The same window serves as the information window of the help menu (shown modally).
class TOxaFOxavenScreen : public QDialog
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TOxaFOxavenScreen")
public:
    explicit TOxaFOxavenScreen(QWidget *parent = nullptr, bool asInformation = false);

    QLabel *statusLabel() const { return m_status; }

private:
    QLabel *m_status = nullptr;
};

// Shows the banner at start and frees it once the main window is up, but not before its
// minimum time: a timer fires after minimumMs, then every 50 ms, and frees the banner on the
// first tick after mainWindowUp() was called.
class StartBanner : public QObject
{
    Q_OBJECT
public:
    explicit StartBanner(int minimumMs = 2000, QObject *parent = nullptr);
    ~StartBanner() override;

    void show();
    void mainWindowUp();
    bool isShown() const { return m_banner != nullptr; }
    TOxaFOxavenScreen *banner() const { return m_banner; }

signals:
    void closed();

private:
    void tick();

    QPointer<TOxaFOxavenScreen> m_banner;
    QTimer m_timer;
    bool m_mainUp = false;
};

} // namespace zirmel::ui
