// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/membertable.h"
#include "reports/labellist.h"
#include "reports/memberfilterlist.h"

#include <QList>
#include <QString>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::reports {

// What the address labels print besides the addresses.
struct AddressLabelOptions
{
    MemberChoice choice;
    int skipFirst = 0;          // labels left empty at the start of the first sheet
    QString sender;             // a small line at the top of every label
    bool memberIds = false;     // the member numbers at the top right
    QString defaultCountry;     // addresses in this country get no country line
};

// The postal addresses of the chosen members on labels: one label per member, or one per
// household when the collect age gathers its adults; optionally a sender line and the member
// numbers in small print above the address.
class AddressLabels : public LabelList
{
public:
    // The settings section of the list's document and options.
    static const QString Section;   // "TFMemberAddressLabel"

    explicit AddressLabels(db::TDmoClub &dm);
    ~AddressLabels() override;

    AddressLabelOptions options;
    // The next run builds the selection anew (a new choice).
    void markRebuild() { m_rebuild = true; }
    core::Result<db::TMemberTable::TRunResult> BuildSelection(core::Progress *progress = nullptr);

    // Where each label of the last run went: the sheet (from 1), column and row (from 0) and the
    // members on it.
    struct Placed
    {
        int sheet = 0;
        int column = 0;
        int row = 0;
        QList<int> members;
    };
    const QList<Placed> &placed() const { return m_placed; }
    int sheets() const { return m_sheets; }

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;

protected:
    void FirstLabel(TOxaReport &report) override;
    bool NextLabel(TOxaReport &report) override;
    QString LabelText() override;
    void LabelDrawn(TOxaReport &report, int x, int y, int width) override;

private:
    // One label's worth: a member or a household.
    struct Unit
    {
        QList<int> ids;
        QString address;
        bool newGroup = false;  // the first unit of a group that starts a new sheet
    };

    db::TDmoClub &m_dm;
    db::TMemberTable m_table;
    bool m_rebuild = true;
    QList<Unit> m_units;
    qsizetype m_next = 0;
    const Unit *m_unit = nullptr;
    QList<Placed> m_placed;
    int m_sheets = 0;
};

} // namespace zirmel::reports
