// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/memberlist.h"
#include "db/membertexts.h"
#include "ui/core/toxaform.h"

#include <QHash>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TFRegistrationPanel;

// The member dialog ("Mitglied bearbeiten") on the full record of the member list: pages
// "Person", "Zusatzinfo", "Notizen" and "Lizenzierung", with "Familie" and "Adresse von...".
// OK checks the groups, the dates, the nations and a changed number, then saves the record and
// what depends on it; a failed check shows on the error line and keeps the dialog open. One
// instance lives with the member panel; it is in use while it is shown.
class TFMemberEdit : public TOxaForm
{
    Q_OBJECT
public:
    TFMemberEdit(db::TDmoClub &dm, db::MemberList &list, QWidget *parent = nullptr);
    ~TFMemberEdit() override;

    bool inUse() const { return isVisible(); }
    // Fills the fields from the full record and remembers the values at opening (called on show).
    void loadRecord();
    // The checks and saving of OK; false leaves the dialog open.
    bool save();
    void accept() override;
    void reject() override;

    // The field of a MEMBERS column ("LASTNAME" ...), for tests and the translation.
    QWidget *field(const QString &column) const { return m_fields.value(column); }
    QLineEdit *numberEdit() const { return m_number; }
    QTabWidget *pages() const { return m_pages; }
    QList<TFRegistrationPanel *> registrationPanels() const { return m_panels; }
    // The notes categories as the page holds them (the shown one stored first).
    QList<db::NoteCategory> noteCategories();
    QComboBox *noteChooser() const { return m_noteChooser; }
    QPlainTextEdit *noteText() const { return m_noteText; }
    void newNoteCategory();
    void deleteNoteCategory();
    // The text of "Familie" for the edited record.
    QString familyText();
    // Copies the address of another member into the fields.
    void copyAddressFrom(int memberId);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildPersonPage();
    QWidget *buildExtraPage();
    QWidget *buildNotesPage();
    QWidget *buildRegistrationPage();
    void buildRegistrationPanels();
    void fillStates();
    void fillChoiceLists();
    void storeShownNote();
    void showNote(int index);
    void updateNoteLabels();
    void showFamily();
    void chooseAddressFrom();
    void pickGroups();
    void writeFields();
    bool cancelHasFocus() const;

    db::TDmoClub &m_dm;
    db::MemberList &m_list;
    QTabWidget *m_pages = nullptr;
    QHash<QString, QWidget *> m_fields;
    QLineEdit *m_number = nullptr;
    QLabel *m_dateForm = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_addressFrom = nullptr;
    // notes
    QComboBox *m_noteChooser = nullptr;
    QLabel *m_noteNumber = nullptr;
    QLabel *m_noteCount = nullptr;
    QPlainTextEdit *m_noteText = nullptr;
    QCheckBox *m_noteFont = nullptr;
    QList<db::NoteCategory> m_notes;
    QList<db::NoteCategory> m_notesAtOpening;
    int m_noteIndex = 0;
    // registrations
    QWidget *m_panelBox = nullptr;
    QList<QLabel *> m_panelHeadings;
    QList<TFRegistrationPanel *> m_panels;
    QString m_panelCountry;
    bool m_panelsBuilt = false;
    db::MemberOpening m_opening;
};

} // namespace zirmel::ui
