// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The status dialog: runs a job with its texts, asks before it stops the job, refuses a second job.
#include "core/language.h"
#include "support/guisupport.h"
#include "support/testsupport.h"
#include "ui/reports/toxastatusdlg.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

using namespace zirmel;
using namespace zirmel::ui;
using core::GetText;

namespace {

// The three ways a user can ask to stop a running job: the abort button, the Escape key and the
// window's close box.
enum class Trigger { Button, Escape, Close };

// Answers the abort question (and leaves the status dialog itself alone).
bool answerQuestion(QWidget *modal, bool yes)
{
    // Answer function for test::ModalAnswerer: it reports whether it handled the given modal
    // window, and any window that is not a message box is passed over with false.
    if (!qobject_cast<QMessageBox *>(modal))
        return false;
    // The flag picks Yes or No, and the result of pressing that button is passed back.
    return test::pressButton(modal, yes ? QMessageBox::Yes : QMessageBox::No);
}

} // namespace

class TstStatusDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void runsJobWithItsTexts();
    void abortAsksFirst_data();
    void abortAsksFirst();
    void successAfterConfirmedAbortCountsAsCancelled();
    void refusesSecondJob();
    void exceptionClosesAndPassesOn();
};

void TstStatusDlg::initTestCase()
{
    QVERIFY(test::loadGermanTexts());
}

void TstStatusDlg::runsJobWithItsTexts()
{
    TOxaStatusDlg dialog(nullptr, 3, true, true);
    dialog.setWindowTitle(QStringLiteral("Liste"));
    QStringList seen;
    bool visibleAtStart = false;
    int runs = 0;
    const core::Status status = dialog.Execute([&](core::Progress &progress) {
        ++runs;
        // Read from inside the job, which runs within Execute, so it shows whether the dialog was
        // already on screen.
        visibleAtStart = dialog.isVisible();
        // setText fills LblLine1 and setDetail fills LblLine2, as the collected texts show.
        progress.setText(QStringLiteral("Dokument wird aufbereitet..."));
        progress.setDetail(QStringLiteral("100 m Freistil"));
        dialog.setLine(2, QStringLiteral("dritte Zeile"));
        dialog.setLine(3, QStringLiteral("gibt es nicht"));
        // 25 of 100 appears as 250 on the progress bar, as the last collected value shows.
        progress.setValue(25, 100);
        for (int i = 1; i <= 3; ++i)
            seen << dialog.findChild<QLabel *>(QStringLiteral("LblLine%1").arg(i))->text();
        seen << QString::number(dialog.progressBar()->value());
        return core::Status();
    });
    QVERIFY(status);
    QCOMPARE(runs, 1);
    // The job starts once the dialog is on the screen.
    QVERIFY(visibleAtStart);
    QCOMPARE(seen, (QStringList{QStringLiteral("Dokument wird aufbereitet..."), QStringLiteral("100 m Freistil"),
                                QStringLiteral("dritte Zeile"), QStringLiteral("250")}));
    // After Execute returns, the dialog is hidden, is not marked cancelled, and no job counts as
    // running.
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.wasCancelled());
    QVERIFY(!TOxaStatusDlg::jobRunning());
}

void TstStatusDlg::abortAsksFirst_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<bool>("yes");
    QTest::newRow("button, yes") << Trigger::Button << true;
    QTest::newRow("button, no") << Trigger::Button << false;
    QTest::newRow("Esc, yes") << Trigger::Escape << true;
    QTest::newRow("Esc, no") << Trigger::Escape << false;
    QTest::newRow("close box, yes") << Trigger::Close << true;
}

void TstStatusDlg::abortAsksFirst()
{
    QFETCH(Trigger, trigger);
    QFETCH(bool, yes);
    TOxaStatusDlg dialog;
    // Every message box that opens during the job is answered with the row's flag; texts() holds
    // the questions seen, which the busy loop below waits for.
    test::ModalAnswerer answerer([yes](QWidget *modal) { return answerQuestion(modal, yes); });
    int rows = 0;
    bool triggered = false;
    const core::Status status = dialog.Execute([&](core::Progress &progress) {
        // The clock starts once, so the ten-second wait below limits the whole job; after that,
        // rows run without waiting.
        QElapsedTimer clock;
        clock.start();
        // A list of 1000 rows that checks for a cancel before each row.
        for (; rows < 1000; ++rows) {
            // A confirmed cancel ends the job with a Cancelled error and leaves rows below 1000.
            if (progress.cancelled())
                return core::Status(core::Error(core::Error::Cancelled, QString()));
            // The stop is requested only once, before the first row.
            if (!triggered) {
                triggered = true;
                switch (trigger) {
                case Trigger::Button:
                    // Queued, so the click arrives through the event loop while the job runs, not
                    // before its first row.
                    QMetaObject::invokeMethod(dialog.abortButton(), &QPushButton::click, Qt::QueuedConnection);
                    break;
                case Trigger::Escape:
                    // A zero timer fires only when events are processed inside the job.
                    QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
                    break;
                case Trigger::Close:
                    QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
                    break;
                }
            }
            // Rows go slowly until the question was answered; only asking for a cancel lets the
            // click and the answer through.
            while (answerer.texts().isEmpty() && clock.elapsed() < 10000 && !progress.cancelled()) {
            }
        }
        return core::Status();
    });
    // Whether the answer is yes or no, exactly one question was asked, with the G 68 text of the
    // language.
    QCOMPARE(answerer.texts(), QStringList{GetText(u'G', 68)});
    if (yes) {
        // With Yes the job stops early, and both the status and the dialog report the cancel.
        QVERIFY(!status);
        QCOMPARE(status.error().code, core::Error::Cancelled);
        QVERIFY(dialog.wasCancelled());
        QVERIFY(rows < 1000);
    } else {
        // With No the request is dropped and the job finishes all 1000 rows successfully.
        QVERIFY(status);
        QCOMPARE(rows, 1000);
        QVERIFY(!dialog.wasCancelled());
    }
    QVERIFY(!dialog.isVisible());
}

void TstStatusDlg::successAfterConfirmedAbortCountsAsCancelled()
{
    // A job that does not look at the cancel flag any more still reports that it was stopped.
    TOxaStatusDlg dialog;
    // This answerer confirms every question.
    test::ModalAnswerer answerer([](QWidget *modal) { return answerQuestion(modal, true); });
    const core::Status status = dialog.Execute([&](core::Progress &progress) {
        // A direct click inside the job asks the question at once; the job never reads the cancel
        // flag afterwards.
        dialog.abortButton()->click();
        (void)progress;
        return core::Status();
    });
    // Although the job returns success, Execute reports Cancelled because the abort was confirmed.
    QVERIFY(!status);
    QCOMPARE(status.error().code, core::Error::Cancelled);
}

void TstStatusDlg::refusesSecondJob()
{
    bool innerRan = false;
    bool runningInside = false;
    core::Status inner;
    // The static run takes a parent, a title and the job.
    const core::Status outer = TOxaStatusDlg::run(nullptr, QStringLiteral("Aussen"), [&](core::Progress &) {
        // Inside the outer job, a job counts as running.
        runningInside = TOxaStatusDlg::jobRunning();
        // A second run while one is running must return without calling its job.
        inner = TOxaStatusDlg::run(nullptr, QStringLiteral("Innen"), [&](core::Progress &) {
            innerRan = true;
            return core::Status();
        });
        return core::Status();
    });
    QVERIFY(outer);
    QVERIFY(runningInside);
    QVERIFY(!innerRan);
    QVERIFY(!inner);
    // The refusal is reported as an Assertion error.
    QCOMPARE(inner.error().code, core::Error::Assertion);
    QVERIFY(!TOxaStatusDlg::jobRunning());
    // Once the first job is over, the next one runs.
    QVERIFY(TOxaStatusDlg::run(nullptr, QString(), [&](core::Progress &) {
        // An empty title is accepted, and the job really runs.
        innerRan = true;
        return core::Status();
    }));
    QVERIFY(innerRan);
}

void TstStatusDlg::exceptionClosesAndPassesOn()
{
    TOxaStatusDlg dialog;
    // The exception leaves Execute as the same type, so a caller can catch it.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)dialog.Execute([](core::Progress &) -> core::Status {
        throw std::runtime_error("kaputt");
    }));
    // Even when the job throws, the dialog is hidden and the running flag is cleared.
    QVERIFY(!dialog.isVisible());
    QVERIFY(!TOxaStatusDlg::jobRunning());
    // The same dialog object can run another job afterwards.
    QVERIFY(dialog.Execute([](core::Progress &) { return core::Status(); }));
}

QTEST_MAIN(TstStatusDlg)
#include "tst_statusdlg.moc"
