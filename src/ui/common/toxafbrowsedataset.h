// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"
#include "ui/db/datasetmodel.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace zirmel::db {
class DataSet;
}

namespace zirmel::ui {

class BrowseGridModel;

// The common list window: a grid over a dataset with a key field (what a pick returns) and a
// search field, the buttons new, edit, delete, print, sort, search and take-over, a search panel
// and a status line. The club, group, role, member, meet, session and event lists derive from it
// and fill in the handlers; a button without a handler stays disabled.
//
// Modes: Browse (Enter or a double click edits), PickOne (take-over returns the key text of the
// current row) and PickMany (space toggles the current row in the selection and moves on, a
// click toggles the row clicked, a double click ticks it; take-over returns the selection joined
// by ", ").
//
// Keys: Ctrl+N new, Ctrl+E edit, Ctrl+D delete, Ctrl+P print, Ctrl+S sort, Ctrl+V take over,
// Enter pick or edit, Escape close. In a list that allows searching, a digit, "." or a character
// from code 64 up is added in upper case to the search text, and the first row whose search
// field begins with it becomes current; any other key clears the search text.
class TOxaFBrowseDataSet : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TOxaFBrowseDataSet")
public:
    enum Mode { Browse = 0, PickOne = 1, PickMany = 2 };

    explicit TOxaFBrowseDataSet(QWidget *parent = nullptr);
    ~TOxaFBrowseDataSet() override;

    // The dataset shown (not owned) and its columns (empty: every field).
    void setDataSet(db::DataSet *dataset);
    db::DataSet *dataSet() const { return m_dataset; }
    void setColumns(const QList<DataSetModel::Column> &columns);
    // The field whose text a pick returns and the one typed search text is looked up in.
    void setKeyField(const QString &field) { m_keyField = field; }
    QString keyField() const { return m_keyField; }
    void setSearchField(const QString &field);
    QString searchField() const { return m_searchField; }
    // Whether typing searches (clubs, groups, members, meets); off by default.
    void setSearchAllowed(bool on) { m_searchAllowed = on; }
    bool searchAllowed() const { return m_searchAllowed; }

    // The handlers behind the buttons; set them before the window is shown (or call
    // updateButtons afterwards). Edit and delete are not called on an empty list.
    std::function<void()> onNew;
    std::function<void()> onEdit;
    std::function<void()> onDelete;
    std::function<void()> onPrint;
    std::function<void()> onSort;
    std::function<void()> onSearch;
    void updateButtons();

    // Shows the list for browsing, modally.
    void browse();
    // Shows the list to pick one row: its key text, or nothing when cancelled.
    std::optional<QString> pickOne();
    // Shows the list to pick several rows, starting with the key values of initial (separated
    // by ",", ";" or blanks): the selection joined by ", ", or nothing when cancelled.
    std::optional<QString> pickMany(const QString &initial);

    // The parts of the above for callers that show the window themselves (and for tests).
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    void setSelection(const QString &keys);
    QStringList selection() const { return m_selection; }
    QString selectionText() const { return m_selection.join(QStringLiteral(", ")); }
    bool isSelected(const QString &key) const { return m_selection.contains(key); }
    // The picked result after the window closed with OK.
    QString result() const { return m_result; }

    // The operations behind keys and buttons.
    void newRow();
    void editRow();
    void deleteRow();
    void printList();
    void sortList();
    void searchList();
    // Take-over: closes with OK in the pick modes (does nothing while browsing or on an empty
    // list in mode 1).
    void takeOver();
    // Mode 2: the current row in or out of the selection, then the next row.
    void toggleCurrent();
    // Mode 2, the mouse: a click puts the row in or out of the selection, a double click
    // leaves it in; the row becomes the current one.
    void clickRow(int row, bool doubleClick);
    // Enter or a double click: pick, toggle or edit by the mode.
    void activateCurrent();

    // The key text of the current row; empty when the list is empty.
    QString currentKey() const;
    // Typed search text; adding a character moves to the first matching row.
    QString searchText() const { return m_searchText; }
    void addSearchChar(QChar c);
    void clearSearch();
    // The first row (in view order) whose search field begins with text, case and accents
    // ignored; false (the current row stays) when none does.
    bool locatePrefix(const QString &field, const QString &text);

    void setStatusText(const QString &text);
    QString statusText() const;
    QTableView *grid() const { return m_grid; }
    DataSetModel *model() const;
    QPushButton *button(const QString &objectName) const;
    // Keeps the grid's cursor on the dataset's current row.
    void syncGridToDataSet();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void fitColumns();
    bool handleKey(QKeyEvent *event);
    void gridCurrentChanged();
    int runModal(Mode mode);
    bool emptyList() const;

    QPointer<db::DataSet> m_dataset;
    BrowseGridModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_searchPanel = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_btnNew = nullptr;
    QPushButton *m_btnEdit = nullptr;
    QPushButton *m_btnDelete = nullptr;
    QPushButton *m_btnPrint = nullptr;
    QPushButton *m_btnSort = nullptr;
    QPushButton *m_btnSearch = nullptr;
    QPushButton *m_btnTakeOver = nullptr;
    QPushButton *m_btnClose = nullptr;
    QString m_keyField;
    QString m_searchField;
    bool m_searchAllowed = false;
    Mode m_mode = Browse;
    QStringList m_selection;
    QString m_searchText;
    QString m_result;
    bool m_syncing = false;
};

} // namespace zirmel::ui
