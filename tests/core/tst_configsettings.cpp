// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/configsettings.h"
#include "core/dateformat.h"
#include "core/oxainifile.h"
#include "core/oxameminifile.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace zirmel::core;

class TstConfigSettings : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void keyTable();
    void loadSaveRoundTrip();
    void savingKeepsWhatOthersStored();
    void wrongFormsKeepCurrentValues();
    void definitionDirectory_data();
    void definitionDirectory();
    void createsDefinitionDirectory();
    void penaltyGroups_data();
    void penaltyGroups();
    void appliesDateFormats();
};

void TstConfigSettings::defaults()
{
    const ConfigSettings s(QStringLiteral("/data/club"));
    // Every default path is derived from the base directory given to the constructor. The
    // definition directory carries a trailing slash, and the HTML template sits inside it.
    QCOMPARE(s.databaseFile(), QStringLiteral("/data/club/zirmel.db"));
    QCOMPARE(s.definitionDirectory(), QStringLiteral("/data/club/zirmel-Defs/"));
    QCOMPARE(s.htmlTemplatePath(), QStringLiteral("/data/club/zirmel-Defs/default.htt"));
    QCOMPARE(s.htmlIndexFile(), QStringLiteral("index.html"));
    QCOMPARE(s.currencyCode(), QStringLiteral("USD"));
    QCOMPARE(s.shortDateText(), QStringLiteral("d.m.yy"));
    QCOMPARE(s.longDateText(), QStringLiteral("d. mmmm yyyy"));
    QVERIFY(s.confirmDeleteFilter() && s.confirmDeleteMember() && s.confirmDeleteGroup());
    // With the default window-saving checkbox on, the mode is 0. After saving the box as off and
    // loading it again, loadSaveRoundTrip expects 2.
    QCOMPARE(s.windowSavingMode(), 0);
    QVERIFY(!s.upperCaseNames());
    QVERIFY(!s.isSUI());
    QVERIFY(s.featureCountry().isEmpty() && s.defaultAddressCountry().isEmpty());

    const QStringList currencies = ConfigSettings::currencyChoices();
    // Each currency choice reads "code - name", beginning with USD and ending with ZAR.
    QCOMPARE(currencies.size(), 18);
    QCOMPARE(currencies.first(), QStringLiteral("USD - US Dollars"));
    QCOMPARE(currencies.last(), QStringLiteral("ZAR - South Africa Rand"));
}

void TstConfigSettings::keyTable()
{
    // Keys are looked up by window class section and key name; each hit carries its default and
    // its value kind.
    const SettingKey *key = findSettingKey(QStringLiteral("adresslabels"), QStringLiteral("EDTHEIGHT"));
    QVERIFY(key);
    QCOMPARE(key->defaultValue.toString(), QStringLiteral("29.7"));
    QCOMPARE(key->kind, SettingKey::Float);
    // The same key name in two window classes has two defaults; other classes get the generic one.
    QCOMPARE(findSettingKey(QStringLiteral("TFMember"), QStringLiteral("LastIndex"))->defaultValue.toString(), QStringLiteral("NAME"));
    QCOMPARE(findSettingKey(QStringLiteral("TFEResultBrowse"), QStringLiteral("LastIndex"))->defaultValue.toString(), QStringLiteral("DATE"));
    QCOMPARE(findSettingKey(QStringLiteral("TFMeetEntryList"), QStringLiteral("CollectAge"))->defaultValue.toString(), QStringLiteral("99"));
    QCOMPARE(findSettingKey(QStringLiteral("Config"), QStringLiteral("lbxLanguage"))->defaultValue.toString(), QStringLiteral("-1"));
    // An unknown key gives a null pointer, so callers must check it before dereferencing.
    QVERIFY(!findSettingKey(QStringLiteral("Config"), QStringLiteral("NoSuchKey")));
}

void TstConfigSettings::loadSaveRoundTrip()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("zirmel.INI"));
    {
        // This block's objects go out of scope before the reads below, which use a new TOxaIniFile
        // on the same path, so those values must have reached the file.
        ConfigSettings s(tmp.path());
        s.setValue(QStringLiteral("ECurrency"), QStringLiteral("CHF"));
        s.setValue(QStringLiteral("ENationFeatures"), QStringLiteral("SUI"));
        s.setBoolValue(QStringLiteral("ChkSaveWindows"), false);
        s.setBoolValue(QStringLiteral("chkuppercasenames"), true);
        s.setValue(QStringLiteral("Free3"), QStringLiteral("T-Shirt"));
        // A name that is no settings field is ignored by setValue and never written, as checked
        // below.
        s.setValue(QStringLiteral("NotAField"), QStringLiteral("x"));
        TOxaIniFile ini(path);
        s.save(ini);
        QVERIFY(ini.status().ok());
        // Booleans are stored as "0" and "1".
        QCOMPARE(ini.readString(QStringLiteral("Config"), QStringLiteral("ChkSaveWindows")), QStringLiteral("0"));
        // Free-field captions go to the Mitglieder section, not to Config.
        QCOMPARE(ini.readString(QStringLiteral("Mitglieder"), QStringLiteral("Free3")), QStringLiteral("T-Shirt"));
        QVERIFY(!ini.valueExists(QStringLiteral("Config"), QStringLiteral("NotAField")));
    }
    TOxaIniFile ini(path);
    ConfigSettings s(QStringLiteral("/elsewhere"));
    s.load(ini);
    QCOMPARE(s.currencyCode(), QStringLiteral("CHF"));
    QVERIFY(s.isSUI());
    QCOMPARE(s.windowSavingMode(), 2);
    QVERIFY(s.upperCaseNames());
    QCOMPARE(s.freeFieldCaption(3), QStringLiteral("T-Shirt"));
    // The database path follows the directory of the loaded INI file, not the "/elsewhere"
    // directory given to the constructor.
    QCOMPARE(s.databaseFile(), tmp.filePath(QStringLiteral("zirmel.db")));

    // Loading only Config keeps the member-field captions as they are.
    ConfigSettings c(QStringLiteral("/elsewhere"));
    // loadConfig reads only the Config section, so the caption from the Mitglieder section stays
    // empty.
    c.loadConfig(ini);
    QCOMPARE(c.currencyCode(), QStringLiteral("CHF"));
    QCOMPARE(c.freeFieldCaption(3), QString());
}

void TstConfigSettings::savingKeepsWhatOthersStored()
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("zirmel.INI"));
    // The file holds only two Config keys, so every other settings field is missing from it.
    zirmel::test::writeFile(path, "[Config]\nECurrency=USD\nELongDate=d. mmmm yyyy\n");
    TOxaIniFile desktop(path);
    ConfigSettings s(tmp.path());
    s.load(desktop);
    // Another program changes the currency; the desktop program's next write brings it in.
    TOxaIniFile(path).writeString(QStringLiteral("Config"), QStringLiteral("ECurrency"), QStringLiteral("CHF"));
    // Writing through the desktop object brings in the other program's change, as the read right
    // after shows.
    desktop.writeString(QStringLiteral("Windows"), QStringLiteral("FMain"), QStringLiteral("1,1,1,1,0"));
    QCOMPARE(desktop.readString(QStringLiteral("Config"), QStringLiteral("ECurrency")), QStringLiteral("CHF"));

    // Saving the settings window's fields: the changed one and those missing from the file.
    s.setValue(QStringLiteral("ELongDate"), QStringLiteral("dd.mm.yyyy"));
    // ECurrency was not changed through s, so the file's CHF survives. ELongDate was changed and
    // is written, and EHtmlIndexFile was missing and gets its default.
    s.saveConfig(desktop);
    TOxaIniFile reread(path);
    QCOMPARE(reread.readString(QStringLiteral("Config"), QStringLiteral("ECurrency")), QStringLiteral("CHF"));
    QCOMPARE(reread.readString(QStringLiteral("Config"), QStringLiteral("ELongDate")), QStringLiteral("dd.mm.yyyy"));
    QCOMPARE(reread.readString(QStringLiteral("Config"), QStringLiteral("EHtmlIndexFile")), QStringLiteral("index.html"));

    // A field this program changes itself is written, whatever the file holds.
    s.setValue(QStringLiteral("ECurrency"), QStringLiteral("EUR"));
    s.saveConfig(desktop);
    // Once s itself changes ECurrency, saveConfig overwrites the CHF from the other program.
    QCOMPARE(TOxaIniFile(path).readString(QStringLiteral("Config"), QStringLiteral("ECurrency")), QStringLiteral("EUR"));
}

void TstConfigSettings::wrongFormsKeepCurrentValues()
{
    // Section and key names are matched regardless of case: "[config]" and "ChkConfDelGroup=0"
    // still turn the group check off.
    const TOxaMemIniFile ini(QStringLiteral("[config]\nchkconfdelmember=yes\nChkConfDelGroup=0\nChkConfDelFilter=2\n"));
    ConfigSettings s(QStringLiteral("/d"));
    s.loadConfig(ini);
    QVERIFY(s.confirmDeleteMember());   // not a number: the current value stays
    QVERIFY(!s.confirmDeleteGroup());
    QVERIFY(s.confirmDeleteFilter());   // any other number is on
    // Any non-zero number is stored back as "1".
    QCOMPARE(s.value(QStringLiteral("ChkConfDelFilter")), QStringLiteral("1"));
}

void TstConfigSettings::definitionDirectory_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("directory");
    QTest::newRow("trailing slash added") << "/srv/defs" << "/srv/defs/";
    QTest::newRow("kept") << "/srv/defs/" << "/srv/defs/";
    QTest::newRow("trimmed") << "  /srv/defs  " << "/srv/defs/";
    // An empty or blank field stays empty; it does not fall back to the default directory under
    // the base path.
    QTest::newRow("empty") << "" << "";
    QTest::newRow("blank") << "   " << "";
}

void TstConfigSettings::definitionDirectory()
{
    QFETCH(QString, field);
    QFETCH(QString, directory);
    ConfigSettings s(QStringLiteral("/d"));
    s.setValue(QStringLiteral("EDefinitionDirectory"), field);
    // The field is trimmed and given a trailing slash before being returned.
    QCOMPARE(s.definitionDirectory(), directory);
}

void TstConfigSettings::createsDefinitionDirectory()
{
    QTemporaryDir tmp;
    ConfigSettings s(tmp.path());
    // With no field set, the default directory under the base path is created.
    QVERIFY(s.createDefinitionDirectory().ok());
    QVERIFY(QFileInfo(tmp.filePath(QStringLiteral("zirmel-Defs"))).isDir());

    s.setValue(QStringLiteral("EDefinitionDirectory"), tmp.filePath(QStringLiteral("a/b/c")));
    // Missing parent directories are created as well.
    QVERIFY(s.createDefinitionDirectory().ok());
    QVERIFY(QFileInfo(tmp.filePath(QStringLiteral("a/b/c"))).isDir());

    // Short paths count as existing.
    s.setValue(QStringLiteral("EDefinitionDirectory"), QStringLiteral("q"));
    // A short path like "q" counts as already there: the call succeeds and nothing is created in
    // the working directory.
    QVERIFY(s.createDefinitionDirectory().ok());
    QVERIFY(!QFileInfo::exists(QStringLiteral("q")));

    zirmel::test::writeFile(tmp.filePath(QStringLiteral("file")), QByteArray("x"));
    s.setValue(QStringLiteral("EDefinitionDirectory"), tmp.filePath(QStringLiteral("file/defs")));
    // A plain file in the way of the path makes creation fail. The error carries the slash-ended
    // directory path as its file and at the start of its message.
    const Status status = s.createDefinitionDirectory();
    QVERIFY(!status.ok());
    QCOMPARE(status.error().file, tmp.filePath(QStringLiteral("file/defs/")));
    QVERIFY(status.error().message.startsWith(tmp.filePath(QStringLiteral("file/defs/"))));
}

void TstConfigSettings::penaltyGroups_data()
{
    QTest::addColumn<QString>("malusGroups");
    QTest::addColumn<QString>("memberGroups");
    QTest::addColumn<bool>("penalised");
    // An empty group list never penalises anyone, whatever groups the member has.
    QTest::newRow("empty list, no groups") << "" << "" << false;
    QTest::newRow("empty list, some groups") << "" << "A1, B2" << false;
    // Both lists are comma separated; one shared group is enough.
    QTest::newRow("listed group") << "K1, K2" << "A1, K2" << true;
    QTest::newRow("other groups") << "K1, K2" << "A1, B2" << false;
    // Listed groups may be patterns, so "K*" matches "KA".
    QTest::newRow("pattern") << "K*" << "KA" << true;
    // Group matching is case sensitive.
    QTest::newRow("case counts") << "K1" << "k1" << false;
    QTest::newRow("member without groups") << "K1" << "" << false;
}

void TstConfigSettings::penaltyGroups()
{
    QFETCH(QString, malusGroups);
    QFETCH(QString, memberGroups);
    QFETCH(bool, penalised);
    ConfigSettings s(QStringLiteral("/d"));
    // Through the file, as at start-up.
    s.loadMitglieder(TOxaMemIniFile(QStringLiteral("[Mitglieder]\nEMalusGroups=") + malusGroups));
    QCOMPARE(s.isPenalised(memberGroups), penalised);
}

void TstConfigSettings::appliesDateFormats()
{
    ConfigSettings s(QStringLiteral("/d"));
    // Upper case letters are lowered, and every separator is replaced by the first one found, here
    // "/".
    s.setValue(QStringLiteral("EShortDate"), QStringLiteral("DD/MM-YYYY"));
    s.setValue(QStringLiteral("ELongDate"), QStringLiteral("D. MMMM YYYY"));
    s.applyDateFormats();
    // applyDateFormats sets program-wide formats, which the free functions FormatDate and
    // dateSeparator then use.
    QCOMPARE(shortDateFormat(), QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(dateSeparator(), QStringLiteral("/"));
    QCOMPARE(longDateFormat(), QStringLiteral("d. mmmm yyyy"));
    QCOMPARE(FormatDate(false, QDate(2007, 3, 15)), QStringLiteral("15/03/2007"));
    // Puts the program-wide formats back to the defaults, because they outlive this test function.
    ApplyDateFormats(QStringLiteral("d.m.yy"), QStringLiteral("d. mmmm yyyy"));
}

QTEST_GUILESS_MAIN(TstConfigSettings)
#include "tst_configsettings.moc"
