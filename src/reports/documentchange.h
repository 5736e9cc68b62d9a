// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/result.h"
#include "reports/toxadocument.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace zirmel::reports {

// What the page settings of a list allow: its document's options and whether it offers HTML
// output (the template and the table width belong to that).
struct ListDocumentProfile
{
    QString section;            // the settings section of the list's document
    TDocumentOptions options;
    bool html = true;
};

// The lists whose page settings can be stored without their window.
const QList<ListDocumentProfile> &listDocumentProfiles();
const ListDocumentProfile *findListDocumentProfile(const QString &section);

// Limits of the print options, in the units the user types.
namespace documentlimits {
inline constexpr int MaxMargin = 100;           // mm
inline constexpr int MaxGap = 100;              // mm
inline constexpr int MaxColumns = 10;
inline constexpr int MaxAddressPosition = 200;  // mm
inline constexpr int MinFooterPercent = 10;
inline constexpr int MaxFooterPercent = 300;
inline constexpr int MinHtmlWidth = -1;
inline constexpr int MaxHtmlWidth = 1000;
} // namespace documentlimits

// A change of a document as the print options make it; every part is optional. Lengths in
// whole millimetres.
struct DocumentChange
{
    std::optional<int> preset;                      // 0 or 1, applied first
    std::optional<std::array<int, 4>> margins;      // top, bottom, left, right
    std::optional<int> gap;
    std::optional<int> columns;
    std::optional<bool> headOnColumn;
    std::optional<bool> landscape;
    std::optional<std::array<int, 2>> address;      // top, left
    std::optional<QString> varFont;
    std::optional<QString> fixFont;
    std::optional<int> footerPercent;
    std::optional<QStringList> footLeft, footCenter, footRight;
    std::optional<QStringList> images;
    std::optional<QString> htmlTemplate;
    std::optional<int> htmlWidth;
};

// Applies the change as the options dialog's OK does, within its limits and the document's
// locks (TDocumentOption). A value out of its limits or locked by the document is refused with
// an Error of kind Usage and the document stays as it was.
core::Status ApplyDocumentChange(TOxaDocument &document, const DocumentChange &change, bool htmlAllowed);

// An image entry "x;y;scale;alignment;file" as the image editor writes it back: x and y 5 when
// empty, scale 100 when empty or 0, alignment a number (0 when not one). Empty when the entry
// has no file name.
QString NormalisedImageEntry(const QString &entry);

} // namespace zirmel::reports
