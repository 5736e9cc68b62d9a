// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/reportclient.h"

#include <QImage>
#include <QList>
#include <QString>

namespace zirmel::reports {

// The demonstration list: a built-in table of swimming styles on a landscape sheet with two
// page columns, a title block with a picture, column headings on every page column, group
// titles, decimal-aligned times, flowing and wrapped text and the foot line "Seite @PAGE@".
// In multi-file HTML output every stroke becomes a page of its own, linked from "index.html".
class DemoReport : public ReportClient
{
public:
    struct Style
    {
        int id;
        QString group;      // stroke code, also the part name in multi-file HTML
        QString stroke;
        int distance;       // metres of one swimmer
        int relay;          // swimmers, 1 for an individual style
        int baseTime;       // hundredths of a second
    };

    // repeat > 1 prints the table that many times (for long runs and benchmarks).
    explicit DemoReport(int repeat = 1);

    static const QList<Style> &styles();
    static QString styleName(const Style &style);
    // "1:02.34" for 6234 hundredths.
    static QString timeText(int hundredths);
    // The picture of the title block.
    static QImage logo();

    QString caption() const override;
    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;
    bool hasPageHead() const override { return true; }
    void pageHead(TOxaReport &report) override;

    // Rows printed by the last run (a cancelled run prints fewer).
    int rowsPrinted() const { return m_rows; }

private:
    void titleBlock(TOxaReport &report);
    void groupTitle(TOxaReport &report, const QString &title);

    int m_repeat;
    int m_rows = 0;
    QImage m_logo;
};

} // namespace zirmel::reports
