// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/toxareport.h"

#include "core/configsettings.h"
#include "core/environment.h"
#include "core/language.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "reports/detail/datetexts.h"
#include "reports/detail/reportmath.h"
#include "reports/paintersurface.h"
#include "reports/printlanguageguard.h"
#include "reports/reportdevice.h"

#include <QDir>
#include <QFileInfo>

namespace zirmel::reports {

using core::GetText;
using detail::mulDiv;

namespace {

// Runs a function when the scope is left, also by an exception.
template <typename F>
class ScopeExit
{
public:
    explicit ScopeExit(F f) : m_f(std::move(f)) {}
    ~ScopeExit() { m_f(); }
    ScopeExit(const ScopeExit &) = delete;
    ScopeExit &operator=(const ScopeExit &) = delete;

private:
    F m_f;
};

int maxCount(const QStringList &a, const QStringList &b)
{
    return int(qMax(a.size(), b.size()));
}

// A part name of a multi-file run becomes a file in the chosen folder and nowhere else.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u".."
        && !name.contains(QChar(0));
}

} // namespace

TOxaReport::TOxaReport() = default;

TOxaReport::~TOxaReport() = default;

void TOxaReport::SetOptions(TPrnDlgOptions options)
{
    if (options.testFlag(TPrnDlgOption::pdCanTestPage))
        options.setFlag(TPrnDlgOption::pdCanHTML, false);
    m_options = options;
}

bool TOxaReport::Cancelled() const
{
    return stopped() || m_status->cancelled();
}

void TOxaReport::Fail(core::Error error)
{
    fail(std::move(error));
}

// Only the first error is kept, and later ones are dropped. Once it is set, stopped() is true, so
// StartPage opens nothing more, PrintText stops and the copy loop in Execute ends; Execute then
// returns this error.
void TOxaReport::fail(core::Error error)
{
    if (!m_error)
        m_error = std::move(error);
}

// Printer and test-page runs draw on the device's surface, or on nothing when no device is
// attached. Preview draws on its own painter surface. HTML has no surface, so every drawing
// operation that asks for one does nothing in an HTML run.
ReportSurface *TOxaReport::surface() const
{
    switch (m_mode) {
    case ReportMode::Printer:
    case ReportMode::TestPage:
        return m_device ? &m_device->surface() : nullptr;
    case ReportMode::Preview:
        return m_previewSurface.get();
    case ReportMode::Html:
        break;
    }
    return nullptr;
}

// --- Jobs ---------------------------------------------------------------------------------------

core::Status TOxaReport::PrintJob(ReportDevice &printer, const QString &caption)
{
    m_status->setText(GetText(core::text::PreparingDocument));
    // The mode is fixed before anything asks surface() for its target.
    m_mode = TestPage ? ReportMode::TestPage : ReportMode::Printer;
    m_device = &printer;
    // Whatever way the run ends, a document still open is dropped and the printer released.
    ScopeExit release([this] {
        if (m_device && m_device->printing())
            m_device->abort();
        m_device = nullptr;
        m_pageOpen = false;
    });
    // Orientation is set here for the job and again in StartPage, just before beginDocument.
    printer.setLandscape(Document.Landscape != 0);
    printer.setJobTitle(core::TOxaSystemX::instance().productName() + u" - " + caption);
    // The device is asked for copies only when it can make them; otherwise Execute repeats the
    // list once per copy itself.
    if (printer.canCopy())
        printer.setCopies(Copies);
    core::Status status = Execute();
    if (printer.printing()) {
        // A finished test page ends the run as a cancel does, but its sheet is printed.
        if (UserCancelled() || !status)
            printer.abort();
        else if (core::Status end = printer.endDocument(); !end)
            status = end;
    }
    // A run that succeeded but was cancelled by the user reports Cancelled. A run that already
    // failed keeps its own error.
    if (status && UserCancelled())
        return core::Error(core::Error::Cancelled, QString());
    return status;
}

core::Status TOxaReport::PreviewJob()
{
    m_status->setText(GetText(core::text::PreparingDocument));
    m_mode = ReportMode::Preview;
    // Each preview starts with an empty page list.
    Pages.clear();
    // A default QPicture carries the screen's logical resolution, so the preview is recorded in
    // screen pixels.
    const QPicture probe;
    m_previewSurface = std::make_unique<PainterSurface>(probe.logicalDpiX(), probe.logicalDpiY());
    // A sheet still being recorded is closed, so it still lands in Pages before the surface is
    // dropped.
    ScopeExit release([this] {
        closePreviewPage();
        m_previewSurface.reset();
        m_pageOpen = false;
    });
    core::Status status = Execute();
    if (status && UserCancelled())
        return core::Error(core::Error::Cancelled, QString());
    return status;
}

core::Status TOxaReport::HtmlJob()
{
    const QString name = HtmlMultiFile ? GetText(core::text::SeveralFiles) : QFileInfo(HtmlTarget).fileName();
    m_status->setText(core::Format(GetText(core::text::HtmlOutput), name));
    m_mode = ReportMode::Html;
    // The document's HTML width is passed only when the orientation option is set; otherwise -1 is
    // passed.
    const int width = Document.Options().testFlag(TDocumentOption::doChgOrientation) ? Document.HTMLWidth : -1;
    m_html = std::make_unique<THtmlFile>(width, Document.HtmlTemplate, 10);
    m_html->FontName = Document.VarFont;
    // An empty DefaultHtmlTemplate falls back to the path from the program settings.
    m_html->DefaultTemplate = DefaultHtmlTemplate.isEmpty() ? core::programSettings().htmlTemplatePath() : DefaultHtmlTemplate;
    m_htmlTitle.clear();
    // The writer lives only for this run, and html() is null outside it.
    ScopeExit release([this] { m_html.reset(); });
    core::Status status = Execute();
    // A single-file run gets its footer and title and is saved once, after all copies. Multi-file
    // parts are saved by the list through HtmlSavePart, so nothing is saved here. A cancelled run
    // saves nothing.
    if (status && !HtmlMultiFile && !UserCancelled()) {
        HtmlFooter();
        m_html->Title = m_htmlTitle;
        status = m_html->SaveToFile(HtmlTarget, false, QString(), QString());
    }
    if (status && UserCancelled())
        return core::Error(core::Error::Cancelled, QString());
    return status;
}

core::Status TOxaReport::Execute()
{
    // The per-run state is reset, so one report object can run several jobs. The image cache is
    // emptied too, so changed image files are read again.
    m_error.reset();
    m_runEnded = false;
    m_images.clear();
    m_pageOpen = false;
    // A document that fails Validate is refused before any sheet is opened.
    if (core::Status valid = Document.Validate(); !valid)
        return valid;
    // In HTML there is no surface, so the resolution and offsets keep their earlier values (254
    // dpi and 0 at first).
    if (ReportSurface *s = surface()) {
        // Resolutions are clamped to at least 10, because pixelsToMM divides by m_dpiX.
        m_dpiX = qMax(10, s->dpiX());
        m_dpiY = qMax(10, s->dpiY());
        m_offsetX = s->offsetX();
        m_offsetY = s->offsetY();
    }

    PrintLanguageGuard language;
    // The run's moment in the print language: its month and day names came with the switch.
    const QDateTime now = FixedNow.isValid() ? FixedNow : QDateTime::currentDateTime();
    TimeText = detail::shortTimeText(now.time());
    m_dateText = detail::longDateText(now.date());
    if (m_html)
        m_html->TemplateDate = detail::shortDateText(now.date());
    Document.ResetHeadLines();
    SetColumns(QString());
    m_pitch = TPitch::Variable;
    // For example, a base size of 100 tenths with BaseFontPercent 90 gives 90 tenths, a 9 pt font.
    m_fontSize = mulDiv(Document.BaseFontSize(), BaseFontPercent, 100);
    if (OnInitReport)
        OnInitReport(*this);
    // The handler takes over the cursor, the column and the copy index, which are left as they
    // are.
    if (OnAllExemplare) {
        OnAllExemplare(*this);
    } else {
        CursorX = 0;
        CursorY = -1;
        ColumnIndex = 0;
        // The engine repeats the list itself only on a printer or test page whose device cannot
        // make copies.
        const bool ownCopies = (m_mode == ReportMode::Printer || m_mode == ReportMode::TestPage) && m_device
            && !m_device->canCopy();
        // With own copies and Copies 3, CopyIndex runs 0, 1, 2, giving three passes. When the
        // device copies, it starts at 2, so there is one pass and the status shows copy 3 of 3.
        CopyIndex = ownCopies ? 0 : Copies - 1;
        while (CopyIndex < Copies && !Cancelled()) {
            // Each copy starts unstarted, so BeginTitlePage adds no HTML separator before its
            // first title.
            Started = false;
            if (OnOneExemplar)
                OnOneExemplar(*this);
            // The last sheet of each copy is closed here, so the next copy starts on a fresh
            // sheet. With no open page this does nothing.
            EndPage(true);
            ++CopyIndex;
        }
    }
    // An error recorded during the run wins, even when the loop ended normally.
    if (m_error)
        return *m_error;
    return {};
}

// --- Sheets -------------------------------------------------------------------------------------

void TOxaReport::openPreviewPage()
{
    const int dpiX = m_previewSurface->dpiX();
    const int dpiY = m_previewSurface->dpiY();
    // The page size is in tenths of a millimetre, with 254 tenths to the inch. For example, 2100
    // at 96 dpi gives 2100*96/254 = 793 pixels.
    const int width = Document.PageWidth() * dpiX / 254;
    const int height = Document.PageHeight() * dpiY / 254;
    m_previewPage = std::make_unique<QPicture>();
    // The bounding rectangle is two pixels larger than the page so the border lines on the right
    // and bottom edges still fit.
    m_previewPage->setBoundingRect(QRect(0, 0, width + 2, height + 2));
    m_previewSurface->begin(m_previewPage.get());
    m_previewSurface->drawRect(0, 0, width, height);
    // Two lines of pen width 3 run along the bottom and the right edge of the sheet outline.
    m_previewSurface->drawLine(3, height, width, height, 3);
    m_previewSurface->drawLine(width, height, width, 3, 3);
}

void TOxaReport::closePreviewPage()
{
    // Without an open page this does nothing, so the PreviewJob guard can call it after EndPage
    // has already closed the sheet.
    if (!m_previewPage)
        return;
    // Recording is ended before the picture is copied into Pages.
    m_previewSurface->end();
    Pages.append(*m_previewPage);
    m_previewPage.reset();
}

void TOxaReport::StartPage()
{
    // After an error or a finished test page, no new sheet is opened.
    if (stopped())
        return;
    QString line = GetText(core::text::PageLabel) + QString::number(PageNumber);
    if (m_mode == ReportMode::Printer || m_mode == ReportMode::TestPage)
        line += core::Format(GetText(core::text::CopyOfCount), CopyIndex + 1, Copies);
    m_status->setText(line);

    // A sheet is opened once. Later page columns on the same sheet find m_pageOpen still set,
    // because EndPage clears it only on the last column.
    if (!m_pageOpen) {
        m_pageOpen = true;
        if (m_mode == ReportMode::Preview) {
            openPreviewPage();
        } else if ((m_mode == ReportMode::Printer || m_mode == ReportMode::TestPage) && m_device) {
            core::Status begun;
            // The first sheet begins the printer document; every later sheet asks for a new page.
            if (m_device->printing()) {
                begun = m_device->newPage();
            } else {
                m_device->setLandscape(Document.Landscape != 0);
                begun = m_device->beginDocument();
            }
            // When the device fails, the page stays closed and the error is recorded. From then on
            // Cancelled() is true.
            if (!begun) {
                m_pageOpen = false;
                fail(begun.error());
                return;
            }
        }
        // Resolution and offsets are read again once the sheet is open, and the conversions on
        // this sheet use them.
        if (ReportSurface *s = surface()) {
            m_dpiX = qMax(10, s->dpiX());
            m_dpiY = qMax(10, s->dpiY());
            m_offsetX = s->offsetX();
            m_offsetY = s->offsetY();
        }
        // The document's images are drawn once per sheet, before the footers and the body.
        drawDocumentImages();
    }

    m_pitch = TPitch::Variable;
    m_fontSize = Document.BaseFontSize();
    // The footer font is the base size times BaseFontPercent times FooterFontPercent. For example,
    // 100 and 80 give SetFontPercent(80).
    SetFontPercent(mulDiv(BaseFontPercent, Document.FooterFontPercent, 100));
    // Footers go on every page column with HeadOnColumn, otherwise once per sheet, in the first
    // column.
    if (Document.HeadOnColumn || ColumnIndex == 0) {
        const int n = Document.FooterLineCount();
        const int lineHeight = Document.LineHeight();
        // The number of lines in the text area, plus 1, minus the footer rows, gives the first
        // footer row in line units. For example, area 2500 with line height 50 gives 50 lines;
        // with 2 footer lines, y = (50 + 1 - 2) * 10 = 490.
        const int y = (Document.TextAreaHeight() / lineHeight + 1 - n) * 10;
        // The left, centre and right footers are spread across fullWidth, so with several page
        // columns they span the whole sheet.
        const int e = fullWidth();
        PrintLines(0, y, tfLeft, Document.FootLeft);
        PrintLines(e / 2, y, tfCenter, Document.FootCenter);
        PrintLines(e, y, tfRight, Document.FootRight);
    }
    SetFontPercent(BaseFontPercent);
    CursorX = 0;
    CursorY = 0;
    if (OnStartPage)
        OnStartPage(*this);
}

bool TOxaReport::EndPage(bool force)
{
    // Returns false when no page is open, so repeated calls do nothing.
    if (!m_pageOpen)
        return false;
    if (m_mode != ReportMode::Html && OnEndPage)
        OnEndPage(*this);
    // With ColumnCount 2, the first EndPage(false) moves to column 1 and leaves the sheet open.
    // The second reaches 2, finishes the sheet and goes back to column 0.
    ++ColumnIndex;
    const bool finished = force || ColumnIndex >= Document.ColumnCount;
    if (finished) {
        ColumnIndex = 0;
        m_pageOpen = false;
        if (m_mode == ReportMode::Preview)
            closePreviewPage();
        else if (m_mode == ReportMode::TestPage)
            m_runEnded = true;
    }
    CursorY = -1;
    CursorX = 0;
    return finished;
}

int TOxaReport::fullWidth() const
{
    // With HeadOnColumn, heads and footers span only one page column.
    if (Document.HeadOnColumn)
        return 1000;
    const int width = Document.ColumnWidth();
    // Otherwise the width reaches across all page columns, in per-mille of one column. For
    // example, width 900, gap 100 and 3 columns give 1000 + 2000*1000/900 = 3222.
    return 1000 + mulDiv(std::int64_t(width + Document.ColumnGap) * (Document.ColumnCount - 1), 1000, width);
}

void TOxaReport::BeginTitlePage(int space)
{
    PageNumber = 1;
    if (m_mode == ReportMode::Html) {
        // In HTML a later title, from the next copy or part, is set off from the output before it
        // by two line breaks and a rule.
        if (Started) {
            SetColumns(QString());
            m_html->NewLine();
            m_html->NewLine();
            m_html->Rule();
            m_html->NewLine();
        }
        SetFontPercent(BaseFontPercent);
        // The head lines are laid out as two columns, one for the left heads and one for the right
        // heads.
        SetColumns(QStringLiteral("L720;R280"));
        const int rows = maxCount(Document.FirstHeadLeft, Document.FirstHeadRight);
        for (int i = 0; i < rows; ++i) {
            if (i < Document.FirstHeadLeft.size())
                m_html->SetCell(0, ExpandPlaceholders(Document.FirstHeadLeft.at(i)), tfBold);
            if (i < Document.FirstHeadRight.size())
                m_html->SetCell(1, ExpandPlaceholders(Document.FirstHeadRight.at(i)), tfBold);
            m_html->NewLine();
        }
        m_html->Rule();
    } else {
        // On sheets the title always starts a new sheet.
        EndPage(true);
        StartPage();
        PrintLines(0, 0, tfBold | tfLeft, Document.FirstHeadLeft);
        if (Document.HeadOnColumn) {
            PrintLines(1000, 0, tfBold | tfRight, Document.FirstHeadRight);
        } else {
            // Column 0 is left temporarily so that x = 1000 lands on the right edge of the last
            // page column, and so on the right edge of the sheet.
            ColumnIndex = Document.ColumnCount - 1;
            PrintLines(1000, 0, tfBold | tfRight, Document.FirstHeadRight);
            ColumnIndex = 0;
        }
        // The heads take rows times FontPercent/10 line units. For example, 3 rows at 100% give
        // 30, which is three lines.
        CursorY = maxCount(Document.FirstHeadLeft, Document.FirstHeadRight) * FontPercent() / 10;
        if (Document.HeadOnColumn) {
            HorzLine(3);
            CursorY += 1;
            HorzLine(3);
        } else {
            const int e = fullWidth();
            CursorY += 1;
            Line(0, CursorY, 3, e, CursorY);
            CursorY += 2;
            Line(0, CursorY, 3, e, CursorY);
        }
        // The gap of the given size in line units separates the head from the body.
        LineFeed(space);
    }
    CursorX = 0;
    BodyTop = CursorY;
    Started = true;
}

void TOxaReport::BeginPage(int number)
{
    PageNumber = number;
    // HTML has no sheets or running heads; only the font is reset.
    if (m_mode == ReportMode::Html) {
        SetFontPercent(BaseFontPercent);
        return;
    }
    StartPage();
    // The left head and BodyTop are computed only in the first column, or in every column with
    // HeadOnColumn; later columns reuse BodyTop.
    if (ColumnIndex == 0 || Document.HeadOnColumn) {
        PrintLines(0, 0, tfLeft, Document.HeadLeft);
        const int n = maxCount(Document.HeadRight, Document.HeadLeft);
        // For example, 2 head rows at 100% give (20 + 15) * 100 / 100 = 35 line units. With no
        // heads, the body starts at 0.
        BodyTop = n > 0 ? (n * 10 + 15) * FontPercent() / 100 : 0;
    }
    if (Document.HeadOnColumn) {
        PrintLines(1000, 0, tfRight, Document.HeadRight);
    } else if (ColumnIndex == 0) {
        ColumnIndex = Document.ColumnCount - 1;
        PrintLines(1000, 0, tfRight, Document.HeadRight);
        ColumnIndex = 0;
    }
    CursorY = BodyTop;
    CursorX = 0;
    // The handler may change the columns and the font for its column headings. Both are restored
    // afterwards, so the body rows keep their layout.
    if (OnPageHead) {
        const TColDivList divisions = Document.Divisions;
        const int percent = FontPercent();
        OnPageHead(*this);
        Document.Divisions = divisions;
        SetFontPercent(percent);
    }
}

void TOxaReport::NewPage()
{
    // StartPage resets the pitch and the font, so the body's settings are saved here and restored
    // after the break.
    const TPitch pitch = m_pitch;
    const int fontSize = m_fontSize;
    // The page number grows when a sheet is finished, or on every column with HeadOnColumn. A move
    // to the next column of the same sheet keeps the number.
    if (EndPage(false) || Document.HeadOnColumn)
        ++PageNumber;
    BeginPage(PageNumber);
    m_pitch = pitch;
    m_fontSize = fontSize;
}

bool TOxaReport::NeedSpace(int n)
{
    // One line unit is added to the cursor on every call, in HTML too and when no break follows.
    CursorY += 1;
    if (m_mode == ReportMode::Html)
        return false;
    // The lines needed, n plus CursorY, are converted to tenths of a millimetre and compared with
    // the room above the footer. For example, line height 50, CursorY 480 and n 10 need 490*50/10
    // = 2450.
    if (Document.TextAreaHeight() - Document.FooterHeight() < mulDiv(n + CursorY, Document.LineHeight(), 10)) {
        NewPage();
        return true;
    }
    return false;
}

void TOxaReport::BeginLetter(const QString &address)
{
    PageNumber = 1;
    EndPage(true);
    StartPage();
    PrintLines(0, 0, tfBold | tfLeft, Document.FirstHeadLeft);
    PrintLines(1000, 0, tfBold | tfRight, Document.FirstHeadRight);
    // Unlike BeginTitlePage, this BodyTop is not scaled by the font percent.
    BodyTop = maxCount(Document.FirstHeadLeft, Document.FirstHeadRight) * 10 + 10;
    PrintAddress(address);
    CursorX = 0;
    // The body starts 800 tenths of a millimetre below the top margin. With line height 50 that is
    // 160 line units, and pageY(160) gives MarginTop + 800.
    CursorY = mulDiv(800, 10, Document.LineHeight());
}

void TOxaReport::PrintAddress(const QString &text)
{
    if (text.isEmpty())
        return;
    const int columnWidth = Document.ColumnWidth();
    // The address's absolute position in tenths of a millimetre is turned into per-mille of the
    // column and line units measured from the margins, as TextBlock expects.
    const int x = mulDiv(Document.AddressLeft - Document.MarginLeft, 1000, columnWidth);
    const int y = mulDiv(Document.AddressTop - Document.MarginTop, 10, Document.LineHeight());
    // The block may reach to 50 tenths of a millimetre before the right paper edge.
    const int width = mulDiv(Document.PageWidth() - Document.AddressLeft - 50, 1000, columnWidth);
    TextBlock(x, y, 0, text, 10, width);
}

QString TOxaReport::ExpandPlaceholders(const QString &text) const
{
    // Text without '@' is returned at once. Otherwise only the three placeholders are replaced,
    // and any other @ words stay as they are.
    if (!text.contains(u'@'))
        return text;
    QString out = text;
    out.replace(QStringLiteral("@PAGE@"), QString::number(PageNumber));
    out.replace(QStringLiteral("@DATE@"), m_dateText);
    out.replace(QStringLiteral("@TIME@"), TimeText);
    return out;
}

// --- HTML ---------------------------------------------------------------------------------------

void TOxaReport::SetHtmlTitle(const QString &title)
{
    // The title is kept only in an HTML run.
    if (m_mode == ReportMode::Html)
        m_htmlTitle = title;
}

QString TOxaReport::HtmlTitle() const
{
    return m_mode == ReportMode::Html ? m_htmlTitle : QString();
}

void TOxaReport::SetHtmlBorder(int border)
{
    if (m_html)
        m_html->SetBorder(border);
}

void TOxaReport::HtmlNewLine()
{
    if (m_html)
        m_html->NewLine();
}

void TOxaReport::HtmlFlushRow()
{
    if (m_html)
        m_html->FlushRow();
}

void TOxaReport::HtmlSetSpan(int index, int span)
{
    if (m_html)
        m_html->SetSpan(index, span);
}

void TOxaReport::HtmlAnchorIndex(int columns)
{
    if (m_html)
        m_html->AnchorIndex(columns);
}

void TOxaReport::HtmlAddAnchor(const QString &text)
{
    if (m_html)
        m_html->AddAnchor(text);
}

void TOxaReport::HtmlFooter()
{
    // Footer rows are written as a three-column table. LineFeed(10) ends each row with an HTML
    // line break.
    const int n = Document.FooterLineCount();
    if (n > 0) {
        m_html->FontSize = 10;
        if (m_html->State() != 1)
            m_html->Rule();
        SetColumns(QStringLiteral("L333;C334;R333"));
        for (int i = 0; i < n; ++i) {
            if (i < Document.FootLeft.size())
                m_html->SetCell(0, ExpandPlaceholders(Document.FootLeft.at(i)), 0);
            if (i < Document.FootCenter.size())
                m_html->SetCell(1, ExpandPlaceholders(Document.FootCenter.at(i)), 0);
            if (i < Document.FootRight.size())
                m_html->SetCell(2, ExpandPlaceholders(Document.FootRight.at(i)), 0);
            LineFeed(10);
        }
    }
    // Without a title set by the list, the first line of the first-page left head is used,
    // otherwise the first line of the page head.
    if (m_htmlTitle.isEmpty()) {
        if (!Document.FirstHeadLeft.isEmpty())
            m_htmlTitle = Document.FirstHeadLeft.first();
        else if (!Document.HeadLeft.isEmpty())
            m_htmlTitle = Document.HeadLeft.first();
    }
}

core::Status TOxaReport::HtmlSavePart(const QString &name, const QString &indexTitle, const QString &backLink)
{
    // Outside multi-file HTML this does nothing and reports success.
    if (m_mode != ReportMode::Html || !HtmlMultiFile || !m_html)
        return {};
    // A bad name is recorded with fail, which ends the run, and is also returned.
    if (!isPlainFileName(name)) {
        core::Error error(core::Error::BadInput, QStringLiteral("Ungültiger Dateiname für eine HTML-Seite: %1").arg(name));
        fail(error);
        return error;
    }
    HtmlFooter();
    m_html->Title = m_htmlTitle;
    // A name that already ends in .htm or .html is saved as it stands.
    const bool hasSuffix = name.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive)
                           || name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
    // Relative names are joined to the HtmlTarget folder.
    const QString file = QDir(HtmlTarget).filePath(hasSuffix ? name : name + QStringLiteral(".htm"));
    core::Status saved = m_html->SaveToFile(file, true, backLink, indexTitle);
    // The writer's reset forgets the document's font; the next part keeps it.
    m_html->FontName = Document.VarFont;
    // The next part starts unstarted, so its BeginTitlePage adds no separator.
    Started = false;
    // A failed save also ends the run.
    if (!saved)
        fail(saved.error());
    return saved;
}

bool TOxaReport::HtmlSaveIndex(const QString &name, const QString &title)
{
    // Outside multi-file HTML this does nothing and reports success.
    if (m_mode != ReportMode::Html || !HtmlMultiFile || !m_html)
        return true;
    // The footer is added even when the name is empty and nothing is saved.
    HtmlFooter();
    if (name.isEmpty())
        return true;
    // Unlike HtmlSavePart, a bad name here only returns false; no run error is recorded.
    if (!isPlainFileName(name))
        return false;
    m_html->Title = m_htmlTitle;
    return m_html->SaveIndex(QDir(HtmlTarget).filePath(name), title).ok();
}

} // namespace zirmel::reports
