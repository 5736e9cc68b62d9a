// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/core/toxaferrorsend.h"

#include "core/environment.h"
#include "core/httpclient.h"
#include "core/language.h"
#include "core/onlineinfo.h"
#include "core/oxainifile.h"
#include "core/textids.h"
#include "ui/core/uiservices.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zirmel::ui {

// Derives the report's name from the running program, e.g. ".../zirmel" gives ".../zirmel.err". It
// returns an empty string when no such file exists, so callers can test for a report with
// isEmpty().
QString TOxaFErrorSend::errorFilePath()
{
    const QString path = QCoreApplication::applicationFilePath() + QStringLiteral(".err");
    return QFileInfo::exists(path) ? path : QString();
}

TOxaFErrorSend::TOxaFErrorSend(const QString &errorFile, QWidget *parent) : TOxaForm(parent), m_file(errorFile)
{
    setObjectName(QStringLiteral("OxaFErrorSend"));
    setWindowTitle(QStringLiteral("Fehlerbericht senden"));
    auto *form = new QFormLayout(this);
    auto *intro = new QLabel(QStringLiteral("Beim letzten Programmlauf ist ein Fehler aufgetreten. Sie können den "
                                            "Fehlerbericht senden, damit der Fehler behoben werden kann."),
                             this);
    intro->setObjectName(QStringLiteral("LblIntro"));
    intro->setWordWrap(true);
    form->addRow(intro);
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("EEmail"));
    // The tag 1 marks the e-mail field for saveTaggedControls and loadTaggedControls, which store
    // it under its object name "EEmail". The remarks field has no tag and is not kept.
    m_email->setProperty("tag", 1);
    m_remarks = new QPlainTextEdit(this);
    m_remarks->setObjectName(QStringLiteral("MemRemarks"));
    auto *emailLabel = new QLabel(QStringLiteral("&E-Mail:"), this);
    emailLabel->setObjectName(QStringLiteral("LblEmail"));
    emailLabel->setBuddy(m_email);
    auto *remarksLabel = new QLabel(QStringLiteral("&Bemerkungen:"), this);
    remarksLabel->setObjectName(QStringLiteral("LblRemarks"));
    remarksLabel->setBuddy(m_remarks);
    form->addRow(emailLabel, m_email);
    form->addRow(remarksLabel, m_remarks);
    auto *buttons = new QHBoxLayout;
    auto *sendButton = new QPushButton(QStringLiteral("Senden"), this);
    sendButton->setObjectName(QStringLiteral("BtnSend"));
    auto *deleteButton = new QPushButton(QStringLiteral("Löschen"), this);
    deleteButton->setObjectName(QStringLiteral("BtnDelete"));
    auto *closeButton = new QPushButton(QStringLiteral("Schliessen"), this);
    closeButton->setObjectName(QStringLiteral("BtnClose"));
    buttons->addWidget(sendButton);
    buttons->addWidget(deleteButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    form->addRow(buttons);
    // Closing rejects the dialog and leaves the report file in place.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Deleting removes the file without sending it and accepts the dialog.
    connect(deleteButton, &QPushButton::clicked, this, [this] {
        QFile::remove(m_file);
        accept();
    });
    // A failed send shows the not-sent message and keeps the dialog open for another try. A
    // successful send shows the server's answer and accepts the dialog.
    connect(sendButton, &QPushButton::clicked, this, [this] {
        const core::Result<QString> answer = send();
        if (!answer) {
            warningBox(core::GetText(core::text::ErrorReportNotSent), this);
            return;
        }
        infoBox(*answer, this);
        accept();
    });
}

void TOxaFErrorSend::showEvent(QShowEvent *event)
{
    // The (translated) caption is followed by the product name.
    const QString product = core::TOxaSystemX::instance().productName();
    // The check keeps the product name from being appended again each time the dialog is shown.
    // Event filters on the window see the Show event before this handler runs.
    if (!windowTitle().endsWith(product))
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + product);
    TOxaForm::showEvent(event);
}

core::Result<QString> TOxaFErrorSend::send()
{
    // The busy cursor lasts until send returns, which covers the HTTP post.
    BusyCursor busy;
    // The endpoint of the settings, else the one the online information file names.
    const core::TOxaIniFile *settings = core::globalSettings();
    // The Special/ErrorReportURL setting takes precedence over General/errorURL of the online
    // information. Both are trimmed, so a value of only spaces counts as unset. Missing settings
    // or missing online information also leave the URL empty.
    QString url = settings ? settings->readString(QStringLiteral("Special"), QStringLiteral("ErrorReportURL")).trimmed()
                           : QString();
    if (url.isEmpty()) {
        const core::TOxaMemIniFile *info = core::OnlineInformation::get();
        if (info)
            url = info->readString(QStringLiteral("General"), QStringLiteral("errorURL")).trimmed();
    }
    if (url.isEmpty())
        return core::Error(core::Error::NotFound, core::GetText(core::text::ErrorReportNotSent));
    // Each field gives a name, a text value, a file path and a content type; only errFile names a
    // file, so its contents are uploaded as binary.
    const core::Result<QByteArray> answer = core::httpPostForm(
        url, {{QStringLiteral("appl"), core::productAndVersion(), QString(), QString()},
              {QStringLiteral("email"), m_email->text(), QString(), QString()},
              {QStringLiteral("remarks"), m_remarks->toPlainText(), QString(), QString()},
              {QStringLiteral("errFile"), QString(), m_file, QStringLiteral("application/octet-stream")}});
    if (!answer)
        return answer.error();
    // The report file is deleted only after a successful post, so a failed send keeps it for the
    // next try.
    QFile::remove(m_file);
    // The reply body is read as UTF-8 and returned as the text to show.
    return QString::fromUtf8(*answer);
}

} // namespace zirmel::ui
