// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "swim/pointrankinglist.h"
#include "ui/core/toxaform.h"

#include <optional>

class QDateEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTreeWidget;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class RadioGroup;

// The points ranking: the swimmers with the most points over the chosen styles, one list per
// age group and sex, with their best result. The window takes the choices (styles, period,
// sexes, pool, clubs, age groups, length), has the ranking read and shows the lists. The choices
// are kept in the settings section named after the class, the clubs under CLUBIDS.
class IpsRankingWindow : public TOxaForm
{
    Q_OBJECT
public:
    explicit IpsRankingWindow(db::TDmoClub &dm, QWidget *parent = nullptr);

    // The choices of the controls.
    swim::PointRankingSettings settings() const;
    void setCheckedStyles(const QList<int> &styleIds);
    void setCheckedClubs(const QList<int> &clubIds);
    // Reads the ranking of the current choices and shows it.
    core::Status run();
    const std::optional<swim::PointRanking> &ranking() const { return m_ranking; }
    QTreeWidget *resultTree() const { return m_tree; }
    // C/201, with the chosen clubs' codes through C/200.
    QString headText() const;

protected:
    void done(int result) override;

private:
    void buildControls();
    void fillLists();
    void showRanking();
    void loadChoices();
    void saveChoices();

    db::TDmoClub &m_dm;
    QListWidget *m_styles = nullptr;
    QListWidget *m_clubs = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    RadioGroup *m_sexMode = nullptr;
    QComboBox *m_pool = nullptr;
    QLineEdit *m_ageGroups = nullptr;
    QSpinBox *m_length = nullptr;
    QLabel *m_head = nullptr;
    QTreeWidget *m_tree = nullptr;
    std::optional<swim::PointRanking> m_ranking;
};

} // namespace zirmel::ui
