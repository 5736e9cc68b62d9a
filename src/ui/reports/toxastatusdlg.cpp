// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/reports/toxastatusdlg.h"

#include "core/language.h"
#include "core/textids.h"
#include "ui/core/uiservices.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace zirmel::ui {

namespace {

// Process-wide flag, shared by every status dialog, that Execute checks so only one job runs at a
// time; RunningMark is what sets and clears it.
bool &anyJobRunning()
{
    static bool running = false;
    return running;
}

// Marks a job as running for its lifetime, also when the job throws.
class RunningMark
{
public:
    // Sets both the dialog's own flag and the shared one; the destructor clears both, so neither
    // outlives the scope in startJob.
    explicit RunningMark(bool &own) : m_own(own)
    {
        m_own = true;
        anyJobRunning() = true;
    }
    ~RunningMark()
    {
        m_own = false;
        anyJobRunning() = false;
    }
    RunningMark(const RunningMark &) = delete;
    RunningMark &operator=(const RunningMark &) = delete;

private:
    bool &m_own;
};

} // namespace

TOxaStatusDlg::TOxaStatusDlg(QWidget *parent, int lineCount, bool progressBar, bool abortButton) : TOxaForm(parent)
{
    setWindowTitle(applicationTitle());
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    // Between one and three lines: a lineCount of 5 gives three labels, 0 or a negative count
    // gives one.
    const int count = qBound(1, lineCount, 3);
    for (int i = 0; i < count; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("LblLine%1").arg(i + 1));
        // Room for a long text, so that the window does not jump with every change of it.
        label->setMinimumWidth(380);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        m_lines << label;
    }
    if (progressBar) {
        m_progress = new QProgressBar(this);
        m_progress->setObjectName(QStringLiteral("PrbProgress"));
        // A range of 0 to 0 shows a busy bar until setValue gets a positive total.
        m_progress->setRange(0, 0);
        layout->addWidget(m_progress);
    }
    if (abortButton) {
        m_abort = new QPushButton(QStringLiteral("Abbrechen"), this);
        m_abort->setObjectName(QStringLiteral("BtnAbort"));
        // Keeps the button from becoming the default, so Enter does not press it.
        m_abort->setAutoDefault(false);
        auto *row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(m_abort);
        row->addStretch();
        layout->addLayout(row);
        connect(m_abort, &QPushButton::clicked, this, &TOxaStatusDlg::askAbort);
    }
}

TOxaStatusDlg::~TOxaStatusDlg() = default;

bool TOxaStatusDlg::jobRunning()
{
    return anyJobRunning();
}

core::Status TOxaStatusDlg::run(QWidget *parent, const QString &caption, const Job &job, int lineCount,
                                bool progressBar, bool abortButton)
{
    TOxaStatusDlg dialog(parent, lineCount, progressBar, abortButton);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    return dialog.Execute(job);
}

core::Status TOxaStatusDlg::Execute(const Job &job)
{
    // Pending input is handled while a job asks whether it was cancelled, so a click could try to
    // start a second job inside the first.
    if (anyJobRunning() || m_job)
        return core::Error(core::Error::Assertion, QStringLiteral("Es läuft bereits ein Vorgang."));
    m_job = &job;
    m_started = false;
    m_cancelled = false;
    m_exception = nullptr;
    // Preset to Cancelled, so a dialog that ends without running the job reports that.
    m_result = core::Error(core::Error::Cancelled, QString());
    exec();
    m_job = nullptr;
    // An exception caught in startJob is rethrown here, after the event loop has returned, and the
    // flag is reset for the next call.
    if (m_exception)
        std::rethrow_exception(std::exchange(m_exception, nullptr));
    return m_result;
}

void TOxaStatusDlg::showEvent(QShowEvent *event)
{
    TOxaForm::showEvent(event);
    // m_started keeps a second show event from starting the job again.
    if (m_job && !m_started) {
        m_started = true;
        // The job starts once the dialog is on the screen and its event loop runs.
        QTimer::singleShot(0, this, &TOxaStatusDlg::startJob);
    }
}

void TOxaStatusDlg::startJob()
{
    if (!m_job)
        return;
    {
        // The inner scope ends the mark before done(), so the running flags are already clear when
        // the dialog closes.
        RunningMark mark(m_running);
        try {
            m_result = (*m_job)(*this);
        } catch (...) {
            m_exception = std::current_exception();
        }
    }
    // A job that returns success after the user confirmed cancelling still reports Cancelled.
    if (m_result && m_cancelled)
        m_result = core::Error(core::Error::Cancelled, QString());
    done(m_result ? QDialog::Accepted : QDialog::Rejected);
}

void TOxaStatusDlg::askAbort()
{
    // Asks only while the job runs, once per cancel, and never while a question is already open.
    if (!m_running || m_cancelled || m_asking)
        return;
    m_asking = true;
    const bool yes = yesNoQuestion(core::GetText(core::text::WantCancelOperation), this);
    m_asking = false;
    if (yes) {
        m_cancelled = true;
        if (m_abort)
            m_abort->setEnabled(false);
    }
}

bool TOxaStatusDlg::cancelled() const
{
    // Lets the abort button and other input be handled; the job must call this regularly to stay
    // responsive. It is skipped while the question is open.
    if (m_running && !m_asking)
        QCoreApplication::processEvents();
    return m_cancelled;
}

void TOxaStatusDlg::setLine(int index, const QString &text)
{
    if (index >= 0 && index < m_lines.size())
        m_lines.at(index)->setText(text);
}

QString TOxaStatusDlg::line(int index) const
{
    return index >= 0 && index < m_lines.size() ? m_lines.at(index)->text() : QString();
}

void TOxaStatusDlg::setValue(qint64 done, qint64 total)
{
    if (!m_progress)
        return;
    if (total <= 0) {
        m_progress->setRange(0, 0);
        return;
    }
    // A bar of 1000 steps holds any count.
    m_progress->setRange(0, 1000);
    // Scales to thousandths: done 3 of total 7 gives 3000/7 = 428. A done above total is clamped,
    // giving 1000.
    m_progress->setValue(int(qBound<qint64>(0, done, total) * 1000 / total));
}

void TOxaStatusDlg::closeEvent(QCloseEvent *event)
{
    // The window never closes by itself; only done() in startJob ends it, and closing merely asks
    // about aborting.
    event->ignore();
    if (m_running && m_abort)
        askAbort();
}

// Escape reaches here; not calling the base keeps it from closing the dialog while the job runs.
void TOxaStatusDlg::reject()
{
    if (m_running && m_abort)
        askAbort();
}

} // namespace zirmel::ui
