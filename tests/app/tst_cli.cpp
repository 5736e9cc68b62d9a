// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/testsupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using zirmel::test::runCli;

// The command line as others call it: options, exit codes, where the output goes.
class TstCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void calls_data();
    void calls();
    void messagesFollowLang_data();
    void messagesFollowLang();
    void settingsRoundTrip();
    void settingsNamesThatCannotBeReadBack_data();
    void settingsNamesThatCannotBeReadBack();
    void settingsUnreadableFileIsLeftAlone();
    void parallelSetsKeepEveryKey();

private:
    // The file where the command line keeps its settings under the XDG_CONFIG_HOME set in
    // initTestCase; settingsRoundTrip checks that "settings path" prints exactly this.
    QString settingsFile() const { return m_config.filePath(QStringLiteral("zirmel/zirmel.INI")); }

    // One temporary folder for the whole test object, removed when the object is destroyed; init
    // empties its settings file before each test function.
    QTemporaryDir m_config;
};

// Must be set before the first runCli; qputenv changes this process's environment, which a
// QProcess started without its own environment inherits.
void TstCli::initTestCase()
{
    // The settings file of every run below.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void TstCli::init()
{
    // Removing a file that does not exist just fails quietly, so the first test starts the same
    // way as every later one: with no settings file.
    QFile::remove(settingsFile());
}

void TstCli::calls_data()
{
    // out must start stdout and err must occur in stderr; an empty string meets either check, so
    // those rows test only the other stream and the exit code.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");   // start of stdout
    QTest::addColumn<QString>("err");   // part of stderr
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("Zirmel 2026.1\n")
                             << QString();
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Usage: zirmel-cli")
                          << QString();
    // Usage errors (no command, unknown command or option, bad language, missing argument) exit
    // with 2; successful calls exit with 0.
    QTest::newRow("no command") << QStringList{} << 2 << QString() << QStringLiteral("no command given");
    QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2 << QString()
                                     << QStringLiteral("unknown command: frobnicate");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--frob")} << 2 << QString()
                                    << QStringLiteral("unknown option: --frob");
    QTest::newRow("command help") << QStringList{QStringLiteral("text"), QStringLiteral("--help")} << 0
                                  << QStringLiteral("Usage: zirmel-cli [--lang de|us] text") << QString();
    QTest::newRow("text") << QStringList{QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("text"),
                                         QStringLiteral("S"), QStringLiteral("3"), QStringLiteral("2")}
                          << 0 << QStringLiteral("Damen\n") << QString();
    // The language option as one argument with =, against the two-argument form in the row before.
    QTest::newRow("text in English") << QStringList{QStringLiteral("--lang=us"), QStringLiteral("text"),
                                                    QStringLiteral("G"), QStringLiteral("149"), QStringLiteral("4")}
                                     << 0 << QStringLiteral("English (US)\n") << QString();
    QTest::newRow("bad language") << QStringList{QStringLiteral("--lang"), QStringLiteral("xx"),
                                                 QStringLiteral("text"), QStringLiteral("G"), QStringLiteral("1")}
                                  << 2 << QString() << QStringLiteral("unknown language: xx");
    QTest::newRow("text without entry") << QStringList{QStringLiteral("text"), QStringLiteral("G")} << 2 << QString()
                                        << QStringLiteral("missing argument");
}

// Beyond the table's columns, every failing call must leave stdout empty, so errors go only to
// stderr.
void TstCli::calls()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const auto run = runCli(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.startsWith(out), qPrintable(run.out));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    if (exitCode != 0)
        QVERIFY(run.out.isEmpty());
}

void TstCli::messagesFollowLang_data()
{
    // The command line speaks English unless --lang names a language; @ stands for a file
    // in a fresh folder.
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    // @ becomes a path in a fresh temporary folder, so the database named by --db never exists and
    // check fails with exit code 1.
    const QStringList missing{QStringLiteral("--db"), QStringLiteral("@"), QStringLiteral("check")};
    QTest::newRow("missing database") << QString() << missing << 1 << QStringLiteral("The database file does not exist: @");
    QTest::newRow("missing database, de") << "de" << missing << 1 << QStringLiteral("Die Datenbankdatei existiert nicht: @");
    QTest::newRow("missing database, us") << "us" << missing << 1 << QStringLiteral("The database file does not exist: @");
    const QStringList unknown{QStringLiteral("frobnicate")};
    QTest::newRow("unknown command, de") << "de" << unknown << 2 << QStringLiteral("Unbekannter Befehl: frobnicate");
    QTest::newRow("unknown command, us") << "us" << unknown << 2 << QStringLiteral("unknown command: frobnicate");
    QTest::newRow("needs --db, de") << "de" << QStringList{QStringLiteral("check")} << 2
                                    << QStringLiteral("Dieser Befehl braucht --db DATEI");
    QTest::newRow("needs --db") << QString() << QStringList{QStringLiteral("check")} << 2
                                << QStringLiteral("this command needs --db FILE");
    QTest::newRow("option value, de") << "de" << QStringList{QStringLiteral("check"), QStringLiteral("--frob")} << 2
                                      << QStringLiteral("Unbekannte Option: --frob");
    // A successful init must also report on stderr, since the err column is matched against stderr
    // alone.
    QTest::newRow("created, de") << "de" << QStringList{QStringLiteral("init"), QStringLiteral("@")} << 0
                                 << QStringLiteral("@ angelegt (Struktur 2003.E)");
    QTest::newRow("created") << QString() << QStringList{QStringLiteral("init"), QStringLiteral("@")} << 0
                             << QStringLiteral("Created @ (structure 2003.E)");
}

void TstCli::messagesFollowLang()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    // A fresh folder per row keeps the rows apart: init finds no club.db, and check always misses
    // it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("club.db"));
    // Replaces every @ inside each argument, not only arguments that are exactly @.
    args.replaceInStrings(QStringLiteral("@"), file);
    // Prepended so the language option comes before the command; an empty lang leaves the default
    // English.
    if (!lang.isEmpty())
        args.prepend(QStringLiteral("--lang=") + lang);
    const auto run = runCli(args);
    QCOMPARE(run.exitCode, exitCode);
    // The expected message gets the same path, so it matches what the command line printed.
    QVERIFY2(run.err.contains(QString(err).replace(u'@', file)), qPrintable(run.err));
}

// Checks where the settings go, then stores one plain and one awkward value and compares the file
// byte for byte before reading both back.
void TstCli::settingsRoundTrip()
{
    const auto path = runCli({QStringLiteral("settings"), QStringLiteral("path")});
    QCOMPARE(path.out, settingsFile() + u'\n');
    QCOMPARE(runCli({QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("Config"),
                     QStringLiteral("ECurrency"), QStringLiteral("CHF")})
                 .exitCode,
             0);
    // A value with surrounding blanks, =, ; and brackets is written in quotes, as the file
    // comparison below shows, and is read back unchanged.
    QCOMPARE(runCli({QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("Special"),
                     QStringLiteral("Homepage"), QStringLiteral(" a=b; [x] ")})
                 .exitCode,
             0);
    // Config comes before Special, in the order the two were set, each key under its own section
    // header.
    QCOMPARE(zirmel::test::readFile(settingsFile()), QByteArray("[Config]\nECurrency=CHF\n[Special]\nHomepage=\" a=b; [x] \"\n"));
    // Names compare without regard to case; a value comes back as it was given.
    QCOMPARE(runCli({QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("CONFIG"),
                     QStringLiteral("ecurrency")})
                 .out,
             QStringLiteral("CHF\n"));
    QCOMPARE(runCli({QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("Special"),
                     QStringLiteral("Homepage")})
                 .out,
             QStringLiteral(" a=b; [x] \n"));
    // A known key that is not stored gives its default; an unknown one is an error.
    QCOMPARE(runCli({QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("Config"),
                     QStringLiteral("ELongDate")})
                 .out,
             QStringLiteral("d. mmmm yyyy\n"));
    // Nothing is not a known key and was never stored, so get fails with exit code 1.
    const auto unknown = runCli({QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("Config"),
                                 QStringLiteral("Nothing")});
    QCOMPARE(unknown.exitCode, 1);
    QVERIFY(unknown.err.contains(QStringLiteral("is not set")));
    const auto list = runCli({QStringLiteral("settings"), QStringLiteral("list")});
    QCOMPARE(list.exitCode, 0);
    // The leading line break shows this is not the first line of the list; the line carries
    // section, key and the stored CHF, followed by one more field.
    QVERIFY2(list.out.contains(QStringLiteral("\nConfig,ECurrency,CHF,USD\n")), qPrintable(list.out));
}

// Each row is a section or key name that set must refuse, with a piece of the error it should
// print.
void TstCli::settingsNamesThatCannotBeReadBack_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("err");
    QTest::newRow("equals sign in a key") << "Config" << "a=b" << "the key name \"a=b\" holds \"=\"";
    QTest::newRow("semicolon in a key") << "Config" << "a;b" << "holds \";\"";
    QTest::newRow("bracket in a key") << "Config" << "[Windows]" << "holds \"[\"";
    QTest::newRow("bracket in a section") << "Config]" << "k" << "the section name \"Config]\" holds \"]\"";
    QTest::newRow("line break in a key") << "Config" << "k\nEZmMdbFile" << "line break";
    QTest::newRow("line break in a section") << "Config\r\n[Windows" << "k" << "line break";
    QTest::newRow("leading blank") << "Config" << " k" << "blank";
    QTest::newRow("trailing blank") << "Config " << "k" << "blank";
    QTest::newRow("empty key") << "Config" << "" << "empty";
}

// Each name is refused with exit code 2, and the file keeps its exact bytes, not even rewritten in
// the same form.
void TstCli::settingsNamesThatCannotBeReadBack()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, err);
    // A file with content, so that a rewrite of any kind would show in the comparison at the end.
    zirmel::test::writeFile(settingsFile(), "[Config]\nECurrency=CHF\n");
    const auto run = runCli({QStringLiteral("settings"), QStringLiteral("set"), section, key, QStringLiteral("v")});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    QCOMPARE(zirmel::test::readFile(settingsFile()), QByteArray("[Config]\nECurrency=CHF\n"));
}

void TstCli::settingsUnreadableFileIsLeftAlone()
{
    // Valid text followed by 16 zero bytes and two control bytes, which the command line must
    // treat as not a text file.
    const QByteArray bytes = QByteArray("[Config]\nECurrency=CHF\n") + QByteArray(16, '\0') + "\x01\x02";
    zirmel::test::writeFile(settingsFile(), bytes);
    const QList<QStringList> calls = {
        {QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("Config"), QStringLiteral("ECurrency")},
        {QStringLiteral("settings"), QStringLiteral("get"), QStringLiteral("Config"), QStringLiteral("ELongDate")},
        {QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("Config"), QStringLiteral("ECurrency"),
         QStringLiteral("EUR")},
        {QStringLiteral("settings"), QStringLiteral("list")},
    };
    // Every get, set and list on that file fails with exit code 1, writes nothing to stdout and
    // names the file in its error, even the get of ELongDate, which otherwise gives a default.
    for (const QStringList &args : calls) {
        const auto run = runCli(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains(settingsFile() + QStringLiteral(": the file cannot be read (not a text file")),
                 qPrintable(run.err));
    }
    // The set above left the file exactly as it was.
    QCOMPARE(zirmel::test::readFile(settingsFile()), bytes);
    // Where the file is can still be asked.
    QCOMPARE(runCli({QStringLiteral("settings"), QStringLiteral("path")}).exitCode, 0);
}

// Twenty processes set different keys in the same new section at once; afterwards each key must be
// in the file and nothing else may have changed, so no writer may lose another's write.
void TstCli::parallelSetsKeepEveryKey()
{
    // A comment line before the first section, which must survive every rewrite.
    zirmel::test::writeFile(settingsFile(), "; kept\n[Config]\nECurrency=CHF\n");
    constexpr int count = 20;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < count; ++i) {
        runs.push_back(std::make_unique<QProcess>());
        // All processes are started before any is waited on, so their runs overlap.
        runs.back()->start(zirmel::test::binaryDir() + QStringLiteral("/bin/zirmel-cli"),
                           {QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("Parallel"),
                            QStringLiteral("K%1").arg(i), QStringLiteral("V%1").arg(i)});
    }
    for (auto &run : runs) {
        // Up to a minute each; a failing run shows its stderr.
        QVERIFY(run->waitForFinished(60000));
        QCOMPARE(run->exitStatus(), QProcess::NormalExit);
        QVERIFY2(run->exitCode() == 0, run->readAllStandardError().constData());
    }
    const QStringList lines = QString::fromUtf8(zirmel::test::readFile(settingsFile())).split(u'\n');
    for (int i = 0; i < count; ++i)
        QVERIFY2(lines.contains(QStringLiteral("K%1=V%1").arg(i)), qPrintable(lines.join(u'|')));
    // The first three lines, comment included, stay where they were.
    QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("; kept"), QStringLiteral("[Config]"),
                                          QStringLiteral("ECurrency=CHF")}));
    // With count at 20 the file has 25 lines, so no key was written twice and no stray line
    // stayed.
    QCOMPARE(lines.size(), 3 + 1 + count + 1);   // the header of the new section, the final line break
    // Only the settings file remains in the folder, hidden files included, so the writers leave no
    // temporary or lock file behind.
    QCOMPARE(QDir(m_config.filePath(QStringLiteral("zirmel"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("zirmel.INI")});
}

// No GUI application is created; the tests only start the command line as separate processes.
QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
