// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/uiservices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace zirmel::ui {

namespace {

// This is a function-local static, created on first use and shared by applicationTitle() and
// setApplicationTitle().
QString &title()
{
    static QString t = QStringLiteral("Zirmel");
    return t;
}

int &depth()
{
    // The counter tracks pushes that have not been popped, so popCursor() can ignore unmatched
    // pops instead of restoring more override cursors than were set.
    static int d = 0;
    return d;
}

QWidget *boxParent(QWidget *parent)
{
    // Without a parent, the box belongs to the active window, or to none when no window is active.
    return parent ? parent : QApplication::activeWindow();
}

int runBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton, QWidget *parent)
{
    QMessageBox box(icon, applicationTitle(), text, buttons, boxParent(parent));
    box.setObjectName(QStringLiteral("TOxaMessageBox"));
    box.setDefaultButton(defaultButton);
    // exec() blocks until the box is closed and returns the standard button that was chosen.
    return box.exec();
}

} // namespace

QString applicationTitle()
{
    return title();
}

void setApplicationTitle(const QString &t)
{
    // Not Qt's display name: Qt would append it to every caption, the main window's
    // "Zirmel - path" among them.
    title() = t;
}

void pushCursor(Qt::CursorShape shape)
{
    ++depth();
    // Each push adds one override cursor on Qt's stack, and pops remove them in reverse order.
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

void popCursor()
{
    if (depth() == 0)
        return;
    --depth();
    QGuiApplication::restoreOverrideCursor();
}

int cursorDepth()
{
    return depth();
}

void infoBox(const QString &text, QWidget *parent)
{
    runBox(QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok, parent);
}

void warningBox(const QString &text, QWidget *parent)
{
    runBox(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok, parent);
}

bool warningQuestion(const QString &text, QWidget *parent)
{
    // Any result other than Cancel counts as consent.
    return runBox(QMessageBox::Warning, text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, parent)
           != QMessageBox::Cancel;
}

bool yesNoQuestion(const QString &text, QWidget *parent)
{
    return runBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, parent)
           == QMessageBox::Yes;
}

bool yesNoQuestionDefaultNo(const QString &text, QWidget *parent)
{
    // This differs from yesNoQuestion() only in the default button, so pressing Enter answers No.
    return runBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, parent)
           == QMessageBox::Yes;
}

} // namespace zirmel::ui
