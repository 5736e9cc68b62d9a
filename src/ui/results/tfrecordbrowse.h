// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "results/recordbook.h"
#include "ui/core/toxaform.h"

#include <QList>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class RadioGroup;

// "Rekordlisten definieren und bearbeiten": the record lists (page "Definition"), the entries of
// the current list (pages "Rekorde Einzel" and "Rekorde Staffeln") and building a list from the
// results ("Rekorde zusammenstellen"). The list fields are edited in the data module's list
// dataset and written when the page changes and when the window closes; the check date and the
// comment of an entry in the module's entry datasets, written when the window closes.
class TFRecordBrowse : public TOxaForm
{
    Q_OBJECT
public:
    enum Page { PageDefinition = 0, PageIndividual = 1, PageRelays = 2, PageCompose = 3 };

    explicit TFRecordBrowse(db::TDmoClub &dm, QWidget *parent = nullptr);
    ~TFRecordBrowse() override;

    // What "Hinzufügen" and "Details" open: the result windows of the meets. chooseResult returns
    // the chosen result (relay) id, 0 when nothing was chosen; editResult returns 1 when the
    // result was saved. Without them the two buttons stay disabled.
    static std::function<int(QWidget *parent, int listId, bool relay)> chooseResult;
    static std::function<int(QWidget *parent, int linkId, bool relay)> editResult;

    // ---- lists
    int currentListId() const { return m_listId; }
    bool selectList(int listId);
    // "Neu": a new list at the end; its id.
    core::Result<int> newList();
    // "Löschen": the current list with its entries, after C/249 when ask is set; never the last
    // list. Returns false (and does nothing) when it was not deleted.
    core::Result<bool> deleteCurrentList(bool ask = true);
    // Writes pending list edits.
    core::Status writeLists();

    // ---- entries
    core::Status fillRecords(bool relay);
    const QList<results::RecordRow> &records(bool relay) const { return m_pages[relay ? 1 : 0].rows; }
    // The entry id of the selected grid row; 0 when there is none.
    int currentRecordId(bool relay) const;
    bool selectRecord(bool relay, int recordId);
    // What "Hinzufügen" does with a chosen result (relay): a new entry of the current list.
    core::Status addRecord(bool relay, int linkId);
    core::Status deleteCurrentRecord(bool relay);
    // Loads the check date and comment of the selected entry (done by a short timer after a row
    // is selected).
    core::Status showRecordDetails(bool relay);

    // ---- building from the results, with the status dialog; the number of entries added
    // (nothing happens without a course, a sex and a style).
    core::Result<int> generate();
    void setComposeChoices(const QList<int> &pools, const QList<int> &sexes, const QList<int> &styleIds, bool history);

    QTabWidget *pages() const { return m_tabs; }
    QTableWidget *listGrid() const { return m_lists; }
    QTableWidget *recordGrid(bool relay) const { return m_pages[relay ? 1 : 0].grid; }

protected:
    void done(int result) override;

private:
    struct RecordPage
    {
        bool relay = false;
        RadioGroup *sex = nullptr;
        QComboBox *pool = nullptr;
        QCheckBox *current = nullptr;
        QTableWidget *grid = nullptr;
        QDateEdit *approved = nullptr;
        QPlainTextEdit *comment = nullptr;
        QLabel *swimmers = nullptr;
        QPushButton *add = nullptr;
        QPushButton *remove = nullptr;
        QPushButton *details = nullptr;
        QTimer *timer = nullptr;
        QList<results::RecordRow> rows;
        int shownRecord = 0;
    };

    void buildControls();
    QWidget *buildDefinitionPage();
    QWidget *buildRecordPage(RecordPage &page);
    QWidget *buildComposePage();
    void fillListGrid();
    void loadListFields();
    void writeListField(const QString &field, const QVariant &value);
    void pageChanged(int index);
    void refreshVisiblePage();
    void recordDetailEdited(bool relay);
    void report(const core::Status &status);
    RecordPage &page(bool relay) { return m_pages[relay ? 1 : 0]; }

    db::TDmoClub &m_dm;
    results::RecordBook m_book;
    int m_listId = 0;
    bool m_loading = false;
    int m_lastPage = 0;

    QTabWidget *m_tabs = nullptr;
    QTableWidget *m_lists = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_code = nullptr;
    QComboBox *m_club = nullptr;
    QSpinBox *m_minAge = nullptr;
    QSpinBox *m_maxAge = nullptr;
    QSpinBox *m_sortCode = nullptr;
    QPushButton *m_deleteList = nullptr;
    std::array<RecordPage, 2> m_pages;

    QListWidget *m_composePools = nullptr;
    QListWidget *m_composeSexes = nullptr;
    QListWidget *m_composeStyles = nullptr;
    QComboBox *m_composeMode = nullptr;
    QCheckBox *m_composeDelete = nullptr;
    QLineEdit *m_composeComment = nullptr;
    QDateTimeEdit *m_composeDate = nullptr;
};

} // namespace zirmel::ui
