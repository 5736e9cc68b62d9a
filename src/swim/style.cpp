// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/style.h"

#include "swim/swimcodes.h"

#include <QRegularExpression>

namespace zirmel::swim {

int StyleRecord::swimmers() const
{
    return RelaySwimmers(relayCount);
}

int StyleRecord::legMetres() const
{
    return DistanceMetres(distance);
}

int StyleRecord::totalMetres() const
{
    const int n = swimmers();
    const int m = legMetres();
    // An unknown relay code or distance gives -1 instead of a product.
    return (n < 0 || m < 0) ? -1 : n * m;
}

bool IsNationalRelayFsn(int fsnId)
{
    return fsnId >= 44 && fsnId <= 46;
}

int UserStyleId(int typedId)
{
    // Typed ids below FirstUserStyleId are raised to it, so 5 becomes 101; higher ids stay as
    // typed.
    return typedId < FirstUserStyleId ? FirstUserStyleId : typedId;
}

QString StyleName(int relayCode, int distanceCode, int stroke)
{
    QString text;
    // Relays get their relay name and a blank in front, and StrokeName is told the style is a
    // relay.
    if (relayCode != 0)
        text = RelayName(relayCode) + u' ';
    text += DistanceText(distanceCode) + u' ' + StrokeName(stroke, relayCode != 0);
    return text;
}

QString StyleName(const StyleRecord &style)
{
    return StyleName(style.relayCount, style.distance, style.stroke);
}

QString NameDisplay(const StyleRow &row)
{
    QString text = row.style.stroke == FreeNamed ? row.name : StyleName(row.style);
    if (IsNationalRelayFsn(row.fsnId))
        text += QStringLiteral(" NM");
    return text;
}

QString AlignStyleText(const QString &display)
{
    const qsizetype m = display.indexOf(u'm');
    // Texts whose first "m" is at index 4 or later, or that have none, come back unchanged; "50m
    // Freistil" has it at index 2 and gets two blanks.
    if (m < 0 || m >= 4)
        return display;
    return QString(4 - m, u' ') + display;
}

QString StyleSortKey(int prefixDigit, const StyleRecord &style)
{
    // Each part is a decimal number joined to the next; only the distance is padded to four
    // digits, and keys are compared as strings.
    return QString::number(prefixDigit) + QString::number(style.relayCount)
        + QString::number(StrokeListingRank(style.stroke))
        + QString::number(style.distance).rightJustified(4, u'0');
}

StyleRecord LegStyle(const StyleRecord &style, int legMetres)
{
    StyleRecord leg = style;
    // A leg is not a STYLES row, so its id is cleared.
    leg.id = 0;
    leg.distance = DistanceCode(legMetres);
    if (style.stroke == Medley) {
        // Worked: 200 m medley with 50 m legs checks 4 × 50 = 200 and gives 50 m butterfly; a 4 ×
        // 100 m medley relay with 100 m legs checks 400 = 400 and gives 100 m backstroke; 100 m
        // legs on the 200 m medley give the empty record.
        leg.stroke = style.isRelay() ? Backstroke : Butterfly;
        if (4 * legMetres != style.totalMetres())
            return StyleRecord();
    }
    // A leg length without a distance code gives the empty record.
    if (leg.distance < 0)
        return StyleRecord();
    leg.relayCount = 0;
    return leg;
}

const QList<StyleRow> &defaultStyles()
{
    // Built once on the first call and shared by every later caller.
    static const QList<StyleRow> rows = [] {
        struct Def
        {
            int id, relay, metres, stroke;
        };
        // Relay codes: 1 = 4 x, 2 = 5 x, 3 = 8 x, 4 = 10 x.
        const Def defs[] = {
            {1, 0, 50, Freestyle}, {2, 0, 100, Freestyle}, {3, 0, 200, Freestyle},
            {4, 0, 300, Freestyle}, {5, 0, 400, Freestyle}, {6, 0, 800, Freestyle},
            {7, 0, 1000, Freestyle}, {8, 0, 1500, Freestyle},
            {9, 0, 50, Backstroke}, {10, 0, 100, Backstroke}, {11, 0, 200, Backstroke},
            {12, 0, 50, Breaststroke}, {13, 0, 100, Breaststroke}, {14, 0, 200, Breaststroke},
            {15, 0, 50, Butterfly}, {16, 0, 100, Butterfly}, {17, 0, 200, Butterfly},
            {18, 0, 200, Medley}, {19, 0, 400, Medley}, {20, 0, 100, Medley},
            {21, 1, 50, Freestyle}, {22, 2, 50, Freestyle}, {23, 4, 50, Freestyle},
            {24, 1, 100, Freestyle}, {25, 4, 100, Freestyle}, {26, 1, 200, Freestyle},
            {27, 1, 50, Backstroke}, {28, 1, 100, Backstroke}, {29, 1, 200, Backstroke},
            {30, 1, 50, Breaststroke}, {31, 1, 100, Breaststroke}, {32, 1, 200, Breaststroke},
            {33, 1, 50, Butterfly}, {34, 1, 100, Butterfly}, {35, 1, 200, Butterfly},
            {36, 1, 50, Medley}, {37, 1, 100, Medley},
            {41, 0, 25, Freestyle}, {42, 0, 25, Backstroke}, {43, 0, 25, Breaststroke},
            {44, 0, 25, Butterfly},
            {45, 3, 25, Freestyle}, {46, 3, 25, Medley}, {47, 3, 50, Freestyle}, {48, 3, 50, Medley},
            {49, 0, 500, Freestyle}, {50, 0, 1650, Freestyle},
        };
        QList<StyleRow> list;
        for (const Def &d : defs) {
            StyleRow row;
            row.style = StyleRecord(d.id, d.relay, DistanceCode(d.metres), d.stroke);
            // The Swiss federation numbers its styles like our first ids, with a gap of three
            // before the relays.
            row.fsnId = d.id <= 20 ? d.id : (d.id <= 37 ? d.id + 3 : 0);
            list.append(row);
        }
        return list;
    }();
    return rows;
}

StyleRecord StyleFromLenexText(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(?:(\\d+)\\s*[xX]\\s*)?(\\d+)\\s*[mM]?\\s+([A-Za-z]+)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    // Anything the pattern rejects, such as "100m" with no stroke word, gives the empty record.
    if (!match.hasMatch())
        return StyleRecord();
    const int relay = match.capturedView(1).isEmpty() ? 0 : RelayCode(match.capturedView(1).toInt());
    const int distance = DistanceCode(match.capturedView(2).toInt());
    // Stroke words are compared in upper case, so "free" and "Free" match too; "IMRELAY" is read
    // as medley as well.
    const QString strokeText = match.captured(3).toUpper();
    int stroke = -1;
    if (strokeText == u"FREE")
        stroke = Freestyle;
    else if (strokeText == u"BACK")
        stroke = Backstroke;
    else if (strokeText == u"BREAST")
        stroke = Breaststroke;
    else if (strokeText == u"FLY")
        stroke = Butterfly;
    else if (strokeText == u"MEDLEY" || strokeText == u"IMRELAY")
        stroke = Medley;
    // A negative code from RelayCode or DistanceCode, or an unknown stroke word, gives the empty
    // record.
    if (relay < 0 || distance < 0 || stroke < 0)
        return StyleRecord();
    // Worked: "4x100 FREE" gives RelayCode(4), DistanceCode(100) and Freestyle, with id 0.
    return StyleRecord(0, relay, distance, stroke);
}

} // namespace zirmel::swim
