// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "ui/core/toxaform.h"

#include <QHash>
#include <QString>

class QComboBox;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QTabWidget;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class DataSetModel;

// The filter editor ("Filter bearbeiten") on the shared FILTERS table: a page to choose, add,
// delete, reset and rename filters with the description of the chosen one, four pages with its
// conditions, and a page of single persons. The system row stays hidden while it is open.
class TFFilterEdit : public TOxaForm
{
    Q_OBJECT
public:
    explicit TFFilterEdit(db::TDmoClub &dm, QWidget *parent = nullptr);
    ~TFFilterEdit() override;

    // Shows the editor for a reference: OK gives the new reference, "Alle Mitglieder" an empty
    // one, Cancel the old one.
    QString Edit(const QString &reference);
    // The parts of Edit for callers that show the window themselves (and for tests).
    void start(const QString &reference);
    QString resultReference() const { return m_result; }

    // The buttons of the list page.
    void newFilter();
    bool deleteFilter();
    void resetFilter();
    void allMembers();
    void accept() override;

    QString description() const;
    QTabWidget *pages() const { return m_pages; }
    QListView *filterList() const { return m_filters; }
    QWidget *field(const QString &column) const { return m_fields.value(column); }
    QLineEdit *memberIds() const { return m_memberIds; }
    QComboBox *memberOrder() const { return m_memberOrder; }
    int currentFilterId() const;
    bool selectFilter(int id);

protected:
    void done(int result) override;

private:
    void buildControls();
    QWidget *buildListPage();
    QWidget *buildConditionPage(int page);
    QWidget *buildMembersPage();
    void loadFields();
    void writeField(const QString &column);
    void updateStates();
    void updateLabels();

    db::TDmoClub &m_dm;
    QTabWidget *m_pages = nullptr;
    QListView *m_filters = nullptr;
    DataSetModel *m_model = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QHash<QString, QWidget *> m_fields;
    QComboBox *m_sortCode = nullptr;
    QLineEdit *m_memberIds = nullptr;
    QComboBox *m_memberOrder = nullptr;
    QString m_result;
    QString m_oldReference;
    bool m_loading = false;
    bool m_filtered = false;
};

} // namespace zirmel::ui
