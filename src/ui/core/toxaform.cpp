// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/toxaform.h"

#include "core/language.h"
#include "core/oxainifile.h"
#include "core/placement.h"
#include "core/statusline.h"
#include "core/textids.h"
#include "ui/core/formtranslator.h"
#include "ui/core/controls.h"
#include "ui/core/statuslinedisplay.h"
#include "ui/core/uiservices.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>

#include <optional>

namespace zirmel::ui {

namespace {

int &savingMode()
{
    static int mode = 0;
    return mode;
}

QList<FormBehaviour *> &registry()
{
    static QList<FormBehaviour *> list;
    return list;
}

const QString windowsSection = QStringLiteral("Windows");

QScreen *screenOf(const QWidget *w)
{
    QScreen *s = w->screen();
    return s ? s : QGuiApplication::primaryScreen();
}

bool isResizable(const QWidget *w)
{
    return w->minimumSize() != w->maximumSize();
}

} // namespace

int windowSavingMode()
{
    return savingMode();
}

void setWindowSavingMode(int mode)
{
    savingMode() = mode;
}

FormBehaviour::FormBehaviour(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    registry().append(this);
}

FormBehaviour::~FormBehaviour()
{
    registry().removeAll(this);
}

FormBehaviour *FormBehaviour::of(const QWidget *window)
{
    for (FormBehaviour *b : registry())
        if (b->m_window == window)
            return b;
    return nullptr;
}

QList<FormBehaviour *> FormBehaviour::all()
{
    return registry();
}

void FormBehaviour::loaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (m_window->objectName().isEmpty()) {
        // The component name of a window is its class name without the leading "T".
        QString name = formClassName(m_window);
        if (name.startsWith(u'T'))
            name.remove(0, 1);
        m_window->setObjectName(name);
    }
    core::TLanguage &language = core::TLanguage::instance();
    if (!language.DumpPrefix.isEmpty() && DumpForm(m_window, language.DumpPrefix))
        infoBox(dumpDoneMessage(m_window), m_window);
    TranslateForm(m_window, language);
    if (autoAccelerators)
        assignAccelerators(m_window);

    // Placed in its own language's size; pages are made to scroll after their captions were
    // translated, which find a page by its place in the tab widget.
    makePagesScroll();
    fitIntoScreen();
    if (QScreen *screen = screenOf(m_window))
        m_centred = screen->geometry().topLeft()
                    + core::centredPosition(screen->geometry().size(), m_window->frameGeometry().size());
    if (!(autoSavePlacement && restorePlacement()))
        m_window->move(m_centred);
    fitIntoScreen();
}

bool FormBehaviour::restorePlacement()
{
    core::TOxaIniFile *ini = core::globalSettings();
    QScreen *screen = screenOf(m_window);
    if (!ini || !screen)
        return false;
    const auto stored = core::WindowPlacement::fromText(ini->readString(windowsSection, m_window->objectName()));
    if (!stored)
        return false;
    const QRect area = screen->geometry();
    const core::RestoredPlacement r = core::restorePlacement(*stored, area.size(), m_window->size(),
                                                             isResizable(m_window), m_centred - area.topLeft());
    m_adjusting = true;
    m_window->resize(r.geometry.size());
    m_window->move(area.topLeft() + r.geometry.topLeft());
    m_adjusting = false;
    if (r.state == core::WindowPlacement::Maximised)
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
    else if (r.state == core::WindowPlacement::Minimised)
        m_window->setWindowState(m_window->windowState() | Qt::WindowMinimized);
    return true;
}

void FormBehaviour::makePagesScroll()
{
    QScreen *screen = screenOf(m_window);
    if (!scrollPagesWhenSmall || !screen || !m_window->layout())
        return;
    const QSize area = screen->availableGeometry().size();
    const QSize decoration = m_window->frameGeometry().size() - m_window->size();
    const QSize least = m_window->layout()->minimumSize() + decoration;
    if (least.width() <= area.width() && least.height() <= area.height())
        return;
    const QList<QTabWidget *> tabs = m_window->findChildren<QTabWidget *>();
    for (QTabWidget *t : tabs) {
        const QSignalBlocker block(t);
        const int current = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            QWidget *page = t->widget(i);
            if (qobject_cast<QScrollArea *>(page))
                continue;
            const QString text = t->tabText(i);
            const QString tip = t->tabToolTip(i);
            const bool enabled = t->isTabEnabled(i);
            t->removeTab(i);
            auto *scroller = new QScrollArea;
            scroller->setFrameShape(QFrame::NoFrame);
            scroller->setWidgetResizable(true);
            scroller->setWidget(page);
            t->insertTab(i, scroller, text);
            t->setTabToolTip(i, tip);
            t->setTabEnabled(i, enabled);
        }
        t->setCurrentIndex(current);
    }
    m_window->layout()->invalidate();
    m_window->layout()->activate();
}

void FormBehaviour::fitIntoScreen()
{
    QScreen *screen = screenOf(m_window);
    if (!screen || m_window->isMaximized() || m_window->isMinimized())
        return;
    const QRect frame = m_window->frameGeometry();
    const QSize decoration = frame.size() - m_window->size();
    const QRect fitted = core::fitIntoArea(frame, screen->availableGeometry());
    m_adjusting = true;
    if (fitted.size() != frame.size())
        m_window->resize((fitted.size() - decoration).expandedTo(m_window->minimumSize()));
    if (fitted.topLeft() != frame.topLeft())
        m_window->move(fitted.topLeft());
    m_adjusting = false;
}

void FormBehaviour::savePlacement()
{
    if (!m_loaded)
        return;
    const int mode = windowSavingMode();
    if (!(mode == 1 || (mode == 0 && autoSavePlacement)))
        return;
    core::TOxaIniFile *ini = core::globalSettings();
    if (!ini)
        return;
    const QRect normal = m_window->isMaximized() || m_window->isMinimized() ? m_window->normalGeometry()
                                                                            : m_window->geometry();
    QRect frame = normal;
    // The stored position is the frame's, as it was moved to; the size is the client's.
    if (!m_window->isMaximized() && !m_window->isMinimized())
        frame.moveTopLeft(m_window->pos());
    core::WindowPlacement p;
    p.left = frame.left();
    p.top = frame.top();
    p.width = normal.width();
    p.height = normal.height();
    p.state = m_window->isMaximized()   ? core::WindowPlacement::Maximised
              : m_window->isMinimized() ? core::WindowPlacement::Minimised
                                        : core::WindowPlacement::Normal;
    ini->writeString(windowsSection, m_window->objectName(), p.toText());
}

void FormBehaviour::resetPlacement()
{
    if (m_window->isMaximized() || m_window->isMinimized())
        m_window->showNormal();
    m_window->move(m_centred);
}

bool FormBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (!event->spontaneous())
            loaded();
        break;
    case QEvent::Hide:
        if (!event->spontaneous())
            savePlacement();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (m_loaded && !m_adjusting && m_window->isVisible() && !m_window->isMaximized()
            && (snapToScreen || keepInScreen)) {
            if (QScreen *screen = screenOf(m_window)) {
                const QRect frame = m_window->frameGeometry();
                const QRect placed = core::placeMovedWindow(frame, screen->availableGeometry(), keepInScreen,
                                                            snapToScreen);
                if (placed.topLeft() != frame.topLeft()) {
                    m_adjusting = true;
                    m_window->move(placed.topLeft());
                    m_adjusting = false;
                }
            }
        }
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
            showHelp(m_window->objectName());
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

TOxaForm::TOxaForm(QWidget *parent) : QDialog(parent), m_behaviour(this)
{
}

TOxaForm::~TOxaForm()
{
    // Taking the window down destroys its controls afterwards, and an edit that loses the focus
    // then still reports editingFinished and the like: the window's own part is gone by then, so
    // nothing of its children may call it any more.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        child->disconnect(this);
}

namespace {

// What a field shows, as text to compare; nothing for widgets that are no field of their own.
std::optional<QString> shownValue(const QWidget *w)
{
    // The edit inside a spin box or combo box belongs to it.
    if (qobject_cast<const QLineEdit *>(w) && w->parentWidget()
        && (qobject_cast<const QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<const QComboBox *>(w->parentWidget())))
        return std::nullopt;
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (auto *s = qobject_cast<const QAbstractSpinBox *>(w))
        return s->text();
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return QString::number(c->currentIndex()) + u'\x1f' + c->currentText();
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    if (auto *b = qobject_cast<const QAbstractButton *>(w); b && b->isCheckable())
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return std::nullopt;
}

QString withoutAccelerator(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x1f"));
    text.remove(u'&');
    text.replace(u'\x1f', u'&');
    text = text.trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

} // namespace

bool TOxaForm::hasChanges() const
{
    for (const auto &[widget, value] : m_shownValues) {
        if (!widget)
            continue;
        const std::optional<QString> now = shownValue(widget);
        if (now && *now != value)
            return true;
    }
    return false;
}

void TOxaForm::markUnchanged()
{
    m_shownValues.clear();
    const QList<QWidget *> all = findChildren<QWidget *>();
    for (QWidget *w : all)
        if (const std::optional<QString> value = shownValue(w))
            m_shownValues.append({QPointer<QWidget>(w), *value});
}

bool TOxaForm::mayDiscardChanges()
{
    if (!m_asksBeforeDiscarding || !isVisible() || !hasChanges())
        return true;
    // Z/1 "Änderungen verwerfen?"
    return yesNoQuestionDefaultNo(core::GetText(core::text::DiscardChanges), this);
}

void TOxaForm::askOnCancelButtons()
{
    if (m_cancelButtonsAsk)
        return;
    m_cancelButtonsAsk = true;
    const QList<QDialogButtonBox *> boxes = findChildren<QDialogButtonBox *>();
    for (QDialogButtonBox *box : boxes) {
        // The box's Cancel leads to reject(); it goes through the question first.
        disconnect(box, &QDialogButtonBox::rejected, this, nullptr);
        connect(box, &QDialogButtonBox::rejected, this, [this] {
            if (mayDiscardChanges())
                reject();
        });
    }
}

QString TOxaForm::fieldCaption(const QWidget *field) const
{
    if (!field)
        return QString();
    if (auto *check = qobject_cast<const QAbstractButton *>(field); check && check->isCheckable())
        return withoutAccelerator(check->text());
    const QList<QLabel *> labels = findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        const QWidget *buddy = label->buddy();
        if (buddy && (buddy == field || buddy->isAncestorOf(field) || field->isAncestorOf(buddy)))
            return withoutAccelerator(label->text());
    }
    return QString();
}

void TOxaForm::showFieldError(QWidget *field, const QString &message)
{
    const QString caption = fieldCaption(field);
    core::ShowStatusError(caption.isEmpty() || message.startsWith(caption) ? message : caption + QStringLiteral(": ") + message);
    if (!field)
        return;
    for (QWidget *w = field->parentWidget(); w && w != this; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            for (int page = 0; page < tabs->count(); ++page)
                if (tabs->widget(page)->isAncestorOf(field))
                    tabs->setCurrentIndex(page);
    field->setFocus();
}

void TOxaForm::openErrorLine()
{
    if (!m_errorLine) {
        m_errorLine = new QLabel(this);
        m_errorLine->setObjectName(QStringLiteral("LblErrorLine"));
        m_errorLine->setWordWrap(true);
        if (auto *box = qobject_cast<QBoxLayout *>(layout()))
            box->addWidget(m_errorLine);
        else if (auto *grid = qobject_cast<QGridLayout *>(layout()))
            grid->addWidget(m_errorLine, grid->rowCount(), 0, 1, qMax(1, grid->columnCount()));
        else if (auto *form = qobject_cast<QFormLayout *>(layout()))
            form->addRow(m_errorLine);
    }
    m_statusLine = std::make_unique<StatusLineDisplay>();
    m_statusLine->setPanel(m_errorLine);
}

bool TOxaForm::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    // Leaving the modal window hands the status texts back before anything else reacts.
    if (type == QEvent::Hide && !event->spontaneous())
        m_statusLine.reset();
    const bool handled = QDialog::event(event);
    if (type == QEvent::Show && !event->spontaneous()) {
        if (isModal() && !m_statusLine)
            openErrorLine();
        // The window has shown its data now (subclasses load in their showEvent).
        if (m_asksBeforeDiscarding) {
            markUnchanged();
            askOnCancelButtons();
        }
    }
    return handled;
}

void TOxaForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !mayDiscardChanges()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TOxaForm::closeEvent(QCloseEvent *event)
{
    if (!mayDiscardChanges()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TOxaForm::saveTaggedControls(core::IniFileBase &ini, const QString &section, int tag) const
{
    ui::saveTaggedControls(this, ini, section, tag);
}

void TOxaForm::loadTaggedControls(const core::IniFileBase &ini, const QString &section, int tag)
{
    ui::loadTaggedControls(this, ini, section, tag);
}

namespace {

QList<QWidget *> taggedControls(const QWidget *root, int tag)
{
    QList<QWidget *> list;
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        bool ok = false;
        if (w->property("tag").toInt(&ok) == tag && ok && !w->objectName().isEmpty())
            list << w;
    }
    return list;
}

} // namespace

void saveTaggedControls(const QWidget *root, core::IniFileBase &ini, const QString &section, int tag)
{
    const core::IniFileBase::Batch batch(ini);
    for (QWidget *w : taggedControls(root, tag)) {
        const QString key = w->objectName();
        if (auto *f = qobject_cast<FileEdit *>(w)) {
            ini.writeString(section, key, f->text());
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            ini.writeString(section, key, e->text());
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            ini.writeMultiLine(section, key, m->toPlainText());
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            if (c->isTristate())
                ini.writeInteger(section, key, int(c->checkState()) == Qt::PartiallyChecked ? 2
                                                                       : c->isChecked() ? 1 : 0);
            else
                ini.writeBool(section, key, c->isChecked());
        } else if (auto *r = qobject_cast<RadioGroup *>(w)) {
            ini.writeInteger(section, key, r->itemIndex());
        } else if (auto *l = qobject_cast<QListWidget *>(w)) {
            ini.writeInteger(section, key, l->currentRow());
        } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
            if (cb->property("storesNumber").toBool())
                ini.writeInteger(section, key, cb->currentData().toInt());
            else if (cb->isEditable())
                ini.writeString(section, key, cb->currentText());
            else
                ini.writeInteger(section, key, cb->currentIndex());
        } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
            ini.writeInteger(section, key, s->value());
        }
    }
}

void loadTaggedControls(QWidget *root, const core::IniFileBase &ini, const QString &section, int tag)
{
    for (QWidget *w : taggedControls(root, tag)) {
        const QString key = w->objectName();
        if (auto *f = qobject_cast<FileEdit *>(w)) {
            f->setText(ini.readString(section, key, f->text()));
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            e->setText(ini.readString(section, key, e->text()));
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            m->setPlainText(ini.readMultiLine(section, key, m->toPlainText()));
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            if (c->isTristate()) {
                const int v = ini.readInteger(section, key, c->checkState() == Qt::PartiallyChecked ? 2
                                                            : c->isChecked()                          ? 1
                                                                                                      : 0);
                c->setCheckState(v == 2 ? Qt::PartiallyChecked : v ? Qt::Checked : Qt::Unchecked);
            } else {
                c->setChecked(ini.readBool(section, key, c->isChecked()));
            }
        } else if (auto *r = qobject_cast<RadioGroup *>(w)) {
            r->setItemIndex(ini.readInteger(section, key, r->itemIndex()));
        } else if (auto *l = qobject_cast<QListWidget *>(w)) {
            const int row = ini.readInteger(section, key, l->currentRow());
            if (row >= 0 && row < l->count())
                l->setCurrentRow(row);
        } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
            if (cb->property("storesNumber").toBool()) {
                const int index = cb->findData(ini.readInteger(section, key, cb->currentData().toInt()));
                if (index >= 0)
                    cb->setCurrentIndex(index);
            } else if (cb->isEditable()) {
                cb->setCurrentText(ini.readString(section, key, cb->currentText()));
            } else {
                const int index = ini.readInteger(section, key, cb->currentIndex());
                if (index >= -1 && index < cb->count())
                    cb->setCurrentIndex(index);
            }
        } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
            s->setValue(ini.readInteger(section, key, s->value()));
        }
    }
}

void showHelp(const QString &context)
{
    Q_UNUSED(context)
    const core::TLanguage &language = core::TLanguage::instance();
    const QString file = language.helpFile();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

} // namespace zirmel::ui
