// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// Layout of the printed rankings and record lists on the recording surface (1 px = 1/10 mm).
#include "reports/rankingbatch.h"
#include "reports/rankingreport.h"
#include "reports/recordingdevice.h"
#include "reports/recordingsurface.h"
#include "reports/recordreport.h"
#include "reports/reportrunner.h"

#include "db/dmoclub.h"
#include "results/resultfixture.h"
#include "support/testsupport.h"
#include "swim/swimcodes.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using reports::RecordedOp;
using reports::RecordingDevice;

namespace {

// Tests that print rankings and record lists onto a RecordingDevice and check them by the
// positions of the recorded text and line operations. One tenth of a millimetre is one pixel, and
// y grows down the page. initTestCase builds a small club database with ResultFixture, closes it,
// and opens it once in m_dm. Every test reads from it and none writes. The helpers find and count
// search the recording for exact texts. The two constants are style ids given to the fixture and
// to SetStyles.
constexpr int Free50 = 1;
// The ranking tests select this style as "2" and expect its heading "100m Freistil".
constexpr int Free100 = 2;

// Returns the nth exact text match, counting from 0 in recording order, or nullptr when there are
// fewer matches. nth is only decremented on a match, because of && short-circuiting. The pointer
// refers into the device's recording and stays valid only while that recording is unchanged.
const RecordedOp *find(RecordingDevice &device, const QString &text, int nth = 0)
{
    for (const RecordedOp &op : device.recording().ops())
        if (op.kind == RecordedOp::Text && op.text == text && nth-- == 0)
            return &op;
    return nullptr;
}

// Each match adds a bool, so it counts as 0 or 1.
int count(RecordingDevice &device, const QString &text)
{
    int n = 0;
    for (const RecordedOp &op : device.recording().ops())
        n += op.kind == RecordedOp::Text && op.text == text;
    return n;
}

} // namespace

class TstRankingPrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void separatorAfterSharedFirstPlaces();
    void threeColumnDateFormats_data();
    void threeColumnDateFormats();
    void sideBySideAlignsByStyle();
    void oneStyleNameForSeveralHolders();
    void batchIndexNameMustBePlain_data();
    void batchIndexNameMustBePlain();

private:
    // Holds club.db for the whole run. m_dm keeps the file open until cleanupTestCase.
    QTemporaryDir m_dir;
    std::unique_ptr<db::TDmoClub> m_dm;
};

void TstRankingPrint::initTestCase()
{
    // Headings are compared in German, for example "100m Freistil", so the German texts must be
    // loaded first.
    QVERIFY(test::loadGermanTexts());
    const QString path = m_dir.filePath(QStringLiteral("club.db"));
    test::ResultFixture f(path);
    f.club(1, QStringLiteral("SCA"), QStringLiteral("Aarau"));
    // Members 1 to 4 are men with sex 0 and member 5 is a woman with sex 1. All belong to club 1.
    for (int m = 1; m <= 4; ++m)
        f.member(m, QStringLiteral("Mann%1").arg(m), QStringLiteral("Max"), QDate(2000, 1, 1), 0, 1);
    f.member(5, QStringLiteral("Frau"), QStringLiteral("Eva"), QDate(2000, 1, 1), 1, 1);
    f.meet(1, QDate(2023, 6, 15), swim::Pool25m);
    // Three men share 1:00.00, the fourth is slower.
    f.result(1, 1, 1, Free100, "1:00.00");
    f.result(2, 2, 1, Free100, "1:00.00");
    f.result(3, 3, 1, Free100, "1:00.00");
    f.result(4, 4, 1, Free100, "1:01.00");
    f.result(5, 1, 1, Free50, "28.00");
    f.result(6, 5, 1, Free100, "1:05.00");
    // Records: men 50 and 100 (two holders of the same time), women 100 only.
    f.recordList(1, QStringLiteral("VR"));
    // Record rows point at results 5 (50 m in 28.00), 1 and 2 (the two 1:00.00 swims on 100 m) and
    // 6 (the woman's 1:05.00).
    f.record(1, 1, 5);
    f.record(2, 1, 1);
    f.record(3, 1, 2);
    f.record(4, 1, 6);
    // finish sets the counters and closes the fixture's connection before TDmoClub opens the same
    // file.
    QVERIFY(f.finish());
    m_dm = std::make_unique<db::TDmoClub>();
    QVERIFY(m_dm->Open(path));
    // Names are printed as stored, not upper-cased.
    m_dm->upperCaseNames = false;
}

void TstRankingPrint::cleanupTestCase()
{
    (void)m_dm->Close();
}

// The three men tied at 1:00.00 are all ranked "1.", and the next man is ranked "4.". Exactly one
// line must be drawn between the third "1." and the "4.". None may be drawn between the heading
// and the first place.
void TstRankingPrint::separatorAfterSharedFirstPlaces()
{
    reports::TRankingReport ranking(*m_dm);
    ranking.dataSet().SetSex(swim::Men);
    ranking.SetStyles(QStringLiteral("2"), false);
    ranking.SetLayout(10, reports::TRankingReport::OneColumn, QString());
    reports::ReportRunner runner(ranking);
    RecordingDevice device;
    // The Result is tested through its bool conversion.
    QVERIFY(runner.toDevice(device));
    QCOMPARE(count(device, QStringLiteral("1.")), 3);
    const RecordedOp *third = find(device, QStringLiteral("1."), 2);
    const RecordedOp *fourth = find(device, QStringLiteral("4."));
    QVERIFY(third && fourth);
    // Exactly one rule between the third "1." and the "4.", none above the first.
    int between = 0, above = 0;
    const RecordedOp *first = find(device, QStringLiteral("1."));
    for (const RecordedOp &op : device.recording().ops()) {
        if (op.kind != RecordedOp::Line)
            continue;
        between += op.y > third->y && op.y < fourth->y;
        above += op.y > find(device, QStringLiteral("100m Freistil"))->y && op.y < first->y;
    }
    QCOMPARE(between, 1);
    QCOMPARE(above, 0);
}

// The meet day of the fixture must print as 06.23, 15.06 or 06.15 in the three-column layout.
void TstRankingPrint::threeColumnDateFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("mm.yy") << "mm.yy" << "06.23";
    QTest::newRow("dd.mm") << "dd.mm" << "15.06";
    QTest::newRow("mm.dd") << "mm.dd" << "06.15";
}

void TstRankingPrint::threeColumnDateFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    reports::TRankingReport ranking(*m_dm);
    // Both style ids are given in one space-separated string.
    ranking.SetStyles(QStringLiteral("1 2"), true);
    ranking.SetLayout(10, reports::TRankingReport::ThreeColumns, format);
    reports::ReportRunner runner(ranking);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device));
    QVERIFY2(find(device, text), qPrintable(device.recording().texts().join(u'|')));
    // Two styles side by side: their headings on one line.
    QCOMPARE(find(device, QStringLiteral("50m Freistil"))->y, find(device, QStringLiteral("100m Freistil"))->y);
}

// The local Client wraps the record report as a ReportClient: it opens a title page and prints
// into it. Men's and women's records of the same style must share a row. The 50 m row must leave
// the women's side empty.
void TstRankingPrint::sideBySideAlignsByStyle()
{
    reports::TRecordReport records(*m_dm);
    records.SetList(1);
    records.SetPool(swim::Pool25m);
    records.SetKind(reports::TRecordReport::SideBySide);
    struct Client : reports::ReportClient
    {
        reports::TRecordReport &r;
        explicit Client(reports::TRecordReport &records) : r(records) {}
        QString caption() const override { return QStringLiteral("Rekorde"); }
        void oneExemplar(reports::TOxaReport &report) override
        {
            report.BeginTitlePage(0);
            r.Print(report);
        }
    } client(records);
    reports::ReportRunner runner(client);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device));
    const RecordedOp *men50 = find(device, QStringLiteral("28.00"));
    const RecordedOp *men100 = find(device, QStringLiteral("1:00.00"));
    const RecordedOp *women100 = find(device, QStringLiteral("1:05.00"));
    QVERIFY(men50 && men100 && women100);
    QCOMPARE(women100->y, men100->y);
    // Nothing on the women's side of the 50 m row.
    for (const RecordedOp &op : device.recording().ops())
        if (op.kind == RecordedOp::Text && op.y == men50->y)
            QVERIFY2(op.x < women100->x - 500 || op.text == QStringLiteral("50m Freistil"), qPrintable(op.text));
}

// This Client owns its TRecordReport and sets it up inside oneExemplar. Both holders of the
// 1:00.00 record are printed, but the style name appears only once.
void TstRankingPrint::oneStyleNameForSeveralHolders()
{
    struct Client : reports::ReportClient
    {
        reports::TRecordReport r;
        explicit Client(db::TDmoClub &dm) : r(dm) {}
        QString caption() const override { return QStringLiteral("Rekorde"); }
        void oneExemplar(reports::TOxaReport &report) override
        {
            report.BeginTitlePage(0);
            r.SetList(1);
            r.SetPool(swim::Pool25m);
            r.SetKind(reports::TRecordReport::MenOnly);
            r.Print(report);
        }
    } client(*m_dm);
    reports::ReportRunner runner(client);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device));
    QCOMPARE(count(device, QStringLiteral("1:00.00")), 2);
    QCOMPARE(count(device, QStringLiteral("100m Freistil")), 1);
}

// Only a bare file name is accepted. Rows with a parent step, an absolute path, a drive prefix or
// a backslash folder must make check() fail.
void TstRankingPrint::batchIndexNameMustBePlain_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "liste.htm" << true;
    QTest::newRow("parent") << "../liste.htm" << false;
    QTest::newRow("absolute") << "/tmp/liste.htm" << false;
    QTest::newRow("drive") << "C:liste.htm" << false;
    QTest::newRow("sub folder") << "sub\\liste.htm" << false;
}

void TstRankingPrint::batchIndexNameMustBePlain()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    // The minimal batch has one Rankings section with one style and one target, so only the index
    // name decides the outcome.
    const reports::RdfBatch batch =
        reports::RdfBatch::Parse(QStringLiteral("[Rankings]\nSTYLES: 100 FR\nEXECUTE: \"a.htm\" \"A\"\n"), 0);
    reports::RankingBatchReport report(*m_dm, batch, QDate(2023, 1, 1), QDate(2023, 12, 31));
    report.setIndexName(name);
    QCOMPARE(bool(report.check()), accepted);
}

QTEST_MAIN(TstRankingPrint)
#include "tst_rankingprint.moc"
