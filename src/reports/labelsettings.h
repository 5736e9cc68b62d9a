// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QList>
#include <QString>

namespace zirmel::core {
class IniFileBase;
}

namespace zirmel::reports {

// One ready-made sheet of labels: its name and "top;left;margin;width;height;across;down" in
// millimetres.
struct LabelPreset
{
    QString name;
    QString values;
};

// The geometry of a sheet of labels (section AdressLabels of the settings, millimetres with one
// decimal there), held in tenths of a millimetre. Loading keeps every value in a range that can
// lay out a sheet.
struct LabelSettings
{
    static const QString Section;   // "AdressLabels"

    int top = 50;           // first row's text from the top paper edge
    int left = 30;          // first column from the left paper edge
    int margin = 40;        // inner margin of a label, half on each side
    int width = 700;        // label pitch across, at least 20 mm
    int height = 297;       // label pitch down
    int columns = 3;        // 1 .. 100
    int rows = 10;          // 1 .. 100
    int perAddress = 1;     // labels per address; 0 prints none
    int fontSize = 100;     // tenths of a point, at least 4 points
    int lineHeight = 10;    // line units between label lines, at least 3

    static LabelSettings Load(const core::IniFileBase &ini);
    void Save(core::IniFileBase &ini) const;
    // Brings every value into its range.
    void Clamp();

    // The six presets, in the order of the options dialog.
    static const QList<LabelPreset> &Presets();
    // Takes the seven geometry values of a preset; false for an index out of range.
    bool ApplyPreset(int index);
    // The geometry as "%.0f;%.0f;%.0f;%.1f;%.1f;%d;%d" (top, left, margin, width, height, across,
    // down in millimetres) with decimal as the decimal separator.
    static QString GeometryText(double top, double left, double margin, double width, double height, int across,
                                int down, QChar decimal = u'.');
    QString GeometryText(QChar decimal = u'.') const;
    // The preset whose values equal text, compared from the last preset to the first (with "."
    // read as decimal); -1 when none does.
    static int MatchingPreset(const QString &text, QChar decimal = u'.');
};

} // namespace zirmel::reports
