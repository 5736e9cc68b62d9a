// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <QTemporaryDir>

#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::safety {
class BackupArchive;
}

namespace zirmel::ui {

class FtpSettingsPanel;
class PasswordCache;
class FileEdit;

// "Daten wiederherstellen": an archive from a file or an FTP server is checked and shows its
// comment and time; "Daten laden" then replaces all data or merges the members. The data module
// is closed during the restore and opened again afterwards, also after a failure.
class TFDataRestore : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFDataRestore")
public:
    TFDataRestore(db::TDmoClub &dm, PasswordCache &passwords, QWidget *parent = nullptr);
    ~TFDataRestore() override;

    QTabWidget *pages() const { return m_pages; }
    FileEdit *fileField() const { return m_file; }
    FtpSettingsPanel *ftpPanel() const { return m_ftp; }
    QWidget *restorePanel() const { return m_panel; }
    QLabel *timestampLabel() const { return m_timestamp; }
    QPlainTextEdit *commentView() const { return m_comment; }
    QComboBox *modeChoice() const { return m_mode; }

    // The buttons' operations.
    void loadFile();
    void download();
    void restore();
    // Opens an archive for the restore panel; false (with the message shown) when refused.
    bool openArchive(const QString &path);

private:
    void saveSettings();

    db::TDmoClub &m_dm;
    QTabWidget *m_pages = nullptr;
    FileEdit *m_file = nullptr;
    FtpSettingsPanel *m_ftp = nullptr;
    QWidget *m_panel = nullptr;
    QLabel *m_timestamp = nullptr;
    QPlainTextEdit *m_comment = nullptr;
    QComboBox *m_mode = nullptr;
    QPushButton *m_load = nullptr;
    QTemporaryDir m_temp;
    std::unique_ptr<safety::BackupArchive> m_archive;
};

} // namespace zirmel::ui
