// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QProxyStyle>

namespace zirmel::ui {

// The application's style with one change: a disabled menu entry can be hovered, so that its
// hint ("Noch nicht verfügbar") shows in the status bar; Qt shows no tooltip on such an entry.
class MenuHintStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

// Wraps the application's style in a MenuHintStyle unless that was done before.
void useMenuHintStyle();

} // namespace zirmel::ui
