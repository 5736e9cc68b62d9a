// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/labellist.h"

#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "reports/detail/reportmath.h"
#include "reports/toxareport.h"

namespace zirmel::reports {

using detail::mulDiv;

const QString LabelList::DocumentName = QStringLiteral("AdressLabels");

void LabelList::setupReport(TOxaReport &report)
{
    report.Document.Name = DocumentName;
    // Nothing of the page but the fonts is the user's: the labels place themselves.
    report.Document.SetOptions({});
    // The label printout offers the preview and a test page.
    report.SetOptions(TPrnDlgOption::pdCanPreview | TPrnDlgOption::pdCanTestPage);
}

void LabelList::initReport(TOxaReport &report)
{
    // The geometry is read again at every run, so settings changed between runs take effect; with
    // no file the struct defaults are used.
    m_geometry = settingsFile ? LabelSettings::Load(*settingsFile) : LabelSettings();
    if (presetForRun >= 0)
        m_geometry.ApplyPreset(presetForRun);
    TOxaDocument &d = report.Document;
    // With zero margins the label offsets count from the paper edge. With the defaults 700 and 40
    // and a column 1900 wide, the text width is (700 - 40) * 1000 / 1900 = 347 per mille.
    d.MarginLeft = d.MarginRight = d.MarginTop = d.MarginBottom = 0;
    // A label narrower than its margin gets the smallest text width, not a negative one.
    m_textWidth = qMax(1, mulDiv(m_geometry.width - m_geometry.margin, 1000, d.ColumnWidth()));
}

int LabelList::labelX(const TOxaReport &report, int column) const
{
    // Column pitch times the column, plus the left offset, plus half the inner margin, as per
    // mille of the column. Column 1 with the defaults gives 700 + 30 + 20 = 750 tenths of a
    // millimetre.
    return mulDiv(std::int64_t(column) * m_geometry.width + m_geometry.left + m_geometry.margin / 2, 1000,
                  report.Document.ColumnWidth());
}

int LabelList::labelY(const TOxaReport &report, int row) const
{
    // Row pitch times the row, plus the top offset, in tenths of a millimetre, scaled by 10 /
    // LineHeight into the report's vertical units.
    return mulDiv(std::int64_t(row) * m_geometry.height + m_geometry.top, 10, report.Document.LineHeight());
}

// Does nothing by default; a list overrides it to draw more at the label's place.
void LabelList::LabelDrawn(TOxaReport &report, int x, int y, int width)
{
    (void)report;
    (void)x;
    (void)y;
    (void)width;
}

void LabelList::advance(TOxaReport &report)
{
    ++m_count;
    // The status line is updated on every tenth label only.
    if (m_count % 10 == 0)
        report.status().setDetail(core::Format(core::GetText(core::text::Labels), m_count));
    // Labels fill downwards. The row overflows into the next column only on an open sheet, and
    // past the last column the sheet is closed.
    ++m_row;
    if (report.PageOpen() && m_row >= m_geometry.rows) {
        m_row = 0;
        ++m_column;
        if (m_column >= m_geometry.columns)
            report.EndPage(true);
    }
    // A sheet is opened only here, when a label needs one. Starting from -1/-1, the first call
    // finds no open page and lands on column 0, row 0.
    if (!report.PageOpen()) {
        ++report.PageNumber;
        report.StartPage();
        report.SetFontSize(m_geometry.fontSize);
        m_column = 0;
        m_row = 0;
    }
}

void LabelList::testPage(TOxaReport &report)
{
    report.StartPage();
    report.SetFontSize(m_geometry.fontSize);
    QString xs;
    // Builds the longest run of X that fits the text width; the 1000-character cap ends the loop
    // if the width never fills.
    while (report.TextWidth(xs + u'X') < m_textWidth && xs.size() < 1000)
        xs += u'X';
    // Each test label has five such lines.
    const QString text = QStringList(5, xs).join(QStringLiteral("\r\n"));
    for (int c = 0; c < m_geometry.columns; ++c)
        for (int r = 0; r < m_geometry.rows; ++r)
            report.TextBlock(labelX(report, c), labelY(report, r), 0, text, m_geometry.lineHeight, m_textWidth);
}

void LabelList::oneExemplar(TOxaReport &report)
{
    // Resets for each copy; -1 makes the first advance() open the sheet at position 0,0.
    m_count = 0;
    m_column = -1;
    m_row = -1;
    if (report.Mode() == ReportMode::TestPage) {
        testPage(report);
    } else {
        report.PageNumber = 0;
        FirstLabel(report);
        // Taken modulo the sheet size, so no blank sheets are produced: with a 3 x 10 sheet, 32
        // gives 2 skipped positions.
        const int skip = m_skipFirst % (m_geometry.columns * m_geometry.rows);
        bool first = true;
        while (!report.Cancelled() && NextLabel(report)) {
            // A perAddress of 0 prints no label and never opens a sheet.
            for (int i = 0; i < m_geometry.perAddress && !report.Cancelled(); ++i) {
                advance(report);
                // The skip runs after the first advance() has opened the first sheet, so the
                // skipped positions lie on that sheet and are counted in m_count.
                if (first) {
                    for (int k = 0; k < skip; ++k)
                        advance(report);
                    first = false;
                }
                const int x = labelX(report, m_column);
                const int y = labelY(report, m_row);
                report.TextBlock(x, y, 0, LabelText(), m_geometry.lineHeight, m_textWidth);
                LabelDrawn(report, x, y, m_textWidth);
            }
        }
    }
    // Closes the last sheet, which is also the test page.
    report.EndPage(true);
}

} // namespace zirmel::reports
