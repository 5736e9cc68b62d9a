// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/inifilebase.h"
#include "core/result.h"

#include <QList>
#include <QString>

namespace zirmel::core {

// An INI file on disk. The file is read when the object is made; every change is written to it
// at once (as UTF-8, through a temporary file that replaces the old one, so a crash never leaves
// half a file). A file that does not exist yet reads as empty and is created by the first write,
// with its folder. Files that are not valid UTF-8 are read as Windows-1252.
//
// Several programs may change the file at the same time (the desktop program and zirmel-cli):
// each write takes the lock file beside it (name + ".lock"), reads the file again, makes only
// the changes of this object since its last write (set, deleted and erased keys and sections)
// and writes the result, which this object then holds. So a write never undoes what another
// program wrote meanwhile, unless it changes the same key.
//
// A file that exists but cannot be read, or is not text (see IniDocument::read()), is never
// written: readStatus() tells why, every change stays in memory and status() repeats the reason.
class TOxaIniFile : public IniFileBase
{
public:
    explicit TOxaIniFile(const QString &fileName);
    TOxaIniFile(const TOxaIniFile &) = delete;
    TOxaIniFile &operator=(const TOxaIniFile &) = delete;

    QString fileName() const { return m_fileName; }
    // Reads the file again, dropping what this object holds (also changes not yet written).
    Status reload();
    // How the last reading of the whole file went (at opening or reload()).
    const Status &readStatus() const { return m_readStatus; }
    bool isReadable() const { return m_readStatus.ok(); }

    // Writes value even when this object holds it already: the file may have another value by
    // now. The names must pass IniDocument::nameProblem().
    Status store(const QString &section, const QString &key, const QString &value);

    // The lock: a lock older than this counts as left behind by a program that hangs; a write
    // waits this long for the lock before it fails.
    static constexpr int staleLockMs = 10000;
    static constexpr int lockWaitMs = 20000;

protected:
    void changed() override;
    void recordChange(const IniChange &change) override;

private:
    Status write();

    QString m_fileName;
    Status m_readStatus;
    QList<IniChange> m_pending;   // changes not yet in the file
};

// Name of the settings file of both programs.
inline constexpr char16_t settingsFileName[] = u"zirmel.INI";

// Where the settings file is: zirmel.INI in programDir when one lies there already (a portable
// copy), else in the folder "zirmel" of the user's configuration folder ($XDG_CONFIG_HOME).
QString settingsFilePath(const QString &programDir);

// The settings file of the process, null until setGlobalSettings() opened one. The programs
// open it at start with settingsFilePath(the executable's folder); tests with a file of their own.
TOxaIniFile *globalSettings();
// Replaces the process's settings object by one for path.
TOxaIniFile &setGlobalSettings(const QString &path);
// Frees it again (at the very end of the process, or after a test).
void releaseGlobalSettings();

} // namespace zirmel::core
