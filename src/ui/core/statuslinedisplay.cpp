// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/statuslinedisplay.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>

namespace zirmel::ui {

// The constructor registers this object as the library's status receiver and keeps the old
// receiver for the destructor. It also watches every event of the application, so that a key or
// mouse press in any window can end a message early.
StatusLineDisplay::StatusLineDisplay(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(tickMs);
    connect(&m_timer, &QTimer::timeout, this, &StatusLineDisplay::tick);
    m_previous = core::setStatusReceiver([this](const QString &text, core::StatusKind kind) { showText(text, kind); });
    qApp->installEventFilter(this);
}

StatusLineDisplay::~StatusLineDisplay()
{
    // This puts back the receiver that was active at construction. Two displays therefore have to
    // be destroyed in the reverse order of their creation, or a destroyed receiver is left
    // registered.
    core::setStatusReceiver(std::move(m_previous));
}

void StatusLineDisplay::setStatusBar(QStatusBar *bar)
{
    m_bar = bar;
    if (!bar)
        return;
    m_panel = new QLabel(bar);
    m_panel->setObjectName(QStringLiteral("qt_status_panel"));
    // With stretch 1, the panel takes the free width of the bar.
    bar->addWidget(m_panel, 1);
    // Hints of menus and controls go to the same panel when no message is up.
    connect(bar, &QStatusBar::messageChanged, this, [this](const QString &hint) {
        // While a message counts down (m_ticks > 0), a hint does not overwrite it; clearMessage
        // shows the bar's current hint afterwards.
        if (m_ticks == 0 && m_panel)
            m_panel->setText(hint);
    });
}

void StatusLineDisplay::setBanner(QLabel *label)
{
    m_banner = label;
}

void StatusLineDisplay::showText(const QString &text, core::StatusKind kind)
{
    if (m_banner)
        m_banner->setText(text);
    if (!m_panel)
        return;
    // An empty text ends the current message at once, even though the banner was already blanked
    // above.
    if (text.isEmpty()) {
        clearMessage();
        return;
    }
    m_kind = kind;
    const bool error = kind == core::StatusKind::Error;
    m_panel->setStyleSheet(error ? QStringLiteral("QLabel { color: white; background: red; font-weight: bold; }")
                                 : QStringLiteral("QLabel { color: blue; font-weight: bold; }"));
    m_panel->setText(u' ' + text);
    m_ticks = ticksShown;
    m_timer.start();
    if (error)
        QApplication::beep();
    // repaint paints right away instead of waiting for the event loop.
    m_panel->repaint();
}

QString StatusLineDisplay::currentText() const
{
    return m_panel ? m_panel->text() : QString();
}

void StatusLineDisplay::tick()
{
    // Eight ticks of 500 ms keep a message up for about 4 s.
    if (m_ticks > 0 && --m_ticks == 0)
        clearMessage();
}

void StatusLineDisplay::clearMessage()
{
    m_ticks = 0;
    m_timer.stop();
    if (!m_panel)
        return;
    m_panel->setStyleSheet(QString());
    m_panel->setText(m_bar ? m_bar->currentMessage() : QString());
}

bool StatusLineDisplay::eventFilter(QObject *watched, QEvent *event)
{
    if (m_ticks > 0 && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        clearMessage();
    // The event is passed on unchanged, so the press that clears a message still reaches its
    // target.
    return QObject::eventFilter(watched, event);
}

} // namespace zirmel::ui
