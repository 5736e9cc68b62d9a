// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/memberfilterlist.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zirmel::reports {

// Short letters (TFMemberSimpleLetter): the same text to every member or household, a whole
// sheet each, or two letters a sheet (upper and lower half, the text cut to what a half holds).
class MemberSimpleLetter : public MemberFilterList
{
public:
    static const QString Section;

    explicit MemberSimpleLetter(db::TDmoClub &dm);

    bool halfPage = false;      // RgrLetterSize 1
    bool doAddress = false;     // ChkDoAddress: the address in the window (whole sheets only)
    QString text;               // RgNotiz
    bool fixedFont = false;     // rgrNotizFont
    QString defaultCountry;

    // The text lines a half sheet holds for the report's document.
    static int halfPageLines(const TOxaReport &report);
    int lettersPrinted() const { return m_letters; }

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

protected:
    void PrintMember(TOxaReport &report) override;

private:
    int m_letters = 0;
};

// The members' notes (TFMemberNotes), all of them or the chosen categories.
class MemberNotes : public MemberFilterList
{
public:
    static const QString Section;

    explicit MemberNotes(db::TDmoClub &dm);

    QString categories;         // ERubriken: "Training;Arzt"
    bool allMembers = false;    // ChkDoAllMembers
    bool pagePerMember = false; // ChkNewPagePerMember
    bool fixedFont = false;     // rgrNotizFont of the section Mitglieder
    QString defaultCountry;

    // The lines of notes that the category list keeps ("@" + name in capitals); every line
    // without categories.
    static QStringList FilteredNotes(const QString &notes, const QStringList &categoryList);
    QStringList categoryList() const;

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;

protected:
    bool AcceptMember(const db::DataSet &member) override;
    void PrintListTitle(TOxaReport &report) override;
    void PrintGroupTitle(TOxaReport &report) override;
    void PrintMember(TOxaReport &report) override;

private:
    bool titles(const TOxaReport &report) const;
};

// Round anniversaries of membership (TFMemberJubilaeumList).
class MemberAnniversaryList : public MemberFilterList
{
public:
    static const QString Section;

    explicit MemberAnniversaryList(db::TDmoClub &dm);

    int baseYear = QDate::currentDate().year();
    // Checked entries of LBYears: "X1" (joined in the base year), "X2" every 5, "X3" every 10,
    // "X4" every 25 years, or a number of years ("5", "10" ... "100").
    QStringList years = {QStringLiteral("X3"), QStringLiteral("X4"), QStringLiteral("5")};
    QString defaultCountry;

    static QSet<int> YearSet(const QStringList &checked);
    // Members of membership years in the year set, from the last built selection.
    struct Row
    {
        int id = 0;
        QString name;
        QDate entryDate;
        int years = 0;
    };
    core::Result<QList<Row>> Rows(core::Progress *progress = nullptr);

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;
    bool hasPageHead() const override { return true; }
    void pageHead(TOxaReport &report) override;

protected:
    bool AcceptMember(const db::DataSet &member) override;
    void PrintListTitle(TOxaReport &report) override;
    void PrintMember(TOxaReport &report) override;

private:
    QSet<int> m_yearSet;
};

// An empty attendance sheet for a month (TFAttendanceEmptyList): the members down the left, a
// grid of 34 day columns, weekends in bold.
class AttendanceSheet : public MemberFilterList
{
public:
    static const QString Section;

    explicit AttendanceSheet(db::TDmoClub &dm);

    QDate month = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    QString title;              // ETitle

    // Whether day column i (0 .. 33) of a month starting on monthStart is a Saturday or Sunday.
    static bool isWeekendColumn(const QDate &monthStart, int i);
    // The day number that column i shows: 1 .. days of the month, then 1, 2, 3 again.
    static int dayOfColumn(const QDate &monthStart, int i);

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;

protected:
    void PrintGroupTitle(TOxaReport &report) override;
    void AfterPageBreak(TOxaReport &report) override;
    void PrintMember(TOxaReport &report) override;

private:
    void dayHeader(TOxaReport &report);
};

} // namespace zirmel::reports
