// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/toxaform.h"

#include "core/language.h"
#include "core/oxainifile.h"
#include "core/placement.h"
#include "ui/core/formtranslator.h"
#include "ui/core/controls.h"
#include "ui/core/uiservices.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QUrl>

namespace zirmel::ui {

namespace {

// The process-wide saving mode. savePlacement saves always with 1, with 0 only when a window's
// autoSavePlacement is set, and never with other values. It starts at 0.
int &savingMode()
{
    static int mode = 0;
    return mode;
}

// Every live FormBehaviour: the constructor adds it and the destructor removes it, so of() and
// all() only see existing ones.
QList<FormBehaviour *> &registry()
{
    static QList<FormBehaviour *> list;
    return list;
}

// The settings section where each window's placement is stored, keyed by the window's object name.
const QString windowsSection = QStringLiteral("Windows");

QScreen *screenOf(const QWidget *w)
{
    QScreen *s = w->screen();
    return s ? s : QGuiApplication::primaryScreen();
}

// A window whose minimum and maximum sizes are equal has a fixed size, which restorePlacement is
// told about.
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

// Parented to its window, so it is destroyed with the window; the event filter drives loading,
// saving and keeping the window on screen.
FormBehaviour::FormBehaviour(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    registry().append(this);
}

FormBehaviour::~FormBehaviour()
{
    registry().removeAll(this);
}

// Linear search of the registry; null when the window has no behaviour.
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

// Runs once per behaviour, on the first non-spontaneous show. A window without an object name gets
// its class name without the leading "T", e.g. "TOxaFErrorSend" would become "OxaFErrorSend".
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
    // The centred position is computed in every case; it is the fallback here and also the
    // reference for restoring and resetting.
    if (QScreen *screen = screenOf(m_window))
        m_centred = screen->geometry().topLeft()
                    + core::centredPosition(screen->geometry().size(), m_window->frameGeometry().size());
    // A stored placement is only used when autoSavePlacement is set and the entry can be read;
    // otherwise the window is centred.
    if (!(autoSavePlacement && restorePlacement()))
        m_window->move(m_centred);

    core::TLanguage &language = core::TLanguage::instance();
    if (!language.DumpPrefix.isEmpty() && DumpForm(m_window, language.DumpPrefix))
        infoBox(dumpDoneMessage(m_window), m_window);
    // Translation follows placement and any dump, and accelerators are assigned only after the
    // texts are translated.
    TranslateForm(m_window, language);
    if (autoAccelerators)
        assignAccelerators(m_window);
}

// Returns false without settings, a screen or a readable stored entry, leaving the caller to
// centre the window. The placement is worked out relative to the screen's top-left and shifted
// back onto it.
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
    // The flag stops the Move and Resize handling in eventFilter from moving the window again
    // while it is being restored.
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

void FormBehaviour::savePlacement()
{
    // A window never shown has no placement worth storing.
    if (!m_loaded)
        return;
    const int mode = windowSavingMode();
    if (!(mode == 1 || (mode == 0 && autoSavePlacement)))
        return;
    core::TOxaIniFile *ini = core::globalSettings();
    if (!ini)
        return;
    // A maximised or minimised window stores its normal geometry, so that restoring the normal
    // state gets its old size back; the state is stored separately.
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
    // The window is returned to its normal state first, so the move applies to a normal window.
    if (m_window->isMaximized() || m_window->isMinimized())
        m_window->showNormal();
    m_window->move(m_centred);
}

bool FormBehaviour::eventFilter(QObject *watched, QEvent *event)
{
    // Only events of its own window are handled; none is ever filtered out except F1.
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // Spontaneous shows and hides, which the window system sends when the window is restored
        // or minimised, neither load nor save.
        if (!event->spontaneous())
            loaded();
        break;
    case QEvent::Hide:
        if (!event->spontaneous())
            savePlacement();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Snapping or keeping the window on screen only applies while it is loaded, visible and
        // not maximised. It is skipped during its own moves, because move() sends a Move event
        // again.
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
        // F1 opens help for the window's object name and is consumed, so the window itself never
        // sees the key.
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

void TOxaForm::saveTaggedControls(core::IniFileBase &ini, const QString &section, int tag) const
{
    ui::saveTaggedControls(this, ini, section, tag);
}

void TOxaForm::loadTaggedControls(const core::IniFileBase &ini, const QString &section, int tag)
{
    ui::loadTaggedControls(this, ini, section, tag);
}

namespace {

// A control qualifies only when its "tag" property converts to an int equal to tag and it has an
// object name, which becomes its settings key. For example, the error report's e-mail field has
// tag 1 and key "EEmail".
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

// The first matching cast decides how a control is stored, and FileEdit is tested before
// QLineEdit. Controls of other types are skipped.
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
            // A tristate box is stored as 2 for partly, 1 for checked and 0 for unchecked; a
            // two-state box as a boolean.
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
            // A box marked storesNumber stores its item data, an editable box its text, and any
            // other box its index.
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

// Each control's current value serves as the default, so a missing key leaves the control as it
// is. The order of casts matches saveTaggedControls.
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
                // Any stored value other than 0 and 2 reads as checked.
                c->setCheckState(v == 2 ? Qt::PartiallyChecked : v ? Qt::Checked : Qt::Unchecked);
            } else {
                c->setChecked(ini.readBool(section, key, c->isChecked()));
            }
        } else if (auto *r = qobject_cast<RadioGroup *>(w)) {
            r->setItemIndex(ini.readInteger(section, key, r->itemIndex()));
        } else if (auto *l = qobject_cast<QListWidget *>(w)) {
            const int row = ini.readInteger(section, key, l->currentRow());
            // A stored row outside the list is ignored.
            if (row >= 0 && row < l->count())
                l->setCurrentRow(row);
        } else if (auto *cb = qobject_cast<QComboBox *>(w)) {
            if (cb->property("storesNumber").toBool()) {
                // A stored number that no item carries leaves the selection unchanged.
                const int index = cb->findData(ini.readInteger(section, key, cb->currentData().toInt()));
                if (index >= 0)
                    cb->setCurrentIndex(index);
            } else if (cb->isEditable()) {
                cb->setCurrentText(ini.readString(section, key, cb->currentText()));
            } else {
                const int index = ini.readInteger(section, key, cb->currentIndex());
                // -1 is accepted and clears the selection; other indices outside the box are
                // ignored.
                if (index >= -1 && index < cb->count())
                    cb->setCurrentIndex(index);
            }
        } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
            s->setValue(ini.readInteger(section, key, s->value()));
        }
    }
}

// The context is not used: the same help file opens for every window, and nothing happens when the
// language has no help file or it does not exist.
void showHelp(const QString &context)
{
    Q_UNUSED(context)
    const core::TLanguage &language = core::TLanguage::instance();
    const QString file = language.helpFile();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    // The file is opened with the desktop's default handler for its type.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

} // namespace zirmel::ui
