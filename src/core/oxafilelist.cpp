// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/oxafilelist.h"
#include "core/configsettings.h"
#include "core/oxainifile.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <limits>

namespace zirmel::core {

namespace {

// Size of the copy buffer for zipping and extracting files; ZipOneEntry writes in chunks of eight
// times this (65536 bytes).
constexpr int BlockSize = 8192;
constexpr uLong Utf8NameFlag = 0x800;   // general purpose bit 11: the entry name is UTF-8

QByteArray nativePath(const QString &path)
{
    // minizip takes char* paths, so the path is converted to the local file-system encoding.
    return QFile::encodeName(path);
}

QString archiveName(const QString &listName)
{
    // Names are kept with "/" only: "a\b.txt" becomes "a/b.txt".
    QString name = listName;
    name.replace(u'\\', u'/');
    return name;
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Entry names are UTF-8 when the entry says so; older Windows tools wrote their ANSI code page.
QString decodeEntryName(const QByteArray &raw, uLong flag)
{
    if (flag & Utf8NameFlag)
        return QString::fromUtf8(raw);
    // Without the flag, UTF-8 is tried first. If decoding yields any U+FFFD, each byte becomes the
    // character of the same code (0-255). This also happens for a valid UTF-8 name that itself
    // contains U+FFFD.
    QString name = QString::fromUtf8(raw);
    if (name.contains(QChar::ReplacementCharacter)) {
        name.clear();
        for (const char c : raw)
            name.append(QChar(char16_t(static_cast<unsigned char>(c))));
    }
    return name;
}

struct ArchiveEntryInfo
{
    // Already passed through archiveName.
    QString name;       // with "/" separators
    qint64 size = 0;
    // Where the entry sits in the central directory, so extraction can jump to it without another
    // scan.
    unz64_file_pos pos{};
    bool isLink = false;
};

// A symbolic link stored by a Unix zip tool: made on Unix (host 3) with the link type in the
// upper half of the external attributes.
bool isSymbolicLink(const unz_file_info64 &info)
{
    constexpr uLong unixHost = 3;
    constexpr uLong typeMask = 0170000;
    constexpr uLong linkType = 0120000;
    // The upper byte of version made-by is the host system, and the upper 16 bits of the external
    // attributes hold the Unix mode. 0170000 masks the file type, and 0120000 is the link type.
    return (info.version >> 8) == unixHost && ((info.external_fa >> 16) & typeMask) == linkType;
}

// Walks the central directory once; false when it is unreadable.
bool readDirectory(unzFile uf, QList<ArchiveEntryInfo> &entries)
{
    // An archive whose directory has no entries counts as read, with no entries.
    int rc = unzGoToFirstFile(uf);
    if (rc == UNZ_END_OF_LIST_OF_FILE)
        return true;
    // A zip entry name length is a 16-bit field, so 65536 bytes hold any name.
    QByteArray raw(65536, '\0');
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(uf, &info, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        ArchiveEntryInfo e;
        e.name = archiveName(decodeEntryName(QByteArray(raw.constData(), qsizetype(info.size_filename)), info.flag));
        e.size = qint64(info.uncompressed_size);
        e.isLink = isSymbolicLink(info);
        // The position is taken after the info while the entry is still current, so both describe
        // the same entry.
        if (unzGetFilePos64(uf, &e.pos) != UNZ_OK)
            return false;
        entries.append(e);
        rc = unzGoToNextFile(uf);
    }
    // The walk ends normally only with END_OF_LIST; any other code from unzGoToNextFile is an
    // unreadable directory.
    return rc == UNZ_END_OF_LIST_OF_FILE;
}

// minizip cannot open an archive without entries (its end record then starts the file); such
// an archive is what a zip cancelled on its first file leaves.
bool isEmptyArchive(const QString &path)
{
    QFile f(path);
    // The end record is 22 bytes and may be followed by a comment of up to 65535 bytes. A file
    // outside that size cannot be only an end record.
    if (!f.open(QIODevice::ReadOnly) || f.size() < 22 || f.size() > 22 + 0xFFFF)
        return false;
    const QByteArray head = f.read(22);
    // Bytes 10 and 11 of the end record hold the total entry count, little-endian.
    const int entries = static_cast<unsigned char>(head[10]) | (static_cast<unsigned char>(head[11]) << 8);
    return head.startsWith(QByteArrayLiteral("PK\x05\x06")) && entries == 0;
}

class UnzipHandle
{
public:
    explicit UnzipHandle(const QString &path)
        : m_uf(unzOpen64(nativePath(path).constData())), m_empty(!m_uf && isEmptyArchive(path))
    {
    }
    ~UnzipHandle()
    {
        if (m_uf)
            unzClose(m_uf);
    }
    UnzipHandle(const UnzipHandle &) = delete;
    UnzipHandle &operator=(const UnzipHandle &) = delete;
    unzFile get() const { return m_uf; }
    // In the empty case isOpen() is true but get() is null, so callers must check get() before
    // handing it to minizip.
    bool isOpen() const { return m_uf || m_empty; }

private:
    unzFile m_uf;
    bool m_empty;
};

QString fileNamePart(const QString &path)
{
    // Without a separator, slash is -1 and the whole path is returned.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

QString folderPart(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // The folder keeps its trailing separator: "a/b/c.txt" gives "a/b/", and "c.txt" gives "".
    return slash < 0 ? QString() : path.left(slash + 1);
}

bool isInside(const QString &canonicalPath, const QString &canonicalBase)
{
    // The "/" is appended so that "/base2" does not count as inside "/base".
    return canonicalPath == canonicalBase || canonicalPath.startsWith(canonicalBase + u'/');
}

} // namespace

void TOxaFileList::SetBaseFolder(const QString &folder)
{
    m_base = folder;
    // The base is normalized to "/" with a trailing "/", so m_base + name forms a path everywhere
    // else.
    m_base.replace(u'\\', u'/');
    if (!m_base.isEmpty() && !m_base.endsWith(u'/'))
        m_base.append(u'/');
}

void TOxaFileList::AddFiles(const QString &pattern, bool withSubfolders)
{
    // An empty base means the current directory.
    const QDir base(m_base.isEmpty() ? QStringLiteral(".") : m_base);
    QDirIterator it(base.path(), QDir::Files | QDir::Hidden | QDir::System,
                    withSubfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // The mask is applied to the file name only, never to its folders.
        if (!MatchesMask(pattern, info.fileName()))
            continue;
        // Names are stored relative to the base, which is what ZipTo, DeleteFiles and ExtractFrom
        // prefix with m_base.
        Add(base.relativeFilePath(info.filePath()), info.size());
    }
}

bool TOxaFileList::AddArchiveEntries(const QString &archive, const QString &pathPattern)
{
    Clear();
    SetBaseFolder(folderPart(pathPattern));
    const QString mask = fileNamePart(pathPattern);
    UnzipHandle uf(archive);
    if (!uf.isOpen())
        return false;
    QList<ArchiveEntryInfo> entries;
    // A null handle here is the empty archive, which adds nothing and returns true.
    if (uf.get() && !readDirectory(uf.get(), entries))
        return false;
    for (const ArchiveEntryInfo &e : entries) {
        const QString file = fileNamePart(e.name);
        if (file.isEmpty())
            continue;   // a folder entry; folders are made when their files are extracted
        // An empty mask takes every file entry.
        if (mask.isEmpty() || MatchesMask(mask, file))
            Add(e.name, e.size);
    }
    return true;
}

void TOxaFileList::Add(const QString &name, qint64 size)
{
    m_entries.append({archiveName(name), size});
}

void TOxaFileList::Sort()
{
    // Stable, so names that differ only in case keep their order.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

void TOxaFileList::DeleteFiles() const
{
    // Failed removals are ignored.
    for (const Entry &e : m_entries)
        QFile::remove(m_base + e.name);
}

TOxaFileList::ZipResult TOxaFileList::ZipTo(const QString &archive, const Callback &callback) const
{
    // APPEND_STATUS_CREATE starts a new archive at that path.
    zipFile zf = zipOpen64(nativePath(archive).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return ZipError;
    ZipResult result = ZipDone;
    QByteArray block(BlockSize, '\0');
    for (const Entry &e : m_entries) {
        QFile file(m_base + e.name);
        // Files that cannot be opened are skipped without changing the result.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QDateTime modified = QFileInfo(file).lastModified();
        zip_fileinfo zi{};
        zi.tmz_date.tm_sec = uInt(modified.time().second());
        zi.tmz_date.tm_min = uInt(modified.time().minute());
        zi.tmz_date.tm_hour = uInt(modified.time().hour());
        zi.tmz_date.tm_mday = uInt(modified.date().day());
        // struct tm months are zero-based.
        zi.tmz_date.tm_mon = uInt(modified.date().month() - 1);
        zi.tmz_date.tm_year = uInt(modified.date().year());
        const QByteArray name = archiveName(e.name).toUtf8();
        const qint64 size = file.size();
        // Asked before the entry is opened, so that a cancel adds no empty entry.
        if (callback && callback(e.name, size)) {
            result = ZipCancelled;
            break;
        }
        // The entry is written with deflate at level 9 and raw deflate (-MAX_WBITS). The UTF-8
        // flag is set only for non-ASCII names, and zip64 is used from 0xffffffff bytes on. If the
        // entry cannot be opened, the file is skipped and the result is unchanged.
        if (zipOpenNewFileInZip4_64(zf, name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                    -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                    isAscii(name) ? 0 : Utf8NameFlag, size >= 0xffffffffLL ? 1 : 0)
            != ZIP_OK)
            continue;
        bool failed = false;
        for (;;) {
            const qint64 n = file.read(block.data(), BlockSize);
            // A read error on the file ends the whole zip with ZipError.
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0)
                break;
            if (zipWriteInFileInZip(zf, block.constData(), unsigned(n)) != ZIP_OK) {
                failed = true;
                break;
            }
        }
        // The entry is closed even after a failed write, so that minizip finishes its record.
        if (zipCloseFileInZip(zf) != ZIP_OK)
            failed = true;
        if (failed) {
            result = ZipError;
            break;
        }
    }
    // zipClose always runs, so a cancelled or failed zip still leaves a complete archive of the
    // entries written so far. A close failure only turns ZipDone into ZipError.
    if (zipClose(zf, nullptr) != ZIP_OK && result == ZipDone)
        result = ZipError;
    return result;
}

TOxaFileList::ExtractResult TOxaFileList::ExtractFrom(const QString &archive, const Callback &callback) const
{
    UnzipHandle uf(archive);
    if (!uf.isOpen())
        return ExtractError;
    QList<ArchiveEntryInfo> directory;
    if (uf.get() && !readDirectory(uf.get(), directory))
        return ExtractError;
    // Entries are looked up without regard to case; the first of equal names wins.
    QHash<QString, qsizetype> byName;
    // The walk runs backwards, so earlier entries overwrite later ones in the hash. With "A.txt"
    // at 0 and "a.txt" at 2, index 2 goes in first and 0 replaces it.
    for (qsizetype i = directory.size() - 1; i >= 0; --i)
        byName.insert(directory.at(i).name.toCaseFolded(), i);

    // An empty base extracts into the current directory.
    const QString baseFolder = m_base.isEmpty() ? QStringLiteral("./") : m_base;
    if (!QDir().mkpath(baseFolder))
        return ExtractError;
    // The base exists after mkpath, so its canonical path resolves links and is not empty.
    const QString canonicalBase = QFileInfo(baseFolder).canonicalFilePath();
    QByteArray block(BlockSize, '\0');
    for (const Entry &e : m_entries) {
        const QString name = archiveName(e.name);
        const auto found = byName.constFind(name.toCaseFolded());
        // List names that are not in the archive are skipped silently.
        if (found == byName.constEnd())
            continue;
        const ArchiveEntryInfo &info = directory.at(*found);
        // An unconfined name aborts everything, and files already extracted stay on disk.
        if (!IsConfinedName(name))
            return ExtractError;
        // The callback is asked before any folder or file is made for the entry.
        if (callback && callback(e.name, info.size))
            return ExtractCancelled;

        const QString target = baseFolder + name;
        const QString folder = QFileInfo(target).absolutePath();
        // The folder's canonical path resolves links, so a folder link that leads out of the base
        // fails the check.
        if (!QDir().mkpath(folder) || !isInside(QFileInfo(folder).canonicalFilePath(), canonicalBase))
            return ExtractError;
        // A folder entry only gets its folder made.
        if (name.endsWith(u'/'))
            continue;
        // A link planted in the folder would carry the write elsewhere.
        if (QFileInfo(target).isSymLink())
            return ExtractError;

        // A copy is needed because unzGoToFilePos64 takes a non-const pointer.
        unz64_file_pos pos = info.pos;
        if (unzGoToFilePos64(uf.get(), &pos) != UNZ_OK || unzOpenCurrentFile(uf.get()) != UNZ_OK)
            return ExtractError;
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // The entry is closed before returning, so the handle is left without an open entry.
            unzCloseCurrentFile(uf.get());
            return ExtractError;
        }
        bool failed = false;
        for (;;) {
            const int n = unzReadCurrentFile(uf.get(), block.data(), BlockSize);
            if (n < 0) {
                failed = true;
                break;
            }
            if (n == 0)
                break;
            if (out.write(block.constData(), n) != n) {
                failed = true;
                break;
            }
        }
        // The CRC is checked on close: a damaged entry is a read error too.
        if (unzCloseCurrentFile(uf.get()) != UNZ_OK)
            failed = true;
        // On failure the partly written file stays on disk.
        out.close();
        if (failed)
            return ExtractError;
    }
    return ExtractDone;
}

bool TOxaFileList::ExtractOne(const QString &archive, const QString &target, QString *extracted)
{
    // The target is removed first, so a stale file is not mistaken for the result.
    QFile::remove(target);
    // The target works as the pattern: its folder becomes the base and its file name the mask, so
    // "tmp/data*.db" must match exactly one entry. Extracting "data1.db" then reports
    // "tmp/data1.db".
    if (!AddArchiveEntries(archive, target) || Count() != 1)
        return false;
    if (ExtractFrom(archive) != ExtractDone)
        return false;
    if (extracted)
        *extracted = m_base + Name(0);
    return true;
}

bool TOxaFileList::MatchesMask(const QString &mask, const QString &name)
{
    // Every comparison is case-folded, so "*.TXT" matches "a.txt".
    const auto fold = [](QChar c) { return c.toCaseFolded(); };
    // Matches the pattern item at mask[mi] against c; next receives where the item ends.
    const auto itemMatches = [&](qsizetype mi, QChar c, qsizetype &next) {
        const QChar m = mask.at(mi);
        if (m == u'?') {
            next = mi + 1;
            return true;
        }
        if (m == u'[') {
            // "[" with no "]", or an empty "[]", falls through and is matched as a literal "[".
            const qsizetype close = mask.indexOf(u']', mi + 1);
            if (close > mi + 1) {
                next = close + 1;
                const QChar fc = fold(c);
                for (qsizetype k = mi + 1; k < close; ++k) {
                    // A "-" between two items forms a range: "[a-c]" checks 'a' to 'c'. In "[a-]"
                    // the "-" is last, so both are literal.
                    if (k + 2 < close && mask.at(k + 1) == u'-') {
                        if (fc >= fold(mask.at(k)) && fc <= fold(mask.at(k + 2)))
                            return true;
                        k += 2;
                    } else if (fc == fold(mask.at(k))) {
                        return true;
                    }
                }
                return false;
            }
        }
        next = mi + 1;
        return fold(m) == fold(c);
    };

    qsizetype mi = 0;
    qsizetype ni = 0;
    qsizetype starMask = -1;
    qsizetype starName = 0;
    while (ni < name.size()) {
        qsizetype next = 0;
        // A "*" records where to resume: the mask after it and the name position it started at.
        if (mi < mask.size() && mask.at(mi) == u'*') {
            starMask = ++mi;
            starName = ni;
        } else if (mi < mask.size() && itemMatches(mi, name.at(ni), next)) {
            mi = next;
            ++ni;
        } else if (starMask >= 0) {
            mi = starMask;
            ni = ++starName;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "abc*" matches "abc". An empty name matches "" and
    // "*".
    while (mi < mask.size() && mask.at(mi) == u'*')
        ++mi;
    return mi == mask.size();
}

bool TOxaFileList::IsConfinedName(const QString &name)
{
    const QString n = archiveName(name);
    // This rejects empty names, absolute names and names holding a NUL character.
    if (n.isEmpty() || n.startsWith(u'/') || n.contains(QChar(0)))
        return false;
    // "C:" or "C:x" would name a drive on the system the archive came from.
    if (n.size() >= 2 && n.at(1) == u':' && n.at(0).isLetter())
        return false;
    const QStringList parts = n.split(u'/');
    // Only whole ".." parts are rejected: "a/../b" fails, "a/..b" passes.
    return std::none_of(parts.begin(), parts.end(), [](const QString &p) { return p == u".."; });
}

qint64 MaxUnpackedSize()
{
    const QString section = settingsection::Special;
    const QString key = QStringLiteral("MaxUnpackedMB");
    const SettingKey *entry = findSettingKey(section, key);
    // The default comes from the settings key table, else 512; the settings file value overrides
    // it.
    int megabytes = entry ? entry->defaultValue.toInt() : 512;
    if (const TOxaIniFile *ini = globalSettings())
        megabytes = ini->readInteger(section, key, megabytes);
    // Readers index what they unpack by 32-bit offsets.
    if (megabytes <= 0)
        megabytes = 512;
    // The cap keeps the result below 4 GiB: 4096 gives 4095 * 1048576 = 4,293,918,720 bytes.
    return qint64(std::min(megabytes, 4095)) * 1024 * 1024;
}

namespace {

// minizip reads the archive through these, from a file or from bytes alike.
voidpf ZCALLBACK deviceOpen(voidpf opaque, const void *, int)
{
    // The file name and mode are ignored, and the device passed as opaque becomes the stream, so
    // it must already be open.
    return opaque;
}

uLong ZCALLBACK deviceRead(voidpf, voidpf stream, void *buf, uLong size)
{
    const qint64 n = static_cast<QIODevice *>(stream)->read(static_cast<char *>(buf), qint64(size));
    // A device error is reported to minizip as a read of 0 bytes.
    return n < 0 ? 0 : uLong(n);
}

uLong ZCALLBACK deviceWrite(voidpf, voidpf stream, const void *buf, uLong size)
{
    const qint64 n = static_cast<QIODevice *>(stream)->write(static_cast<const char *>(buf), qint64(size));
    return n < 0 ? 0 : uLong(n);
}

ZPOS64_T ZCALLBACK deviceTell(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<QIODevice *>(stream)->pos());
}

long ZCALLBACK deviceSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto *device = static_cast<QIODevice *>(stream);
    // SEEK_SET keeps base 0, so the offset is absolute.
    qint64 base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = device->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = device->size();
    return device->seek(base + qint64(offset)) ? 0 : -1;
}

int ZCALLBACK deviceClose(voidpf, voidpf)
{
    // Nothing is closed here; the owner of the device closes it.
    return 0;
}

int ZCALLBACK deviceError(voidpf, voidpf)
{
    return 0;
}

} // namespace

static zlib_filefunc64_def deviceFunctions(QIODevice *device)
{
    zlib_filefunc64_def io{};
    io.zopen64_file = deviceOpen;
    io.zread_file = deviceRead;
    io.zwrite_file = deviceWrite;
    io.ztell64_file = deviceTell;
    io.zseek64_file = deviceSeek;
    io.zclose_file = deviceClose;
    io.zerror_file = deviceError;
    io.opaque = device;
    return io;
}

QByteArray ZipOneEntry(const QString &entryName, const QByteArray &content, const QDateTime &modified)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    zlib_filefunc64_def io = deviceFunctions(&buffer);
    // The file name is empty because deviceOpen ignores it.
    zipFile zf = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &io);
    if (!zf)
        return QByteArray();
    zip_fileinfo zi{};
    zi.tmz_date.tm_sec = uInt(modified.time().second());
    zi.tmz_date.tm_min = uInt(modified.time().minute());
    zi.tmz_date.tm_hour = uInt(modified.time().hour());
    zi.tmz_date.tm_mday = uInt(modified.date().day());
    zi.tmz_date.tm_mon = uInt(modified.date().month() - 1);
    zi.tmz_date.tm_year = uInt(modified.date().year());
    const QByteArray name = archiveName(entryName).toUtf8();
    bool ok = zipOpenNewFileInZip4_64(zf, name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 0,
                                      -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                      isAscii(name) ? 0 : Utf8NameFlag, content.size() >= 0xffffffffLL ? 1 : 0)
              == ZIP_OK;
    // Data is written in chunks of 65536 bytes because zipWriteInFileInZip takes an unsigned
    // length.
    for (qsizetype done = 0; ok && done < content.size(); done += BlockSize * 8) {
        const unsigned n = unsigned(std::min<qsizetype>(BlockSize * 8, content.size() - done));
        ok = zipWriteInFileInZip(zf, content.constData() + done, n) == ZIP_OK;
    }
    // Each close is called first and its result combined with ok, so both closes run even after a
    // failed write.
    ok = zipCloseFileInZip(zf) == ZIP_OK && ok;
    ok = zipClose(zf, nullptr) == ZIP_OK && ok;
    // Any failure gives an empty array. A successful archive is never empty, so empty means
    // failure.
    return ok ? buffer.data() : QByteArray();
}

// The first signature is a local file header; the second is an end record, i.e. an archive with no
// entries.
bool ZipEntryReader::LooksLikeZip(QByteArrayView head)
{
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

// The file is not opened until OpenArchive.
ZipEntryReader::ZipEntryReader(const QString &archive) : m_source(std::make_unique<QFile>(archive)) {}

ZipEntryReader::ZipEntryReader(QByteArray archiveBytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(std::move(archiveBytes));
    m_source = std::move(buffer);
}

ZipEntryReader::~ZipEntryReader()
{
    // The current entry is closed before the archive handle.
    close();
    if (m_unzip)
        unzClose(m_unzip);
}

bool ZipEntryReader::fail(Failure failure, const QString &detail)
{
    // fail() always returns false, so callers can return it directly.
    m_failure = failure;
    m_failureDetail = detail;
    return false;
}

bool ZipEntryReader::OpenArchive()
{
    // A source that is already open is used as it is.
    if (!m_source->isOpen() && !m_source->open(QIODevice::ReadOnly))
        return fail(CannotOpen);
    // peek does not advance the position, so minizip still starts reading at byte 0. The 22 bytes
    // are one end record, enough for the entry count at bytes 10 and 11.
    const QByteArray head = m_source->peek(22);
    if (!LooksLikeZip(head))
        return fail(NotZip, QStringLiteral("the file is no zip archive"));
    zlib_filefunc64_def io = deviceFunctions(m_source.get());
    m_unzip = unzOpen2_64("", &io);
    if (!m_unzip) {
        // minizip cannot open an archive without entries; such an archive holds nothing.
        if (head.startsWith("PK\x05\x06") && head.size() >= 12 && head.at(10) == 0 && head.at(11) == 0)
            return true;
        return fail(Damaged, QStringLiteral("the archive is cut off or its directory is missing"));
    }
    QList<ArchiveEntryInfo> directory;
    if (!readDirectory(m_unzip, directory))
        return fail(Damaged, QStringLiteral("its directory is damaged"));
    for (const ArchiveEntryInfo &e : directory)
        m_entries.append({e.name, e.size, e.pos.pos_in_zip_directory, e.pos.num_of_file, e.isLink});
    return true;
}

bool ZipEntryReader::OpenEntry(int i, qint64 limit)
{
    // Any entry still open is closed first, and the read counters start over.
    close();
    m_current = i;
    m_limit = limit;
    m_read = 0;
    m_finished = false;
    const Entry &entry = m_entries.at(i);
    // The declared size is checked up front; readData checks again while reading, since the
    // declared size may be wrong.
    if (entry.size > limit)
        return fail(TooLarge);
    unz64_file_pos pos{entry.posInDirectory, entry.numFile};
    if (unzGoToFilePos64(m_unzip, &pos) != UNZ_OK || unzOpenCurrentFile(m_unzip) != UNZ_OK)
        return fail(Damaged, QStringLiteral("%1 cannot be unpacked (its header is damaged or its method unknown)")
                                 .arg(entry.name));
    m_entryOpen = true;
    // Unbuffered, so each read reaches readData and m_read counts what the caller has received.
    return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void ZipEntryReader::close()
{
    if (m_entryOpen) {
        unzCloseCurrentFile(m_unzip);
        m_entryOpen = false;
    }
    if (isOpen())
        QIODevice::close();
}

qint64 ZipEntryReader::readData(char *data, qint64 maxSize)
{
    if (m_finished || !m_entryOpen || m_failure != NoFailure)
        return m_failure != NoFailure ? -1 : 0;
    // One call reads at most 1 MiB, which fits the unsigned length minizip takes.
    const unsigned want = unsigned(std::min<qint64>(maxSize, 1 << 20));
    const int n = unzReadCurrentFile(m_unzip, data, want);
    if (n < 0) {
        fail(Damaged, QStringLiteral("the data of %1 is damaged or cut off").arg(EntryInUse()));
        return -1;
    }
    if (n == 0) {
        m_finished = true;
        m_entryOpen = false;
        // The checksum is only known at the end.
        if (unzCloseCurrentFile(m_unzip) != UNZ_OK) {
            fail(Damaged, QStringLiteral("the checksum of %1 is wrong").arg(EntryInUse()));
            return -1;
        }
        return 0;
    }
    m_read += n;
    // The limit holds however small the declared size was: with a limit of 1000 and 1024 bytes
    // read, the read fails as TooLarge.
    if (m_read > m_limit) {
        fail(TooLarge);
        return -1;
    }
    return n;
}

} // namespace zirmel::core
