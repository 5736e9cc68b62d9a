// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/labelsettings.h"

#include "core/inifilebase.h"

#include <algorithm>
#include <cmath>

namespace zirmel::reports {

namespace {

int tenths(double millimetres)
{
    // Rounds to the nearest tenth, so 29.7 mm becomes 297.
    return int(std::lround(millimetres * 10.0));
}

QString number(double value, int decimals)
{
    // Fixed notation with '.' as the separator, whatever the locale.
    return QString::number(value, 'f', decimals);
}

} // namespace

const QString LabelSettings::Section = QStringLiteral("AdressLabels");

const QList<LabelPreset> &LabelSettings::Presets()
{
    // The value strings are parsed by ApplyPreset() and compared by MatchingPreset(), so they must
    // keep the format of GeometryText(): top, left and margin without decimals, width and height
    // with one.
    static const QList<LabelPreset> presets = {
        {QStringLiteral("A4: 3 x 10,  70/29.7mm"), QStringLiteral("5;2;6;70.0;29.7;3;10")},
        {QStringLiteral("A4: 3 x 11,  70/27mm"), QStringLiteral("3;2;6;70.0;27.0;3;11")},
        {QStringLiteral("A4: 2 x 8,  105/37.1mm"), QStringLiteral("5;2;6;105.0;37.1;2;8")},
        {QStringLiteral("A4: 2 x 7,  105/42.4mm"), QStringLiteral("5;2;6;105.0;42.4;2;7")},
        {QStringLiteral("Letter: 3x10, 70/25mm Avery #05160"), QStringLiteral("15;8;6;70.0;25.4;3;10")},
        {QStringLiteral("Letter: 2x10, 105/25mm"), QStringLiteral("5;5;4;105.0;25.0;2;10")},
    };
    return presets;
}

LabelSettings LabelSettings::Load(const core::IniFileBase &ini)
{
    LabelSettings s;
    // The defaults in millimetres are the struct defaults divided by ten.
    s.top = tenths(ini.readFloat(Section, QStringLiteral("edtTopOfs"), 5.0));
    s.left = tenths(ini.readFloat(Section, QStringLiteral("edtLeftOfs"), 3.0));
    s.margin = tenths(ini.readFloat(Section, QStringLiteral("edtHSpace"), 4.0));
    s.width = tenths(ini.readFloat(Section, QStringLiteral("edtWidth"), 70.0));
    s.height = tenths(ini.readFloat(Section, QStringLiteral("edtHeight"), 29.7));
    s.columns = ini.readInteger(Section, QStringLiteral("edtColCount"), 3);
    s.rows = ini.readInteger(Section, QStringLiteral("edtRowCount"), 10);
    s.perAddress = ini.readInteger(Section, QStringLiteral("edtCount"), 1);
    // Rounded to whole points before being stored in tenths: 10.4 becomes 100.
    s.fontSize = int(std::lround(ini.readFloat(Section, QStringLiteral("edtSize"), 10.0))) * 10;
    s.lineHeight = ini.readInteger(Section, QStringLiteral("ELineHeight"), 10);
    // Out-of-range values in the file are pulled into range rather than refused.
    s.Clamp();
    return s;
}

void LabelSettings::Clamp()
{
    // Width may not go below 200, which is 20 mm; columns and rows stay between 1 and 100.
    width = std::max(width, 200);
    columns = std::clamp(columns, 1, 100);
    rows = std::clamp(rows, 1, 100);
    // Zero is allowed and means that no label is printed.
    perAddress = std::clamp(perAddress, 0, 100);
    fontSize = std::max(fontSize, 40);
    lineHeight = std::max(lineHeight, 3);
}

void LabelSettings::Save(core::IniFileBase &ini) const
{
    const core::IniFileBase::Batch batch(ini);
    // Tenths are written back as millimetres with one decimal: 297 becomes "29.7".
    ini.writeString(Section, QStringLiteral("edtTopOfs"), number(top / 10.0, 1));
    ini.writeString(Section, QStringLiteral("edtLeftOfs"), number(left / 10.0, 1));
    ini.writeString(Section, QStringLiteral("edtHSpace"), number(margin / 10.0, 1));
    ini.writeString(Section, QStringLiteral("edtWidth"), number(width / 10.0, 1));
    ini.writeString(Section, QStringLiteral("edtHeight"), number(height / 10.0, 1));
    ini.writeInteger(Section, QStringLiteral("edtColCount"), columns);
    ini.writeInteger(Section, QStringLiteral("edtRowCount"), rows);
    ini.writeInteger(Section, QStringLiteral("edtCount"), perAddress);
    // Stored in whole points; the integer division drops any tenths, for example 105 becomes 10.
    ini.writeInteger(Section, QStringLiteral("edtSize"), fontSize / 10);
    ini.writeInteger(Section, QStringLiteral("ELineHeight"), lineHeight);
}

bool LabelSettings::ApplyPreset(int index)
{
    // An index of -1 or one past the six presets leaves the geometry unchanged.
    if (index < 0 || index >= Presets().size())
        return false;
    // Only the seven geometry values are replaced; perAddress, fontSize and lineHeight keep their
    // values.
    const QStringList v = Presets().at(index).values.split(u';');
    top = tenths(v.at(0).toDouble());
    left = tenths(v.at(1).toDouble());
    margin = tenths(v.at(2).toDouble());
    width = tenths(v.at(3).toDouble());
    height = tenths(v.at(4).toDouble());
    columns = v.at(5).toInt();
    rows = v.at(6).toInt();
    return true;
}

QString LabelSettings::GeometryText(double top, double left, double margin, double width, double height, int across,
                                    int down, QChar decimal)
{
    // The values 5, 2, 6, 70, 29.7, 3 and 10 give "5;2;6;70.0;29.7;3;10", which is the text of the
    // first preset.
    QString text = number(top, 0) + u';' + number(left, 0) + u';' + number(margin, 0) + u';' + number(width, 1) + u';'
        + number(height, 1) + u';' + QString::number(across) + u';' + QString::number(down);
    // The only '.' characters are decimal points, because the rest is digits and ';'.
    if (decimal != u'.')
        text.replace(u'.', decimal);
    return text;
}

QString LabelSettings::GeometryText(QChar decimal) const
{
    // Converts tenths to millimetres, so the result can be compared with a preset's text.
    return GeometryText(top / 10.0, left / 10.0, margin / 10.0, width / 10.0, height / 10.0, columns, rows, decimal);
}

int LabelSettings::MatchingPreset(const QString &text, QChar decimal)
{
    // Searches from last to first, so if two presets had the same values the later index would be
    // returned.
    for (int i = int(Presets().size()) - 1; i >= 0; --i) {
        QString values = Presets().at(i).values;
        // The preset text takes the caller's decimal separator, so an exact string comparison is
        // enough.
        values.replace(u'.', decimal);
        if (values == text)
            return i;
    }
    return -1;
}

} // namespace zirmel::reports
