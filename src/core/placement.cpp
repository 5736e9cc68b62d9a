// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/placement.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace zirmel::core {

QString WindowPlacement::toText() const
{
    return QStringLiteral("%1,%2,%3,%4,%5").arg(left).arg(top).arg(width).arg(height).arg(state);
}

std::optional<WindowPlacement> WindowPlacement::fromText(const QString &text)
{
    const QStringList parts = text.split(u',');
    // Exactly five fields are required: "10,20,800,600" gives no placement, while " 10,
    // 20,800,600,2" is accepted because each part is trimmed.
    if (parts.size() != 5)
        return std::nullopt;
    int values[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return WindowPlacement{values[0], values[1], values[2], values[3], values[4]};
}

QPoint centredPosition(const QSize &screen, const QSize &window)
{
    // Integer halves of the spare room, e.g. screen 1920x1080 and window 800x600 give (560,240); a
    // window larger than the screen gets negative coordinates.
    return QPoint((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
}

RestoredPlacement restorePlacement(const WindowPlacement &stored, const QSize &screen, const QSize &currentSize,
                                   bool resizable, const QPoint &centred)
{
    const int sw = screen.width();
    const int sh = screen.height();
    // The position is kept between 0 and the screen size less 10, e.g. left 3000 on a 1920-wide
    // screen becomes 1910 and -50 becomes 0.
    const int left = std::clamp(stored.left, 0, std::max(0, sw - placementMargin));
    const int top = std::clamp(stored.top, 0, std::max(0, sh - placementMargin));
    int width = currentSize.width();
    int height = currentSize.height();
    if (resizable) {
        width = std::min(stored.width, sw - placementMargin);
        height = std::min(stored.height, sh - placementMargin);
    }
    RestoredPlacement result;
    result.geometry = QRect(left, top, width, height);
    // Even after clamping, the window counts as off the visible area when its top lies in the last
    // 30 pixels (top 1060 on a 1080-high screen is over 1050) or when it reaches less than 10
    // pixels in, such as width 0 at left 0.
    if (left > sw - placementMargin || left + width < placementMargin || top > sh - placementBottomMargin
        || top + height < placementMargin) {
        result.geometry.moveTopLeft(centred);
        result.centred = true;
    }
    result.state = stored.state;
    return result;
}

QRect fitIntoArea(const QRect &window, const QRect &area)
{
    // The size is bounded first, so the moves below leave the whole rectangle inside: area 0,0
    // 1000x800 and a window at 900,700 of 300x200 ends at 700,600.
    QRect r(window.topLeft(), window.size().boundedTo(area.size()));
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

QRect placeMovedWindow(const QRect &window, const QRect &workArea, bool keepInScreen, bool snap)
{
    QRect r = window;
    // Right and bottom are pulled in before left and top, so a window wider or taller than the
    // work area ends flush with its left or top edge.
    if (keepInScreen) {
        if (r.right() > workArea.right())
            r.moveRight(workArea.right());
        if (r.bottom() > workArea.bottom())
            r.moveBottom(workArea.bottom());
        if (r.left() < workArea.left())
            r.moveLeft(workArea.left());
        if (r.top() < workArea.top())
            r.moveTop(workArea.top());
    }
    if (snap) {
        // The distance is absolute, so snapping also pulls in an edge lying just outside; when
        // both opposite edges are near, left (or top) wins.
        if (std::abs(r.left() - workArea.left()) < snapDistance)
            r.moveLeft(workArea.left());
        else if (std::abs(workArea.right() - r.right()) < snapDistance)
            r.moveRight(workArea.right());
        if (std::abs(r.top() - workArea.top()) < snapDistance)
            r.moveTop(workArea.top());
        else if (std::abs(workArea.bottom() - r.bottom()) < snapDistance)
            r.moveBottom(workArea.bottom());
    }
    return r;
}

} // namespace zirmel::core
