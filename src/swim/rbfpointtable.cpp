// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "swim/rbfpointtable.h"

#include "core/textcodec.h"
#include "core/tokens.h"
#include "swim/swimcodes.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace zirmel::swim {

namespace {

double roundHalfEven(double x)
{
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4; every other value rounds as
    // std::round does.
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

// "10-12, 15" -> ";10;11;12;15;", so that an age is found as ";11;".
QString expandAges(const QString &text)
{
    const QString list = core::ExpandRanges(text, u';');
    // An empty text stays empty, which Points reads as "every age".
    return list.isEmpty() ? QString() : u';' + list + u';';
}

void putBase(QMap<QString, qint64> &bases, const QString &key, qint64 value)
{
    // Used for a section and for table 0 alike, so a repeated key keeps the larger of two positive
    // bases or the smaller of two non-positive ones; when a key's bases share a sign, table 0 ends
    // with the one of largest magnitude, which PointsMax reads.
    auto it = bases.find(key);
    if (it == bases.end())
        bases.insert(key, value);
    else
        *it = value > 0 ? std::max(*it, value) : std::min(*it, value);
}

} // namespace

TRBFPointTable::TRBFPointTable(const TOxaPointTableInfo &info) : TOxaPointTable(info)
{
    // Reload sets m_loaded, so the resource is read here once and later Reload calls return at
    // once.
    Reload();
}

QString TRBFPointTable::resourceName(int id)
{
    // Id 1001 gives "OXAPOINTSDATA_ZOD1001" and id 7 "OXAPOINTSDATA_ZOD0007"; rightJustified only
    // pads and does not cut longer ids.
    return QStringLiteral("OXAPOINTSDATA_ZOD") + QString::number(id).rightJustified(4, u'0');
}

void TRBFPointTable::Reload()
{
    // The base times do not depend on the course; the resource is read once per instance.
    if (m_loaded)
        return;
    m_loaded = true;
    QFile file(QStringLiteral(":/swim/") + resourceName(m_id));
    // A resource that cannot be opened loads an empty text: only the collecting table remains,
    // short name "?", and every time scores 0.
    load(file.open(QIODevice::ReadOnly) ? core::decodeUtf8OrWindows1252(file.readAll()) : QString());
}

void TRBFPointTable::load(const QString &text)
{
    m_formula = FormulaDsv;
    m_shortName = QStringLiteral("?");
    m_info.clear();
    // Index 0 is always the collecting table with sexCondition -1; sections are appended after it.
    m_tables = {TBaseTable()};

    int section = -1;   // -1 before the first section, 0 the header, then the tables
    for (const QString &raw : core::splitLines(text)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The first bracketed line is the header whatever its name; each later one starts a
            // new base table.
            ++section;
            if (section == 0)
                continue;
            const QString name = line.mid(1, line.size() - 2).trimmed();
            const qsizetype blank = name.indexOf(u' ');
            // The word before the first blank picks the sex, in any case; the rest is the age
            // list, and a section name without a blank matches every age.
            const QString sexWord = (blank < 0 ? name : name.left(blank)).toUpper();
            TBaseTable table;
            table.sexCondition = sexWord == u"MEN" ? 0 : (sexWord == u"WOMEN" ? 1 : 2);
            if (blank >= 0)
                table.ages = expandAges(name.mid(blank + 1));
            m_tables.append(table);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines before any section and lines without "=" are skipped.
        if (section < 0 || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (section == 0) {
            if (key == u"formula")
                m_formula = value.compare(u"LIFESAVING", Qt::CaseInsensitive) == 0 ? FormulaLifesaving : FormulaDsv;
            else if (key == u"shortnameversion")
                m_shortName = value.isEmpty() ? QStringLiteral("?") : value;
            else if (key == u"info")
                m_info = value;
            continue;
        }
        // A leading minus marks an inverted event: the time after it is parsed and the base stored
        // negative.
        const bool negative = value.startsWith(u'-');
        qint64 base = SwimTimeToHundredths(ParseSwimTime(negative ? QStringView(value).mid(1) : QStringView(value)));
        if (negative)
            base = -base;
        // Each base goes into its own section and into table 0.
        putBase(m_tables.last().bases, key, base);
        putBase(m_tables.first().bases, key, base);
    }
}

QString TRBFPointTable::StyleKey(const StyleRecord &style)
{
    static const char *const abbreviations[] = {"fr", "de", "ba", "br", "me", "bt", "xx"};
    // Strokes outside the abbreviation table give an empty key, which finds no base and so scores
    // 0.
    if (style.stroke < 0 || style.stroke >= StrokeCodeCount)
        return QString();
    if (style.stroke == FreeNamed)
        return QStringLiteral("id_") + QString::number(style.id);
    QString key = QString::number(style.legMetres()) + u'_' + QLatin1String(abbreviations[style.stroke]);
    // Relay keys get the swimmer count in front: a 4 x 100 m relay becomes "4_100_" followed by
    // its stroke abbreviation.
    if (style.isRelay())
        key = QString::number(style.swimmers()) + u'_' + key;
    return key;
}

int TRBFPointTable::PointsForBase(qint64 base, SwimTime time, int formula)
{
    const double t = double(SwimTimeToHundredths(time));
    if (base == 0 || t <= 0.0)
        return 0;
    const double b = double(base);
    // Worked: q = t/b is 1 for a time equal to the base, giving 1672/3 − 2472 + 8744/3 = 1000; q =
    // 2 gives 200, as does 680 − 240q; at 2.5 both lines give 80, and 480 − 160q reaches 0 at 3.
    if (formula == FormulaLifesaving) {
        double q = t / b;
        // For a negative base t/b is negative and −1/q equals |b|/t, so the ratio is turned round.
        if (b < 0)
            q = -1.0 / q;
        if (q >= 3.0)
            return 0;
        double p;
        if (q > 2.0)
            p = q > 2.5 ? 480.0 - 160.0 * q : 680.0 - 240.0 * q;
        else
            p = 1672.0 / 3.0 * q * q - 2472.0 * q + 8744.0 / 3.0;
        return int(std::max(0.0, roundHalfEven(p)));
    }
    // Points are 1000 (base/time)³ truncated, with the ratio capped at 3: base 6000 and time 6000
    // give 1000.
    const double r = std::min(std::fabs(b) / t, 3.0);
    qint64 p = qint64(1000.0 * r * r * r);
    // This test is true exactly when 1000 r³ has a fractional part of at least one half.
    if (qint64(1000.0 * r * r * r + 0.5) != p) {
        // Take the time half a hundredth faster. The base's sign is dropped here as above, so an
        // inverted event cannot come out negative.
        const double r2 = t > 0.5 ? std::min(std::fabs(b) / (t - 0.5), 3.0) : 3.0;
        p = qint64(1000.0 * r2 * r2 * r2);
    }
    // The ratio cap alone allows 27000, so the result is held to 9999.
    return int(std::min<qint64>(p, 9999));
}

int TRBFPointTable::Points(const StyleRecord &style, int sex, SwimTime time, int age) const
{
    // Times at or below NoTimeLimit score nothing.
    if (time <= NoTimeLimit)
        return 0;
    const QString ageItem = u';' + QString::number(age) + u';';
    // Sections are tried in file order from index 1; the first whose sex and ages admit the
    // swimmer decides, and if it lacks the style the result is 0.
    for (qsizetype i = 1; i < m_tables.size(); ++i) {
        const TBaseTable &table = m_tables.at(i);
        if (!SexAdmits(table.sexCondition, sex))
            continue;
        if (!table.ages.isEmpty() && !table.ages.contains(ageItem))
            continue;
        return PointsForBase(table.bases.value(StyleKey(style), 0), time, m_formula);
    }
    return 0;
}

int TRBFPointTable::PointsMax(const StyleRecord &style, SwimTime time) const
{
    if (time <= NoTimeLimit || m_tables.isEmpty())
        return 0;
    // Sex and age are ignored; table 0 gives the points for the base collected across all
    // sections.
    return PointsForBase(m_tables.first().bases.value(StyleKey(style), 0), time, m_formula);
}

std::unique_ptr<TOxaPointTable> createDsvTable(const TOxaPointTableInfo &info)
{
    return std::make_unique<TRBFPointTable>(info);
}

} // namespace zirmel::swim
