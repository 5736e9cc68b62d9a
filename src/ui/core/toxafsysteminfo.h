// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <QLabel>
#include <QTimer>

class QPushButton;

namespace zirmel::ui {

// A label that shows whether the machine is online, checked every 500 ms.
class TOxaOnlineLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TOxaOnlineLabel(QWidget *parent = nullptr);
    bool isOnline() const { return m_online; }
    // True when the machine has a route to another network.
    static bool networkAvailable();

signals:
    void onlineChanged(bool online);

private:
    void check();

    QTimer m_timer;
    bool m_online = false;
    bool m_checked = false;
};

// The system information window: program version, memory, operating system, the online
// indicator and the update check.
class TOxaFSystemInfo : public TOxaForm
{
    Q_OBJECT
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
