// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/memberfilter.h"

#include "core/configsettings.h"
#include "core/dateformat.h"
#include "core/language.h"
#include "core/textids.h"
#include "core/tokens.h"
#include "db/dmoclub.h"
#include "db/dataset.h"

#include <algorithm>
#include <optional>

namespace zirmel::db {

namespace {

// Descriptions and long texts end each line with CR LF.
const QString crlf = QStringLiteral("\r\n");

// A null field gives the fallback instead of the 0 that toInt would give. A null YOBMIN thus reads
// as 1900, which from() and Test treat as no year condition.
int numberOr(const DataSet &ds, const char *field, int fallback)
{
    const QVariant v = ds.value(QString::fromLatin1(field));
    return v.isNull() ? fallback : v.toInt();
}

// An unset date gives an empty text, so a range with one open bound prints only its other side
// around the range word.
QString dateText(core::DateValue d)
{
    return d.isSet() ? core::FormatDate(false, d.date()) : QString();
}

// The members' columns a filter reads, in this order.
const char *const memberColumns[] = {"MEMBERSID", "ACTIVE", "SEX", "GROUPS", "BIRTHDATE", "LASTNAME", "ZIP",
                                     "ENTRYDATE", "EXITDATE", "LASTMEDICAL", "NEXTMEDICAL", "CLUBSID1", "ROLESID1",
                                     "ROLESID2", "ROLESID3", "REGISTRATIONID", "REGVALIDDATE", "FREE1", "FREE2",
                                     "FREE3", "FREE4", "FREE5", "FREE6"};
// Must list the same names in the same order as memberColumns, because m_cols is filled in that
// order and indexed by Col. Only FREE1 has an entry; Test reaches FREE1..FREE6 as cFree1 + i,
// which relies on the six being the last, consecutive columns.
enum Col { cId, cActive, cSex, cGroups, cBirth, cLast, cZip, cEntry, cExit, cLastMed, cNextMed, cClub, cRole1,
           cRole2, cRole3, cRegId, cRegValid, cFree1 };

// An unset bound leaves that side open. Dates are compared as day counts, so a null member field
// (0 days) fails any set lower bound above 0.
bool inRange(core::DateValue min, core::DateValue max, double date)
{
    return (!min.isSet() || min.days() <= date) && (!max.isSet() || date <= max.days());
}

// Operators 1..7 are =, <>, >, >=, <, <= and the mask, in the order FreeOperatorText prints them.
// QString::compare is case-sensitive. Any other operator passes.
bool compareFree(int op, const QString &value, const QString &wanted, const core::TOxaMask &mask)
{
    const int c = value.compare(wanted);
    switch (op) {
    case 1: return c == 0;
    case 2: return c != 0;
    case 3: return c > 0;
    case 4: return c >= 0;
    case 5: return c < 0;
    case 6: return c <= 0;
    case 7: return mask.match(value);
    default: return true;
    }
}

// One shared object behind current() and setCurrent(). It starts as default-constructed
// FilterLabels, the German texts.
FilterLabels &currentLabels()
{
    static FilterLabels labels;
    return labels;
}

} // namespace

// ---------------------------------------------------------------- reference

FilterReference FilterReference::parse(const QString &text)
{
    // Blank text leaves the reference empty. For example, "-1@@2@5,7@9" gives kind -1, filterId -1
    // (field 2 is no number), order 2 and memberIds "5,7@9": fields after the third are joined
    // back with '@'.
    FilterReference r;
    if (text.trimmed().isEmpty())
        return r;
    const QStringList parts = text.split(u'@');
    r.empty = false;
    bool ok = false;
    // A kind that is not a number becomes 0, a stored filter kind.
    r.kind = parts.value(0).trimmed().toInt(&ok);
    if (!ok)
        r.kind = 0;
    r.filterId = parts.value(1).trimmed().toInt(&ok);
    if (!ok)
        r.filterId = -1;
    // An order that is not a number gives 0.
    r.order = parts.value(2).trimmed().toInt();
    r.memberIds = parts.mid(3).join(u'@');
    return r;
}

// Writes the form parse reads. A filterId of -1 leaves field 2 empty, which parse turns back into
// -1. An empty reference gives an empty text.
QString FilterReference::text() const
{
    if (empty)
        return QString();
    return QString::number(kind) + u'@' + (filterId >= 0 ? QString::number(filterId) : QString()) + u'@' +
           QString::number(order) + u'@' + memberIds;
}

// ---------------------------------------------------------------- rows and texts

FilterRow FilterRow::from(const DataSet &f)
{
    // Reads the current row of the FILTERS dataset. Numeric fields go through numberOr, so null
    // values get the same defaults as the struct's initialisers.
    FilterRow r;
    auto text = [&f](const char *name) { return f.asString(QString::fromLatin1(name)); };
    auto flag = [&f](const char *name) { return f.asBoolean(QString::fromLatin1(name)); };
    auto date = [&f](const char *name) { return f.asDateTime(QString::fromLatin1(name)); };
    r.id = f.asInteger(QStringLiteral("FILTERSID"));
    r.name = text("NAME");
    r.sortCode = numberOr(f, "SORTCODE", 0);
    r.active = numberOr(f, "ACTIVE", 0);
    r.sex = numberOr(f, "SEX", 0);
    r.groups = text("GROUPS");
    r.groupsSplit = flag("GROUPSSPLIT");
    r.groupsNewPage = flag("GROUPSNEWPAGE");
    r.groupsHtmlLinks = flag("GROUPSHTMLLINKS");
    r.groupsPrn = text("GROUPSPRN");
    r.yobMin = numberOr(f, "YOBMIN", 1900);
    r.yobMax = numberOr(f, "YOBMAX", 2099);
    r.notYob = flag("NOTYOB");
    r.nameMin = text("NAMEMIN");
    r.nameMax = text("NAMEMAX");
    r.notName = flag("NOTNAME");
    r.zip = text("ZIP");
    r.notZip = flag("NOTZIP");
    r.members = text("MEMBERS");
    r.notMembers = flag("NOTMEMBERS");
    r.roles = text("ROLES");
    r.notRoles = flag("NOTROLES");
    r.meets = text("MEETS");
    r.notMeets = flag("NOTMEETS");
    r.entryMin = date("ENTRYMIN");
    r.entryMax = date("ENTRYMAX");
    r.notEntry = flag("NOTENTRY");
    r.exitMin = date("EXITMIN");
    r.exitMax = date("EXITMAX");
    r.notExit = flag("NOTEXIT");
    r.clubs = text("CLUBS");
    r.notClubs = flag("NOTCLUBS");
    r.registration = numberOr(f, "REGISTRATION", 0);
    r.regValidDateMin = date("REGVALIDDATEMIN");
    r.lastMedicalMin = date("LASTMEDICALMIN");
    r.lastMedicalMax = date("LASTMEDICALMAX");
    r.notLastMedical = flag("NOTLASTMEDICAL");
    r.nextMedicalMin = date("NEXTMEDICALMIN");
    r.nextMedicalMax = date("NEXTMEDICALMAX");
    r.notNextMedical = flag("NOTNEXTMEDICAL");
    // FREEOPERATOR1..6 and FREEVALUE1..6 fill indices 0..5.
    for (int i = 0; i < 6; ++i) {
        r.freeOperator[i] = numberOr(f, QStringLiteral("FREEOPERATOR%1").arg(i + 1).toLatin1().constData(), 0);
        r.freeValue[i] = f.asString(QStringLiteral("FREEVALUE%1").arg(i + 1));
    }
    return r;
}

const FilterLabels &FilterLabels::current()
{
    return currentLabels();
}

void FilterLabels::setCurrent(const FilterLabels &labels)
{
    currentLabels() = labels;
}

QString FreeOperatorText(int op)
{
    static const QStringList texts = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral(">"),
                                      QStringLiteral(">="), QStringLiteral("<"), QStringLiteral("<="),
                                      QStringLiteral("MASK")};
    return op >= 1 && op <= 7 ? texts.at(op - 1) : core::GetText(core::text::NoneInParentheses);
}

QString FilterDescription(const FilterRow &r, const FilterLabels &labels,
                          const std::function<QString(const QString &)> &clubCodes)
{
    // Plain conditions and negated ones are gathered apart, so the negated ones can be printed
    // together at the end.
    QStringList lines;
    QStringList negated;
    auto add = [&](bool isNegated, const QString &text) { (isNegated ? negated : lines) << text; };
    const QString until = core::GetText(core::text::RangeTo);

    // Active 2 is the third choice, all persons, and adds no line. QStringList::value gives an
    // empty text for an index out of range.
    if (r.active != 2)
        lines << labels.activeChoices.value(r.active);
    // Sex 1 (separated) still prints a line, although Test filters only for sex 2 and 3.
    if (r.sex > 0)
        lines << labels.sexChoices.value(r.sex);
    // The groups line appears when groups are given, or when they are split without a list ("all
    // groups"). It ends with the split or not-split text.
    QString groups;
    if (!r.groups.isEmpty())
        groups = core::GetText(core::text::GroupsLabel) + r.groups;
    else if (r.groupsSplit)
        groups = core::GetText(core::text::AllGroups);
    if (!groups.isEmpty())
        lines << groups + core::GetText(r.groupsSplit ? core::text::SplitByGroups : core::text::NotSplitByGroups);

    // The defaults 1900..2099 mean no year condition, the same test Test uses.
    if (r.yobMin != 1900 || r.yobMax != 2099)
        add(r.notYob, labels.years + u' ' + QString::number(r.yobMin) + until + QString::number(r.yobMax));
    // The default range A..Z means no name condition.
    if (!(r.nameMin == u"A" && r.nameMax == u"Z"))
        add(r.notName, labels.names + u' ' + r.nameMin + u'*' + until + r.nameMax + u'*');
    if (!r.zip.isEmpty())
        add(r.notZip, labels.zip + u' ' + r.zip);
    if (!r.members.isEmpty())
        add(r.notMembers, labels.members + u' ' + r.members);
    const struct
    {
        const QString &label;
        core::DateValue min, max;
        bool isNegated;
    } ranges[] = {{labels.entry, r.entryMin, r.entryMax, r.notEntry},
                  {labels.exit, r.exitMin, r.exitMax, r.notExit},
                  {labels.lastMedical, r.lastMedicalMin, r.lastMedicalMax, r.notLastMedical},
                  {labels.nextMedical, r.nextMedicalMin, r.nextMedicalMax, r.notNextMedical}};
    // A date range is shown only when at least one bound is set.
    for (const auto &range : ranges)
        if (range.min.isSet() || range.max.isSet())
            add(range.isNegated, range.label + u' ' + dateText(range.min) + until + dateText(range.max));
    if (!r.clubs.isEmpty())
        add(r.notClubs, labels.clubs + u' ' + (clubCodes ? clubCodes(r.clubs) : r.clubs));

    // Registration 1 (licensed only) may add its minimum validity date; 2 prints only its choice
    // text.
    if (r.registration > 0) {
        QString text = labels.registrationChoices.value(r.registration);
        if (r.registration == 1 && r.regValidDateMin.isSet())
            text += QStringLiteral(", ") + labels.validUntil + u' ' + dateText(r.regValidDateMin);
        lines << text;
    }
    for (int i = 0; i < 6; ++i) {
        if (r.freeOperator[i] <= 0)
            continue;
        // Captions come from the labels first. Otherwise the settings' caption is used with '&'
        // marks removed and ':' added.
        QString caption = labels.freeCaptions.value(i);
        if (caption.isEmpty())
            caption = core::programSettings().freeFieldCaption(i + 1).remove(u'&') + u':';
        lines << caption + u' ' + FreeOperatorText(r.freeOperator[i]) + QStringLiteral(" \"") + r.freeValue[i] + u'"';
    }
    if (!r.meets.isEmpty())
        add(r.notMeets, labels.meets + u' ' + r.meets);

    QString text;
    for (const QString &l : std::as_const(lines))
        text += QStringLiteral("- ") + l + crlf;
    if (!negated.isEmpty()) {
        text += QStringLiteral("*** ") + core::GetText(core::text::Excluded) + QStringLiteral(" ***") + crlf;
        for (const QString &l : std::as_const(negated))
            text += QStringLiteral("- ") + l + crlf;
    }
    // With no condition at all the text says all members.
    if (text.isEmpty())
        text = core::GetText(core::text::AllMembers);
    return text;
}

// ---------------------------------------------------------------- evaluation

core::Status MemberFilter::Compile(const FilterRow &row, TDmoClub *module,
                                    std::function<bool(const DataSet &)> callback)
{
    m_row = row;
    // Masks and id sets are built once here, so Test does no parsing per member.
    m_groups.compile(row.groups);
    m_zip.compile(row.zip);
    for (int i = 0; i < 6; ++i)
        m_freeMasks[i].compile(row.freeOperator[i] == 7 ? row.freeValue[i] : QString());
    m_members.loadFrom(row.members);
    m_roles.loadFrom(row.roles);
    m_clubs.loadFrom(row.clubs);
    m_meetMembers.clear();
    // Without a module the meet set stays empty, so a plain meet condition then matches nobody.
    // Meet ids of 0 or below are skipped. A failing lookup returns the error at once, before the
    // callback is stored.
    if (!row.meets.isEmpty() && module) {
        core::TOxaIntegerSet meets;
        meets.loadFrom(row.meets);
        for (int meet : meets.toArray()) {
            if (meet <= 0)
                continue;
            auto ids = module->MemberIdsOfMeet(meet, true, true, true, false, false);
            if (!ids)
                return ids.error();
            m_meetMembers.addAll(*ids);
        }
    }
    m_callback = std::move(callback);
    // Forces the next Test to resolve the column indices again.
    m_boundTo = nullptr;
    return {};
}

// The cache is keyed on the dataset's address and field count, so a reopened dataset with other
// fields is bound again. A missing column gets index -1, and v() in Test then yields a null value.
void MemberFilter::bindFields(const DataSet &members) const
{
    if (m_boundTo == &members && m_boundFieldCount == members.fieldCount())
        return;
    m_cols.clear();
    for (const char *name : memberColumns)
        m_cols << members.fieldIndex(QString::fromLatin1(name));
    m_boundTo = &members;
    m_boundFieldCount = members.fieldCount();
}

bool MemberFilter::Test(const DataSet &m) const
{
    bindFields(m);
    auto v = [&](Col c) { return m_cols.at(c) < 0 ? QVariant() : m.value(m_cols.at(c)); };
    const FilterRow &r = m_row;
    // Every plain condition must pass. A member is excluded as soon as any negated condition
    // passes.
    bool required = true;
    bool negatedPassed = false;
    auto check = [&](bool isNegated, bool passes) {
        if (isNegated)
            negatedPassed = negatedPassed || passes;
        else
            required = required && passes;
    };

    if (r.active != 2)
        check(false, v(cActive).toBool() == (r.active == 0));
    // Sex 0 and 1 do not filter. Sex 2 wants SEX 0 and sex 3 wants SEX 1.
    if (r.sex > 1)
        check(false, v(cSex).toInt() == r.sex - 2);
    if (!r.groups.isEmpty())
        check(false, m_groups.match(v(cGroups).toString()));
    if (r.yobMin != 1900 || r.yobMax != 2099) {
        const core::DateValue birth(v(cBirth).toDouble());
        // A missing birth date counts as 1899, below the lowest default year, so it fails a
        // positive year range.
        const int year = birth.isSet() ? birth.date().year() : 1899;
        check(r.notYob, r.yobMin <= year && year <= r.yobMax);
    }
    if (!(r.nameMin == u"A" && r.nameMax == u"Z")) {
        // Compares prefixes as long as each bound. With "B".."D", "DAVIS" passes ("D" >= "D") but
        // "EVANS" fails. Only the last name is uppercased, not the bounds.
        const QString last = v(cLast).toString().toUpper();
        check(r.notName, r.nameMin.compare(last.left(r.nameMin.size())) <= 0 &&
                             r.nameMax.compare(last.left(r.nameMax.size())) >= 0);
    }
    if (!r.zip.isEmpty())
        check(r.notZip, m_zip.match(v(cZip).toString()));
    const struct
    {
        Col col;
        core::DateValue min, max;
        bool isNegated;
    } ranges[] = {{cEntry, r.entryMin, r.entryMax, r.notEntry},
                  {cExit, r.exitMin, r.exitMax, r.notExit},
                  {cLastMed, r.lastMedicalMin, r.lastMedicalMax, r.notLastMedical},
                  {cNextMed, r.nextMedicalMin, r.nextMedicalMax, r.notNextMedical}};
    for (const auto &range : ranges)
        if (range.min.isSet() || range.max.isSet())
            check(range.isNegated, inRange(range.min, range.max, v(range.col).toDouble()));
    // Only CLUBSID1 is tested.
    if (!r.clubs.isEmpty())
        check(r.notClubs, m_clubs.contains(v(cClub).toInt()));
    // Passes when any of the three roles is in the set.
    if (!r.roles.isEmpty())
        check(r.notRoles, m_roles.contains(v(cRole1).toInt()) || m_roles.contains(v(cRole2).toInt()) ||
                              m_roles.contains(v(cRole3).toInt()));
    // Registration 1 needs a non-empty REGISTRATIONID and, if a minimum date is set, REGVALIDDATE
    // on or after it. Registration 2 needs an empty REGISTRATIONID.
    if (r.registration > 0) {
        const bool has = !v(cRegId).toString().isEmpty();
        if (r.registration == 1)
            check(false, has && (!r.regValidDateMin.isSet() || v(cRegValid).toDouble() >= r.regValidDateMin.days()));
        else
            check(false, !has);
    }
    for (int i = 0; i < 6; ++i)
        if (r.freeOperator[i] > 0)
            check(false, compareFree(r.freeOperator[i], v(Col(cFree1 + i)).toString(), r.freeValue[i], m_freeMasks[i]));
    if (!r.meets.isEmpty())
        check(r.notMeets, m_meetMembers.contains(v(cId).toInt()));

    bool result = required && !negatedPassed;
    // The member list overrides the other conditions. NOTMEMBERS removes listed members even if
    // they passed; otherwise listed members are added even if they failed.
    if (!r.members.isEmpty()) {
        const bool listed = m_members.contains(v(cId).toInt());
        result = r.notMembers ? result && !listed : result || listed;
    }
    // The callback is asked only for members that already passed, so it can only veto.
    if (result && m_callback)
        result = m_callback(m);
    return result;
}

// ---------------------------------------------------------------- texts of a reference

namespace {

// The stored filter row id, read without moving the shared table's cursor.
std::optional<FilterRow> storedFilter(TDmoClub &module, int id)
{
    // Saves the shared table's context and lifts its filter, so locate can find rows that filter
    // would hide. PopContext then restores both the context and the cursor.
    TOxaADOTable &f = module.TblFilters();
    // A closed table or an id of 0 or below gives no row.
    if (!f.isOpen() || id <= 0 || !f.PushContext(true))
        return std::nullopt;
    f.setFiltered(false);
    std::optional<FilterRow> row;
    if (f.locate(QStringLiteral("FILTERSID"), id))
        row = FilterRow::from(f);
    (void)f.PopContext();
    return row;
}

} // namespace

core::Result<int> StoredFilterId(TDmoClub &module, const QString &name)
{
    // FILTERSID 0 and 1 are excluded as system rows.
    auto id = module.connection().SelectValue(
        QStringLiteral("select FILTERSID from FILTERS where FILTERSID > 1 and NAME = :PNAME"), QString(), 0,
        {{QStringLiteral("PNAME"), name}});
    if (!id)
        return id.error();
    // Any negative value is reported as 0, the "none" answer.
    return std::max(id->toInt(), 0);
}

core::Result<QString> StoredFilterReference(TDmoClub &module, const QString &name)
{
    auto id = StoredFilterId(module, name);
    if (!id)
        return id.error();
    if (*id == 0)
        return core::Error(core::Error::NotFound, QStringLiteral("There is no filter named \"%1\".").arg(name));
    // For example, id 12 gives "0@12@": kind 0, and an order that parses as 0.
    return QStringLiteral("0@%1@").arg(*id);
}

QString FilterShortText(const QString &reference, TDmoClub &module)
{
    const FilterReference ref = FilterReference::parse(reference);
    // A panel or ids reference is named directly. A stored filter whose row cannot be read falls
    // through to the all-members text.
    if (!ref.empty && ref.kind == FilterReference::KindPanel)
        return core::GetText(core::text::MembersOfMemberList);
    if (!ref.empty && ref.kind == FilterReference::KindIds)
        return core::GetText(core::text::OnlyMembers) + ref.memberIds;
    if (ref.isStoredFilter())
        if (const auto row = storedFilter(module, ref.filterId))
            return FilterLabels::current().variant + u' ' + row->name;
    return core::GetText(core::text::AllMembers);
}

QString FilterLongText(const QString &reference, TDmoClub &module)
{
    const FilterReference ref = FilterReference::parse(reference);
    QString text;
    if (!ref.empty && ref.kind == FilterReference::KindIds) {
        QStringList names;
        const int n = core::TokenCount(ref.memberIds, core::commonSeparators);
        // Tokens are counted from 1. Each token's digits give an id, and ids of 0 or below are
        // skipped.
        for (int i = 1; i <= n; ++i) {
            const int id = int(core::DigitsValue(core::GetToken(ref.memberIds, core::commonSeparators, i)));
            if (id > 0)
                names << module.MemberInfo(id).displayName;
        }
        text = names.join(crlf);
    } else if (const auto row = ref.isStoredFilter() ? storedFilter(module, ref.filterId) : std::nullopt) {
        text = FilterDescription(*row, FilterLabels::current(), [&module](const QString &ids) { return module.ClubCodes(ids); });
    }
    // Trimming drops the final CR LF. Texts of two characters or fewer, such as an empty one, get
    // no '@' prefix.
    if (text.size() > 2)
        text = u'@' + text.trimmed();
    return text;
}

} // namespace zirmel::db
