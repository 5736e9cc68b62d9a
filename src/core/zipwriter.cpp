// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/zipwriter.h"

#include <minizip/zip.h>

#include <QFile>

#include <algorithm>

namespace zirmel::core {

namespace {

// Set only for names that are not ASCII; plain names leave the flag off.
constexpr uLong Utf8NameFlag = 0x800;   // general purpose bit 11: the entry name is UTF-8

} // namespace

class ZipArchiveWriter::EntryDevice : public QIODevice
{
public:
    // The device is opened unbuffered, so every write goes straight into the current entry and
    // nothing is left waiting when the entry ends.
    explicit EntryDevice(ZipArchiveWriter &owner) : m_owner(owner) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (!m_owner.m_entryOpen)
            return -1;
        qint64 done = 0;
        while (done < size) {
            // The data goes in pieces of at most 2^30 bytes because the minizip call takes an
            // unsigned length, while size is 64-bit.
            const unsigned n = unsigned(std::min<qint64>(size - done, 1 << 30));
            if (zipWriteInFileInZip(static_cast<zipFile>(m_owner.m_zip), data + done, n) != ZIP_OK) {
                setErrorString(QStringLiteral("cannot write to the archive %1").arg(m_owner.m_path));
                return -1;
            }
            done += n;
        }
        return size;
    }

private:
    ZipArchiveWriter &m_owner;
};

// One device serves every entry. It refers back to this writer, and the writer cannot be copied.
ZipArchiveWriter::ZipArchiveWriter() : m_device(std::make_unique<EntryDevice>(*this)) {}

ZipArchiveWriter::~ZipArchiveWriter()
{
    (void)close();
}

Status ZipArchiveWriter::create(const QString &path)
{
    (void)close();
    m_path = path;
    // Any existing file is removed first, so the new archive never appends to an old one.
    QFile::remove(path);
    m_zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!m_zip)
        return Error(Error::Failed, QStringLiteral("The archive cannot be created: %1").arg(path)).at(path);
    return {};
}

Status ZipArchiveWriter::beginEntry(const QString &name, const QDateTime &modified, int level, qint64 sizeHint)
{
    if (!m_zip)
        return Error(Error::Failed, QStringLiteral("The archive is not open.")).at(m_path);
    // The previous entry is closed first, so at most one entry is open at a time.
    if (auto st = endEntry(); !st)
        return st;
    zip_fileinfo zi{};
    const QDateTime t = modified.isValid() ? modified : QDateTime::currentDateTime();
    zi.tmz_date.tm_sec = uInt(t.time().second());
    zi.tmz_date.tm_min = uInt(t.time().minute());
    zi.tmz_date.tm_hour = uInt(t.time().hour());
    zi.tmz_date.tm_mday = uInt(t.date().day());
    // tm_mon counts from 0, so January is 0.
    zi.tmz_date.tm_mon = uInt(t.date().month() - 1);
    zi.tmz_date.tm_year = uInt(t.date().year());
    QString n = name;
    // Backslashes become "/", so "a\b.txt" is stored as "a/b.txt".
    n.replace(u'\\', u'/');
    const QByteArray raw = n.toUtf8();
    const bool ascii = std::all_of(raw.begin(), raw.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // A level of 0 or below stores the data, and levels above 9 are clamped to 9. The negative
    // window bits ask zlib for raw deflate data with no zlib header.
    const int method = level <= 0 ? 0 : Z_DEFLATED;
    if (zipOpenNewFileInZip4_64(static_cast<zipFile>(m_zip), raw.constData(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                method, std::clamp(level, 0, 9), 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, 0, ascii ? 0 : Utf8NameFlag, sizeHint >= 0xffffffffLL ? 1 : 0)
        != ZIP_OK)
        return Error(Error::Failed, QStringLiteral("The entry %1 cannot be added to the archive.").arg(name)).at(m_path);
    m_entryOpen = true;
    return {};
}

QIODevice &ZipArchiveWriter::entry()
{
    return *m_device;
}

Status ZipArchiveWriter::endEntry()
{
    if (!m_entryOpen)
        return {};
    // Cleared before closing, so a failed close is not tried again by close() or by the
    // destructor.
    m_entryOpen = false;
    if (zipCloseFileInZip(static_cast<zipFile>(m_zip)) != ZIP_OK)
        return Error(Error::Failed, QStringLiteral("The archive cannot be written: %1").arg(m_path)).at(m_path);
    return {};
}

Status ZipArchiveWriter::close()
{
    if (!m_zip)
        return {};
    Status st = endEntry();
    // The directory is written even when ending the entry failed, but the first error is the one
    // returned. m_zip is cleared either way.
    if (zipClose(static_cast<zipFile>(m_zip), nullptr) != ZIP_OK && st)
        st = Error(Error::Failed, QStringLiteral("The archive cannot be written: %1").arg(m_path)).at(m_path);
    m_zip = nullptr;
    return st;
}

} // namespace zirmel::core
