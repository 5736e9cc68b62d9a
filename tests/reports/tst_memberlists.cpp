// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The member lists of definition files on the recording surface (254 pixels per inch: a pixel
// is 1/10 mm; every character 2 x point size wide). On A4 with preset 0 a page column is 1800
// wide from x 150, the base font 11 pt, a line 48 high from y 100. The members' lines print at
// 90 % (BodyFontSize of the default lists): 10 pt, 20 pixels a character, and a record of
// BodyHeight 10 advances 1 + 9 line units.
#include "core/language.h"
#include "memberclub.h"
#include "reports/memberdefinitionlist.h"
#include "reports/recordingdevice.h"
#include "reports/reportrunner.h"
#include "support/testsupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel;
using namespace zirmel::reports;
using core::TLanguage;

namespace {

const QDateTime fixedNow(QDate(2026, 12, 13), QTime(10, 5));

const RecordedOp *textOp(RecordingDevice &device, const QString &text, int page = 0)
{
    return device.recording().findText(text, page);
}

QList<RecordedOp> lineOps(RecordingDevice &device)
{
    QList<RecordedOp> out;
    for (const RecordedOp &op : device.recording().ops())
        if (op.kind == RecordedOp::Line)
            out << op;
    return out;
}

// y of a line unit on the first page: 100 + round(units x 4.8).
int yOf(int units)
{
    return 100 + (units * 48 + 5) / 10;
}

// x of a per-mille position of the page column: 150 + round(permille x 1.8).
int xOf(int permille)
{
    return 150 + (permille * 1800 + 500) / 1000;
}

} // namespace

class TstMemberLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachMemberOnceInItsColumns();
    void legendAndTitles();
    void rulesAndVerticalLines();
    void secondLineOfARecord();
    void groupTitles();
    void legendOnContinuationPages();
    void htmlKeepsDataAsText();
    void pagePerGroupWritesPartsAndIndex();
    void dateInThePrintLanguage();

private:
    std::unique_ptr<MemberDefinitionList> list(const QString &file, const QString &reference = QString());

    QTemporaryDir m_dir;
    std::unique_ptr<db::TDmoClub> m_dm;
};

void TstMemberLists::initTestCase()
{
    TLanguage &lang = TLanguage::create(TLanguage::languageIndex(QStringLiteral("us")), -1, -1,
                                        test::binaryDir() + QStringLiteral("/bin"));
    QVERIFY(lang.isLoaded());
}

void TstMemberLists::init()
{
    QVERIFY(m_dir.isValid());
    QFile::remove(m_dir.filePath(QStringLiteral("club.db")));
    m_dm = test::openMemberClub(m_dir);
    QVERIFY(m_dm);
}

void TstMemberLists::cleanup()
{
    m_dm.reset();
}

std::unique_ptr<MemberDefinitionList> TstMemberLists::list(const QString &file, const QString &reference)
{
    auto l = std::make_unique<MemberDefinitionList>(*m_dm);
    l->options.definitionFile = QStringLiteral(":/defs/") + file;
    l->options.title = QStringLiteral("Our list");
    MemberChoice choice;
    choice.reference = reference;
    l->setChoice(choice);
    return l;
}

void TstMemberLists::eachMemberOnceInItsColumns()
{
    auto l = list(QStringLiteral("liste1.lst"));
    ReportRunner runner(*l);
    runner.report().FixedNow = fixedNow;
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QCOMPARE(l->membersPrinted(), 6);
    QCOMPARE(device.sheets(), 1);

    // Title block: the list's title at the top left, the date at the right; body from unit 28.
    QCOMPARE(textOp(device, QStringLiteral("Our list"))->y, 100);
    QVERIFY(textOp(device, QStringLiteral("13. December 2026")));
    // Everybody once, in name order: Meier Anna, Meier Beat, Meier Carla, Müller, Naber, Zahn.
    const QStringList names = {QStringLiteral("Meier Anna"), QStringLiteral("Meier Beat"), QStringLiteral("Meier Carla"),
                               QStringLiteral("Müller Dora"), QStringLiteral("Naber <Emil> & Co"), QStringLiteral("Zahn Fritz")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        QCOMPARE(device.recording().texts().count(names.at(i)), 1);
        const RecordedOp *name = textOp(device, names.at(i));
        // After the title (28) the catch-all group needs 1, each record 1 more: rows at 30, 40 ...
        QCOMPARE(name->y, yOf(30 + 10 * int(i)));
        // @FULLNAME_LF;L260 is the third division, from 40 + 20 per-mille.
        QCOMPARE(name->x, xOf(60));
        QCOMPARE(name->font.pointSize, 10);
    }
    // MEMBERSID;R40 ends at the division's right edge: "1" is one character of 20.
    const RecordedOp *id = textOp(device, QStringLiteral("1"));
    QCOMPARE(QPoint(id->x, id->y), QPoint(xOf(40) - 20, yOf(30)));
    // BIRTHDATE;R80 over 320..400: "4.3.80" ends at 400.
    const RecordedOp *born = textOp(device, QStringLiteral("4.3.80"));
    QCOMPARE(born->x, xOf(400) - 6 * 20);
    QVERIFY(textOp(device, QStringLiteral("3000 Bern")));
    QVERIFY(textOp(device, QStringLiteral("031 004")));
    // Empty columns print nothing.
    QVERIFY(!device.recording().texts().contains(QString()));
}

void TstMemberLists::legendAndTitles()
{
    auto l = list(QStringLiteral("liste3.lst"));
    l->options.headLines = {QStringLiteral("Saison 2026"), QStringLiteral("Stand Dezember")};
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    // Head lines: one row each from unit 28 (a row needs 1, prints, feeds 10: at 29 and 40), a
    // feed of 10 after them; the legend at 80 % (round(113 x 0.8) = 90 tenths: 9 pt, 18 pixels a
    // character) on unit 50 + 10.
    QCOMPARE(textOp(device, QStringLiteral("Saison 2026"))->y, yOf(29));
    QCOMPARE(textOp(device, QStringLiteral("Stand Dezember"))->y, yOf(40));
    const RecordedOp *no = textOp(device, QStringLiteral("No."));
    QCOMPARE(no->font.pointSize, 9);
    QCOMPARE(no->y, yOf(60));
    // R75: ends at 75 per-mille.
    QCOMPARE(no->x, xOf(75) - 3 * 18);
    QCOMPARE(textOp(device, QStringLiteral("Name"))->x, xOf(100));
    QVERIFY(textOp(device, QStringLiteral("Valid until")));
    // After the legend a feed of 20 at 80 %: the first record at 60 + 16 + 1 + 1.
    QCOMPARE(textOp(device, QStringLiteral("Meier Anna"))->y, yOf(78));
}

void TstMemberLists::rulesAndVerticalLines()
{
    auto l = list(QStringLiteral("liste4.lst"));
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    const QList<RecordedOp> lines = lineOps(device);
    // The title's double rule, the rule above the first record, a rule after each of the six
    // records and after each its eleven vertical lines.
    QCOMPARE(lines.size(), 2 + 1 + 6 * (1 + 11));
    // The rule above the records lies at unit 30 (28, + 1 for the group, + 1 for the rule).
    const RecordedOp &top = lines.at(2);
    QCOMPARE(QList<int>({top.x, top.y, top.x2, top.y2}), QList<int>({xOf(0), yOf(30), xOf(1000), yOf(30)}));
    // The vertical lines of the last record run from that rule down to the record's own rule,
    // at the x of BodyVLines.
    const QList<int> xs = {0, 249, 252, 309, 439, 496, 626, 683, 813, 870, 1000};
    const RecordedOp &lastRule = lines.at(lines.size() - 12);
    for (qsizetype i = 0; i < xs.size(); ++i) {
        const RecordedOp &v = lines.at(lines.size() - 11 + i);
        QCOMPARE(v.x, xOf(xs.at(i)));
        QCOMPARE(v.x2, v.x);
        QCOMPARE(v.y, yOf(30));
        QCOMPARE(v.y2, lastRule.y);
        QCOMPARE(v.pen, 3);
    }
}

void TstMemberLists::secondLineOfARecord()
{
    auto l = list(QStringLiteral("liste8.lst"));
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    const RecordedOp *name = textOp(device, QStringLiteral("Meier Beat"));
    const RecordedOp *role = textOp(device, QStringLiteral("Präsident"));
    QVERIFY(name && role);
    // @NEWLINE feeds BodyLineHeight 10 at 90 %: 9 units, the role in the second line's first column.
    QCOMPARE(role->x, name->x);
    QCOMPARE(role->y - name->y, (9 * 48 + 5) / 10);
    QCOMPARE(textOp(device, QStringLiteral("Phone private"))->font.pointSize, 7);
}

void TstMemberLists::groupTitles()
{
    auto l = list(QStringLiteral("liste7.lst"), QStringLiteral("0@10@"));
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    const QStringList texts = device.recording().texts();
    // Beat is in both groups; the members without group come last, without a title.
    QCOMPARE(texts.count(QStringLiteral("Meier Beat")), 2);
    QCOMPARE(l->membersPrinted(), 7);
    const RecordedOp *a1 = textOp(device, QStringLiteral("Anfänger"));
    QVERIFY(a1->font.bold);
    // The coach follows the name, in plain text.
    const RecordedOp *coach = textOp(device, QStringLiteral("  (Müller Dora)"));
    QVERIFY(coach && !coach->font.bold);
    QCOMPARE(coach->y, a1->y);
    QVERIFY(textOp(device, QStringLiteral("Fortgeschrittene <Profis>")));
    QVERIFY(textOp(device, QStringLiteral("Anfänger"))->y < textOp(device, QStringLiteral("Meier Anna"))->y);
    QVERIFY(textOp(device, QStringLiteral("Zahn Fritz"))->y > textOp(device, QStringLiteral("Müller Dora"))->y);
    // @GROUPNAME 1: the first of the member's groups, for Anna and for Beat in both parts.
    QCOMPARE(texts.count(QStringLiteral("Anfänger")), 1 + 3);
}

void TstMemberLists::legendOnContinuationPages()
{
    QVERIFY(test::addMembers(*m_dm, 60));
    auto l = list(QStringLiteral("liste3.lst"));
    ReportRunner runner(*l);
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QVERIFY(device.sheets() >= 2);
    QCOMPARE(l->membersPrinted(), 66);
    // A continuation page: its head line (the title, "Page 2") and the legend at
    // BodyTop = (1 x 10 + 15) = 25.
    const RecordedOp *legend = textOp(device, QStringLiteral("No."), 2);
    QVERIFY(legend);
    QCOMPARE(legend->y, yOf(25));
    QVERIFY(textOp(device, QStringLiteral("Our list"), 2));
    QVERIFY(textOp(device, QStringLiteral("Page 2"), 2));
    for (int i = 1; i <= 60; ++i)
        QCOMPARE(device.recording().texts().count(QStringLiteral("Test %1 X").arg(i, 3, 10, QChar(u'0'))), 1);
}

void TstMemberLists::htmlKeepsDataAsText()
{
    auto l = list(QStringLiteral("liste1.lst"), QStringLiteral("0@10@"));
    l->options.title = QStringLiteral("Liste <1> & mehr");
    QTemporaryDir out;
    ReportRunner runner(*l);
    runner.report().FixedNow = fixedNow;
    const QString file = out.filePath(QStringLiteral("list.htm"));
    QVERIFY(runner.toHtml(file).ok());
    const QString html = QString::fromUtf8(test::readFile(file));
    QVERIFY(html.contains(QStringLiteral("Naber &lt;Emil&gt; &amp; Co")));
    QVERIFY(!html.contains(QStringLiteral("<Emil>")));
    QVERIFY(html.contains(QStringLiteral("<title>\r\nListe &lt;1&gt; &amp; mehr\r\n</title>")));
    // The group title's tags are the program's; its name is data.
    QVERIFY(html.contains(QStringLiteral("<b><u>Fortgeschrittene &lt;Profis&gt;</u></b>")));
    QVERIFY(html.contains(QStringLiteral("<b><u>Anf&auml;nger&nbsp;&nbsp;(M&uuml;ller Dora)</u></b>")));
    // The records of a group share one table row: a cell's lines are separated by <br>.
    QVERIFY(html.contains(QStringLiteral("Meier Anna<br>Meier Beat")));
}

void TstMemberLists::pagePerGroupWritesPartsAndIndex()
{
    m_dm.reset();
    QFile::remove(m_dir.filePath(QStringLiteral("club.db")));
    m_dm = test::openMemberClub(m_dir, true);
    QVERIFY(m_dm);
    auto l = list(QStringLiteral("liste1.lst"), QStringLiteral("0@10@"));
    QTemporaryDir out;
    ReportRunner runner(*l);
    QVERIFY(runner.toHtml(out.path(), true).ok());
    QDir folder(out.path());
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name),
             QStringList({QStringLiteral("group_.htm"), QStringLiteral("group_A1.htm"), QStringLiteral("group_B2.htm"),
                          QStringLiteral("index.html")}));
    const QString index = QString::fromUtf8(test::readFile(folder.filePath(QStringLiteral("index.html"))));
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    QStringList links;
    for (const QRegularExpressionMatch &m : href.globalMatch(index))
        links << m.captured(1);
    QCOMPARE(links.size(), 3);
    for (const QString &link : std::as_const(links))
        QVERIFY2(QFile::exists(folder.filePath(link)), qPrintable(link));
    QVERIFY(index.contains(QStringLiteral("Fortgeschrittene &lt;Profis&gt;")));
    const QString a1 = QString::fromUtf8(test::readFile(folder.filePath(QStringLiteral("group_A1.htm"))));
    QVERIFY(a1.contains(QStringLiteral("<a href=\"index.html\">")));
    QVERIFY(a1.contains(QStringLiteral("Meier Beat")));
    QVERIFY(!a1.contains(QStringLiteral("Zahn Fritz")));
}

void TstMemberLists::dateInThePrintLanguage()
{
    // Screen English, print German: the title block's date is formed after the switch.
    TLanguage &lang = TLanguage::create(TLanguage::languageIndex(QStringLiteral("us")),
                                        TLanguage::languageIndex(QStringLiteral("de")), -1,
                                        test::binaryDir() + QStringLiteral("/bin"));
    QVERIFY(lang.isLoaded());
    QCOMPARE(core::GetText(u'G', 52), QStringLiteral("Portrait"));
    auto l = list(QStringLiteral("liste3.lst"));
    ReportRunner runner(*l);
    runner.report().FixedNow = fixedNow;
    RecordingDevice device;
    QVERIFY(runner.toDevice(device).ok());
    QVERIFY2(textOp(device, QStringLiteral("13. Dezember 2026")), qPrintable(device.recording().texts().join(u'|')));
    QVERIFY(textOp(device, QStringLiteral("Nr.")));
    QCOMPARE(core::GetText(u'G', 52), QStringLiteral("Portrait"));
    TLanguage::create(TLanguage::languageIndex(QStringLiteral("us")), -1, -1, test::binaryDir() + QStringLiteral("/bin"));
}

QTEST_MAIN(TstMemberLists)
#include "tst_memberlists.moc"
