// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/oxainifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

namespace zirmel::core {

TOxaIniFile::TOxaIniFile(const QString &fileName)
    : m_fileName(fileName)
{
    (void)reload();
}

Status TOxaIniFile::reload()
{
    m_doc.clear();
    m_status = Status();
    QFile file(m_fileName);
    if (!file.exists())
        return m_status;
    if (!file.open(QIODevice::ReadOnly))
        m_status = Error(Error::Failed, file.errorString()).at(m_fileName);
    else
        m_doc = IniDocument::fromBytes(file.readAll());
    return m_status;
}

void TOxaIniFile::changed()
{
    m_status = write();
}

Status TOxaIniFile::write()
{
    const QFileInfo info(m_fileName);
    // When the folder cannot be made, opening the file below reports why.
    QDir().mkpath(info.absolutePath());
    QSaveFile file(m_fileName);
    // Never fall back to writing the file in place: that is what could leave half a file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Error(Error::Failed, file.errorString()).at(m_fileName);
    file.write(m_doc.toUtf8());
    if (!file.commit())
        return Error(Error::Failed, file.errorString()).at(m_fileName);
    return Status();
}

QString settingsFilePath(const QString &programDir)
{
    const QString name = QString::fromUtf16(settingsFileName);
    const QFileInfo dir(programDir);
    if (!programDir.isEmpty() && dir.isDir() && dir.isWritable())
        return QDir(programDir).filePath(name);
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
