// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/language.h"
#include "core/textids.h"
#include "core/translationsection.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zirmel::core;
using zirmel::test::writeFile;

// Checks TLanguage against small language files written into a temporary folder, and also checks
// its static helpers and the translation sections.
class TstLanguage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void messageEntries_data();
    void messageEntries();
    void missingSectionGivesNothing();
    void formSections();
    void lastSectionLosesLastLine();
    void firstOfTwoSectionsWins();
    void swimTermsFollowTheFile();
    void choiceByPlatform_data();
    void choiceByPlatform();
    void storedChoiceAndMissingFile();
    void printLanguageSwitch();
    void translationSection_data();
    void translationSection();
    void translateTags();
    void namedTextsInShippedFiles_data();
    void namedTextsInShippedFiles();
    void nativeNames();
    void localeOfTheLanguage_data();
    void localeOfTheLanguage();

private:
    // One temporary folder serves every test; init empties it and writes the fixtures again, so
    // files that a test adds, such as zirmel.xfr or zirmel.xch, do not reach the next test.
    QTemporaryDir m_dir;
    // The file name is "zirmel.x" plus the language code, so "de" becomes zirmel.xde in the
    // temporary folder.
    void writeLanguage(const QString &code, const QByteArray &content)
    {
        writeFile(m_dir.filePath(QStringLiteral("zirmel.x") + code), content);
    }
};

void TstLanguage::init()
{
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    // The German fixture uses CRLF line ends. Entries are counted by their line within the
    // section, so the line without "=" is still entry 3. [TFMain] and [TFOther] are form sections
    // holding plain lines, and the final line of the file feeds lastSectionLosesLastLine.
    writeLanguage(QStringLiteral("de"),
                  "[G]\r\n1=Hallo\r\n2 =World_wide\\Nnext\r\nohne Gleichheitszeichen\r\n4=a;b;;d\r\n"
                  "[S]\r\n1=Einzel;4 x\r\n2=Crawl;Delfin\r\n"
                  "[TFMain]\r\n$Main\r\n.@Label1\r\nCaption\r\nHint\r\n"
                  "[TFOther]\r\n.\r\n.@Edit1\r\nHint one\r\nlast line\r\n");
    // The US file has just G/1 and G/2; printLanguageSwitch uses it as the print language.
    writeLanguage(QStringLiteral("us"), "[G]\r\n1=Hello\r\n2=World\r\n");
}

void TstLanguage::messageEntries_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << 1 << 0 << QStringLiteral("Hallo");
    // "_" turns into a blank and "\N" into a line break, and the blank before "=" does not become
    // part of the text.
    QTest::newRow("break and blanks") << 2 << 0 << QStringLiteral("World wide\nnext");
    QTest::newRow("line without =") << 3 << 0 << QStringLiteral("ohne Gleichheitszeichen");
    QTest::newRow("item 2") << 4 << 2 << QStringLiteral("b");
    // Item 3 of "a;b;;d" is empty and yields an empty string, not the next item.
    QTest::newRow("empty item") << 4 << 3 << QString();
    QTest::newRow("item beyond the list") << 4 << 9 << QString();
    QTest::newRow("beyond the file") << 99 << 0 << QString();
    // Entries count from 1, so entry 0 gives nothing, just like an entry past the end of the
    // section.
    QTest::newRow("entry 0") << 0 << 0 << QString();
}

void TstLanguage::messageEntries()
{
    QFETCH(int, n);
    QFETCH(int, item);
    QFETCH(QString, text);
    // Index 1 loads zirmel.xde. The free GetText function reads the object that create just built,
    // so both lookups must agree.
    TLanguage &lang = TLanguage::create(1, -1, -1, m_dir.path());
    QCOMPARE(lang.ScreenLanguage, 1);
    QCOMPARE(lang.GetText(u'G', n, item), text);
    QCOMPARE(GetText(u'G', n, item), text);
}

void TstLanguage::missingSectionGivesNothing()
{
    TLanguage &lang = TLanguage::create(1, -1, -1, m_dir.path());
    // The file has no [C] section, so every C entry is empty.
    QCOMPARE(lang.GetText(u'C', 1), QString());
    // Form sections cannot be read as message entries.
    QCOMPARE(lang.GetText(QChar(u'T'), 1), QString());
}

void TstLanguage::formSections()
{
    TLanguage &lang = TLanguage::create(1, -1, -1, m_dir.path());
    QCOMPARE(lang.formSection(QStringLiteral("TFMain")),
             QStringList({QStringLiteral("$Main"), QStringLiteral(".@Label1"), QStringLiteral("Caption"),
                          QStringLiteral("Hint")}));
    // Section names match without regard to case, so "tfmain" finds [TFMain] with its 4 lines.
    QCOMPARE(lang.formSection(QStringLiteral("tfmain")).size(), 4);
    QVERIFY(lang.formSection(QStringLiteral("TFNone")).isEmpty());
}

void TstLanguage::lastSectionLosesLastLine()
{
    TLanguage &lang = TLanguage::create(1, -1, -1, m_dir.path());
    // TFOther is the final section of the file, and its final line "last line" is not part of the
    // result.
    QCOMPARE(lang.formSection(QStringLiteral("TFOther")),
             QStringList({QStringLiteral("."), QStringLiteral(".@Edit1"), QStringLiteral("Hint one")}));
}

void TstLanguage::firstOfTwoSectionsWins()
{
    // Plain LF line ends are read too. When a section name appears twice, only the first [G] is
    // used.
    writeLanguage(QStringLiteral("fr"), "[G]\n1=premier\n[G]\n1=second\n");
    TLanguage &lang = TLanguage::create(2, -1, -1, m_dir.path());
    QCOMPARE(lang.GetText(u'G', 1), QStringLiteral("premier"));
}

void TstLanguage::swimTermsFollowTheFile()
{
    TLanguage &lang = TLanguage::create(1, -1, -1, m_dir.path());
    // The swim terms come from the [S] section: entry 2 is the whole stroke list and entry 1 holds
    // the relay counts, item 2 of which is "4 x".
    QCOMPARE(lang.swimTerms().strokeNames, QStringLiteral("Crawl;Delfin"));
    QCOMPARE(SwimTerms::item(lang.swimTerms().relayCounts, 2), QStringLiteral("4 x"));
    // Entries the file lacks keep their defaults.
    QCOMPARE(SwimTerms::item(lang.swimTerms().sexLetters, 2), QStringLiteral("D"));
}

void TstLanguage::choiceByPlatform_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("index");
    // Both de_CH and gsw_CH map to index 0, the "ch" language, while de_AT maps to its own index
    // 15.
    QTest::newRow("Swiss German") << QStringLiteral("de_CH") << 0;
    QTest::newRow("Swiss German, gsw") << QStringLiteral("gsw_CH") << 0;
    QTest::newRow("Austrian German") << QStringLiteral("de_AT") << 15;
    QTest::newRow("German") << QStringLiteral("de_DE") << 1;
    QTest::newRow("British English") << QStringLiteral("en_GB") << 23;
    QTest::newRow("US English") << QStringLiteral("en_US") << 3;
    QTest::newRow("Mexican Spanish") << QStringLiteral("es_MX") << 22;
    // A "-" between language and country is accepted as well as "_".
    QTest::newRow("Canadian French") << QStringLiteral("fr-CA") << 16;
    QTest::newRow("French") << QStringLiteral("fr_FR") << 2;
    QTest::newRow("Norwegian Bokmal") << QStringLiteral("nb_NO") << 14;
    QTest::newRow("Czech") << QStringLiteral("cs_CZ") << 18;
    // Locales with no language of their own, and also "C", map to index 3, the US file.
    QTest::newRow("Japanese") << QStringLiteral("ja_JP") << 3;
    QTest::newRow("C") << QStringLiteral("C") << 3;
}

void TstLanguage::choiceByPlatform()
{
    QFETCH(QString, locale);
    QFETCH(int, index);
    QCOMPARE(TLanguage::languageForLocale(locale), index);
}

void TstLanguage::storedChoiceAndMissingFile()
{
    // Swiss German platform, no stored choice: "ch" when its file exists ...
    writeLanguage(QStringLiteral("ch"), "[G]\n1=Grüezi\n");
    // -1 means no stored choice, so the platform locale passed last decides which language is
    // used.
    QCOMPARE(TLanguage::create(-1, -1, -1, m_dir.path(), QStringLiteral("de_CH")).ScreenLanguage, 0);
    QCOMPARE(GetText(u'G', 1), QStringLiteral("Grüezi"));
    // ... else the fallback language.
    QFile::remove(m_dir.filePath(QStringLiteral("zirmel.xch")));
    // Once zirmel.xch has been removed, the same locale falls back to index 3.
    QCOMPARE(TLanguage::create(-1, -1, -1, m_dir.path(), QStringLiteral("de_CH")).ScreenLanguage, 3);
    // A stored choice beats the platform.
    QCOMPARE(TLanguage::create(1, -1, -1, m_dir.path(), QStringLiteral("en_US")).ScreenLanguage, 1);
    // No file at all: texts are empty, the swim terms German.
    TLanguage &none = TLanguage::create(-1, -1, -1, m_dir.filePath(QStringLiteral("missing")), QStringLiteral("de_DE"));
    QCOMPARE(none.ScreenLanguage, 0);
    QCOMPARE(none.GetText(u'G', 1), QString());
    QCOMPARE(SwimTerms::item(none.swimTerms().sexNames, 1), QStringLiteral("Herren"));
    QVERIFY(!none.LoadLanguage(TLanguage::AutoLanguage, false));
}

void TstLanguage::printLanguageSwitch()
{
    // The screen language is German (1) and the print language is US (3).
    TLanguage &lang = TLanguage::create(1, 3, -1, m_dir.path());
    int changes = 0;
    lang.OnChange = [&changes] { ++changes; };
    int retranslations = 0;
    lang.retranslateAll = [&retranslations] { ++retranslations; };
    QCOMPARE(lang.PrintLanguage, 3);
    // UsePrintLanguage loads the print texts and stores the screen language in SavedLanguage.
    // UseScreenLanguage reloads it and resets SavedLanguage to AutoLanguage. Each switch calls
    // OnChange once and never calls retranslateAll.
    lang.UsePrintLanguage();
    QCOMPARE(lang.GetText(u'G', 2), QStringLiteral("World"));
    QCOMPARE(lang.SavedLanguage, 1);
    lang.UseScreenLanguage();
    QCOMPARE(lang.GetText(u'G', 1), QStringLiteral("Hallo"));
    QCOMPARE(lang.SavedLanguage, int(TLanguage::AutoLanguage));
    QCOMPARE(changes, 2);
    QCOMPARE(retranslations, 0);
    // A print language without a file leaves the screen texts in place.
    lang.PrintLanguage = 4;
    // No zirmel.x file exists for index 4, so the switch does not happen: SavedLanguage stays
    // AutoLanguage and the German texts remain.
    lang.UsePrintLanguage();
    QCOMPARE(lang.SavedLanguage, int(TLanguage::AutoLanguage));
    QCOMPARE(lang.GetText(u'G', 1), QStringLiteral("Hallo"));
    // Help files are missing: the help language falls back.
    lang.SetHelpLanguage(1);
    // The temporary folder holds no help files, so asking for German help sets HelpLanguage to
    // FallbackLanguage.
    QCOMPARE(lang.HelpLanguage, int(TLanguage::FallbackLanguage));
}

void TstLanguage::translationSection_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    // A value is a ';' list. Its first item is the default, and each "code=text" item overrides
    // that default for the language with that code; fr is index 2, so "Title" gives "Nom".
    QTest::newRow("fr has its item") << QStringLiteral("Title") << 2 << QStringLiteral("Nom");
    // Index 4 has no item in the value, so the first item "Name" is used.
    QTest::newRow("it falls back to the first item") << QStringLiteral("Title") << 4 << QStringLiteral("Name");
    QTest::newRow("key case ignored") << QStringLiteral("TITLE") << 1 << QStringLiteral("Name");
    // The code "FR" in the value still matches French, because codes compare without regard to
    // case.
    QTest::newRow("code case ignored") << QStringLiteral("Upper") << 2 << QStringLiteral("Oui");
    // A key that has no value is returned unchanged.
    QTest::newRow("key without value") << QStringLiteral("Unknown") << 2 << QStringLiteral("Unknown");
}

void TstLanguage::translationSection()
{
    QFETCH(QString, key);
    QFETCH(int, language);
    QFETCH(QString, text);
    const QHash<QString, QString> values{{QStringLiteral("title"), QStringLiteral("Name;fr=Nom;de=Name")},
                                         {QStringLiteral("Upper"), QStringLiteral("Yes;FR=Oui")}};
    QCOMPARE(TOxaTranslationSection(values, language).Translate(key), text);
}

void TstLanguage::translateTags()
{
    // TranslateTags replaces only whole keys that have a value: "<Vorname>" has none and "<Name"
    // has no closing ">", so both stay as they are.
    TOxaTranslationSection section({{QStringLiteral("<Name>"), QStringLiteral("Name;fr=Nom")}}, 2);
    QCOMPARE(section.TranslateTags(QStringLiteral("<Name>: <Vorname> <Name")),
             QStringLiteral("Nom: <Vorname> <Name"));
}

void TstLanguage::localeOfTheLanguage_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("amount");
    // Each language gets its own locale: German reads "," as the decimal sign and "." as the
    // thousands separator, so "1.234,50" gives 1234.5.
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("120,50") << 120.5;
    QTest::newRow("de thousands") << QStringLiteral("de") << QStringLiteral("1.234,50") << 1234.5;
    // Unlike German, "ch" reads "." as the decimal sign.
    QTest::newRow("ch") << QStringLiteral("ch") << QStringLiteral("120.50") << 120.5;
    QTest::newRow("us") << QStringLiteral("us") << QStringLiteral("120.50") << 120.5;
    QTest::newRow("fr") << QStringLiteral("fr") << QStringLiteral("120,50") << 120.5;
}

void TstLanguage::localeOfTheLanguage()
{
    QFETCH(QString, code);
    QFETCH(QString, typed);
    QFETCH(double, amount);
    bool ok = false;
    QCOMPARE(TLanguage::locale(TLanguage::languageIndex(code)).toDouble(typed, &ok), amount);
    QVERIFY(ok);
}

void TstLanguage::nativeNames()
{
    QCOMPARE(TLanguage::nativeName(TLanguage::languageIndex(QStringLiteral("de"))), QStringLiteral("Deutsch"));
    QCOMPARE(TLanguage::nativeName(TLanguage::languageIndex(QStringLiteral("us"))), QStringLiteral("English (USA)"));
    QCOMPARE(TLanguage::nativeName(TLanguage::languageIndex(QStringLiteral("fr"))), QStringLiteral("Français"));
    // AutoLanguage and -1 are not real languages and have no name.
    QVERIFY(TLanguage::nativeName(TLanguage::AutoLanguage).isEmpty());
    QVERIFY(TLanguage::nativeName(-1).isEmpty());
}

QTEST_GUILESS_MAIN(TstLanguage)
void TstLanguage::namedTextsInShippedFiles_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("German") << QStringLiteral("de");
    QTest::newRow("English") << QStringLiteral("us");
}

// Every text the code fetches by name is present in each language the program ships.
void TstLanguage::namedTextsInShippedFiles()
{
    QFETCH(QString, code);
    const int index = TLanguage::languageIndex(code);
    // The shipped files are read from the bin folder of the build tree, and the comparison of
    // ScreenLanguage shows that the requested file itself was loaded.
    const TLanguage &language = TLanguage::create(index, -1, -1, zirmel::test::binaryDir() + QStringLiteral("/bin"));
    QCOMPARE(language.ScreenLanguage, index);
    // text::all lists each named TextId. GetText(id) looks the entry up by its section and number,
    // and an entry of just "-" counts as missing.
    for (const TextId id : text::all) {
        const QString entry = language.GetText(id);
        QVERIFY2(!entry.isEmpty() && entry != QStringLiteral("-"),
                 qPrintable(QStringLiteral("%1/%2 missing in %3").arg(QChar(id.section)).arg(id.number).arg(code)));
    }
}

#include "tst_language.moc"
