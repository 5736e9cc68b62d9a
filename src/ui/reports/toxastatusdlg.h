// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"
#include "ui/core/toxaform.h"

#include <QList>

#include <exception>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zirmel::ui {

// Runs one long job modally: 1 to 3 text lines, an optional progress bar and an optional abort
// button ("Abbrechen", which asks G/68 before it stops the job). The job starts from a timer once
// the dialog is shown and gets the dialog as its progress: setText is line 1, setDetail line 2,
// setLine reaches line 3. Asking cancelled() lets pending user input (the abort button) through.
//
// Only one job runs at a time in the whole program: a job started while another runs is refused.
class TOxaStatusDlg : public TOxaForm, public core::Progress
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TOxaStatusDlg")
public:
    using Job = std::function<core::Status(core::Progress &)>;

    explicit TOxaStatusDlg(QWidget *parent = nullptr, int lineCount = 2, bool progressBar = false,
                           bool abortButton = true);
    ~TOxaStatusDlg() override;

    // Shows the dialog, runs the job and closes the dialog. Returns the job's status, or
    // Error::Cancelled when the user stopped a job that still reported success. An exception of
    // the job closes the dialog and is passed on.
    core::Status Execute(const Job &job);
    // The same with a dialog made for the run (caption: the application title when empty).
    static core::Status run(QWidget *parent, const QString &caption, const Job &job, int lineCount = 2,
                            bool progressBar = false, bool abortButton = true);

    // Whether any status dialog of the program is running a job now.
    static bool jobRunning();

    // Progress
    void setText(const QString &text) override { setLine(0, text); }
    void setDetail(const QString &text) override { setLine(1, text); }
    void setValue(qint64 done, qint64 total) override;
    bool cancelled() const override;

    // Line index 0 .. lineCount - 1; other indexes are ignored.
    void setLine(int index, const QString &text);
    QString line(int index) const;
    int lineCount() const { return int(m_lines.size()); }
    // True once the user confirmed the abort question.
    bool wasCancelled() const { return m_cancelled; }
    bool isRunning() const { return m_running; }

    QPushButton *abortButton() const { return m_abort; }
    QProgressBar *progressBar() const { return m_progress; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Esc asks like the abort button; the dialog never closes by itself while the job runs.
    void reject() override;

private:
    void startJob();
    void askAbort();

    QList<QLabel *> m_lines;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_abort = nullptr;
    const Job *m_job = nullptr;
    core::Status m_result;
    std::exception_ptr m_exception;
    bool m_started = false;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_asking = false;
};

} // namespace zirmel::ui
