// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "core/dateformat.h"
#include "core/language.h"
#include "support/testsupport.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace zirmel::core;

// The language files the program ships: every text the code asks for must be there.
class TstLangFiles : public QObject
{
    Q_OBJECT
private slots:
    void everyRequestedEntryExists_data();
    void everyRequestedEntryExists();
    void sectionsHaveTheirSize_data();
    void sectionsHaveTheirSize();
    void languageNames();
};

namespace {

// One literal GetText call found in the sources: its section letter, its entry number, and the
// name of the file it was first seen in, which is used only in the failure message.
struct Request
{
    QChar section;
    int n;
    QString where;
};

// Every GetText(u'X', n ...) in the sources.
QList<Request> requestedEntries()
{
    // Only calls whose section is a literal u'G', u'C', u'S' or u'Z' and whose number is written
    // as digits are caught; for example "GetText(u'C', 12" yields section C, number 12. A call
    // with a computed number is not checked by this test.
    static const QRegularExpression call(QStringLiteral(R"(GetText\(\s*u'([GCSZ])'\s*,\s*(\d+))"));
    QList<Request> list;
    QSet<QString> seen;
    QDirIterator it(zirmel::test::sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = QString::fromUtf8(zirmel::test::readFile(path));
        auto matches = call.globalMatch(text);
        while (matches.hasNext()) {
            const auto m = matches.next();
            const QString key = m.captured(1) + u'/' + m.captured(2);
            // The key is section plus number, for example "C/12", so an entry asked for in several
            // files is checked once and reported under the first file the iterator reaches.
            if (seen.contains(key))
                continue;
            seen.insert(key);
            list.append({m.captured(1).at(0), m.captured(2).toInt(), QFileInfo(path).fileName()});
        }
    }
    return list;
}

QString languageDir()
{
    // The shipped language files are read from the bin folder of the build tree, not from the
    // sources.
    return zirmel::test::binaryDir() + QStringLiteral("/bin");
}

} // namespace

void TstLangFiles::everyRequestedEntryExists_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("German") << QStringLiteral("de");
    QTest::newRow("English") << QStringLiteral("us");
}

void TstLangFiles::everyRequestedEntryExists()
{
    QFETCH(QString, code);
    // Comparing ScreenLanguage with the requested index makes the test fail when the file for this
    // code did not load and another language was used instead.
    TLanguage &lang = TLanguage::create(TLanguage::languageIndex(code), -1, -1, languageDir());
    QCOMPARE(lang.ScreenLanguage, TLanguage::languageIndex(code));
    const QList<Request> requests = requestedEntries();
    for (const Request &r : requests) {
        const QString text = lang.GetText(r.section, r.n);
        // An entry that holds just "-" counts as missing, the same as an empty one.
        if (text.isEmpty() || text == u"-")
            QFAIL(qPrintable(QStringLiteral("%1/%2 (asked for in %3) is missing in zirmel.x%4")
                                 .arg(r.section).arg(r.n).arg(r.where, code)));
    }
}

void TstLangFiles::sectionsHaveTheirSize_data()
{
    everyRequestedEntryExists_data();
}

void TstLangFiles::sectionsHaveTheirSize()
{
    QFETCH(QString, code);
    TLanguage &lang = TLanguage::create(TLanguage::languageIndex(code), -1, -1, languageDir());
    // Each section's highest entry number; the entries 1 to last must all be present. The Z
    // section is not size-checked here.
    const struct { QChar section; int last; } sizes[] = {{u'G', 156}, {u'C', 260}, {u'S', 66}};
    for (const auto &s : sizes) {
        for (int n = 1; n <= s.last; ++n) {
            const QString entry = lang.GetText(s.section, n);
            // Entry n sits on line n: a line that lost its place shows up as a wrong number.
            QVERIFY2(!entry.isEmpty(), qPrintable(QStringLiteral("%1/%2").arg(s.section).arg(n)));
        }
        // Entry last + 1 must be empty, so a file with a surplus line fails as well as one with a
        // missing line.
        QVERIFY(lang.GetText(s.section, s.last + 1).isEmpty());
    }
}

void TstLangFiles::languageNames()
{
    TLanguage &de = TLanguage::create(1, -1, -1, languageDir());
    // G/149 is a ';'-separated list of 24 language names. The third GetText argument picks an item
    // counted from 1, so item 4 of the German list is "Englisch (USA)".
    QCOMPARE(de.GetText(u'G', 149).split(u';').size(), 24);
    QCOMPARE(de.GetText(u'G', 149, 4), QStringLiteral("Englisch (USA)"));
    QCOMPARE(de.GetText(u'G', 70, 3), QStringLiteral("März"));
    TLanguage &us = TLanguage::create(3, -1, -1, languageDir());
    QCOMPARE(us.GetText(u'G', 149, 2), QStringLiteral("German"));
    // SwimTerms::item also counts from 1, so item 3 of the US stroke names is "Backstroke".
    QCOMPARE(SwimTerms::item(us.swimTerms().strokeNames, 3), QStringLiteral("Backstroke"));
    // Loading a language renames the months of every date text.
    QCOMPARE(FormatDateWith(QStringLiteral("d. mmmm yyyy"), QDate(2007, 3, 15)), QStringLiteral("15. March 2007"));
    // German is loaded again, so the next date shows German day and month names; the two date
    // checks rely on this order of create calls.
    TLanguage::create(1, -1, -1, languageDir());
    QCOMPARE(FormatDateWith(QStringLiteral("dddd, d. mmmm yyyy"), QDate(2007, 3, 15)),
             QStringLiteral("Donnerstag, 15. März 2007"));
}

QTEST_GUILESS_MAIN(TstLangFiles)
#include "tst_langfiles.moc"
