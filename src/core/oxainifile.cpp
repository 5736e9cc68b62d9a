// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/oxainifile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <memory>

namespace zirmel::core {

namespace {

// The document in the file; an empty one when there is no file yet.
Result<IniDocument> readIniFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return IniDocument();
    if (!file.open(QIODevice::ReadOnly))
        return Error(Error::Failed, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Error(Error::Failed, file.errorString());
    return IniDocument::read(bytes);
}

// A write holds the lock for milliseconds: poll often, where QLockFile::tryLock() would back off
// to sleeps of seconds and make twenty programs writing at once wait for half a minute.
bool takeLock(QLockFile &lock, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(QRandomGenerator::global()->bounded(2, 12));
    }
}

Error unreadable(const Error &why, const QString &path)
{
    return Error(why.code, QStringLiteral("the file cannot be read (%1); it is left as it is").arg(why.message)).at(path);
}

} // namespace

TOxaIniFile::TOxaIniFile(const QString &fileName)
    : m_fileName(fileName)
{
    (void)reload();
}

Status TOxaIniFile::reload()
{
    m_pending.clear();
    Result<IniDocument> doc = readIniFile(m_fileName);
    if (doc) {
        m_doc = std::move(*doc);
        m_readStatus = Status();
    } else {
        m_doc.clear();
        m_readStatus = unreadable(doc.error(), m_fileName);
    }
    m_status = m_readStatus;
    return m_readStatus;
}

Status TOxaIniFile::store(const QString &section, const QString &key, const QString &value)
{
    if (Status st = m_doc.setValue(section, key, value); !st) {
        m_status = st;
        return st;
    }
    recordChange({IniChange::Set, section, key, value});
    notifyChanged();
    return m_status;
}

void TOxaIniFile::recordChange(const IniChange &change)
{
    m_pending.append(change);
}

void TOxaIniFile::changed()
{
    m_status = write();
}

Status TOxaIniFile::write()
{
    // What could not be read is never replaced: it may hold settings we cannot see.
    if (!m_readStatus)
        return m_readStatus;
    if (m_pending.isEmpty())
        return {};
    const QFileInfo info(m_fileName);
    // When the folder cannot be made, the lock or the file below reports why.
    QDir().mkpath(info.absolutePath());
    QLockFile lock(m_fileName + QStringLiteral(".lock"));
    lock.setStaleLockTime(staleLockMs);
    if (!takeLock(lock, lockWaitMs)) {
        const QString why = lock.error() == QLockFile::LockFailedError
                                ? QStringLiteral("another program holds its lock file %1")
                                : QStringLiteral("its lock file %1 cannot be created");
        return Error(Error::Failed, QStringLiteral("the file cannot be written: ") + why.arg(lock.fileName()))
            .at(m_fileName);
    }
    // Another program may have written the file since this object read it: start from the file
    // as it is now and make only this object's changes.
    Result<IniDocument> current = readIniFile(m_fileName);
    if (!current)
        return unreadable(current.error(), m_fileName);
    for (const IniChange &change : std::as_const(m_pending))
        current->apply(change);

    QSaveFile file(m_fileName);
    // Never fall back to writing the file in place: that is what could leave half a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Error(Error::Failed, file.errorString()).at(m_fileName);
    file.write(current->toUtf8());
    if (!file.commit())
        return Error(Error::Failed, file.errorString()).at(m_fileName);
    m_doc = std::move(*current);
    m_pending.clear();
    return Status();
}

QString settingsFilePath(const QString &programDir)
{
    const QString name = QString::fromUtf16(settingsFileName);
    if (!programDir.isEmpty()) {
        const QString beside = QDir(programDir).filePath(name);
        if (QFileInfo(beside).isFile())
            return beside;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/zirmel/") + name;
}

namespace {
std::unique_ptr<TOxaIniFile> &globalSlot()
{
    static std::unique_ptr<TOxaIniFile> settings;
    return settings;
}
} // namespace

TOxaIniFile *globalSettings()
{
    return globalSlot().get();
}

TOxaIniFile &setGlobalSettings(const QString &path)
{
    globalSlot() = std::make_unique<TOxaIniFile>(path);
    return *globalSlot();
}

void releaseGlobalSettings()
{
    globalSlot().reset();
}

} // namespace zirmel::core
