// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QHash>
#include <QString>

class QWidget;

namespace zirmel::ui {

// The passwords of mail and FTP servers for the running program: asked when needed, kept in
// memory only, never written to the settings or anywhere else.
class PasswordCache
{
public:
    PasswordCache() = default;
    ~PasswordCache();
    PasswordCache(const PasswordCache &) = delete;
    PasswordCache &operator=(const PasswordCache &) = delete;

    // The key of a login: service, server and user.
    static QString key(const QString &service, const QString &host, const QString &user);
    QString get(const QString &key) const { return m_passwords.value(key); }
    void set(const QString &key, const QString &password);
    void forget(const QString &key);
    // The kept password, or one asked in a dialog (empty when the user cancelled).
    QString ask(QWidget *parent, const QString &key, const QString &prompt);

private:
    QHash<QString, QString> m_passwords;
};

} // namespace zirmel::ui
