// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// Every window of the program, shown in German and in English, as a user sees it: each visible
// text (captions, labels, buttons, headers, placeholders, tooltips, menus) must come from the
// chosen language (its language file, Qt's own translation, the club's data) or be a neutral token
// such as a number or a code; and no two visible items of one window or one menu may share an
// Alt letter.
#include "core/commandset.h"
#include "core/language.h"
#include "core/oxameminifile.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/oxaadoconnection.h"
#include "reports/toxadocument.h"
#include "support/allwindows.h"
#include "support/testsupport.h"
#include "ui/clubs/tfgroupedit.h"
#include "ui/core/applicationshell.h"
#include "ui/core/formtranslator.h"
#include "ui/core/tfmain.h"
#include "ui/core/toxaflangselect.h"
#include "ui/core/toxaform.h"
#include "ui/meets/tfmeet.h"
#include "ui/reports/toxalabelsetupdlg.h"
#include "ui/reports/toxaprintdlg.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTreeView>

#include <functional>
#include <memory>
#include <vector>


using namespace zirmel;
using namespace zirmel::ui;

namespace {

// Language numbers as written to the settings file and compared with ScreenLanguage.
constexpr int German = 1;
constexpr int English = 3;

// Qt's own texts of standard buttons, in English (Qt's source language).
const char *const qtButtonTexts[] = {"OK", "Cancel", "Yes", "No", "Apply", "Close", "Save", "Open", "Help",
                                     "Reset", "Discard", "Abort", "Retry", "Ignore", "Yes to All", "No to All",
                                     "Restore Defaults", "Save All", "Don't Save", "Close without Saving"};

// Words that are the same in both languages: in German they do not betray an English text.
const char16_t *const bothLanguages[] = {u"OK", u"Name", u"Code", u"Nation", u"Status", u"Info", u"Start",
                                          u"Version", u"Logo", u"E-Mail", u"Fax", u"Internet", u"Region",
                                          u"Team", u"Test", u"Total", u"Format", u"Filter", u"Layout", u"Backup",
                                          u"Homepage", u"Server", u"Port", u"Login", u"Online", u"Update",
                                          u"Zirmel", u"Details", u"Text", u"Demo", u"Extra", u"Index",
                                          u"Definition", u"Variable", u"Zoom", u"Aquabec", u"VNuoto", u"Lenex",
                                          u"Person", u"Mixed"};

// Controls that show data (names of point tables, nations, fonts, label sheets, the system, date
// format codes).
const QSet<QString> dataControls{QStringLiteral("CBNation"), QStringLiteral("CBIpsYear"), QStringLiteral("CbxTable"),
                                 QStringLiteral("cbxFont"), QStringLiteral("CBDefaults"), QStringLiteral("LblOsVersion"),
                                 QStringLiteral("LblMemory"), QStringLiteral("LblApplication"),
                                 QStringLiteral("LblVersion"), QStringLiteral("CbxDateFormat")};

// Brings a shown text into the form its language-file entry has, so the two can be compared.
QString normalised(QString text)
{
    // Rich text is compared by its plain words.
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    // The two characters backslash and N are replaced by a space.
    text.replace(QStringLiteral("\\N"), QStringLiteral(" "));
    // A doubled ampersand is a literal one: it is parked as \x01 while every single ampersand, the
    // Alt marker, is removed, then turned back, so "Speichern && &Schließen" becomes "Speichern &
    // Schließen".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    text = text.simplified();
    // Captions that name the program after the window's own text.
    if (text.endsWith(QStringLiteral(" - Zirmel")))
        text.chop(9);
    // The nine characters of " - Zirmel" are chopped above; then trailing colons, dots, ellipses
    // and blanks are stripped in turn until none is left, so "Öffnen ...:" loses ":", then "...",
    // then the blank, and becomes "Öffnen".
    for (bool changed = true; changed;) {
        changed = false;
        for (const QString &end : {QStringLiteral(":"), QStringLiteral("..."), QStringLiteral("…"), QStringLiteral(" ")})
            if (text.endsWith(end)) {
                text.chop(end.size());
                changed = true;
            }
    }
    return text.trimmed();
}

// The texts of a language file: every line of every section and every ";" item of it; entries
// with placeholders ("%s", "%d", "%1") as patterns.
struct TextSet
{
    // Exact texts, normalised and without edge punctuation.
    QSet<QString> exact;
    // One anchored expression for each entry with placeholders.
    QList<QRegularExpression> patterns;

    void add(const QString &raw)
    {
        // Leading and trailing commas, semicolons, colons, points, blanks and dashes are removed
        // after normalising.
        static const QRegularExpression ends(QStringLiteral("^[,;:. -]+|[,;:. -]+$"));
        const QString t = normalised(raw).remove(ends);
        if (t.isEmpty())
            return;
        // printf-style placeholders with flags and width, or Qt's %1 to %9.
        static const QRegularExpression placeholder(QStringLiteral("%[-0-9.]*[sdfxgu]|%[0-9]"));
        if (t.contains(placeholder)) {
            // Each placeholder becomes ".*" and the text around it is escaped, so "%d Einträge"
            // matches "12 Einträge".
            QStringList parts = t.split(placeholder);
            for (QString &part : parts)
                part = QRegularExpression::escape(part);
            patterns << QRegularExpression(u'^' + parts.join(QStringLiteral(".*")) + u'$');
        }
        // The entry is also kept as an exact text, placeholder included.
        exact.insert(t);
    }
    void addFile(const QStringList &lines)
    {
        for (const QString &line : lines) {
            // Section headers and lines starting with ".@" hold no text to compare.
            if (line.startsWith(u'[') || line.startsWith(QStringLiteral(".@")))
                continue;
            const qsizetype eq = line.indexOf(u'=');
            // Only a "=" at positions 1 to 4 separates a short key from the text, and any other
            // line is taken whole; "12=Ja;Nein" adds "Ja;Nein", then "Ja" and "Nein".
            const QString value = eq > 0 && eq < 5 ? line.mid(eq + 1) : line;
            add(value);
            if (value.contains(u';'))
                for (const QString &item : value.split(u';'))
                    add(item);
        }
    }
    bool contains(const QString &t) const
    {
        // Exact texts are looked up first; the patterns are then tried one by one.
        if (exact.contains(t))
            return true;
        for (const QRegularExpression &p : patterns)
            if (p.match(t).hasMatch())
                return true;
        return false;
    }
};

// A text needs no translation when it has no letter at all; is a code of one upper-case letter or
// digit followed by up to five upper-case letters, digits, blanks or ./+-; starts like a path; or
// is a single character. So "SCB" is neutral and "SC Bern" is not.
bool isNeutral(const QString &t)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9][A-Z0-9 ./+-]{0,5}$"));
    static const QRegularExpression path(QStringLiteral("^(/|[A-Za-z]:)"));
    return !t.contains(letter) || code.match(t).hasMatch() || path.match(t).hasMatch() || t.size() == 1;
}

// One text with the place where it is shown; walk uses the place as the key.
struct ShownText
{
    QString where;
    QString text;
};

// Names a widget or action as its class and objectName.
QString nameOf(const QObject *o)
{
    return QString::fromLatin1(o->metaObject()->className()) + u'/' + o->objectName();
}

void addMenuTexts(QList<ShownText> &out, const QString &where, const QList<QAction *> &actions)
{
    for (QAction *a : actions) {
        // The member lists are named by their definition files, written in the chosen language.
        if (a->isSeparator() || !a->isVisible() || a->objectName().startsWith(QStringLiteral("MemberList")))
            continue;
        // Submenus are walked with the same place prefix.
        out << ShownText{where + u' ' + nameOf(a), a->text()};
        // A tooltip is listed only when it differs from the text.
        if (a->toolTip() != a->text())
            out << ShownText{where + u' ' + nameOf(a) + QStringLiteral(" tooltip"), a->toolTip()};
        // A status tip is listed whenever one is set.
        if (!a->statusTip().isEmpty())
            out << ShownText{where + u' ' + nameOf(a) + QStringLiteral(" status tip"), a->statusTip()};
        if (QMenu *m = a->menu())
            addMenuTexts(out, where, m->actions());
    }
}

// What a user can read in the window: its caption, and for every widget that is visible in it,
// texts, titles, placeholders, tooltips, column headers, tabs, choices, menus.
QList<ShownText> shownTexts(QWidget *window)
{
    // The caption is listed even when empty; walk drops empty texts.
    QList<ShownText> out;
    const QString w = formClassName(window);
    out << ShownText{w + QStringLiteral(" caption"), window->windowTitle()};
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The window itself is examined too, so its own tooltip counts.
    widgets.prepend(window);
    for (QWidget *c : widgets) {
        // A dialog the window keeps is a window of its own; the status bar shows messages.
        if (c != window && (!c->isVisibleTo(window) || c->window() != window))
            continue;
        // Widgets named in dataControls and children of a status bar are skipped.
        if (dataControls.contains(c->objectName()) || qobject_cast<QStatusBar *>(c->parentWidget()))
            continue;
        const QString at = w + u' ' + nameOf(c);
        if (!c->toolTip().isEmpty())
            out << ShownText{at + QStringLiteral(" tooltip"), c->toolTip()};
        // The casts are tried in this order, and only the first one that matches adds its text.
        if (auto *label = qobject_cast<QLabel *>(c))
            out << ShownText{at, label->text()};
        else if (auto *button = qobject_cast<QAbstractButton *>(c))
            out << ShownText{at, button->text()};
        else if (auto *group = qobject_cast<QGroupBox *>(c))
            out << ShownText{at, group->title()};
        else if (auto *edit = qobject_cast<QLineEdit *>(c))
            out << ShownText{at + QStringLiteral(" placeholder"), edit->placeholderText()};
        else if (auto *tabs = qobject_cast<QTabBar *>(c)) {
            // Only visible tabs are read.
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    out << ShownText{at + QStringLiteral(" tab"), tabs->tabText(i)};
        } else if (auto *combo = qobject_cast<QComboBox *>(c)) {
            // Items of an editable combo box are not read.
            if (!combo->isEditable())
                for (int i = 0; i < combo->count(); ++i)
                    out << ShownText{at + QStringLiteral(" item"), combo->itemText(i)};
        } else if (auto *header = qobject_cast<QHeaderView *>(c)) {
            // Only the visible sections of horizontal headers that have a model are read.
            if (header->orientation() == Qt::Horizontal && header->model())
                for (int i = 0; i < header->count(); ++i)
                    if (!header->isSectionHidden(i))
                        out << ShownText{at + QStringLiteral(" header"),
                                         header->model()->headerData(i, Qt::Horizontal).toString()};
        } else if (auto *bar = qobject_cast<QMenuBar *>(c)) {
            addMenuTexts(out, at, bar->actions());
        }
    }
    return out;
}

// The Alt letter of a text ("&Datei" -> 'd'); null without one.
QChar altLetter(const QString &text)
{
    // The loop stops one character before the end, so a trailing "&" gives no letter, and a
    // doubled "&&" is a literal that is skipped; "Speichern && &Schließen" gives 's'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        // The letter is lowered, so Alt+D and Alt+d count as the same letter.
        return text.at(i + 1).toLower();
    }
    return QChar();
}

// Reports each item whose Alt letter an earlier item of the same list already holds; the first
// holder stays the one named in every later report.
void checkLetters(QStringList &problems, const QString &scope, const QList<std::pair<QString, QString>> &items)
{
    QHash<QChar, QString> seen;
    for (const auto &[where, text] : items) {
        const QChar c = altLetter(text);
        if (c.isNull())
            continue;
        if (seen.contains(c))
            problems << QStringLiteral("%1: Alt+%2 for \"%3\" (%4) and \"%5\"")
                            .arg(scope, c, normalised(seen.value(c)), where, normalised(text));
        else
            seen.insert(c, text);
    }
}

// Checks the entries of one menu against each other, then checks each submenu on its own under a
// longer scope.
void checkMenu(QStringList &problems, const QString &scope, QMenu *menu)
{
    QList<std::pair<QString, QString>> items;
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions)
        if (!a->isSeparator() && a->isVisible()) {
            items.append({a->objectName(), a->text()});
            if (a->menu())
                checkMenu(problems, scope + QStringLiteral(" > ") + normalised(a->text()), a->menu());
        }
    // The scope names the menu by its own title after the scope it was given.
    checkLetters(problems, scope + QStringLiteral(" > ") + normalised(menu->title()), items);
}

// The items of a window that take an Alt letter now: the menu bar's menus, buttons, labels with
// a buddy, group boxes, tabs; and each menu on its own.
void checkAccelerators(QStringList &problems, QWidget *window)
{
    // Unlike shownTexts, this does not include the window widget itself among the items.
    const QString w = formClassName(window);
    QList<std::pair<QString, QString>> items;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *c : widgets) {
        if (!c->isVisibleTo(window) || c->window() != window)
            continue;
        // Menu-bar entries compete with the window's buttons, labels and tabs, while the entries
        // of each menu are checked on their own.
        if (auto *bar = qobject_cast<QMenuBar *>(c)) {
            const QList<QAction *> actions = bar->actions();
            for (QAction *a : actions)
                if (a->isVisible()) {
                    items.append({QStringLiteral("menu ") + a->objectName(), a->text()});
                    if (a->menu())
                        checkMenu(problems, w, a->menu());
                }
        } else if (auto *button = qobject_cast<QAbstractButton *>(c)) {
            items.append({nameOf(c), button->text()});
        } else if (auto *label = qobject_cast<QLabel *>(c); label && label->buddy()) {
            items.append({nameOf(c), label->text()});
        } else if (auto *group = qobject_cast<QGroupBox *>(c)) {
            items.append({nameOf(c), group->title()});
        } else if (auto *tabs = qobject_cast<QTabBar *>(c)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i) && tabs->isTabEnabled(i))
                    items.append({nameOf(c) + QStringLiteral(" tab"), tabs->tabText(i)});
        }
    }
    checkLetters(problems, w, items);
}

} // namespace

class TstTranslationWalk : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void visibleTextsAreOfTheLanguage();
    void acceleratorsAreUnique_data();
    void acceleratorsAreUnique();
    void disabledCommandsSayWhy();
    void amountsFollowTheProgramLanguage_data();
    void amountsFollowTheProgramLanguage();

private:
    void start(int language);
    void buildWindows();
    // Every text the windows show in the language, by where it is shown; texts without a letter,
    // codes and paths left out.
    QHash<QString, QString> walk(int language);
    // The windows a user can see: the main window and every window built by the test, shown.
    QList<QWidget *> shownWindows();

    // Holds the settings file and the club database of one start.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ApplicationShell> m_shell;
    // The windows that buildWindows builds.
    test::AllWindows m_all;
    // The main window of the current shell, which owns it.
    QWidget *m_main = nullptr;
};

// The built windows go first, then the shell with its data module, then the directory that holds
// their files.
void TstTranslationWalk::cleanup()
{
    m_all.clear();
    m_shell.reset();
    m_dir.reset();
}

// Starts the program with a fresh settings file and database; a failed check only returns from
// here, so callers must test QTest::currentTestFailed afterwards.
void TstTranslationWalk::start(int language)
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The settings file selects the language through lbxLanguage.
    test::writeFile(m_dir->filePath(QStringLiteral("zirmel.INI")),
                    QStringLiteral("[Config]\nlbxLanguage=%1\n").arg(language).toUtf8());
    {
        db::TOxaADOConnection c;
        QVERIFY(db::CreateClubDatabase(c, m_dir->filePath(QStringLiteral("zirmel.db"))));
        // A few rows whose names appear in windows; the text check accepts these names in both
        // languages.
        QVERIFY(c.ExecSQL(QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME) values (1, 'SCB', 'SC Bern')")));
        QVERIFY(c.ExecSQL(QStringLiteral("insert into GROUPS (GROUPSID, NAME, SORTCODE) values ('A1', 'Anfänger', 1)")));
        QVERIFY(c.ExecSQL(QStringLiteral("insert into ROLES (ROLESID, CODE, NAME) values (1, 'PR', 'Präsident')")));
        QVERIFY(c.ExecSQL(QStringLiteral("insert into MEETS (MEETSID, NAME) values (1, 'Meeting')")));
        // The counters are set to 1, the id of the row just inserted into each table.
        QVERIFY(c.SetCounter(QStringLiteral("GEN_CLUBSID"), 1));
        QVERIFY(c.SetCounter(QStringLiteral("GEN_MEETSID"), 1));
    }
    StartOptions o;
    o.settingsFile = m_dir->filePath(QStringLiteral("zirmel.INI"));
    o.dataDir = m_dir->path();
    o.languageDir = test::binaryDir() + QStringLiteral("/bin");
    // The platform locale is German in both runs, so the English run shows that the settings file
    // decides the language.
    o.platformLocale = QStringLiteral("de_DE");
    o.bannerMs = 0;
    m_shell = std::make_unique<ApplicationShell>(o);
    QCOMPARE(m_shell->start(), -1);
    // The shell must have loaded the language that was asked for.
    QCOMPARE(core::TLanguage::instance().ScreenLanguage, language);
    QVERIFY(core::TLanguage::instance().isLoaded());
    buildWindows();
}

void TstTranslationWalk::buildWindows()
{
    db::TDmoClub &dm = m_shell->dataModule();
    TFMain *main = m_shell->mainWindow();
    QVERIFY(main);
    auto *meetPanel = qobject_cast<TFMeet *>(main->meetPanel());
    QVERIFY(meetPanel);
    QVERIFY(main->memberPanel());
    m_main = main;

    // build returns a text naming the windows it could not build, and that text must be empty.
    const QString missing = m_all.build(dm, meetPanel, m_dir->path());
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

QList<QWidget *> TstTranslationWalk::shownWindows()
{
    QList<QWidget *> windows{m_main};
    for (const auto &w : m_all.windows())
        windows << w.get();
    // The dialogs the main window keeps (the member editor).
    const QList<TOxaForm *> dialogs = m_main->findChildren<TOxaForm *>();
    // Dialogs kept as children of the main window are windows of their own too.
    for (TOxaForm *d : dialogs)
        if (d->isWindow())
            windows << d;
    for (QWidget *w : windows)
        w->show();
    // Events posted by showing are handled before any text is read.
    QCoreApplication::processEvents();
    return windows;
}

QHash<QString, QString> TstTranslationWalk::walk(int language)
{
    QHash<QString, QString> shown;
    start(language);
    // The checks in start only return from start, so a failure is looked for here.
    if (QTest::currentTestFailed())
        return shown;
    QList<QWidget *> windows = shownWindows();
    // Qt's own windows that the program opens: a question with its buttons, the file dialog.
    QMessageBox question(QMessageBox::Question, QStringLiteral("Zirmel"), QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QFileDialog files(nullptr, QStringLiteral("Zirmel"), m_dir->path());
    // Qt's widget-based dialog, whose texts can be read like any other window's.
    files.setOption(QFileDialog::DontUseNativeDialog);
    question.setObjectName(QStringLiteral("Question"));
    files.setObjectName(QStringLiteral("Files"));
    windows << &question << &files;
    question.show();
    files.show();
    QCoreApplication::processEvents();
    for (QWidget *w : std::as_const(windows)) {
        const QList<ShownText> texts = shownTexts(w);
        for (const ShownText &s : texts) {
            QString key = s.where;
            // A repeated key gets "#2", "#3" and so on, so no text is overwritten: a second text
            // at the same place is stored under that place plus "#2".
            for (int n = 2; shown.contains(key); ++n)
                key = s.where + u'#' + QString::number(n);
            const QString t = normalised(s.text);
            // Empty and neutral texts, and texts that contain the temporary path, are not stored;
            // the text is kept as shown and normalised again by the caller.
            if (!t.isEmpty() && !isNeutral(t) && !t.contains(m_dir->path()))
                shown.insert(key, s.text);
        }
    }
    question.hide();
    files.hide();
    // Each walk ends the program it started, so the next walk can start it again in another
    // language.
    cleanup();
    return shown;
}

void TstTranslationWalk::visibleTextsAreOfTheLanguage()
{
    const QString binDir = test::binaryDir() + QStringLiteral("/bin");
    TextSet german;
    TextSet english;
    {
        // Each language file is parsed into its lines and turned into a set of accepted texts.
        core::TLanguage file;
        file.parse(test::readFile(binDir + QStringLiteral("/zirmel.xde")));
        german.addFile(file.lines());
        file.parse(test::readFile(binDir + QStringLiteral("/zirmel.xus")));
        english.addFile(file.lines());
        QVERIFY(!german.exact.isEmpty() && !english.exact.isEmpty());
    }
    const QHash<QString, QString> de = walk(German);
    QVERIFY(!de.isEmpty());
    // Qt's own texts, as Qt's translation shows them.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    // The German Qt translation is loaded at this point, so the standard button texts enter the
    // German set before the English walk replaces that translation; English takes them as they
    // stand.
    for (const char *t : qtButtonTexts) {
        german.add(QCoreApplication::translate("QPlatformTheme", t));
        english.add(QString::fromLatin1(t));
    }
    const QHash<QString, QString> us = walk(English);
    QVERIFY(!us.isEmpty());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    // Words that are the same in both languages; a longer text counts as shared when each of its
    // words is here or is neutral.
    QSet<QString> shared;
    for (const char16_t *t : bothLanguages)
        shared.insert(QString::fromUtf16(t));
    // The rows that start inserts, and "Liste", are data, so they count in both languages.
    for (const char16_t *t : {u"SC Bern", u"Anfänger", u"Präsident", u"Meeting", u"Liste"}) {
        german.add(QString::fromUtf16(t));
        english.add(QString::fromUtf16(t));
        shared.insert(QString::fromUtf16(t));
    }
    // Languages are offered by their own names.
    static const QRegularExpression wordBreaks(QStringLiteral("[^\\p{L}]+"));
    // The words of every language's native name, up to AutoLanguage, are accepted in both runs.
    for (int i = 0; i < core::TLanguage::AutoLanguage; ++i)
        for (const QString &w : core::TLanguage::nativeName(i).split(wordBreaks, Qt::SkipEmptyParts))
            shared.insert(w);
    // A text in both languages is shared when each of its words is.
    auto isShared = [&shared](const QString &t) {
        // A text with no words counts as shared.
        static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
        const QStringList words = t.split(nonLetters, Qt::SkipEmptyParts);
        for (const QString &w : words)
            if (!shared.contains(w) && !isNeutral(w))
                return false;
        return true;
    };
    // Style names and pool lengths: a distance before a term of the language.
    auto withoutDistance = [](QString t) {
        // Strips a leading distance, so "4 x 100m Lagen" becomes "Lagen" and "25m" becomes empty.
        static const QRegularExpression distance(QStringLiteral("^\\d+( x \\d+)?[my]? *"));
        return t.remove(distance);
    };
    // A piece counts when it is empty, neutral, in the set as it is or without its distance, or
    // only a distance.
    auto knownPiece = [&](const TextSet &set, QString t) {
        static const QRegularExpression ends(QStringLiteral("^[,;:. -]+|[,;:. -]+$"));
        t.remove(ends);
        return t.isEmpty() || isNeutral(t) || set.contains(t) || set.contains(withoutDistance(t))
               || withoutDistance(t).isEmpty();
    };
    // Known as it stands, or as a row of known pieces (a prefix and a term, a caption and data).
    auto known = [&](const TextSet &set, const QString &t) {
        // Otherwise the text is split at blanks, and reach[j] is set when the first j words can be
        // cut into known pieces; for "A B C", reach[3] holds when "A B" is known and "C" is known,
        // among other cuts.
        if (knownPiece(set, t))
            return true;
        const QStringList words = t.split(u' ');
        // Texts of more than 30 words are not split, because the search tries every run of words.
        if (words.size() > 30)
            return false;
        QList<bool> reach(words.size() + 1, false);
        reach[0] = true;
        for (qsizetype i = 0; i < words.size(); ++i)
            if (reach.at(i))
                for (qsizetype j = i + 1; j <= words.size(); ++j)
                    if (!reach.at(j) && knownPiece(set, words.mid(i, j - i).join(u' ')))
                        reach[j] = true;
        return reach.last();
    };

    QStringList problems;
    for (auto it = us.cbegin(); it != us.cend(); ++it) {
        // Qt's own windows speak English, Qt's source language.
        if (it.key().startsWith(QStringLiteral("QMessageBox")) || it.key().startsWith(QStringLiteral("QFileDialog")))
            continue;
        const QString t = normalised(it.value());
        // An English text passes when the English set knows it or when it is made of shared words.
        if (!known(english, t) && !isShared(t))
            problems << QStringLiteral("us %1: \"%2\" is not in the English file").arg(it.key(), it.value());
    }
    // A German text is reported only when it is known English, or when the English run showed the
    // same text at the same place; any other text passes.
    for (auto it = de.cbegin(); it != de.cend(); ++it) {
        const QString t = normalised(it.value());
        if (isShared(t) || known(german, t))
            continue;
        if (known(english, t))
            problems << QStringLiteral("de %1: \"%2\" is English").arg(it.key(), it.value());
        else if (us.contains(it.key()) && normalised(us.value(it.key())) == t)
            problems << QStringLiteral("de %1: \"%2\" is the same in English").arg(it.key(), it.value());
    }
    // Sorted so the warnings come in the same order on every run.
    problems.sort();
    for (const QString &p : std::as_const(problems))
        qWarning("%s", qPrintable(p));
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems").arg(problems.size())));
}

void TstTranslationWalk::acceleratorsAreUnique_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("de") << German;
    QTest::newRow("us") << English;
}

void TstTranslationWalk::acceleratorsAreUnique()
{
    QFETCH(int, language);
    start(language);
    if (QTest::currentTestFailed())
        return;
    QStringList problems;
    const QList<QWidget *> windows = shownWindows();
    for (QWidget *w : windows) {
        checkAccelerators(problems, w);
        // The pages of a tab widget take their letters one at a time.
        const QList<QTabWidget *> tabs = w->findChildren<QTabWidget *>();
        for (QTabWidget *t : tabs) {
            // Only the page changes: a window that checks its fields on a page change is not asked.
            const QSignalBlocker quiet(t);
            // The page that was current is restored after the others have been checked.
            const int current = t->currentIndex();
            for (int i = 0; i < t->count(); ++i)
                if (i != current) {
                    t->setCurrentIndex(i);
                    checkAccelerators(problems, w);
                }
            t->setCurrentIndex(current);
        }
    }
    // Every page rechecks the whole window, so a clash outside the tab widget is reported once per
    // page; the duplicates are dropped.
    problems.removeDuplicates();
    for (const QString &p : std::as_const(problems))
        qWarning("%s", qPrintable(p));
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 problems").arg(problems.size())));
}

void TstTranslationWalk::disabledCommandsSayWhy()
{
    // Qt shows no tooltip on a disabled menu entry: hovering it puts its notice into the status bar.
    start(German);
    // A failed check in start only returns from start, so the failure is looked for here.
    if (QTest::currentTestFailed())
        return;
    auto *main = qobject_cast<TFMain *>(m_main);
    QVERIFY(main);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // A command that is not yet available must be disabled and carry the hint as its status tip.
    QAction *command = main->action(QStringLiteral("ActImportWinBest"));
    QVERIFY(command);
    QVERIFY(!command->isEnabled());
    QCOMPARE(command->statusTip(), core::notYetAvailableHint());
    QCOMPARE(core::notYetAvailableHint(), QStringLiteral("Noch nicht verfügbar"));
    // The menus from the menu bar down to the command, opened as a user opens them.
    QList<QMenu *> path;
    // Depth-first search from a menu to the command: path holds the menus from the top down to the
    // one holding the command, and a menu is removed again when the command is not below it.
    std::function<bool(QMenu *)> reaches = [&](QMenu *m) {
        path.append(m);
        const QList<QAction *> actions = m->actions();
        for (QAction *a : actions)
            if (a == command || (a->menu() && reaches(a->menu())))
                return true;
        path.removeLast();
        return false;
    };
    const QList<QAction *> menus = main->menuBar()->actions();
    for (QAction *a : menus)
        if (a->menu() && reaches(a->menu()))
            break;
    QVERIFY(!path.isEmpty());
    // The top menu is opened from the menu bar, as a click would open it.
    main->menuBar()->setActiveAction(path.first()->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(path.first()));
    for (qsizetype i = 1; i < path.size(); ++i) {
        // Each submenu is marked in its parent and popped up at the top right of its entry.
        path.at(i - 1)->setActiveAction(path.at(i)->menuAction());
        path.at(i)->popup(path.at(i - 1)->mapToGlobal(path.at(i - 1)->actionGeometry(path.at(i)->menuAction()).topRight()));
        QVERIFY(QTest::qWaitForWindowExposed(path.at(i)));
    }
    // Hovering over the centre of the command lets the menu show its status tip.
    QTest::mouseMove(path.last(), path.last()->actionGeometry(command).center());
    // QTRY_COMPARE keeps waiting until the message arrives.
    QTRY_COMPARE(main->statusBar()->currentMessage(), QStringLiteral("Noch nicht verfügbar"));
    // The menus close from the deepest one up.
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        path.at(i)->hide();
}

void TstTranslationWalk::amountsFollowTheProgramLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("typed");
    QTest::newRow("de") << German << QStringLiteral("120,50");
    QTest::newRow("us") << English << QStringLiteral("120.50");
}

void TstTranslationWalk::amountsFollowTheProgramLanguage()
{
    // The system's locale says nothing about amounts (as under LANG=C.UTF-8, where "," groups
    // thousands and "120,50" would be 12050): the program's language decides.
    QFETCH(int, language);
    QFETCH(QString, typed);
    // With the C locale as the default, the system supplies no decimal comma.
    QLocale::setDefault(QLocale::c());
    start(language);
    if (QTest::currentTestFailed())
        return;
    TFGroupEdit dialog(m_shell->dataModule(), true, 1);
    auto *fee = dialog.findChild<QDoubleSpinBox *>();
    QVERIFY(fee);
    fee->selectAll();
    QTest::keyClicks(fee, typed);
    // interpretText makes the spin box parse the typed text at once, without a change of focus.
    fee->interpretText();
    // Both rows must give 120.5, which works only with the decimal sign of the program's language.
    QCOMPARE(fee->value(), 120.5);
}

QTEST_MAIN(TstTranslationWalk)
#include "tst_translationwalk.moc"
