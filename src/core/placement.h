// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// Window placement arithmetic, free of any window: what the window base stores in section
// "Windows" of the settings, how a stored placement is fitted to the screen, and snapping.
namespace zirmel::core {

// One stored placement: the normal (restored) bounds and the state.
struct WindowPlacement
{
    enum State { Normal = 0, Minimised = 1, Maximised = 2 };
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int state = Normal;

    // "left,top,width,height,state"
    QString toText() const;
    // Five decimal integers separated by commas; anything else counts as no placement.
    static std::optional<WindowPlacement> fromText(const QString &text);
};

// The position that centres a window of the given size on the screen.
QPoint centredPosition(const QSize &screen, const QSize &window);

struct RestoredPlacement
{
    QRect geometry;      // where the window goes
    int state = WindowPlacement::Normal;
    bool centred = false; // the stored place was off the visible area
};

// Fits a stored placement to a screen: the position is clamped to the screen less 10 pixels,
// a resizable window's size too (a fixed-size window keeps currentSize); a window that still
// lies off the visible area goes to the centred position.
RestoredPlacement restorePlacement(const WindowPlacement &stored, const QSize &screen, const QSize &currentSize,
                                   bool resizable, const QPoint &centred);

// A window moved or resized: keepInScreen pulls it back inside the work area (the screen above
// the task bar); snap moves an edge within 20 pixels of a screen edge onto it.
QRect placeMovedWindow(const QRect &window, const QRect &workArea, bool keepInScreen, bool snap);

// The window made no larger than the area and moved so that it lies wholly inside it (a window
// larger than the area keeps its top-left corner on the area's).
QRect fitIntoArea(const QRect &window, const QRect &area);

inline constexpr int placementMargin = 10;
inline constexpr int placementBottomMargin = 30;
inline constexpr int snapDistance = 20;

} // namespace zirmel::core
