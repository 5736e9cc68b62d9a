// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/onlineinfo.h"

#include "core/environment.h"
#include "core/httpclient.h"
#include "core/language.h"
#include "core/oxainifile.h"
#include "core/textcodec.h"
#include "core/textformat.h"
#include "core/textids.h"

namespace zirmel::core {

namespace {

// There is one copy for the whole process. It stays empty until a fetch succeeds, so after a
// failure the next get() tries the network again.
std::optional<TOxaMemIniFile> &kept()
{
    static std::optional<TOxaMemIniFile> file;
    return file;
}

QString failureText(const QString &fileName)
{
    return Format(QStringLiteral("%s (%s)"), GetText(core::text::DownloadFailed), fileName);
}

} // namespace

QString OnlineInformation::address()
{
    // Without global settings there is no address, and get() then returns null without any fetch.
    const TOxaIniFile *ini = globalSettings();
    return ini ? ini->readString(QStringLiteral("Special"), QStringLiteral("OnlineInfoURL")).trimmed() : QString();
}

const TOxaMemIniFile *OnlineInformation::get(Progress &progress)
{
    // A kept copy is returned without touching the network or the progress.
    if (kept())
        return &*kept();
    const QString url = address();
    if (url.isEmpty())
        return nullptr;
    const Result<QByteArray> body = httpGet(url, progress);
    if (!body)
        return nullptr;
    // The body is decoded as UTF-8, or as Windows-1252 when it is not valid UTF-8, before it is
    // read as settings text.
    kept().emplace(decodeUtf8OrWindows1252(*body));
    return &*kept();
}

void OnlineInformation::reset()
{
    kept().reset();
}

QString CheckForUpdate(Progress &progress)
{
    const TOxaMemIniFile *info = OnlineInformation::get(progress);
    // Any failure of get() (no address, failed download) is reported as a failed download of
    // update_files.txt.
    if (!info)
        return failureText(QStringLiteral("update_files.txt"));
    const TOxaSystemX &sys = TOxaSystemX::instance();
    // The newest version is looked up in section General under this program's internal name.
    const QString newest = info->readString(QStringLiteral("General"), sys.internalName()).trimmed();
    if (newest.isEmpty())
        return GetText(core::text::NoVersionInformation);
    // This covers the case where the running version is equal to or newer than the listed one.
    if (sys.isVersionAtLeast(newest))
        return GetText(core::text::LatestVersionInUse);
    // A newer version exists: say which and where it is; the program downloads and runs nothing.
    QString text = GetText(core::text::NewerVersionAvailable) + QStringLiteral("\n\n") + sys.productName() + u' ' + newest;
    const QString where = info->readString(QStringLiteral("General"), QStringLiteral("updateURL")).trimmed();
    if (!where.isEmpty())
        text += u'\n' + where;
    return text;
}

} // namespace zirmel::core
