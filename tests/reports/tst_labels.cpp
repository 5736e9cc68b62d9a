// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// Address labels on the recording surface (254 pixels per inch: a pixel is 1/10 mm). A label
// document has no margins, so on A4 portrait the page column is the sheet's 2100 wide; its base
// font is 21000 / 159 = 132 tenths of a point and a line round(132 x 254 / 600) = 56 pixels.
// The default geometry: first text 5 mm from the top, labels 70 x 29.7 mm from 3 mm left with a
// margin of 4 mm, 3 across and 10 down, 10 pt (20 pixels a character).
#include "core/language.h"
#include "core/oxameminifile.h"
#include "memberclub.h"
#include "reports/addresslabels.h"
#include "reports/labelsettings.h"
#include "reports/recordingdevice.h"
#include "reports/reportrunner.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::reports;

namespace {

// The label's text position in pixels: column c at c x 700 + 30 + 4 / 2 mm tenths, row r at
// r x 297 + 50, each through the engine's per-mille and line units (within half a unit).
QPoint labelPlace(int column, int row)
{
    return QPoint(column * 700 + 30 + 20, row * 297 + 50);
}

bool near(const QPoint &a, const QPoint &b, int tolerance)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

QList<QList<int>> placements(const AddressLabels &labels)
{
    QList<QList<int>> out;
    for (const AddressLabels::Placed &p : labels.placed())
        out << QList<int>{p.sheet, p.column, p.row};
    return out;
}

} // namespace

class TstLabels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fillOrder();
    void skipOnTheFirstSheet_data();
    void skipOnTheFirstSheet();
    void labelsPerAddress();
    void householdOnOneLabel();
    void senderAndMemberNumbers();
    void textWhereTheLabelIs();
    void testPageReadsNoMember();
    void settingsAreKeptInRange();
    void presets_data();
    void presets();

private:
    std::unique_ptr<AddressLabels> labels(int skip = 0);

    QTemporaryDir m_dir;
    std::unique_ptr<db::TDmoClub> m_dm;
    core::TOxaMemIniFile m_settings;
};

void TstLabels::initTestCase()
{
    QVERIFY(core::TLanguage::create(core::TLanguage::languageIndex(QStringLiteral("us")), -1, -1,
                                    test::binaryDir() + QStringLiteral("/bin"))
                .isLoaded());
}

void TstLabels::init()
{
    QFile::remove(m_dir.filePath(QStringLiteral("club.db")));
    m_dm = test::openMemberClub(m_dir);
    QVERIFY(m_dm);
    m_settings = core::TOxaMemIniFile();
}

void TstLabels::cleanup()
{
    m_dm.reset();
}

std::unique_ptr<AddressLabels> TstLabels::labels(int skip)
{
    auto l = std::make_unique<AddressLabels>(*m_dm);
    l->settingsFile = &m_settings;
    l->options.skipFirst = skip;
    return l;
}

void TstLabels::fillOrder()
{
    QVERIFY(test::addMembers(*m_dm, 25));
    auto l = labels();
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    const QList<QList<int>> p = placements(*l);
    QCOMPARE(p.size(), 31);
    // Down the first column, then down the second: label 11 starts column 1, label 31 sheet 2.
    QCOMPARE(p.at(0), QList<int>({1, 0, 0}));
    QCOMPARE(p.at(9), QList<int>({1, 0, 9}));
    QCOMPARE(p.at(10), QList<int>({1, 1, 0}));
    QCOMPARE(p.at(29), QList<int>({1, 2, 9}));
    QCOMPARE(p.at(30), QList<int>({2, 0, 0}));
    QCOMPARE(l->sheets(), 2);
    QCOMPARE(device.sheets(), 2);
    QCOMPARE(l->placed().first().members, QList<int>({1}));
}

void TstLabels::skipOnTheFirstSheet_data()
{
    QTest::addColumn<int>("skip");
    QTest::newRow("5") << 5;
    QTest::newRow("35 is 5 on a sheet of 30") << 35;
}

void TstLabels::skipOnTheFirstSheet()
{
    QFETCH(int, skip);
    QVERIFY(test::addMembers(*m_dm, 25));
    auto l = labels(skip);
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    const QList<QList<int>> p = placements(*l);
    QCOMPARE(p.first(), QList<int>({1, 0, 5}));
    // 25 positions are left on the first sheet; the second sheet is filled from its start.
    QCOMPARE(p.at(24), QList<int>({1, 2, 9}));
    QCOMPARE(p.at(25), QList<int>({2, 0, 0}));
}

void TstLabels::labelsPerAddress()
{
    m_settings.writeInteger(LabelSettings::Section, QStringLiteral("edtCount"), 2);
    auto l = labels();
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QCOMPARE(l->placed().size(), 12);
    QCOMPARE(l->placed().at(0).members, l->placed().at(1).members);
    QCOMPARE(placements(*l).mid(0, 3), QList<QList<int>>({{1, 0, 0}, {1, 0, 1}, {1, 0, 2}}));
    QCOMPARE(device.recording().texts().count(QStringLiteral("Meier Anna")), 2);

    // None per address: the members are still walked, nothing is printed.
    m_settings.writeInteger(LabelSettings::Section, QStringLiteral("edtCount"), 0);
    RecordingDevice empty;
    QVERIFY(runner.toDevice(empty).ok());
    QVERIFY(l->placed().isEmpty());
    QCOMPARE(empty.sheets(), 0);
}

void TstLabels::householdOnOneLabel()
{
    auto l = labels();
    l->options.choice.collectAge = 18;
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    // The three adult Meiers of Gasse 1 share a label; Zahn (14) stands alone.
    QCOMPARE(l->placed().size(), 4);
    QList<int> household = l->placed().first().members;
    std::sort(household.begin(), household.end());
    QCOMPARE(household, QList<int>({1, 2, 3}));
    const QStringList texts = device.recording().texts();
    const qsizetype first = texts.indexOf(QRegularExpression(QStringLiteral("^[A-Za-z, ]+ Meier$")));
    QVERIFY2(first >= 0, qPrintable(texts.join(u'|')));
    for (const char *name : {"Anna", "Beat", "Carla"})
        QVERIFY(texts.at(first).contains(QString::fromLatin1(name)));
    QCOMPARE(texts.at(first).count(QStringLiteral(", ")), 2);
    // The address follows without a name.
    QCOMPARE(texts.at(first + 1), QStringLiteral("Gasse 1"));
    QCOMPARE(texts.at(first + 2), QStringLiteral("3000 Bern"));
}

void TstLabels::senderAndMemberNumbers()
{
    auto l = labels();
    l->options.sender = QStringLiteral("SC Muster, 3000 Bern");
    l->options.memberIds = true;
    l->options.choice.collectAge = 18;
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    const RecordedOp *sender = device.recording().findText(QStringLiteral("SC Muster, 3000 Bern"));
    QVERIFY(sender);
    // 80 % of 10 pt; the first label's text at x round(24 x 2.1) = 50 (24 per-mille for 5 mm) and
    // y round(9 x 5.6) = 50 (9 line units for 5 mm).
    QCOMPARE(sender->font.pointSize, 8);
    QCOMPARE(QPoint(sender->x, sender->y), QPoint(50, 50));
    // The household's numbers end at the text width: 24 + round(660 x 1000 / 2100) = 338
    // per-mille, 710 pixels; "1,2,3" is 5 characters of 16.
    QStringList numbers;
    for (const RecordedOp &op : device.recording().ops())
        if (op.kind == RecordedOp::Text && op.y == 50 && op.font.pointSize == 8 && op.x > sender->x)
            numbers << op.text;
    QCOMPARE(numbers.size(), 1);
    const RecordedOp *ids = device.recording().findText(numbers.first());
    QCOMPARE(ids->x + 16 * int(ids->text.size()), 710);
    QCOMPARE(ids->text.split(u',').size(), 3);
    // A rule 0.6 lines below the top (9 + 6 units), pen 56 / 50 = 1.
    bool rule = false;
    for (const RecordedOp &op : device.recording().ops())
        if (op.kind == RecordedOp::Line && op.x == 50 && op.x2 == 710 && op.y == 84 && op.pen == 1)
            rule = true;
    QVERIFY(rule);
    // The address begins on the label's second line, at full size: unit 9 + 10 = 19, y 106.
    const RecordedOp *zahn = device.recording().findText(QStringLiteral("Zahn Fritz"));
    QCOMPARE(zahn->font.pointSize, 10);
    const RecordedOp *zahnIds = device.recording().findText(QStringLiteral("6"));
    QVERIFY(zahnIds);
    QCOMPARE(zahn->y - zahnIds->y, 56);
}

void TstLabels::textWhereTheLabelIs()
{
    QVERIFY(test::addMembers(*m_dm, 25));
    auto l = labels();
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    // Each label's first line lies within 1 mm of its place on the sheet.
    for (const AddressLabels::Placed &p : l->placed()) {
        if (p.sheet != 1)
            continue;
        const int id = p.members.first();
        const QString first = id > 100 ? QStringLiteral("Test %1 X").arg(id - 100, 3, 10, QChar(u'0')) : QString();
        const RecordedOp *op = first.isEmpty() ? nullptr : device.recording().findText(first);
        if (!op)
            continue;
        QVERIFY2(near(QPoint(op->x, op->y), labelPlace(p.column, p.row), 10),
                 qPrintable(QStringLiteral("%1 at %2,%3").arg(first).arg(op->x).arg(op->y)));
    }
    // Ten rows of 29.7 mm span 297 mm exactly: the last row starts 267.3 mm below the first.
    const LabelSettings s = LabelSettings::Load(m_settings);
    QCOMPARE(9 * s.height, 2673);
}

void TstLabels::testPageReadsNoMember()
{
    // A module without a database: any member read would fail the run.
    db::TDmoClub closed;
    AddressLabels l(closed);
    l.settingsFile = &m_settings;
    ReportRunner runner(l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device, true).ok());
    QCOMPARE(device.sheets(), 1);
    const QStringList texts = device.recording().texts();
    QCOMPARE(texts.size(), 30 * 5);
    // The longest run of X narrower than the text width: 32 of 20 pixels make 305 per-mille of
    // 2100, below 314; 33 would reach 314.
    QCOMPARE(texts.first(), QString(32, u'X'));
    QCOMPARE(texts.count(texts.first()), 150);
    QVERIFY(l.placed().isEmpty());
}

void TstLabels::settingsAreKeptInRange()
{
    const QString s = LabelSettings::Section;
    m_settings.writeString(s, QStringLiteral("edtColCount"), QStringLiteral("0"));
    m_settings.writeString(s, QStringLiteral("edtRowCount"), QStringLiteral("500"));
    m_settings.writeString(s, QStringLiteral("edtWidth"), QStringLiteral("5"));
    m_settings.writeString(s, QStringLiteral("edtHSpace"), QStringLiteral("30"));
    m_settings.writeString(s, QStringLiteral("edtSize"), QStringLiteral("2"));
    m_settings.writeString(s, QStringLiteral("ELineHeight"), QStringLiteral("1"));
    m_settings.writeString(s, QStringLiteral("edtHeight"), QStringLiteral("29,7"));
    const LabelSettings g = LabelSettings::Load(m_settings);
    QCOMPARE(QList<int>({g.columns, g.rows, g.width, g.fontSize, g.lineHeight, g.height}),
             QList<int>({1, 100, 200, 40, 3, 297}));
    // A label no wider than its margin still prints, in the smallest text width.
    auto l = labels();
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QCOMPARE(l->textWidth(), 1);
    QCOMPARE(l->placed().size(), 6);
}

void TstLabels::presets_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("text");
    for (int i = 0; i < LabelSettings::Presets().size(); ++i)
        QTest::addRow("%d", i) << i << LabelSettings::Presets().at(i).values;
}

void TstLabels::presets()
{
    QFETCH(int, preset);
    QFETCH(QString, text);
    LabelSettings s;
    QVERIFY(s.ApplyPreset(preset));
    QCOMPARE(s.GeometryText(), text);
    QCOMPARE(LabelSettings::MatchingPreset(s.GeometryText()), preset);
    // With a comma as the decimal point of the user's locale.
    QCOMPARE(LabelSettings::MatchingPreset(s.GeometryText(u','), u','), preset);
    s.height += 1;
    QCOMPARE(LabelSettings::MatchingPreset(s.GeometryText()), -1);
}

QTEST_MAIN(TstLabels)
#include "tst_labels.moc"
