// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "reports/labelsettings.h"
#include "reports/reportclient.h"

#include <QString>

namespace zirmel::core {
class IniFileBase;
}

namespace zirmel::reports {

// The base of label printouts: one wrapped text block on each label position of a sheet of
// equal labels, filled down the first column, then down the next; a sheet is started only when
// a label needs it. A list supplies the sequence of labels.
class LabelList : public ReportClient
{
public:
    // The document's name and the settings section of its page settings.
    static const QString DocumentName;   // "AdressLabels"

    // Where the geometry is read at the start of every run (section AdressLabels); none: the
    // defaults.
    const core::IniFileBase *settingsFile = nullptr;
    // A preset (0..5) that replaces the stored geometry for the runs; -1: none.
    int presetForRun = -1;

    // The geometry of the current run.
    const LabelSettings &geometry() const { return m_geometry; }
    // Text width of a label in per-mille of the page column.
    int textWidth() const { return m_textWidth; }
    // Labels and skipped positions counted in the current copy.
    int labelCount() const { return m_count; }

    void setupReport(TOxaReport &report) override;
    void initReport(TOxaReport &report) override;
    void oneExemplar(TOxaReport &report) override;

protected:
    // Positions to leave empty at the start of the first sheet (a list sets it in its init).
    int m_skipFirst = 0;
    // The current position (-1 before the first sheet).
    int m_column = -1;
    int m_row = -1;

    // Prepares the sequence of labels.
    virtual void FirstLabel(TOxaReport &report) = 0;
    // Moves to the next label; false when none is left.
    virtual bool NextLabel(TOxaReport &report) = 0;
    virtual QString LabelText() = 0;
    // After a label was printed: its text position and text width in the report's units.
    virtual void LabelDrawn(TOxaReport &report, int x, int y, int width);

    int labelX(const TOxaReport &report, int column) const;
    int labelY(const TOxaReport &report, int row) const;

private:
    void advance(TOxaReport &report);
    void testPage(TOxaReport &report);

    LabelSettings m_geometry;
    int m_textWidth = 0;
    int m_count = 0;
};

} // namespace zirmel::reports
