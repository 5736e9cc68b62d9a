// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "ui/core/toxaform.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The style editor on the data module's STYLES table: a list of every style and, below it, the
// fields of the chosen one. Styles 1 .. 100 are the system's: their codes and id stay as they
// are and they cannot be deleted; a user's style gets an id of 101 or more. The name field is
// shown only for free-named styles; typing a name makes the style free-named. Opened on an empty
// table, the editor writes the standard styles first.
class StylesEditor : public TOxaForm
{
    Q_OBJECT
public:
    explicit StylesEditor(db::TDmoClub &dm, QWidget *parent = nullptr);

    // The operations behind the buttons and fields, without questions or messages; each keeps
    // the table and the list in step.
    // A new free-named style with the next free user id; the new id.
    core::Result<int> addStyle();
    // Refused for system styles and for styles that events, results or relays use.
    core::Status deleteStyle(int id);
    core::Status resetToDefaults();
    // New codes of a user's style.
    core::Status setCodes(int id, int relayCode, int distanceCode, int stroke);
    // The name of a style; it becomes free-named (stroke 6) without a federation number.
    core::Status setName(int id, const QString &name);
    core::Status setFsnId(int id, int fsnId);
    // A user's style gets a new id (raised to 101 at least), carried into its results.
    core::Result<int> changeId(int id, int typedId);

    bool selectStyle(int id);
    // The style of the current row; 0 when there is none.
    int currentStyleId() const;
    QTableWidget *grid() const { return m_grid; }

private:
    void buildControls();
    void reloadGrid(int keepId);
    void loadFields();
    core::Status editRow(int id, const std::function<void()> &change);
    // The message of a failed operation: the text of the language file, then the engine's.
    void showFailure(core::TextId textId, const core::Status &status);

    void onNew();
    void onDelete();
    void onDefaults();
    void onCodesChosen();
    void onNameEdited();
    void onFsnEdited();
    void onIdEdited();

    db::TDmoClub &m_dm;
    QTableWidget *m_grid = nullptr;
    QSpinBox *m_id = nullptr;
    QComboBox *m_relay = nullptr;
    QComboBox *m_distance = nullptr;
    QComboBox *m_stroke = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QSpinBox *m_fsn = nullptr;
    QPushButton *m_delete = nullptr;
    bool m_loading = false;
};

} // namespace zirmel::ui
