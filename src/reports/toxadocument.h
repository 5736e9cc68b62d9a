// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "reports/tcoldivlist.h"

#include <QFlags>
#include <QString>
#include <QStringList>

namespace zirmel::core {
class IniFileBase;
}

namespace zirmel::reports {

class ReportDevice;

// One row of the paper table: the printer driver's paper code and the sides in 1/10 mm.
struct TPaper
{
    int Code;
    const char *Name;
    int LongSide;
    int ShortSide;
};

// The paper table; row 0 ("?", A4 sides) stands for a paper no other row matches.
constexpr int PaperCount = 13;
const TPaper &paperRow(int index);

// What the user may change for a document.
enum class TDocumentOption {
    doMultiCol = 0x01,          // page columns
    doChgOrientation = 0x02,    // orientation; also allows a fixed HTML table width
    doCanSetMargins = 0x04,     // margins and foot lines
    doCanSetTopOfs = 0x08,      // the top margin
    doNoFontChange = 0x10,      // fonts are fixed
    doCanSetAddressPos = 0x20,  // a letter with an address block
};
Q_DECLARE_FLAGS(TDocumentOptions, TDocumentOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDocumentOptions)

// The page description of a list: paper, margins and page columns in 1/10 mm, fonts, tab
// columns, head and foot lines and images. Everything the layout needs is computed from it, so a
// list can be laid out without a printer.
class TOxaDocument
{
public:
    TOxaDocument();

    QString Name = QStringLiteral("Hoch75");
    int FixCharPerLine = 75;
    int HTMLWidth = -1;                 // pixels; 0 or less: widths in percent
    bool HeadOnColumn = false;
    QString PrinterName;
    TColDivList Divisions;
    int PaperIndex = 0;
    QString FixFont = QStringLiteral("Courier New");
    QString VarFont = QStringLiteral("Arial");
    QString HtmlTemplate;
    int CurrentDivision = 0;
    int MarginLeft = 0;
    int MarginRight = 0;
    int MarginTop = 0;
    int MarginBottom = 0;
    int AddressLeft = 1200;
    int AddressTop = 500;
    int ColumnCount = 1;
    int ColumnGap = 0;
    int FooterFontPercent = 100;
    int Landscape = 0;                  // 0 portrait, 1 landscape
    QStringList FirstHeadLeft, FirstHeadRight;
    QStringList HeadLeft, HeadRight;
    QStringList FootLeft, FootCenter, FootRight;
    // "left mm;top mm;scale %;align 0/1/2;file" per line.
    QStringList Images;

    TDocumentOptions Options() const { return m_options; }
    // A letter (doCanSetAddressPos) keeps one page column and portrait.
    void SetOptions(TDocumentOptions options);

    // The printer DetectPaper asks; none means row 0 of the paper table.
    void SetPrinter(const ReportDevice *printer) { m_printer = printer; }
    const ReportDevice *printer() const { return m_printer; }

    int PageWidth() const;
    int PageHeight() const;
    int ColumnWidth() const;
    int TextAreaHeight() const;
    // Tenths of a point; 0 when the page column has no width.
    int BaseFontSize() const;
    // 1/10 mm, 1.2 times the base font size.
    int LineHeight() const;
    // Drops trailing empty foot lines and returns the count of the longest foot list.
    int FooterLineCount();
    int FooterHeight();

    void DetectPaper();
    void ApplyPreset(int index);
    // "A4 - Hochformat,  (180 x 277 mm)" for the print options.
    QString FormatDescription();
    void ResetHeadLines();

    // The page settings of a list in a section of the settings: margins, page columns and
    // orientation (PrnMargin), fonts, HTML template and width, foot size (PrnFonts), foot lines
    // and images. A section without PrnMargin gives preset 0 and nothing else is read.
    void LoadFromIni(const core::IniFileBase &ini, const QString &section);
    void SaveToIni(core::IniFileBase &ini, const QString &section) const;

    int DivisionLeft(int i) const { return Divisions.at(i).Left; }
    int DivisionWidth(int i) const { return Divisions.at(i).Width; }
    TColAlign DivisionAlign(int i) const { return Divisions.at(i).Align; }

    // Whether a run can lay out pages at all: refuses margins and gaps that leave no room, a
    // character count below 1 and page columns below 1, with a message instead of a division by
    // zero later.
    core::Status Validate();

private:
    TDocumentOptions m_options = TDocumentOption::doMultiCol | TDocumentOption::doChgOrientation
        | TDocumentOption::doCanSetMargins;
    const ReportDevice *m_printer = nullptr;
};

} // namespace zirmel::reports
