// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/curlsupport.h"

namespace zirmel::core::curl {

Handle newHandle()
{
    // Global set-up runs once per process in this static initialiser; if it failed, every later
    // call returns a null handle.
    static const bool initialised = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    if (!initialised)
        return Handle();
    return Handle(curl_easy_init());
}

QString escape(const QString &segment)
{
    const QByteArray utf8 = segment.toUtf8();
    char *escaped = curl_easy_escape(nullptr, utf8.constData(), int(utf8.size()));
    if (!escaped)
        return QString();
    // The escaped text is plain ASCII, so Latin-1 decoding keeps it exactly; libcurl's buffer must
    // be released with curl_free.
    const QString result = QString::fromLatin1(escaped);
    curl_free(escaped);
    return result;
}

} // namespace zirmel::core::curl
