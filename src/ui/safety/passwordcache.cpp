// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "ui/safety/passwordcache.h"

#include "ui/core/uiservices.h"

#include <QInputDialog>
#include <QLineEdit>

namespace zirmel::ui {

PasswordCache::~PasswordCache()
{
    // Each stored password is overwritten with zero characters in place before the hash releases
    // its memory.
    for (QString &p : m_passwords)
        p.fill(u'\0');
}

QString PasswordCache::key(const QString &service, const QString &host, const QString &user)
{
    // The parts are joined with the unit separator 0x1f. The host is trimmed and lowercased but
    // the user is kept as is, so ("ftp", " Host ", "Bob") gives "ftp", "host" and "Bob" joined by
    // 0x1f.
    return service + u'\x1f' + host.trimmed().toLower() + u'\x1f' + user;
}

void PasswordCache::set(const QString &key, const QString &password)
{
    // An empty password is never stored; it removes any password kept under that key.
    if (password.isEmpty())
        forget(key);
    else
        m_passwords.insert(key, password);
}

void PasswordCache::forget(const QString &key)
{
    auto it = m_passwords.find(key);
    if (it == m_passwords.end())
        return;
    // The value is zeroed before it is erased, as in the destructor.
    it->fill(u'\0');
    m_passwords.erase(it);
}

QString PasswordCache::ask(QWidget *parent, const QString &key, const QString &prompt)
{
    const QString kept = get(key);
    if (!kept.isEmpty())
        return kept;
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PasswordPrompt"));
    dialog.setWindowTitle(applicationTitle());
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(QLineEdit::Password);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // An accepted but empty answer is passed to set(), which forgets the key. The empty result is
    // then the same as a cancel for the caller.
    const QString password = dialog.textValue();
    set(key, password);
    return password;
}

} // namespace zirmel::ui
