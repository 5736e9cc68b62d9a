// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace zirmel::reports {

// Builds one HTML page from the calls of a report run: tab columns become tables, rules <hr>,
// flowing text paragraphs; Finish wraps the lines into a template. Several pages of one run can
// be saved as parts and linked from an index page.
//
// Text given to SetCell and AddText is data and is escaped; a text flagged tfHtmlMarkup is
// markup the program built itself and only gets the entity forms of accented letters.
class THtmlFile
{
public:
    // tableWidth in pixels (0 or less: widths in percent), the template file (may be empty),
    // the font size of the page text in points.
    THtmlFile(int tableWidth, const QString &templateFile, int baseFontSize);

    // Data for HTML: "&", "<", ">" and '"' as entities, the accented letters of the classic
    // list as named entities, every two blanks as "&nbsp;&nbsp;".
    static QString Escape(const QString &text);

    void Reset();
    void SetColumns(const QString &definition);
    // Adds text to cell index (-1: the cell after the last one written) of the pending row.
    void SetCell(int index, const QString &text, int flags);
    void NewLine();
    void FlushRow();
    void CloseTable();
    void Rule();
    void AddText(const QString &text, int flags);
    void SetBorder(int border);
    void SetSpan(int index, int span);
    void AnchorIndex(int columns);
    void AddAnchor(const QString &text);
    // Per-mille of TableWidth, or pixels in percent mode.
    int TextWidth(const QString &text) const;
    QString WidthText(int permille) const;
    void Finish(const QString &backLink);
    core::Status SaveToFile(const QString &fileName, bool addToIndex, const QString &backLink,
                            const QString &indexTitle);
    core::Status SaveIndex(const QString &fileName, const QString &title);

    int TableWidth;
    int FontSize = 10;                  // points
    QString FontName = QStringLiteral("Arial");
    QString Title;                      // kept over resets
    // "default.htt" of the definition folder: the template when the own one does not exist.
    QString DefaultTemplate;
    // Replaces "@DATE@" in the template; today's short date unless set.
    QString TemplateDate;

    int State() const { return m_state; }
    int Border() const { return m_border; }
    const QStringList &lines() const { return m_lines; }
    QString columns() const { return m_columns.join(u';'); }
    const QStringList &Anchors() const { return m_anchors; }

    struct Part
    {
        QString file;   // without folder
        QString title;
    };
    const QList<Part> &Parts() const { return m_parts; }

    static constexpr int MaxCells = 101;

private:
    struct Cell
    {
        QString text;
        int state = 0;  // 0 empty, 1 line breaks only, 2 text
        int mark = 0;   // last font size written into it
        int span = 0;
    };

    static QString wrap(const QString &escaped, int flags);
    QString templateText() const;
    void clearCells();
    QString styleBlock() const;

    int m_baseFontSize;
    QString m_template;
    QStringList m_lines;
    QStringList m_columns;              // items of the current, padded column string
    int m_border = 0;
    int m_state = 0;
    bool m_tableOpen = false;
    bool m_widthsWritten = false;
    std::array<Cell, MaxCells> m_cells;
    int m_lastCell = -1;
    int m_textFont = 10;
    QStringList m_anchors;
    int m_anchorColumns = 1;
    QList<Part> m_parts;
};

} // namespace zirmel::reports
