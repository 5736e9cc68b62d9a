// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class TOxaFBrowseDataSet;

// A frame that holds a list of club or role ids: a label says which (all, one by name, or how
// many, with the names in the hint) and a button opens the list to pick several. Ids that name
// nothing are dropped while the label is built. The member panel and the filter editor use it.
class ChoiceSelectFrame : public QFrame
{
    Q_OBJECT
public:
    // The held ids, joined by ", ".
    QString ids() const { return m_ids; }
    void setIds(const QString &ids);
    QString labelText() const;
    // Opens the list with the held ids selected; a take-over replaces them and signals changed.
    void choose();

signals:
    void changed();

protected:
    ChoiceSelectFrame(db::TDmoClub &dm, bool clubs, QWidget *parent);
    virtual TOxaFBrowseDataSet *makeList() = 0;

    db::TDmoClub &m_dm;

private:
    void updateLabel();

    bool m_clubs;
    QString m_ids;
    QLabel *m_label = nullptr;
    QToolButton *m_button = nullptr;
};

// The club choice frame.
class ClubSelectFrame : public ChoiceSelectFrame
{
    Q_OBJECT
public:
    explicit ClubSelectFrame(db::TDmoClub &dm, QWidget *parent = nullptr);

protected:
    TOxaFBrowseDataSet *makeList() override;
};

// The role choice frame.
class RoleSelectFrame : public ChoiceSelectFrame
{
    Q_OBJECT
public:
    explicit RoleSelectFrame(db::TDmoClub &dm, QWidget *parent = nullptr);

protected:
    TOxaFBrowseDataSet *makeList() override;
};

} // namespace zirmel::ui
