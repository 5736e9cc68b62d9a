// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QSet>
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
    explicit ModalAnswerer(Answer answer);
    // objectName|caption of every modal window seen, in order.
    const QStringList &seen() const { return m_seen; }
    // The texts of the message boxes seen.
    const QStringList &texts() const { return m_texts; }

private:
    Answer m_answer;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    QPointer<QWidget> m_pending;
    QSet<const QWidget *> m_seenSet;
    QStringList m_seen;
    QStringList m_texts;
};

// Presses a standard button of a message box or button box.
bool pressButton(QWidget *modal, QMessageBox::StandardButton which);

} // namespace zirmel::test
