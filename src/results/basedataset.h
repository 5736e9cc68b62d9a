// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "core/datevalue.h"
#include "core/result.h"
#include "db/oxaadodataset.h"
#include "swim/style.h"
#include "swim/swimtime.h"

#include <QString>
#include <QVariant>

#include <array>

namespace zirmel::db {
class TDmoClub;
}

namespace zirmel::results {

// What Open of the result and relay datasets selects besides the filters.
enum OpenKind {
    KindAll = 0,        // every row
    KindHeats = 1,      // heat / timed-final rows (EVENTTYP 0), of one event number when set
    KindEntered = 2,    // the same, only rows entered in an event (EVENTNUMB > 0) without a number set
    KindTimes = 3,      // rows with a real time (TOTALTIME > 10): every best-time query
};

// The root of the read-only query datasets over results, relays and records: an order text, a
// pool (or a list of pools) and a sex filter, and the accessors every such row shares. Rows come
// straight from the engine's cursor, one at a time, so a walk that stops early reads no more.
// A dataset lives on the data module's connection and uses its style and club caches.
class TBaseDataSet : public db::TOxaADODataset
{
public:
    explicit TBaseDataSet(db::TDmoClub &dm);
    virtual ~TBaseDataSet();

    db::TDmoClub &dataModule() const { return m_dm; }

    // Clears the filters: pool -1 and no pool list, sex -1. Filters take effect at the next open.
    virtual void Reset();
    // Column list of the order (the program's own text, never the user's); empty: no order.
    void SetOrder(const QString &columns) { m_order = columns; }
    QString order() const { return m_order; }
    // One pool code (-1: none); clears the pool list.
    void SetPool(int pool);
    // Pool codes separated by ",", ";" or blanks; kept as a comma list of integers. Clears the
    // single pool.
    void SetPools(const QString &pools);
    // 0 men, 1 women; what other codes do depends on the dataset (-1: no filter).
    void SetSex(int sex) { m_sex = sex; }
    int pool() const { return m_pool; }
    QString pools() const { return m_pools; }
    int sexFilter() const { return m_sex; }

    // ---- the current row
    int Sex() const;
    int MeetId() const;
    int StyleId() const;
    // The style record of the row; relay factor, distance and stroke -1 for a missing style.
    swim::StyleRecord Style() const;
    // StyleDisplay of the style list, aligned on the distance when asked.
    QString StyleText(bool aligned = true) const;
    swim::SwimTime Time() const;
    // With hundredths, without leading blanks.
    QString TimeText() const;
    // The meet's pool code.
    int Pool() const;
    QString PoolText() const;
    core::DateValue EventDate() const;
    // Short date; empty when not set.
    QString EventDateText() const;
    QString MeetName() const;
    // The place, with the meet's nation in brackets when it differs from the home nation.
    QString MeetPlaceText() const;

    // Turns a ",; " list into a comma list of the integers in it (anything else is dropped), so
    // that a list spliced into a statement can only hold numbers.
    static QString integerList(const QString &text);

protected:
    // The columns the accessors read, looked up once per open.
    enum Column {
        ColSex, ColMeet, ColStyle, ColTime, ColPool, ColEventDate, ColMeetName, ColMeetPlace, ColMeetNation,
        ColMember, ColBirthDate, ColAgeCalcType, ColAgeDate, ColIpsYear, ColGroups, ColResultId, ColRank,
        ColResultTyp, ColEntryTime, ColEntryTimePool, ColEventTyp, ColEventNumb, ColClub, ColLastName,
        ColFirstName, ColWebsite, ColRegistrationId, ColRelayId, ColTeamNumb, ColMinAge, ColMaxAge,
        ColAgeTotal, ColEntrySex, ColEntryMinAge, ColEntryMaxAge, ColRecordList, ColCount
    };
    QVariant col(Column c) const;
    int colInt(Column c) const { return col(c).toInt(); }
    QString colText(Column c) const { return col(c).toString(); }

    // Sets the statement (keeping the prepared one when the text is unchanged), binds the values
    // and opens.
    core::Status openStatement(const QString &sql, const db::TOxaParams &params);
    // " and M.POOL = :PPOOL" or " and M.POOL in (...)" with the value bound in params.
    QString poolFragment(db::TOxaParams &params) const;

    db::TDmoClub &m_dm;

private:
    void resolveColumns();

    QString m_order;
    int m_pool = -1;
    QString m_pools;
    int m_sex = -1;
    std::array<int, ColCount> m_cols{};
    mutable int m_styleId = -1;
    mutable swim::StyleRecord m_style;
};

} // namespace zirmel::results
