// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/members.h"

#include "core/dateformat.h"
#include "core/language.h"
#include "core/statusline.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "core/tokens.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "db/membertexts.h"
#include "db/oxaadoconnection.h"
#include "swim/nationregions.h"

namespace zirmel::db {

using core::Error;

// The address and phone columns in a fixed order; AddressFields returns its values in this same
// order, so value i belongs to column i.
const QStringList &addressCopyFields()
{
    static const QStringList fields = {
        QStringLiteral("STREET"), QStringLiteral("STREET2"), QStringLiteral("ZIP"),    QStringLiteral("STATE"),
        QStringLiteral("PLACE"),  QStringLiteral("ADDRESSNATION"), QStringLiteral("PHONEP"), QStringLiteral("PHONEB"),
        QStringLiteral("FAX"),    QStringLiteral("MOBILE"),
    };
    return fields;
}

// The date columns of a member that CheckInput passes through MemberDateFromText.
const QStringList &memberDateColumns()
{
    static const QStringList columns = {
        QStringLiteral("BIRTHDATE"),   QStringLiteral("ENTRYDATE"),   QStringLiteral("EXITDATE"),
        QStringLiteral("LASTMEDICAL"), QStringLiteral("NEXTMEDICAL"), QStringLiteral("REGVALIDDATE"),
    };
    return columns;
}

// Three outcomes: blank text after trimming gives an unset DateValue, meaning no date; text that
// parses to a valid date later than the DateValue epoch gives that date; anything else, the epoch
// itself included, gives nullopt, which CheckInput reports as invalid input.
std::optional<core::DateValue> MemberDateFromText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return core::DateValue();
    const QDate d = core::ParseDateOr(t, QDate());
    if (!d.isValid() || d <= core::dateValueEpoch())
        return std::nullopt;
    return core::DateValue::fromDate(d);
}

// Keeps references to the module and its connection, so both must outlive this object.
Members::Members(TDmoClub &module) : m_module(module), m_connection(module.connection()) {}

// Compares the code lists as multisets: each new code cancels one equal old code, the new codes
// left become +1 and the old codes left become -1. With old codes A and B and new codes B and C, C
// gets +1, A gets -1 and B is not touched.
core::Status Members::UpdateGroupCounts(const QString &oldGroups, const QString &newGroups)
{
    QStringList old = GroupCodes(oldGroups);
    QList<std::pair<QString, int>> changes;
    for (const QString &code : GroupCodes(newGroups)) {
        if (old.contains(code))
            old.removeOne(code);
        else
            changes.append({code, 1});
    }
    for (const QString &code : std::as_const(old))
        changes.append({code, -1});
    // No difference means no transaction and no refresh of the groups table.
    if (changes.isEmpty())
        return {};
    // All deltas commit together; any failed update returns before commit.
    Transaction tx(m_connection);
    if (!tx.started())
        return tx.started();
    for (const auto &[code, delta] : std::as_const(changes)) {
        // A null MEMBERCOUNT counts as 0; a code without a GROUPS row matches no row and changes
        // nothing.
        auto r = m_connection.ExecSQL(
            QStringLiteral("update GROUPS set MEMBERCOUNT = coalesce(MEMBERCOUNT, 0) + :PDELTA where GROUPSID = :PCODE"),
            {{QStringLiteral("PDELTA"), delta}, {QStringLiteral("PCODE"), code}});
        if (!r)
            return r.error();
    }
    if (auto st = tx.commit(); !st)
        return st;
    // Refreshed only after the commit, so the groups view shows the new counts.
    m_module.TblGroups().RefreshKeep();
    return {};
}

// One count query per code, in list order; the result is the 1-based position of the first code
// with no GROUPS row, or 0 when all exist or the list is empty. Codes A, X, B with X unknown give
// 2.
core::Result<int> Members::UnknownGroupPosition(const QString &groups)
{
    const QStringList codes = GroupCodes(groups);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        auto n = m_connection.SelectValue(QStringLiteral("select count(*) from GROUPS where GROUPSID = :PCODE"), QString(),
                                          0, {{QStringLiteral("PCODE"), codes.at(i)}});
        if (!n)
            return n.error();
        if (n->toInt() == 0)
            return int(i + 1);
    }
    return 0;
}

// A count above zero means the id is taken; a failed query returns its error instead of false.
core::Result<bool> Members::MemberExists(int id)
{
    auto n = m_connection.SelectValue(QStringLiteral("select count(*) as ANZ from MEMBERS where MEMBERSID = :PID"),
                                      QString(), 0, {{QStringLiteral("PID"), id}});
    if (!n)
        return n.error();
    return n->toInt() > 0;
}

// Checks in a fixed order, group codes, date columns, the two country columns, then the member
// number, and returns at the first failure, so only the first bad field is reported, with its
// column in the error's field.
core::Status Members::CheckInput(const MemberInput &input, int numberAtOpening)
{
    auto fieldError = [](const QString &column, const QString &message) {
        Error e(Error::BadInput, message);
        e.field = column;
        return core::Status(e);
    };
    const QString groups = QStringLiteral("GROUPS");
    // A query failure is reported on the GROUPS field too, with the database message.
    auto unknown = UnknownGroupPosition(input.texts.value(groups).toUpper());
    if (!unknown)
        return fieldError(groups, unknown.error().message);
    if (*unknown > 0)
        return fieldError(groups, core::Format(core::GetText(core::text::UnknownGroupCodeAt), *unknown));
    for (const QString &column : memberDateColumns())
        if (!MemberDateFromText(input.texts.value(column)))
            return fieldError(column, core::GetText(core::text::InvalidInput));
    const swim::TNationRegions &regions = swim::TNationRegions::instance();
    // NATION is looked up among nation names, ADDRESSNATION among postcode names; an empty code
    // passes both.
    for (const auto &[column, postal] : {std::pair{QStringLiteral("NATION"), false}, std::pair{QStringLiteral("ADDRESSNATION"), true}}) {
        const QString code = input.texts.value(column);
        if (!code.isEmpty() && (postal ? regions.PostcodeName(code) : regions.NationName(code)).isEmpty())
            return fieldError(column, core::GetText(core::text::UnknownCountryCode));
    }
    // The number is checked only when it differs from the one at opening, so an existing member
    // keeping its own number passes.
    if (input.number != numberAtOpening) {
        auto taken = MemberExists(input.number);
        // Three cases share the "in use" message: a number of 0 or below, a failed lookup, or a
        // member that already has the number.
        if (input.number <= 0 || !taken || *taken)
            return fieldError(QStringLiteral("MEMBERSID"), core::GetText(core::text::MemberNumberInUse));
    }
    return {};
}

// Sets AGETOTAL to 0 in every relay whose RELAYSPOS rows list the member.
core::Status Members::ResetRelayAges(int memberId)
{
    auto r = m_connection.ExecSQL(QStringLiteral("update RELAYS set AGETOTAL = 0 where RELAYSID in "
                                                 "(select RELAYSID from RELAYSPOS where MEMBERSID = :PID)"),
                                  {{QStringLiteral("PID"), memberId}});
    return r ? core::Status() : core::Status(r.error());
}

// Refuses when a result of the member or a relay the member swims in holds a record; otherwise
// lowers the group counts, clears coach references, zeroes relay ages, deletes the dependent rows
// and then the member in one transaction, and refreshes the groups and members views and drops the
// module's caches.
core::Status Members::DeleteMember(int id, core::Progress &progress)
{
    const TOxaParams p = {{QStringLiteral("PID"), id}};
    // A relay record keeps its line-up: a swimmer of it is not deleted either.
    auto records = m_connection.SelectValue(
        QStringLiteral("select (select count(*) from RECORDS where RESULTSID in (select RESULTSID from RESULTS where MEMBERSID = :PID)) + "
                       "(select count(*) from RRECORDS where RELAYSID in (select RELAYSID from RELAYSPOS where MEMBERSID = :PID))"),
        QString(), 0, p);
    if (!records)
        return records.error();
    if (records->toInt() > 0)
        return Error(Error::BadInput, core::GetText(core::text::RecordResultCannotBeDeleted));
    // GROUPS is read before anything is deleted, because UpdateGroupCounts needs the member's old
    // codes.
    auto groups = m_connection.SelectValue(QStringLiteral("select GROUPS from MEMBERS where MEMBERSID = :PID"), QString(),
                                           QString(), p);
    if (!groups)
        return groups.error();

    Transaction tx(m_connection);
    if (!tx.started())
        return tx.started();
    progress.setText(core::GetText(core::text::DeletingData));
    // An empty new list turns each of the member's codes into -1.
    if (auto st = UpdateGroupCounts(groups->toString(), QString()); !st)
        return st;
    // Order matters: SPLITS and TEAMSPOS find their rows through RESULTS, and the relay ages find
    // relays through RELAYSPOS, so each runs before the rows it depends on are deleted; MEMBERS
    // goes last.
    static const char *const statements[] = {
        "update GROUPS set COACHID = 0 where COACHID = :PID",
        "update RELAYS set AGETOTAL = 0 where RELAYSID in (select RELAYSID from RELAYSPOS where MEMBERSID = :PID)",
        "delete from SPLITS where RESULTSID in (select RESULTSID from RESULTS where MEMBERSID = :PID)",
        "delete from TEAMSPOS where RESULTSID in (select RESULTSID from RESULTS where MEMBERSID = :PID)",
        "delete from RESULTS where MEMBERSID = :PID",
        "delete from RELAYSPOS where MEMBERSID = :PID",
        "delete from JUDGES where MEMBERSID = :PID",
        "delete from MEMBERSMEETS where MEMBERSID = :PID",
        "delete from REGISTRATIONS where MEMBERSID = :PID",
        "delete from MEMBERS where MEMBERSID = :PID",
    };
    // A failed statement returns before commit, so nothing of the delete is committed.
    for (const char *sql : statements)
        if (auto r = m_connection.ExecSQL(QString::fromLatin1(sql), p); !r)
            return r.error();
    if (auto st = tx.commit(); !st)
        return st;
    // The status text is cleared only on success.
    progress.setText(QString());
    m_module.TblGroups().RefreshKeep();
    m_module.TblMembersShow().RefreshKeep();
    m_module.dropCaches();
    return {};
}

// Equal numbers change nothing; the new number must be positive and unused. renumber runs inside
// one transaction, and afterwards the groups, members and filters views are refreshed and the
// caches dropped.
core::Status Members::RenumberMember(int oldId, int newId)
{
    if (oldId == newId)
        return {};
    if (newId <= 0)
        return Error(Error::BadInput, core::GetText(core::text::InvalidInput));
    auto taken = MemberExists(newId);
    if (!taken)
        return taken.error();
    if (*taken)
        return Error(Error::BadInput, core::GetText(core::text::MemberNumberInUse));
    Transaction tx(m_connection);
    if (!tx.started())
        return tx.started();
    // renumber opens no transaction of its own; it relies on the one held here.
    if (auto st = renumber(oldId, newId); !st)
        return st;
    if (auto st = tx.commit(); !st)
        return st;
    m_module.TblGroups().RefreshKeep();
    m_module.TblMembersShow().RefreshKeep();
    m_module.TblFilters().RefreshKeep();
    m_module.dropCaches();
    return {};
}

// Moves MEMBERSID from oldId to newId in MEMBERS and the tables listed below, the coach ids in
// GROUPS and the id lists in FILTERS, then raises the member counter where needed; the caller must
// hold the transaction.
core::Status Members::renumber(int oldId, int newId)
{
    const TOxaParams p = {{QStringLiteral("PNEW"), newId}, {QStringLiteral("POLD"), oldId}};
    core::ShowStatusText(core::GetText(core::text::ChangingMemberNumber));
    static const char *const tables[] = {"MEMBERS", "RESULTS", "RELAYSPOS", "JUDGES", "MEMBERSMEETS", "REGISTRATIONS"};
    for (const char *table : tables) {
        const QString sql = QStringLiteral("update %1 set MEMBERSID = :PNEW where MEMBERSID = :POLD").arg(QLatin1String(table));
        if (auto r = m_connection.ExecSQL(sql, p); !r)
            return r.error();
    }
    if (auto r = m_connection.ExecSQL(QStringLiteral("update GROUPS set COACHID = :PNEW where COACHID = :POLD"), p); !r)
        return r.error();
    core::ShowStatusText(QString());

    // The filters keep their extra members as an id list in a text.
    auto filters = m_connection.NewQuery(QStringLiteral("select FILTERSID, MEMBERS from FILTERS where MEMBERS is not null"));
    // Ids in a filter's MEMBERS text are split like group codes and written back joined with ", ":
    // items 5, 12 and 7 with 12 renumbered to 30 become "5, 30, 7".
    if (auto st = filters->open(); !st)
        return st;
    QList<std::pair<int, QString>> changed;
    const QString oldText = QString::number(oldId);
    for (; !filters->eof(); filters->next()) {
        const QString list = filters->asString(QStringLiteral("MEMBERS"));
        QStringList ids = GroupCodes(list);
        // Filters that do not list the old id are left as they are.
        if (!ids.contains(oldText))
            continue;
        for (QString &id : ids)
            if (id == oldText)
                id = QString::number(newId);
        changed.append({filters->asInteger(QStringLiteral("FILTERSID")), ids.join(QStringLiteral(", "))});
    }
    // The updates run only after the query is closed, so FILTERS is not written while it is still
    // being read.
    filters->close();
    for (const auto &[filterId, list] : std::as_const(changed))
        if (auto r = m_connection.ExecSQL(QStringLiteral("update FILTERS set MEMBERS = :PLIST where FILTERSID = :PID"),
                                          {{QStringLiteral("PLIST"), list}, {QStringLiteral("PID"), filterId}});
            !r)
            return r.error();

    // If the counter's LASTUID is below the new number it is raised to it, so the counter never
    // hands out newId again: a counter at 250 and newId 300 set it to 300, while newId 120 leaves
    // it at 250.
    auto last = m_connection.SelectValue(QStringLiteral("select LASTUID from UIDTABLE where NAME = 'GEN_MEMBERSID'"),
                                         QString(), 0);
    if (!last)
        return last.error();
    if (last->toInt() < newId)
        return m_connection.SetCounter(QStringLiteral("GEN_MEMBERSID"), newId);
    return {};
}

namespace {

// Maps each row to a ListedPerson; PLACE and BIRTHDATE are read only when the statement selects
// them, so Family (both columns) and SameLastName (PLACE only) share this helper.
core::Result<QList<ListedPerson>> names(TOxaADOConnection &c, const QString &sql, const TOxaParams &params)
{
    auto q = c.NewQuery(sql);
    q->setParams(params);
    if (auto st = q->open(); !st)
        return st.error();
    QList<ListedPerson> list;
    for (; !q->eof(); q->next()) {
        ListedPerson n;
        n.id = q->asInteger(QStringLiteral("MEMBERSID"));
        n.firstName = q->asString(QStringLiteral("FIRSTNAME"));
        n.lastName = q->asString(QStringLiteral("LASTNAME"));
        if (q->fieldIndex(QStringLiteral("PLACE")) >= 0)
            n.place = q->asString(QStringLiteral("PLACE"));
        if (q->fieldIndex(QStringLiteral("BIRTHDATE")) >= 0)
            n.birthDate = q->asDateTime(QStringLiteral("BIRTHDATE"));
        list.append(n);
    }
    return list;
}

// An empty field of the family matches an empty or missing value.
QString sameOrEmpty(const QString &field, const QString &param, const QString &value)
{
    // An empty value gives a condition without a parameter: ("ZIP", "PZIP", "") yields "(ZIP = ''
    // or ZIP is null)", and a value yields "ZIP = :PZIP". The value itself is never put into the
    // text.
    return value.isEmpty() ? QStringLiteral("(%1 = '' or %1 is null)").arg(field)
                           : QStringLiteral("%1 = :%2").arg(field, param);
}

} // namespace

// The people with the same zip, street and last name, ordered by first name; a parameter is added
// only for a non-empty value, matching the placeholders sameOrEmpty put into the statement.
core::Result<QList<ListedPerson>> Members::Family(const QString &zip, const QString &street, const QString &lastName)
{
    const QString sql = QStringLiteral("select MEMBERSID, FIRSTNAME, LASTNAME, PLACE, BIRTHDATE from MEMBERS where ") +
                        sameOrEmpty(QStringLiteral("ZIP"), QStringLiteral("PZIP"), zip) + QStringLiteral(" and ") +
                        sameOrEmpty(QStringLiteral("STREET"), QStringLiteral("PSTREET"), street) +
                        QStringLiteral(" and ") +
                        sameOrEmpty(QStringLiteral("LASTNAME"), QStringLiteral("PLASTNAME"), lastName) +
                        QStringLiteral(" order by FIRSTNAME");
    TOxaParams params;
    if (!zip.isEmpty())
        params.append({QStringLiteral("PZIP"), zip});
    if (!street.isEmpty())
        params.append({QStringLiteral("PSTREET"), street});
    if (!lastName.isEmpty())
        params.append({QStringLiteral("PLASTNAME"), lastName});
    return names(m_connection, sql, params);
}

// A heading, an empty line, then one line per person indented by 10 blanks: first name, last name
// (in capitals when upperCaseNames is true) and, when the birth date is set and after 1900, ",  "
// and the year. Lines end with CR LF.
QString Members::FamilyText(const QList<ListedPerson> &family, bool upperCaseNames)
{
    QString text = core::GetText(core::text::PersonsAtAddress) + QStringLiteral("\r\n");
    for (const ListedPerson &m : family) {
        QString name = QString(m.firstName + u' ' + (upperCaseNames ? m.lastName.toUpper() : m.lastName));
        text += QStringLiteral("\r\n") + core::Blanks(10) + name;
        if (m.birthDate.isSet() && m.birthDate.date().year() > 1900)
            text += QStringLiteral(",  ") + QString::number(m.birthDate.date().year());
    }
    return text;
}

// Exact last-name matches without the person exceptId, usually the member being edited.
core::Result<QList<ListedPerson>> Members::SameLastName(const QString &lastName, int exceptId)
{
    auto list = names(m_connection,
                      QStringLiteral("select MEMBERSID, FIRSTNAME, LASTNAME, PLACE from MEMBERS where LASTNAME = :PLASTNAME"),
                      {{QStringLiteral("PLASTNAME"), lastName}});
    if (!list)
        return list;
    QList<ListedPerson> others;
    for (const ListedPerson &n : std::as_const(*list))
        if (n.id != exceptId)
            others.append(n);
    return others;
}

// An empty list when no member has the id, else one value per addressCopyFields entry in its
// order.
core::Result<QStringList> Members::AddressFields(int memberId)
{
    auto q = m_connection.NewQuery(QStringLiteral("select * from MEMBERS where MEMBERSID = :PID"));
    q->setParam(QStringLiteral("PID"), memberId);
    if (auto st = q->open(); !st)
        return st.error();
    QStringList values;
    if (q->eof())
        return values;
    for (const QString &f : addressCopyFields())
        values << q->asString(f);
    return values;
}

} // namespace zirmel::db
