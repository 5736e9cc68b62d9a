// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "results/basedataset.h"

#include "core/dateformat.h"
#include "core/oxacontainers.h"
#include "db/dmoclub.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

namespace zirmel::results {

namespace {

// Names of the columns of TBaseDataSet::Column, in its order.
const char *const columnNames[] = {
    "SEX", "MEETSID", "STYLESID", "TOTALTIME", "POOL", "EVENTDATE", "MEETNAME", "MEETPLACE", "MEETNATION",
    "MEMBERSID", "BIRTHDATE", "AGECALCTYPE", "AGEDATE", "IPSYEAR", "GROUPS", "RESULTSID", "RANK",
    "RESULTTYP", "ENTRYTIME", "ENTRYTIMEPOOL", "EVENTTYP", "EVENTNUMB", "CLUBSID", "LASTNAME",
    "FIRSTNAME", "WEBSITE", "REGISTRATIONID", "RELAYSID", "TEAMNUMB", "MINAGE", "MAXAGE",
    "AGETOTAL", "ENTRYSEX", "ENTRYMINAGE", "ENTRYMAXAGE", "RECORDLISTSID",
};
// resolveColumns indexes this table by Column, so it needs one name for each enumerator before
// ColCount.
static_assert(std::size(columnNames) == 36);

} // namespace

TBaseDataSet::TBaseDataSet(db::TDmoClub &dm) : db::TOxaADODataset(dm.connection(), QString()), m_dm(dm)
{
    // -1 means the column is not resolved, so every accessor reads a null value until an open
    // looks the columns up.
    m_cols.fill(-1);
}

TBaseDataSet::~TBaseDataSet() = default;

void TBaseDataSet::Reset()
{
    m_pool = -1;
    m_pools.clear();
    m_sex = -1;
}

void TBaseDataSet::SetPool(int pool)
{
    m_pool = pool;
    // The single pool and the list exclude each other: setting one clears the other, and
    // poolFragment tests the single pool first.
    m_pools.clear();
}

void TBaseDataSet::SetPools(const QString &pools)
{
    m_pools = integerList(pools);
    m_pool = -1;
}

QString TBaseDataSet::integerList(const QString &text)
{
    core::TOxaIntegerSet set;
    // Loading into an integer set and writing it back drops anything that is not an integer.
    set.loadFrom(text);
    return set.toText();
}

QString TBaseDataSet::poolFragment(db::TOxaParams &params) const
{
    // The single pool is bound as a parameter; the list goes into the text itself, which SetPools
    // limits to integers.
    if (m_pool >= 0) {
        params.append({QStringLiteral("PPOOL"), m_pool});
        return QStringLiteral(" and M.POOL = :PPOOL");
    }
    if (!m_pools.isEmpty())
        return QStringLiteral(" and M.POOL in (%1)").arg(m_pools);
    return QString();
}

core::Status TBaseDataSet::openStatement(const QString &sql, const db::TOxaParams &params)
{
    close();
    if (sql != this->sql())
        setSql(sql);
    setParams(params);
    // Columns and the style cache are reset before the open, so after a failed open the accessors
    // give null values, not columns of an earlier statement.
    m_cols.fill(-1);
    m_styleId = -1;
    if (auto st = open(); !st)
        return st;
    // Names are looked up after each open, since a statement may lack some columns; those stay -1.
    resolveColumns();
    return {};
}

void TBaseDataSet::resolveColumns()
{
    for (int i = 0; i < ColCount; ++i)
        m_cols[i] = fieldIndex(QString::fromLatin1(columnNames[i]));
}

QVariant TBaseDataSet::col(Column c) const
{
    const int i = m_cols[c];
    // A missing column, a closed dataset or a position past the end give a null value, so colInt
    // gives 0 and colText an empty text.
    return i >= 0 && isOpen() && !eof() ? value(i) : QVariant();
}

int TBaseDataSet::Sex() const
{
    return colInt(ColSex);
}

int TBaseDataSet::MeetId() const
{
    return colInt(ColMeet);
}

int TBaseDataSet::StyleId() const
{
    return colInt(ColStyle);
}

swim::StyleRecord TBaseDataSet::Style() const
{
    const int id = StyleId();
    // Only the last style looked up is kept, which saves lookups when consecutive rows share a
    // style.
    if (id != m_styleId) {
        m_style = m_dm.styles().style(id);
        m_styleId = id;
    }
    return m_style;
}

QString TBaseDataSet::StyleText(bool aligned) const
{
    return m_dm.styles().StyleDisplay(StyleId(), aligned);
}

swim::SwimTime TBaseDataSet::Time() const
{
    return colInt(ColTime);
}

QString TBaseDataSet::TimeText() const
{
    return swim::FormatSwimTime(Time(), true).trimmed();
}

int TBaseDataSet::Pool() const
{
    return colInt(ColPool);
}

QString TBaseDataSet::PoolText() const
{
    return swim::PoolShortText(Pool());
}

core::DateValue TBaseDataSet::EventDate() const
{
    // The column holds the date as a day number, read as a double.
    return core::DateValue(col(ColEventDate).toDouble());
}

QString TBaseDataSet::EventDateText() const
{
    const core::DateValue d = EventDate();
    return d.isSet() ? core::FormatDate(false, d.date()) : QString();
}

QString TBaseDataSet::MeetName() const
{
    return colText(ColMeetName);
}

QString TBaseDataSet::MeetPlaceText() const
{
    const QString place = colText(ColMeetPlace);
    const QString nation = colText(ColMeetNation);
    // The nation compares case-insensitively with the data module's featureCountry; an empty or
    // home nation gives the place alone, otherwise "Place (XYZ)".
    if (!nation.isEmpty() && nation.compare(m_dm.featureCountry, Qt::CaseInsensitive) != 0)
        return place + QStringLiteral(" (") + nation + u')';
    return place;
}

} // namespace zirmel::results
