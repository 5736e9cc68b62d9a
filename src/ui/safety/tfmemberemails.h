// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace zirmel::db {
class TDmoClub;
}
namespace zirmel::safety {
class Outbox;
}

namespace zirmel::ui {

class TFrFilterSelect;

// "Emails versenden": one e-mail to every member of a filter into the outbox; letters for the
// members without an address when asked ("Briefe drucken (Mitglieder ohne Email)").
class TFMemberEmails : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberEmails")
public:
    TFMemberEmails(db::TDmoClub &dm, safety::Outbox &outbox, std::function<void()> showOutbox, QWidget *parent = nullptr);
    ~TFMemberEmails() override;

    QLineEdit *subjectField() const { return m_subject; }
    QPlainTextEdit *bodyField() const { return m_body; }
    QCheckBox *printLetters() const { return m_letters; }
    TFrFilterSelect *filter() const { return m_filter; }

    // "Mails senden".
    void sendMails();

private:
    void saveSettings();

    db::TDmoClub &m_dm;
    safety::Outbox &m_outbox;
    std::function<void()> m_showOutbox;
    QLineEdit *m_subject = nullptr;
    QPlainTextEdit *m_body = nullptr;
    QCheckBox *m_letters = nullptr;
    TFrFilterSelect *m_filter = nullptr;
};

} // namespace zirmel::ui
