// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/memberfees.h"
#include "ui/core/toxaform.h"
#include "ui/reports/tfmemberfilterlist.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::ui {

class RadioGroup;

// "Liste Mitgliederbeiträge drucken": the fee list of the chosen members.
class TFMemberFeeList : public TFMemberFilterList
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberFeeList")
public:
    explicit TFMemberFeeList(db::TDmoClub &dm, QWidget *parent = nullptr);

    reports::FeeList &feeList() { return static_cast<reports::FeeList &>(memberList()); }
    QCheckBox *onlyNotPaid() const { return m_onlyNotPaid; }
    QCheckBox *details() const { return m_details; }

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    QCheckBox *m_onlyNotPaid;
    QCheckBox *m_details;
};

// "Rechnungen Mitgliederbeiträge drucken": a bill per member or household, with a message.
class TFMemberFeeBill : public TFMemberFilterList
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberFeeBill")
public:
    explicit TFMemberFeeBill(db::TDmoClub &dm, QWidget *parent = nullptr);

    reports::FeeBills &bills() { return static_cast<reports::FeeBills &>(memberList()); }
    QCheckBox *onlyNotPaid() const { return m_onlyNotPaid; }

    void LoadSettings() override;
    void SaveSettings() override;
    void editMessage();

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    QCheckBox *m_onlyNotPaid;
    QPushButton *m_message;
};

// "Markierung Beiträge setzen/löschen": sets or clears the fee-paid mark of the members of
// chosen groups, after the user confirmed how many members it reaches; all or nothing.
class TFMemberSetPayedFlag : public TOxaForm
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberSetPayedFlag")
public:
    explicit TFMemberSetPayedFlag(db::TDmoClub &dm, QWidget *parent = nullptr);

    QLineEdit *groups() const { return m_groups; }
    RadioGroup *setFlag() const { return m_setFlag; }
    void start();

private:
    db::TDmoClub &m_dm;
    QLineEdit *m_groups;
    RadioGroup *m_setFlag;
};

// The common wording of a mass mark's question: "%d Mitglieder werden geändert. Fortfahren?"
QString massMarkQuestion(int members);

} // namespace zirmel::ui
