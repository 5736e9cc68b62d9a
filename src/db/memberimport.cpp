// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/memberimport.h"

#include "core/datevalue.h"
#include "core/textcodec.h"
#include "db/clubrules.h"
#include "db/dmoclub.h"
#include "db/infos.h"
#include "db/membertexts.h"
#include "db/schema.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>

namespace zirmel::db {

using core::Error;

CsvText ParseCsv(const QString &text, QChar separator)
{
    CsvText out;
    CsvRow row;
    QString field;
    // Counts physical lines from 1, so a quoted field with a line break inside moves the count on,
    // and each row records the line it starts on.
    int line = 1;
    row.line = 1;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool atFieldStart = true;
    // Passes over the line break at i (CR LF, LF or a lone CR).
    auto passLineBreak = [&] {
        if (text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        ++i;
        ++line;
    };
    auto endField = [&] {
        row.fields << field;
        field.clear();
        atFieldStart = true;
    };
    // Sets the next row's line after the break was passed, so it names the line that row really
    // starts on.
    auto endRow = [&] {
        endField();
        // A line with nothing on it is no row.
        if (!(row.fields.size() == 1 && row.fields.first().isEmpty()))
            out.rows.append(row);
        row = CsvRow();
        row.line = line;
    };
    // faultField is the number of fields already ended in the current row, which is the 0-based
    // place of the faulty field. The faulty row itself is not appended.
    auto fault = [&](int startLine, const QString &message) {
        out.fault = message;
        out.faultLine = startLine;
        out.faultField = int(row.fields.size());
        return out;
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (atFieldStart && c == u'"') {
            const int startLine = line;
            bool closed = false;
            ++i;
            while (i < n) {
                const QChar q = text.at(i);
                if (q == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                // A CR LF, LF or lone CR inside quotes all become one LF in the field, while the
                // line count still moves on.
                if (q == u'\r' || q == u'\n') {
                    passLineBreak();
                    field += u'\n';
                    continue;
                }
                field += q;
                ++i;
            }
            if (!closed)
                return fault(startLine, QStringLiteral("The quote that opens the field is never closed."));
            // The separator test comes first so that a space or tab used as separator is not
            // skipped as padding.
            while (i < n && text.at(i) != separator && (text.at(i) == u' ' || text.at(i) == u'\t'))
                ++i;
            // Only a separator, a line break or the end of the text may follow the closing quote.
            if (i < n && text.at(i) != separator && text.at(i) != u'\r' && text.at(i) != u'\n') {
                const QString hint = QStringLiteral("(a quote inside a quoted field is written twice)");
                return fault(startLine, line == startLine
                                            ? QStringLiteral("Text follows the closing quote of the field %1.").arg(hint)
                                            : QStringLiteral("The quoted field runs to line %1, and text follows its "
                                                             "closing quote %2.")
                                                  .arg(line)
                                                  .arg(hint));
            }
            // Marks the field as started even when the quotes held nothing, so a text ending in ""
            // still ends its last row with an empty field.
            atFieldStart = false;
            continue;
        }
        if (c == separator) {
            endField();
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            passLineBreak();
            endRow();
        } else {
            field += c;
            atFieldStart = false;
            ++i;
        }
    }
    // Ends a last row that has no line break after it. After a final line break the row is fresh
    // and empty, so no extra row is added.
    if (!atFieldStart || !field.isEmpty() || !row.fields.isEmpty())
        endRow();
    return out;
}

namespace {

// Gives a BadInput error that carries the file, the line and the field or column the fault is in.
Error rowError(const QString &fileName, int line, const QString &field, const QString &message)
{
    Error e(Error::BadInput, message);
    e.at(fileName, line);
    e.field = field;
    return e;
}

// A value as a message shows it: long ones cut, so that a huge field makes no huge message.
QString shown(const QString &value)
{
    // A 50-character value is shown as its first 40 characters followed by "...".
    constexpr int most = 40;
    return value.size() > most ? value.left(most) + QStringLiteral("...") : value;
}

// The range a number field of the given type holds.
std::pair<qint64, qint64> numberRange(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt:
        return {-32768, 32767};
    case FieldType::Byte:
        return {0, 255};
    default:
        // Integer, and any other type reaching here, gets the 32-bit signed range.
        return {-2147483647LL - 1, 2147483647};
    }
}

// Accepts only the two forms. "3.7.2001" becomes QDate(2001, 7, 3), while "2001-02-30" matches but
// gives an invalid date. Text that matches neither leaves d null, which is not valid. Dates on or
// before core::dateValueEpoch() are refused as well.
std::optional<QDate> parseDate(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    QDate d;
    if (auto m = iso.match(text); m.hasMatch())
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    else if (auto n = dotted.match(text); n.hasMatch())
        d = QDate(n.captured(3).toInt(), n.captured(2).toInt(), n.captured(1).toInt());
    if (!d.isValid() || d <= core::dateValueEpoch())
        return std::nullopt;
    return d;
}

// Compares after trimming and lower-casing, so " YES " counts as true. Any other text, including
// an empty one, gives no value.
std::optional<bool> parseFlag(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"1" || t == u"true" || t == u"yes" || t == u"ja" || t == u"x" || t == u"y" || t == u"j")
        return true;
    if (t == u"0" || t == u"false" || t == u"no" || t == u"nein" || t == u"n")
        return false;
    return std::nullopt;
}

} // namespace

// Decodes, splits and maps the header, loads the clubs, roles and groups, then checks and inserts
// one row at a time. Group counts and the member counter are written after the last row, then the
// commit, then the module's tables are refreshed.
core::Result<MemberImportSummary> ImportMembersCsv(TDmoClub &module, const QByteArray &bytes, const QString &fileName,
                                                    core::Progress &progress)
{
    auto decoded = core::decodeUtf8OrWindows1252Strictly(bytes);
    if (!decoded) {
        Error e = decoded.error();
        e.file = fileName;
        return e;
    }
    const QString &text = *decoded;
    // The header line runs up to the first LF. A CR before it stays in the text but does not
    // change the separator count.
    const qsizetype firstBreak = text.indexOf(u'\n');
    const QString header = text.left(firstBreak < 0 ? text.size() : firstBreak);
    // More semicolons than commas in that line picks ';'; otherwise ',' is used. A header with
    // neither, such as a single column, is read with commas.
    const QChar separator = header.count(u';') > header.count(u',') ? u';' : u',';
    const CsvText csv = ParseCsv(text, separator);
    const QList<CsvRow> &rows = csv.rows;
    if (!csv.fault.isEmpty()) {
        // The rows before the fault are whole, so the header names the faulty field's column.
        const QString column = rows.isEmpty() ? QString() : rows.first().fields.value(csv.faultField).trimmed().toUpper();
        return rowError(fileName, csv.faultLine,
                        column.isEmpty() ? QStringLiteral("field %1").arg(csv.faultField + 1) : shown(column), csv.fault);
    }
    // An empty text, or one holding only line breaks, gives no rows.
    if (rows.isEmpty())
        return rowError(fileName, 1, QString(), QStringLiteral("The file has no header row."));

    // The columns: MEMBERS fields, and CLUB for the club's code.
    const TableDef *members = schemaTable(QStringLiteral("MEMBERS"));
    // Kept in step with names; the entry is nullptr only for CLUB, which is not a MEMBERS column.
    QList<const ColumnDef *> columns;
    QStringList names;
    // Spreadsheets may add empty cells after the last column, in the header as in the rows.
    QStringList headerCells = rows.first().fields;
    // After trimming, names.size() is the number of fields every data row must reach.
    while (!headerCells.isEmpty() && headerCells.last().trimmed().isEmpty())
        headerCells.removeLast();
    for (const QString &raw : std::as_const(headerCells)) {
        const QString name = raw.trimmed().toUpper();
        // Header names are matched trimmed and upper-cased, so "lastname " finds LASTNAME.
        // BIRTHDAYINYEAR and NOTES are refused like unknown names; BIRTHDAYINYEAR is computed from
        // BIRTHDATE for each row.
        const ColumnDef *column = name == u"CLUB" ? nullptr : members->column(name);
        if (name != u"CLUB" && (!column || name == u"BIRTHDAYINYEAR" || name == u"NOTES"))
            return rowError(fileName, rows.first().line, shown(raw),
                            QStringLiteral("Unknown column \"%1\".").arg(shown(raw)));
        // The test runs on normalised names, so "Lastname" and "LASTNAME" clash.
        if (names.contains(name))
            return rowError(fileName, rows.first().line, raw, QStringLiteral("The column \"%1\" is there twice.").arg(raw));
        columns << column;
        names << name;
    }
    // Both would write CLUBSID1, because CLUB is stored as CLUBSID1 in the insert.
    if (names.contains(QStringLiteral("CLUB")) && names.contains(QStringLiteral("CLUBSID1")))
        return rowError(fileName, rows.first().line, QStringLiteral("CLUB"),
                        QStringLiteral("CLUB and CLUBSID1 name the same field."));
    for (const char *needed : {"LASTNAME", "FIRSTNAME"})
        if (!names.contains(QString::fromLatin1(needed)))
            return rowError(fileName, rows.first().line, QString::fromLatin1(needed),
                            QStringLiteral("The column %1 is missing.").arg(QLatin1String(needed)));

    TOxaADOConnection &c = module.connection();
    // Every database write below comes after this point, and only the commit near the end finishes
    // the transaction.
    Transaction tx(c);
    if (!tx.started())
        return tx.started().error();
    MemberImportSummary summary;
    // Grows while rows run: a CLUB code that is missing gets a new club here, and later rows with
    // the same code reuse it.
    QHash<QString, int> clubs;      // upper-case code -> id
    {
        auto q = c.NewQuery(QStringLiteral("select CLUBSID, CODE from CLUBS"));
        if (auto st = q->open(); !st)
            return st.error();
        for (; !q->eof(); q->next())
            clubs.insert(q->asString(QStringLiteral("CODE")).trimmed().toUpper(), q->asInteger(QStringLiteral("CLUBSID")));
    }
    // Numbers a file may give for CLUBSID1 and ROLESID1..3 (0 is none).
    QSet<int> clubIds(clubs.cbegin(), clubs.cend());
    QSet<int> roleIds;
    {
        auto q = c.NewQuery(QStringLiteral("select ROLESID from ROLES"));
        if (auto st = q->open(); !st)
            return st.error();
        for (; !q->eof(); q->next())
            roleIds.insert(q->asInteger(QStringLiteral("ROLESID")));
    }
    // Widths of what the CLUB and GROUPS columns create (0: none).
    const int clubCodeWidth = fieldWidth(QStringLiteral("CLUBS"), QStringLiteral("CODE"));
    const int clubNameWidth = fieldWidth(QStringLiteral("CLUBS"), QStringLiteral("NAME"));
    const int groupCodeWidth = fieldWidth(QStringLiteral("GROUPS"), QStringLiteral("GROUPSID"));
    // Holds every existing group code, starting at 0, and counts how many imported members name
    // each code. New groups join with 0 before their first count.
    QHash<QString, int> groupCounts;
    {
        auto q = c.NewQuery(QStringLiteral("select GROUPSID from GROUPS"));
        if (auto st = q->open(); !st)
            return st.error();
        for (; !q->eof(); q->next())
            groupCounts.insert(q->asString(QStringLiteral("GROUPSID")), 0);
    }
    auto lastSort = c.SelectValue(QStringLiteral("select max(SORTCODE) from GROUPS"), QString(), 0);
    if (!lastSort)
        return lastSort.error();
    // New groups get the sort codes after this one, counting up.
    int sortCode = lastSort->toInt();

    // Header "LASTNAME;FIRSTNAME;CLUB" gives MEMBERSID, BIRTHDAYINYEAR, LASTNAME, FIRSTNAME,
    // CLUBSID1, ACTIVE, SEX, FEEPAYED. MEMBERSID is skipped in the loop because it is already
    // first.
    QStringList insertFields = {QStringLiteral("MEMBERSID"), QStringLiteral("BIRTHDAYINYEAR")};
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names.at(i) != u"MEMBERSID")
            insertFields << (names.at(i) == u"CLUB" ? QStringLiteral("CLUBSID1") : names.at(i));
    for (const char *defaulted : {"ACTIVE", "SEX", "FEEPAYED"})
        if (!insertFields.contains(QString::fromLatin1(defaulted)))
            insertFields << QString::fromLatin1(defaulted);
    // One insert serves every row; its parameters are the field names with a P in front.
    auto insert = c.NewInsert(QStringLiteral("MEMBERS"), insertFields.join(u','));
    auto exists = c.NewQuery(QStringLiteral("select count(*) from MEMBERS where MEMBERSID = :PID"));
    // The largest member number inserted, handed to the counter after the last row; it stays 0
    // when the file has no data rows.
    int highest = 0;

    // Leaves out the header row.
    const qsizetype total = rows.size() - 1;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        if (progress.cancelled())
            return Error(Error::Cancelled, QStringLiteral("Cancelled."));
        if (r % 100 == 0)
            progress.setValue(r, total);
        const CsvRow &row = rows.at(r);
        // names.at(row.fields.size()) is the first column the row lacks. A header of 5 columns and
        // a row of 3 fields points at the fourth column.
        if (row.fields.size() < names.size())
            return rowError(fileName, row.line, names.at(row.fields.size()),
                            QStringLiteral("The row has %1 fields where the header has %2: this one is missing.")
                                .arg(row.fields.size())
                                .arg(names.size()));
        // Empty cells after the last column are passed over; a value without a column is a fault.
        for (qsizetype i = names.size(); i < row.fields.size(); ++i)
            if (!row.fields.at(i).trimmed().isEmpty())
                return rowError(fileName, row.line, QStringLiteral("field %1").arg(i + 1),
                                QStringLiteral("The row has more fields than the header: \"%1\" has no column.")
                                    .arg(shown(row.fields.at(i).trimmed())));
        // Rebuilt for every row with each field null, so a cell left empty writes null instead of
        // the previous row's value.
        TOxaParams params;
        QVariant id;
        core::DateValue birth;
        for (const QString &f : insertFields)
            params.append({u'P' + f, QVariant()});
        // Searches by parameter name. A field that is not in insertFields is passed over without
        // notice.
        auto set = [&params](const QString &field, const QVariant &v) {
            for (auto &p : params)
                if (p.first == u'P' + field)
                    p.second = v;
        };
        set(QStringLiteral("ACTIVE"), true);
        set(QStringLiteral("SEX"), 0);
        set(QStringLiteral("FEEPAYED"), false);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString &name = names.at(i);
            // Checked on the untrimmed field, before any other test.
            if (row.fields.at(i).contains(QChar(0)))
                return rowError(fileName, row.line, name, QStringLiteral("The field holds a NUL character."));
            const QString value = row.fields.at(i).trimmed();
            const ColumnDef *column = columns.at(i);
            auto bad = [&](const QString &what) {
                return rowError(fileName, row.line, name, QStringLiteral("%1: \"%2\"").arg(what, shown(value)));
            };
            auto tooWide = [&](int width) {
                return rowError(fileName, row.line, name,
                                QStringLiteral("The text has %1 characters; the field holds at most %2: \"%3\"")
                                    .arg(value.size())
                                    .arg(width)
                                    .arg(shown(value)));
            };
            // An empty cell stores 0, meaning no club.
            if (name == u"CLUB") {
                if (value.isEmpty()) {
                    set(QStringLiteral("CLUBSID1"), 0);
                    continue;
                }
                // The same text becomes both the code and the name of a new club, so it must fit
                // both widths.
                for (const int width : {clubCodeWidth, clubNameWidth})
                    if (width > 0 && value.size() > width)
                        return tooWide(width);
                // Codes are compared upper-cased. "Sc Nord" creates a club with code "SC NORD" and
                // name "Sc Nord", and a later "sc nord" finds it.
                const QString code = value.toUpper();
                if (!clubs.contains(code)) {
                    auto newId = c.NextId(QStringLiteral("GEN_CLUBSID"));
                    if (!newId)
                        return newId.error();
                    if (auto e = c.ExecSQL(QStringLiteral("insert into CLUBS (CLUBSID, CODE, NAME) values (:PID, :PCODE, :PNAME)"),
                                           {{QStringLiteral("PID"), *newId}, {QStringLiteral("PCODE"), code},
                                            {QStringLiteral("PNAME"), value}});
                        !e)
                        return e.error();
                    clubs.insert(code, *newId);
                    ++summary.clubs;
                }
                set(QStringLiteral("CLUBSID1"), clubs.value(code));
                continue;
            }
            // With the cell empty, id stays null and a number is drawn from the counter after the
            // columns are read.
            if (name == u"MEMBERSID") {
                if (value.isEmpty())
                    continue;
                // The counter must always be able to give the number after the highest one.
                bool ok = false;
                const qint64 n = value.toLongLong(&ok);
                if (!ok || n < 1 || n > 2147483646)
                    return bad(QStringLiteral("Not a member number from 1 to 2147483646"));
                id = int(n);
                continue;
            }
            // Matched upper-cased: empty, M or 0 gives 0; F, W or 1 gives 1.
            if (name == u"SEX") {
                const QString s = value.toUpper();
                if (s.isEmpty() || s == u"M" || s == u"0")
                    set(name, 0);
                else if (s == u"F" || s == u"W" || s == u"1")
                    set(name, 1);
                else
                    return bad(QStringLiteral("Not a sex (M/F or 0/1)"));
                continue;
            }
            // column is non-null here because GROUPS is a MEMBERS column. The width test covers
            // the whole text before it is split into codes.
            if (name == u"GROUPS") {
                if (value.size() > column->size)
                    return tooWide(column->size);
                const QString groups = value.toUpper();
                for (const QString &code : GroupCodes(groups)) {
                    if (!groupCounts.contains(code)) {
                        if (!IsValidGroupCode(code))
                            return bad(QStringLiteral("Not a group code"));
                        if (groupCodeWidth > 0 && code.size() > groupCodeWidth)
                            return bad(QStringLiteral("A group code has at most %1 characters").arg(groupCodeWidth));
                        // A new group gets its code as both key and name, the next sort code and a
                        // member count of 0. The imported members are added to the counts after
                        // the last row.
                        if (auto e = c.ExecSQL(QStringLiteral("insert into GROUPS (GROUPSID, NAME, SORTCODE, MEMBERCOUNT) "
                                                              "values (:PCODE, :PCODE, :PSORT, 0)"),
                                               {{QStringLiteral("PCODE"), code}, {QStringLiteral("PSORT"), ++sortCode}});
                            !e)
                            return e.error();
                        groupCounts.insert(code, 0);
                        ++summary.groups;
                    }
                    ++groupCounts[code];
                }
                set(name, groups.isEmpty() ? QVariant() : QVariant(groups));
                continue;
            }
            // column is non-null here: CLUB, the only column without a definition, has already
            // continued.
            switch (column->type) {
            case FieldType::DateTime: {
                if (value.isEmpty())
                    break;
                const auto d = parseDate(value);
                if (!d)
                    return bad(QStringLiteral("Not a date (YYYY-MM-DD or D.M.YYYY)"));
                set(name, core::DateValue::fromDate(*d).days());
                if (name == u"BIRTHDATE")
                    birth = core::DateValue::fromDate(*d);
                break;
            }
            case FieldType::Boolean: {
                if (value.isEmpty())
                    break;
                const auto b = parseFlag(value);
                if (!b)
                    return bad(QStringLiteral("Not yes or no"));
                set(name, *b);
                break;
            }
            case FieldType::Integer: case FieldType::SmallInt: case FieldType::Byte: {
                if (value.isEmpty())
                    break;
                bool ok = false;
                const qint64 n = value.toLongLong(&ok);
                if (!ok)
                    return bad(QStringLiteral("Not a number"));
                // "300" in a Byte column fails here with "Not a number from 0 to 255".
                const auto [lowest, highestValue] = numberRange(column->type);
                if (n < lowest || n > highestValue)
                    return bad(QStringLiteral("Not a number from %1 to %2").arg(lowest).arg(highestValue));
                // 0 means none and is not looked up. The ROLESID test covers every column whose
                // name starts with ROLESID.
                if (n != 0 && name == u"CLUBSID1" && !clubIds.contains(int(n)))
                    return rowError(fileName, row.line, name, QStringLiteral("There is no club with the number %1.").arg(n));
                if (n != 0 && name.startsWith(u"ROLESID") && !roleIds.contains(int(n)))
                    return rowError(fileName, row.line, name, QStringLiteral("There is no role with the number %1.").arg(n));
                set(name, int(n));
                break;
            }
            default:
                // A size of 0 means no width is checked. An empty text leaves the field null.
                if (column->size > 0 && value.size() > column->size)
                    return tooWide(column->size);
                if (!value.isEmpty())
                    set(name, value);
                break;
            }
        }
        // Reuses one count query and closes it after each read so it can be opened again with a
        // new number.
        auto numberTaken = [&exists](const QVariant &number) -> core::Result<bool> {
            exists->setParam(QStringLiteral("PID"), number);
            if (auto st = exists->open(); !st)
                return st.error();
            const bool taken = exists->value(0).toInt() > 0;
            exists->close();
            return taken;
        };
        // Example: an earlier row gave 500 and the counter now hands out 500. That number was
        // already inserted in this transaction, so the loop draws 501.
        if (id.isNull()) {
            // A number given further up the file may lie above the counter: the counter's
            // numbers that are in use are passed over.
            for (;;) {
                auto next = c.NextId(QStringLiteral("GEN_MEMBERSID"));
                if (!next)
                    return next.error();
                id = *next;
                auto taken = numberTaken(id);
                if (!taken)
                    return taken.error();
                if (!*taken)
                    break;
            }
        } else {
            auto taken = numberTaken(id);
            if (!taken)
                return taken.error();
            if (*taken)
                return rowError(fileName, row.line, QStringLiteral("MEMBERSID"),
                                QStringLiteral("The member number %1 is taken.").arg(id.toInt()));
        }
        // Drawn numbers are counted as well as given ones.
        highest = std::max(highest, id.toInt());
        set(QStringLiteral("MEMBERSID"), id);
        set(QStringLiteral("BIRTHDAYINYEAR"), BirthdayInYear(birth));
        insert->setParams(params);
        if (auto e = insert->execSQL(); !e)
            return rowError(fileName, row.line, QString(), e.error().message);
        ++summary.members;
    }
    // Written once for all rows instead of once per member; only codes that gained members are
    // updated, and coalesce makes a null count start from 0.
    for (auto it = groupCounts.cbegin(); it != groupCounts.cend(); ++it)
        if (it.value() > 0)
            if (auto e = c.ExecSQL(QStringLiteral("update GROUPS set MEMBERCOUNT = coalesce(MEMBERCOUNT, 0) + :PN "
                                                  "where GROUPSID = :PCODE"),
                                   {{QStringLiteral("PN"), it.value()}, {QStringLiteral("PCODE"), it.key()}});
                !e)
                return e.error();
    if (auto st = c.RaiseCounter(QStringLiteral("GEN_MEMBERSID"), highest); !st)
        return st.error();
    // Everything is committed here; only after it are the module's tables refreshed and its caches
    // dropped.
    if (auto st = tx.commit(); !st)
        return st.error();
    progress.setValue(total, total);
    // Reloads the club, group and member display tables so they show the added rows.
    for (TOxaADOTable *t : {&module.TblClubs(), &module.TblGroups(), &module.TblMembersShow()})
        t->RefreshKeep();
    module.dropCaches();
    return summary;
}

} // namespace zirmel::db
