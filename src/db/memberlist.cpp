// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/memberlist.h"

#include "core/dateformat.h"
#include "core/oxacontainers.h"
#include "core/tokens.h"
#include "db/collation.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "db/members.h"

#include <QSet>

namespace zirmel::db {

using core::Error;

namespace {

// Clubs beyond this many are not put into one id list of the query.
constexpr int maxClubIds = 200;

// The columns the list reads; MemberListQuery adds its conditions to this statement.
const QString listColumns = QStringLiteral(
    "select MEMBERSID,LASTNAME,FIRSTNAME,ZIP,PLACE,SEX,BIRTHDATE,BIRTHDAYINYEAR,CLUBSID1,GROUPS from MEMBERS");

} // namespace

// Collects each active filter as one condition and joins them with "and"; the parameters go with
// the statement. With no filter set, the statement reads all members.
MemberListStatement MemberListQuery(const MemberListFilter &f)
{
    MemberListStatement q;
    QStringList conditions;
    if (f.meetId > 0) {
        // Picks members who have a result, a relay place or a judge entry in that meet. The three
        // uses of :PMEET share one parameter.
        conditions << QStringLiteral(
            "((MEMBERSID in (select MEMBERSID from RESULTS where MEETSID = :PMEET)) or "
            " (MEMBERSID in (select MEMBERSID from RELAYSPOS where RELAYSID in (select RELAYSID from RELAYS where MEETSID = :PMEET))) or "
            " (MEMBERSID in (select MEMBERSID from JUDGES where MEETSID = :PMEET)))");
        q.params.append({QStringLiteral("PMEET"), f.meetId});
    }
    if (!f.letter.isNull()) {
        // Letter 'M' gives LASTNAME between "M" and "MZZZZZ".
        conditions << QStringLiteral("LASTNAME between :PLETTER and :PLETTEREND");
        q.params.append({QStringLiteral("PLETTER"), QString(f.letter)});
        q.params.append({QStringLiteral("PLETTEREND"), QString(QString(f.letter) + QStringLiteral("ZZZZZ"))});
    }
    // The set drops duplicate ids. Up to maxClubIds ids go into the SQL as a list; above that the
    // statement reads every club and clubsInMemory is left for the list's record filter.
    if (!f.clubs.isEmpty()) {
        core::TOxaIntegerSet clubs;
        for (int id : f.clubs)
            clubs.add(id);
        if (clubs.count() <= maxClubIds)
            conditions << QStringLiteral("CLUBSID1 in (%1)").arg(clubs.toText());
        else
            q.clubsInMemory = clubs.toArray();
    }
    // 0 keeps only active members, 1 only inactive ones, and any other value keeps both.
    if (f.active == 0)
        conditions << QStringLiteral("(ACTIVE <> 0)");
    else if (f.active == 1)
        conditions << QStringLiteral("(ACTIVE = 0)");
    // 0 keeps members whose SEX is not 1, 1 keeps those whose SEX is 1, and any other value keeps
    // both.
    if (f.sex == 0)
        conditions << QStringLiteral("(SEX <> 1)");
    else if (f.sex == 1)
        conditions << QStringLiteral("(SEX = 1)");
    q.sql = listColumns + u' ';
    if (!conditions.isEmpty())
        q.sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    return q;
}

// Compares two BirthdayInYear numbers. With today 150, a row of 145 gives d = 5 and Recent; a row
// of 155 gives d = -5 and Coming; a row of 130 gives None. A row number of 0 or less, or 399 or
// more, is always None.
BirthdayMark BirthdayMarkOf(int todayNumber, int rowNumber)
{
    if (rowNumber <= 0 || rowNumber >= 399)
        return BirthdayMark::None;
    const int d = todayNumber - rowNumber;
    if (d >= 0 && d <= 7)
        return BirthdayMark::Recent;
    if (d >= -8 && d <= -1)
        return BirthdayMark::Coming;
    return BirthdayMark::None;
}

MemberList::MemberList(TDmoClub &module) : m_module(module)
{
    setUpDataSets();
}

MemberList::~MemberList()
{
    Close();
}

// m_list is the browse list, with display fields computed per row, a record filter and the five
// orders. m_current holds the one record being edited.
void MemberList::setUpDataSets()
{
    m_list.setConnection(&m_module.connection());
    m_list.setPrimaryKeyFields(QStringLiteral("MEMBERSID"));
    m_list.setSelectSQL(listColumns);
    (void)m_list.AddCalcField(QStringLiteral("FullnameDisplay"), FieldType::String, 100);
    (void)m_list.AddCalcField(QStringLiteral("ClubDisplay"), FieldType::String, 20);
    (void)m_list.AddCalcField(QStringLiteral("BirthdateDisplay"), FieldType::String, 15);
    m_list.onCalcFields = [this](DataRow &r) { calcFields(r); };
    m_list.onFilterRecord = [this](const DataRow &r) {
        // Applies the group pattern compiled in Refresh and, when the query left the clubs out,
        // the in-memory club set.
        if (!m_groupMask.isEmpty() && !m_groupMask.match(r.asString(QStringLiteral("GROUPS"))))
            return false;
        return m_clubsInMemory.isEmpty() || m_clubsInMemory.contains(r.asInteger(QStringLiteral("CLUBSID1")));
    };
    m_list.AddIndex(QStringLiteral("NUMBER"), QStringLiteral("MEMBERSID"));
    m_list.AddIndex(QStringLiteral("NAME"), QStringLiteral("LASTNAME;FIRSTNAME"));
    m_list.AddIndex(QStringLiteral("PLACE"), QStringLiteral("PLACE"));
    // Sorts by the birthday's place in the year, not by the full date, so birthdays line up by
    // month and day.
    m_list.AddIndex(QStringLiteral("BIRTHDATE"), QStringLiteral("BIRTHDAYINYEAR"));
    // This order sorts on a computed field, the club code that calcFields shows.
    m_list.AddIndex(QStringLiteral("CODE"), QStringLiteral("ClubDisplay"));

    m_current.setConnection(&m_module.connection());
    m_current.setSelectSQL(QStringLiteral("select * from MEMBERS where MEMBERSID = :PID"));
    m_current.setPrimaryKeyFields(QStringLiteral("MEMBERSID"));
    // -1 keeps the record empty until OpenCurrent sets a real number.
    m_current.setParam(QStringLiteral("PID"), -1);
    m_current.beforePost = [](DataRow &r) {
        // Recomputed on every post, so BIRTHDAYINYEAR follows whatever BIRTHDATE the form holds.
        r.setValue(QStringLiteral("BIRTHDAYINYEAR"), BirthdayInYear(r.asDateTime(QStringLiteral("BIRTHDATE"))));
        return core::Status();
    };
    m_current.onNewRecord = [this](DataRow &r) {
        // Takes the number BeginNew put into PID; the other defaults match those of the CSV
        // import.
        r.setValue(QStringLiteral("MEMBERSID"), m_current.param(QStringLiteral("PID")));
        r.setValue(QStringLiteral("SEX"), 0);
        r.setValue(QStringLiteral("ACTIVE"), true);
        r.setValue(QStringLiteral("FEEPAYED"), false);
        return core::Status();
    };
}

void MemberList::calcFields(DataRow &r)
{
    r.setValue(QStringLiteral("FullnameDisplay"),
               FullName(r.asString(QStringLiteral("LASTNAME")), r.asString(QStringLiteral("FIRSTNAME")),
                        m_module.upperCaseNames));
    r.setValue(QStringLiteral("ClubDisplay"), m_module.ClubInfo(r.asInteger(QStringLiteral("CLUBSID1"))).code);
    const core::DateValue birth = r.asDateTime(QStringLiteral("BIRTHDATE"));
    r.setValue(QStringLiteral("BirthdateDisplay"), birth.isSet() ? core::FormatDate(false, birth.date()) : QString());
}

// The current record is closed first, so a pending edit is thrown away. Controls stay disabled
// from opening until the row is placed, and enableControls runs on every path. If keepId is 0 or
// not in the new list, the list moves to its first row.
core::Status MemberList::Refresh(const MemberListFilter &filter, int keepId)
{
    m_filter = filter;
    CloseCurrent();
    const MemberListStatement q = MemberListQuery(filter);
    // Compiled upper-cased; an empty pattern leaves the mask empty, and the record filter then
    // lets every group through.
    m_groupMask.compile(filter.groupPattern.toUpper());
    m_clubsInMemory = q.clubsInMemory;
    m_list.close();
    m_newRow = false;
    m_list.setSelectSQL(q.sql);
    for (const auto &[name, value] : q.params)
        m_list.setParam(name, value);
    m_list.disableControls();
    core::Status st = m_list.open();
    if (st) {
        m_list.setFiltered(true);
        st = m_list.setIndexName(m_order);
    }
    if (st && !(keepId > 0 && m_list.locate(QStringLiteral("MEMBERSID"), keepId)))
        m_list.first();
    m_list.enableControls();
    return st;
}

// Gives the order names in the same sequence as the titles in OrderTitle.
const QStringList &MemberList::orders()
{
    static const QStringList list = {QStringLiteral("NUMBER"), QStringLiteral("NAME"), QStringLiteral("PLACE"),
                                     QStringLiteral("BIRTHDATE"), QStringLiteral("CODE")};
    return list;
}

// A name that is not one of the orders gives an empty title.
QString MemberList::OrderTitle(const QString &order)
{
    static const QStringList titles = {QStringLiteral("Nr."), QStringLiteral("Name, Vorname"), QStringLiteral("Ort"),
                                       QStringLiteral("Geb.dat."), QStringLiteral("Verein")};
    const qsizetype i = orders().indexOf(order);
    return i < 0 ? QString() : titles.at(i);
}

core::Status MemberList::SetOrder(const QString &order, core::DateValue today)
{
    if (!orders().contains(order))
        return Error(Error::Assertion, order + QStringLiteral(" unbekannter Index!"));
    // Remembered even while the list is closed, so the next Refresh sorts by it.
    m_order = order;
    if (!m_list.isOpen())
        return {};
    if (auto st = m_list.setIndexName(order); !st)
        return st;
    m_list.first();
    // With birthdays sorted by their place in the year, the list moves to the first one on or
    // after today. Today 150 and rows 40, 120, 300 give record 3. With no later birthday, it stays
    // on the first row.
    if (order == u"BIRTHDATE" && !m_list.isEmpty()) {
        const int todayNumber = BirthdayInYear(today);
        const int col = m_list.fieldIndex(QStringLiteral("BIRTHDAYINYEAR"));
        for (int row = 0; row < m_list.recordCount(); ++row)
            if (m_list.valueAt(row, col).toInt() >= todayNumber) {
                m_list.setRecNo(row + 1);
                break;
            }
    }
    return {};
}

// 0 stands for no member, because member numbers start at 1.
int MemberList::currentId() const
{
    if (!m_list.isOpen() || m_list.isEmpty())
        return 0;
    return m_list.asInteger(QStringLiteral("MEMBERSID"));
}

// Gives the numbers of all rows joined with ';', such as "12;40;7"; an empty text when the list is
// closed or empty.
QString MemberList::memberIds() const
{
    QStringList ids;
    if (!m_list.isOpen())
        return QString();
    const int col = m_list.fieldIndex(QStringLiteral("MEMBERSID"));
    ids.reserve(m_list.recordCount());
    for (int row = 0; row < m_list.recordCount(); ++row)
        ids << m_list.valueAt(row, col).toString();
    return ids.join(u';');
}

bool MemberList::locateOrder(const QStringList &fields, const QVariantList &values)
{
    return m_list.locate(fields, values, LocateCaseInsensitive | LocatePartialKey);
}

// Each order is searched in its own way. Digits are matched against member numbers, a date against
// BIRTHDATE, and for the other orders one or two words against the order's fields.
bool MemberList::QuickSearch(const QString &text)
{
    if (!m_list.isOpen() || m_list.isEmpty())
        return false;
    if (m_order == u"NUMBER") {
        const QString wanted = text.trimmed();
        // Only digit text is searched, and "12" stops at the first row whose number starts with
        // 12, such as 12 or 120.
        if (core::DigitsValue(wanted) < 0)
            return false;
        const int col = m_list.fieldIndex(QStringLiteral("MEMBERSID"));
        for (int row = 0; row < m_list.recordCount(); ++row)
            if (m_list.valueAt(row, col).toString().startsWith(wanted)) {
                m_list.setRecNo(row + 1);
                return true;
            }
        return false;
    }
    if (m_order == u"BIRTHDATE") {
        const QDate date = core::ParseDateOr(text.trimmed(), QDate());
        if (!date.isValid())
            return false;
        // Needs the exact day number, so only members born on that date are found.
        return m_list.locate(QStringLiteral("BIRTHDATE"), core::DateValue::fromDate(date).days());
    }
    const QStringList words = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    QStringList fields;
    if (m_order == u"NAME")
        fields = {QStringLiteral("LASTNAME"), QStringLiteral("FIRSTNAME")};
    else if (m_order == u"PLACE")
        fields = {QStringLiteral("ZIP"), QStringLiteral("LASTNAME")};
    else
        fields = {QStringLiteral("CLUBSID1"), QStringLiteral("LASTNAME")};
    QVariant first = words.at(0);
    if (m_order == u"CODE") {
        // The first word names a club by the beginning of its code.
        TOxaADOTable &clubs = m_module.TblClubs();
        // The club's code and the typed word are both folded, and the first club in TblClubs order
        // whose code starts with the word wins. If none does, the word itself is searched in
        // CLUBSID1.
        const QString folded = foldName(words.at(0));
        const int code = clubs.fieldIndex(QStringLiteral("CODE"));
        const int id = clubs.fieldIndex(QStringLiteral("CLUBSID"));
        for (int row = 0; code >= 0 && row < clubs.recordCount(); ++row)
            if (foldName(clubs.valueAt(row, code).toString()).startsWith(folded)) {
                first = clubs.valueAt(row, id);
                break;
            }
    }
    // Two words are tried on both fields first; if that finds nothing, the first word alone is
    // tried on the first field.
    if (words.size() >= 2 && locateOrder(fields, {first, words.at(1)}))
        return true;
    return locateOrder({fields.at(0)}, {first});
}

core::Status MemberList::OpenCurrent(int id)
{
    // Leaves a record alone when it is already open for this number and not being edited.
    if (m_current.isOpen() && m_currentId == id && m_current.state() == DataSet::Browse)
        return {};
    m_current.close();
    m_currentId = id;
    m_current.setParam(QStringLiteral("PID"), id);
    // A negative number leaves the record closed, with its parameter set.
    if (id < 0)
        return {};
    return m_current.open();
}

// Throws away any pending edit and change log before closing.
void MemberList::CloseCurrent()
{
    m_current.cancel();
    m_current.cancelUpdates();
    m_current.close();
    m_currentId = -1;
    m_current.setParam(QStringLiteral("PID"), -1);
}

// Draws a new number, opens the record for it and appends a row; onNewRecord copies the number
// from PID into MEMBERSID. m_newRow tells Save to add a list row instead of editing one.
core::Result<int> MemberList::BeginNew()
{
    auto id = m_module.connection().NextId(QStringLiteral("GEN_MEMBERSID"));
    if (!id)
        return id.error();
    if (*id <= 0)
        return Error(Error::Assertion, QStringLiteral("Error for new!"));
    CloseCurrent();
    if (auto st = OpenCurrent(*id); !st)
        return st.error();
    if (auto st = m_current.append(); !st)
        return st.error();
    m_newRow = true;
    return *id;
}

// Edits the member on the list's current row; it fails when the list has no row or the member is
// no longer in MEMBERS.
core::Status MemberList::BeginEdit()
{
    const int id = currentId();
    if (id <= 0)
        return Error(Error::Assertion, QStringLiteral("Error for edit!"));
    m_newRow = false;
    if (auto st = OpenCurrent(id); !st)
        return st;
    if (m_current.isEmpty())
        return Error(Error::Assertion, QStringLiteral("Error for edit!"));
    m_current.edit();
    return {};
}

void MemberList::CancelEdit()
{
    m_current.cancel();
    m_current.cancelUpdates();
    m_newRow = false;
}

// opening holds the number, groups and birth date as they were when the form opened. Renumbering
// comes after the registrations and the record are written, so later steps use newNumber.
// m_current is closed afterwards when the number changed, because its PID still names the old one.
core::Status MemberList::Save(const MemberOpening &opening, int newNumber, const QList<RegistrationPanel> &registrations)
{
    TOxaADOConnection &c = m_module.connection();
    Members members(m_module);
    const int oldNumber = m_current.asInteger(QStringLiteral("MEMBERSID"));
    Transaction tx(c);
    if (!tx.started())
        return tx.started();
    if (auto st = m_current.checkBrowseMode(); !st)
        return st;
    // The registrations are saved under the number at opening; a new number carries them on.
    if (!registrations.isEmpty())
        if (auto st = SaveRegistrations(m_module, opening.number, registrations); !st)
            return st;
    // The change log stays until the commit: a later step that fails rolls the write back and
    // the next try writes the same changes again.
    if (auto st = m_current.WriteUpdates(); !st)
        return st;
    const QString groups = m_current.asString(QStringLiteral("GROUPS"));
    if (auto st = members.UpdateGroupCounts(opening.groups, groups); !st)
        return st;
    if (newNumber != oldNumber)
        if (auto st = members.RenumberMember(oldNumber, newNumber); !st)
            return st;
    // Runs after RenumberMember, so it looks up the member under the new number.
    if (!(m_current.asDateTime(QStringLiteral("BIRTHDATE")) == opening.birthDate))
        if (auto st = members.ResetRelayAges(newNumber); !st)
            return st;
    if (auto st = tx.commit(); !st)
        return st;
    m_current.MergeChangeLog();

    // The list mirrors the saved record.
    if (m_newRow || !m_list.locate(QStringLiteral("MEMBERSID"), oldNumber)) {
        if (auto st = m_list.append(); !st)
            return st;
    } else {
        m_list.edit();
    }
    // Copies only the fields both data sets have; the computed display fields are not copied.
    for (int i = 0; i < m_list.dataFieldCount(); ++i) {
        const QString name = m_list.field(i).name;
        if (m_current.hasField(name))
            m_list.setValue(i, m_current.value(name));
    }
    m_list.setValue(QStringLiteral("MEMBERSID"), newNumber);
    if (auto st = m_list.post(); !st)
        return st;
    m_newRow = false;
    if (newNumber != oldNumber) {
        m_current.close();
        m_currentId = -1;
    }
    m_module.TblMembersShow().RefreshKeep();
    m_module.dropCaches();
    return {};
}

void MemberList::Close()
{
    CloseCurrent();
    m_list.close();
}

} // namespace zirmel::db
