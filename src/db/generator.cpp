// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "db/generator.h"

#include "core/datevalue.h"
#include "db/clubdatabase.h"
#include "db/infos.h"
#include "db/oxaadoconnection.h"
#include "db/schema.h"
#include "db/upgrade.h"
#include "swim/style.h"
#include "swim/swimcodes.h"
#include "swim/swimtime.h"

#include <QDate>
#include <QFile>

#include <cmath>
#include <random>

namespace zirmel::db {

using core::Error;

namespace {

// Our own mapping of the generator's numbers, so that one seed gives one database with every
// standard library.
class Random
{
public:
    // The engine is seeded once from the options, so every later call depends on how many numbers
    // were drawn before it. Adding, removing or reordering any m_rnd call in the Writer changes
    // the whole database that a given seed produces.
    explicit Random(quint32 seed) : m_engine(seed) {}
    // 0 .. n-1
    int below(int n) { return n <= 1 ? 0 : int(m_engine() % quint32(n)); }
    // Both ends are included. For example, between(7, 22) draws below(16), which is 0..15, and
    // adds 7 to give 7..22.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // std::mt19937 yields values from 0 to 2^32 - 1, so dividing by 2^32 gives a number in [0, 1)
    // that never reaches 1.
    double unit() { return double(m_engine()) / 4294967296.0; }
    // p = 0.75 is true for about three draws in four. p = 0 is never true and p = 1 is always
    // true, because unit() stays below 1.
    bool chance(double p) { return unit() < p; }
    // N is deduced from the array type, so pick only takes real arrays and never pointers. An
    // element of a two-dimensional table such as places comes back as a row of two strings.
    template <typename T, size_t N>
    const T &pick(const T (&items)[N]) { return items[below(int(N))]; }

private:
    // std::mt19937 gives the same sequence for the same seed on every conforming standard library.
    // The mapping to ranges is done by hand here, not with the library's distributions.
    std::mt19937 m_engine;
};

// The surnames include apostrophes, hyphens and letters outside ASCII. Like all of these tables,
// they are read with QString::fromUtf8 where they are used.
const char *const lastNames[] = {
    "Müller", "Meier", "Schmid", "Keller", "Weber", "Huber", "Schneider", "Meyer", "Steiner", "Fischer",
    "Gerber", "Brunner", "Baumann", "Frei", "Zimmermann", "Moser", "Widmer", "Wyss", "Graf", "Roth",
    "Bürgi", "Schürch", "Lüthi", "Näf", "Blöchlinger", "Künzli", "Zürcher", "Häfliger", "Jäggi", "Schönenberger",
    "O'Neill", "D'Amico", "O'Brien", "D'Alessandro", "Dell'Acqua", "N'Diaye", "Ó Súilleabháin", "García", "Núñez", "Lefèvre",
    "Dubois", "Müller-Lüdenscheid", "Ærøe", "Strauß", "Çelik", "Øster", "Åberg", "Öztürk", "Ibáñez", "Ruíz",
};
// Names for sex 0. members() takes from womenNames for sex 1.
const char *const menNames[] = {"Lukas", "Noah", "Jonas", "Luca", "Elias", "Jürg", "René", "Andrés", "Björn", "Mathéo",
                                "Simon", "David", "Nico", "Fabian", "Jérôme", "Sören", "Jan", "Loïc", "Ömer", "Tim"};
const char *const womenNames[] = {"Mia", "Emma", "Léa", "Lena", "Anna", "Zoë", "Chloé", "Jana", "Lara", "Sophie",
                                  "Anaïs", "Maëlle", "Jessica", "Nina", "Sára", "Hélène", "Lina", "Ronja", "Åsa", "Inès"};
// Each pair is a postal code (index 0, written to ZIP) and a place name (index 1, written to PLACE
// for members and for home meets).
const char *const places[][2] = {
    {"8001", "Zürich"}, {"3011", "Bern"}, {"4051", "Basel"}, {"6003", "Luzern"}, {"9000", "St. Gallen"},
    {"8400", "Winterthur"}, {"5000", "Aarau"}, {"2502", "Biel/Bienne"}, {"1700", "Fribourg"}, {"7000", "Chur"},
    {"8500", "Frauenfeld"}, {"6300", "Zug"}, {"8200", "Schaffhausen"}, {"3600", "Thun"}, {"1003", "Lausanne"},
};
// A random house number from 1 to 120 is added after the street name.
const char *const streets[] = {"Bahnhofstrasse", "Dorfstrasse", "Hauptstrasse", "Kirchweg", "Seestrasse",
                               "Schulhausstrasse", "Rue de l'Église", "Via Cantonale", "Lindenweg", "Bürglistrasse"};
// The meet's start year is added after the name, as in "Sprint-Cup 2013".
const char *const meetNames[] = {"Nachwuchsmeeting", "Regionalmeisterschaften", "Swiss Open", "Herbstmeeting",
                                 "Frühlingsmeeting", "Masters-Schwimmfest", "Kantonale Meisterschaften", "Sprint-Cup",
                                 "Langstreckenmeeting", "Club-Meisterschaft", "Städtevergleich", "Jugend-Cup"};
// Each pair is a code and a name. The code becomes GROUPSID and also appears in the comma-joined
// GROUPS field of a member. members() picks the first six with chance 0.18 and the others with
// chance 0.05.
const char *const groupCodes[][2] = {{"A1", "Anfänger 1"}, {"A2", "Anfänger 2"}, {"N1", "Nachwuchs"},
                                     {"R1", "Regionalkader"}, {"L1", "Leistungsgruppe"}, {"MA", "Masters"},
                                     {"SEN", "Senioren"}, {"VST", "Vorstand"}};

// Seconds for 100 m, long course, adult men at their best, by stroke (freestyle, butterfly,
// backstroke, breaststroke, medley, kick).
const double best100[] = {48.0, 51.0, 53.0, 59.0, 54.0, 75.0};

// A time for one swim, from distance, stroke, sex, age, pool and the swimmer's own level.
swim::SwimTime swimTime(Random &rnd, int metres, int stroke, int sex, int age, int pool, double level)
{
    // The stroke is clamped to 0..5 so that it stays inside best100, and the distance scales
    // slightly worse than linearly. For example, 200 m freestyle gives 48 × 2^1.07 ≈ 48 × 2.099 ≈
    // 100.8 s before any other factor.
    double t = best100[std::min(std::max(stroke, 0), 5)] * std::pow(metres / 100.0, 1.07);
    // Sex 1 is the value that members() pairs with womenNames.
    if (sex == 1)
        t *= 1.105;
    // Young swimmers are slowed by a quadratic in their years below 18. Age 12 gives 1 + 0.27 +
    // 0.144 = 1.414. Above 28 the penalty is milder: age 48 gives 1 + 0.18 + 0.08 = 1.26. Ages 18
    // to 28 are left unchanged.
    if (age < 18)
        t *= 1.0 + 0.045 * (18 - age) + 0.004 * (18 - age) * (18 - age);
    else if (age > 28)
        t *= 1.0 + 0.009 * (age - 28) + 0.0002 * (age - 28) * (age - 28);
    // Any pool other than swim::Pool50m makes the time 2.5 % faster.
    if (pool != swim::Pool50m)
        t *= 0.975;
    // level is the swimmer's own factor, 1.12 or more as members() draws it. The random part
    // varies each swim by a factor between 0.985 and 1.015.
    t *= level * (0.985 + 0.03 * rnd.unit());
    // Only seconds are computed up to this point; SecondsToSwimTime turns them into the stored
    // time format.
    return swim::SecondsToSwimTime(t);
}

// The in-memory copy of each generated member. results(), relays() and extras() choose swimmers
// from this copy instead of reading MEMBERS back.
struct Member
{
    // Equals MEMBERSID and is the member's position in m_members plus one.
    int id;
    // 0 or 1, drawn with equal chance.
    int sex;
    // Its year alone gives the age at a meet, by year difference in results() and relays().
    QDate birth;
    // CLUBSID. Club 1 is the one that relays, record lists and the record query use.
    int club;
    // A factor of 1.12 or more applied to every swim time, so a higher value means a slower
    // swimmer.
    double level;
};

// The in-memory copy of a meet. relays() finds a meet by id - 1, so id must stay equal to position
// plus one in m_meets.
struct Meet
{
    int id;
    QDate first;
    QDate last;
    // Either swim::Pool25m or swim::Pool50m. It is stored in MEETS.POOL and passed to swimTime().
    int pool;
    QList<int> events;      // index into eventRows
};

// The in-memory copy of an event, kept in m_events in creation order across all meets.
struct EventRow
{
    // MEETSID of the owning meet.
    int meet;
    // The event number within its meet. It counts both sexes, so one style takes two numbers in a
    // row.
    int numb;
    // STYLESID. results() and relays() tell individual from relay events by looking it up in
    // m_individual or m_relayStyles.
    int styleId;
    // 0 or 1. Results and relay legs are matched against it.
    int sex;
    // Always 0 here; maxAge is always 99.
    int minAge;
    int maxAge;
};

// Fills the tables of an open connection in one fixed pass. Members, meets and events are kept in
// memory so that later phases can refer to earlier ones without reading them back.
class Writer
{
public:
    // Only references are kept, so the connection, options and progress must outlive the Writer.
    // The generator is seeded from o.seed here, before any row is drawn.
    Writer(TOxaADOConnection &c, const GeneratorOptions &o, core::Progress &p) : m_c(c), m_o(o), m_rnd(o.seed), m_progress(p) {}

    // Fills summary only when every phase succeeds; on the first error the Status is returned and
    // summary stays untouched.
    core::Status run(GeneratorSummary &summary);

private:
    // Writes one row whose parameters are field name and value pairs, in the order given.
    core::Status insert(const QString &table, const TOxaParams &values);
    core::Status clubsGroupsRoles();
    core::Status members();
    core::Status meets();
    core::Status results();
    core::Status relays();
    core::Status extras();

    // The datasets in m_inserts are created from this connection.
    TOxaADOConnection &m_c;
    const GeneratorOptions &m_o;
    Random m_rnd;
    core::Progress &m_progress;
    // Prepared insert datasets keyed by table name and ordered field list. Each distinct row shape
    // is prepared once and then reused for every row with that shape.
    std::map<QString, std::unique_ptr<TOxaADODataset>> m_inserts;
    // Filled by members(); read by results(), relays() and extras().
    QList<Member> m_members;
    // Filled by meets() in id order; relays() relies on that order.
    QList<Meet> m_meets;
    // One entry per event of every meet. Meet::events holds indexes into this list.
    QList<EventRow> m_events;
    // Filled in run() before any phase runs; meets() and results() draw from it, so it must not be
    // empty when meets are created.
    QList<swim::StyleRow> m_individual;
    QList<swim::StyleRow> m_relayStyles;
    // Counts collected by each phase and copied to the caller at the end of run().
    GeneratorSummary m_sum;
    int m_splits = 0;
    // Set by clubsGroupsRoles(). members() uses it as the upper bound for clubs other than 1, so
    // clubs must be written first.
    int m_clubCount = 0;
};

// Reuses one prepared dataset per table and field list. The first row of a shape creates the
// dataset, and later rows only set parameters and execute.
core::Status Writer::insert(const QString &table, const TOxaParams &values)
{
    QStringList fields;
    for (const auto &v : values)
        fields << v.first;
    // The key depends on field order as well as table, as in
    // "CLUBS:CLUBSID,CODE,NAME,SHORTNAME,LSC,NATION". The same fields in another order get a
    // dataset of their own.
    const QString key = table + u':' + fields.join(u',');
    auto it = m_inserts.find(key);
    if (it == m_inserts.end())
        it = m_inserts.emplace(key, m_c.NewInsert(table, fields.join(u','))).first;
    for (const auto &[name, value] : values)
        it->second->setParam(u'P' + name, value);
    auto r = it->second->execSQL();
    return r ? core::Status() : core::Status(r.error());
}

core::Status Writer::clubsGroupsRoles()
{
    // Each row holds a code, a full name, a short name and an LSC value. CLUBSID is the row's
    // position plus one.
    static const char *const clubs[][4] = {
        {"SCZ", "Schwimmclub Zürich-Öst", "SC Zürich-Öst", "RZO"}, {"SKB", "Schwimmklub Bern", "SK Bern", "RSB"},
        {"SVB", "Schwimmverein beider Basel", "SV Basel", "RSN"}, {"SCL", "Schwimmclub Luzern", "SC Luzern", "RZW"},
        {"GEN", "Genève Natation 1885", "Genève Nat.", "ARGEVA"}, {"SCW", "Schwimmclub Winterthur", "SC Winterthur", "RZO"},
        {"LSN", "Lausanne Natation", "Lausanne N.", "ARGEVA"}, {"SCC", "Schwimmclub Chur", "SC Chur", "RZO"},
        {"SGF", "SG Frauenfeld", "SG Frauenfeld", "RZO"}, {"SVL", "Schwimmverein Limmat", "SV Limmat", "RZO"},
        {"TSV", "TSV München-Süd", "TSV München", "BAY"}, {"SKK", "Schwimmklub Kreuzlingen", "SK Kreuzlingen", "RZO"},
        {"ASV", "ASV Wien", "ASV Wien", "WSV"}, {"NCL", "Nuoto Club Lugano", "NC Lugano", "FTN"},
        {"SCO", "SC Olten", "SC Olten", "RSN"}, {"SCT", "Schwimmclub Thun", "SC Thun", "RSB"},
    };
    // Indexed in parallel with clubs, so both arrays must keep the same length and order.
    static const char *const nations[] = {"SUI", "SUI", "SUI", "SUI", "SUI", "SUI", "SUI", "SUI", "SUI", "SUI",
                                          "GER", "SUI", "AUT", "SUI", "SUI", "SUI"};
    // Ids start at 1, so the first club, "SCZ", is club 1.
    int id = 0;
    for (const auto &c : clubs) {
        ++id;
        if (auto st = insert(QStringLiteral("CLUBS"), {{QStringLiteral("CLUBSID"), id}, {QStringLiteral("CODE"), QString::fromUtf8(c[0])},
                                                     {QStringLiteral("NAME"), QString::fromUtf8(c[1])},
                                                     {QStringLiteral("SHORTNAME"), QString::fromUtf8(c[2])},
                                                     {QStringLiteral("LSC"), QString::fromUtf8(c[3])},
                                                     {QStringLiteral("NATION"), QString::fromLatin1(nations[id - 1])}});
            !st)
            return st;
    }
    // Comes out as 16 here, the number of rows in clubs.
    m_clubCount = id;
    m_sum.clubs = id;
    // SORTCODE runs 1..8 in table order. The fees follow from it: MEMBERFEE is 100 + 20 × sort
    // (120 for the first group, 260 for the eighth), and MEMBERFEE2 is 50 only for sort 3 and 6.
    // MEMBERCOUNT starts at 0 and is set at the end of members().
    int sort = 0;
    for (const auto &g : groupCodes)
        if (auto st = insert(QStringLiteral("GROUPS"), {{QStringLiteral("GROUPSID"), QString::fromUtf8(g[0])},
                                                      {QStringLiteral("NAME"), QString::fromUtf8(g[1])},
                                                      {QStringLiteral("SORTCODE"), ++sort},
                                                      {QStringLiteral("MEMBERCOUNT"), 0},
                                                      {QStringLiteral("MEMBERFEE"), 100.0 + 20 * sort},
                                                      {QStringLiteral("MEMBERFEE2"), sort % 3 == 0 ? 50 : 0}});
            !st)
            return st;
    // ROLESID runs 1..5, the range that members() draws for ROLESID1.
    static const char *const roles[][2] = {{"PRA", "Präsident"}, {"KAS", "Kassier"}, {"TRA", "Trainer"},
                                           {"KAR", "Kampfrichter"}, {"AKT", "Aktuar"}};
    id = 0;
    for (const auto &r : roles) {
        ++id;
        if (auto st = insert(QStringLiteral("ROLES"), {{QStringLiteral("ROLESID"), id}, {QStringLiteral("CODE"), QString::fromUtf8(r[0])},
                                                     {QStringLiteral("NAME"), QString::fromUtf8(r[1])},
                                                     {QStringLiteral("SORTCODE"), id}});
            !st)
            return st;
    }
    // The single record list has id 1 and belongs to club 1. extras() fills RECORDS against this
    // RECORDLISTSID.
    return insert(QStringLiteral("RECORDLISTS"), {{QStringLiteral("RECORDLISTSID"), 1}, {QStringLiteral("NAME"), QStringLiteral("Clubrekorde")},
                                                 {QStringLiteral("CODE"), QStringLiteral("CR")}, {QStringLiteral("MINAGE"), 0},
                                                 {QStringLiteral("MAXAGE"), 99}, {QStringLiteral("CLUBSID"), 1},
                                                 {QStringLiteral("SORTCODE"), 1}});
}

core::Status Writer::members()
{
    // Counts how many members chose each group, by position in groupCodes, for the MEMBERCOUNT
    // update after the loop.
    QList<int> groupCount(int(std::size(groupCodes)), 0);
    // MEMBERSID runs from 1 to m_o.members with no gaps, and each member is appended to m_members
    // in that order.
    for (int i = 1; i <= m_o.members; ++i) {
        Member m;
        m.id = i;
        m.sex = m_rnd.below(2);
        // Mostly children and young people, some masters.
        const int age = m_rnd.chance(0.75) ? m_rnd.between(7, 22) : m_rnd.between(23, 75);
        // The birth year is 2024 - age, plus a day offset of 0..364. Age 10 gives a date from
        // 2014-01-01 to 2014-12-31.
        m.birth = QDate(2024 - age, 1, 1).addDays(m_rnd.below(365));
        // Club 1 gets about 80 % of the members; the rest spread over clubs 2 to m_clubCount.
        m.club = m_rnd.chance(0.8) ? 1 : m_rnd.between(2, m_clubCount);
        // The product of two unit draws leans toward small values, so most levels lie near 1.12
        // and they stay below 1.12 + 0.9 = 2.02.
        m.level = 1.12 + 0.45 * m_rnd.unit() * m_rnd.unit() * 2.0;
        m_members.append(m);
        const auto &place = m_rnd.pick(places);
        QStringList groups;
        for (int g = 0; g < groupCount.size(); ++g)
            if (m_rnd.chance(g < 6 ? 0.18 : 0.05)) {
                groups << QString::fromUtf8(groupCodes[g][0]);
                ++groupCount[g];
            }
        // BIRTHDATE stores the date as DateValue days, and BIRTHDAYINYEAR is derived from the same
        // value.
        const core::DateValue birth = core::DateValue::fromDate(m.birth);
        const QString last = QString::fromUtf8(m_rnd.pick(lastNames));
        const QString first = QString::fromUtf8(m.sex == 0 ? m_rnd.pick(menNames) : m_rnd.pick(womenNames));
        const bool active = m_rnd.chance(0.85);
        // Elements of a braced initializer list are evaluated left to right, so the random draws
        // inside it happen in a fixed order for a given seed.
        TOxaParams v{{QStringLiteral("MEMBERSID"), i},
                     {QStringLiteral("LASTNAME"), last},
                     {QStringLiteral("FIRSTNAME"), first},
                     {QStringLiteral("BIRTHDATE"), birth.days()},
                     {QStringLiteral("BIRTHDAYINYEAR"), BirthdayInYear(birth)},
                     {QStringLiteral("SEX"), m.sex},
                     {QStringLiteral("NATION"), m_rnd.chance(0.85) ? QStringLiteral("SUI") : QStringLiteral("GER")},
                     {QStringLiteral("STREET"), QStringLiteral("%1 %2").arg(QString::fromUtf8(m_rnd.pick(streets))).arg(m_rnd.between(1, 120))},
                     {QStringLiteral("ZIP"), QString::fromUtf8(place[0])},
                     {QStringLiteral("PLACE"), QString::fromUtf8(place[1])},
                     {QStringLiteral("ADDRESSNATION"), QStringLiteral("CH")},
                     {QStringLiteral("PHONEP"), QStringLiteral("0%1 %2 %3").arg(m_rnd.between(21, 91)).arg(m_rnd.between(200, 999)).arg(m_rnd.between(1000, 9999))},
                     {QStringLiteral("EMAIL"), m_rnd.chance(0.7) ? QStringLiteral("m%1@example.org").arg(i) : QString()},
                     {QStringLiteral("CLUBSID1"), m.club},
                     {QStringLiteral("GROUPS"), groups.join(u',')},
                     {QStringLiteral("ROLESID1"), m_rnd.chance(0.03) ? m_rnd.between(1, 5) : 0},
                     {QStringLiteral("ROLESID2"), 0},
                     {QStringLiteral("ROLESID3"), 0},
                     {QStringLiteral("REGISTRATIONID"), m_rnd.chance(0.6) ? QString::number(100000 + i * 7) : QString()},
                     {QStringLiteral("ENTRYDATE"), core::DateValue::fromDate(QDate(2000, 1, 1).addDays(m_rnd.below(9000))).days()},
                     {QStringLiteral("ACTIVE"), active},
                     {QStringLiteral("FEEPAYED"), m_rnd.chance(0.9)}};
        // Any failed insert stops members() at once and hands back that Status.
        if (auto st = insert(QStringLiteral("MEMBERS"), v); !st)
            return st;
        // About 30 % of members get a registration row. REGISTRATIONSID counts these rows from 1,
        // separately from MEMBERSID.
        if (m_rnd.chance(0.3)) {
            ++m_sum.registrations;
            if (auto st = insert(QStringLiteral("REGISTRATIONS"),
                                 {{QStringLiteral("REGISTRATIONSID"), m_sum.registrations}, {QStringLiteral("MEMBERSID"), i},
                                  {QStringLiteral("CODE"), QStringLiteral("ZH")}, {QStringLiteral("CLUBSID"), m.club},
                                  {QStringLiteral("DORENEW"), m_rnd.chance(0.5)},
                                  {QStringLiteral("DATA"), QStringLiteral("[Data]\r\nNumb=%1\r\n").arg(200000 + i)}});
                !st)
                return st;
        }
        // Progress is reported every 500 members, so a run with fewer than 500 members reports
        // nothing here. Cancellation is not checked in this phase.
        if (i % 500 == 0)
            m_progress.setValue(i, m_o.members);
    }
    // Each GROUPS row gets its final member count only after all members exist, because every
    // member's choices have to be counted first.
    for (int g = 0; g < groupCount.size(); ++g) {
        auto r = m_c.ExecSQL(QStringLiteral("update GROUPS set MEMBERCOUNT = :PN where GROUPSID = :PID"),
                             {{QStringLiteral("PN"), groupCount[g]}, {QStringLiteral("PID"), QString::fromUtf8(groupCodes[g][0])}});
        if (!r)
            return r.error();
    }
    m_sum.members = m_o.members;
    return {};
}

core::Status Writer::meets()
{
    // Event and session ids keep counting across meets, so they are unique in the whole database.
    int eventId = 0;
    int sessionId = 0;
    for (int i = 1; i <= m_o.meets; ++i) {
        Meet m;
        m.id = i;
        // Spread over the seasons 2000 to 2024, in order of date.
        const int span = 25 * 365;
        // Meets are spaced evenly over 25 × 365 = 9125 days from 2000-01-08, plus 0..4 days. With
        // 100 meets, meet 51 starts 9125 × 50 / 100 = 4562 days later, plus the jitter. std::max
        // avoids a division by zero.
        m.first = QDate(2000, 1, 8).addDays(qint64(span) * (i - 1) / std::max(1, m_o.meets) + m_rnd.below(5));
        // Six meets in ten last one day; the rest last two or three days. last is the final day,
        // included.
        const int days = m_rnd.chance(0.6) ? 1 : m_rnd.between(2, 3);
        m.last = m.first.addDays(days - 1);
        // About 55 % of meets use swim::Pool25m.
        m.pool = m_rnd.chance(0.55) ? swim::Pool25m : swim::Pool50m;
        const auto &place = m_rnd.pick(places);
        // Abroad meets, about one in ten, are placed in München with nation GER; all others are in
        // SUI.
        const bool abroad = m_rnd.chance(0.1);
        TOxaParams v{{QStringLiteral("MEETSID"), i},
                     {QStringLiteral("NAME"), QStringLiteral("%1 %2").arg(QString::fromUtf8(m_rnd.pick(meetNames))).arg(m.first.year())},
                     {QStringLiteral("PLACE"), abroad ? QStringLiteral("München") : QString::fromUtf8(place[1])},
                     {QStringLiteral("NATION"), abroad ? QStringLiteral("GER") : QStringLiteral("SUI")},
                     {QStringLiteral("POOLNAME"), QStringLiteral("Hallenbad")},
                     {QStringLiteral("MINDATE"), core::DateValue::fromDate(m.first).days()},
                     {QStringLiteral("MAXDATE"), core::DateValue::fromDate(m.last).days()},
                     {QStringLiteral("POOL"), m.pool},
                     {QStringLiteral("MEETTYPE"), 0},
                     {QStringLiteral("MEETSTATE"), 3},
                     {QStringLiteral("IPSYEAR"), std::clamp(m.first.year(), 2001, 2006)},
                     {QStringLiteral("AGECALCTYPE"), m_rnd.chance(0.8) ? 0 : 1},
                     {QStringLiteral("AGEDATE"), core::DateValue::fromDate(QDate(m.first.year(), 12, 31)).days()},
                     {QStringLiteral("DEADLINE"), core::DateValue::fromDate(m.first.addDays(-14)).days()},
                     {QStringLiteral("ETIMECORRECTION"), 100},
                     {QStringLiteral("LIMITCORRECTION"), 100},
                     {QStringLiteral("FEEPERSON"), 10.0},
                     {QStringLiteral("FEERELAY"), 20.0}};
        if (auto st = insert(QStringLiteral("MEETS"), v); !st)
            return st;
        // One session per meet day, numbered 1..days. Its start date moves forward by one day each
        // time.
        for (int s = 1; s <= days; ++s) {
            ++sessionId;
            if (auto st = insert(QStringLiteral("SESSIONS"), {{QStringLiteral("SESSIONSID"), sessionId}, {QStringLiteral("MEETSID"), i},
                                                            {QStringLiteral("NUMB"), s},
                                                            {QStringLiteral("STARTDATE"), core::DateValue::fromDate(m.first.addDays(s - 1)).days()},
                                                            {QStringLiteral("STARTTIME"), 9.0 / 24.0},
                                                            {QStringLiteral("NAME"), QStringLiteral("Abschnitt %1").arg(s)}});
                !st)
                return st;
        }
        // Events: individual styles for both sexes, a few relays.
        const int count = m_rnd.between(6, 14);
        // Event numbers restart at 1 for each meet.
        int numb = 0;
        for (int e = 0; e < count; ++e) {
            // Only the last two picks are relay styles. With 6 to 14 picks this leaves at least
            // eight individual events per meet, which results() needs.
            const bool relay = e >= count - 2;
            // The same style can be drawn twice for one meet.
            const swim::StyleRow &style = relay ? m_relayStyles.at(m_rnd.below(int(m_relayStyles.size())))
                                                : m_individual.at(m_rnd.below(int(m_individual.size())));
            // Each drawn style gets one event for each sex, with consecutive numbers.
            for (int sex = 0; sex < 2; ++sex) {
                ++eventId;
                ++numb;
                EventRow row{i, numb, style.style.id, sex, 0, 99};
                // The index is taken before the append, so it points at the row added on the next
                // line.
                m.events.append(int(m_events.size()));
                m_events.append(row);
                // SESSIONNUMB spreads event numbers evenly over the days. With days = 2 and count
                // = 10 there are 20 events: numbers 1..10 give session 1 and numbers 11..20 give
                // session 2, since (11 - 1) × 2 / 20 = 1.
                if (auto st = insert(QStringLiteral("EVENTS"), {{QStringLiteral("EVENTSID"), eventId}, {QStringLiteral("MEETSID"), i},
                                                              {QStringLiteral("SESSIONNUMB"), 1 + (numb - 1) * days / (2 * count)},
                                                              {QStringLiteral("NUMB"), numb}, {QStringLiteral("EVENTTYP"), 0},
                                                              {QStringLiteral("STYLESID"), style.style.id},
                                                              {QStringLiteral("SEX"), sex}, {QStringLiteral("MINAGE"), 0},
                                                              {QStringLiteral("MAXAGE"), 99}, {QStringLiteral("AGECALCTYPE"), 0},
                                                              {QStringLiteral("FEE"), relay ? 20.0 : 8.0}});
                    !st)
                    return st;
            }
        }
        // The meet is appended only after its event list is complete, so a stored Meet always
        // lists all of its events.
        m_meets.append(m);
    }
    m_sum.meets = m_o.meets;
    // eventId is the number of event rows written, both sexes included.
    m_sum.events = eventId;
    return {};
}

core::Status Writer::results()
{
    // With no meets or no members there is nothing to pick from, and RESULTS stays empty.
    if (m_meets.isEmpty() || m_members.isEmpty())
        return {};
    // Counts split rows. relays() later adds its own splits to the same total.
    int splitsDone = 0;
    for (int id = 1; id <= m_o.results; ++id) {
        // A meet, one of its individual events, and a swimmer of that sex who is old enough.
        const Meet &meet = m_meets.at(m_rnd.below(int(m_meets.size())));
        // Tells individual styles apart from relay styles by looking for the id in m_individual.
        auto individual = [this](int styleId) {
            return std::any_of(m_individual.begin(), m_individual.end(), [styleId](const swim::StyleRow &s) { return s.style.id == styleId; });
        };
        // The relay events stand at the end of a meet's list: retry until an individual one comes.
        const EventRow *event = nullptr;
        // Each meet lists at least eight individual events, so this usually finishes after a few
        // draws.
        while (!event) {
            const EventRow &e = m_events.at(meet.events.at(m_rnd.below(int(meet.events.size()))));
            if (individual(e.styleId))
                event = &e;
        }
        const Member *member = nullptr;
        // Up to 20 random tries to find a member of the event's sex who is at least 7 in the
        // meet's year.
        for (int tries = 0; tries < 20 && !member; ++tries) {
            const Member &m = m_members.at(m_rnd.below(int(m_members.size())));
            const int age = meet.first.year() - m.birth.year();
            if (m.sex == event->sex && age >= 7)
                member = &m;
        }
        // After 20 misses any member is taken, even one of the other sex or a younger one.
        if (!member)
            member = &m_members.at(m_rnd.below(int(m_members.size())));
        // The age is the year difference only; birthdays are ignored.
        const int age = meet.first.year() - member->birth.year();
        const auto it = std::find_if(m_individual.begin(), m_individual.end(),
                                     [&](const swim::StyleRow &s) { return s.style.id == event->styleId; });
        // Falls back to the first individual style if the event's style is not found.
        const swim::StyleRecord style = it != m_individual.end() ? it->style : m_individual.first().style;
        const int metres = swim::DistanceMetres(style.distance);
        // The age is raised to at least 7 for the time formula, which protects fallback members
        // who are younger.
        const swim::SwimTime total = swimTime(m_rnd, metres, style.stroke, member->sex, std::max(age, 7), meet.pool, member->level);
        // About 3 % of results have no time: TOTALTIME 0, RESULTTYP 3 and RANK 0. The entry time
        // is still derived from the computed time.
        const bool withTime = m_rnd.chance(0.97);
        // The swim day is drawn from the meet's first to last day, both included.
        const QDate day = meet.first.addDays(m_rnd.below(int(meet.first.daysTo(meet.last)) + 1));
        // ENTRYTIME is the computed time slowed by 2 %. For a 60.00 s swim that is 61.20 s.
        TOxaParams v{{QStringLiteral("RESULTSID"), id},
                     {QStringLiteral("MEMBERSID"), member->id},
                     {QStringLiteral("MEETSID"), meet.id},
                     {QStringLiteral("STYLESID"), style.id},
                     {QStringLiteral("EVENTNUMB"), event->numb},
                     {QStringLiteral("EVENTTYP"), 0},
                     {QStringLiteral("EVENTDATE"), core::DateValue::fromDate(day).days()},
                     {QStringLiteral("ENTRYTIME"), swim::SecondsToSwimTime(swim::SwimTimeToSeconds(total) * 1.02)},
                     {QStringLiteral("ENTRYTIMEPOOL"), meet.pool + 1},
                     {QStringLiteral("TOTALTIME"), withTime ? total : 0},
                     {QStringLiteral("RESULTTYP"), withTime ? 0 : 3},
                     {QStringLiteral("RANK"), withTime ? m_rnd.between(1, 24) : 0},
                     {QStringLiteral("REACTIONTIME"), QStringLiteral("+0%1").arg(m_rnd.between(55, 95))}};
        if (auto st = insert(QStringLiteral("RESULTS"), v); !st)
            return st;
        // Splits are written only for timed swims of 100 m or more.
        if (withTime && metres >= 100) {
            const double seconds = swim::SwimTimeToSeconds(total);
            // 50 m splits, 100 m splits from 800 m on, as timing systems print them.
            const int step = metres >= 800 ? 100 : 50;
            // d stops below metres, so the final distance gets no split row; TOTALTIME covers it.
            for (int d = step; d < metres; d += step) {
                // The first length is the fastest; the rest share the time evenly, a little slower.
                const double part = (double(d) / metres) * (0.97 + 0.03 * double(d) / metres);
                if (auto st = insert(QStringLiteral("SPLITS"), {{QStringLiteral("RESULTSID"), id}, {QStringLiteral("DISTANCE"), d},
                                                              {QStringLiteral("SPLITTIME"), swim::SecondsToSwimTime(seconds * part)}});
                    !st)
                    return st;
                ++splitsDone;
            }
        }
        // Progress and cancellation are handled only every 5000 results. A cancel request stops
        // the run with Error::Cancelled.
        if (id % 5000 == 0) {
            m_progress.setValue(id, m_o.results);
            if (m_progress.cancelled())
                return Error(Error::Cancelled, QStringLiteral("Cancelled."));
        }
    }
    m_sum.results = m_o.results;
    m_sum.splits = splitsDone;
    return {};
}

// Writes 0 to 2 club-1 teams for each relay event, with their legs and the running split at each
// leg change.
core::Status Writer::relays()
{
    int relayId = 0;
    int splitCount = 0;
    // Walks every event of every meet in order and skips those whose style is not a relay style.
    for (const EventRow &e : std::as_const(m_events)) {
        const auto it = std::find_if(m_relayStyles.begin(), m_relayStyles.end(),
                                     [&](const swim::StyleRow &s) { return s.style.id == e.styleId; });
        if (it == m_relayStyles.end())
            continue;
        // Depends on MEETSID being equal to position plus one in m_meets.
        const Meet &meet = m_meets.at(e.meet - 1);
        // The number of legs comes from the style's relayCount.
        const int swimmers = swim::RelaySwimmers(it->style.relayCount);
        // Used as the distance of one leg: every leg is timed over it, and the splits are
        // multiples of it.
        const int metres = swim::DistanceMetres(it->style.distance);
        // A relay event may get no team at all.
        const int teams = m_rnd.between(0, 2);
        for (int team = 1; team <= teams; ++team) {
            ++relayId;
            QList<const Member *> legs;
            int ageSum = 0, minAge = 99, maxAge = 0;
            // Up to 200 draws to find legs who are in club 1, of the event's sex, at least 9 years
            // old and not already in this team. The team may end up with fewer legs, or none.
            for (int tries = 0; tries < 200 && legs.size() < swimmers; ++tries) {
                const Member &m = m_members.at(m_rnd.below(int(m_members.size())));
                const int age = meet.first.year() - m.birth.year();
                if (m.club == 1 && m.sex == e.sex && age >= 9 && !legs.contains(&m)) {
                    legs.append(&m);
                    ageSum += age;
                    minAge = std::min(minAge, age);
                    maxAge = std::max(maxAge, age);
                }
            }
            // Without legs, minAge would stay at 99; it is set to 0 so that MINAGE and MAXAGE both
            // read 0.
            if (legs.isEmpty())
                minAge = 0;
            // The team time is the plain sum of the leg times.
            double seconds = 0;
            QList<swim::SwimTime> legTimes;
            for (const Member *m : std::as_const(legs)) {
                // For medley the legs follow stroke indexes 2, 3, 1, 0 of best100 (backstroke,
                // breaststroke, butterfly, freestyle). The order repeats every four legs.
                const int stroke = it->style.stroke == swim::Medley ? QList<int>{2, 3, 1, 0}.at(int(legTimes.size()) % 4) : it->style.stroke;
                const swim::SwimTime t = swimTime(m_rnd, metres, stroke, m->sex, meet.first.year() - m->birth.year(), meet.pool, m->level);
                legTimes.append(t);
                seconds += swim::SwimTimeToSeconds(t);
            }
            const swim::SwimTime total = swim::SecondsToSwimTime(seconds);
            // Relays are always dated on the meet's first day.
            const QDate day = meet.first;
            // TEAMNUMB is 0 when the event has a single team, otherwise 1 or 2.
            if (auto st = insert(QStringLiteral("RELAYS"),
                                 {{QStringLiteral("RELAYSID"), relayId}, {QStringLiteral("MEETSID"), meet.id},
                                  {QStringLiteral("CLUBSID"), 1}, {QStringLiteral("TEAMNUMB"), teams > 1 ? team : 0},
                                  {QStringLiteral("STYLESID"), e.styleId}, {QStringLiteral("SEX"), e.sex},
                                  {QStringLiteral("MINAGE"), minAge}, {QStringLiteral("MAXAGE"), maxAge},
                                  {QStringLiteral("AGETOTAL"), ageSum}, {QStringLiteral("ENTRYSEX"), e.sex},
                                  {QStringLiteral("ENTRYMINAGE"), 0}, {QStringLiteral("ENTRYMAXAGE"), 99},
                                  {QStringLiteral("EVENTNUMB"), e.numb}, {QStringLiteral("EVENTTYP"), 0},
                                  {QStringLiteral("EVENTDATE"), core::DateValue::fromDate(day).days()},
                                  {QStringLiteral("ENTRYTIME"), total}, {QStringLiteral("ENTRYTIMEPOOL"), meet.pool + 1},
                                  {QStringLiteral("TOTALTIME"), total}, {QStringLiteral("RESULTTYP"), 0},
                                  {QStringLiteral("RANK"), m_rnd.between(1, 8)}});
                !st)
                return st;
            // The running total of leg times, giving each split its cumulative time.
            double sum = 0;
            for (int leg = 0; leg < legs.size(); ++leg) {
                if (auto st = insert(QStringLiteral("RELAYSPOS"), {{QStringLiteral("RELAYSID"), relayId}, {QStringLiteral("NUMB"), leg + 1},
                                                                 {QStringLiteral("MEMBERSID"), legs.at(leg)->id},
                                                                 {QStringLiteral("REACTIONTIME"), QStringLiteral("+0%1").arg(m_rnd.between(20, 60))},
                                                                 {QStringLiteral("ENTRYTIME"), legTimes.at(leg)}});
                    !st)
                    return st;
                sum += swim::SwimTimeToSeconds(legTimes.at(leg));
                // A split is written at every leg change but not after the last leg. Four legs of
                // 100 m give splits at 100, 200 and 300.
                if (leg + 1 < legs.size()) {
                    if (auto st = insert(QStringLiteral("RSPLITS"), {{QStringLiteral("RELAYSID"), relayId},
                                                                   {QStringLiteral("DISTANCE"), metres * (leg + 1)},
                                                                   {QStringLiteral("SPLITTIME"), swim::SecondsToSwimTime(sum)}});
                        !st)
                        return st;
                    ++splitCount;
                }
            }
        }
    }
    // relayId is the number of RELAYS rows, since each team increments it once.
    m_sum.relays = relayId;
    m_sum.splits += splitCount;
    return {};
}

// Runs last because it reads the rows of RESULTS and MEMBERS that are already written, and it sets
// the counters from every table's highest key.
core::Status Writer::extras()
{
    // Members of other clubs who swam for the own club at a meet, and the duties of meets.
    int judgeId = 0;
    // Three judge rows per meet, with TYP 0, 1 and 2. Members are drawn freely, so one member may
    // appear more than once.
    for (const Meet &meet : std::as_const(m_meets)) {
        for (int k = 0; k < 3 && !m_members.isEmpty(); ++k) {
            const Member &m = m_members.at(m_rnd.below(int(m_members.size())));
            ++judgeId;
            if (auto st = insert(QStringLiteral("JUDGES"), {{QStringLiteral("JUDGESID"), judgeId}, {QStringLiteral("MEETSID"), meet.id},
                                                          {QStringLiteral("MEMBERSID"), m.id}, {QStringLiteral("TYP"), k}});
                !st)
                return st;
        }
    }
    // Picks the distinct member and meet pairs from results of members whose id is divisible by
    // 17. "insert or ignore" skips pairs that would clash with rows already there.
    auto r = m_c.ExecSQL(QStringLiteral("insert or ignore into MEMBERSMEETS (MEMBERSID, MEETSID, CLUBSID) "
                                        "select distinct R.MEMBERSID, R.MEETSID, M.CLUBSID1 from RESULTS R, MEMBERS M "
                                        "where R.MEMBERSID = M.MEMBERSID and R.MEMBERSID % 17 = 0"));
    // An error here stops extras() before the record list and counters are written.
    if (!r)
        return r.error();
    // The club record list: the fastest own-club time of each style, course and sex.
    r = m_c.ExecSQL(QStringLiteral(
        "insert into RECORDS (RECORDSID, RESULTSID, RECORDLISTSID, APPROVED) "
        "select row_number() over (order by R.RESULTSID), R.RESULTSID, 1, 45000 "
        "from RESULTS R join MEETS M on R.MEETSID = M.MEETSID join MEMBERS P on R.MEMBERSID = P.MEMBERSID "
        "join (select R2.STYLESID as S, M2.POOL as PO, P2.SEX as SX, min(R2.TOTALTIME) as T "
        "      from RESULTS R2 join MEETS M2 on R2.MEETSID = M2.MEETSID join MEMBERS P2 on R2.MEMBERSID = P2.MEMBERSID "
        "      where P2.CLUBSID1 = 1 and %1 group by R2.STYLESID, M2.POOL, P2.SEX) B "
        "on B.S = R.STYLESID and B.PO = M.POOL and B.SX = P.SEX and B.T = R.TOTALTIME "
        "where P.CLUBSID1 = 1").arg(RealTimeCondition(QStringLiteral("R2.TOTALTIME"))));
    // The record query joins back on the minimum time, so equal fastest times each get a record
    // row, numbered in RESULTSID order.
    if (!r)
        return r.error();
    // Sets each counter to its table's highest key, matching the ids written directly above.
    for (const CounterDef &d : counterTables()) {
        auto max = m_c.SelectValue(QStringLiteral("select max(%1) from %2").arg(d.keyField, d.table), QString(), 0);
        if (!max)
            return max.error();
        // Tables with no rows or no positive key leave their counter unchanged.
        if (max->toInt() > 0)
            if (auto st = m_c.SetCounter(d.counter, max->toInt()); !st)
                return st;
    }
    return {};
}

// The phases must run in this order: clubs before members (m_clubCount), members and meets before
// results and relays, and extras last because it reads back written rows.
core::Status Writer::run(GeneratorSummary &summary)
{
    // Relay styles are kept only when their relayCount is 1. Individual styles are kept only when
    // at least 50 m long; relay styles with other counts and shorter individual styles are left
    // out.
    for (const swim::StyleRow &s : swim::defaultStyles()) {
        if (s.style.isRelay() && s.style.relayCount == 1)
            m_relayStyles.append(s);
        else if (!s.style.isRelay() && swim::DistanceMetres(s.style.distance) >= 50)
            m_individual.append(s);
    }
    m_progress.setText(QStringLiteral("Clubs and members"));
    if (auto st = clubsGroupsRoles(); !st)
        return st;
    if (auto st = members(); !st)
        return st;
    m_progress.setText(QStringLiteral("Meets"));
    if (auto st = meets(); !st)
        return st;
    m_progress.setText(QStringLiteral("Results"));
    if (auto st = results(); !st)
        return st;
    m_progress.setText(QStringLiteral("Relays"));
    if (auto st = relays(); !st)
        return st;
    if (auto st = extras(); !st)
        return st;
    // Clears the progress text once all phases have finished.
    m_progress.setText(QString());
    // The caller's summary changes only on success.
    summary = m_sum;
    return {};
}

} // namespace

// Creates the database file at path and fills it, inside one transaction, with data drawn from
// options.seed. On any failure the file is deleted and the error is returned.
core::Result<GeneratorSummary> GenerateClubDatabase(const QString &path, const GeneratorOptions &options, core::Progress &progress)
{
    // Zero meets or results are allowed; zero members are not.
    if (options.members < 1 || options.meets < 0 || options.results < 0)
        return Error(Error::Usage, QStringLiteral("The generator needs at least one member and no negative counts."));
    TOxaADOConnection c;
    // If the database cannot be created, nothing has been written yet and the error is returned at
    // once.
    if (auto st = CreateClubDatabase(c, path); !st)
        return st.error();
    GeneratorSummary summary;
    // Each later step runs only while st holds no error, so the first failure skips all the rest.
    core::Status st;
    {
        // The block ends the Writer, and its cached insert datasets, together with the transaction
        // before c.Close() is called.
        Writer writer(c, options, progress);
        Transaction tx(c);
        st = tx.started();
        // Filling the tables first and indexing them afterwards is many times faster.
        for (const QString &sql : indexStatements()) {
            if (!st)
                break;
            // Takes the sixth space-separated word of each index statement as the index name. This
            // depends on every statement from indexStatements() having the name at that position.
            const QString name = sql.section(u' ', 5, 5);
            // Dropping an index that cannot be found fails and stops the whole run.
            auto r = c.ExecSQL(QStringLiteral("drop index %1").arg(name));
            if (!r)
                st = r.error();
        }
        if (st)
            st = writer.run(summary);
        // Runs after all rows are written, inside the same transaction as the data.
        if (st)
            st = EnsureViewsAndIndexes(c);
        // The commit is the last step; an earlier failure skips it.
        if (st)
            st = tx.commit();
    }
    // The connection is closed before the file may be removed below.
    c.Close();
    if (!st) {
        // The file at path is removed, so a failed run leaves no half-filled database behind. The
        // result of the removal is not checked.
        QFile::remove(path);
        return st.error();
    }
    return summary;
}

} // namespace zirmel::db
