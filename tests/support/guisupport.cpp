// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "support/guisupport.h"

namespace zirmel::test {

ModalAnswerer::ModalAnswerer(Answer answer) : m_answer(std::move(answer))
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last || modal == m_pending)
            return;
        m_pending = modal;
        // Answered from the event loop, not from this timer: an answer may open the next modal
        // window, and a timer does not fire again while its own handler runs.
        QMetaObject::invokeMethod(
            this,
            [this, modal = QPointer<QWidget>(modal)] {
                m_pending = nullptr;
                if (!modal)
                    return;
                if (!m_seenSet.contains(modal.data())) {
                    m_seenSet.insert(modal.data());
                    m_seen << modal->objectName() + u'|' + modal->windowTitle();
                    if (auto *box = qobject_cast<QMessageBox *>(modal.data()))
                        m_texts << box->text();
                }
                // Set before answering: an answer may open and answer other windows, and the
                // window answered last is the one not to answer twice.
                m_last = modal;
                if (!m_answer(modal) && m_last == modal)
                    m_last = nullptr;
            },
            Qt::QueuedConnection);
    });
    m_timer.start();
}

bool pressButton(QWidget *modal, QMessageBox::StandardButton which)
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
