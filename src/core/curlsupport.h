// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <memory>

// Small owners of libcurl objects for the FTP and SMTP clients.
namespace zirmel::core::curl {

struct HandleDeleter
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
using Handle = std::unique_ptr<CURL, HandleDeleter>;

// A new easy handle (libcurl's global set-up done once); null when libcurl cannot make one.
Handle newHandle();

// A URL path segment with every reserved byte percent-encoded.
QString escape(const QString &segment);

// A curl_slist that frees itself.
class StringList
{
public:
    StringList() = default;
    ~StringList() { curl_slist_free_all(m_list); }
    StringList(const StringList &) = delete;
    StringList &operator=(const StringList &) = delete;
    void append(const QByteArray &line) { m_list = curl_slist_append(m_list, line.constData()); }
    curl_slist *get() const { return m_list; }

private:
    curl_slist *m_list = nullptr;
};

} // namespace zirmel::core::curl
