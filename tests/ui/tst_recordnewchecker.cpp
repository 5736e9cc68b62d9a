// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/results/tfrecordnewchecker.h"

#include "results/resultfixture.h"
#include "support/guisupport.h"

#include "core/oxainifile.h"
#include "db/dmoclub.h"
#include "swim/swimcodes.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace zirmel;
using ui::TFRecordNewChecker;

namespace {

// Style ids as the fixture's results use them: the first time of each pair in old is swum as
// Free100, the second as Free50.
constexpr int Free50 = 1;
constexpr int Free100 = 2;

// Looks for a push button with the given object name anywhere below the modal and clicks it; if
// there is none, nothing is clicked. It returns the modal so the answerer's callback can use it
// without a further lookup.
QWidget *clickButton(QWidget *modal, const QString &name)
{
    if (auto *b = modal->findChild<QPushButton *>(name))
        b->click();
    return modal;
}

} // namespace

class TstRecordNewChecker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void linesAreSortedAndTicked();
    void okStoresTheTickedLines();
    void checkRunWithTheDialog_data();
    void checkRunWithTheDialog();
    void noProposalShowsNothing();

private:
    int records();

    QTemporaryDir m_dir;
    QString m_master;
    std::unique_ptr<db::TDmoClub> m_dm;
};

// Builds the master database once; init copies it for each test, so the writes of one test never
// reach the next. The 2008 meet gives the four old bests, and the 2009 meet the swims that may
// beat them.
void TstRecordNewChecker::initTestCase()
{
    m_master = m_dir.filePath(QStringLiteral("master.db"));
    test::ResultFixture f(m_master);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Aarau"));
    f.member(1, QStringLiteral("Arm"), QStringLiteral("Anna"), QDate(1990, 6, 1), 1, 1);
    f.member(2, QStringLiteral("Cron"), QStringLiteral("Carl"), QDate(1990, 6, 1), 0, 1);
    f.meet(1, QDate(2008, 5, 1), swim::Pool25m);
    f.meet(2, QDate(2009, 5, 1), swim::Pool25m);
    f.recordList(1, QStringLiteral("CR"));
    // Row member-1 holds that member's old times: column 0 the 100 m, column 1 the 50 m.
    const char *const old[][2] = {{"1:05.00", "30.00"}, {"58.00", "27.00"}};
    int id = 0;
    // The loop gives ids 1 to 4 (Anna 1 and 2, Carl 3 and 4), and each is entered in list 1.
    // RECORDS therefore starts with four rows, the count that the cancel case and
    // noProposalShowsNothing expect.
    for (int member = 1; member <= 2; ++member) {
        f.result(++id, member, 1, Free100, old[member - 1][0], 1);
        f.record(id, 1, id);
        f.result(++id, member, 1, Free50, old[member - 1][1], 1);
        f.record(id, 1, id);
    }
    // 2009: faster swims of both in both styles (ids 11..14), and a slower one (15).
    f.result(11, 1, 2, Free100, "1:04.00", 1);
    f.result(12, 1, 2, Free50, "29.50", 1);
    f.result(13, 2, 2, Free100, "57.50", 1);
    f.result(14, 2, 2, Free50, "26.90", 1);
    // 28.00 is slower than Carl's old 27.00 over 50 m, so result 15 never becomes a proposal;
    // results 11 to 14 each beat the matching 2008 time.
    f.result(15, 2, 2, Free50, "28.00", 1);
    QVERIFY(f.finish());
}

// Each test gets its own settings file and a fresh copy of the master. With upperCaseNames off,
// the names keep the fixture's case, for example "Cron Carl".
void TstRecordNewChecker::init()
{
    core::setGlobalSettings(m_dir.filePath(QStringLiteral("zirmel.INI")));
    m_dm = test::ResultFixture::openCopy(m_master, m_dir.filePath(QStringLiteral("club.db")));
    QVERIFY(m_dm);
    m_dm->upperCaseNames = false;
}

// The connection is closed before the owner is dropped, and the INI is removed so that the next
// init starts without the settings written here.
void TstRecordNewChecker::cleanup()
{
    (void)m_dm->Close();
    m_dm.reset();
    core::releaseGlobalSettings();
    QFile::remove(m_dir.filePath(QStringLiteral("zirmel.INI")));
}

int TstRecordNewChecker::records()
{
    // Gives -1 when the query yields no value, so a failed count cannot be taken for an empty
    // table.
    return m_dm->connection().SelectValue(QStringLiteral("select count(*) from RECORDS")).valueOr(-1).toInt();
}

void TstRecordNewChecker::linesAreSortedAndTicked()
{
    results::RecordNewChecker checker(*m_dm);
    for (int id = 11; id <= 15; ++id)
        checker.QueueResult(id);
    QVERIFY(checker.CheckQueued());
    TFRecordNewChecker dialog(checker);
    // Five results are queued but only four proposals come back, because result 15 (28.00) does
    // not beat 27.00.
    QCOMPARE(dialog.fillProposals(), 4);
    QTreeWidget *list = dialog.proposalList();
    QCOMPARE(list->topLevelItemCount(), 4);
    // Men first, the styles in list order.
    const QStringList names{QStringLiteral("Cron Carl"), QStringLiteral("Cron Carl"), QStringLiteral("Arm Anna"),
                            QStringLiteral("Arm Anna")};
    const QStringList times{QStringLiteral("26.90"), QStringLiteral("57.50"), QStringLiteral("29.50"), QStringLiteral("1:04.00")};
    for (int i = 0; i < 4; ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        QCOMPARE(item->checkState(0), Qt::Checked);
        QCOMPARE(item->text(0), QStringLiteral("CR"));
        QCOMPARE(item->text(2).trimmed(), times.at(i));
        QCOMPARE(item->text(3), swim::PoolShortText(swim::Pool25m));
        QCOMPARE(item->text(4), names.at(i));
    }
    // After filling, the first line is current, and the label names its list.
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
    QCOMPARE(dialog.listNameLabel()->text(), QStringLiteral("Liste CR"));
    // Unticking every line leaves nothing for acceptChecked to store.
    dialog.setAllChecked(false);
    QCOMPARE(dialog.checkedProposals().size(), 0);
}

void TstRecordNewChecker::okStoresTheTickedLines()
{
    results::RecordNewChecker checker(*m_dm);
    for (int id = 11; id <= 15; ++id)
        checker.QueueResult(id);
    QVERIFY(checker.CheckQueued());
    TFRecordNewChecker dialog(checker);
    dialog.fillProposals();
    // Row 1 in the sorted order is Carl's 57.50 (result 13). Unticking it leaves 14, 12 and 11,
    // which is three new records.
    dialog.proposalList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    auto added = dialog.acceptChecked();
    QVERIFY(added);
    QCOMPARE(*added, 3);
    // RESULTSID > 10 leaves out the four 2008 records, so only the rows added by the dialog are
    // listed.
    const auto ids = m_dm->connection().SelectIntegers(QStringLiteral("select RESULTSID from RECORDS where RESULTSID > 10 order by 1"));
    QCOMPARE(ids.valueOr({}), QList<int>({11, 12, 14}));
}

void TstRecordNewChecker::checkRunWithTheDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("stored");
    // OK adds the four proposals to the four stored rows (8); Cancel keeps the four. The result
    // column is what CheckQueued returns for each button.
    QTest::newRow("ok") << "BtnOk" << 1 << 8;
    QTest::newRow("cancel") << "BtnCancel" << 2 << 4;
}

void TstRecordNewChecker::checkRunWithTheDialog()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(int, stored);
    // Queueing the first result starts a check run, and CheckQueued ends it whatever the answer
    // is.
    QVERIFY(!ui::CheckRunActive());
    for (int id = 11; id <= 15; ++id)
        ui::QueueResult(*m_dm, id);
    QVERIFY(ui::CheckRunActive());
    // Clicks the button named in the data row on every modal shown, and reports each as handled.
    test::ModalAnswerer answer([&](QWidget *modal) {
        clickButton(modal, button);
        return true;
    });
    QCOMPARE(ui::CheckQueued(), result);
    QVERIFY(!ui::CheckRunActive());
    // Exactly one modal is shown for all five queued results.
    QCOMPARE(answer.seen(), QStringList{QStringLiteral("FRecordNewChecker|Neue Rekorde")});
    QCOMPARE(records(), stored);
}

void TstRecordNewChecker::noProposalShowsNothing()
{
    // With an empty queue CheckQueued gives 0. Result 15 alone has no proposal, so no dialog
    // opens, the run ends and the four records stay.
    QCOMPARE(ui::CheckQueued(), 0);
    ui::QueueResult(*m_dm, 15);
    QCOMPARE(ui::CheckQueued(), 0);
    QVERIFY(!ui::CheckRunActive());
    QCOMPARE(records(), 4);
}

QTEST_MAIN(TstRecordNewChecker)
#include "tst_recordnewchecker.moc"
