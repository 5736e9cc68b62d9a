// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "safety/outbox.h"
#include "ui/core/toxaform.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zirmel::ui {

class PasswordCache;
class FileEdit;
class TOxaOnlineLabel;

// The mail outbox ("Postausgang"): the queued messages with their state, sent through the mail
// server of the page "Einstellungen" when the computer is online. One window for the whole run.
// Its server settings are tagged controls of its own section; no password is stored.
class TOxaFOutboxBrowse : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TOxaFOutboxBrowse")
public:
    TOxaFOutboxBrowse(safety::Outbox &outbox, PasswordCache &passwords, QWidget *parent = nullptr);
    ~TOxaFOutboxBrowse() override;

    // Shows the window modally: with onlyPending nothing happens while every message is sent;
    // the unsent messages are listed when there are any, else all.
    void ShowOutbox(bool onlyPending);
    // Fills the list again in the current mode (all or unsent only).
    void refresh();
    void setShowAll(bool all);
    bool showsAll() const { return m_all; }

    // The operations of the buttons and the delete menu.
    void send();
    void deleteSelected();
    void deleteByStatus(int status);
    void showDetails(int row);

    QTabWidget *pages() const { return m_pages; }
    QTableWidget *list() const { return m_list; }
    QPushButton *sendButton() const { return m_send; }
    QPushButton *showAllButton() const { return m_showAll; }
    QMenu *deleteMenu() const { return m_deleteMenu; }
    TOxaOnlineLabel *onlineLabel() const { return m_online; }
    QLineEdit *hostField() const { return m_host; }
    // The ids of the listed messages, in list order.
    QList<int> listedIds() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildList();
    void buildSettings();
    void updateCaptions();
    void adjustColumns();
    void saveSettings();
    safety::MailServer server(bool *ok);

    safety::Outbox &m_outbox;
    PasswordCache &m_passwords;
    QTabWidget *m_pages = nullptr;
    QTableWidget *m_list = nullptr;
    QLabel *m_legendAddress = nullptr;
    QPushButton *m_send = nullptr;
    QPushButton *m_showAll = nullptr;
    QMenu *m_deleteMenu = nullptr;
    TOxaOnlineLabel *m_online = nullptr;
    QLineEdit *m_host = nullptr;
    QLineEdit *m_port = nullptr;
    QComboBox *m_security = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_email = nullptr;
    FileEdit *m_caFile = nullptr;
    QList<safety::OutboxMessage> m_messages;
    bool m_all = false;
};

} // namespace zirmel::ui
