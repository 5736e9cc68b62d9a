// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/toxadocument.h"

#include "core/language.h"
#include "core/inifilebase.h"
#include "core/textids.h"
#include "reports/detail/reportmath.h"
#include "reports/reportdevice.h"

namespace zirmel::reports {

using detail::divOrZero;
using detail::mulDiv;

namespace {

// Rows are picked by PaperIndex and hold sides in 1/10 mm; Code is compared with the printer's
// paper code in DetectPaper, whose search starts at row 1, so row 0 is only ever reached as the
// fallback.
constexpr TPaper paperTable[PaperCount] = {
    {-1, "?", 2970, 2100},
    {8, "A3", 4200, 2970},
    {9, "A4", 2970, 2100},
    {11, "A5", 2100, 1485},
    {12, "B4", 3540, 2500},
    {13, "B5", 2570, 1820},
    {1, "US-Letter", 2794, 2159},
    {2, "Letter small", 2794, 2159},
    {5, "US-Legal", 3556, 2159},
    {7, "US-Exec.", 2667, 1841},
    {24, "C Sheet", 5588, 4318},
    {25, "D Sheet", 8636, 5588},
    {26, "E Sheet", 11176, 8636},
};

// A starting layout: landscape flag, the four margins in 1/10 mm, page column count and the gap
// between page columns.
struct Preset
{
    int landscape;
    int left, right, top, bottom;
    int columns, gap;
};

// Preset 0 is portrait with one column; preset 1 is landscape with two columns 150 apart.
constexpr Preset presets[] = {
    {0, 150, 150, 100, 100, 1, 0},
    {1, 130, 130, 110, 100, 2, 150},
};

// Only empty lines at the end go; an empty line between two texts stays and still counts as a foot
// line.
void dropTrailingEmpty(QStringList &lines)
{
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
}

} // namespace

const TPaper &paperRow(int index)
{
    // Any index outside the table gives row 0, so PaperIndex -1 or 13 reads "?" with A4 sides
    // instead of reading past the array.
    return paperTable[index >= 0 && index < PaperCount ? index : 0];
}

TOxaDocument::TOxaDocument()
{
    // Runs with the default options, so preset 0 keeps its margins; with no printer set,
    // DetectPaper leaves PaperIndex at 0.
    ApplyPreset(0);
}

void TOxaDocument::SetOptions(TDocumentOptions options)
{
    // The cleared flags only act on the next ApplyPreset; the current ColumnCount and Landscape
    // are left as they are.
    if (options.testFlag(TDocumentOption::doCanSetAddressPos)) {
        options.setFlag(TDocumentOption::doMultiCol, false);
        options.setFlag(TDocumentOption::doChgOrientation, false);
    }
    m_options = options;
}

int TOxaDocument::PageWidth() const
{
    const TPaper &p = paperRow(PaperIndex);
    return Landscape ? p.LongSide : p.ShortSide;
}

int TOxaDocument::PageHeight() const
{
    const TPaper &p = paperRow(PaperIndex);
    return Landscape ? p.ShortSide : p.LongSide;
}

int TOxaDocument::ColumnWidth() const
{
    // Example: A4 portrait 2100 minus 150 and 150 gives 1800; with two columns and gap 150 each
    // column is (1800 - 150) / 2 = 825.
    const int width = PageWidth() - MarginLeft - MarginRight;
    if (ColumnCount < 2)
        return width;
    return divOrZero(width - (ColumnCount - 1) * ColumnGap, ColumnCount);
}

int TOxaDocument::TextAreaHeight() const
{
    return PageHeight() - MarginTop - MarginBottom;
}

int TOxaDocument::BaseFontSize() const
{
    const int width = ColumnWidth();
    if (width <= 0)
        return 0;
    // The text width times ten is divided by the character count scaled by 2116/1000; 1800 wide
    // and 75 characters give about 18000 / 158.7, so about 113 tenths of a point.
    return divOrZero(width * 10, mulDiv(FixCharPerLine, 2116, 1000));
}

int TOxaDocument::LineHeight() const
{
    // 113 tenths of a point times 254/600 gives about 47 tenths of a millimetre.
    return mulDiv(BaseFontSize(), 254, 600);
}

int TOxaDocument::FooterLineCount()
{
    // Trims the foot lists in place, which is why this and every caller of FooterHeight is not
    // const.
    dropTrailingEmpty(FootLeft);
    dropTrailingEmpty(FootCenter);
    dropTrailingEmpty(FootRight);
    return int(qMax(FootLeft.size(), qMax(FootCenter.size(), FootRight.size())));
}

int TOxaDocument::FooterHeight()
{
    const int lineHeight = LineHeight();
    const int height = FooterLineCount() * lineHeight;
    // Four fifths of a line is added once when there is any foot line; two lines at height 47 give
    // 94 plus about 37.
    return height > 0 ? height + mulDiv(lineHeight, 4, 5) : 0;
}

void TOxaDocument::DetectPaper()
{
    // Reset first, so no printer or an unmatched code leaves row 0; the first matching row wins.
    PaperIndex = 0;
    if (!m_printer)
        return;
    PrinterName = m_printer->name();
    const int code = m_printer->paperCode();
    for (int i = 1; i < PaperCount; ++i) {
        if (paperTable[i].Code == code) {
            PaperIndex = i;
            break;
        }
    }
}

void TOxaDocument::ApplyPreset(int index)
{
    // Every index other than 1 selects preset 0.
    const Preset &p = presets[index == 1 ? 1 : 0];
    DetectPaper();
    FixFont = QStringLiteral("Courier New");
    VarFont = QStringLiteral("Arial");
    Landscape = p.landscape;
    MarginLeft = p.left;
    MarginRight = p.right;
    MarginTop = p.top;
    MarginBottom = p.bottom;
    ColumnCount = p.columns;
    ColumnGap = p.gap;
    AddressLeft = 1200;
    AddressTop = 500;
    HeadOnColumn = false;
    HtmlTemplate.clear();
    HTMLWidth = -1;
    // The options trim the preset afterwards: preset 1 without doMultiCol or doChgOrientation ends
    // up as one portrait column but keeps its margins if doCanSetMargins is set.
    if (!m_options.testFlag(TDocumentOption::doMultiCol)) {
        ColumnCount = 1;
        ColumnGap = 0;
    }
    if (!m_options.testFlag(TDocumentOption::doChgOrientation))
        Landscape = 0;
    if (!m_options.testFlag(TDocumentOption::doCanSetMargins))
        MarginLeft = MarginRight = MarginTop = MarginBottom = 0;
}

QString TOxaDocument::FormatDescription()
{
    using core::GetText;
    const TPaper &paper = paperRow(PaperIndex);
    QString text = QString::fromLatin1(paper.Name) + u" - " + GetText(Landscape ? core::text::Landscape : core::text::Portrait);
    // For row 0 no sizes are shown, only the name, the orientation and the unknown-size text.
    if (PaperIndex <= 0 || PaperIndex >= PaperCount)
        return text + GetText(core::text::UnknownPaperSize);
    // Sizes are truncated to whole mm; A4 portrait with margins 150, 150, 100, 100 and no foot
    // lines gives 180 x 277.
    text += u",  (" + QString::number(ColumnWidth() / 10) + u" x "
        + QString::number((PageHeight() - FooterHeight() - MarginTop - MarginBottom) / 10) + u" mm";
    if (ColumnCount <= 1)
        return text + u')';
    return text + u";  " + QString::number(ColumnCount) + u"x)";
}

void TOxaDocument::ResetHeadLines()
{
    FirstHeadLeft.clear();
    FirstHeadRight.clear();
    HeadLeft.clear();
    HeadRight.clear();
    HeadRight.append(core::GetText(core::text::PageLabel) + u"@PAGE@");
    FirstHeadRight.append(QStringLiteral("@DATE@"));
}

void TOxaDocument::LoadFromIni(const core::IniFileBase &ini, const QString &section)
{
    const QString margins = ini.readString(section, QStringLiteral("PrnMargin"), QStringLiteral("None"));
    // When the key is missing, the preset is applied and nothing else is read, so fonts, foot
    // lines and images keep their current values.
    if (margins == u"None") {
        ApplyPreset(0);
        return;
    }
    const QStringList m = margins.split(u';');
    // Missing or non-numeric items read as 0, so a short string such as "150;150" leaves
    // ColumnCount 0, which Validate refuses.
    auto item = [&m](int i) { return i < m.size() ? m.at(i).trimmed().toInt() : 0; };
    MarginLeft = item(0);
    MarginRight = item(1);
    MarginTop = item(2);
    MarginBottom = item(3);
    ColumnCount = item(4);
    ColumnGap = item(5);
    Landscape = item(6) != 0 ? 1 : 0;
    HeadOnColumn = item(7) != 0;
    AddressLeft = item(8);
    AddressTop = item(9);

    const QStringList f = ini.readString(section, QStringLiteral("PrnFonts")).split(u',');
    auto text = [&f](int i) { return i < f.size() ? f.at(i).trimmed() : QString(); };
    // A missing or unparsable number gives the fallback, so HTMLWidth -1 and FooterFontPercent 100
    // stay the defaults.
    auto number = [&f](int i, int fallback) {
        bool ok = false;
        const int value = i < f.size() ? f.at(i).trimmed().toInt(&ok) : 0;
        return ok ? value : fallback;
    };
    FixFont = text(0).isEmpty() ? QStringLiteral("Courier New") : text(0);
    VarFont = text(1).isEmpty() ? QStringLiteral("Arial") : text(1);
    HtmlTemplate = text(2);
    HTMLWidth = number(3, -1);
    FooterFontPercent = number(4, 100);

    auto lines = [&](const char *key) {
        const QString value = ini.readMultiLine(section, QString::fromLatin1(key));
        // An empty value gives an empty list rather than a list with one empty line.
        return value.isEmpty() ? QStringList() : value.split(u'\n');
    };
    FootLeft = lines("PrnLeftFoot");
    FootCenter = lines("PrnCenterFoot");
    FootRight = lines("PrnRightFoot");
    Images = lines("PrnImgList");
    // The paper is not stored in the section; it is taken from the printer again.
    DetectPaper();
}

void TOxaDocument::SaveToIni(core::IniFileBase &ini, const QString &section) const
{
    core::IniFileBase::Batch batch(ini);
    // The order must match the item indices read back by LoadFromIni.
    const QList<int> margins = {MarginLeft, MarginRight, MarginTop, MarginBottom, ColumnCount, ColumnGap,
                                Landscape, HeadOnColumn ? 1 : 0, AddressLeft, AddressTop};
    QStringList items;
    for (int value : margins)
        items << QString::number(value);
    ini.writeString(section, QStringLiteral("PrnMargin"), items.join(u';'));
    ini.writeString(section, QStringLiteral("PrnFonts"),
                    QStringList{FixFont, VarFont, HtmlTemplate, QString::number(HTMLWidth), QString::number(FooterFontPercent)}
                        .join(u','));
    ini.writeMultiLine(section, QStringLiteral("PrnLeftFoot"), FootLeft.join(u'\n'));
    ini.writeMultiLine(section, QStringLiteral("PrnCenterFoot"), FootCenter.join(u'\n'));
    ini.writeMultiLine(section, QStringLiteral("PrnRightFoot"), FootRight.join(u'\n'));
    ini.writeMultiLine(section, QStringLiteral("PrnImgList"), Images.join(u'\n'));
}

core::Status TOxaDocument::Validate()
{
    using core::Error;
    // These counts are checked first because the layout values below divide by quantities derived
    // from them.
    if (FixCharPerLine < 1)
        return Error(Error::BadInput, QStringLiteral("Die Zeichenzahl pro Zeile muss mindestens 1 sein."));
    if (ColumnCount < 1)
        return Error(Error::BadInput, QStringLiteral("Die Zahl der Seitenspalten muss mindestens 1 sein."));
    // Below one line of text (plus the foot lines) no page could ever take a row.
    if (ColumnWidth() <= 0 || LineHeight() <= 0 || TextAreaHeight() - FooterHeight() < LineHeight())
        return Error(Error::BadInput, QStringLiteral("Die Seitenränder sind größer als die Seite; es bleibt kein Platz für den Text."));
    // A default Status is returned when every check passes.
    return {};
}

} // namespace zirmel::reports
