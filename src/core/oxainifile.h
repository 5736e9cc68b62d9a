// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/oxacustominifile.h"
#include "core/result.h"

#include <QString>

namespace zirmel::core {

// An INI file on disk. The file is read when the object is made; every change is written to it
// at once (as UTF-8, through a temporary file that replaces the old one, so a crash never leaves
// half a file). A file that does not exist yet reads as empty and is created by the first write,
// with its folder. Files that are not valid UTF-8 are read as Windows-1252.
class TOxaIniFile : public TOxaCustomIniFile
{
public:
    explicit TOxaIniFile(const QString &fileName);
    // One object per file: two would overwrite each other's changes.
    TOxaIniFile(const TOxaIniFile &) = delete;
    TOxaIniFile &operator=(const TOxaIniFile &) = delete;

    QString fileName() const { return m_fileName; }
    // Reads the file again, dropping what this object holds.
    Status reload();
    // How the last read or write went; a failed write keeps the change in memory only.
    const Status &status() const { return m_status; }

protected:
    void changed() override;

private:
    Status write();

    QString m_fileName;
    Status m_status;
};

// Name of the settings file of both programs.
inline constexpr char16_t settingsFileName[] = u"zirmel.INI";

// Where the settings file goes: zirmel.INI in programDir when that folder is writable, else
// in the folder "zirmel" of the user's configuration folder ($XDG_CONFIG_HOME).
QString settingsFilePath(const QString &programDir);

// The settings file of the process, null until setGlobalSettings() opened one. The programs
// open it at start with settingsFilePath(the executable's folder); tests with a file of their own.
TOxaIniFile *globalSettings();
// Replaces the process's settings object by one for path.
TOxaIniFile &setGlobalSettings(const QString &path);
// Frees it again (at the very end of the process, or after a test).
void releaseGlobalSettings();

} // namespace zirmel::core
