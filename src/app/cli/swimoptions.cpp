// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "app/cli/swimoptions.h"

#include "swim/swimcodes.h"

#include <iterator>

namespace zirmel::cli {

// For the three standard pools, this is the inverse of courseOption's code matching. Every other
// pool falls back to its PoolShortText.
QString courseCode(int pool)
{
    switch (pool) {
    case swim::Pool25m:
        return QStringLiteral("SCM");
    case swim::Pool50m:
        return QStringLiteral("LCM");
    case swim::Pool25y:
        return QStringLiteral("SCY");
    default:
        return swim::PoolShortText(pool);
    }
}

// The option is optional: a missing --course gives -1 rather than an error.
core::Result<int> courseOption(const Options &opts)
{
    const QString text = opts.get(QStringLiteral("course"));
    if (text.isEmpty())
        return -1;
    const QString upper = text.toUpper();
    // The codes are matched through courseCode, so they are written only once. Other text goes, as
    // typed, to PoolFromText.
    for (int pool : {int(swim::Pool25m), int(swim::Pool50m), int(swim::Pool25y)})
        if (upper == courseCode(pool))
            return pool;
    const int pool = swim::PoolFromText(text);
    if (pool < 0)
        return core::Error(core::Error::Usage, QStringLiteral("unknown course: %1 (SCM, LCM or SCY)").arg(text));
    return pool;
}

// An empty option gives a null QDate. Only ISO text parses, and anything else names the option in
// a usage error.
core::Result<QDate> dateOption(const Options &opts, const QString &name)
{
    const QString text = opts.get(name);
    if (text.isEmpty())
        return QDate();
    const QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        return core::Error(core::Error::Usage, QStringLiteral("--%1 needs a date as YYYY-MM-DD, not \"%2\"").arg(name, text));
    return d;
}

QString styleCode(const swim::StyleRecord &style)
{
    // Each name's position in the array is the stroke number it stands for. For example, stroke 4
    // with a 100 m leg and four swimmers gives "4x100 MEDLEY".
    static const char *const strokes[] = {"FREE", "FLY", "BACK", "BREAST", "MEDLEY"};
    // An out-of-range stroke or a non-positive leg length falls back to StyleName.
    if (style.stroke < 0 || style.stroke >= int(std::size(strokes)) || style.legMetres() <= 0)
        return swim::StyleName(style);
    const QString leg = QString::number(style.legMetres()) + u' ' + QString::fromLatin1(strokes[style.stroke]);
    return style.isRelay() ? QString::number(style.swimmers()) + u'x' + leg : leg;
}

QString sexCode(int sex)
{
    // Any value other than Men or Women, including out-of-range ones, gives "X".
    return sex == swim::Men ? QStringLiteral("M") : sex == swim::Women ? QStringLiteral("F") : QStringLiteral("X");
}

} // namespace zirmel::cli
