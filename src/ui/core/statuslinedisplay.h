// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/statusline.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;
class QStatusBar;

namespace zirmel::ui {

// Shows the library's status texts: in the first panel of the main window's status bar (errors
// white bold on red with a beep, progress blue bold, each for 8 ticks of 500 ms, then the current
// hint again; a key or mouse press clears it at once) and on the start banner while it is up.
class StatusLineDisplay : public QObject
{
    Q_OBJECT
public:
    explicit StatusLineDisplay(QObject *parent = nullptr);
    ~StatusLineDisplay() override;

    void setStatusBar(QStatusBar *bar);
    // The banner's text label (null detaches it).
    void setBanner(QLabel *label);

    void showText(const QString &text, core::StatusKind kind);
    // The text of the first panel now (for tests).
    QString currentText() const;
    bool showsError() const { return m_kind == core::StatusKind::Error && m_ticks > 0; }

    static constexpr int tickMs = 500;
    static constexpr int ticksShown = 8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();
    void clearMessage();

    QPointer<QStatusBar> m_bar;
    QPointer<QLabel> m_panel;
    QPointer<QLabel> m_banner;
    QTimer m_timer;
    int m_ticks = 0;
    core::StatusKind m_kind = core::StatusKind::Progress;
    core::StatusReceiver m_previous;
};

} // namespace zirmel::ui
