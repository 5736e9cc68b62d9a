// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/safety/toxafoutboxbrowse.h"

#include "core/dateformat.h"
#include "core/oxainifile.h"
#include "core/smtpclient.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "safety/safetytexts.h"
#include "ui/common/formfields.h"
#include "ui/core/formtranslator.h"
#include "ui/core/controls.h"
#include "ui/core/uiservices.h"
#include "ui/reports/toxastatusdlg.h"
#include "ui/safety/passwordcache.h"
#include "ui/core/toxafsysteminfo.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zirmel::ui {

using fields::label;
using fields::tagged;

namespace {

// Column order of the outbox list; ColumnCount sizes the table. ColSubject stretches, and the
// widths of the others are set in adjustColumns.
enum Column { ColCreated, ColStatus, ColSent, ColTo, ColSubject, ColAttachment, ColumnCount };

// The list's images: 0 queued (none), 1 sent, 2 failed, 3 one attachment, 4 several.
QIcon listImage(int index)
{
    // Each image is drawn by hand on a transparent 16×16 pixmap: a green tick for 1, a red cross
    // for 2, one rounded outline for 3 and two overlapping outlines for 4.
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 1:
        painter.setPen(QPen(QColor(30, 150, 50), 2.5));
        painter.drawLine(3, 8, 7, 12);
        painter.drawLine(7, 12, 13, 3);
        break;
    case 2:
        painter.setPen(QPen(QColor(200, 30, 30), 2.5));
        painter.drawLine(3, 3, 13, 13);
        painter.drawLine(13, 3, 3, 13);
        break;
    case 3:
    case 4:
        painter.setPen(QPen(QColor(90, 90, 90), 1.5));
        painter.drawRoundedRect(QRectF(5, 2, 6, 12), 3, 3);
        if (index == 4)
            painter.drawRoundedRect(QRectF(9, 4, 5, 10), 2.5, 2.5);
        break;
    default:
        // Index 0 and any number not handled above give an empty icon, so that cell shows no
        // image.
        return QIcon();
    }
    return QIcon(p);
}

QString dateText(core::DateValue d)
{
    // A day count of zero or less means no date, so, for example, the "Verschickt" cell of a
    // message without a send time stays blank.
    if (d.days() <= 0)
        return QString();
    const QDateTime t = d.dateTime();
    // The text is the formatted date followed by " - " and the time as hh:mm.
    return core::FormatDate(false, t.date()) + QStringLiteral(" - ") + t.toString(QStringLiteral("hh:mm"));
}

QString securityName(int index)
{
    // The list's order is the one the combo box is filled in, and its index is cast to
    // TOxaSMTP::Security. Any index outside 0..2 gives an empty string through value().
    static const QStringList names = {QStringLiteral("STARTTLS"), QStringLiteral("TLS"), QStringLiteral("keine (unverschlüsselt)")};
    return names.value(index);
}

// This service name is the first part of every password-cache key made here, together with host
// and user id.
const QString passwordService = QStringLiteral("smtp");

} // namespace

// The list tab is built first and the settings tab second. showEvent and server() rely on this
// order, switching to index 1 for the settings and index 0 for the list.
TOxaFOutboxBrowse::TOxaFOutboxBrowse(safety::Outbox &outbox, PasswordCache &passwords, QWidget *parent)
    : TOxaForm(parent), m_outbox(outbox), m_passwords(passwords)
{
    setObjectName(QStringLiteral("TOxaFOutboxBrowse"));
    auto *layout = new QVBoxLayout(this);
    m_pages = fields::named(new QTabWidget, QStringLiteral("PgcOutbox"));
    layout->addWidget(m_pages);
    buildList();
    buildSettings();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    connect(buttons, &QDialogButtonBox::rejected, this, &TOxaFOutboxBrowse::reject);
    layout->addWidget(buttons);
    if (core::TOxaIniFile *ini = core::globalSettings())
        loadTaggedControls(*ini, formClassName(this), 1);
    resize(700, 420);
}

// Settings are saved both here and in hideEvent. The password field is not tagged, so it never
// reaches the settings.
TOxaFOutboxBrowse::~TOxaFOutboxBrowse()
{
    saveSettings();
}

void TOxaFOutboxBrowse::saveSettings()
{
    if (core::TOxaIniFile *ini = core::globalSettings())
        saveTaggedControls(*ini, formClassName(this), 1);
}

void TOxaFOutboxBrowse::buildList()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TsOutbox"));
    auto *v = new QVBoxLayout(page);
    m_list = fields::named(new QTableWidget(0, ColumnCount), QStringLiteral("GrdOutbox"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Erstellt"), QString(), QStringLiteral("Verschickt"), QStringLiteral("An"),
                                       QStringLiteral("Betreff"), QString()});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected; deleteSelected works on all of them.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(false);
    m_list->horizontalHeader()->setSectionResizeMode(ColSubject, QHeaderView::Stretch);
    v->addWidget(m_list);

    // The legend: what the marks mean, and the address of the current row in bold.
    auto *legend = new QHBoxLayout;
    auto *failed = new QLabel;
    failed->setPixmap(listImage(2).pixmap(16, 16));
    auto *sent = new QLabel;
    sent->setPixmap(listImage(1).pixmap(16, 16));
    legend->addWidget(failed);
    legend->addWidget(fields::named(new QLabel(QStringLiteral("Fehler beim Versand")), QStringLiteral("LblLegendFailed")));
    legend->addSpacing(12);
    legend->addWidget(sent);
    legend->addWidget(fields::named(new QLabel(QStringLiteral("korrekt verschickt")), QStringLiteral("LblLegendSent")));
    legend->addStretch();
    m_legendAddress = fields::named(new QLabel, QStringLiteral("LblAddress"));
    QFont bold = m_legendAddress->font();
    bold.setBold(true);
    m_legendAddress->setFont(bold);
    legend->addWidget(m_legendAddress);
    v->addLayout(legend);

    auto *buttons = new QHBoxLayout;
    m_send = fields::named(new QPushButton(QStringLiteral("Senden")), QStringLiteral("BtnSend"));
    m_send->setEnabled(false);
    m_showAll = fields::named(new QPushButton(QStringLiteral("Alle zeigen")), QStringLiteral("BtnShowAll"));
    auto *remove = fields::named(new QPushButton(QStringLiteral("Löschen")), QStringLiteral("BtnDelete"));
    // The delete menu is owned by the button and pops up just below it. The status deletions act
    // on the whole outbox, not only on the listed rows.
    m_deleteMenu = new QMenu(remove);
    m_deleteMenu->setObjectName(QStringLiteral("PmDelete"));
    m_deleteMenu->addAction(QStringLiteral("Markierte Email(s)"), this, &TOxaFOutboxBrowse::deleteSelected)->setObjectName(QStringLiteral("MiDeleteMarked"));
    m_deleteMenu->addAction(QStringLiteral("Offene Emails"), this, [this] { deleteByStatus(safety::OutboxMessage::Queued); })
        ->setObjectName(QStringLiteral("MiDeleteQueued"));
    m_deleteMenu->addAction(QStringLiteral("Fehlerhafte Emails"), this, [this] { deleteByStatus(safety::OutboxMessage::Failed); })
        ->setObjectName(QStringLiteral("MiDeleteFailed"));
    m_deleteMenu->addAction(QStringLiteral("Alle versandten Emails"), this, [this] { deleteByStatus(safety::OutboxMessage::Sent); })
        ->setObjectName(QStringLiteral("MiDeleteSent"));
    connect(remove, &QPushButton::clicked, this, [this, remove] { m_deleteMenu->popup(remove->mapToGlobal(QPoint(0, remove->height()))); });
    // "Senden" is enabled only while the online label reports a connection. Its polling is stopped
    // here and runs only between showEvent and hideEvent.
    m_online = new TOxaOnlineLabel;
    buttons->addWidget(m_send);
    buttons->addWidget(m_showAll);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(m_online);
    v->addLayout(buttons);
    m_pages->addTab(page, QStringLiteral("Postausgang"));

    connect(m_online, &TOxaOnlineLabel::onlineChanged, m_send, &QPushButton::setEnabled);
    m_send->setEnabled(m_online->isOnline());
    m_online->stopPolling();
    connect(m_send, &QPushButton::clicked, this, &TOxaFOutboxBrowse::send);
    connect(m_showAll, &QPushButton::clicked, this, [this] { setShowAll(true); });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { showDetails(row); });
    // The legend shows the address of the current row. A row of -1, for example after the list
    // empties, clears it.
    connect(m_list, &QTableWidget::currentCellChanged, this, [this](int row) {
        m_legendAddress->setText(row >= 0 && row < m_messages.size() ? m_messages.at(row).toEmail : QString());
    });
}

void TOxaFOutboxBrowse::buildSettings()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TsSettings"));
    auto *form = new QFormLayout(page);
    m_host = tagged(new QLineEdit, QStringLiteral("ESmtpHost"));
    m_port = tagged(new QLineEdit, QStringLiteral("ESmtpPort"));
    // The port accepts only 0..65535. An empty field reads as 0 in server(), and the placeholder
    // shows the default port for the chosen security.
    m_port->setValidator(new QIntValidator(0, 65535, m_port));
    m_port->setPlaceholderText(QStringLiteral("587"));
    m_security = tagged(new QComboBox, QStringLiteral("CBSmtpSecurity"));
    for (int i = 0; i < 3; ++i)
        m_security->addItem(securityName(i));
    m_user = tagged(new QLineEdit, QStringLiteral("ESmtpUserId"));
    // Not tagged: a password is never stored.
    m_password = fields::named(new QLineEdit, QStringLiteral("ESmtpPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_name = tagged(new QLineEdit, QStringLiteral("ESmtpName"));
    m_email = tagged(new QLineEdit, QStringLiteral("ESmtpEmail"));
    m_caFile = tagged(new FileEdit(FileEdit::OpenFile), QStringLiteral("ESmtpCaFile"));
    m_caFile->setFilter(QStringLiteral("Zertifikate (*.pem *.crt)|*.pem;*.crt|Alle Dateien (*.*)|*.*"));
    form->addRow(label(QStringLiteral("LblSmtpHost"), QStringLiteral("SMTP Mail Server:"), m_host), m_host);
    form->addRow(label(QStringLiteral("LblSmtpPort"), QStringLiteral("Port:"), m_port), m_port);
    form->addRow(label(QStringLiteral("LblSmtpSecurity"), QStringLiteral("Verschlüsselung:"), m_security), m_security);
    form->addRow(label(QStringLiteral("LblSmtpUserId"), QStringLiteral("User-Id Mail Server:"), m_user), m_user);
    form->addRow(label(QStringLiteral("LblSmtpPassword"), QStringLiteral("Passwort:"), m_password), m_password);
    form->addRow(label(QStringLiteral("LblSmtpName"), QStringLiteral("Name Absender:"), m_name), m_name);
    form->addRow(label(QStringLiteral("LblSmtpEmail"), QStringLiteral("Email Absender:"), m_email), m_email);
    form->addRow(label(QStringLiteral("LblSmtpCaFile"), QStringLiteral("Zertifikate:"), m_caFile), m_caFile);
    // Changing the security updates the placeholder to that mode's default port. Before the first
    // change the placeholder is 587.
    connect(m_security, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_port->setPlaceholderText(QString::number(core::TOxaSMTP::defaultPort(core::TOxaSMTP::Security(i))));
    });
    m_pages->addTab(page, QStringLiteral("Einstellungen"));
}

void TOxaFOutboxBrowse::ShowOutbox(bool onlyPending)
{
    // A failed pending count counts as 0. With onlyPending and nothing pending, the window is not
    // opened at all.
    const int pending = m_outbox.PendingCount().valueOr(0);
    if (pending <= 0 && onlyPending)
        return;
    // The full list is shown at the start only when nothing is pending. exec() makes the window
    // modal.
    m_all = pending <= 0;
    refresh();
    exec();
}

void TOxaFOutboxBrowse::setShowAll(bool all)
{
    m_all = all;
    refresh();
}

void TOxaFOutboxBrowse::refresh()
{
    // A failed query leaves the list empty and puts the error in the status line.
    auto messages = m_outbox.Messages(m_all);
    m_messages = messages ? *messages : QList<safety::OutboxMessage>();
    if (!messages)
        core::ShowStatusError(messages.error().message);
    // The row count is reset to 0 first, so no item of the previous listing survives the refill.
    m_list->setRowCount(0);
    m_list->setRowCount(int(m_messages.size()));
    for (int row = 0; row < m_messages.size(); ++row) {
        const safety::OutboxMessage &m = m_messages.at(row);
        auto *created = new QTableWidgetItem(dateText(m.created));
        created->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The message id is kept on the "Erstellt" cell. The other actions take ids from
        // m_messages by row.
        created->setData(Qt::UserRole, m.id);
        m_list->setItem(row, ColCreated, created);
        // The status value is passed as the image number, so the icon is whichever listImage draws
        // for that number.
        m_list->setItem(row, ColStatus, new QTableWidgetItem(listImage(m.status), QString()));
        auto *sent = new QTableWidgetItem(dateText(m.sent));
        sent->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_list->setItem(row, ColSent, sent);
        m_list->setItem(row, ColTo, new QTableWidgetItem(m.toName));
        m_list->setItem(row, ColSubject, new QTableWidgetItem(m.subject));
        const qsizetype n = m.attachmentItems().size();
        // Attachments map to images as follows: none gives no image, one gives image 3, and two or
        // more give image 4.
        m_list->setItem(row, ColAttachment, new QTableWidgetItem(listImage(n == 0 ? 0 : n == 1 ? 3 : 4), QString()));
    }
    // Making (0, ColTo) current also fills the address legend for the first row.
    if (!m_messages.isEmpty())
        m_list->setCurrentCell(0, ColTo);
    // Once everything is shown, "Alle zeigen" is disabled; only ShowOutbox can narrow the list
    // again.
    m_showAll->setEnabled(!m_all);
    updateCaptions();
    adjustColumns();
}

QList<int> TOxaFOutboxBrowse::listedIds() const
{
    QList<int> ids;
    for (const safety::OutboxMessage &m : m_messages)
        ids << m.id;
    return ids;
}

void TOxaFOutboxBrowse::updateCaptions()
{
    setWindowTitle(safety::texts::outboxCaption(m_all));
    const int pending = m_outbox.PendingCount().valueOr(0);
    QString tab = QStringLiteral("Postausgang");
    if (pending > 0)
        tab += u' ' + core::Format(safety::texts::pendingCount(), pending);
    m_pages->setTabText(0, tab);
}

void TOxaFOutboxBrowse::adjustColumns()
{
    // "Verschickt" only in a wide window; "An" takes three tenths of what the dates leave.
    const int width = this->width();
    // The window width is used, not the table's. At 700 the list is wide, "Verschickt" shows, and
    // "An" is ((700-200)*3+5)/10 = 150. At 500, "An" is (400*3+5)/10 = 120. The +5 rounds to the
    // nearest pixel, and it is never below 40.
    const bool wide = width > 600;
    m_list->setColumnHidden(ColSent, !wide);
    m_list->setColumnWidth(ColCreated, 100);
    m_list->setColumnWidth(ColStatus, 20);
    m_list->setColumnWidth(ColSent, 100);
    m_list->setColumnWidth(ColAttachment, 20);
    m_list->setColumnWidth(ColTo, qMax(40, ((wide ? width - 200 : width - 100) * 3 + 5) / 10));
}

void TOxaFOutboxBrowse::resizeEvent(QResizeEvent *event)
{
    TOxaForm::resizeEvent(event);
    adjustColumns();
}

void TOxaFOutboxBrowse::showEvent(QShowEvent *event)
{
    TOxaForm::showEvent(event);
    // With no SMTP host the settings tab opens with the host focused; otherwise the list is shown.
    if (m_host->text().trimmed().isEmpty()) {
        m_pages->setCurrentIndex(1);
        m_host->setFocus();
    } else {
        m_pages->setCurrentIndex(0);
        m_list->setFocus();
    }
    // An empty password field is filled from the cache, keyed by the host and user id as they
    // stand now.
    if (m_password->text().isEmpty())
        m_password->setText(m_passwords.get(PasswordCache::key(passwordService, m_host->text(), m_user->text())));
    m_online->startPolling();
    adjustColumns();
}

void TOxaFOutboxBrowse::hideEvent(QHideEvent *event)
{
    // Polling stops and settings are saved whenever the window hides, whether by close, accept or
    // reject.
    m_online->stopPolling();
    saveSettings();
    TOxaForm::hideEvent(event);
}

safety::MailServer TOxaFOutboxBrowse::server(bool *ok)
{
    *ok = true;
    safety::MailServer s;
    s.host = m_host->text().trimmed();
    s.port = m_port->text().toInt();
    // The security index is clamped to 0..2 before the cast.
    s.security = core::TOxaSMTP::Security(qBound(0, m_security->currentIndex(), 2));
    s.userId = m_user->text().trimmed();
    s.fromName = m_name->text().trimmed();
    s.fromEmail = m_email->text().trimmed();
    s.caFile = m_caFile->text().trimmed();
    if (s.host.isEmpty()) {
        m_pages->setCurrentIndex(1);
        m_host->setFocus();
        core::ShowStatusError(QStringLiteral("Bitte den SMTP Mail Server angeben."));
        *ok = false;
        return s;
    }
    s.password = m_password->text();
    // The password is asked for only when a user id is given, the field is empty and the host is
    // not a test server. A cancelled or empty answer gives ok false, and the field keeps the
    // answer.
    if (!s.userId.isEmpty() && s.password.isEmpty() && !core::TOxaSMTP::isTestServer(s.host)) {
        s.password = m_passwords.ask(this, PasswordCache::key(passwordService, s.host, s.userId),
                                     QStringLiteral("Passwort für %1 auf %2:").arg(s.userId, s.host));
        *ok = !s.password.isEmpty();
        m_password->setText(s.password);
    }
    return s;
}

void TOxaFOutboxBrowse::send()
{
    bool ok = false;
    const safety::MailServer s = server(&ok);
    if (!ok)
        return;
    saveSettings();
    bool stopped = false;
    // Only the ids of the currently listed messages are passed on.
    const QList<int> ids = listedIds();
    QList<safety::SendOutcome> outcomes;
    const core::Status st = TOxaStatusDlg::run(this, QString(), [&](core::Progress &progress) -> core::Status {
        // On each failed message the user is asked whether to continue. No sets stopped and
        // returns false, which asks Send to stop.
        auto r = m_outbox.Send(ids, s, progress, [&](const safety::OutboxMessage &, const QString &error) {
            stopped = !warningQuestion(error, this);
            return !stopped;
        });
        if (!r)
            return r.error();
        outcomes = *r;
        return {};
    });
    bool anySent = false;
    // The password is stored in the cache only when at least one message went out with a user id
    // set.
    for (const safety::SendOutcome &o : std::as_const(outcomes))
        anySent = anySent || o.status == safety::OutboxMessage::Sent;
    if (anySent && !s.userId.isEmpty())
        m_passwords.set(PasswordCache::key(passwordService, s.host, s.userId), s.password);
    // The list is refreshed after every run, including failed or cancelled ones, so that the new
    // statuses show.
    refresh();
    if (!st && st.error().code != core::Error::Cancelled) {
        warningBox(st.error().message, this);
        return;
    }
    // The window closes only when the run finished without error and the user never chose to stop.
    // Otherwise it stays open with the focus on the list.
    if (st && !stopped)
        accept();
    else
        m_list->setFocus();
}

void TOxaFOutboxBrowse::deleteSelected()
{
    QList<int> ids;
    // Selected rows give the ids. With no selection the current row is used, and with neither the
    // method does nothing.
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        ids << m_messages.value(index.row()).id;
    if (ids.isEmpty() && m_list->currentRow() >= 0)
        ids << m_messages.value(m_list->currentRow()).id;
    if (ids.isEmpty())
        return;
    // A failed delete is reported, but the list is refreshed anyway so that it shows what is
    // stored.
    if (auto r = m_outbox.DeleteIds(ids); !r)
        warningBox(r.error().message, this);
    refresh();
    m_list->setFocus();
}

void TOxaFOutboxBrowse::deleteByStatus(int status)
{
    if (auto r = m_outbox.DeleteByStatus(status); !r)
        warningBox(r.error().message, this);
    refresh();
    m_list->setFocus();
}

void TOxaFOutboxBrowse::showDetails(int row)
{
    // Rows outside the loaded messages, such as -1, open nothing.
    if (row < 0 || row >= m_messages.size())
        return;
    const safety::OutboxMessage &m = m_messages.at(row);
    // The details window is a local modal form. The labels and the body editor are created into
    // its layout and go away with it.
    TOxaForm details(this);
    details.setObjectName(QStringLiteral("TOxaFOutboxDetails"));
    details.setWindowTitle(QStringLiteral("Details zu Email"));
    auto *form = new QFormLayout(&details);
    form->addRow(QStringLiteral("Betreff:"), new QLabel(m.subject));
    QString times = dateText(m.created);
    // The send time is appended only when the message has one, so a queued message shows just its
    // creation time.
    if (m.sent.days() > 0)
        times += QStringLiteral(" / ") + dateText(m.sent);
    form->addRow(QStringLiteral("Erstellt / Verschickt:"), new QLabel(times));
    auto *to = new QLabel(m.toName);
    to->setToolTip(m.toEmail);
    form->addRow(QStringLiteral("Empfänger:"), to);
    auto *body = new QPlainTextEdit(m.body);
    body->setReadOnly(true);
    body->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    form->addRow(body);
    // The attachments row appears only when the message has attachments, one item per line.
    if (!m.attachmentItems().isEmpty()) {
        auto *attachments = new QLabel(m.attachmentItems().join(u'\n'));
        attachments->setObjectName(QStringLiteral("PnlAttachments"));
        form->addRow(QStringLiteral("Attachments:"), attachments);
    }
    auto *close = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(close, &QDialogButtonBox::rejected, &details, &QDialog::reject);
    form->addRow(close);
    details.exec();
}

} // namespace zirmel::ui
