// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "app/cli/cli.h"
#include "core/configsettings.h"
#include "core/progress.h"
#include "reports/memberfilterlist.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::reports {
class ReportRunner;
}

namespace zirmel::cli {

// The output of a printing command: --out FILE (.pdf, .html/.htm, .png per sheet; with --multi a
// folder of one HTML page per group and the index), --copies N, --now YYYY-MM-DDTHH:MM (the
// moment the list is dated, for output that does not change from run to run), --dpi N (PNG),
// --json (the files as {"files": [...]}).
struct PrintoutOptions
{
    QString out;
    bool multi = false;
    int copies = 1;
    int dpi = 150;
    QDateTime now;
    bool json = false;

    static void declare(Options &options);
    static core::Result<PrintoutOptions> read(const Options &options);
    // The help lines of these options.
    static QString usage();
};

// The page line of a run on a terminal; nothing when stderr is a file or a pipe.
class TerminalProgress : public core::Progress
{
public:
    explicit TerminalProgress(QTextStream &err);
    ~TerminalProgress() override;
    void setText(const QString &text) override;

private:
    QTextStream &m_err;
    bool m_tty;
    bool m_shown = false;
};

// Runs the list of runner into the output; returns the files written.
core::Result<QStringList> runPrintout(reports::ReportRunner &runner, const PrintoutOptions &options);
// The files on stdout, one per line, or {"files": [...]} with extra's keys added.
void writeFiles(Context &ctx, const QStringList &files, bool json, const QJsonObject &extra = {});

// The program's settings as the settings file holds them.
core::ConfigSettings loadedSettings();

// The member choice of a member printout: --filter NAME (a stored filter), or a choice made here
// with --groups MASK, --split-groups, --page-per-group, --split-sex (active members, as a new
// filter takes them); --collect-age N (99).
void declareMemberChoice(Options &options);
core::Result<reports::MemberChoice> readMemberChoice(db::TDmoClub &dm, const Options &options);
QString memberChoiceUsage();

} // namespace zirmel::cli
