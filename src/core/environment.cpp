// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/environment.h"

#include "core/version.h"

namespace zirmel::core {

const TOxaSystemX &TOxaSystemX::instance()
{
    // Built once on first call and shared read-only afterwards.
    static const TOxaSystemX system;
    return system;
}

QString TOxaSystemX::productName() const
{
    return QStringLiteral(ZIRMEL_PRODUCT_NAME);
}

QString TOxaSystemX::versionText() const
{
    // Only the first and the fourth build version components are shown; the two between them are
    // left out.
    return QString::number(ZIRMEL_VERSION_MAJOR) + u'.' + QString::number(ZIRMEL_VERSION_TWEAK);
}

QString TOxaSystemX::fileVersion() const
{
    return QStringLiteral(ZIRMEL_FILE_VERSION);
}

QString TOxaSystemX::internalName() const
{
    return QStringLiteral(ZIRMEL_INTERNAL_NAME);
}

QString TOxaSystemX::preliminaryTitle() const
{
    // left(4) of "2026.1" gives "2026".
    return productName() + u' ' + versionText().left(4);
}

int TOxaSystemX::versionValue(const QString &versionText)
{
    const QString a = versionText.section(u'.', 0, 0).trimmed();
    const QString b = versionText.section(u'.', 1, 1).trimmed();
    bool okA = false;
    bool okB = false;
    const int major = a.toInt(&okA);
    const int minor = b.toInt(&okB);
    // "2026.1" gives 2026 * 1000 + 1 = 2026001, "2026" alone 2026000; only the first two
    // dot-separated parts count.
    return (okA ? major : 0) * 1000 + (okB ? minor : 0);
}

bool TOxaSystemX::isVersionAtLeast(const QString &versionText) const
{
    // Both sides go through versionValue, so "2026.1" is at least "2026" and "2026.0".
    return versionValue(this->versionText()) >= versionValue(versionText);
}

QString productAndVersion()
{
    const TOxaSystemX &sys = TOxaSystemX::instance();
    return sys.productName() + u' ' + sys.versionText();
}

} // namespace zirmel::core
