// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QString>

namespace zirmel::core {

// What a long job tells its caller and how it learns that it should stop. The desktop program
// shows it in the status dialog, the command line as a line on stderr; tests may ignore it.
class Progress
{
public:
    virtual ~Progress() = default;

    // The main text of the job (what it is doing now).
    virtual void setText(const QString &text) { (void)text; }
    // A second line of detail (the current record, file, member ...).
    virtual void setDetail(const QString &text) { (void)text; }
    // done of total steps; total 0 means unknown.
    virtual void setValue(qint64 done, qint64 total) { (void)done; (void)total; }
    // True once the user asked to stop; a job checks it between records and then ends
    // with Error::Cancelled, leaving the data as it was.
    virtual bool cancelled() const { return false; }
};

// A Progress that reports nothing and never cancels, for callers that do not care.
Progress &noProgress();

} // namespace zirmel::core
