// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zirmel::test {

// Answers modal windows while a test runs code that opens them: every 20 ms the active modal
// window is handed to answer, which closes it (or returns false to leave it). Stops when the
// object dies.
class ModalAnswerer : public QObject
{
public:
    using Answer = std::function<bool(QWidget *modal)>;
    explicit ModalAnswerer(Answer answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != m_last) {
                m_seen << modal->objectName() + u'|' + modal->windowTitle();
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    m_texts << box->text();
                if (m_answer(modal))
                    m_last = modal;
            }
        });
        m_timer.start();
    }
    // objectName|caption of every modal window seen, in order.
    const QStringList &seen() const { return m_seen; }
    // The texts of the message boxes seen.
    const QStringList &texts() const { return m_texts; }

private:
    Answer m_answer;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    QStringList m_seen;
    QStringList m_texts;
};

// Presses a standard button of a message box or button box.
inline bool pressButton(QWidget *modal, QMessageBox::StandardButton which)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        if (QAbstractButton *b = box->button(which)) {
            b->click();
            return true;
        }
        return false;
    }
    if (auto *buttons = modal->findChild<QDialogButtonBox *>()) {
        if (QAbstractButton *b = buttons->button(QDialogButtonBox::StandardButton(int(which)))) {
            b->click();
            return true;
        }
    }
    return false;
}

} // namespace zirmel::test
