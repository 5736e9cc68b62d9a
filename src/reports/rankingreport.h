// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "reports/reportclient.h"
#include "results/rankingdataset.h"
#include "results/relayrankingdataset.h"
#include "swim/style.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::reports {

// One line of a printed ranking.
struct TRankingInfo
{
    int memberId = 0;
    int resultId = 0;
    QString name;
    QString website;        // the swimmer's web address; names link to it in HTML
    QString birthYear;      // two digits; empty without a birth date
    QString club;           // club code
    swim::SwimTime time = 0;
    QString rank;           // "1.", trimmed
    int pool = -1;
    QDate date;
    QString place;
    int points = 0;
};

// The printed ranking of many styles in one, two or three columns, on a ranking dataset the
// caller sets up (period, age window, sex, pool, clubs, groups). A style id the database lacks
// lists nothing under its name.
class TRankingReport : public ReportClient
{
public:
    enum ListType { OneColumn = 0, TwoColumns = 1, ThreeColumns = 2 };

    explicit TRankingReport(db::TDmoClub &dm);

    results::TRankingDataSet &dataSet() { return m_ds; }
    // List type 2, 10 lines, "mm.yy", and the dataset's defaults; the styles stay.
    void Reset();
    // Ids separated by ",", ";" or blanks; with sorted in the order of style lists.
    void SetStyles(const QString &ids, bool sorted);
    // The styles to print in this order; a record whose id is 0 stands for a style the database
    // lacks (its name prints, no lines).
    void SetStyles(const QList<swim::StyleRecord> &styles) { m_styles = styles; }
    // count below 1 is 1; type 0-2; date format "mm.yy", "dd.mm" or "mm.dd" (type 2).
    void SetLayout(int count, int listType, const QString &dateFormat);
    void SetHeading(const QString &text) { m_heading = text; }
    // The period printed under the heading (the dataset's date range is set by the caller).
    void SetPeriod(const QDate &from, const QDate &to);

    const QList<swim::StyleRecord> &styles() const { return m_styles; }
    int count() const { return m_count; }
    int listType() const { return m_listType; }

    // The lines of one style (at most count); the walk stops at the count.
    core::Result<QList<TRankingInfo>> Collect(const swim::StyleRecord &style);
    // Lines collected before (one list per style, in style order) that Print uses instead of
    // walking again; an empty list walks.
    void SetCollected(QList<QList<TRankingInfo>> lines) { m_collected = std::move(lines); }

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;
    // Prints the heading block and the styles into a running report (a batch prints several
    // rankings into one run).
    void Print(TOxaReport &report);
    // The head lines of the pages.
    void PrepareHeads(TOxaReport &report);

    // The date of a three-column line in the format; the short date with a two-digit year else.
    static QString DateText(const QDate &date, const QString &format);

private:
    void printOneColumn(TOxaReport &report);
    void printColumns(TOxaReport &report, int perRow);
    QString nameCell(const TRankingInfo &info, TOxaReport &report, int &flags) const;

    db::TDmoClub &m_dm;
    results::TRankingDataSet m_ds;
    QList<swim::StyleRecord> m_styles;
    int m_count = 10;
    int m_listType = ThreeColumns;
    QString m_dateFormat = QStringLiteral("mm.yy");
    QString m_heading;
    QDate m_from;
    QDate m_to;
    std::optional<QHash<int, QString>> m_websites;
    QList<QList<TRankingInfo>> m_collected;

    core::Result<QList<TRankingInfo>> linesOf(qsizetype index);
};

// The printed best list of one relay style on a relay ranking dataset the caller sets up: per team
// the rank, team, time, pool, date and place, the swimmers below; at most count teams (0: all).
class RelayRankingReport : public ReportClient
{
public:
    explicit RelayRankingReport(db::TDmoClub &dm) : m_dm(dm), m_ds(dm) {}

    results::TRelayRankingDataSet &dataSet() { return m_ds; }
    void setStyle(int styleId) { m_style = styleId; }
    void setCount(int count) { m_count = std::max(0, count); }
    void setPeriod(const QDate &from, const QDate &to);
    int teamsPrinted() const { return m_printed; }

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

private:
    db::TDmoClub &m_dm;
    results::TRelayRankingDataSet m_ds;
    int m_style = 0;
    int m_count = 0;
    QDate m_from;
    QDate m_to;
    int m_printed = 0;
};

} // namespace zirmel::reports
