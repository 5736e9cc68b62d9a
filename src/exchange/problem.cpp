// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/problem.h"

#include "core/language.h"

namespace zirmel::exchange {

namespace {

struct KindInfo
{
    ProblemKind kind;
    const char *name;
    // The English and the German text; %1 is the detail, %2 the element, %3 the count. One
    // text alone is the same in every language.
    const char16_t *english;
    // nullptr where the English text serves German screens too; ProblemText then uses english.
    const char16_t *german;
};

// The rows are looked up by kind, not by position, so their order need not match the enum; a kind
// with no row falls back to the Message row, whose text is the detail alone.
const KindInfo kinds[] = {
    {ProblemKind::Message, "message", u"%1", nullptr},
    {ProblemKind::CannotOpen, "cannot-open", u"Can not open file !", nullptr},
    {ProblemKind::NotLenex, "not-lenex", u"No LENEX - File !", nullptr},
    {ProblemKind::ContainerEntries, "container-entries", u".LXF File should contain one .LEF - file !", nullptr},
    {ProblemKind::ContainerDamaged, "container-damaged", u"The zip archive is damaged: %1 !",
     u"Das ZIP-Archiv ist beschädigt: %1 !"},
    {ProblemKind::EntryTooLarge, "entry-too-large", u"%1 unpacks to more than %3 MB, the limit set under [Special] !",
     u"%1 ist ausgepackt größer als %3 MB, die Grenze unter [Special] !"},
    {ProblemKind::ValueTooLong, "value-too-long", u"A value or tag is longer than %3 KB; reading stops here !",
     u"Ein Wert oder Tag ist länger als %3 KB; das Lesen endet hier !"},
    {ProblemKind::QuoteExpected, "quote-expected", u"Quote \" expected !", nullptr},
    {ProblemKind::EqualsExpected, "equals-expected", u"= expected !", nullptr},
    {ProblemKind::CloseExpected, "close-expected", u"> expected !", nullptr},
    {ProblemKind::UnexpectedData, "unexpected-data", u"Unexpected Data !", nullptr},
    {ProblemKind::UnallowedTag, "unallowed-tag", u"Unallowed tag in collection: %1 !", nullptr},
    {ProblemKind::UnknownTag, "unknown-tag", u"Unknown Tag: %1 !", nullptr},
    {ProblemKind::NoChildElements, "no-child-elements", u"No child elements allowed !", nullptr},
    {ProblemKind::UnexpectedEndTag, "unexpected-end-tag", u"Unexpected tag: /%1 !", nullptr},
    {ProblemKind::ValueExpected, "value-expected", u"Value expected !", nullptr},
    {ProblemKind::UnexpectedValue, "unexpected-value", u"Unexpected value \"%1\" !", nullptr},
    {ProblemKind::NestedTooDeeply, "nested-too-deeply", u"Elements nested too deeply !",
     u"Elemente zu tief verschachtelt !"},
    {ProblemKind::ExpiredVersion, "expired-version", u"Expired LENEX - Version !", nullptr},
    {ProblemKind::DuplicateEvent, "duplicate-event", u"Duplicate EVENT id !", nullptr},
    {ProblemKind::DuplicateCat, "duplicate-cat", u"Duplicate CAT id !", nullptr},
    {ProblemKind::DuplicatePerson, "duplicate-person", u"Duplicate PERSON id !", nullptr},
    {ProblemKind::IndexFailed, "index-failed", u"%1", nullptr},
    {ProblemKind::BrokenXml, "broken-xml", u"Broken XML: %1 !", u"Fehlerhaftes XML: %1 !"},
    {ProblemKind::NotUtf8, "not-utf8", u"Broken XML: not valid UTF-8 !", u"Fehlerhaftes XML: kein gültiges UTF-8 !"},
    {ProblemKind::OtherVersion, "other-version", u"Lenex version %1 is read as 3.0 !",
     u"Lenex-Version %1 wird als 3.0 gelesen !"},
    {ProblemKind::InvalidDate, "invalid-date", u"Invalid date \"%1\" !", u"Ungültiges Datum \"%1\" !"},
    {ProblemKind::InvalidDaytime, "invalid-daytime", u"Invalid time of day \"%1\" !", u"Ungültige Uhrzeit \"%1\" !"},
    {ProblemKind::InvalidSwimTime, "invalid-swim-time", u"Invalid swim time \"%1\" !", u"Ungültige Schwimmzeit \"%1\" !"},
    {ProblemKind::InvalidFee, "invalid-fee", u"Invalid fee \"%1\" !", u"Ungültiges Meldegeld \"%1\" !"},
    {ProblemKind::NotKept, "not-kept", u"Not kept: %1 (%3 times) !", u"Nicht übernommen: %1 (%3-mal) !"},
    {ProblemKind::MoreNotKept, "more-not-kept", u"Not kept: %3 further values !",
     u"Nicht übernommen: %3 weitere Werte !"},
};

// A linear search over the table; for a kind with no row it returns kinds[0], so the message
// becomes problem.detail and the name "message".
const KindInfo &info(ProblemKind kind)
{
    for (const KindInfo &k : kinds) {
        if (k.kind == kind)
            return k;
    }
    return kinds[0];
}

// Swiss German, German and Austrian German.
bool germanScreen()
{
    const core::TLanguage &language = core::TLanguage::instance();
    const int screen = language.ScreenLanguage;
    // German is used only once a language is loaded; before that, or for any other screen
    // language, every text is English.
    return language.isLoaded() && (screen == 0 || screen == 1 || screen == 15);
}

} // namespace

QString ProblemKindName(ProblemKind kind)
{
    // The names are plain ASCII, so Latin-1 decoding keeps them as written.
    return QString::fromLatin1(info(kind).name);
}

QString ProblemText(const Problem &problem)
{
    const KindInfo &k = info(problem.kind);
    // A kind without a German text shows its English text on German screens too, as the fixed
    // messages of the element-based dialect do.
    const bool german = k.german && germanScreen();
    QString text = QString::fromUtf16(german ? k.german : k.english);
    QString detail = problem.detail;
    // For NotKept, detail holds the attribute (empty for a whole element) and element holds where
    // it was, so the wording is rebuilt in the chosen language before substitution.
    if (problem.kind == ProblemKind::NotKept) {
        // "attribute points of RESULT" or "element POOL in MEET".
        if (german)
            detail = problem.detail.isEmpty() ? QStringLiteral("Element %1").arg(problem.element)
                                              : QStringLiteral("Attribut %1 von %2").arg(problem.detail, problem.element);
        else
            detail = problem.detail.isEmpty() ? QStringLiteral("element %1").arg(problem.element)
                                              : QStringLiteral("attribute %1 of %2").arg(problem.detail, problem.element);
    }
    // One pass, so that a "%" in a value stays as it is.
    QString out;
    out.reserve(text.size() + detail.size());
    // Each %1, %2 or %3 of the template is replaced once, and the inserted text is not scanned
    // again. Example: "Unknown Tag: %1 !" with detail "X%2" gives "Unknown Tag: X%2 !", where
    // chained QString::arg calls would have filled %2 as well. A % before any other character, or
    // as the last character, is copied as it is.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'%' && i + 1 < text.size()) {
            const QChar n = text.at(i + 1);
            if (n == u'1' || n == u'2' || n == u'3') {
                // %3 is the count as a decimal number, such as the KB limit of ValueTooLong or how
                // often a NotKept value occurred.
                out += n == u'1' ? detail : n == u'2' ? problem.element : QString::number(problem.count);
                ++i;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

QString ProblemMessage(const Problem &problem)
{
    const QString text = ProblemText(problem);
    if (problem.line <= 0)
        return text;
    if (problem.column <= 0)
        return QStringLiteral("Line %1: %2").arg(problem.line).arg(text);
    return QStringLiteral("Line %1, column %2: %3").arg(problem.line).arg(problem.column).arg(text);
}

QStringList ProblemMessages(const QList<Problem> &problems, Severity severity)
{
    QStringList out;
    // Keeps the input order and drops the problems of the other severity.
    for (const Problem &p : problems) {
        if (p.severity == severity)
            out.append(ProblemMessage(p));
    }
    return out;
}

} // namespace zirmel::exchange
