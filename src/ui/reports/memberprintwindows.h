// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/memberprintlists.h"
#include "ui/reports/tfmemberfilterlist.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace zirmel::ui {

class RadioGroup;

// "Kurzbriefe drucken": the same short text to every chosen member or household.
class TFMemberSimpleLetter : public TFMemberFilterList
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberSimpleLetter")
public:
    explicit TFMemberSimpleLetter(db::TDmoClub &dm, QWidget *parent = nullptr);

    reports::MemberSimpleLetter &letters() { return static_cast<reports::MemberSimpleLetter &>(memberList()); }
    RadioGroup *letterSize() const { return m_size; }
    QCheckBox *doAddress() const { return m_address; }

    void LoadSettings() override;
    void SaveSettings() override;
    void editText();

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    RadioGroup *m_size;
    QCheckBox *m_address;
};

// "Notizen drucken": the members' notes, all or the chosen categories.
class TFMemberNotes : public TFMemberFilterList
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberNotes")
public:
    explicit TFMemberNotes(db::TDmoClub &dm, QWidget *parent = nullptr);

    reports::MemberNotes &notes() { return static_cast<reports::MemberNotes &>(memberList()); }

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    QLineEdit *m_categories;
    QCheckBox *m_allMembers;
    QCheckBox *m_pagePerMember;
};

// "Liste runde Vereinszugehörigkeit": members with a round number of years of membership.
class TFMemberJubilaeumList : public TFMemberFilterList
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFMemberJubilaeumList")
public:
    explicit TFMemberJubilaeumList(db::TDmoClub &dm, QWidget *parent = nullptr);

    reports::MemberAnniversaryList &anniversaries()
    {
        return static_cast<reports::MemberAnniversaryList &>(memberList());
    }
    QListWidget *years() const { return m_years; }

    void LoadSettings() override;
    void SaveSettings() override;

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    QSpinBox *m_baseYear;
    QListWidget *m_years;
};

// "Präsenzliste drucken": an empty attendance sheet for a month.
class TFAttendanceEmptyList : public TFMemberFilterList
{
    Q_OBJECT
    Q_CLASSINFO("FormName", "TFAttendanceEmptyList")
public:
    explicit TFAttendanceEmptyList(db::TDmoClub &dm, QWidget *parent = nullptr);

    reports::AttendanceSheet &sheet() { return static_cast<reports::AttendanceSheet &>(memberList()); }

protected:
    void PrepareOutput(reports::ReportMode mode) override;

private:
    QComboBox *m_month;
    QSpinBox *m_year;
    QLineEdit *m_title;
};

} // namespace zirmel::ui
