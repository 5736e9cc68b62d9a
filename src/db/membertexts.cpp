// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/membertexts.h"

#include "core/tokens.h"
#include "db/dataset.h"
#include "swim/nationregions.h"

namespace zirmel::db {

namespace {

// Memo texts and address blocks use this separator; memoLines turns it into "\n" before splitting,
// so stored CR LF counts as one line break.
const QString crlf = QStringLiteral("\r\n");

// Reads each address field by column name and leaves it empty when the row's dataset lacks that
// column, so rows from narrower queries still give an address. Row must offer dataset() and
// asString().
template <typename Row>
MemberAddress addressOf(const Row &row)
{
    auto text = [&row](const char *name) {
        const QString field = QString::fromLatin1(name);
        return row.dataset().hasField(field) ? row.asString(field) : QString();
    };
    MemberAddress a;
    a.title = text("TITLE");
    a.lastName = text("LASTNAME");
    a.firstName = text("FIRSTNAME");
    a.street = text("STREET");
    a.street2 = text("STREET2");
    a.zip = text("ZIP");
    a.place = text("PLACE");
    a.state = text("STATE");
    a.addressNation = text("ADDRESSNATION");
    return a;
}

// A dataset answers for itself; the template above asks rows for their dataset.
struct DataSetRow
{
    // Held by reference, so the wrapper must not outlive the dataset it is made from;
    // MemberAddress::from uses it only within the call.
    const DataSet &ds;
    const DataSet &dataset() const { return ds; }
    QString asString(const QString &name) const { return ds.asString(name); }
};

// Lines as a memo holds them: a line break at the very end starts no further line.
QStringList memoLines(const QString &text)
{
    // An empty text gives no lines at all, not one empty line.
    if (text.isEmpty())
        return {};
    QString t = text;
    // CR LF is replaced first so it stays one break rather than two. Example: "a\r\nb\r" becomes
    // "a\nb\n", splits to ["a","b",""], and the trailing empty part is dropped, giving ["a","b"].
    t.replace(crlf, QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    QStringList lines = t.split(u'\n');
    if (t.endsWith(u'\n'))
        lines.removeLast();
    return lines;
}

} // namespace

MemberAddress MemberAddress::from(const DataSet &row)
{
    return addressOf(DataSetRow{row});
}

MemberAddress MemberAddress::from(const DataRow &row)
{
    return addressOf(row);
}

// The nation is trimmed and upper-cased before the comparison. Example: US, "NY", "10001",
// "Albany" gives "Albany, NY 10001"; with an empty state the inner trim leaves "10001", so
// "Albany, 10001". Elsewhere an empty zip gives just "Albany".
QString PostalLine(const QString &addressNation, const QString &state, const QString &zip, const QString &place)
{
    const QString nation = addressNation.trimmed().toUpper();
    if (nation == u"US" || nation == u"CA" || nation == u"AU")
        return core::JoinNonEmpty(place, QString(state + u' ' + zip).trimmed(), QStringLiteral(", "));
    if (nation == u"UK")
        return core::JoinNonEmpty(place, zip, QStringLiteral(", "));
    return QString(zip + u' ' + place).trimmed();
}

QString PostalLine(const MemberAddress &a)
{
    return PostalLine(a.addressNation, a.state, a.zip, a.place);
}

// The last line is always appended, even when empty; the final trim removes the CR LF before it,
// so an address without region or country ends at the postal line.
QString AddressBlock(const MemberAddress &a, bool withName, const QString &defaultCountry, bool upperCaseNames)
{
    QStringList lines;
    if (withName) {
        if (!a.title.isEmpty())
            lines << a.title;
        lines << FullName(a.lastName, a.firstName, upperCaseNames);
    }
    if (!a.street2.isEmpty())
        lines << a.street2;
    if (!a.street.isEmpty())
        lines << a.street;
    lines << PostalLine(a);
    QString last;
    swim::TNationRegions &regions = swim::TNationRegions::instance();
    // The region name is looked up under "GBR" and cleared when it repeats the place, so the place
    // is not printed twice.
    if (a.addressNation.compare(u"UK", Qt::CaseInsensitive) == 0) {
        last = regions.StateName(a.state, QStringLiteral("GBR")).trimmed();
        if (last == a.place)
            last.clear();
    }
    // An empty address nation adds no country name; the comparison with defaultCountry ignores
    // case.
    if (!a.addressNation.isEmpty() && a.addressNation.compare(defaultCountry, Qt::CaseInsensitive) != 0)
        last = core::JoinNonEmpty(last, regions.PostcodeName(a.addressNation).trimmed(), QStringLiteral(", "));
    lines << last;
    return lines.join(crlf).trimmed();
}

// Tokens are numbered from 1, so the loop runs from 1 to the count inclusive.
QStringList GroupCodes(const QString &groups)
{
    QStringList codes;
    const int n = core::TokenCount(groups, core::commonSeparators);
    for (int i = 1; i <= n; ++i)
        codes << core::GetToken(groups, core::commonSeparators, i);
    return codes;
}

// Leading empty lines are dropped so that they do not open an unnamed category. Example:
// "@Health\r\nasthma\r\n\r\n@Misc\r\n" gives lines ["@Health","asthma","","@Misc"], then Health
// "asthma" and Misc with empty text.
QList<NoteCategory> ReadNotes(const QString &notes)
{
    QStringList lines = memoLines(notes);
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    QList<NoteCategory> categories;
    QList<QStringList> texts;
    for (const QString &line : std::as_const(lines)) {
        if (line.startsWith(u'@')) {
            categories.append({line.mid(1), QString()});
            texts.append(QStringList());
            continue;
        }
        // Lines before any "@" line go into a category with an empty name.
        if (categories.isEmpty()) {
            categories.append({QString(), QString()});
            texts.append(QStringList());
        }
        texts.last() << line;
    }
    for (qsizetype i = 0; i < categories.size(); ++i) {
        QStringList &t = texts[i];
        // The stored form ends each category with one empty line of its own.
        if (!t.isEmpty() && t.last().isEmpty())
            t.removeLast();
        categories[i].text = t.join(crlf);
    }
    if (categories.isEmpty())
        categories.append({QString(), QString()});
    return categories;
}

// Each category, unnamed ones included, is written as "@name", its lines, and one empty line,
// which is the form ReadNotes strips back. Names and texts of only blanks count as empty.
QVariant StoreNotes(const QList<NoteCategory> &categories)
{
    QString stored;
    bool allEmpty = true;
    for (const NoteCategory &c : categories) {
        stored += u'@' + c.name + crlf;
        for (const QString &line : memoLines(c.text))
            stored += line + crlf;
        stored += crlf;
        if (!c.name.trimmed().isEmpty() || !c.text.trimmed().isEmpty())
            allEmpty = false;
    }
    if (allEmpty)
        return QVariant();
    return stored;
}

// MEMBERSID, BIRTHDATE and SEX are read without a hasField check, so the row must have them; the
// other columns may be missing and then stay empty.
TMemberInfo MemberInfoOf(const DataSet &row, const QString &clubField, bool upperCaseNames, bool htmlLink)
{
    auto text = [&row](const char *name) {
        const QString field = QString::fromLatin1(name);
        return row.hasField(field) ? row.asString(field) : QString();
    };
    TMemberInfo info;
    info.id = row.asInteger(QStringLiteral("MEMBERSID"));
    info.firstName = text("FIRSTNAME");
    info.lastName = text("LASTNAME");
    info.displayName = FullName(info.lastName, info.firstName, upperCaseNames, text("WEBSITE"), htmlLink);
    info.birthDate = row.asDateTime(QStringLiteral("BIRTHDATE"));
    info.sex = row.asInteger(QStringLiteral("SEX"));
    // Without the club field the club id is 0.
    info.clubId = row.hasField(clubField) ? row.asInteger(clubField) : 0;
    info.nation = text("NATION");
    info.registrationId = text("REGISTRATIONID");
    info.registrationValid = row.hasField(QStringLiteral("REGVALIDDATE"))
                                 ? row.asDateTime(QStringLiteral("REGVALIDDATE"))
                                 : core::DateValue();
    return info;
}

} // namespace zirmel::db
