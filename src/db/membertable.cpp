// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/membertable.h"

#include "core/configsettings.h"
#include "core/dateformat.h"
#include "core/language.h"
#include "core/oxamask.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "core/tokens.h"
#include "db/clubdatabase.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "db/membertexts.h"
#include "db/oxaadoclientdataset.h"
#include "swim/age.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zirmel::db {

using core::Error;

namespace {

// A single provider shared by every TMemberTable, set through setPanelMemberIds; run calls it only
// for a panel reference, and an unset provider gives an empty text, so such a run finds no
// members.
std::function<QString()> &panelIds()
{
    static std::function<QString()> provider;
    return provider;
}

// Maps a filter's sort code to the index of the member table: 0 is NAME, 1 is PLACE, 3 is CLUB,
// and any other code, 2 included, falls back to PRIMARYKEY.
QString orderIndex(int order)
{
    switch (order) {
    case 0: return QStringLiteral("NAME");
    case 1: return QStringLiteral("PLACE");
    case 3: return QStringLiteral("CLUB");
    default: return QStringLiteral("PRIMARYKEY");
    }
}

// Ages here are plain year differences with no birthday check: someone born in December 2010
// counts as the current year minus 2010 all year.
int currentYear()
{
    return QDate::currentDate().year();
}

} // namespace

// Only binds the dataset to the module's connection and the MEMBERS table; openMembers opens it on
// the first run.
TMemberTable::TMemberTable(TDmoClub &module) : m_module(module)
{
    m_members.setConnection(&module.connection());
    m_members.setTableName(QStringLiteral("MEMBERS"));
}

// SetMemberValue sets m_changed; the module's shown member table is then refreshed, keeping its
// position, and its caches dropped so other views see the edit. Nothing happens when that table is
// closed.
TMemberTable::~TMemberTable()
{
    if (m_changed && m_module.TblMembersShow().isOpen()) {
        m_module.TblMembersShow().RefreshKeep();
        m_module.dropCaches();
    }
}

void TMemberTable::setPanelMemberIds(std::function<QString()> provider)
{
    panelIds() = std::move(provider);
}

// The first call opens the table; later calls refresh it and keep the current record, so each run
// reads the rows as they are now.
core::Status TMemberTable::openMembers()
{
    if (!m_members.isOpen()) {
        if (auto st = m_members.open(); !st)
            return st;
    } else {
        m_members.RefreshKeep();
    }
    return {};
}

// Both lists are rebuilt, so groups added since the last run are found. The order is by SORTCODE,
// then GROUPSID, which is also the order of the group entries a split filter creates.
core::Status TMemberTable::loadGroups()
{
    m_groups.clear();
    m_groupIndex.clear();
    auto q = m_module.connection().NewQuery(
        QStringLiteral("select GROUPSID, NAME, COACHID, MEMBERFEE, MEMBERFEE2 from GROUPS order by SORTCODE, GROUPSID"));
    if (auto st = q->open(); !st)
        return st;
    for (; !q->eof(); q->next()) {
        Group g{q->asString(QStringLiteral("GROUPSID")), q->asString(QStringLiteral("NAME")),
                q->asInteger(QStringLiteral("COACHID")), q->asFloat(QStringLiteral("MEMBERFEE")),
                q->asInteger(QStringLiteral("MEMBERFEE2"))};
        // With a duplicated group code the index keeps the first row, so names, coaches and fees
        // come from that row.
        if (!m_groupIndex.contains(g.code))
            m_groupIndex.insert(g.code, int(m_groups.size()));
        m_groups.append(g);
    }
    return {};
}

// Row numbers change with the index, so the id-to-row map must be rebuilt after every change of
// order; otherwise gotoMember would land on the wrong record. Rows are stored 1-based for
// setRecNo.
core::Status TMemberTable::setOrder(const QString &indexName)
{
    if (auto st = m_members.setIndexName(indexName); !st)
        return st;
    m_rowOfId.clear();
    const int col = m_members.fieldIndex(QStringLiteral("MEMBERSID"));
    for (int row = 0; row < m_members.recordCount(); ++row)
        m_rowOfId.insert(m_members.valueAt(row, col).toInt(), row + 1);
    return {};
}

bool TMemberTable::gotoMember(int id)
{
    // 0 is never a stored row, so an id that is not in the map returns false and leaves the
    // current record where it was.
    const int row = m_rowOfId.value(id, 0);
    if (row <= 0)
        return false;
    m_members.setRecNo(row);
    return true;
}

bool TMemberTable::isWoman() const
{
    // Only SEX 1 counts as a woman; every other value, null included, is put with the men.
    return m_members.asInteger(QStringLiteral("SEX")) == 1;
}

// Only a repeat of the last id is skipped, which happens when a member's GROUPS names the same
// code twice. It also sets the table-wide flags that NextPass uses to decide which passes exist.
void TMemberTable::addTo(Entry &e, int id, bool woman)
{
    if (!e.ids.isEmpty() && e.ids.last() == id)
        return;
    e.ids.append(id);
    (woman ? e.women : e.men) = true;
    (woman ? m_hasWomen : m_hasMen) = true;
}

// Each entry becomes two sex marks, its code and its ids, separated by semicolons. For example,
// code A with men 5 and 7 and no women gives "X ;A;5;7".
QStringList TMemberTable::entryTexts() const
{
    QStringList texts;
    for (const Entry &e : m_entries) {
        QString t = QString(e.men ? u'X' : u' ') + (e.women ? u'X' : u' ') + u';' + e.code;
        for (int id : e.ids)
            t += u';' + QString::number(id);
        texts << t;
    }
    return texts;
}

core::Result<TMemberTable::TRunResult> TMemberTable::Run(const QString &reference, core::Progress *progress,
                                                         const Callback &callback)
{
    return run(reference, progress, callback, false);
}

// The filter row is created first if it is missing, then rewritten with the three switches and
// sort code 0, which orders by NAME. The run is done in quick mode, so each member lands only
// under its first group code.
core::Result<TMemberTable::TRunResult> TMemberTable::QuickRun(bool splitBySex, bool splitByGroups, bool newPagePerGroup,
                                                              core::Progress *progress)
{
    TOxaADOConnection &c = m_module.connection();
    // A database made before the system row came with it gets the row now.
    if (auto st = WriteSystemFilters(c); !st)
        return st.error();
    auto r = c.ExecSQL(QStringLiteral("update FILTERS set ACTIVE = 2, SEX = :PSEX, SORTCODE = 0, GROUPSSPLIT = :PSPLIT, "
                                      "GROUPSNEWPAGE = :PNEWPAGE where FILTERSID = 1"),
                       {{QStringLiteral("PSEX"), splitBySex ? 1 : 0},
                        {QStringLiteral("PSPLIT"), splitByGroups ? 1 : 0},
                        {QStringLiteral("PNEWPAGE"), newPagePerGroup ? 1 : 0}});
    if (!r)
        return r.error();
    // The module's open filter view is refreshed so it shows the switches just written.
    if (m_module.TblFilters().isOpen())
        m_module.TblFilters().RefreshKeep();
    return run(QStringLiteral("0@1@"), progress, {}, true);
}

// The row is passed as givenRow, so a stored-filter run uses it as it is and does not read
// FILTERS.
core::Result<TMemberTable::TRunResult> TMemberTable::RunFilter(const FilterRow &row, core::Progress *progress,
                                                               const Callback &callback)
{
    FilterReference ref;
    ref.empty = false;
    ref.kind = 0;
    return run(ref, &row, progress, callback, false);
}

core::Result<TMemberTable::TRunResult> TMemberTable::run(const QString &reference, core::Progress *progress,
                                                         const Callback &callback, bool quick)
{
    return run(FilterReference::parse(reference), nullptr, progress, callback, quick);
}

// Every run resets the entries, the counters, the split flags and the family-head cache before
// filling them again. Callers then iterate with NextPass, FirstEntry/NextEntry,
// FirstMember/NextMember and NextFamilyMember, in that nesting.
core::Result<TMemberTable::TRunResult> TMemberTable::run(const FilterReference &ref, const FilterRow *givenRow,
                                                         core::Progress *progress, const Callback &callback, bool quick)
{
    TRunResult result;
    m_entries.clear();
    m_count = 0;
    m_sexSplit = m_newPage = m_htmlGroupLinks = m_hasMen = m_hasWomen = false;
    m_heads.clear();
    StartPasses();
    if (progress)
        progress->setText(core::GetText(core::text::SelectingMembers));
    if (auto st = openMembers(); !st)
        return st.error();
    if (auto st = loadGroups(); !st)
        return st.error();

    int read = 0;
    // Counts each record read, shows progress every 25 records, and returns false once the user
    // cancels. The loops then stop and keep what they have collected so far.
    auto readOne = [&]() {
        ++read;
        if (progress && read % 25 == 0)
            progress->setDetail(core::Format(core::GetText(core::text::MembersRead), read));
        return !(progress && progress->cancelled());
    };

    // Panel ids are taken as given: they are not checked against MEMBERS, and the sex flags are
    // not set. Only ids whose digits give a number above 0 are counted, and the single entry has
    // no group code.
    if (!ref.empty && ref.kind == FilterReference::KindPanel) {
        Entry e;
        const QString ids = panelIds() ? panelIds()() : QString();
        for (const QString &id : GroupCodes(ids)) {
            const int n = int(core::DigitsValue(id));
            if (n > 0) {
                e.ids.append(n);
                ++m_count;
            }
        }
        if (auto st = setOrder(QStringLiteral("PRIMARYKEY")); !st)
            return st.error();
        m_entries.append(e);
    } else if (ref.empty || ref.kind == FilterReference::KindIds) {
        core::TOxaIntegerSet wanted;
        wanted.loadFrom(ref.memberIds);
        if (auto st = setOrder(orderIndex(ref.empty ? 0 : ref.order)); !st)
            return st.error();
        Entry e;
        for (m_members.first(); !m_members.eof(); m_members.next()) {
            if (!readOne()) {
                result.cancelled = true;
                break;
            }
            const int id = m_members.asInteger(QStringLiteral("MEMBERSID"));
            if (!wanted.isEmpty() && !wanted.contains(id))
                continue;
            if (callback && !callback(m_members))
                continue;
            e.ids.append(id);
            (isWoman() ? m_hasWomen : m_hasMen) = true;
            ++m_count;
        }
        m_entries.append(e);
    } else if (ref.isStoredFilter()) {
        std::optional<FilterRow> stored;
        if (givenRow) {
            stored = *givenRow;
        } else {
            TOxaADOClientDataSet filter(&m_module.connection(),
                                        QStringLiteral("select * from FILTERS where FILTERSID = :PID"),
                                        QStringLiteral("FILTERSID"));
            filter.setParam(QStringLiteral("PID"), ref.filterId);
            if (auto st = filter.open(); !st)
                return st.error();
            if (!filter.isEmpty())
                stored = FilterRow::from(filter);
        }
        if (stored) {
            const FilterRow &row = *stored;
            MemberFilter compiled;
            if (auto st = compiled.Compile(row, &m_module, callback); !st)
                return st.error();
            m_sexSplit = row.sex > 0;
            if (auto st = setOrder(orderIndex(row.sortCode)); !st)
                return st.error();
            // Group entries exist only for a split filter, one for each loaded group whose code
            // matches GROUPSPRN, or GROUPS when that is empty. Links between groups are offered
            // only when groups do not start new pages.
            if (row.groupsSplit) {
                m_newPage = row.groupsNewPage;
                m_htmlGroupLinks = row.groupsHtmlLinks && !m_newPage;
                const core::TOxaMask printed(row.groupsPrn.isEmpty() ? row.groups : row.groupsPrn);
                for (const Group &g : std::as_const(m_groups))
                    if (printed.match(g.code))
                        m_entries.append(Entry{false, false, g.code, {}});
            }
            // The last entry has an empty code and collects members whose codes match none of the
            // group entries, including every member when the filter has no group split.
            m_entries.append(Entry{});
            const qsizetype catchAll = m_entries.size() - 1;
            for (m_members.first(); !m_members.eof(); m_members.next()) {
                if (!readOne()) {
                    result.cancelled = true;
                    break;
                }
                if (!compiled.Test(m_members))
                    continue;
                ++m_count;
                const int id = m_members.asInteger(QStringLiteral("MEMBERSID"));
                const bool woman = isWoman();
                bool taken = false;
                QStringList codes = GroupCodes(m_members.asString(QStringLiteral("GROUPS")));
                if (quick && !codes.isEmpty())
                    codes = codes.mid(0, 1);
                // A member is added to each group entry its codes match, so a member of two
                // printed groups is listed twice. In quick mode only the first code is looked at.
                for (const QString &code : std::as_const(codes))
                    for (qsizetype i = 0; i < catchAll; ++i)
                        if (m_entries[i].code == code) {
                            addTo(m_entries[i], id, woman);
                            taken = true;
                            break;
                        }
                if (!taken)
                    addTo(m_entries[catchAll], id, woman);
            }
        }
    }

    // The loop walks backwards so that removing an entry does not shift the ones still to be
    // checked.
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i)
        if (m_entries.at(i).ids.isEmpty())
            m_entries.removeAt(i);
    // A summary is built only for more than one entry. A line break comes before entries 0, 5, 10
    // and so on, and the others are separated by commas. For example, seven entries give two lines
    // of five and two.
    if (m_entries.size() > 1) {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (i % 5 == 0)
                result.summary += QStringLiteral("\r\n");
            else
                result.summary += QStringLiteral(",   ");
            result.summary += m_entries.at(i).code + QStringLiteral(" (") + QString::number(m_entries.at(i).ids.size()) + u')';
        }
    }
    // A run that matched no one leaves no entries, so iteration finds nothing.
    if (m_count == 0)
        m_entries.clear();
    if (progress)
        progress->setDetail(QString());
    result.count = m_count;
    StartPasses();
    return result;
}

// ---------------------------------------------------------------- iteration

void TMemberTable::StartPasses()
{
    // -1 everywhere means that no pass, entry or member has been chosen yet, so the first Next
    // call moves to index 0.
    m_pass = -1;
    m_entry = -1;
    m_memberPos = -1;
    m_delivered.clear();
    m_familyStarted = false;
}

// Pass 0 holds the men, or everyone when there is no split. Pass 1 exists only with a sex split
// and at least one woman. A call after the last pass returns false and leaves m_pass past 1.
bool TMemberTable::NextPass()
{
    while (++m_pass <= 1) {
        const bool take = m_pass == 0 ? (m_hasMen || !m_sexSplit) : (m_hasWomen && m_sexSplit);
        if (take) {
            m_entry = -1;
            return true;
        }
    }
    return false;
}

// Without a split, every entry belongs to the single pass. With a split, an entry appears only in
// the passes for which it has members.
bool TMemberTable::entryInPass(const Entry &e) const
{
    if (!m_sexSplit)
        return true;
    return m_pass == 0 ? e.men : e.women;
}

bool TMemberTable::FirstEntry()
{
    m_entry = -1;
    return NextEntry();
}

// Clearing the delivered set for each entry lets a member who belongs to several groups be printed
// again under each of them.
bool TMemberTable::NextEntry()
{
    m_memberPos = -1;
    m_delivered.clear();
    m_familyStarted = false;
    while (++m_entry < m_entries.size())
        if (entryInPass(m_entries.at(m_entry)))
            return true;
    return false;
}

QString TMemberTable::entryGroupCode() const
{
    // Empty for the entry without a group and when no entry is chosen.
    return m_entry >= 0 && m_entry < m_entries.size() ? m_entries.at(m_entry).code : QString();
}

QString TMemberTable::entryGroupName() const
{
    const int g = m_groupIndex.value(entryGroupCode(), -1);
    return g < 0 ? QString() : m_groups.at(g).name;
}

QString TMemberTable::entryCoachName() const
{
    const int g = m_groupIndex.value(entryGroupCode(), -1);
    if (g < 0 || m_groups.at(g).coachId <= 0)
        return QString();
    // The coach's name comes from the module's member information, and there is none for a COACHID
    // of 0 or below.
    return m_module.MemberInfo(m_groups.at(g).coachId).displayName;
}

bool TMemberTable::memberTaken(int pos) const
{
    const int id = m_entries.at(m_entry).ids.at(pos);
    return m_delivered.contains(id);
}

// Members already delivered with a household, ids missing from the table and, during a split,
// members of the other sex are all skipped. When no member remains, the position ends past the
// end, and NextFamilyMember then returns false.
bool TMemberTable::seekMember(int from)
{
    m_familyStarted = false;
    if (m_entry < 0 || m_entry >= m_entries.size())
        return false;
    const QList<int> &ids = m_entries.at(m_entry).ids;
    for (int pos = from; pos < ids.size(); ++pos) {
        if (memberTaken(pos) || !gotoMember(ids.at(pos)))
            continue;
        if (m_sexSplit && isWoman() != (m_pass == 1))
            continue;
        m_memberPos = pos;
        return true;
    }
    m_memberPos = int(ids.size());
    return false;
}

bool TMemberTable::FirstMember()
{
    return seekMember(0);
}

bool TMemberTable::NextMember()
{
    return seekMember(m_memberPos + 1);
}

// On success this leaves the current record on that member, and on failure it may still have moved
// the record.
bool TMemberTable::MemberIsInCurrentEntry(int id)
{
    if (m_entry < 0 || m_entry >= m_entries.size() || !gotoMember(id))
        return false;
    if (m_sexSplit && isWoman() != (m_pass == 1))
        return false;
    return m_entries.at(m_entry).ids.contains(id);
}

// Household key: ZIP, STREET and LASTNAME joined by "@@". It is compared exactly, so spelling and
// case both matter.
QString TMemberTable::familyKey() const
{
    return m_members.asString(QStringLiteral("ZIP")) + QStringLiteral("@@") + m_members.asString(QStringLiteral("STREET")) +
           QStringLiteral("@@") + m_members.asString(QStringLiteral("LASTNAME"));
}

int TMemberTable::ageOfRow() const
{
    const core::DateValue birth = m_members.asDateTime(QStringLiteral("BIRTHDATE"));
    // A missing birth date gives 99, so such a member is treated as an adult.
    return birth.isSet() ? currentYear() - birth.date().year() : 99;
}

// Returns the current member and, in turn, the others of its household within the same entry. Each
// one becomes the current record, and the current member is restored at the end. The queue is
// built once for each current member.
bool TMemberTable::NextFamilyMember()
{
    if (m_entry < 0 || m_memberPos < 0 || m_memberPos >= m_entries.at(m_entry).ids.size())
        return false;
    const int current = m_entries.at(m_entry).ids.at(m_memberPos);
    if (!m_familyStarted || m_familyOf != current) {
        m_familyStarted = true;
        m_familyOf = current;
        m_familyQueue.clear();
        if (!gotoMember(current))
            return false;
        // A member younger than collectAge is delivered alone and never draws the household
        // together.
        if (ageOfRow() < collectAge) {
            m_familyQueue.append(current);
        } else {
            // The household in the family order: postal code, street, last name, birth date.
            const QString key = familyKey();
            const QString keep = m_members.indexName();
            (void)m_members.setIndexName(QStringLiteral("FAMILY"));
            const int zip = m_members.fieldIndex(QStringLiteral("ZIP"));
            const int street = m_members.fieldIndex(QStringLiteral("STREET"));
            const int last = m_members.fieldIndex(QStringLiteral("LASTNAME"));
            const int idCol = m_members.fieldIndex(QStringLiteral("MEMBERSID"));
            const int birthCol = m_members.fieldIndex(QStringLiteral("BIRTHDATE"));
            const QList<int> &entryIds = m_entries.at(m_entry).ids;
            for (int row = 0; row < m_members.recordCount(); ++row) {
                const QString k = m_members.valueAt(row, zip).toString() + QStringLiteral("@@") +
                                  m_members.valueAt(row, street).toString() + QStringLiteral("@@") +
                                  m_members.valueAt(row, last).toString();
                if (k != key)
                    continue;
                const core::DateValue birth(m_members.valueAt(row, birthCol).toDouble());
                const int age = birth.isSet() ? currentYear() - birth.date().year() : 99;
                const int id = m_members.valueAt(row, idCol).toInt();
                // Younger household members and those outside the entry are not pulled in. The
                // current member passes the same test, so it is queued in family order with the
                // others.
                if (age >= collectAge && entryIds.contains(id) && !m_delivered.contains(id))
                    m_familyQueue.append(id);
            }
            (void)setOrder(keep);
        }
    }
    while (!m_familyQueue.isEmpty()) {
        const int id = m_familyQueue.takeFirst();
        // The current member is delivered even when it was delivered before; other delivered ids
        // are not repeated. seekMember later skips everyone marked here.
        if (m_delivered.contains(id) && id != current)
            continue;
        m_delivered.insert(id);
        gotoMember(id);
        return true;
    }
    gotoMember(current);
    return false;
}

// ---------------------------------------------------------------- values

int TMemberTable::currentMemberId() const
{
    // 0 stands for no member when the table is closed or empty.
    return m_members.isOpen() && !m_members.isEmpty() ? m_members.asInteger(QStringLiteral("MEMBERSID")) : 0;
}

QString TMemberTable::fieldText(const QString &field) const
{
    // An unknown field name is returned as it is, so unresolved placeholders remain visible in the
    // output.
    const int col = m_members.fieldIndex(field);
    if (col < 0)
        return field;
    const QVariant v = m_members.value(col);
    if (v.isNull())
        return QString();
    switch (m_members.field(col).type) {
    case FieldType::Integer: case FieldType::SmallInt: case FieldType::Byte:
        // Numeric zero and unset dates both show as empty text, and dates use the short date
        // format.
        return v.toInt() == 0 ? QString() : QString::number(v.toInt());
    case FieldType::DateTime: {
        const core::DateValue d(v.toDouble());
        return d.isSet() ? core::FormatDate(false, d.date()) : QString();
    }
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

// Placeholders ignore case and surrounding spaces. Any other text that names a column gives that
// column's text, and anything else comes back unchanged, untrimmed.
QString TMemberTable::Value(const QString &name) const
{
    if (m_members.isEmpty() || !m_members.isOpen())
        return QString();
    const QString trimmed = name.trimmed();
    const QString upper = trimmed.toUpper();
    const QString last = m_members.asString(QStringLiteral("LASTNAME"));
    const QString first = m_members.asString(QStringLiteral("FIRSTNAME"));
    const QString web = m_members.asString(QStringLiteral("WEBSITE"));
    const bool upperNames = m_module.upperCaseNames;
    if (upper == u"@FULLNAME_LF")
        return FullName(last, first, upperNames, web, htmlLinks);
    if (upper == u"@FULLNAME_FL") {
        // The first name comes first here, and only the last name follows the module's upper-case
        // setting. With HTML links and a website, the name is wrapped in a link that opens in a
        // new window.
        const QString text = QString(first + u' ' + (upperNames ? last.toUpper() : last)).trimmed();
        return htmlLinks && !web.isEmpty() ? QStringLiteral("<a href=\"%1\" target=\"_blank\">%2</a>").arg(web, text)
                                           : text;
    }
    if (upper == u"@ZIPPLACE")
        return PostalLine(MemberAddress::from(m_members));
    // The number after the prefix, where 0, a missing number or a non-number counts as 1. For
    // example, "@GROUPNAME2" gives 2 and "@ROLENAME" gives 1.
    auto number = [&](int prefix) {
        const int n = int(core::DigitsValue(trimmed.mid(prefix).trimmed()));
        return n > 0 ? n : 1;
    };
    if (upper.startsWith(QStringLiteral("@GROUPNAME"))) {
        // The nth code of the member's GROUPS. A missing position or an unknown code gives an
        // empty name.
        const QString code = GroupCodes(m_members.asString(QStringLiteral("GROUPS"))).value(number(10) - 1);
        const int g = m_groupIndex.value(code, -1);
        return g < 0 ? QString() : m_groups.at(g).name;
    }
    if (upper.startsWith(QStringLiteral("@ROLENAME"))) {
        const int n = number(9);
        // Only ROLESID1 to ROLESID3 are read.
        if (n > 3)
            return QString();
        const int role = m_members.asInteger(QStringLiteral("ROLESID%1").arg(n));
        const QVariant v = m_module.TblRoles().lookup(QStringLiteral("ROLESID"), {role}, QStringLiteral("NAME"));
        return v.isValid() ? v.toString() : QString();
    }
    if (m_members.hasField(trimmed))
        return fieldText(trimmed);
    return name;
}

int TMemberTable::Age() const
{
    return ageOfRow();
}

int TMemberTable::AgeAtMeet(int meetId) const
{
    QList<QVariant> row;
    const TOxaADOTable &meets = m_module.TblMeetsShow();
    // 99 when the meet is not in the shown meet table; otherwise the meet's age rule and age date
    // decide.
    if (!meets.lookupRow(QStringLiteral("MEETSID"), {meetId}, &row))
        return 99;
    return swim::AgeForMeet(row.at(meets.fieldIndex(QStringLiteral("AGECALCTYPE"))).toInt(),
                            core::DateValue(row.at(meets.fieldIndex(QStringLiteral("AGEDATE"))).toDouble()),
                            m_members.asDateTime(QStringLiteral("BIRTHDATE")));
}

QString TMemberTable::BirthDateText() const
{
    return fieldText(QStringLiteral("BIRTHDATE"));
}

QString TMemberTable::YearOfBirth2() const
{
    const core::DateValue birth = m_members.asDateTime(QStringLiteral("BIRTHDATE"));
    // The year modulo 100 without a leading zero, so 2005 gives "5".
    return birth.isSet() ? QString::number(birth.date().year() % 100) : QString();
}

core::DateValue TMemberTable::EntryDate() const
{
    return m_members.asDateTime(QStringLiteral("ENTRYDATE"));
}

QString TMemberTable::EntryDateText() const
{
    return fieldText(QStringLiteral("ENTRYDATE"));
}

QString TMemberTable::Email() const
{
    return m_members.asString(QStringLiteral("EMAIL"));
}

QString TMemberTable::IdText() const
{
    return QString::number(currentMemberId());
}

int TMemberTable::Sex() const
{
    return m_members.asInteger(QStringLiteral("SEX"));
}

QString TMemberTable::AddressBlock(bool withName) const
{
    // The program's default address country is passed along, next to the module's setting for
    // upper-case names.
    return db::AddressBlock(MemberAddress::from(m_members), withName, core::programSettings().defaultAddressCountry(),
                            m_module.upperCaseNames);
}

// The head is the household member with this group code who comes first by first name, or 0 when
// there is none. The result, 0 included, is cached for each code and household until the next run.
core::Result<int> TMemberTable::familyHead(const QString &groupCode)
{
    const QString key = groupCode + QStringLiteral("##") + familyKey();
    if (auto it = m_heads.constFind(key); it != m_heads.constEnd())
        return *it;
    QString sql = QStringLiteral("select MEMBERSID, GROUPS from MEMBERS where ");
    TOxaParams params;
    const char *const fields[] = {"ZIP", "STREET", "LASTNAME"};
    for (int i = 0; i < 3; ++i) {
        const QString field = QString::fromLatin1(fields[i]);
        const QString value = m_members.asString(field);
        if (i > 0)
            sql += QStringLiteral(" and ");
        // An empty value matches both '' and null, which a comparison with an empty parameter
        // would not.
        if (value.isEmpty()) {
            sql += QStringLiteral("(%1 = '' or %1 is null)").arg(field);
        } else {
            sql += QStringLiteral("%1 = :P%1").arg(field);
            params.append({QString(QStringLiteral("P") + field), value});
        }
    }
    sql += QStringLiteral(" order by FIRSTNAME");
    auto q = m_module.connection().NewQuery(sql);
    q->setParams(params);
    if (auto st = q->open(); !st)
        return st.error();
    int head = 0;
    for (; !q->eof(); q->next())
        if (GroupCodes(q->asString(QStringLiteral("GROUPS"))).contains(groupCode)) {
            head = q->asInteger(QStringLiteral("MEMBERSID"));
            break;
        }
    m_heads.insert(key, head);
    return head;
}

// Adds the fee of each of the member's groups that have a fee above 0. MEMBERFEE2 is the
// percentage taken off for household members who are not the head.
core::Result<TMemberTable::TFee> TMemberTable::MembershipFee()
{
    TFee fee;
    if (!m_members.isOpen() || m_members.isEmpty())
        return fee;
    // Groups are loaded here when no run has loaded them yet.
    if (m_groups.isEmpty())
        if (auto st = loadGroups(); !st)
            return st.error();
    const int id = currentMemberId();
    QStringList names;
    for (const QString &code : GroupCodes(m_members.asString(QStringLiteral("GROUPS")))) {
        const int g = m_groupIndex.value(code, -1);
        if (g < 0 || m_groups.at(g).fee <= 0)
            continue;
        const Group &group = m_groups.at(g);
        // For example, a fee of 120 with 25 gives p 75, so the head pays 120 and every other
        // household member 90. A value of 0 or below charges everyone in full, and 100 or more
        // makes the others free.
        const int p = std::clamp(100 - group.fee2, 0, 100);
        bool full = p == 100;
        if (!full) {
            auto head = familyHead(code);
            if (!head)
                return head.error();
            full = *head == id;
        }
        fee.amount += full ? group.fee : group.fee * p / 100.0;
        names << group.name;
    }
    // The sum is rounded to four decimals to drop floating-point residue from the percentages. The
    // names list only groups that were charged.
    fee.amount = std::round(fee.amount * 10000.0) / 10000.0;
    fee.groupNames = names.join(QStringLiteral(", "));
    return fee;
}

// Writes one field of the current member and posts it at once. A failed post cancels the edit so
// the row is not left in edit mode. Success marks the table as changed, which the destructor uses.
core::Status TMemberTable::SetMemberValue(const QString &field, const QVariant &value)
{
    if (!m_members.isOpen() || m_members.isEmpty())
        return Error(Error::NotFound, core::GetText(core::text::RecordCannotBeEdited));
    m_members.setValue(field, value);
    if (auto st = m_members.post(); !st) {
        m_members.cancel();
        return st;
    }
    m_changed = true;
    return {};
}

} // namespace zirmel::db
