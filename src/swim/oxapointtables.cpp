// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/oxapointtables.h"

#include "swim/oxapointsips.h"
#include "swim/rbfpointtable.h"
#include "swim/swimcodes.h"
#include "swim/worldaquaticstable.h"

#include <algorithm>
#include <utility>

namespace zirmel::swim {

TOxaPointTables &TOxaPointTables::instance()
{
    // The registry is built and filled once, on the first call.
    static TOxaPointTables registry = [] {
        TOxaPointTables r;
        r.registerStandardTables();
        return r;
    }();
    return registry;
}

void TOxaPointTables::registerStandardTables()
{
    // Only the IPS years 2001 to 2006 are registered; CalculatorTable builds 2007 to 2009 without
    // the registry. Registration order decides First(), so IPS 2001 comes first.
    for (int year = 2001; year <= 2006; ++year)
        Register(QStringLiteral("International Point Score"), QString::number(year), createIpsTable, year);
    Register(QStringLiteral("DSV Performance Table"), QStringLiteral("2001"), createDsvTable, 1001);
    for (const auto &edition : WorldAquaticsPointTable::editions())
        Register(QStringLiteral("World Aquatics Points"),
                 QStringLiteral("%1 %2").arg(edition.year).arg(edition.pool == Pool50m ? u"LCM" : u"SCM"),
                 createWorldAquaticsTable, WorldAquaticsPointTable::tableId(edition.year, edition.pool));
}

void TOxaPointTables::Register(const QString &name, const QString &version, PointTableFactory create, int id)
{
    // There is no check for duplicate ids; Find returns the first registration of an id.
    m_infos.append({id, name, version, std::move(create)});
}

TOxaPointTableInfo TOxaPointTables::Find(int id) const
{
    for (const TOxaPointTableInfo &info : m_infos)
        if (info.id == id)
            return info;
    // An unknown id gives an info without a factory, whose instance is the base table answering 0.
    TOxaPointTableInfo none;
    none.id = id;
    return none;
}

bool TOxaPointTables::isRegistered(int id) const
{
    return std::any_of(m_infos.begin(), m_infos.end(), [id](const TOxaPointTableInfo &i) { return i.id == id; });
}

QList<TOxaPointTables::ListEntry> TOxaPointTables::FillList() const
{
    QList<ListEntry> list;
    for (const TOxaPointTableInfo &info : m_infos)
        list.append({info.id, info.listText()});
    // Newest id first; the stable sort keeps registration order among equal ids.
    std::stable_sort(list.begin(), list.end(), [](const ListEntry &a, const ListEntry &b) { return a.id > b.id; });
    return list;
}

std::optional<int> TOxaPointTables::First() const
{
    if (m_infos.isEmpty())
        return std::nullopt;
    return m_infos.first().id;
}

int TOxaPointTables::tableForMeet(int storedId, const QDate &lastDay) const
{
    // The fallback chain is the stored id, then the year of the meet's last day (a meet ending in
    // 2004 with an unregistered stored id gets IPS 2004), then the first registered table, then 0.
    if (isRegistered(storedId))
        return storedId;
    if (lastDay.isValid() && isRegistered(lastDay.year()))
        return lastDay.year();
    return First().value_or(0);
}

namespace {

bool isIpsYear(int id)
{
    return id >= TOxaPointsIPS::FirstYear && id <= TOxaPointsIPS::LastYear;
}

} // namespace

std::unique_ptr<TOxaPointTable> CalculatorTable::instantiate() const
{
    std::unique_ptr<TOxaPointTable> table;
    // IPS years are built directly, so the unregistered years 2007 to 2009 still get their table.
    if (isIpsYear(tableId))
        table = TOxaPointTableInfo{tableId, QStringLiteral("International Point Score"), QString::number(tableId),
                                   createIpsTable}
                    .instantiate();
    else
        table = TOxaPointTables::instance().Find(tableId).instantiate();
    // SetCourse stores the pool and reloads, so the table holds the block for this pool.
    table->SetCourse(pool);
    return table;
}

QList<CalculatorTable> CalculatorTables()
{
    const TOxaPointTables &registry = TOxaPointTables::instance();
    QList<CalculatorTable> list;
    bool ipsDone = false;
    for (const auto &listed : registry.FillList()) {
        if (isIpsYear(listed.id)) {
            // All IPS ids collapse into one run of blocks, inserted where the first IPS id sorts;
            // text.mid(4) drops "IPS " to give the short name "2002 LC".
            if (!std::exchange(ipsDone, true))
                for (const auto &block : TOxaPointsIPS::availableBlocks())
                    list.append({block.year, block.pool, block.text.mid(4), block.text});
            continue;
        }
        // Other tables are instantiated only to read their short name and, for World Aquatics
        // tables, their own course; all others are listed with Pool25m.
        const std::unique_ptr<TOxaPointTable> table = registry.Find(listed.id).instantiate();
        int pool = Pool25m;
        if (const auto *wa = dynamic_cast<const WorldAquaticsPointTable *>(table.get()))
            pool = wa->tableCourse();
        list.append({listed.id, pool, table->shortName(), listed.text});
    }
    return list;
}

} // namespace zirmel::swim
