// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QCursor>
#include <QString>

#include <memory>

class QWidget;

// What every window of the program shares: the busy cursor, the four message boxes with the
// application title as caption, and modal display.
namespace zirmel::ui {

// The application title, the caption of every message box.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// Busy cursor stack: push saves the current cursor and sets shape; pop restores the last saved
// one; pop on an empty stack does nothing.
void pushCursor(Qt::CursorShape shape = Qt::WaitCursor);
void popCursor();
int cursorDepth();

// Pushes the hourglass for its lifetime, so that a failing operation still restores the cursor.
class BusyCursor
{
public:
    explicit BusyCursor(Qt::CursorShape shape = Qt::WaitCursor) { pushCursor(shape); }
    ~BusyCursor() { popCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Information: text and OK, no icon.
void infoBox(const QString &text, QWidget *parent = nullptr);
// Warning icon and OK.
void warningBox(const QString &text, QWidget *parent = nullptr);
// Warning icon, OK and Cancel; true unless Cancel was chosen.
bool warningQuestion(const QString &text, QWidget *parent = nullptr);
// Question icon, Yes and No; true for Yes.
bool yesNoQuestion(const QString &text, QWidget *parent = nullptr);
// The same with No as the default button (deleting data, discarding changes).
bool yesNoQuestionDefaultNo(const QString &text, QWidget *parent = nullptr);

// Creates a window of class W, shows it modally, frees it (also when it throws) and returns
// its modal result.
template <typename W, typename... Args>
int showModal(Args &&...args)
{
    auto window = std::make_unique<W>(std::forward<Args>(args)...);
    return window->exec();
}

} // namespace zirmel::ui
