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
#include <QMetaClassInfo>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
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

#include <functional>
#include <set>

namespace zirmel::ui {

namespace {

bool isKeep(const QString &line)
{
    return line == u".";
}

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

QStringList withoutTrailing(QStringList lines, bool dots)
{
    while (!lines.isEmpty() && (lines.last().isEmpty() || (dots && isKeep(lines.last()))))
        lines.removeLast();
    return lines;
}

void setItems(QComboBox *box, const QStringList &items)
{
    // The same number of items: only their texts change, the codes they carry stay.
    if (box->count() == items.size()) {
        for (int i = 0; i < box->count(); ++i)
            box->setItemText(i, items.at(i));
        return;
    }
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

QObject *findComponent(QWidget *window, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    const QList<QObject *> all = window->findChildren<QObject *>(name);
    return all.isEmpty() ? nullptr : all.first();
}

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
        for (int k = 1; k < block.size(); ++k)
            if (!isKeep(block.at(k)))
                grid->model()->setHeaderData(k - 1, Qt::Horizontal, block.at(k));
        return;
    }
    // A field that shows its hint inside (a placeholder) shows the translated one.
    if (auto *edit = qobject_cast<QLineEdit *>(o); edit && !edit->placeholderText().isEmpty() && !isKeep(first))
        edit->setPlaceholderText(first);
    setHint(o, first);
}

QStringList captionAndHint(const QString &caption, const QString &hint)
{
    QStringList lines;
    lines << (caption.isEmpty() && !hint.isEmpty() ? QStringLiteral(".") : caption);
    if (!hint.isEmpty())
        lines << hint;
    return lines;
}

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
    if (auto *page = qobject_cast<QWidget *>(o)) {
        int index = -1;
        if (tabOwner(page, &index))
            return {};
    }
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

bool hasLetter(const QStringList &lines)
{
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    for (const QString &l : lines)
        if (l.contains(letter))
            return true;
    return false;
}

} // namespace

QString formName(const QMetaObject *meta)
{
    // Only the class's own class info counts: indexOfClassInfo() would hand a derived window
    // its base's name.
    for (int i = meta->classInfoOffset(); i < meta->classInfoCount(); ++i) {
        const QMetaClassInfo info = meta->classInfo(i);
        if (qstrcmp(info.name(), "FormName") == 0)
            return QString::fromLatin1(info.value());
    }
    const QString name = QString::fromLatin1(meta->className());
    const qsizetype colon = name.lastIndexOf(u':');
    return colon < 0 ? name : name.mid(colon + 1);
}

QString formClassName(const QObject *object)
{
    return formName(object->metaObject());
}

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

QStringList formSectionNames(const QWidget *window)
{
    // Ancestors first, so that a derived window's own section has the last word.
    QStringList chain;
    for (const QMetaObject *m = window->metaObject(); m; m = m->superClass()) {
        if (QByteArray(m->className()).startsWith('Q'))
            break;
        chain.prepend(formName(m));
    }
    return chain;
}

void TranslateForm(QWidget *window, const core::TLanguage &language)
{
    const QStringList chain = formSectionNames(window);
    for (const QString &cls : chain)
        applyFormSection(window, language.formSection(cls));
}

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

// The Alt letter a text designs ("&Datei" -> 'd'); null without one.
QChar designedLetter(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return QChar();
}

QString withoutAccelerator(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size()) {
            if (text.at(i + 1) == u'&')
                out += text.at(++i);
            continue;
        }
        out += text.at(i);
    }
    return out.replace(u'&', QStringLiteral("&&"));
}

// The text with a free letter marked: the initial of a word first, then any letter or digit; the
// text without a mark when every letter is taken.
QString withFreeLetter(const QString &text, std::set<QChar> &used)
{
    const QString plain = withoutAccelerator(text);
    auto mark = [&](qsizetype at) {
        used.insert(plain.at(at).toLower());
        QString out = plain;
        out.insert(at, u'&');
        return out;
    };
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const bool initial = i == 0 || !plain.at(i - 1).isLetterOrNumber();
        if (initial && plain.at(i).isLetter() && !used.count(plain.at(i).toLower()))
            return mark(i);
    }
    for (qsizetype i = 0; i < plain.size(); ++i)
        if (plain.at(i).isLetterOrNumber() && plain.at(i) != u'&' && !used.count(plain.at(i).toLower())
            && (i == 0 || plain.at(i - 1) != u'&'))
            return mark(i);
    return plain;
}

// One item that takes an Alt letter: how to read and set its text, and the pages of tab widgets
// it lies on (items on different pages of one tab widget are never seen together).
struct AcceleratorItem
{
    std::function<QString()> text;
    std::function<void(const QString &)> setText;
    QList<std::pair<const QTabWidget *, int>> pages;
};

bool seenTogether(const AcceleratorItem &a, const AcceleratorItem &b)
{
    for (const auto &[tabs, page] : a.pages)
        for (const auto &[otherTabs, otherPage] : b.pages)
            if (tabs == otherTabs && page != otherPage)
                return false;
    return true;
}

// Designed letters stay unless an earlier item seen together with it has the letter; every other
// item gets a free letter. Earlier items win.
void resolveLetters(const QList<AcceleratorItem> &items)
{
    QList<QChar> letters(items.size());
    auto usedBy = [&](qsizetype k) {
        std::set<QChar> used;
        for (qsizetype i = 0; i < items.size(); ++i)
            if (i != k && !letters.at(i).isNull() && seenTogether(items.at(i), items.at(k)))
                used.insert(letters.at(i));
        return used;
    };
    for (qsizetype k = 0; k < items.size(); ++k) {
        const QChar c = designedLetter(items.at(k).text());
        if (!c.isNull() && !usedBy(k).count(c))
            letters[k] = c;
    }
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (!letters.at(k).isNull())
            continue;
        const QString text = items.at(k).text();
        if (text.isEmpty())
            continue;
        std::set<QChar> used = usedBy(k);
        const QString marked = withFreeLetter(text, used);
        letters[k] = designedLetter(marked);
        if (marked != text)
            items.at(k).setText(marked);
    }
}

QList<std::pair<const QTabWidget *, int>> tabPagesOf(const QWidget *w, const QWidget *window)
{
    QList<std::pair<const QTabWidget *, int>> pages;
    for (const QWidget *p = w; p && p != window; p = p->parentWidget()) {
        int index = -1;
        if (QTabWidget *tabs = tabOwner(const_cast<QWidget *>(p), &index))
            pages.append({tabs, index});
    }
    return pages;
}

void assignMenu(QMenu *menu)
{
    QList<AcceleratorItem> items;
    const QList<QAction *> actions = menu->actions();
    for (QAction *a : actions) {
        if (a->isSeparator())
            continue;
        items.append({[a] { return a->text(); }, [a](const QString &t) { a->setText(t); }, {}});
        if (QMenu *sub = a->menu())
            assignMenu(sub);
    }
    resolveLetters(items);
}

} // namespace

void assignAccelerators(QWidget *window)
{
    // The menu bar's menus first, so that Alt+D stays "Datei"; then the window's controls in their
    // order of creation. Buttons that show a single sign (the letter buttons of a list) and labels
    // without a field take no letter.
    QList<AcceleratorItem> items;
    const QList<QMenuBar *> bars = window->findChildren<QMenuBar *>();
    for (QMenuBar *bar : bars) {
        const QList<QAction *> actions = bar->actions();
        for (QAction *a : actions) {
            if (a->isSeparator())
                continue;
            items.append({[a] { return a->text(); }, [a](const QString &t) { a->setText(t); }, tabPagesOf(bar, window)});
            if (QMenu *sub = a->menu())
                assignMenu(sub);
        }
    }
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Dialogs the window keeps take their letters on their own.
        if (w->objectName().startsWith(QStringLiteral("qt_")) || w->window() != window)
            continue;
        const auto pages = tabPagesOf(w, window);
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (withoutAccelerator(b->text()).size() <= 1 && designedLetter(b->text()).isNull())
                continue;
            items.append({[b] { return b->text(); }, [b](const QString &t) { b->setText(t); }, pages});
        } else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy() && l->textFormat() != Qt::RichText) {
            items.append({[l] { return l->text(); }, [l](const QString &t) { l->setText(t); }, pages});
        } else if (auto *g = qobject_cast<QGroupBox *>(w); g && !designedLetter(g->title()).isNull()) {
            items.append({[g] { return g->title(); }, [g](const QString &t) { g->setTitle(t); }, pages});
        } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            // Tabs keep the letters they are designed with and get none of their own.
            for (int i = 0; i < tabs->count(); ++i)
                if (!designedLetter(tabs->tabText(i)).isNull())
                    items.append({[tabs, i] { return tabs->tabText(i); },
                                  [tabs, i](const QString &t) { tabs->setTabText(i, t); }, pages});
        }
    }
    resolveLetters(items);
}

} // namespace zirmel::ui
