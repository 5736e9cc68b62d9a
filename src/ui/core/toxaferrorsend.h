// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "ui/core/toxaform.h"

class QLineEdit;
class QPlainTextEdit;

namespace zirmel::ui {

// Offers an error report file (the program's name with ".err") to the program's makers: "Senden"
// posts it with the user's e-mail address and remarks to the endpoint named by the online
// information file, "Löschen" deletes it.
class TOxaFErrorSend : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TOxaFErrorSend")
public:
    explicit TOxaFErrorSend(const QString &errorFile, QWidget *parent = nullptr);

    // The error report file of this program, when there is one.
    static QString errorFilePath();

    QLineEdit *emailField() const { return m_email; }
    QPlainTextEdit *remarksField() const { return m_remarks; }
    // Sends the report; the answer text, or an error (the window shows G/135).
    core::Result<QString> send();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_file;
    QLineEdit *m_email;
    QPlainTextEdit *m_remarks;
};

} // namespace zirmel::ui
