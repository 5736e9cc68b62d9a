// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/documentchange.h"

#include "reports/addresslabels.h"
#include "reports/memberdefinitionlist.h"

namespace zirmel::reports {

using core::Error;
using namespace documentlimits;

// The member definition list may use several page columns, change orientation and set margins.
// Address labels may change none of these, and only the list has the final flag set.
const QList<ListDocumentProfile> &listDocumentProfiles()
{
    static const QList<ListDocumentProfile> profiles = {
        {MemberDefinitionList::Section,
         TDocumentOption::doMultiCol | TDocumentOption::doChgOrientation | TDocumentOption::doCanSetMargins, true},
        {AddressLabels::Section, {}, false},
    };
    return profiles;
}

// Sections are matched without regard to case, and the result is nullptr for an unknown section.
const ListDocumentProfile *findListDocumentProfile(const QString &section)
{
    for (const ListDocumentProfile &p : listDocumentProfiles())
        if (p.section.compare(section, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// An entry reads "x;y;scale;align;file", and everything after the fourth ";" is the file, so file
// names that contain ";" survive. For example ";;0;x;logo.png" becomes "5;5;100;0;logo.png". An
// entry with fewer than five items, or an empty file name, gives an empty result.
QString NormalisedImageEntry(const QString &entry)
{
    const QStringList items = entry.split(u';');
    auto item = [&items](int i) { return i < items.size() ? items.at(i).trimmed() : QString(); };
    const QString file = items.size() > 4 ? items.mid(4).join(u';').trimmed() : QString();
    if (file.isEmpty())
        return QString();
    const QString x = item(0).isEmpty() ? QStringLiteral("5") : item(0);
    const QString y = item(1).isEmpty() ? QStringLiteral("5") : item(1);
    QString scale = item(2);
    if (scale.isEmpty() || scale.toInt() == 0)
        scale = QStringLiteral("100");
    bool ok = false;
    const int align = item(3).toInt(&ok);
    return x + u';' + y + u';' + scale + u';' + QString::number(ok ? align : 0) + u';' + file;
}

// Every requested change is checked before any is applied, so a rejected change leaves the
// document untouched. A lock check compares against the current value, so resending an unchanged
// value passes even where that setting is locked.
core::Status ApplyDocumentChange(TOxaDocument &document, const DocumentChange &change, bool htmlAllowed)
{
    const TDocumentOptions o = document.Options();
    const bool margins = o.testFlag(TDocumentOption::doCanSetMargins);
    // Permission to set the margins includes the top margin.
    const bool top = margins || o.testFlag(TDocumentOption::doCanSetTopOfs);
    const bool multiCol = o.testFlag(TDocumentOption::doMultiCol);
    const bool orientation = o.testFlag(TDocumentOption::doChgOrientation);
    const bool fonts = !o.testFlag(TDocumentOption::doNoFontChange);
    const bool address = o.testFlag(TDocumentOption::doCanSetAddressPos);

    auto locked = [](const QString &what) {
        return Error(Error::Usage, QStringLiteral("the page settings of this list do not let %1 be changed").arg(what));
    };
    auto outside = [](const QString &what, int low, int high) {
        return Error(Error::Usage, QStringLiteral("%1 must lie between %2 and %3").arg(what).arg(low).arg(high));
    };

    if (change.preset && (*change.preset < 0 || *change.preset > 1))
        return outside(QStringLiteral("the preset"), 0, 1);
    if (change.margins) {
        const std::array<int, 4> &m = *change.margins;
        // Change values are a tenth of document units. A MarginTop of 150 is matched by 15.
        if (m[0] != document.MarginTop / 10 && !top)
            return locked(QStringLiteral("the top margin"));
        for (int i = 1; i < 4; ++i) {
            const int current = i == 1 ? document.MarginBottom : i == 2 ? document.MarginLeft : document.MarginRight;
            if (m[std::size_t(i)] != current / 10 && !margins)
                return locked(QStringLiteral("the margins"));
        }
        // Ranges are checked only after the lock checks, so a locked setting reports the lock
        // rather than the range.
        for (int v : m)
            if (v < 0 || v > MaxMargin)
                return outside(QStringLiteral("a margin"), 0, MaxMargin);
    }
    if (change.columns) {
        // A document with a single page column may still be sent a column count of 1.
        if (!multiCol && *change.columns != 1)
            return locked(QStringLiteral("the page columns"));
        if (*change.columns < 1 || *change.columns > MaxColumns)
            return outside(QStringLiteral("the page columns"), 1, MaxColumns);
    }
    if (change.gap) {
        if (!(multiCol && margins))
            return locked(QStringLiteral("the gap between page columns"));
        if (*change.gap < 0 || *change.gap > MaxGap)
            return outside(QStringLiteral("the gap"), 0, MaxGap);
    }
    // Only switching head lines per page column on needs multiple columns. Switching it off is
    // always allowed.
    if (change.headOnColumn && *change.headOnColumn && !multiCol)
        return locked(QStringLiteral("head lines per page column"));
    if (change.landscape && !orientation && *change.landscape != (document.Landscape != 0))
        return locked(QStringLiteral("the orientation"));
    if (change.address) {
        if (!address)
            return locked(QStringLiteral("the address position"));
        for (int v : *change.address)
            if (v < 0 || v > MaxAddressPosition)
                return outside(QStringLiteral("the address position"), 0, MaxAddressPosition);
    }
    if ((change.varFont || change.fixFont) && !fonts)
        return locked(QStringLiteral("the fonts"));
    // A font name that is blank after trimming, or that contains a comma, is rejected.
    for (const std::optional<QString> *font : {&change.varFont, &change.fixFont})
        if (*font && ((*font)->trimmed().isEmpty() || (*font)->contains(u',')))
            return Error(Error::Usage, QStringLiteral("a font name must not be empty or hold a comma"));
    if ((change.footerPercent || change.footLeft || change.footCenter || change.footRight) && !margins)
        return locked(QStringLiteral("the foot lines"));
    if (change.footerPercent && (*change.footerPercent < MinFooterPercent || *change.footerPercent > MaxFooterPercent))
        return outside(QStringLiteral("the foot line size"), MinFooterPercent, MaxFooterPercent);
    if (change.htmlTemplate) {
        if (!htmlAllowed)
            return locked(QStringLiteral("the HTML template"));
        // The settings keep the template in a comma-separated value.
        if (change.htmlTemplate->contains(u','))
            return Error(Error::Usage, QStringLiteral("the HTML template's name must not hold a comma"));
    }
    if (change.htmlWidth) {
        if (!htmlAllowed || !orientation)
            return locked(QStringLiteral("the HTML table width"));
        if (*change.htmlWidth < MinHtmlWidth || *change.htmlWidth > MaxHtmlWidth)
            return outside(QStringLiteral("the HTML table width"), MinHtmlWidth, MaxHtmlWidth);
    }

    // The preset is applied first, so explicit values in the same change override what it sets.
    if (change.preset)
        document.ApplyPreset(*change.preset);
    if (change.margins) {
        // Values are scaled back to document units, so 15 is stored as 150.
        document.MarginTop = (*change.margins)[0] * 10;
        document.MarginBottom = (*change.margins)[1] * 10;
        document.MarginLeft = (*change.margins)[2] * 10;
        document.MarginRight = (*change.margins)[3] * 10;
    }
    if (change.columns)
        document.ColumnCount = *change.columns;
    if (change.gap)
        document.ColumnGap = *change.gap * 10;
    if (change.headOnColumn)
        document.HeadOnColumn = *change.headOnColumn;
    if (change.landscape)
        document.Landscape = *change.landscape ? 1 : 0;
    if (change.address) {
        document.AddressTop = (*change.address)[0] * 10;
        document.AddressLeft = (*change.address)[1] * 10;
    }
    if (change.varFont)
        document.VarFont = change.varFont->trimmed();
    if (change.fixFont)
        document.FixFont = change.fixFont->trimmed();
    if (change.footerPercent)
        document.FooterFontPercent = *change.footerPercent;
    if (change.footLeft)
        document.FootLeft = *change.footLeft;
    if (change.footCenter)
        document.FootCenter = *change.footCenter;
    if (change.footRight)
        document.FootRight = *change.footRight;
    // Invalid image entries are dropped, and an empty list clears all images.
    if (change.images) {
        QStringList images;
        for (const QString &entry : *change.images)
            if (const QString e = NormalisedImageEntry(entry); !e.isEmpty())
                images << e;
        document.Images = images;
    }
    if (change.htmlTemplate)
        document.HtmlTemplate = change.htmlTemplate->trimmed();
    if (change.htmlWidth)
        document.HTMLWidth = *change.htmlWidth;
    return {};
}

} // namespace zirmel::reports
