// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/menuhintstyle.h"

#include <QApplication>

namespace zirmel::ui {

// Only the hint that lets a disabled menu entry become the active (hovered) one is answered, with
// 1; every other hint comes unchanged from the wrapped style.
int MenuHintStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    if (hint == SH_Menu_AllowActiveAndDisabled)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void useMenuHintStyle()
{
    // The type check keeps a second call from wrapping the style again.
    if (!qobject_cast<MenuHintStyle *>(QApplication::style()))
        QApplication::setStyle(new MenuHintStyle);
}

} // namespace zirmel::ui
