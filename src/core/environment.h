// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>

namespace zirmel::core {

// What the program knows about itself: name and version, from the build.
class TOxaSystemX
{
public:
    static const TOxaSystemX &instance();

    QString productName() const;          // "Zirmel"
    // Components 1 and 4 of the file version joined by a full stop: 2026.0.0.1 gives "2026.1".
    QString versionText() const;
    QString fileVersion() const;          // all four components, "2026.0.0.1"
    QString internalName() const;         // "zirmel"
    // The title the program starts with: product name + " " + the first four characters of the
    // version text; start-up then replaces it by the product name alone.
    QString preliminaryTitle() const;

    // A version text "A.B" has the value A * 1000 + B; a missing or non-numeric part counts 0.
    static int versionValue(const QString &versionText);
    // True when this program's version is at least the given one.
    bool isVersionAtLeast(const QString &versionText) const;
};

// "Zirmel 2026.1": the application line of the information windows and the command line.
QString productAndVersion();

} // namespace zirmel::core
