// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <QLabel>
#include <QTimer>

class QPushButton;

namespace zirmel::ui {

// A label that shows whether the machine is online: a lamp (green online, red offline) 20
// pixels left of the text G/121 or G/120. Its poller (TOnlineIP) asks every 500 ms while it
// runs; it starts with the label, and windows that show it on a page of their own stop it while
// the page is hidden.
class TOxaOnlineLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TOxaOnlineLabel(QWidget *parent = nullptr);
    bool isOnline() const { return m_online; }
    // True when the machine has a network address of its own other than the loopback address
    // (core::IsOnline). A server on a network without a gateway is reachable, so no route to
    // other networks is asked for.
    static bool networkAvailable();
    void startPolling();
    void stopPolling();
    bool isPolling() const { return m_timer.isActive(); }
    // Asks once now.
    void check();

signals:
    void onlineChanged(bool online);

private:

    QTimer m_timer;
    bool m_online = false;
    bool m_checked = false;
};

// The system information window: program version, memory, operating system, the online
// indicator and the update check.
class TOxaFSystemInfo : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TOxaFSystemInfo")
public:
    explicit TOxaFSystemInfo(QWidget *parent = nullptr);

    // "Physical: total %.0f MB,  avail %.0f MB" and the same for virtual memory.
    static QString memoryText();
    static QString osText();

private:
    void runUpdateCheck();

    TOxaOnlineLabel *m_online;
    QPushButton *m_update;
};

} // namespace zirmel::ui
