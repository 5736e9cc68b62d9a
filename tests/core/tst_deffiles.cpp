// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/deffiles.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zirmel::core;

// Fixture that builds one temporary folder of definition files in initTestCase; listing then runs
// once for each row of listing_data against that same folder.
class TstDefFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void listing_data();
    void listing();

private:
    // Lives as long as the test object, so the files written in initTestCase are there for every
    // data row of listing; QTemporaryDir removes the folder when it is destroyed.
    QTemporaryDir m_dir;
};

void TstDefFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const auto write = [&](const char *name, const QByteArray &bytes) {
        zirmel::test::writeFile(m_dir.filePath(QString::fromUtf8(name)), bytes);
    };
    // Has both an English and a German title, so it is listed in both rows.
    write("liste1.lst", "[Header]\ncbxTitle=Members list\ncbxTitle_DE=Mitgliederliste\n[Columns]\n@FULLNAME_LF;L290\n");
    // Sorts before liste1.lst but has no title: skipped, yet it takes the letter A.
    write("Adressen.LST", "[Header]\nLegendFontSize=80\n");
    // Section and key spelled in other cases; being listed shows that both names are matched
    // without regard to case.
    write("liste2.lst", "[HEADER]\ncbxtitle=List for times\n");
    // Has only a German title, so it appears in the German row only; the expected "ü" shows the
    // Windows-1252 byte is decoded.
    write("zeiten.Lst", "[header]\ncbxTitle_DE=Zeitenliste \xFC\n");   // Windows-1252
    // Its title is never listed: the name does not match the *.lst pattern.
    write("notes.txt", "[Header]\ncbxTitle=Not a list\n");
}

void TstDefFiles::listing_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("captions");
    // Letters start at B because Adressen.LST, sorted first, used up A without being listed.
    QTest::newRow("English") << "us" << QStringList{"Members list", "List for times"}
                             << QStringList{"&B.  Members list", "&C.  List for times"};
    QTest::newRow("German") << "de" << QStringList{"Mitgliederliste", "List for times", "Zeitenliste ü"}
                            << QStringList{"&B.  Mitgliederliste", "&C.  List for times", "&D.  Zeitenliste ü"};
}

void TstDefFiles::listing()
{
    QFETCH(QString, language);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, captions);
    // The lower-case pattern still finds the .LST and .Lst files, so matching ignores case.
    const DefinitionFileList list = ListDefinitionFiles(m_dir.path(), QStringLiteral("*.lst"), language);
    QCOMPARE(list.titles, titles);
    QCOMPARE(list.menuCaptions, captions);
    // paths runs parallel to titles: one path per listed title, in the same order.
    QCOMPARE(list.paths.size(), titles.size());
    QCOMPARE(list.paths.first(), m_dir.filePath(QStringLiteral("liste1.lst")));
    QCOMPARE(list.paths.at(1), m_dir.filePath(QStringLiteral("liste2.lst")));
}

QTEST_GUILESS_MAIN(TstDefFiles)
#include "tst_deffiles.moc"
