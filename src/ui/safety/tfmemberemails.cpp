// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/safety/tfmemberemails.h"

#include "core/oxainifile.h"
#include "core/statusline.h"
#include "db/dmoclub.h"
#include "reports/memberletters.h"
#include "safety/mailing.h"
#include "safety/outbox.h"
#include "ui/common/formfields.h"
#include "ui/core/formtranslator.h"
#include "ui/core/uiservices.h"
#include "ui/members/tfrfilterselect.h"
#include "ui/reports/toxaprintdlg.h"
#include "ui/reports/toxastatusdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zirmel::ui {

using fields::label;
using fields::tagged;

namespace {

// The letters for the members without an e-mail address: a print dialog over the letter list.
class TFMemberEmailLetters : public ToxaPrintDlg
{
public:
    // The letter list is handed to the print dialog as its report. In sendMails both are locals
    // and the dialog is declared after the letters, so it is destroyed first.
    TFMemberEmailLetters(reports::MemberLetters &letters, QWidget *parent) : ToxaPrintDlg(parent, &letters)
    {
        setObjectName(QStringLiteral("TFMemberEmailLetters"));
        setWindowTitle(letters.caption());
    }
};

} // namespace

// Tagged controls and the filter both read from the section named after the form's class. The
// filter loads its own entries there.
TFMemberEmails::TFMemberEmails(db::TDmoClub &dm, safety::Outbox &outbox, std::function<void()> showOutbox, QWidget *parent)
    : TOxaForm(parent), m_dm(dm), m_outbox(outbox), m_showOutbox(std::move(showOutbox))
{
    setObjectName(QStringLiteral("TFMemberEmails"));
    setWindowTitle(QStringLiteral("Emails versenden"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_subject = tagged(new QLineEdit, QStringLiteral("ESubject"));
    m_body = tagged(new QPlainTextEdit, QStringLiteral("MemBody"));
    m_letters = tagged(new QCheckBox(QStringLiteral("Brief drucken für Personen ohne Email-Adresse")), QStringLiteral("ChkPrintLetters"));
    form->addRow(label(QStringLiteral("LblSubject"), QStringLiteral("Titel  (Subject):"), m_subject), m_subject);
    form->addRow(label(QStringLiteral("LblBody"), QStringLiteral("Text  (Body):"), m_body), m_body);
    form->addRow(QString(), m_letters);
    layout->addLayout(form);
    m_filter = new TFrFilterSelect(dm);
    layout->addWidget(m_filter);
    auto *buttons = new QDialogButtonBox;
    auto *send = buttons->addButton(QStringLiteral("Mails senden"), QDialogButtonBox::AcceptRole);
    send->setObjectName(QStringLiteral("BtnSendMails"));
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(send, &QPushButton::clicked, this, &TFMemberEmails::sendMails);
    // Cancel only rejects. Settings are saved just in sendMails, so a cancelled form keeps nothing
    // of what was typed.
    connect(buttons, &QDialogButtonBox::rejected, this, &TFMemberEmails::reject);
    if (core::TOxaIniFile *ini = core::globalSettings()) {
        loadTaggedControls(*ini, formClassName(this), 1);
        m_filter->load(*ini, formClassName(this));
    }
}

TFMemberEmails::~TFMemberEmails() = default;

void TFMemberEmails::saveSettings()
{
    if (core::TOxaIniFile *ini = core::globalSettings()) {
        m_filter->save(*ini, formClassName(this));
        saveTaggedControls(*ini, formClassName(this), 1);
    }
}

void TFMemberEmails::sendMails()
{
    // A subject of only spaces counts as missing. The focus goes back to the field and nothing is
    // queued.
    if (m_subject->text().trimmed().isEmpty()) {
        core::ShowStatusError(QStringLiteral("Bitte einen Titel angeben."));
        m_subject->setFocus();
        return;
    }
    // Settings are stored before queuing, so they survive even if queuing fails.
    saveSettings();
    safety::MemberMailResult result;
    // The mails are queued in the outbox under the status dialog. result is filled only on
    // success; it is used below for the members without an address.
    const core::Status st = TOxaStatusDlg::run(this, QString(), [&](core::Progress &progress) -> core::Status {
        auto r = safety::QueueMemberMails(m_dm, m_outbox, m_filter->reference(), m_subject->text(), m_body->toPlainText(), progress);
        if (!r)
            return r.error();
        result = *r;
        return {};
    });
    if (!st) {
        if (st.error().code != core::Error::Cancelled)
            warningBox(st.error().message, this);
        return;
    }
    // Letters are made only when the box is ticked and at least one filtered member had no
    // address. An error in reading the addresses is shown, but the window still closes.
    if (m_letters->isChecked() && !result.withoutAddress.isEmpty()) {
        auto addresses = safety::MemberAddressBlocks(m_dm, result.withoutAddress);
        if (!addresses) {
            warningBox(addresses.error().message, this);
        } else {
            QString text = m_body->toPlainText();
            // Carriage returns are removed so that the body splits on line feeds alone. For
            // example, "a\r\nb" becomes the lines "a" and "b".
            text.remove(u'\r');
            reports::MemberLetters letters(*addresses, m_subject->text(), text.split(u'\n'));
            TFMemberEmailLetters dialog(letters, this);
            dialog.exec();
        }
    }
    // The form is accepted before the outbox callback runs, and only if a callback was given.
    accept();
    if (m_showOutbox)
        m_showOutbox();
}

} // namespace zirmel::ui
