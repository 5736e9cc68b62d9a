// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "reports/rdfbatch.h"

#include "core/language.h"
#include "core/oxameminifile.h"
#include "core/textcodec.h"
#include "core/textformat.h"
#include "core/textids.h"
#include "swim/stylelist.h"
#include "swim/swimcodes.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace zirmel::reports {

using core::Error;

namespace {

const QString header = QStringLiteral("Header");

// The batch's own texts, as they have always read.
const QString unknownCommand = QStringLiteral("unknown command!");
const QString unknownStyle = QStringLiteral("unknown swim style !");

// Returns the id of the first non-relay row with this distance code and stroke, or -1 when none
// matches. Rows with any relay count are skipped, so STYLES can only pick individual styles.
int individualStyle(const swim::ClubStyles &styles, int distanceCode, int stroke)
{
    for (const swim::StyleRow &row : styles.rows())
        if (row.style.relayCount == 0 && row.style.distance == distanceCode && row.style.stroke == stroke)
            return row.style.id;
    return -1;
}

// A style the database lacks is kept as a record with id 0: it prints its name and lists
// nothing, since printing never adds rows to the style table.
core::Result<QList<swim::StyleRecord>> parseStyles(const QString &argument, const swim::ClubStyles &styles)
{
    // Items are separated by comma or semicolon, and SkipEmptyParts drops empty items, so "a,,b"
    // gives two items. The regexes are static, so they are built once and reused across calls.
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QList<swim::StyleRecord> list;
    for (const QString &item : argument.split(separators, Qt::SkipEmptyParts)) {
        // An item must be exactly two words, metres then a stroke abbreviation. Any other word
        // count leaves distance and stroke at -1, and the check below rejects it.
        const QStringList words = item.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        int distance = -1;
        int stroke = -1;
        if (words.size() == 2) {
            bool ok = false;
            const int metres = words.at(0).toInt(&ok);
            // A metres text that is not a number keeps distance at -1, and DistanceCode is not
            // called.
            distance = ok ? swim::DistanceCode(metres) : -1;
            stroke = swim::StrokeFromAbbreviation(words.at(1));
        }
        // The first bad item ends parsing with BadInput carrying unknownStyle, and items parsed
        // before it are dropped. Run puts the command's line number on this message.
        if (distance < 0 || stroke < 0)
            return Error(Error::BadInput, unknownStyle);
        // Only an id above 0 is taken from the table. The -1 for "not found" falls through to the
        // placeholder record.
        const int id = individualStyle(styles, distance, stroke);
        if (id > 0) {
            list << styles.style(id);
        } else {
            // Only id, relay count, distance and stroke are set; every other field keeps
            // StyleRecord's defaults.
            swim::StyleRecord missing;
            missing.id = 0;
            missing.relayCount = 0;
            missing.distance = distance;
            missing.stroke = stroke;
            list << missing;
        }
    }
    // An argument with no items gives an empty list, not an error, so "STYLES:" with nothing after
    // it empties the style selection in Run.
    return list;
}

int parsePool(const QString &argument)
{
    // The whole trimmed, lower-cased argument must equal one of the five texts, and its index is
    // the pool code. For example, " 50M " gives 1. Anything else gives -1.
    const QString a = argument.trimmed().toLower();
    const char *const pools[] = {"25m", "50m", "25y", "33m", "16m"};
    for (int i = 0; i < 5; ++i)
        if (a == QLatin1String(pools[i]))
            return i;
    return -1;
}

// By the first letter, as the default files write it ("m", "Herren", "Damen", "women"): looking
// for the letters anywhere would make "Damen" and "women" men.
int parseSex(const QString &argument)
{
    // An empty argument gives an empty first letter that matches nothing, so the result is -1.
    const QString a = argument.trimmed().left(1).toUpper();
    if (a == u"M" || a == u"H")
        return 0;
    if (a == u"W" || a == u"D" || a == u"F")
        return 1;
    return -1;
}

// Without a dash, both limits get the one number. "12" gives 12..12, a text that is not a number
// gives 0..0, and an empty argument gives 0..99. With a dash, each side is parsed alone: "-14"
// gives 0..14, "30-" gives 30..99 and "10-12" gives 10..12.
void parseAge(const QString &argument, int &minAge, int &maxAge)
{
    auto number = [](const QString &text, int fallback) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok ? n : fallback;
    };
    // Only the first dash splits. In "10-12-14" the right part "12-14" is not a number, so the
    // result is 10..99.
    const qsizetype dash = argument.indexOf(u'-');
    if (dash < 0) {
        minAge = maxAge = number(argument, 0);
        if (argument.trimmed().isEmpty())
            maxAge = 99;
        return;
    }
    minAge = number(argument.left(dash), 0);
    maxAge = number(argument.mid(dash + 1), 99);
}

// The texts in double quotes, in order.
QStringList quotedTexts(const QString &argument)
{
    // Quotes are paired from the left: each text runs from an opening quote to the next quote. An
    // unpaired last quote is ignored, and there is no way to put a quote inside a text. For
    // example, "a.htm" "Title" gives [a.htm, Title].
    QStringList texts;
    qsizetype pos = 0;
    while (true) {
        const qsizetype open = argument.indexOf(u'"', pos);
        if (open < 0)
            break;
        const qsizetype close = argument.indexOf(u'"', open + 1);
        if (close < 0)
            break;
        texts << argument.mid(open + 1, close - open - 1);
        pos = close + 1;
    }
    return texts;
}

} // namespace

bool IsPlainPageName(const QString &name)
{
    // The ".." test matches anywhere, so "a..b.htm" is refused too. The trimmed comparison rejects
    // both leading and trailing blanks.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':')
           && !name.contains(QStringLiteral("..")) && name != u"." && name.trimmed() == name;
}

void RdfSettings::clear()
{
    // Both style lists are saved and restored together, so styles and styleRecords stay the same
    // length and order. All other fields come from a default-constructed RdfSettings.
    const QList<int> keep = styles;
    const QList<swim::StyleRecord> keepRecords = styleRecords;
    *this = RdfSettings();
    styles = keep;
    styleRecords = keepRecords;
}

core::Result<RdfBatch> RdfBatch::Load(const QString &path, int language)
{
    QFile file(path);
    // Only a file that cannot be opened gives an error: NotFound with Qt's message and the path.
    // Parse itself cannot fail.
    if (!file.open(QIODevice::ReadOnly))
        return Error(Error::NotFound, file.errorString()).at(path);
    return Parse(core::decodeUtf8OrWindows1252(file.readAll()), language);
}

RdfBatch RdfBatch::Parse(const QString &text, int language)
{
    RdfBatch b;
    const QStringList lines = core::splitLines(text);
    // The commands are the lines after [Rankings] as they stand; the INI reader gets the rest.
    qsizetype commandsFrom = lines.size();
    // This finds the first line whose bracketed name is Rankings, ignoring case and inner blanks,
    // e.g. "[ rankings ]". Without such a line, commandsFrom stays at lines.size(): the whole text
    // is read as INI and Commands stays empty.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(u'[') && line.mid(1, line.indexOf(u']') - 1).trimmed().compare(u"Rankings", Qt::CaseInsensitive) == 0) {
            commandsFrom = i + 1;
            break;
        }
    }
    // Only the lines before the Rankings header reach the INI reader. A later "[Other]" line
    // becomes a command with no keyword, which Run reports as unknown.
    const core::TOxaMemIniFile ini(lines.mid(0, commandsFrom).join(u'\n'));
    b.HtmlNoIndexFile = ini.readInteger(header, QStringLiteral("HtmlNoIndexFile"), 0) == 1;
    b.m_title = ini.readString(header, QStringLiteral("cbxTitle"));
    // Each cbxTitle_ key gives a title for the lower-cased text after its 9-character prefix, e.g.
    // cbxTitle_EN is stored under "en". Title looks titles up by that key.
    for (const core::IniEntry &e : ini.readSectionValues(header))
        if (e.key.startsWith(QStringLiteral("cbxTitle_"), Qt::CaseInsensitive))
            b.m_titles.insert(e.key.mid(9).toLower(), e.value);
    QHash<QString, QString> texts;
    for (const core::IniEntry &e : ini.readSectionValues(QStringLiteral("Text")))
        texts.insert(e.key, e.value);
    // These translations are what Translate uses to replace keys in EXECUTE titles.
    b.m_texts = core::TOxaTranslationSection(texts, language);

    for (qsizetype i = commandsFrom; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        RdfCommand c;
        // The number counts every line of the file, including the header lines, so error messages
        // point at the line as written.
        c.line = int(i + 1);
        const qsizetype colon = line.indexOf(u':');
        if (colon >= 0) {
            // The keyword keeps its colon and is upper-cased: "count: 20" gives "COUNT:" and "20",
            // the form Run compares against. A line without a colon gets an empty keyword, which
            // Run rejects.
            c.keyword = line.left(colon + 1).trimmed().toUpper();
            c.argument = line.mid(colon + 1).trimmed();
        } else {
            c.argument = line;
        }
        b.Commands << c;
    }
    return b;
}

QString RdfBatch::Title(const QString &languageCode) const
{
    // An own title that is present but empty also falls back, so a "cbxTitle_xx=" line with no
    // value uses cbxTitle.
    const QString own = m_titles.value(languageCode.toLower());
    return own.isEmpty() ? m_title : own;
}

core::Status RdfBatch::Run(const swim::ClubStyles &styles,
                           const std::function<core::Status(const RdfExecute &)> &onExecute) const
{
    // Every Run starts again from the defaults, and commands change s in file order. Each EXECUTE
    // stores a copy of s as it stands then, so later commands do not alter settings already handed
    // out.
    RdfSettings s;
    for (const RdfCommand &c : Commands) {
        // Every failure is wrapped in the ErrorLine text with this command's line number, and the
        // line is set on the error with an empty path.
        auto failAt = [&c](const QString &message) {
            return Error(Error::BadInput, core::Format(core::GetText(core::text::ErrorLine), c.line, message)).at(QString(), c.line);
        };
        const QString &k = c.keyword;
        if (k == u"CLEAR:") {
            s.clear();
        } else if (k == u"STYLES:") {
            core::Result<QList<swim::StyleRecord>> list = parseStyles(c.argument, styles);
            if (!list)
                return failAt(list.error().message);
            s.styles.clear();
            for (const swim::StyleRecord &style : std::as_const(*list))
                s.styles << style.id;
            s.styleRecords = *list;
        } else if (k == u"POOL:") {
            // Unlike STYLES, an unknown POOL or SEX value is not an error: it silently becomes -1,
            // meaning all.
            s.pool = parsePool(c.argument);
        } else if (k == u"SEX:") {
            s.sex = parseSex(c.argument);
        } else if (k == u"AGE:") {
            parseAge(c.argument, s.minAge, s.maxAge);
        } else if (k == u"AGECALCTYPE:") {
            // Any text other than "meetdate", including an empty one, sets this to false.
            s.ageAtMeetDate = c.argument.compare(u"meetdate", Qt::CaseInsensitive) == 0;
        } else if (k == u"GROUPS:") {
            s.groups = c.argument;
        } else if (k == u"CLUBS:") {
            s.clubs = c.argument;
        } else if (k == u"ONERESULTPERSWIMMER:") {
            // Only "no" in any case turns this off; an empty or any other text turns it on.
            s.oneResultPerSwimmer = c.argument.compare(u"no", Qt::CaseInsensitive) != 0;
        } else if (k == u"COUNT:") {
            bool ok = false;
            const int n = c.argument.toInt(&ok);
            // At least one line; only a text that is no number falls back to 10.
            s.count = ok ? std::max(1, n) : 10;
        } else if (k == u"LISTTYPE:") {
            // The first word chooses the type: "1" or "2", anything else 3. The rest is kept as
            // date format only for type 3. So "3 dd.mm.yy" gives 3 with dd.mm.yy, while "2 dd.mm"
            // gives 2 with mm.yy.
            const QString type = c.argument.section(u' ', 0, 0, QString::SectionSkipEmpty);
            s.listType = type == u"1" ? 1 : type == u"2" ? 2 : 3;
            const QString format = c.argument.section(u' ', 1, -1, QString::SectionSkipEmpty).trimmed();
            s.dateFormat = s.listType == 3 && !format.isEmpty() ? format : QStringLiteral("mm.yy");
        } else if (k == u"EXECUTE:") {
            const QStringList quoted = quotedTexts(c.argument);
            RdfExecute e;
            e.line = c.line;
            // Without any quoted text, the file name is empty, and IsPlainPageName rejects it.
            e.fileName = quoted.value(0).trimmed();
            // A page of the batch lands in the chosen folder and nowhere else.
            if (!IsPlainPageName(e.fileName))
                return failAt(QStringLiteral("EXECUTE needs a file name without folder in double quotes"));
            e.title = Translate(quoted.value(1));
            if (e.title.isEmpty())
                e.title = e.fileName;
            e.settings = s;
            // Without a callback, EXECUTE only checks its file name and title.
            if (onExecute) {
                if (core::Status st = onExecute(e); !st) {
                    // Cancelled is passed on unchanged, so the caller can tell a stop from a
                    // failure. Any other error is rewrapped with this command's line number.
                    if (st.error().code == Error::Cancelled)
                        return st;
                    return failAt(st.error().message);
                }
            }
        } else {
            // Lines without a colon also end up here, since their keyword is empty.
            return failAt(unknownCommand);
        }
    }
    return {};
}

} // namespace zirmel::reports
