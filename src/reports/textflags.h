// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

namespace zirmel::reports {

// The flag word of every text operation of the report engine and the HTML writer.
enum TextFlag : int {
    tfLeft = 1,         // the default; no effect
    tfRight = 2,        // ends at the position
    tfCenter = 4,       // centred on the position
    tfDecimal = 8,      // the text up to and including its first "." ends at the position
    tfBold = 16,
    tfItalic = 32,
    tfUnderline = 64,
    tfRotated = 128,    // turned by 90 degrees counter-clockwise
    // HTML only: the text is markup the program built itself (any data inside already passed
    // through THtmlFile::Escape), so the writer does not escape its tags. Never set it for text
    // that comes from the database, a file or the user.
    tfHtmlMarkup = 256,
};

constexpr int tfAlignMask = tfLeft | tfRight | tfCenter | tfDecimal;

} // namespace zirmel::reports
