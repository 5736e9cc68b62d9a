// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/swimcodes.h"

#include "core/language.h"
#include "core/swimterms.h"
#include "core/textids.h"

#include <array>

namespace zirmel::swim {

namespace {

// Metres per distance code, indexed by code. The order is the storage order, not ascending: 500
// (code 13) comes after 5000, and the short-pool distances 33, 66 and 133 come last.
// DistanceMetres(2) gives 100.
constexpr std::array<int, DistanceCodeCount> distanceMetres = {
    25, 50, 100, 200, 300, 400, 800, 1000, 1500, 2000, 3000, 4000, 5000, 500, 1650, 33, 66, 133};
// Swimmers per relay code, indexed by code: code 0 is the individual code (1 swimmer), code 1 is 4
// swimmers, code 5 is 2.
constexpr std::array<int, RelayCodeCount> relaySwimmers = {1, 4, 5, 8, 10, 2, 3, 6};
// Listing rank per stroke code: freestyle 0, backstroke 1, breaststroke 2, butterfly 3. Sorting by
// rank therefore puts butterfly after breaststroke, although its code is lower.
constexpr std::array<int, StrokeCodeCount> strokeRank = {0, 3, 1, 2, 4, 5, 6};

// Abbreviation groups of the strokes, from the importers' and list definitions' usage.
const std::array<QString, StrokeCodeCount> &strokeGroups()
{
    // Each group wraps its abbreviations in '@', so a key of the form "@XX@" matches a whole
    // abbreviation rather than part of a longer one. The array is built once, on first call.
    static const std::array<QString, StrokeCodeCount> groups = {
        QStringLiteral("@CR@NL@FR@LI@FF@KR@"),
        QStringLiteral("@DE@DP@FL@SM@SS@BU@PA@"),
        QStringLiteral("@RÜ@DO@BA@RR@EP@CO@BK@"),
        QStringLiteral("@BR@BB@RA@"),
        QStringLiteral("@LA@VL@IM@MD@ME@4N@ES@ET@LL@"),
        QStringLiteral("@BS@KI@PE@"),
        QStringLiteral("$$$"),
    };
    return groups;
}

const std::array<QString, PoolCodeCount> &poolShortTexts()
{
    // Indexed by pool code, in the order of the Pool enum.
    static const std::array<QString, PoolCodeCount> texts = {
        QStringLiteral("25m"), QStringLiteral("50m"), QStringLiteral("25y"), QStringLiteral("33m"),
        QStringLiteral("16m")};
    return texts;
}

// Item code+1 of a swim term list.
QString termItem(const QString &list, int code)
{
    // Term lists count from 1, so code 0 reads item 1. A negative code gives the empty text
    // without asking the terms.
    return code < 0 ? QString() : core::SwimTerms::item(list, code + 1);
}

} // namespace

int DistanceMetres(int distanceCode)
{
    if (distanceCode < 0 || distanceCode >= DistanceCodeCount)
        return -1;
    return distanceMetres[std::size_t(distanceCode)];
}

int DistanceCode(int metres)
{
    // Searches from the highest code down, so the higher code would win if two entries shared a
    // value. DistanceCode(1650) gives 14; DistanceCode(75) gives -1.
    for (int code = DistanceCodeCount - 1; code >= 0; --code)
        if (distanceMetres[std::size_t(code)] == metres)
            return code;
    return -1;
}

QString DistanceText(int distanceCode)
{
    const int metres = DistanceMetres(distanceCode);
    // DistanceText(2) gives "100m".
    return metres < 0 ? QString() : QString::number(metres) + u'm';
}

int RelaySwimmers(int relayCode)
{
    if (relayCode < 0 || relayCode >= RelayCodeCount)
        return -1;
    return relaySwimmers[std::size_t(relayCode)];
}

int RelayCode(int swimmers)
{
    // RelayCode(4) gives 1, and RelayCode(1) gives 0, the individual code.
    for (int code = RelayCodeCount - 1; code >= 0; --code)
        if (relaySwimmers[std::size_t(code)] == swimmers)
            return code;
    return -1;
}

QString RelayName(int relayCode)
{
    return termItem(core::swimTerms().relayCounts, relayCode);
}

QString StrokeName(int stroke, bool relay)
{
    const core::SwimTerms &terms = core::swimTerms();
    // The relay flag only switches to a second term list; the stroke code indexes either list the
    // same way.
    return termItem(relay ? terms.strokeNames2 : terms.strokeNames, stroke);
}

QString StrokeShortName(int stroke)
{
    return termItem(core::swimTerms().strokeShortNames, stroke);
}

int StrokeListingRank(int stroke)
{
    if (stroke < 0 || stroke >= StrokeCodeCount)
        return -1;
    return strokeRank[std::size_t(stroke)];
}

int StrokeFromAbbreviation(const QString &abbreviation)
{
    // Uppercases and wraps the text: "ba" becomes "@BA@", found in group 2 (backstroke). An empty
    // abbreviation becomes "@@", which no group contains, so it gives -1.
    const QString key = u'@' + abbreviation.toUpper() + u'@';
    const auto &groups = strokeGroups();
    for (int code = StrokeCodeCount - 1; code >= 0; --code)
        if (groups[std::size_t(code)].contains(key))
            return code;
    return -1;
}

Course PoolCourse(int pool)
{
    // Only 50 m is long course and only 25 yd is yards. 25 m, 33 m, 16 m and any unknown code fall
    // to short course.
    switch (pool) {
    case Pool50m:
        return Course::Long;
    case Pool25y:
        return Course::ShortYards;
    default:
        return Course::Short;
    }
}

QString PoolShortText(int pool)
{
    if (pool < 0 || pool >= PoolCodeCount)
        return QString();
    return poolShortTexts()[std::size_t(pool)];
}

QString PoolLongText(int pool)
{
    // 16 m is answered without a term lookup. Other codes, including out-of-range ones, depend on
    // what the term list holds.
    if (pool == Pool16m)
        return QString();
    return termItem(core::swimTerms().poolLengths, pool);
}

int PoolFromText(const QString &text)
{
    // The whole text must match, case ignored: "50M" gives 1, but "50" gives -1.
    for (int pool = PoolCodeCount - 1; pool >= 0; --pool)
        if (poolShortTexts()[std::size_t(pool)].compare(text, Qt::CaseInsensitive) == 0)
            return pool;
    return -1;
}

QStringList PoolChoices(bool longTexts, bool withEmpty)
{
    QStringList choices;
    if (withEmpty)
        choices.append(core::GetText(core::text::AllPools));
    if (longTexts) {
        const QString prefix = core::GetText(core::text::OnlyPrefix);
        // Pools whose long text is empty are skipped, 16 m always. A long list can therefore be
        // shorter than the short one, and its positions need not equal pool codes.
        for (int pool = 0; pool < PoolCodeCount; ++pool) {
            const QString text = PoolLongText(pool);
            if (!text.isEmpty())
                choices.append(prefix + text);
        }
    } else {
        // All five short texts in code order, so an index equals the pool code, shifted by one
        // when the "all pools" entry leads.
        for (const QString &text : poolShortTexts())
            choices.append(text);
    }
    return choices;
}

QString SexName(int sex)
{
    return termItem(core::swimTerms().sexNames, sex);
}

QString SexLetter(int sex)
{
    return termItem(core::swimTerms().sexLetters, sex);
}

int SexFromLetter(const QString &letter)
{
    const QString upper = letter.toUpper();
    // Checked first because an empty string is contained in every QString; without this, "" would
    // read as men.
    if (upper.isEmpty())
        return Mixed;
    // A substring test: a single letter matches when it is one of these, while a longer text
    // matches only if it appears as a whole. "HM" reads as men; "HD" reads as mixed.
    if (QStringLiteral("HM").contains(upper))
        return Men;
    if (QStringLiteral("DFW").contains(upper))
        return Women;
    return Mixed;
}

QString EventRoundName(int eventType)
{
    if (eventType < 0 || eventType > 3)
        return QString();
    // Rounds 0..3 read items 1..4 of the round names.
    return core::GetText(core::text::RoundNames, eventType + 1);
}

QString RankText(int resultStatus, int rank)
{
    // Statuses 1 and 4 show "not ranked" and status 3 shows "exhibition", whatever the rank.
    // Regular and intermediate results show "3." for rank 3 and nothing for rank 0 or below.
    switch (resultStatus) {
    case StatusLeadOffLeg:
    case StatusIndividual:
        return core::GetText(core::text::NotRankedShort);
    case StatusRelayOrIndividual:
        return core::GetText(core::text::ExhibitionShort);
    default:
        return rank > 0 ? QString::number(rank) + u'.' : QString();
    }
}

QList<CodeChoice> ResultStatusChoices(bool relay)
{
    QList<CodeChoice> choices{{StatusRegular, QString()}};
    // Individual results get codes 1..4, each with its result mark. Relays get only code 3, so
    // their list holds two choices.
    for (int code = 1; code <= 4; ++code)
        if (!relay || code == StatusRelayOrIndividual)
            choices.append({code, core::GetText(core::text::ResultMarks, code)});
    return choices;
}

QStringList MeetTypeNames()
{
    return {QStringLiteral("Normaler Wettkampf"), QStringLiteral("SSCHV: VM Nachwuchs"),
            QStringLiteral("SSCHV: VM Promotion"), QStringLiteral("SSCHV: VM Nationalliga")};
}

int MeetStateOf(bool hasResultRows, SwimTime largestTotalTime, bool hasEvents)
{
    // Any result row makes the meet at least "with entries"; a positive largest total time makes
    // it "with results". Events count only when there are no result rows.
    if (hasResultRows)
        return largestTotalTime > 0 ? MeetWithResults : MeetWithEntries;
    return hasEvents ? MeetWithEvents : MeetEmpty;
}

QStringList AgeCalcTypeNames()
{
    return {QStringLiteral("nur Jahrgang berücksichtigen"), QStringLiteral("Alter auf Tag genau rechnen"),
            QStringLiteral("POR: nur Jahrgang, bezüglich Ende Saison (30.9.)"),
            QStringLiteral("Quebec: Alter bezüglich 31.12. in laufender Saison (1.9. - 31.8.)")};
}

QStringList RelayAgeCalcTypeNames()
{
    return {QStringLiteral("Alter pro Schwimmer"), QStringLiteral("Total Alter alle Schwimmer")};
}

QString TeamName(int teamNumber, int sex)
{
    // Every "%d" in the format is replaced by the number. A sex outside 0..2, as the default -1,
    // appends nothing.
    QString text = core::swimTerms().squadFormat;
    text.replace(QStringLiteral("%d"), QString::number(teamNumber));
    if (sex >= 0 && sex <= 2)
        text += QStringLiteral(", ") + SexName(sex);
    return text;
}

} // namespace zirmel::swim
