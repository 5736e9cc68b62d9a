// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/oxaadoconnection.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using zirmel::test::runCli;
using zirmel::test::writeFile;

// The fee run, the member exports and the registration renewal from the command line, on a
// made-up club:
//   group F fee 100, 50 % less for further family members: the Bergers (Anna, Beat) and Jürg
//     Müller, who is in K too;
//   group G fee 1234: Dieter Gross;  group K fee 11.10, 25 % less: the Kleins (Eva, Fritz,
//     Gina) and Jürg Müller;  group Z fee 10.45, 10 % less: the Zehns, a household of ten;
//   Otto Ohne has no group.
class TstFeesCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void feeListIsExactToTheCent();
    void billsPrintEachMemberOnce();
    void listTotalsOneAndTwoGroups();
    void amountsAndReductionsAreChecked_data();
    void amountsAndReductionsAreChecked();
    void markAsksThenChangesAllOrNothing();
    void textExport();
    void dBaseExport();
    void feeExportOfALargeHousehold();
    void shortLettersAndAttendance();
    void anniversaries();
    void registrations();
    void groupPagesAndHtmlData();
    void notesOfChosenCategories();

private:
    // The database lives inside the per-run temporary folder, so it is removed with that folder
    // and never touches other files.
    QString db() const { return m_dir.filePath(QStringLiteral("club.db")); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Runs the command-line program on the test database with a fixed language setting. The
    // caller's arguments are appended.
    zirmel::test::CliRun cli(const QStringList &args);
    // Returns the JSON fee list with a collection age of 18. Any extra arguments come after the
    // fixed ones.
    QJsonObject feeList(const QStringList &extra = {});
    // A dBase file read back by python3-dbfread: {"fields": [[name, type, length]], "records": [...]}.
    QJsonObject readDbf(const QString &file);
    // Runs one SQL statement on the test database. A failure is reported with the driver's
    // message.
    void execSql(const QString &sql);

    // Holds the club database and every file the tests write.
    QTemporaryDir m_dir;
    // Serves as the program's configuration home, so settings from the user's own configuration
    // never reach a test run.
    QTemporaryDir m_config;
};

void TstFeesCli::initTestCase()
{
    // Set before any child process starts, so every later CLI run inherits it.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    // The helper must report success, or the whole test case stops here.
    QVERIFY(zirmel::test::loadGermanTexts());
}

zirmel::test::CliRun TstFeesCli::cli(const QStringList &args)
{
    // Every run is pinned to the us language and to the test database, so the expected texts and
    // amount formats below always compare against one setting. The test's own arguments follow.
    return runCli(QStringList{QStringLiteral("--lang"), QStringLiteral("us"), QStringLiteral("--db"), db()} + args);
}

void TstFeesCli::execSql(const QString &sql)
{
    // Through the program's connection: the name columns need its collation.
    zirmel::db::TOxaADOConnection c;
    // A failed QVERIFY here only ends this helper. Qt Test still records the failure for the
    // calling test.
    QVERIFY(c.OpenFile(db()).ok());
    const auto done = c.ExecSQL(sql);
    // The error message is only read when the call failed, so error() is never asked of a
    // successful result.
    QVERIFY2(done.ok(), done.ok() ? "" : qPrintable(done.error().message));
    // The connection is closed before the next CLI run opens the same file.
    c.Close();
}

void TstFeesCli::init()
{
    // Qt Test calls init before every test function and before each data row, so every test works
    // on a freshly built club. The old file is removed first so the program's init starts from
    // nothing.
    QFile::remove(db());
    // Here the database path is the argument of init, not a --db option.
    QCOMPARE(runCli({QStringLiteral("init"), db()}).exitCode, 0);
    // The quoted FREE1 of the first member holds a tab, which the text export must turn into a
    // blank. The birth years 1935 and 2035 check that the centuries stay apart in the exports.
    // Only three members have an entry date, which the anniversary test relies on.
    QString csv = QStringLiteral("LASTNAME,FIRSTNAME,BIRTHDATE,ZIP,STREET,PLACE,GROUPS,FREE1,EMAIL,ENTRYDATE,ACTIVE\n"
                                 "Berger,Anna,1980-02-03,3000,Gasse 1,Bern,F,\"a\tb\",anna@example.org,1999-05-01,1\n"
                                 "Berger,Beat,1981-02-03,3000,Gasse 1,Bern,F,,,2024-01-01,1\n"
                                 "Müller,Jürg,1935-06-07,3012,Weg 2,Bern,F K,,,2014-03-01,1\n"
                                 "Gross,Dieter,1970-01-01,1234,Platz 3,Thun,G,,,,1\n"
                                 "Klein,Eva,1975-01-01,5000,Ring 4,Olten,K,,,,1\n"
                                 "Klein,Fritz,1976-01-01,5000,Ring 4,Olten,K,,,,1\n"
                                 "Klein,Gina,1977-01-01,5000,Ring 4,Olten,K,,,,1\n"
                                 "Ohne,Otto,2035-01-01,6000,Ende 9,Chur,,,,,1\n");
    // Adds ten members at one address in group Z. For example, i = 1 gives Kind01 born 1961, and i
    // = 10 gives Kind10 born 1970.
    for (int i = 1; i <= 10; ++i)
        csv += QStringLiteral("Zehn,Kind%1,19%2-01-01,7000,Hof 10,Wil,Z,,,,1\n").arg(i, 2, 10, QChar(u'0')).arg(60 + i);
    writeFile(path(QStringLiteral("members.csv")), csv.toUtf8());
    // The import must succeed, or every later test would run on an empty club.
    auto r = cli({QStringLiteral("members"), QStringLiteral("import"), path(QStringLiteral("members.csv"))});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Each row is group code, fee and reduction percent. K's fee has a decimal comma and Z's a
    // point, so groups set must accept both forms.
    const QList<QStringList> fees = {{QStringLiteral("F"), QStringLiteral("100"), QStringLiteral("50")},
                                     {QStringLiteral("G"), QStringLiteral("1234"), QStringLiteral("0")},
                                     {QStringLiteral("K"), QStringLiteral("11,10"), QStringLiteral("25")},
                                     {QStringLiteral("Z"), QStringLiteral("10.45"), QStringLiteral("10")}};
    for (const QStringList &f : fees) {
        // One groups set call per group sets its fee and its reduction together.
        r = cli({QStringLiteral("groups"), QStringLiteral("set"), f[0], QStringLiteral("--fee"), f[1],
                 QStringLiteral("--reduction"), f[2]});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    }
}

QJsonObject TstFeesCli::feeList(const QStringList &extra)
{
    const auto r = cli(QStringList{QStringLiteral("fees"), QStringLiteral("list"), QStringLiteral("--collect-age"),
                                   QStringLiteral("18"), QStringLiteral("--json")}
                       + extra);
    // A failed run is only logged. Its stdout is still parsed and gives an empty object when it is
    // not JSON, so the caller's comparisons fail instead of this helper.
    if (r.exitCode != 0)
        qWarning("%s", qPrintable(r.err));
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

void TstFeesCli::feeListIsExactToTheCent()
{
    const QJsonObject list = feeList();
    QCOMPARE(list.value(QStringLiteral("currency")).toString(), QStringLiteral("USD"));
    // The fees worked out by hand: a reduced share is fee x (100 - reduction) / 100, rounded
    // half away from zero: 11.10 x 0.75 = 8.325 -> 8.33; 10.45 x 0.9 = 9.405 -> 9.41.
    const QHash<QString, qint64> expected = {
        {QStringLiteral("Berger Anna"), 10000}, {QStringLiteral("Berger Beat"), 5000},
        {QStringLiteral("Müller Jürg"), 11110}, {QStringLiteral("Gross Dieter"), 123400},
        {QStringLiteral("Klein Eva"), 1110},    {QStringLiteral("Klein Fritz"), 833},
        {QStringLiteral("Klein Gina"), 833},    {QStringLiteral("Ohne Otto"), 0},
        {QStringLiteral("Zehn Kind01"), 1045},
    };
    qint64 sum = 0;
    int persons = 0;
    // Walks every unit, which is a household or a single member, and checks each member's fee
    // against the hand-worked table.
    for (const QJsonValue &u : list.value(QStringLiteral("units")).toArray()) {
        qint64 unitSum = 0;
        const QJsonArray members = u.toObject().value(QStringLiteral("members")).toArray();
        for (const QJsonValue &m : members) {
            const QJsonObject o = m.toObject();
            const QString name = o.value(QStringLiteral("name")).toString();
            const qint64 cents = o.value(QStringLiteral("fee_cents")).toInteger();
            // A name missing from the table defaults to 941 for the nine further Zehns (10.45 x
            // 0.9 = 9.405, rounded to 9.41). Any other name defaults to -1, so an unexpected
            // member fails.
            const qint64 want = expected.value(name, name.startsWith(u"Zehn") ? 941 : -1);
            QVERIFY2(cents == want, qPrintable(name));
            // The text fee must match the cents. For example, 833 gives 8 and 33, so 8.33. The
            // cents are padded to two digits, so 1110 gives 11.10, not 11.1.
            QCOMPARE(o.value(QStringLiteral("fee")).toString(),
                     QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0')));
            unitSum += cents;
            ++persons;
        }
        // A unit's reported total must equal the sum of its members' cents. For the Kleins that is
        // 1110 + 833 + 833 = 2776.
        QCOMPARE(u.toObject().value(QStringLiteral("total_cents")).toInteger(), unitSum);
        sum += unitSum;
        // Households are one unit: the Kleins three, the Zehns ten.
        const QString first = members.first().toObject().value(QStringLiteral("name")).toString();
        // The first member's name identifies the household so its size can be checked.
        if (first.startsWith(u"Klein"))
            QCOMPARE(members.size(), 3);
        if (first.startsWith(u"Zehn"))
            QCOMPARE(members.size(), 10);
    }
    // Eight imported members plus ten Zehns make 18 persons. The member in F and K appears once,
    // with both fees in 11110 = 10000 + 1110.
    QCOMPARE(persons, 18);
    // 100 + 50 + 111.10 + 1234 + 27.76 + 0 + 10.45 + 9 x 9.41
    QCOMPARE(sum, qint64(10000 + 5000 + 11110 + 123400 + 2776 + 1045 + 9 * 941));
    // The list's own grand total, 161800 cents, must match the sum over all units.
    QCOMPARE(list.value(QStringLiteral("total_cents")).toInteger(), sum);
}

void TstFeesCli::billsPrintEachMemberOnce()
{
    writeFile(path(QStringLiteral("message.txt")), QByteArrayLiteral("Please pay within 30 days."));
    // Split by groups, Jürg Müller stands in F and in K; he still gets one bill.
    const QString pdf = path(QStringLiteral("bills.pdf"));
    // Choosing F, G and K with --split-groups leaves out the Zehns and the member without a group.
    // That gives four bills: the Bergers, Müller, Gross and the Kleins.
    auto r = cli({QStringLiteral("fees"), QStringLiteral("bills"), QStringLiteral("--collect-age"), QStringLiteral("18"),
                  QStringLiteral("--groups"), QStringLiteral("F,G,K"), QStringLiteral("--split-groups"),
                  QStringLiteral("--message-file"), path(QStringLiteral("message.txt")), QStringLiteral("--out"), pdf,
                  QStringLiteral("--json")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject out = QJsonDocument::fromJson(r.out.toUtf8()).object();
    QCOMPARE(out.value(QStringLiteral("bills")).toInt(), 4);
    // Each bill fills one page, so the page count matches the bill count reported in the JSON.
    QCOMPARE(zirmel::test::pdfPages(pdf), 4);
    int muellers = 0;
    for (int page = 1; page <= 4; ++page) {
        const QString text = zirmel::test::pdfText(pdf, page);
        QVERIFY(text.contains(QStringLiteral("Invoice for membership fees")));
        QVERIFY(text.contains(QStringLiteral("Please pay within 30 days.")));
        // The starred line is counted over all pages. This proves the member of F and K is printed
        // on one bill, not once per group.
        muellers += int(text.count(QStringLiteral("* Müller Jürg")));
        if (text.contains(QStringLiteral("Berger"))) {
            QVERIFY(text.contains(QStringLiteral("Anna, Beat Berger")));
            // Whole amounts print with .- instead of .00. Here 100 and 50 show as 100.- and 50.-,
            // and the household total as 150.-.
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\* Berger Anna\\s+F\\s+100\\.-"))));
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\* Berger Beat\\s+F\\s+50\\.-\\s+Total USD\\s+150\\.-"))));
        }
        if (text.contains(QStringLiteral("Gross")))
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("1,234\\.-\\s+Total USD\\s+1,234\\.-"))));
        if (text.contains(QStringLiteral("Klein")))
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("Total USD\\s+27\\.76"))));
    }
    QCOMPARE(muellers, 1);

    // Without a choice every member gets a bill, the one without fee with "-.--".
    r = cli({QStringLiteral("fees"), QStringLiteral("bills"), QStringLiteral("--collect-age"), QStringLiteral("18"),
             QStringLiteral("--out"), pdf, QStringLiteral("--json")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("bills")).toInt(), 6);
    bool ohne = false;
    for (int page = 1; page <= 6; ++page) {
        const QString text = zirmel::test::pdfText(pdf, page);
        if (text.contains(QStringLiteral("Ohne Otto"))) {
            ohne = true;
            // A zero fee prints as -.-- both on the member's line and in the total.
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("-\\.--\\s+Total USD\\s+-\\.--"))));
        }
    }
    // The member without a group must have had a page of their own.
    QVERIFY(ohne);
}

void TstFeesCli::listTotalsOneAndTwoGroups()
{
    const QString pdf = path(QStringLiteral("list.pdf"));
    // Writes the detailed PDF list for the given groups and returns the text of its first page. A
    // failed run is only logged, so the text checks fail instead.
    auto run = [&](const QString &groups) {
        const auto r = cli({QStringLiteral("fees"), QStringLiteral("list"), QStringLiteral("--collect-age"),
                            QStringLiteral("18"), QStringLiteral("--groups"), groups, QStringLiteral("--split-groups"),
                            QStringLiteral("--details"), QStringLiteral("--out"), pdf});
        if (r.exitCode != 0)
            qWarning("%s", qPrintable(r.err));
        return zirmel::test::pdfText(pdf, 1);
    };
    // One group: its subtotal, no grand total.
    QString text = run(QStringLiteral("G"));
    // G has only Gross, so its subtotal is his 1234, printed as 1,234.-.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Total\\s+1,234\\.-"))));
    QVERIFY(!text.contains(QStringLiteral("Grand total")));
    // Two groups: F is 150 + 111.10, K is 27.76 + 111.10; the grand total counts Jürg once.
    text = run(QStringLiteral("F,K"));
    // The household line carries the address and the sum of both Bergers, 100 + 50.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Berger Anna, Beat\\s+3000 Bern\\s+150\\.-"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\*\\s+Berger Beat\\s+F\\s+50\\.-"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Total\\s+261\\.10"))));
    // K's subtotal is 27.76 for the Kleins plus 111.10 for the member in both groups. He is listed
    // with his full fee in each group.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Total\\s+138\\.86"))));
    // The grand total is 150 + 111.10 + 27.76 = 288.86. It is not the sum of the subtotals, 261.10
    // + 138.86 = 399.96, because the shared member counts once.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Grand total:\\s+USD\\s+288\\.86"))));
    // The JSON list must agree with the PDF: 28886 cents in all, and group totals in the order F,
    // K.
    const QJsonObject json = feeList({QStringLiteral("--groups"), QStringLiteral("F,K"), QStringLiteral("--split-groups")});
    QCOMPARE(json.value(QStringLiteral("total_cents")).toInteger(), qint64(28886));
    const QJsonArray groups = json.value(QStringLiteral("groups")).toArray();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups.at(0).toObject().value(QStringLiteral("total_cents")).toInteger(), qint64(26110));
    QCOMPARE(groups.at(1).toObject().value(QStringLiteral("total_cents")).toInteger(), qint64(13886));
}

void TstFeesCli::amountsAndReductionsAreChecked_data()
{
    // Each row gives the extra groups set arguments, the expected exit code and F's fee as the
    // group list shows it afterwards.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("fee");
    // A decimal comma is accepted and shown with a point. A single decimal is padded to two.
    QTest::newRow("comma") << QStringList{QStringLiteral("--fee"), QStringLiteral("0,05")} << 0 << QStringLiteral("0.05");
    QTest::newRow("one decimal") << QStringList{QStringLiteral("--fee"), QStringLiteral("7.5")} << 0 << QStringLiteral("7.50");
    // An invalid value exits with 2 and leaves F's fee at the 100.00 that init set.
    QTest::newRow("no number") << QStringList{QStringLiteral("--fee"), QStringLiteral("zehn")} << 2 << QStringLiteral("100.00");
    // A third decimal is refused, not rounded.
    QTest::newRow("three decimals") << QStringList{QStringLiteral("--fee"), QStringLiteral("1.005")} << 2
                                    << QStringLiteral("100.00");
    QTest::newRow("negative") << QStringList{QStringLiteral("--fee"), QStringLiteral("-1")} << 2 << QStringLiteral("100.00");
    // A reduction above 100 percent is refused the same way.
    QTest::newRow("reduction 101") << QStringList{QStringLiteral("--reduction"), QStringLiteral("101")} << 2
                                   << QStringLiteral("100.00");
    // This row sets a group that does not exist. It exits with 1, not 2, which tells an unknown
    // group apart from a bad value.
    QTest::newRow("unknown group") << QStringList{QStringLiteral("--fee"), QStringLiteral("1")} << 1 << QStringLiteral("100.00");
}

void TstFeesCli::amountsAndReductionsAreChecked()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, fee);
    // The row's data tag picks the group: only the unknown-group row targets Q, and every other
    // row changes F.
    const QString group = QString::fromLatin1(QTest::currentDataTag()) == u"unknown group" ? QStringLiteral("Q")
                                                                                         : QStringLiteral("F");
    const auto r = cli(QStringList{QStringLiteral("groups"), QStringLiteral("set"), group} + args);
    QCOMPARE(r.exitCode, exitCode);
    // Whatever the outcome, F is read back from the JSON group list and is expected in first
    // place.
    const auto list = cli({QStringLiteral("groups"), QStringLiteral("list"), QStringLiteral("--json")});
    const QJsonArray groups = QJsonDocument::fromJson(list.out.toUtf8()).array();
    QCOMPARE(groups.at(0).toObject().value(QStringLiteral("CODE")).toString(), QStringLiteral("F"));
    QCOMPARE(groups.at(0).toObject().value(QStringLiteral("FEE")).toString(), fee);
    // The reduction stays 50 in every row. Rows that give only --fee leave it alone, and a refused
    // --reduction changes nothing.
    QCOMPARE(groups.at(0).toObject().value(QStringLiteral("REDUCTION")).toInt(), 50);
    // F has three members: the two Bergers and the member of F and K.
    QCOMPARE(groups.at(0).toObject().value(QStringLiteral("MEMBERS")).toInt(), 3);
}

void TstFeesCli::markAsksThenChangesAllOrNothing()
{
    // Marks group K as paid. K holds the three Kleins and the member of F and K, four in all.
    const QStringList mark = {QStringLiteral("fees"), QStringLiteral("mark"), QStringLiteral("--paid"), QStringLiteral("--groups"),
                              QStringLiteral("K"), QStringLiteral("--json")};
    // Without --yes: the count, exit 1, nothing written.
    auto r = cli(mark);
    // Without --yes the command only reports the match count and exits with 1.
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("matched")).toInt(), 4);
    // Nothing was written, so the unpaid list still totals the full 161800 cents.
    QCOMPARE(feeList({QStringLiteral("--only-unpaid")}).value(QStringLiteral("total_cents")).toInteger(), qint64(161800));

    // A write that fails half-way leaves every flag as it was.
    execSql(QStringLiteral("create trigger STOPIT before update on MEMBERS when new.FIRSTNAME = 'Jürg' "
                           "begin select raise(abort, 'refused'); end"));
    r = cli(mark + QStringList{QStringLiteral("--yes")});
    // With --yes the write is tried, and it fails with exit code 1 because of the trigger.
    QCOMPARE(r.exitCode, 1);
    // Every member in the full list must still be unpaid, so no row of the group was left changed
    // by the failed run.
    for (const QJsonValue &u : feeList().value(QStringLiteral("units")).toArray())
        for (const QJsonValue &m : u.toObject().value(QStringLiteral("members")).toArray())
            QVERIFY(!m.toObject().value(QStringLiteral("paid")).toBool());
    // The trigger is dropped so the next run can succeed.
    execSql(QStringLiteral("drop trigger STOPIT"));

    r = cli(mark + QStringList{QStringLiteral("--yes")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject count = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // Four matched and four changed, since none of them was paid before.
    QCOMPARE(count.value(QStringLiteral("matched")).toInt(), 4);
    QCOMPARE(count.value(QStringLiteral("changed")).toInt(), 4);
    // The group's members are gone from the unpaid list; Jürg's F fee goes with him.
    const QJsonObject unpaid = feeList({QStringLiteral("--only-unpaid"), QStringLiteral("--groups"), QStringLiteral("K"),
                                        QStringLiteral("--split-groups")});
    // Split by K with only unpaid members, no unit is left and the total is 0.
    QCOMPARE(unpaid.value(QStringLiteral("units")).toArray().size(), 0);
    QCOMPARE(unpaid.value(QStringLiteral("total_cents")).toInteger(), qint64(0));
    // An unknown group changes nothing.
    r = cli({QStringLiteral("fees"), QStringLiteral("mark"), QStringLiteral("--unpaid"), QStringLiteral("--groups"),
             QStringLiteral("XY"), QStringLiteral("--yes")});
    // An unknown group with --unpaid exits with 1.
    QCOMPARE(r.exitCode, 1);
    // The unpaid total is 161800 less 11110 and 2776, that is 147914. This shows the failed run
    // reset no paid flag.
    QCOMPARE(feeList({QStringLiteral("--only-unpaid")}).value(QStringLiteral("total_cents")).toInteger(),
             qint64(161800 - 11110 - 2776));
}

void TstFeesCli::textExport()
{
    const QString file = path(QStringLiteral("all.txt"));
    // Exports all fields of every member as tab-separated text. Stdout carries only the record
    // count.
    auto r = cli({QStringLiteral("members"), QStringLiteral("export"), QStringLiteral("all"), QStringLiteral("--out"), file});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out.trimmed(), QStringLiteral("18"));
    const QByteArray bytes = zirmel::test::readFile(file);
    // Lines end in CR LF. Splitting on that and skipping empty parts drops the final line end.
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header line plus one line for each of the 18 members.
    QCOMPARE(lines.size(), 19);
    const QStringList header = lines.first().split(u'\t');
    // There are 41 columns, and the NOTES field is not among them.
    QCOMPARE(header.size(), 41);
    QVERIFY(!header.contains(QStringLiteral("NOTES")));
    QVERIFY(header.contains(QStringLiteral("BIRTHDAYINYEAR")));     // whole in the text header
    // Every line, the header included, must have the header's width.
    for (const QString &line : lines)
        QCOMPARE(line.split(u'\t').size(), 41);     // the tab inside FREE1 became a blank
    const QString anna = lines.filter(QStringLiteral("Anna")).value(0);
    const QStringList cells = anna.split(u'\t');
    // Cells are looked up through the header's column index, so the checks do not depend on column
    // order.
    QCOMPARE(cells.at(header.indexOf(QStringLiteral("FREE1"))), QStringLiteral("a b"));
    QVERIFY(cells.at(header.indexOf(QStringLiteral("BIRTHDATE"))).contains(QStringLiteral("1980")));
    // An unset exit date gives an empty cell.
    QCOMPARE(cells.at(header.indexOf(QStringLiteral("EXITDATE"))), QString());
    // The umlauts are written as UTF-8 bytes.
    QVERIFY(bytes.contains(QStringLiteral("Müller\tJürg").toUtf8()));
    // 1935 and 2035 stay apart.
    QVERIFY(lines.filter(QStringLiteral("Jürg")).value(0).contains(QStringLiteral("1935")));
    QVERIFY(lines.filter(QStringLiteral("Otto")).value(0).contains(QStringLiteral("2035")));

    // An existing file needs --force and stays as it was without it.
    writeFile(file, QByteArrayLiteral("old"));
    // The address export onto an existing file without --force fails with 1 and leaves the file
    // untouched.
    r = cli({QStringLiteral("members"), QStringLiteral("export"), QStringLiteral("address"), QStringLiteral("--out"), file});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(zirmel::test::readFile(file), QByteArrayLiteral("old"));
    r = cli({QStringLiteral("members"), QStringLiteral("export"), QStringLiteral("address"), QStringLiteral("--collect-age"),
             QStringLiteral("18"), QStringLiteral("--out"), file, QStringLiteral("--force")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QStringList addresses = QString::fromUtf8(zirmel::test::readFile(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The address export has five address columns.
    QCOMPARE(addresses.first(), QStringLiteral("ADDRESS1\tADDRESS2\tADDRESS3\tADDRESS4\tADDRESS5"));
    // Households are one record each: the Bergers, Müller, Gross, the Kleins, Ohne, the Zehns.
    QCOMPARE(addresses.size(), 1 + 6);
    // The household record lists the first names before the shared last name, then street and
    // place, then two empty columns.
    QVERIFY(addresses.contains(QStringLiteral("Eva, Fritz, Gina Klein\tRing 4\t5000 Olten\t\t")));

    // A folder that cannot be written: G/78 with the name, nothing written.
    const QString locked = path(QStringLiteral("locked"));
    QDir().mkpath(locked);
    // The owner keeps only read and search rights on the folder. A user who can write anyway makes
    // the test skip.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(locked).isWritable())
        QSKIP("running as a user who can write everywhere");
    r = cli({QStringLiteral("members"), QStringLiteral("export"), QStringLiteral("all"), QStringLiteral("--out"),
             locked + QStringLiteral("/x.txt")});
    // Write permission is given back before the checks, because a failing QCOMPARE returns at once
    // and the temporary folder must still be removable.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(r.exitCode, 1);
    // The error output carries the program's fixed message.
    QVERIFY(r.err.contains(QStringLiteral("The file cannot be written.")));
}

QJsonObject TstFeesCli::readDbf(const QString &file)
{
    // The script opens the file as cp1252 with strict decoding, so any byte that does not decode
    // makes the script fail. Dates become ISO strings so they survive JSON. ldid is the raw byte
    // at offset 29 of the file.
    const QString script = QStringLiteral(
        "import dbfread, json, sys, datetime\n"
        "t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')\n"
        "def v(x):\n"
        "    return x.isoformat() if isinstance(x, datetime.date) else x\n"
        "print(json.dumps({'fields': [[f.name, f.type, f.length] for f in t.fields],\n"
        "                  'records': [{k: v(x) for k, x in r.items()} for r in t],\n"
        "                  'ldid': open(sys.argv[1], 'rb').read()[29]}))\n");
    QProcess p;
    // Python is called by its full path, with the script passed through -c and the file as its
    // first argument.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file});
    // Waits up to 60 seconds. A timeout or a script error logs stderr and returns an empty object,
    // which makes the caller's comparisons fail.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

void TstFeesCli::dBaseExport()
{
    // The test is skipped when python3 cannot import dbfread.
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import dbfread")}) != 0)
        QSKIP("python3-dbfread is not installed");
    const QString file = path(QStringLiteral("all.dbf"));
    // These are the same arguments as the text export except the output name. The .dbf name alone
    // makes the program write dBase.
    const auto r = cli({QStringLiteral("members"), QStringLiteral("export"), QStringLiteral("all"), QStringLiteral("--out"), file});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject dbf = readDbf(file);
    // The header byte that the script read must hold 0x57.
    QCOMPARE(dbf.value(QStringLiteral("ldid")).toInt(), 0x57);
    // Fields are keyed by name, so 41 distinct keys shows that the shortened names do not collide.
    QHash<QString, QJsonArray> fields;
    for (const QJsonValue &f : dbf.value(QStringLiteral("fields")).toArray())
        fields.insert(f.toArray().at(0).toString(), f.toArray());
    QCOMPARE(fields.size(), 41);
    // Each entry gives name, dBase type letter and length. dBase field names are at most ten
    // characters, so BIRTHDAYINYEAR from the text header appears as BIRTHDAYIN.
    const struct
    {
        const char *name;
        const char *type;
        int length;
    } want[] = {{"MEMBERSID", "N", 11}, {"LASTNAME", "C", 60}, {"BIRTHDATE", "D", 8}, {"BIRTHDAYIN", "N", 6},
                {"ADDRESSNAT", "C", 3}, {"EMAIL", "C", 60},    {"ACTIVE", "L", 1},    {"INITIAL", "C", 254}};
    for (const auto &w : want) {
        const QJsonArray f = fields.value(QString::fromLatin1(w.name));
        QVERIFY2(!f.isEmpty(), w.name);
        QCOMPARE(f.at(1).toString(), QString::fromLatin1(w.type));
        QCOMPARE(f.at(2).toInt(), w.length);
    }
    const QJsonArray records = dbf.value(QStringLiteral("records")).toArray();
    // One record per member, as in the text export.
    QCOMPARE(records.size(), 18);
    bool seen = false;
    for (const QJsonValue &rec : records) {
        const QJsonObject o = rec.toObject();
        if (o.value(QStringLiteral("FIRSTNAME")).toString() == u"Jürg") {
            seen = true;
            QCOMPARE(o.value(QStringLiteral("LASTNAME")).toString(), QStringLiteral("Müller"));
            // Dates come back as ISO strings through the script. 1935 must not come back as 2035.
            QCOMPARE(o.value(QStringLiteral("BIRTHDATE")).toString(), QStringLiteral("1935-06-07"));
            QCOMPARE(o.value(QStringLiteral("ENTRYDATE")).toString(), QStringLiteral("2014-03-01"));
            // An empty exit date reads back as null.
            QVERIFY(o.value(QStringLiteral("EXITDATE")).isNull());
            QCOMPARE(o.value(QStringLiteral("ACTIVE")).toBool(), true);
            QCOMPARE(o.value(QStringLiteral("FEEPAYED")).toBool(), false);
            // The group codes are kept as one space-separated string.
            QCOMPARE(o.value(QStringLiteral("GROUPS")).toString(), QStringLiteral("F K"));
        }
        if (o.value(QStringLiteral("FIRSTNAME")).toString() == u"Anna")
            QCOMPARE(o.value(QStringLiteral("EMAIL")).toString(), QStringLiteral("anna@example.org"));
    }
    QVERIFY(seen);
}

void TstFeesCli::feeExportOfALargeHousehold()
{
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import dbfread")}) != 0)
        QSKIP("python3-dbfread is not installed");
    const QString file = path(QStringLiteral("fee.dbf"));
    // The fee export of group Z alone. The ten Zehns make a single household record.
    const auto r = cli({QStringLiteral("members"), QStringLiteral("export"), QStringLiteral("fee"), QStringLiteral("--collect-age"),
                        QStringLiteral("18"), QStringLiteral("--groups"), QStringLiteral("Z"), QStringLiteral("--out"), file});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject dbf = readDbf(file);
    // The record has 39 fields, a different set from the 41 of the all export.
    QCOMPARE(dbf.value(QStringLiteral("fields")).toArray().size(), 39);
    const QJsonArray records = dbf.value(QStringLiteral("records")).toArray();
    QCOMPARE(records.size(), 1);
    const QJsonObject zehn = records.first().toObject();
    // ADDRESS1 holds all ten first names, then the shared last name, in one field.
    QCOMPARE(zehn.value(QStringLiteral("ADDRESS1")).toString(),
             QStringLiteral("Kind01, Kind02, Kind03, Kind04, Kind05, Kind06, Kind07, Kind08, Kind09, Kind10 Zehn"));
    // Members are numbered NAME1 to NAME9, each with FEE and GROUPS columns. The first pays the
    // full 10.45 and the ninth the reduced 9.41.
    QCOMPARE(zehn.value(QStringLiteral("NAME1")).toString(), QStringLiteral("Zehn Kind01"));
    QCOMPARE(zehn.value(QStringLiteral("FEE1")).toString(), QStringLiteral("10.45"));
    QCOMPARE(zehn.value(QStringLiteral("NAME9")).toString(), QStringLiteral("Zehn Kind09"));
    QCOMPARE(zehn.value(QStringLiteral("FEE9")).toString(), QStringLiteral("9.41"));
    QCOMPARE(zehn.value(QStringLiteral("GROUPS9")).toString(), QStringLiteral("Z"));
    // The tenth member has no column, but counts in the total: 10.45 + 9 x 9.41.
    QCOMPARE(zehn.value(QStringLiteral("TOTAL")).toString(), QStringLiteral("95.14"));
}

void TstFeesCli::shortLettersAndAttendance()
{
    QString text;
    // Builds an 80-line letter with numbered lines, so cut-off text can be detected.
    for (int i = 1; i <= 80; ++i)
        text += QStringLiteral("Line %1\n").arg(i);
    writeFile(path(QStringLiteral("letter.txt")), text.toUtf8());
    const QString pdf = path(QStringLiteral("letters.pdf"));
    // --half prints each letter on a half sheet. The groups G, K and F give four recipients.
    auto r = cli({QStringLiteral("members"), QStringLiteral("print"), QStringLiteral("letters"), QStringLiteral("--text-file"),
                  path(QStringLiteral("letter.txt")), QStringLiteral("--half"), QStringLiteral("--groups"), QStringLiteral("G,K,F"),
                  QStringLiteral("--collect-age"), QStringLiteral("18"), QStringLiteral("--out"), pdf});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Four letters (the Bergers, Müller, Gross, the Kleins) two a sheet.
    QCOMPARE(zirmel::test::pdfPages(pdf), 2);
    const QString first = zirmel::test::pdfText(pdf, 1);
    QCOMPARE(first.count(QStringLiteral("Short letter to ")), 2);
    // A half sheet holds far fewer than 80 lines: the text is cut on both halves.
    QCOMPARE(first.count(QRegularExpression(QStringLiteral("\\bLine 1\\b"))), 2);
    QVERIFY(!first.contains(QStringLiteral("Line 80")));

    // March 2026 starts on a Sunday: 1 .. 31, then 1, 2, 3.
    const QString sheet = path(QStringLiteral("attendance.pdf"));
    // Prints the attendance sheet for March 2026 with a title.
    r = cli({QStringLiteral("members"), QStringLiteral("print"), QStringLiteral("attendance"), QStringLiteral("--month"),
             QStringLiteral("2026-03"), QStringLiteral("--title"), QStringLiteral("Training"), QStringLiteral("--out"), sheet});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString att = zirmel::test::pdfText(sheet, 1);
    QVERIFY(att.contains(QStringLiteral("Attendance list March 2026")));
    QVERIFY(att.contains(QStringLiteral("Training")));
    // The day numbers must run across the month's end in one unbroken sequence.
    QVERIFY(att.contains(QRegularExpression(QStringLiteral("29\\s+30\\s+31\\s+1\\s+2\\s+3"))));
    r = cli({QStringLiteral("members"), QStringLiteral("print"), QStringLiteral("attendance"), QStringLiteral("--month"),
             QStringLiteral("2026-13"), QStringLiteral("--out"), sheet});
    // Month 13 is refused with exit code 2, as the invalid fee values were.
    QCOMPARE(r.exitCode, 2);
}

void TstFeesCli::anniversaries()
{
    // Runs the anniversary list for base year 2024 and the given --years value. It joins
    // NAME/YEARS pairs with commas, in output order.
    auto rows = [&](const QString &years) {
        const auto r = cli({QStringLiteral("members"), QStringLiteral("print"), QStringLiteral("anniversary"),
                            QStringLiteral("--base-year"), QStringLiteral("2024"), QStringLiteral("--years"), years,
                            QStringLiteral("--json")});
        QStringList names;
        for (const QJsonValue &v : QJsonDocument::fromJson(r.out.toUtf8()).array())
            names << v.toObject().value(QStringLiteral("NAME")).toString() + u'/'
                    + QString::number(v.toObject().value(QStringLiteral("YEARS")).toInt());
        return names.join(u',');
    };
    // Anna joined 1999 (25 years), Beat 2024 (0), Jürg 2014 (10); the others have no entry date.
    QCOMPARE(rows(QStringLiteral("X2")), QStringLiteral("Berger Anna/25,Müller Jürg/10"));
    QCOMPARE(rows(QStringLiteral("X4")), QStringLiteral("Berger Anna/25"));
    QCOMPARE(rows(QStringLiteral("X3")), QStringLiteral("Müller Jürg/10"));
    QCOMPARE(rows(QStringLiteral("X1")), QStringLiteral("Berger Beat/0"));
    // A comma list can mix a selector with plain year counts. The rows then come out sorted by
    // name.
    QCOMPARE(rows(QStringLiteral("X1,10,25")), QStringLiteral("Berger Anna/25,Berger Beat/0,Müller Jürg/10"));
}

void TstFeesCli::registrations()
{
    // Sets registration marks for group K without asking, with JSON output.
    const QStringList set = {QStringLiteral("registrations"), QStringLiteral("mark"), QStringLiteral("--set"),
                             QStringLiteral("--groups"), QStringLiteral("K"), QStringLiteral("--yes"), QStringLiteral("--json")};
    auto r = cli(set);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Setting the same marks a second time must also succeed.
    r = cli(set);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Clearing for members without a row creates none.
    r = cli({QStringLiteral("registrations"), QStringLiteral("mark"), QStringLiteral("--clear"), QStringLiteral("--groups"),
             QStringLiteral("G"), QStringLiteral("--yes")});
    // The list below proves the clear run for G added no row.
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = cli({QStringLiteral("registrations"), QStringLiteral("list"), QStringLiteral("--json")});
    const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
    QStringList names;
    for (const QJsonValue &v : rows) {
        names << v.toObject().value(QStringLiteral("name")).toString();
        // Rows created by marking carry no valid-until date.
        QCOMPARE(v.toObject().value(QStringLiteral("valid_until")).toString(), QString());
    }
    // K's four members appear in name order, once each despite the two set runs, and nothing
    // appears for G.
    QCOMPARE(names, QStringList({QStringLiteral("Klein Eva"), QStringLiteral("Klein Fritz"), QStringLiteral("Klein Gina"),
                                 QStringLiteral("Müller Jürg")}));
    // An unknown body: its message, nothing written.
    r = cli({QStringLiteral("registrations"), QStringLiteral("mark"), QStringLiteral("--set"), QStringLiteral("--groups"),
             QStringLiteral("G"), QStringLiteral("--body"), QStringLiteral("NOPE"), QStringLiteral("--yes")});
    // --body names a body that does not exist. The run fails with 1 and the message names it.
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.err.contains(QStringLiteral("NOPE")));

    const QString ktf = path(QStringLiteral("renew.ktf"));
    // Exports the marked persons to a .ktf file, which the program's lenex check must then read.
    r = cli({QStringLiteral("registrations"), QStringLiteral("export"), QStringLiteral("--out"), ktf});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = cli({QStringLiteral("lenex"), QStringLiteral("check"), ktf, QStringLiteral("--json")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject check = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The checked file holds the four marked persons.
    QCOMPARE(check.value(QStringLiteral("counts")).toObject().value(QStringLiteral("persons")).toInt(), 4);
    r = cli({QStringLiteral("registrations"), QStringLiteral("export"), QStringLiteral("--out"), ktf});
    // A second export onto the same file fails with 1, since the file exists and --force is not
    // given.
    QCOMPARE(r.exitCode, 1);

    // Cleared again: no body has marks, so the list prints no heading.
    r = cli({QStringLiteral("registrations"), QStringLiteral("mark"), QStringLiteral("--clear"), QStringLiteral("--groups"),
             QString(), QStringLiteral("--yes")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString pdf = path(QStringLiteral("renew.pdf"));
    r = cli({QStringLiteral("registrations"), QStringLiteral("list"), QStringLiteral("--out"), pdf});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QString text = zirmel::test::pdfText(pdf, 1);
    QVERIFY(text.contains(QStringLiteral("Registrations to renew")));
    QVERIFY(!text.contains(QStringLiteral("Klein")));
    // No line may consist of the bare heading Registration. The multiline option lets ^ and $
    // match at each line.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("^\\s*Registration\\s*$"), QRegularExpression::MultilineOption)));
}

void TstFeesCli::groupPagesAndHtmlData()
{
    // A code from another program's data that is no plain file name, and names with markup.
    execSql(QStringLiteral("insert into GROUPS (GROUPSID, NAME, SORTCODE, MEMBERFEE, MEMBERFEE2) "
                           "values ('A/B', 'Gruppe <A&B>', 9, 20, 0)"));
    // The member without a group moves into A/B and gets a first name containing markup.
    execSql(QStringLiteral("update MEMBERS set GROUPS = 'A/B', FIRSTNAME = '<Emil> & Co' where FIRSTNAME = 'Otto'"));
    const QString web = path(QStringLiteral("web"));
    // --page-per-group with --multi writes one HTML page per group into the web folder.
    const auto r = cli({QStringLiteral("fees"), QStringLiteral("list"), QStringLiteral("--groups"), QStringLiteral("A/B,G"),
                        QStringLiteral("--page-per-group"), QStringLiteral("--multi"), QStringLiteral("--out"), web});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The slash becomes an underscore in the file name.
    QVERIFY(QFileInfo::exists(web + QStringLiteral("/group_A_B.htm")));
    QVERIFY(QFileInfo::exists(web + QStringLiteral("/group_G.htm")));
    // No file or folder named group_A is made from the part before the slash.
    QVERIFY(!QFileInfo::exists(web + QStringLiteral("/group_A")));
    const QByteArray page = zirmel::test::readFile(web + QStringLiteral("/group_A_B.htm"));
    // The member name and the group name are HTML-escaped, and the raw markup never appears.
    QVERIFY(page.contains("&lt;Emil&gt; &amp; Co"));
    QVERIFY(page.contains("Gruppe &lt;A&amp;B&gt;"));
    QVERIFY(!page.contains("<Emil>"));
}

void TstFeesCli::notesOfChosenCategories()
{
    // Notes are lines separated by CR LF, and a line starting with @ opens a category. Gross gets
    // Training and Privat, and Eva only Privat.
    execSql(QStringLiteral("update MEMBERS set NOTES = '@Training' || char(13, 10) || 'Mo und Mi' || char(13, 10) || "
                           "'@Privat' || char(13, 10) || 'Geheimnis' where FIRSTNAME = 'Dieter'"));
    execSql(QStringLiteral("update MEMBERS set NOTES = '@Privat' || char(13, 10) || 'Nur privat' where FIRSTNAME = 'Eva'"));
    const QString pdf = path(QStringLiteral("notes.pdf"));
    // Categories are given as a semicolon list. Arzt matches no note at all.
    auto r = cli({QStringLiteral("members"), QStringLiteral("print"), QStringLiteral("notes"), QStringLiteral("--categories"),
                  QStringLiteral("Training;Arzt"), QStringLiteral("--out"), pdf});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QString text = zirmel::test::pdfText(pdf, 1);
    // The page heading repeats the chosen categories.
    QVERIFY(text.contains(QStringLiteral("Notes - categories: Training;Arzt")));
    QVERIFY(text.contains(QStringLiteral("Gross Dieter")));
    QVERIFY(text.contains(QStringLiteral("Mo und Mi")));
    // Only lines of the chosen categories are printed: the Training line appears and the Privat
    // line does not.
    QVERIFY(!text.contains(QStringLiteral("Geheimnis")));
    QVERIFY(!text.contains(QStringLiteral("Klein")));      // only a category not asked for
    // Without categories every member with notes, with all their lines.
    r = cli({QStringLiteral("members"), QStringLiteral("print"), QStringLiteral("notes"), QStringLiteral("--out"), pdf});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    text = zirmel::test::pdfText(pdf, 1);
    QVERIFY(text.contains(QStringLiteral("Geheimnis")));
    QVERIFY(text.contains(QStringLiteral("Nur privat")));
    // Members without notes, such as the Bergers, stay out.
    QVERIFY(!text.contains(QStringLiteral("Berger")));
}

// Runs the tests on a core application without a GUI. The moc include supplies the meta-object
// code for the Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TstFeesCli)
#include "tst_feescli.moc"
