// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/ftpclient.h"

#include "core/curlsupport.h"
#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <curl/curl.h>

namespace zirmel::core {

namespace {

// Stored in Session::kind so perform chooses the transfer mode and progressOf knows whether bytes
// sent or received are shown.
enum Kind { Login, Folder, Put, Get };

QString hostPart(const QString &host)
{
    QString h = host.trimmed();
    for (const QString &scheme : {QStringLiteral("ftp://"), QStringLiteral("ftps://")})
        if (h.startsWith(scheme, Qt::CaseInsensitive))
            h = h.mid(scheme.size());
    // Everything from the first slash on, a path, is dropped.
    const qsizetype slash = h.indexOf(u'/');
    if (slash >= 0)
        h.truncate(slash);
    // An IPv6 address goes into brackets in a URL.
    if (h.count(u':') > 1 && !h.startsWith(u'['))
        h = u'[' + h + u']';
    return h;
}

// A host name or address as it may stand in a URL; anything else (a user part, a path, a
// query) would change what the URL means.
bool isHostName(const QString &host)
{
    // Either a bracketed address of hex digits, colons and dots, or letters, digits, dots,
    // underscores and hyphens; "host:21" does not match, as the port is set apart.
    static const QRegularExpression name(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[A-Za-z0-9._-]+)$"));
    return name.match(host).hasMatch();
}

// Names and folders reach the server inside commands: a line break would start a command of
// its own.
bool hasControlCharacters(const QString &text)
{
    // Any character below 0x20, or DEL.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

} // namespace

// Per-connection state, alive from a successful Connect to Disconnect; every libcurl callback gets
// a pointer to it as its user data.
struct TOxaFtpClient::Session
{
    curl::Handle handle;
    // Given to libcurl as its error buffer, so it must keep this address while the handle lives;
    // perform empties it before each transfer.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // Kept as byte arrays so the password can be overwritten when the session ends.
    QByteArray user;
    QByteArray password;
    QString lastReply;          // the server's last answer line
    // Point to the local file objects of Upload and Download only for the length of that call;
    // null otherwise.
    QFile *upload = nullptr;
    QSaveFile *download = nullptr;
    bool writeFailed = false;
    // Total bytes for the progress text: the file size on upload, the server's size on download
    // once known.
    qint64 expected = 0;
    // -1 so the first progress call always shows its value, zero bytes included.
    qint64 lastShown = -1;
    Progress *progress = nullptr;
    int kind = Login;

    ~Session()
    {
        // The password does not outlive the session in memory.
        password.fill('\0');
    }
};

namespace {

size_t readUpload(char *buffer, size_t size, size_t count, void *user)
{
    auto *s = static_cast<TOxaFtpClient::Session *>(user);
    // The bytes read are returned; 0 at end of file ends the upload, a read error aborts it.
    const qint64 n = s->upload->read(buffer, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

size_t writeDownload(char *data, size_t size, size_t count, void *user)
{
    auto *s = static_cast<TOxaFtpClient::Session *>(user);
    const qint64 bytes = qint64(size * count);
    // Returning fewer bytes than offered makes libcurl stop with an error; writeFailed lets
    // perform report the local file error instead of libcurl's.
    if (!s->download || s->download->write(data, bytes) != bytes) {
        s->writeFailed = true;
        return 0;
    }
    return size_t(bytes);
}

int progressOf(void *user, curl_off_t downTotal, curl_off_t downNow, curl_off_t, curl_off_t upNow)
{
    auto *s = static_cast<TOxaFtpClient::Session *>(user);
    if (!s->progress)
        return 0;
    // A detail is set only when the count changed, as libcurl calls this again and again with the
    // same values.
    if (s->kind == Put && upNow != s->lastShown) {
        s->lastShown = upNow;
        s->progress->setDetail(Format(GetText(core::text::BytesSent), qint64(upNow), s->expected));
    } else if (s->kind == Get && downNow != s->lastShown) {
        // The download size is known only once the server gave it; until then expected stays 0.
        if (downTotal > 0)
            s->expected = downTotal;
        s->lastShown = downNow;
        s->progress->setDetail(Format(GetText(core::text::BytesReceived), qint64(downNow), s->expected));
    }
    // A nonzero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which perform turns
    // into the cancelled state.
    return s->progress->cancelled() ? 1 : 0;
}

int debugOf(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    // Only the server's answers are kept; what the client sends (the password among it) is not.
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto *s = static_cast<TOxaFtpClient::Session *>(user);
    // Trimmed, so the reply is kept without its line end.
    const QString line = QString::fromUtf8(data, qsizetype(size)).trimmed();
    // Failures only: a success code says nothing about what went wrong afterwards.
    if (line.startsWith(u'4') || line.startsWith(u'5'))
        s->lastReply = line;
    return 0;
}

} // namespace

TOxaFtpClient::TOxaFtpClient() = default;

TOxaFtpClient::~TOxaFtpClient()
{
    // Ending the session here closes the server connection when the client object goes away.
    Disconnect();
}

void TOxaFtpClient::setTimeouts(int connectSeconds, int responseSeconds)
{
    m_connectTimeout = connectSeconds;
    m_responseTimeout = responseSeconds;
}

bool TOxaFtpClient::fail(const QString &message)
{
    m_lastError = message;
    return false;
}

QString TOxaFtpClient::url(const QString &file) const
{
    // Folders are joined below the login folder; a leading "/" becomes "%2F", which libcurl reads
    // as the root. "/pub/./data" gives "%2F", the escaped "pub" and "data" joined by "/", a
    // closing "/", then the file name.
    QString path;
    QString folder = m_folder.trimmed();
    if (folder.startsWith(u'/'))
        path = QStringLiteral("%2F");
    for (const QString &part : folder.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        // No slash right after "%2F", as it already stands for the leading one.
        if (!path.isEmpty() && path != u"%2F")
            path += u'/';
        path += curl::escape(part);
    }
    // The trailing slash marks the path as a folder for libcurl; an empty path leaves the URL at
    // the login folder.
    if (!path.isEmpty())
        path += u'/';
    if (!file.isEmpty())
        path += curl::escape(file);
    // m_host carries brackets for IPv6, so the port follows after "]".
    return QStringLiteral("ftp://%1:%2/%3").arg(m_host).arg(m_port).arg(path);
}

bool TOxaFtpClient::Connect(const QString &host, const QString &user, int port, const QString &password)
{
    // Any previous session is dropped first, so each Connect starts from a fresh handle.
    Disconnect();
    m_cancelled = false;
    m_lastError.clear();
    m_host = hostPart(host);
    // Zero or a negative port means the FTP default 21.
    m_port = port > 0 ? port : 21;
    m_folder.clear();
    // Checked before a session exists, so a rejected host or user leaves the client disconnected
    // with only m_lastError set.
    if (m_host.isEmpty() || !isHostName(m_host))
        return fail(QStringLiteral("No valid FTP server is given: %1").arg(host.trimmed()));
    if (hasControlCharacters(user) || hasControlCharacters(password))
        return fail(QStringLiteral("The user name or the password holds a line break or a control character."));
    m_session = std::make_unique<Session>();
    m_session->handle = curl::newHandle();
    if (!m_session->handle)
        return fail(QStringLiteral("The FTP client cannot be started."));
    m_session->user = user.toUtf8();
    m_session->password = password.toUtf8();
    CURL *h = m_session->handle.get();
    // Only ftp is allowed, the scheme url() writes.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_session->errorBuffer);
    curl_easy_setopt(h, CURLOPT_USERNAME, m_session->user.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, m_session->password.constData());
    // With Tls libcurl requires TLS for control and data connections; the two verify options make
    // it check the certificate and the host name.
    curl_easy_setopt(h, CURLOPT_USE_SSL, long(m_security == Security::Tls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a CA file libcurl's default certificate store applies.
    if (!m_caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, QFile::encodeName(m_caFile).constData());
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_responseTimeout));
    // A transfer that stalls for the response time is given up.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(m_responseTimeout));
    // The progress callback is called only with NOPROGRESS off.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progressOf);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, m_session.get());
    // Verbose mode is what makes libcurl call debugOf, which keeps the server's failure replies.
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, debugOf);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, m_session.get());
    // The login folder as URL: perform(Login) sets NOBODY, so it only connects and logs in,
    // transferring nothing.
    curl_easy_setopt(h, CURLOPT_URL, url(QString()).toUtf8().constData());
    if (!perform(Login)) {
        // A failed login leaves no session, so later calls report "Not connected."; m_lastError
        // keeps the reason.
        m_session.reset();
        return false;
    }
    return true;
}

void TOxaFtpClient::Disconnect()
{
    // Cleaning the handle up says QUIT on a connection that is still there, and closes it.
    m_session.reset();
}

bool TOxaFtpClient::perform(int kind)
{
    // Needs m_session: Connect creates it just before, and ChangeDir, Upload and Download check it
    // first.
    Session &s = *m_session;
    CURL *h = s.handle.get();
    // Per-transfer state is reset so values from the previous call reach neither messages nor
    // progress.
    s.kind = kind;
    s.errorBuffer[0] = 0;
    s.lastReply.clear();
    s.writeFailed = false;
    s.lastShown = -1;
    s.progress = m_progress;
    // Login and Folder move no data; they only reach the URL's folder.
    curl_easy_setopt(h, CURLOPT_NOBODY, long(kind == Login || kind == Folder));
    curl_easy_setopt(h, CURLOPT_UPLOAD, long(kind == Put));
    // Set on every call; the callbacks check the upload and download pointers, which are set only
    // during Upload and Download.
    curl_easy_setopt(h, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(h, CURLOPT_READDATA, &s);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeDownload);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &s);
    const CURLcode rc = curl_easy_perform(h);
    if (rc == CURLE_OK)
        return true;
    if (rc == CURLE_ABORTED_BY_CALLBACK) {
        m_cancelled = true;
        // Cancelling gives an empty message; callers tell it apart by m_cancelled.
        return fail(QString());
    }
    if (s.writeFailed)
        return fail(QStringLiteral("The received file cannot be written: %1")
                        .arg(s.download ? s.download->errorString() : QString()));
    // libcurl's detailed text comes first, else its generic text for the code; the server's last
    // failure reply is added when the text does not already hold it.
    QString text = QString::fromUtf8(s.errorBuffer).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(curl_easy_strerror(rc));
    if (!s.lastReply.isEmpty() && !text.contains(s.lastReply))
        text += QStringLiteral(" (") + s.lastReply + u')';
    return fail(text);
}

bool TOxaFtpClient::ChangeDir(const QString &folder)
{
    m_lastError.clear();
    if (!m_session)
        return fail(QStringLiteral("Not connected."));
    if (hasControlCharacters(folder))
        return fail(QStringLiteral("The folder name holds a line break or a control character."));
    const QString before = m_folder;
    // An empty folder becomes ".", which url() skips, so the URL points at the login folder; a new
    // folder replaces the old one instead of being added to it.
    m_folder = folder.trimmed().isEmpty() ? QStringLiteral(".") : folder.trimmed();
    curl_easy_setopt(m_session->handle.get(), CURLOPT_URL, url(QString()).toUtf8().constData());
    if (!perform(Folder)) {
        // Restored on failure so later URLs use the last folder that worked.
        m_folder = before;
        return false;
    }
    return true;
}

bool TOxaFtpClient::Upload(const QString &localFile, const QString &remoteName)
{
    m_lastError.clear();
    if (!m_session)
        return fail(QStringLiteral("Not connected."));
    // Only a plain file name is allowed: a slash would put the file in another folder.
    if (remoteName.isEmpty() || remoteName.contains(u'/') || hasControlCharacters(remoteName))
        return fail(QStringLiteral("The remote file name is empty or holds a folder or a control character."));
    if (m_progress)
        m_progress->setText(GetText(core::text::UploadingFile));
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read: %2").arg(localFile, file.errorString()));
    Session &s = *m_session;
    // Points at the local QFile only for this call and is cleared below before file goes out of
    // scope.
    s.upload = &file;
    s.expected = file.size();
    CURL *h = s.handle.get();
    // The data go to partName(remoteName) first; after a successful transfer libcurl sends RNFR
    // and RNTO as post-quote commands, so the file takes remoteName only once it is complete.
    const QByteArray part = partName(remoteName).toUtf8();
    // rename must live until perform returns, as the handle uses the list during the transfer.
    curl::StringList rename;
    rename.append("RNFR " + part);
    rename.append("RNTO " + remoteName.toUtf8());
    curl_easy_setopt(h, CURLOPT_URL, url(partName(remoteName)).toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, rename.get());
    const bool ok = perform(Put);
    // Cleared so a later transfer on this handle neither renames nor refers to the freed list.
    curl_easy_setopt(h, CURLOPT_POSTQUOTE, nullptr);
    // -1 tells libcurl that the size is unknown again.
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
    s.upload = nullptr;
    if (ok && m_progress)
        m_progress->setDetail(GetText(core::text::UploadComplete));
    return ok;
}

bool TOxaFtpClient::Download(const QString &remoteName, const QString &localFile)
{
    m_lastError.clear();
    if (!m_session)
        return fail(QStringLiteral("Not connected."));
    if (remoteName.isEmpty() || remoteName.contains(u'/') || hasControlCharacters(remoteName))
        return fail(QStringLiteral("The remote file name is empty or holds a folder or a control character."));
    if (m_progress)
        m_progress->setText(GetText(core::text::DownloadingFile));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // cancelled download leaves an existing file as it was.
    QSaveFile file(localFile);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(localFile, file.errorString()));
    Session &s = *m_session;
    s.download = &file;
    // Unknown until progressOf learns the server's size.
    s.expected = 0;
    curl_easy_setopt(s.handle.get(), CURLOPT_URL, url(remoteName).toUtf8().constData());
    bool ok = perform(Get);
    s.download = nullptr;
    if (!ok) {
        // Discards the partial data instead of committing them.
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return fail(QStringLiteral("%1 cannot be written: %2").arg(localFile, file.errorString()));
    if (m_progress)
        m_progress->setDetail(GetText(core::text::DownloadComplete));
    return true;
}

} // namespace zirmel::core
