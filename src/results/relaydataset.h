// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "db/infos.h"
#include "results/timesdataset.h"

#include <QList>

#include <memory>

namespace zirmel::results {

// One leg of a relay: its number, the swimmer (club: the one swum for at the relay's meet),
// groups and the leg's entry time. An empty record (member id 0) for a leg without swimmer.
struct TRelaySwimmerInfo
{
    int leg = 0;
    db::TMemberInfo member;
    QString groups;
    QString website;
    swim::SwimTime entryTime = 0;
};

// Relay results and entries (RELAYS) with the same filters as the individual results; the
// swimmers of the current relay are read when first asked for and kept until another relay is.
// The club filter is the relay's own club; the sex filter admits 0, 1 and 2 (mixed).
class TRelayDataSet : public TTimesDataSet
{
public:
    explicit TRelayDataSet(db::TDmoClub &dm);
    ~TRelayDataSet() override;

    // Member names with their web address as a link.
    void SetHtmlNames(bool html)
    {
        m_htmlNames = html;
        m_cachedRelay = -1;
    }
    // kind: see OpenKind. KindHeats filters the sex by ENTRYSEX, the others by SEX.
    core::Status Open(int kind);
    QString statementText(int kind, db::TOxaParams *params) const;

    // ---- the current row
    int RelayId() const;
    // The relay's club.
    int ClubId() const;
    // At least 1.
    int TeamNumber() const;
    int EntrySex() const;
    // The swimmers of the style's relay factor.
    int SwimmerCount() const;
    // Leg n (taken into 1..10); an empty record when the leg has no swimmer.
    TRelaySwimmerInfo Swimmer(int n);
    int LegMemberId(int n);
    // The swimmer of leg n with the relay's club.
    db::TMemberInfo LegMember(int n);
    // AgeForMeet with the meet's rule (99 without a birth date).
    int LegAge(int n);
    // The year of reference minus the year of birth (99 without a birth date).
    int LegAgeByBirthYear(int n, core::DateValue reference);
    // The ages of legs 1 .. SwimmerCount() added up, by the meet's rule or by birth year.
    int AgeSum(bool meetRule, core::DateValue reference = core::DateValue());
    // The names of the loaded swimmers joined with ", ".
    QString SwimmerNames();
    // The split at a distance in metres; 0 when there is none.
    swim::SwimTime SplitAt(int metres);
    // The leg's time from the splits as text; empty when a split is missing.
    QString LegTimeText(int n);
    // The texts list definitions ask for by column number (see the list definition files).
    QString LegColumnText(int n, int column);
    // The team number, with the sex name (of ENTRYSEX when entrySex) and the club's short name
    // in front when asked.
    QString TeamText(bool withClub, bool withSex, bool entrySex) const;
    // "%d-%d" of ENTRYMINAGE and ENTRYMAXAGE, or the general category for 0 and 99.
    QString EntryAgeText() const;
    // The team text with club, sex and entry sex, "-" and the entry age text.
    QString EntryTeamText() const;
    // The best relay record of the club in this style, sex and pool, or "--.--".
    QString ClubRecordTime();
    QString RecordCodes(bool currentOnly) const;

protected:
    const QList<TRelaySwimmerInfo> &swimmers();

private:
    bool m_htmlNames = false;
    std::unique_ptr<db::TOxaADODataset> m_swimmerQuery;
    std::unique_ptr<db::TOxaADODataset> m_splitQuery;
    std::unique_ptr<db::TOxaADODataset> m_recordQuery;
    int m_cachedRelay = -1;
    QList<TRelaySwimmerInfo> m_swimmers;
};

} // namespace zirmel::results
