// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::safety {
class Outbox;
}

namespace zirmel::ui {

class FileEdit;
class RadioGroup;

// "Markierung Lizenzierung setzen/löschen": sets or clears the renewal mark of the chosen
// bodies for the members of chosen groups, after the user confirmed how many it reaches.
class TFRegistrationSetFlags : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFRegistrationSetFlags")
public:
    TFRegistrationSetFlags(db::TDmoClub &dm, const QString &country, QWidget *parent = nullptr);

    QLineEdit *groups() const { return m_groups; }
    QListWidget *bodies() const { return m_bodies; }
    RadioGroup *setFlag() const { return m_setFlag; }
    void start();

private:
    db::TDmoClub &m_dm;
    QLineEdit *m_groups;
    QListWidget *m_bodies;
    RadioGroup *m_setFlag;
};

// "Export Lizenzen": the registrations marked for renewal into a .ktf file, or as the
// attachment of a message in the outbox.
class TFRegistrationExport : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFRegistrationExport")
public:
    TFRegistrationExport(db::TDmoClub &dm, safety::Outbox &outbox, const QString &country,
                         std::function<void()> showOutbox, QWidget *parent = nullptr);

    FileEdit *fileField() const { return m_file; }
    void createFile();
    void createMail();

private:
    void saveSettings();

    db::TDmoClub &m_dm;
    safety::Outbox &m_outbox;
    QString m_country;
    std::function<void()> m_showOutbox;
    FileEdit *m_file;
    QLineEdit *m_contactEmail;
    QLineEdit *m_contactName;
    QPlainTextEdit *m_body;
    QLineEdit *m_subject;
};

// Opens the renewal list's print dialog (TFRegistrationPrintList).
void showRegistrationPrintList(db::TDmoClub &dm, const QString &country, QWidget *parent);

} // namespace zirmel::ui
