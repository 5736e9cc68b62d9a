// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/httpclient.h"

#include <QFile>
#include <QSaveFile>

#include <curl/curl.h>

#include <memory>

namespace zirmel::core {

namespace {

// Lets a unique_ptr own an easy handle, so every early return in the functions below still
// releases it with curl_easy_cleanup.
struct CurlDeleter
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// State the write and progress callbacks share for one transfer. The callers below set exactly one
// of buffer and file. They always set progress, because the public functions take it by reference.
struct Transfer
{
    QByteArray *buffer = nullptr;
    QSaveFile *file = nullptr;
    Progress *progress = nullptr;
    // Set when the file took fewer bytes than offered, so perform() can report a write failure
    // instead of libcurl's generic write error.
    bool writeFailed = false;
};

// libcurl hands over size*count bytes at a time. Returning any other count, here 0, makes libcurl
// end the transfer with a write error, which is how a failing file write stops a download.
size_t writeData(char *data, size_t size, size_t count, void *user)
{
    auto *t = static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    if (t->buffer) {
        t->buffer->append(data, qsizetype(bytes));
    } else if (t->file && t->file->write(data, qint64(bytes)) != qint64(bytes)) {
        t->writeFailed = true;
        return 0;
    }
    return bytes;
}

// When there is an upload and no known download size, the upload counts are shown: with upTotal
// 1000 and downTotal 0 the bar shows upNow of 1000. Otherwise the download counts are shown.
// Returning nonzero makes curl_easy_perform end with CURLE_ABORTED_BY_CALLBACK.
int transferInfo(void *user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
{
    auto *t = static_cast<Transfer *>(user);
    if (upTotal > 0 && downTotal <= 0)
        t->progress->setValue(upNow, upTotal);
    else
        t->progress->setValue(downNow, downTotal);
    return t->progress->cancelled() ? 1 : 0;
}

void ensureGlobalInit()
{
    // A function-local static is initialized only once, so curl_global_init runs on the first
    // request and never again.
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    Q_UNUSED(done)
}

CurlHandle newHandle(const QString &url, Transfer &t)
{
    ensureGlobalInit();
    CurlHandle h(curl_easy_init());
    if (!h)
        return h;
    // u lives only until return; this is enough because libcurl copies string options when they
    // are set.
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(h.get(), CURLOPT_URL, u.constData());
    curl_easy_setopt(h.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h.get(), CURLOPT_MAXREDIRS, 5L);
    // Redirects stay on the web; nothing is read from files or other protocols a server names.
    curl_easy_setopt(h.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, writeData);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &t);
    // libcurl leaves progress callbacks off by default. Turning them on is what makes transferInfo
    // run and the cancel flag work.
    curl_easy_setopt(h.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h.get(), CURLOPT_XFERINFOFUNCTION, transferInfo);
    curl_easy_setopt(h.get(), CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(h.get(), CURLOPT_USERAGENT, "Zirmel");
    return h;
}

// The order of the checks matters. A cancel comes first, so an aborted download is not reported as
// a write failure. A failed file write comes next, since its libcurl text would say less. Other
// libcurl errors follow. The HTTP status comes last, because a 404 page is a successful transfer
// to libcurl.
Status perform(CURL *h, const QString &url, const Transfer &t)
{
    const CURLcode rc = curl_easy_perform(h);
    if (rc == CURLE_ABORTED_BY_CALLBACK)
        return Error(Error::Cancelled, QStringLiteral("Abgebrochen")).at(url);
    if (t.writeFailed)
        return Error(Error::Failed, QStringLiteral("cannot write the downloaded file")).at(url);
    if (rc != CURLE_OK)
        return Error(Error::Failed, QString::fromUtf8(curl_easy_strerror(rc))).at(url);
    // status stays 0 when libcurl has no response code, and 0 passes the check below.
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400)
        return Error(Error::Failed, QStringLiteral("HTTP %1").arg(status)).at(url);
    return {};
}

} // namespace

Result<QByteArray> httpGet(const QString &url, Progress &progress)
{
    QByteArray body;
    Transfer t{&body, nullptr, &progress};
    CurlHandle h = newHandle(url, t);
    if (!h)
        return Error(QStringLiteral("no HTTP client"));
    if (Status st = perform(h.get(), url, t); !st)
        return st.error();
    return body;
}

Status httpGetToFile(const QString &url, const QString &path, Progress &progress)
{
    // QSaveFile writes to a temporary file and replaces path only on commit(), so any earlier file
    // at path survives a failed transfer.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Error(Error::Failed, file.errorString()).at(path);
    Transfer t{nullptr, &file, &progress};
    CurlHandle h = newHandle(url, t);
    if (!h)
        return Error(QStringLiteral("no HTTP client"));
    if (Status st = perform(h.get(), url, t); !st) {
        // Drops the temporary file so that no partial download is left.
        file.cancelWriting();
        return st;
    }
    if (!file.commit())
        return Error(Error::Failed, file.errorString()).at(path);
    return {};
}

Result<QByteArray> httpPostForm(const QString &url, const QList<HttpFormField> &fields, Progress &progress)
{
    QByteArray body;
    Transfer t{&body, nullptr, &progress};
    CurlHandle h = newHandle(url, t);
    if (!h)
        return Error(QStringLiteral("no HTTP client"));
    // The mime tree is freed separately from the handle. The guard frees it on every return,
    // including the early one for an unreadable file. The guard is declared after h, so it is
    // destroyed before the handle.
    curl_mime *mime = curl_mime_init(h.get());
    const std::unique_ptr<curl_mime, void (*)(curl_mime *)> mimeGuard(mime, curl_mime_free);
    for (const HttpFormField &f : fields) {
        curl_mimepart *part = curl_mime_addpart(mime);
        // libcurl copies the name, so the temporary UTF-8 bytes may go right away.
        curl_mime_name(part, f.name.toUtf8().constData());
        if (!f.filePath.isEmpty()) {
            // The path is passed in the local file-name encoding, the form the operating system's
            // open call expects.
            if (curl_mime_filedata(part, QFile::encodeName(f.filePath).constData()) != CURLE_OK)
                return Error(Error::NotFound, QStringLiteral("cannot read the file")).at(f.filePath);
            if (!f.contentType.isEmpty())
                curl_mime_type(part, f.contentType.toUtf8().constData());
        } else {
            const QByteArray v = f.value.toUtf8();
            // The size is given explicitly, so a value holding NUL characters is sent whole.
            curl_mime_data(part, v.constData(), size_t(v.size()));
        }
    }
    // With a MIME body set, libcurl sends a multipart/form-data POST.
    curl_easy_setopt(h.get(), CURLOPT_MIMEPOST, mime);
    if (Status st = perform(h.get(), url, t); !st)
        return st.error();
    return body;
}

} // namespace zirmel::core
