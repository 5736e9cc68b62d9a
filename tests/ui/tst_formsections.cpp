// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// The form sections of the language files against the real windows: every window of the program
// is built, and every section of each language file must be a message section or name a window,
// every ".@name" block a control of it, and every line of a block must be used by that control.
// A text that does none of this is silently lost at translation.
#include "core/language.h"
#include "core/oxameminifile.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "reports/toxadocument.h"
#include "support/allwindows.h"
#include "support/testsupport.h"
#include "ui/core/applicationshell.h"
#include "ui/core/formtranslator.h"
#include "ui/core/controls.h"
#include "ui/core/tfmain.h"
#include "ui/core/actionlist.h"
#include "ui/core/toxaflangselect.h"
#include "ui/meets/tfmeet.h"
#include "ui/reports/toxalabelsetupdlg.h"
#include "ui/reports/toxaprintdlg.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <memory>
#include <vector>

using namespace zirmel;
using namespace zirmel::ui;

namespace {

// The numbers LoadLanguage takes for the two languages checked.
constexpr int German = 1;
constexpr int English = 3;

// Drops trailing empty lines, and with dots also trailing "." lines. {"a","","."} becomes {"a"}
// with dots, and stays unchanged without them, because the last line is "." and not empty.
QStringList withoutTrailing(QStringList lines, bool dots)
{
    while (!lines.isEmpty() && (lines.last().isEmpty() || (dots && lines.last() == u".")))
        lines.removeLast();
    return lines;
}

QString tooMany(qsizetype lines, qsizetype used)
{
    return QStringLiteral("%1 lines, the control uses %2").arg(lines).arg(used);
}

// What is wrong with a block for its control, by the rules of the translation (the control types
// in the order the translator tries them); empty when every line is used.
QString blockProblem(QObject *o, const QStringList &block)
{
    const qsizetype n = block.size();
    // Each "@name" line must name an action of the list, and at most two plain lines may follow
    // it. A line before the first name, or a third line after one, is unused. Example: "@x", "a",
    // "b", "c" reports "c".
    if (auto *list = qobject_cast<ActionList *>(o)) {
        QStringList problems;
        qsizetype sinceName = -1; // lines since the last "@name" line; -1 before the first
        for (QString line : block) {
            // A trailing '$' is dropped before the check, as block names drop it too.
            if (line.endsWith(u'$'))
                line.chop(1);
            if (line.startsWith(u'@')) {
                if (!list->action(line.mid(1)))
                    problems << line + QStringLiteral(" is no action of the list");
                sinceName = 0;
            } else if (sinceName < 0 || ++sinceName > 2) {
                problems << QStringLiteral("unused line \"%1\"").arg(line);
            }
        }
        return problems.join(QStringLiteral("; "));
    }
    if (auto *group = qobject_cast<RadioGroup *>(o)) {
        // The first two lines are not items. Any lines after them, minus trailing empty ones, must
        // match the buttons one for one, and none at all is accepted.
        const QStringList items = withoutTrailing(block.mid(2), false);
        if (!items.isEmpty() && items.size() != group->count())
            return QStringLiteral("%1 items for %2 choices").arg(items.size()).arg(group->count());
        return QString();
    }
    if (qobject_cast<FileEdit *>(o))
        return n > 2 ? tooMany(n, 2) : QString();
    if (qobject_cast<QLabel *>(o) || qobject_cast<QAbstractButton *>(o))
        return n > 2 ? tooMany(n, 2) : QString();
    if (auto *combo = qobject_cast<QComboBox *>(o)) {
        // The first line is not an item. Trailing empty and "." lines are dropped before counting.
        const QStringList items = withoutTrailing(block.mid(1), true);
        // A choice filled from the block alone may have any number of items; otherwise the items
        // stand for codes by their place.
        if (combo->count() > 0 && items.size() != combo->count())
            return QStringLiteral("%1 items for %2 choices").arg(items.size()).arg(combo->count());
        return QString();
    }
    if (auto *list = qobject_cast<QListWidget *>(o)) {
        // The first line is not an item. Any further lines must match a filled list one for one.
        if (list->count() > 0 && n - 1 != list->count())
            return QStringLiteral("%1 items for %2 choices").arg(n - 1).arg(list->count());
        return QString();
    }
    if (qobject_cast<QGroupBox *>(o) || qobject_cast<QAction *>(o) || qobject_cast<QMenu *>(o))
        return n > 2 ? tooMany(n, 2) : QString();
    // A tab widget takes up to one line per tab.
    if (auto *tabs = qobject_cast<QTabWidget *>(o))
        return n > tabs->count() ? tooMany(n, tabs->count()) : QString();
    // A page of a tab widget, which sits in the tab widget's QStackedWidget, takes one line. Any
    // other widget falls through to the checks below.
    if (auto *page = qobject_cast<QWidget *>(o)) {
        auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
        if (stack && qobject_cast<QTabWidget *>(stack->parentWidget()))
            return n > 1 ? tooMany(n, 1) : QString();
    }
    if (qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QTextEdit *>(o))
        return QString();
    // Only a table or tree with a model gets here. It takes one line plus one per column, e.g. 4
    // lines for 3 columns.
    if (auto *grid = qobject_cast<QAbstractItemView *>(o); grid && grid->model()
        && (qobject_cast<QTableView *>(o) || qobject_cast<QTreeView *>(o))) {
        const qsizetype used = 1 + grid->model()->columnCount();
        return n > used ? tooMany(n, used) : QString();
    }
    // Any other control takes a single line.
    return n > 1 ? tooMany(n, 1) : QString();
}

// Every window of the program that exists now (the main window with its panels, the dialogs
// built by the test, the windows embedded in them).
QList<QWidget *> programWindows()
{
    // A widget counts as a window when formSectionNames gives it at least one name. This takes in
    // the main window, its panels and the embedded windows as well as the built dialogs.
    QList<QWidget *> windows;
    const QWidgetList all = QApplication::allWidgets();
    for (QWidget *w : all)
        if (!formSectionNames(w).isEmpty())
            windows << w;
    return windows;
}

} // namespace

class TstFormSections : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sectionsNameWindowsAndControls_data();
    void sectionsNameWindowsAndControls();
    void windowTextsDumpAsSections();

private:
    void buildWindows();

    QTemporaryDir m_dir;
    std::unique_ptr<ApplicationShell> m_shell;
    test::AllWindows m_all;
};

void TstFormSections::initTestCase()
{
    // Starts in language 1, the same number as German here. initTestCase checks that the German
    // texts got loaded.
    test::writeFile(m_dir.filePath(QStringLiteral("zirmel.INI")), "[Config]\nlbxLanguage=1\n");
    {
        db::TOxaADOConnection c;
        QVERIFY(db::CreateClubDatabase(c, m_dir.filePath(QStringLiteral("zirmel.db"))));
        QVERIFY(c.ExecSQL(QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME) values (1, 'SCB', 'SC Bern')")));
        QVERIFY(c.ExecSQL(QStringLiteral("insert into GROUPS (GROUPSID, NAME, SORTCODE) values ('A1', 'Anfänger', 1)")));
        QVERIFY(c.ExecSQL(QStringLiteral("insert into ROLES (ROLESID, CODE, NAME) values (1, 'PR', 'Präsident')")));
        QVERIFY(c.ExecSQL(QStringLiteral("insert into MEETS (MEETSID, NAME) values (1, 'Meeting')")));
        // The counters are set to 1, the ids the rows above were inserted with.
        QVERIFY(c.SetCounter(QStringLiteral("GEN_CLUBSID"), 1));
        QVERIFY(c.SetCounter(QStringLiteral("GEN_MEETSID"), 1));
    }
    StartOptions o;
    o.settingsFile = m_dir.filePath(QStringLiteral("zirmel.INI"));
    o.dataDir = m_dir.path();
    o.languageDir = test::binaryDir() + QStringLiteral("/bin");
    o.platformLocale = QStringLiteral("de_DE");
    o.bannerMs = 0;
    m_shell = std::make_unique<ApplicationShell>(o);
    // The shell runs with the database and settings just written, its banner time set to 0.
    QCOMPARE(m_shell->start(), -1);
    QVERIFY(test::germanTextsLoaded());
    // Built only now, because buildWindows needs the shell's data module and main window.
    buildWindows();
}

void TstFormSections::cleanupTestCase()
{
    // The built windows go before the shell, since they were built on its data module.
    m_all.clear();
    m_shell.reset();
}

void TstFormSections::buildWindows()
{
    db::TDmoClub &dm = m_shell->dataModule();
    TFMain *main = m_shell->mainWindow();
    QVERIFY(main);
    auto *meetPanel = qobject_cast<TFMeet *>(main->meetPanel());
    QVERIFY(meetPanel);
    QVERIFY(main->memberPanel());

    // Returns a text naming what could not be built, and an empty text when everything was built.
    const QString missing = m_all.build(dm, meetPanel, m_dir.path());
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

void TstFormSections::sectionsNameWindowsAndControls_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("de") << German;
    QTest::newRow("us") << English;
}

void TstFormSections::sectionsNameWindowsAndControls()
{
    QFETCH(int, language);
    core::TLanguage &texts = core::TLanguage::instance();
    QVERIFY(texts.LoadLanguage(language, false));
    const QStringList &lines = texts.lines();

    // Every window that exists under each section name.
    QMultiHash<QString, QWidget *> windowsBySection;
    // A window may answer to several section names, and a name may have several windows, hence the
    // multi-hash.
    const QList<QWidget *> windows = programWindows();
    for (QWidget *w : windows) {
        const QStringList names = formSectionNames(w);
        for (const QString &name : names)
            windowsBySection.insert(name, w);
    }

    QStringList problems;
    QSet<QString> seen;
    for (const QString &line : lines) {
        if (!line.startsWith(u'['))
            continue;
        // Cuts off both brackets, e.g. "[FMain]" gives "FMain". A second section with the same
        // name, in any letter case, is reported.
        const QString section = line.mid(1, line.size() - 2);
        const QString where = u'[' + section + u']';
        if (seen.contains(section.toLower())) {
            problems << where + QStringLiteral(": a second section of this name is never read");
            continue;
        }
        seen.insert(section.toLower());
        // A one-letter section is a message section and must be one of G, C, S or Z.
        if (section.size() == 1) {
            if (!QStringLiteral("GCSZ").contains(section))
                problems << where + QStringLiteral(": no message section of the program");
            continue;
        }
        const QList<QWidget *> owners = windowsBySection.values(section);
        if (owners.isEmpty()) {
            problems << where + QStringLiteral(": no window of this name (or the test does not build it yet)");
            continue;
        }
        const QStringList body = texts.formSection(section);
        // Index 0 is skipped. Lines up to the first ".@" line belong to no block.
        qsizetype i = 1;
        while (i < body.size() && !body.at(i).startsWith(QStringLiteral(".@")))
            problems << where + QStringLiteral(": line \"%1\" before the first block is ignored").arg(body.at(i++));
        QSet<QString> names;
        while (i < body.size()) {
            QString name = body.at(i).mid(2);
            if (name.endsWith(u'$'))
                name.chop(1);
            // A block runs from its ".@" line up to the next ".@" line or the end of the section.
            qsizetype end = i + 1;
            while (end < body.size() && !body.at(end).startsWith(QStringLiteral(".@")))
                ++end;
            const QStringList block = body.mid(i + 1, end - i - 1);
            i = end;
            const QString at = where + QStringLiteral(" .@") + name;
            if (names.contains(name)) {
                problems << at + QStringLiteral(": a second block of this name overrides the first");
                continue;
            }
            names.insert(name);
            QObject *control = nullptr;
            // The control is looked up by object name in each window of the section, and the first
            // one found is used.
            for (QWidget *w : owners)
                if ((control = w->findChild<QObject *>(name)))
                    break;
            if (!control) {
                problems << at + QStringLiteral(": no control of this name");
                continue;
            }
            if (const QString problem = blockProblem(control, block); !problem.isEmpty())
                problems << at + QStringLiteral(": ") + problem;
        }
    }
    // German is reloaded before the verdict, so the next row and the dump test start from German.
    QVERIFY(texts.LoadLanguage(German, false));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TstFormSections::windowTextsDumpAsSections()
{
    // The text dump is the template of a new language's form sections: a designed text that
    // reads as a section header or a block name there would cut the section short.
    QStringList problems;
    const QList<QWidget *> windows = programWindows();
    for (QWidget *w : windows) {
        const QStringList dump = formDumpLines(w);
        const QString header = dump.value(0);
        for (qsizetype i = 1; i < dump.size(); ++i) {
            const QString &line = dump.at(i);
            const bool blockName = line.startsWith(QStringLiteral(".@")) && w->findChild<QObject *>(line.mid(2));
            if (line.startsWith(u'[') || (line.startsWith(QStringLiteral(".@")) && !blockName))
                problems << header + QStringLiteral(": line \"%1\"").arg(line);
        }
    }
    // More windows are found than m_all built, so the main window and the embedded windows are
    // covered too.
    QVERIFY(windows.size() > qsizetype(m_all.windows().size()));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

QTEST_MAIN(TstFormSections)
#include "tst_formsections.moc"
