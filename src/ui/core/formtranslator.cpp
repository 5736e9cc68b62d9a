// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/formtranslator.h"

#include "core/language.h"
#include "ui/core/actionlist.h"
#include "ui/core/translatable.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

#include <set>

namespace zirmel::ui {

namespace {

// A line of just "." means keep the designed text.
bool isKeep(const QString &line)
{
    return line == u".";
}

// Widgets and actions get the same text as tool tip and status tip.
void setHint(QObject *object, const QString &hint)
{
    if (auto *w = qobject_cast<QWidget *>(object)) {
        w->setToolTip(hint);
        w->setStatusTip(hint);
    } else if (auto *a = qobject_cast<QAction *>(object)) {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    } else if (auto *m = qobject_cast<QMenu *>(object)) {
        m->setToolTip(hint);
    }
}

// Actions report their status tip; widgets prefer the status tip and fall back to the tool tip.
QString hintOf(const QObject *object)
{
    if (auto *a = qobject_cast<const QAction *>(object))
        return a->statusTip();
    if (auto *w = qobject_cast<const QWidget *>(object))
        return w->statusTip().isEmpty() ? w->toolTip() : w->statusTip();
    return QString();
}

// A page of a tab widget: its caption is the tab's text.
QTabWidget *tabOwner(QWidget *page, int *index)
{
    auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
    if (!stack)
        return nullptr;
    auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
    if (!tabs)
        return nullptr;
    *index = tabs->indexOf(page);
    return *index >= 0 ? tabs : nullptr;
}

// With dots set, trailing "." lines count as padding too.
QStringList withoutTrailing(QStringList lines, bool dots)
{
    while (!lines.isEmpty() && (lines.last().isEmpty() || (dots && isKeep(lines.last()))))
        lines.removeLast();
    return lines;
}

// Signals are blocked while the list is refilled. The old index survives if it still fits,
// otherwise nothing is selected.
void setItems(QComboBox *box, const QStringList &items)
{
    const int index = box->currentIndex();
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(index < box->count() ? index : -1);
}

// The components of a window in creation order: named descendants other than Qt's own parts.
QList<QObject *> components(QWidget *window)
{
    QList<QObject *> list;
    const QList<QObject *> all = window->findChildren<QObject *>();
    for (QObject *o : all) {
        const QString name = o->objectName();
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")))
            continue;
        // Actions of an action list belong to its block.
        if (qobject_cast<QAction *>(o) && qobject_cast<ActionList *>(o->parent()))
            continue;
        if (qobject_cast<QWidget *>(o) || qobject_cast<QAction *>(o) || dynamic_cast<ITranslatable *>(o))
            list << o;
    }
    return list;
}

// Names are searched recursively, and with duplicates the first found wins.
QObject *findComponent(QWidget *window, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    const QList<QObject *> all = window->findChildren<QObject *>(name);
    return all.isEmpty() ? nullptr : all.first();
}

// The order of checks decides which rule applies. ITranslatable comes first, so a RadioGroup,
// which is also a QGroupBox, reads its own block. QTabWidget is checked before the tab-page test,
// and any other object gets the first line as its hint.
void applyBlock(QObject *o, const QStringList &block)
{
    if (block.isEmpty())
        return;
    const QString first = block.value(0);
    const QString second = block.value(1);
    const bool hasSecond = block.size() > 1;

    if (auto *t = dynamic_cast<ITranslatable *>(o)) {
        t->applyTranslation(block);
        return;
    }
    if (auto *label = qobject_cast<QLabel *>(o)) {
        label->setText(first);
        if (hasSecond)
            setHint(o, second);
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(o)) {
        button->setText(first);
        if (hasSecond)
            setHint(o, second);
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(o)) {
        if (!isKeep(first))
            setHint(o, first);
        // For a combo box the first line is the hint and the rest are items, with trailing empty
        // and "." lines dropped.
        setItems(combo, withoutTrailing(block.mid(1), true));
        return;
    }
    if (auto *list = qobject_cast<QListWidget *>(o)) {
        if (!isKeep(first))
            setHint(o, first);
        const int row = list->currentRow();
        list->clear();
        list->addItems(block.mid(1));
        if (row < list->count())
            list->setCurrentRow(row);
        return;
    }
    if (auto *group = qobject_cast<QGroupBox *>(o)) {
        group->setTitle(first);
        if (hasSecond)
            setHint(o, second);
        return;
    }
    if (auto *action = qobject_cast<QAction *>(o)) {
        action->setText(first);
        if (hasSecond)
            setHint(o, second);
        return;
    }
    if (auto *menu = qobject_cast<QMenu *>(o)) {
        menu->setTitle(first);
        if (hasSecond)
            setHint(o, second);
        return;
    }
    if (auto *tabs = qobject_cast<QTabWidget *>(o)) {
        for (int k = 0; k < tabs->count() && k < block.size(); ++k)
            tabs->setTabText(k, block.at(k));
        return;
    }
    if (auto *page = qobject_cast<QWidget *>(o)) {
        int index = -1;
        if (QTabWidget *tabs = tabOwner(page, &index)) {
            tabs->setTabText(index, first);
            return;
        }
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(o)) {
        if (!isKeep(first))
            setHint(o, first);
        memo->setPlainText(block.mid(1).join(u'\n'));
        return;
    }
    if (auto *memo = qobject_cast<QTextEdit *>(o)) {
        if (!isKeep(first))
            setHint(o, first);
        memo->setPlainText(block.mid(1).join(u'\n'));
        return;
    }
    if (auto *grid = qobject_cast<QAbstractItemView *>(o); grid && grid->model()
        && (qobject_cast<QTableView *>(o) || qobject_cast<QTreeView *>(o))) {
        if (!isKeep(first))
            setHint(o, first);
        // Line k names column k-1, and a "." keeps that column's header.
        for (int k = 1; k < block.size(); ++k)
            if (!isKeep(block.at(k)))
                grid->model()->setHeaderData(k - 1, Qt::Horizontal, block.at(k));
        return;
    }
    setHint(o, first);
}

// With an empty caption but a hint, "." keeps the hint on the second line. Both empty give a
// single empty line, which the dump later skips for lacking letters.
QStringList captionAndHint(const QString &caption, const QString &hint)
{
    QStringList lines;
    lines << (caption.isEmpty() && !hint.isEmpty() ? QStringLiteral(".") : caption);
    if (!hint.isEmpty())
        lines << hint;
    return lines;
}

// Mirrors applyBlock's order and line layout, so a dumped block can be read back into the same
// control.
QStringList exportBlock(QObject *o)
{
    if (auto *t = dynamic_cast<ITranslatable *>(o))
        return t->exportTranslation();
    const QString hint = hintOf(o);
    if (auto *label = qobject_cast<QLabel *>(o))
        return captionAndHint(label->text(), hint);
    if (auto *button = qobject_cast<QAbstractButton *>(o))
        return captionAndHint(button->text(), hint);
    if (auto *combo = qobject_cast<QComboBox *>(o)) {
        QStringList lines{hint.isEmpty() ? QStringLiteral(".") : hint};
        for (int i = 0; i < combo->count(); ++i)
            lines << combo->itemText(i);
        return lines;
    }
    if (auto *list = qobject_cast<QListWidget *>(o)) {
        QStringList lines{hint.isEmpty() ? QStringLiteral(".") : hint};
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    if (auto *group = qobject_cast<QGroupBox *>(o))
        return captionAndHint(group->title(), hint);
    if (auto *action = qobject_cast<QAction *>(o)) {
        // Separators carry no text to translate.
        if (action->isSeparator() || action->text() == u"-")
            return {};
        return captionAndHint(action->text(), hint);
    }
    if (auto *menu = qobject_cast<QMenu *>(o))
        return captionAndHint(menu->title(), hint);
    if (auto *tabs = qobject_cast<QTabWidget *>(o)) {
        QStringList lines;
        for (int k = 0; k < tabs->count(); ++k)
            lines << tabs->tabText(k);
        return lines;
    }
    // A tab page exports nothing because its caption already appears in its tab widget's block.
    if (auto *page = qobject_cast<QWidget *>(o)) {
        int index = -1;
        if (tabOwner(page, &index))
            return {};
    }
    // A memo with neither hint nor text yields no block; otherwise each text line becomes a block
    // line.
    auto memoText = [&hint](const QString &text) -> QStringList {
        if (hint.isEmpty() && text.isEmpty())
            return {};
        return QStringList{hint.isEmpty() ? QStringLiteral(".") : hint} + text.split(u'\n');
    };
    if (auto *memo = qobject_cast<QPlainTextEdit *>(o))
        return memoText(memo->toPlainText());
    if (auto *memo = qobject_cast<QTextEdit *>(o))
        return memoText(memo->toPlainText());
    if (auto *grid = qobject_cast<QAbstractItemView *>(o); grid && grid->model()
        && (qobject_cast<QTableView *>(o) || qobject_cast<QTreeView *>(o))) {
        QStringList lines{hint.isEmpty() ? QStringLiteral(".") : hint};
        for (int k = 0; k < grid->model()->columnCount(); ++k)
            lines << grid->model()->headerData(k, Qt::Horizontal).toString();
        return lines;
    }
    if (!hint.isEmpty())
        return {hint};
    return {};
}

// Only ASCII letters count, so blocks of digits or punctuation alone are left out of the dump.
bool hasLetter(const QStringList &lines)
{
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    for (const QString &l : lines)
        if (l.contains(letter))
            return true;
    return false;
}

} // namespace

// Namespaces are stripped: "zirmel::ui::TFMain" gives "TFMain".
QString formClassName(const QObject *object)
{
    const QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype colon = name.lastIndexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

// The first line is the caption; a leading "$" is removed and "." or empty keeps the title. Each
// ".@Name" line, with any trailing "$" removed, opens a block that runs to the next header. Lines
// before the first header are ignored, and names the window lacks are skipped.
void applyFormSection(QWidget *window, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    QString caption = lines.first();
    if (!caption.isEmpty() && !isKeep(caption)) {
        if (caption.startsWith(u'$'))
            caption.remove(0, 1);
        window->setWindowTitle(caption);
    }
    qsizetype i = 1;
    while (i < lines.size() && !lines.at(i).startsWith(QStringLiteral(".@")))
        ++i;
    while (i < lines.size()) {
        QString name = lines.at(i).mid(2);
        if (name.endsWith(u'$'))
            name.chop(1);
        qsizetype end = i + 1;
        while (end < lines.size() && !lines.at(end).startsWith(QStringLiteral(".@")))
            ++end;
        if (QObject *o = findComponent(window, name))
            applyBlock(o, lines.mid(i + 1, end - i - 1));
        i = end;
    }
}

// The walk stops at the first class whose name starts with "Q". Example: B derived from A derived
// from QDialog gives "A", "B".
QStringList formSectionNames(const QWidget *window)
{
    // Ancestors first, so that a derived window's own section has the last word.
    QStringList chain;
    for (const QMetaObject *m = window->metaObject(); m; m = m->superClass()) {
        const QString name = QString::fromLatin1(m->className());
        if (name.startsWith(QStringLiteral("Q")))
            break;
        chain.prepend(name.mid(name.lastIndexOf(u':') + 1));
    }
    return chain;
}

void TranslateForm(QWidget *window, const core::TLanguage &language)
{
    const QStringList chain = formSectionNames(window);
    for (const QString &cls : chain)
        applyFormSection(window, language.formSection(cls));
}

// The dump is the "[Class]" header, the title or ".", then ".@Name" and its block for each
// component. Blocks without a letter and a lone "OK" are left out.
QStringList formDumpLines(QWidget *window)
{
    QStringList lines;
    lines << u'[' + formClassName(window) + u']';
    lines << (window->windowTitle().isEmpty() ? QStringLiteral(".") : window->windowTitle());
    const QList<QObject *> list = components(window);
    for (QObject *o : list) {
        const QStringList block = exportBlock(o);
        if (block.isEmpty() || !hasLetter(block) || (block.size() == 1 && block.first() == u"OK"))
            continue;
        lines << QStringLiteral(".@") + o->objectName();
        lines << block;
    }
    return lines;
}

// An existing file is never overwritten. Lines are joined with CRLF and written as UTF-8.
bool DumpForm(QWidget *window, const QString &prefix)
{
    const QString path = prefix + formClassName(window) + QStringLiteral(".txt");
    if (QFileInfo::exists(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((formDumpLines(window).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return true;
}

QString dumpDoneMessage(QWidget *window)
{
    return formClassName(window) + QStringLiteral("\nForm - Texte gespeichert");
}

namespace {

// Returns the first letter or digit whose lower case is still unused, in its original case, and
// marks it used; a null QChar means none was left.
QChar pickLetter(const QString &text, std::set<QChar> &used)
{
    for (const QChar c : text) {
        const QChar l = c.toLower();
        if (l.isLetterOrNumber() && !used.count(l)) {
            used.insert(l);
            return c;
        }
    }
    return QChar();
}

// A single "&" already in the text claims its letter; "&&" is a literal ampersand. Otherwise
// indexOf finds the very character picked, since an earlier copy would have been picked first.
// Example: with "f" used, "File" becomes "F&ile".
QString withAccelerator(const QString &text, std::set<QChar> &used)
{
    if (text.isEmpty())
        return text;
    const qsizetype amp = text.indexOf(u'&');
    if (amp >= 0 && amp + 1 < text.size() && text.at(amp + 1) != u'&') {
        used.insert(text.at(amp + 1).toLower());
        return text;
    }
    const QChar c = pickLetter(text, used);
    if (c.isNull())
        return text;
    QString out = text;
    out.insert(out.indexOf(c), u'&');
    return out;
}

// Each menu level has its own set of used letters, and submenus recurse with a fresh one. Entries
// that already contain "&" keep their text.
void assignMenu(const QList<QAction *> &actions)
{
    std::set<QChar> used;
    // Existing accelerators are kept: collect them first.
    for (QAction *a : actions) {
        const QString t = a->text();
        const qsizetype amp = t.indexOf(u'&');
        if (amp >= 0 && amp + 1 < t.size() && t.at(amp + 1) != u'&')
            used.insert(t.at(amp + 1).toLower());
    }
    for (QAction *a : actions) {
        if (a->isSeparator() || a->text().contains(u'&'))
            continue;
        a->setText(withAccelerator(a->text(), used));
    }
    for (QAction *a : actions)
        if (QMenu *sub = a->menu())
            assignMenu(sub->actions());
}

} // namespace

// Menu bars are handled per menu. All buttons in the window share one set of used letters, and the
// menu bar's extension button is never given one.
void assignAccelerators(QWidget *window)
{
    const QList<QMenuBar *> bars = window->findChildren<QMenuBar *>();
    for (QMenuBar *bar : bars)
        assignMenu(bar->actions());
    std::set<QChar> used;
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        const QString t = b->text();
        const qsizetype amp = t.indexOf(u'&');
        if (amp >= 0 && amp + 1 < t.size())
            used.insert(t.at(amp + 1).toLower());
    }
    for (QAbstractButton *b : buttons)
        if (!b->text().contains(u'&') && b->objectName() != u"qt_menubar_ext_button")
            b->setText(withAccelerator(b->text(), used));
}

} // namespace zirmel::ui
