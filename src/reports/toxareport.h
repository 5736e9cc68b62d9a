// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/progress.h"
#include "core/result.h"
#include "reports/textflags.h"
#include "reports/thtmlfile.h"
#include "reports/toxadocument.h"

#include <QDateTime>
#include <QFlags>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPicture>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zirmel::reports {

class PainterSurface;
class ReportDevice;
class ReportSurface;

enum class ReportMode { Printer, Preview, Html, TestPage };
enum class TPitch { Fixed, Variable };

enum class TPrnDlgOption { pdCanPreview = 0x1, pdCanHTML = 0x2, pdCanTestPage = 0x4 };
Q_DECLARE_FLAGS(TPrnDlgOptions, TPrnDlgOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPrnDlgOptions)

// The report engine. A list answers its events and calls its layout operations; the engine
// lays the output out on sheets (page breaks, head and foot lines, page numbers, page columns,
// copies) and sends it to a printer, to preview pages or to the HTML writer.
//
// Units: horizontal positions in per-mille of the page column (values beyond 1000 reach into
// the following page columns), vertical positions in line units (a tenth of the base line
// height) from the top margin; absolute positions (the ...MM operations) in 1/10 mm from the
// paper edges. Text operations take TextFlag words.
class TOxaReport
{
public:
    using TReportEvent = std::function<void(TOxaReport &)>;

    TOxaReport();
    ~TOxaReport();
    TOxaReport(const TOxaReport &) = delete;
    TOxaReport &operator=(const TOxaReport &) = delete;

    // --- Properties -------------------------------------------------------------------------
    int IniVarID = 0;
    QString IniVarSection;
    TOxaDocument Document;

    TPrnDlgOptions Options() const { return m_options; }
    // With pdCanTestPage the HTML button prints a test page, so pdCanHTML goes.
    void SetOptions(TPrnDlgOptions options);

    TReportEvent OnInitReport;
    TReportEvent OnOneExemplar;
    TReportEvent OnAllExemplare;    // when set, replaces the copy loop
    TReportEvent OnStartPage;
    TReportEvent OnPageHead;        // column headings of a continuation page
    TReportEvent OnEndPage;

    ReportMode Mode() const { return m_mode; }
    bool PageOpen() const { return m_pageOpen; }
    bool Started = false;
    int ColumnIndex = 0;
    int CursorX = 0;
    int CursorY = 0;
    int BodyTop = 0;
    int PageNumber = 0;
    int Copies = 1;
    int CopyIndex = 1;
    int BaseFontPercent = 100;
    TPitch Pitch() const { return m_pitch; }
    int FontSize() const { return m_fontSize; }   // tenths of a point
    int DpiX() const { return m_dpiX; }
    int DpiY() const { return m_dpiY; }
    int OffsetX() const { return m_offsetX; }
    int OffsetY() const { return m_offsetY; }
    QString TimeText;
    // The recorded preview pages, one per sheet.
    QList<QPicture> Pages;
    QString HtmlTarget;             // file, or folder for multi-file output
    bool HtmlMultiFile = false;
    bool TestPage = false;
    // The moment of the run for @DATE@ and @TIME@; the clock when not set.
    QDateTime FixedNow;
    // The template when the document's own does not exist; empty: "default.htt" in the
    // definition folder of the program's settings.
    QString DefaultHtmlTemplate;

    // The status of the job the report runs in (the status dialog, a progress line, nothing).
    void setStatus(core::Progress *status) { m_status = status ? status : &core::noProgress(); }
    core::Progress &status() const { return *m_status; }
    // Exists only during an HTML run.
    THtmlFile *html() const { return m_html.get(); }

    // --- Jobs -------------------------------------------------------------------------------
    // Prints on the printer (a test page when TestPage is set). caption names the list in the
    // job title. A cancelled job aborts the printer document; a test page is printed.
    core::Status PrintJob(ReportDevice &printer, const QString &caption);
    // Records the sheets into Pages at the resolution of a screen.
    core::Status PreviewJob();
    // Writes HtmlTarget: one file, or with HtmlMultiFile the parts and the index the list saves.
    core::Status HtmlJob();
    // One run in the current mode; refuses a document whose margins leave no room.
    core::Status Execute();

    // True when the job should stop: the user cancelled, a test page is done, or an error
    // ended the run. Lists check it in their row loops.
    bool Cancelled() const;
    bool UserCancelled() const { return m_status->cancelled(); }
    // Ends the run with this error (a list's own failure); the first error counts.
    void Fail(core::Error error);
    // The error that ended the run, if any.
    const std::optional<core::Error> &RunError() const { return m_error; }

    // --- Layout -----------------------------------------------------------------------------
    void SetColumns(const QString &definition);
    QString GetColumns() const { return Document.Divisions.Text(); }
    void BeginTitlePage(int space);
    void BeginLetter(const QString &address);
    void NewPage();
    bool NeedSpace(int n);
    void PrintRow(const QStringList &cells, int flags = 0);
    void PrintCell(int index, const QString &text, int flags = 0);
    void PrintText(const QString &text, int flags = 0);
    void TextAt(int x, int y, int flags, const QString &text);
    int TextBlock(int x, int y, int flags, const QString &text, int step, int width);
    int CountTextLines(const QString &text, int width);
    void PrintLines(int x, int y, int flags, const QStringList &lines);
    void LineFeed(int n);
    // A rule across the page column; width as for Line, -1 a double rule.
    void HorzLine(int width);
    // width < 0: -width tenths of a millimetre; else width x line height / 50.
    void Line(int x1, int y1, int width, int x2, int y2);
    void LineMM(int x1, int y1, int x2, int y2, int penWidth);
    void TextMM(int x, int y, int flags, const QString &text);
    // align 0 left, 1 right, 2 centred on x; scale in percent (100: 100 image pixels per inch).
    void GraphicMM(int x, int y, int align, int scale, const QString &fileName);
    void GraphicMM(int x, int y, int align, int scale, const QImage &image);
    void SetFontPercent(int percent);
    int FontPercent() const;
    void SetFontSize(int tenths) { m_fontSize = tenths; }
    void SetPitch(TPitch pitch) { m_pitch = pitch; }
    int TextWidth(const QString &text);
    int TextWidthMM(const QString &text);
    QString ExpandPlaceholders(const QString &text) const;
    void StartPage();
    bool EndPage(bool force);
    void PrintAddress(const QString &text);

    // --- HTML -------------------------------------------------------------------------------
    void SetHtmlTitle(const QString &title);
    QString HtmlTitle() const;
    void SetHtmlBorder(int border);
    void HtmlNewLine();
    void HtmlFlushRow();
    void HtmlSetSpan(int index, int span);
    void HtmlAnchorIndex(int columns);
    void HtmlAddAnchor(const QString &text);
    // Multi-file output: saves the page so far as name + ".htm" in the target folder, linked
    // for the index; name must be a plain file name.
    core::Status HtmlSavePart(const QString &name, const QString &indexTitle, const QString &backLink);
    bool HtmlSaveIndex(const QString &name, const QString &title);

private:
    void BeginPage(int number);
    void HtmlFooter();
    void fail(core::Error error);
    bool stopped() const { return m_runEnded || m_error.has_value(); }
    ReportSurface *surface() const;
    void applyFont(int flags);
    int toPixelX(int tenthsMM) const;
    int toPixelY(int tenthsMM) const;
    int pixelsToMM(int pixels) const;
    int pageX(int x) const;     // per-mille of the current page column -> 1/10 mm
    int pageY(int y) const;     // line units -> 1/10 mm
    int fullWidth() const;
    void drawImageMM(int x, int y, int align, int scale, const QImage &image, const QString &source);
    void drawDocumentImages();
    void openPreviewPage();
    void closePreviewPage();
    QString textUpToPoint(const QString &text) const;

    TPrnDlgOptions m_options = TPrnDlgOption::pdCanPreview | TPrnDlgOption::pdCanHTML;
    ReportMode m_mode = ReportMode::Printer;
    bool m_pageOpen = false;
    TPitch m_pitch = TPitch::Variable;
    int m_fontSize = 100;
    int m_dpiX = 254;
    int m_dpiY = 254;
    int m_offsetX = 0;
    int m_offsetY = 0;
    QString m_dateText;
    QString m_htmlTitle;
    core::Progress *m_status = &core::noProgress();
    ReportDevice *m_device = nullptr;
    std::unique_ptr<PainterSurface> m_previewSurface;
    std::unique_ptr<QPicture> m_previewPage;
    std::unique_ptr<THtmlFile> m_html;
    QHash<QString, QImage> m_images;
    bool m_runEnded = false;
    std::optional<core::Error> m_error;
};

} // namespace zirmel::reports
