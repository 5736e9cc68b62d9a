// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include <QList>
#include <QString>

namespace zirmel::swim {

// The four-field style record that point tables, datasets and converters take: a STYLES id and
// its relay factor, distance and stroke codes. An unknown style has all three codes -1; the
// empty record (distance -1) stands for "no such style".
struct StyleRecord
{
    int id = 0;
    int relayCount = -1;    // relay factor code, 0 = individual
    int distance = -1;      // distance code of one leg
    int stroke = -1;        // stroke code

    StyleRecord() = default;
    StyleRecord(int styleId, int relayCode, int distanceCode, int strokeCode)
        : id(styleId), relayCount(relayCode), distance(distanceCode), stroke(strokeCode)
    {
    }

    bool isValid() const { return distance >= 0 && relayCount >= 0 && stroke >= 0; }
    bool isRelay() const { return relayCount > 0; }
    // Swimmers (1 for individual styles); -1 for an unknown relay code.
    int swimmers() const;
    // Metres of one leg; -1 for an unknown distance code.
    int legMetres() const;
    // Swimmers x metres: 400 for a 4 x 100 m relay; -1 when unknown.
    int totalMetres() const;

    friend bool operator==(const StyleRecord &a, const StyleRecord &b) = default;
};

// A row of STYLES: the record plus the name (shown only for free-named styles) and the
// federation style number of the Swiss team-competition formats (0 = none).
struct StyleRow
{
    StyleRecord style;
    QString name;
    int fsnId = 0;
};

// Styles with ids up to this one are the system's: fixed codes, never deleted.
inline constexpr int LastSystemStyleId = 100;
inline constexpr int FirstUserStyleId = 101;
// The "national" relays of the Swiss federation: hidden in relay pickers, marked " NM".
bool IsNationalRelayFsn(int fsnId);
// The id a user's new style gets for a typed id: at least FirstUserStyleId.
int UserStyleId(int typedId);

// "4 x 100m Freistil", "500m Freistil": relay name, distance, stroke (relay list for relays).
QString StyleName(int relayCode, int distanceCode, int stroke);
QString StyleName(const StyleRecord &style);
// What lists show for a STYLES row: its NAME for free-named styles, else StyleName; " NM" after
// the Swiss national relays.
QString NameDisplay(const StyleRow &row);
// A display padded with blanks in front until its first "m" stands in column 5 or later, so that
// distances line up ("  50m", " 100m", "1500m"). Texts without "m" stay as they are.
QString AlignStyleText(const QString &display);
// Sort key of style lists: prefix digit, relay code, listing rank of the stroke, distance code
// in four digits. Individual styles come before relays; 500m and 1650m after 5000m.
QString StyleSortKey(int prefixDigit, const StyleRecord &style);

// The individual style of one leg of a relay or of a part of a longer race: distance of the leg
// metres; medley becomes butterfly (individual medley) or backstroke (medley relay), and is the
// empty record when four legs do not make up the whole distance.
StyleRecord LegStyle(const StyleRecord &style, int legMetres);

// The 47 styles a new or emptied STYLES table gets (ids 1..37, 41..50).
const QList<StyleRow> &defaultStyles();

// A style written as in Lenex style names: "100 BREAST", "4x100 FREE", "4X50 MEDLEY" (strokes FREE,
// BACK, BREAST, FLY, MEDLEY). The id is 0; an unreadable text gives the empty record.
StyleRecord StyleFromLenexText(const QString &text);

} // namespace zirmel::swim
