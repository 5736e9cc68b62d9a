// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QGroupBox>
#include <QString>

class QLabel;
class QPushButton;
class QSpinBox;

namespace zirmel::core {
class IniFileBase;
}

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

// The choice of persons that a list window embeds: it holds a filter reference, shows its
// short text (and the long text as hint), and offers the filter editor, the member panel's
// persons and all members; optionally the age from which families are collected.
class TFrFilterSelect : public QGroupBox
{
    Q_OBJECT
public:
    explicit TFrFilterSelect(db::TDmoClub &dm, bool withCollectAge = false, QWidget *parent = nullptr);

    QString reference() const { return m_reference; }
    void setReference(const QString &reference);
    int collectAge() const;
    void setCollectAge(int age);
    // Whether the referenced stored filter asks for a new page per group.
    bool newPagePerGroup();
    QString shortText() const;

    // The reference under "Filter" and the collect age under "CollectAge" (default 99).
    void load(const core::IniFileBase &ini, const QString &section);
    void save(core::IniFileBase &ini, const QString &section) const;

    // The buttons' operations.
    void choose();
    void usePanel();
    void useAll();

signals:
    void changed();

private:
    void update();

    db::TDmoClub &m_dm;
    QString m_reference;
    QLabel *m_label = nullptr;
    QSpinBox *m_collectAge = nullptr;
};

} // namespace zirmel::ui
