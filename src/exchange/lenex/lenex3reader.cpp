// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenex3reader.h"
#include "exchange/lenex/byteinput.h"
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lenex3values.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxobject.h"
#include "exchange/lenex/lnxvalues.h"
#include "exchange/lenex/xmlpullreader.h"

#include <QDate>
#include <QStringList>

#include <algorithm>

namespace zirmel::exchange {

namespace {

// Progress is reported at most once per this many bytes of input. nextChild compares the reader's
// offset with the next threshold, so a large file does not call the progress object for every
// element.
constexpr qint64 ProgressStep = 65536;

// A null text (the attribute is absent) and text that does not parse both give 0, so " 12 " gives
// 12 and "abc" gives 0. Callers treat 0 as "no id" or "no number".
int toInt(const char *text)
{
    if (!text)
        return 0;
    bool ok = false;
    const int n = QByteArrayView(text).trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The document only receives problems and not-kept notes during a read; the tree itself is built
// separately and handed back by Read.
Lenex3Reader::Lenex3Reader(TLenex &document) : m_document(document) {}

Lenex3Reader::~Lenex3Reader() = default;

// Position and element name come from the reader at the moment of the call, so a warning points at
// the start element being read, not at the element the value ends up in.
void Lenex3Reader::warn(ProblemKind kind, const QString &detail)
{
    Problem problem;
    problem.kind = kind;
    problem.severity = Severity::Warning;
    problem.line = m_xml->line();
    problem.column = m_xml->column();
    problem.offset = m_xml->offset();
    problem.element = QString::fromLatin1(m_xml->name());
    problem.detail = detail;
    m_document.AddProblem(std::move(problem));
}

// Every loop over child elements goes through here. After a report, the next threshold moves
// relative to the current offset: a report at offset 70000 moves the next one to 135536. The value
// reported is the line, not the offset.
bool Lenex3Reader::nextChild()
{
    const bool more = m_xml->readNextStartElement();
    if (m_progress && m_xml->offset() >= m_nextReport) {
        m_progress->setValue(m_xml->line(), 0);
        m_nextReport = m_xml->offset() + ProgressStep;
    }
    return more;
}

// Only children named item reach read; any other child is skipped. read must leave the reader at
// the end of its item, either by skipCurrentElement or by its own nextChild loop, or the next
// nextChild would start inside the item.
template <typename F>
void Lenex3Reader::readItems(const char *item, F read)
{
    while (nextChild()) {
        if (m_xml->isNamed(item))
            read();
        else
            m_xml->skipUnknownElement();
    }
}

// An absent or empty attribute creates no data element and returns nullptr, so the tree never
// holds empty values read from a file.
TLnxDataElement *Lenex3Reader::copy(TLnxAbstractObject *to, LenexTag tag, const char *attribute)
{
    const QString value = m_xml->text(attribute);
    return value.isEmpty() ? nullptr : to->NewData(tag, value);
}

// An absent or non-numeric attribute gives 0; a negative number such as "-1" is kept as it is.
int Lenex3Reader::intAttribute(const char *attribute)
{
    return toInt(m_xml->value(attribute));
}

// The item's tag follows from the collection's tag. The start element's line and column are stored
// so that later checks can point back into the file.
TLnxObject *Lenex3Reader::newItem(TLnxAbstractObject *collection)
{
    TLnxObject *item = collection->NewObject(LnxItemTag(collection->Tag()));
    item->SetLine(m_xml->line());
    item->SetColumn(m_xml->column());
    return item;
}

TLnxObject *Lenex3Reader::newObject(TLnxAbstractObject *owner, LenexTag tag)
{
    TLnxObject *object = owner->NewObject(tag);
    object->SetLine(m_xml->line());
    object->SetColumn(m_xml->column());
    return object;
}

// An absent attribute does nothing. A time that does not parse is warned about, and is then stored
// only if the parse still left a positive time. The kind is chosen with entry first: entry=true
// gives lxkEntry whatever valid says.
void Lenex3Reader::setTime(TLnxAbstractObject *to, LenexTag tag, const char *attribute, bool valid, bool entry)
{
    const char *value = m_xml->value(attribute);
    if (!value)
        return;
    const QByteArrayView text = QByteArrayView(value).trimmed();
    swim::SwimTime time = 0;
    if (!Lnx3SwimTime(text, time))
        warn(ProblemKind::InvalidSwimTime, QString::fromUtf8(text));
    if (time <= 0)
        return;
    to->NewData(tag, LnxFromSwimTime(entry ? lxkEntry : valid ? lxkValid : lxkInvalid, time));
}

// Warns only when the attribute has text that does not convert. An absent or empty attribute gives
// an empty result silently.
QString Lenex3Reader::date(const char *attribute)
{
    const QString text = m_xml->text(attribute);
    const QString value = Lnx3Date(text);
    if (value.isEmpty() && !text.isEmpty())
        warn(ProblemKind::InvalidDate, text);
    return value;
}

void Lenex3Reader::copyDate(TLnxAbstractObject *to, LenexTag tag, const char *attribute)
{
    if (const QString value = date(attribute); !value.isEmpty())
        to->NewData(tag, value);
}

// A course that converts sets both PL and PM. An empty course and "OPEN" are dropped without a
// note; any other unknown course is noted as not kept under the current element and attribute.
void Lenex3Reader::copyCourse(TLnxAbstractObject *to, const char *attribute)
{
    int length = 0;
    QString unit;
    const QString course = m_xml->text(attribute);
    if (Lnx3Course(course, length, unit)) {
        to->SetChildInt(lxtPL, length);
        to->SetChildText(lxtPM, unit);
    } else if (!course.isEmpty() && course != u"OPEN") {
        m_document.NoteNotKept(QString::fromLatin1(m_xml->name()), QString::fromLatin1(attribute), m_xml->line(),
                               m_xml->column(), m_xml->offset());
    }
}

// The heat id is only stored here, with its position, because HEAT elements belong to events.
// finishMeet turns it into a number once the whole MEET has been read. A heatid of 0 or a null
// meet records nothing.
void Lenex3Reader::readHeatAndLane(TLnxObject *owner, Meet *meet)
{
    if (const int heat = intAttribute("heatid"); heat != 0 && meet)
        meet->heatReferences.push_back({owner, heat, m_xml->line(), m_xml->column()});
    copy(owner, lxtLANE, "lane");
}

// Each call makes a new pull reader whose not-kept callback feeds the document, and resets the
// per-read state. The result is the LENEX tree, or nullptr when the root is not LENEX, there is no
// start element at all, or the reader reports an error; in that last case any partly built tree is
// thrown away.
std::unique_ptr<TLnxObject> Lenex3Reader::Read(ByteInput &input, core::Progress &progress)
{
    m_xml = std::make_unique<XmlPullReader>(
        input, TLenex::MaxValueSize,
        [this](const QString &element, const QString &attribute, int line, int column, qint64 offset, int count) {
            m_document.NoteNotKept(element, attribute, line, column, offset, count);
        });
    // Set only for the duration of the read. It is cleared again before returning, so nextChild
    // never reports to a progress object the caller no longer holds.
    m_progress = &progress;
    m_nextReport = ProgressStep;
    // Relays without an id are numbered from 1 again in every document read.
    m_relayCount = 0;
    m_declaration.clear();

    std::unique_ptr<TLnxObject> root;
    if (m_xml->readNextStartElement()) {
        if (!m_xml->isNamed("LENEX")) {
            warn(ProblemKind::NotLenex, QString());
        } else {
            root = TLnxObject::New(lxtLENEX);
            root->SetLine(m_xml->line());
            root->SetColumn(m_xml->column());
            // The version is stored even when it is empty. "3" and "3.x" pass silently; "2.1" or
            // an absent version gives an OtherVersion warning.
            const QString version = m_xml->text("version");
            root->NewData(lxtVERSION, version);
            if (version != u"3" && !version.startsWith(u"3."))
                warn(ProblemKind::OtherVersion, version);
            // Children of LENEX are read in file order. Several MEETS or RECORDLISTS elements each
            // create a collection of their own.
            while (nextChild()) {
                if (m_xml->isNamed("CONSTRUCTOR")) {
                    readConstructor(root.get());
                } else if (m_xml->isNamed("MEETS")) {
                    TLnxCollection *competitions = root->NewCollection(lxtCOMPETITIONS);
                    readItems("MEET", [&] { readMeet(competitions); });
                } else if (m_xml->isNamed("RECORDLISTS")) {
                    TLnxCollection *lists = root->NewCollection(lxtRECORDLISTS);
                    readItems("RECORDLIST", [&] { readRecordList(lists); });
                } else {
                    m_xml->skipUnknownElement();
                }
            }
        }
    }
    // The reader knows the prolog only after reading, so the declaration text is rebuilt here,
    // without the surrounding "<?" and "?>". The encoding is added only when the file named one.
    if (!m_xml->xmlVersion().isEmpty()) {
        m_declaration = QStringLiteral("xml version=\"%1\"").arg(m_xml->xmlVersion());
        if (!m_xml->encoding().isEmpty())
            m_declaration += QStringLiteral(" encoding=\"%1\"").arg(m_xml->encoding());
    }
    // The not-kept counts gathered by the reader are passed on through the callback before the
    // document's problems are looked at.
    m_xml->flushNotKept();
    // A final report at the file's line count marks the read as complete.
    progress.setValue(m_xml->lineCount(), 0);
    m_progress = nullptr;
    // A reader error always wins: the tree is dropped even when a LENEX root was found.
    if (m_xml->hasError()) {
        m_document.AddProblem(m_xml->error());
        return nullptr;
    }
    // Reached when the file has no start element or its root is not LENEX. In the second case the
    // NotLenex warning above is also in the document.
    if (!root) {
        Problem problem;
        problem.kind = ProblemKind::NotLenex;
        problem.line = m_xml->line();
        problem.column = m_xml->column();
        m_document.AddProblem(std::move(problem));
        return nullptr;
    }
    return root;
}

// Only CONTACT children are kept; name and version become child data elements of the CONSTRUCTOR.
void Lenex3Reader::readConstructor(TLnxObject *root)
{
    TLnxObject *constructor = newObject(root, lxtCONSTRUCTOR);
    copy(constructor, lxtNAME, "name");
    copy(constructor, lxtVERSION, "version");
    while (nextChild()) {
        if (m_xml->isNamed("CONTACT"))
            readContact(constructor);
        else
            m_xml->skipUnknownElement();
    }
}

// Lenex 3 "city" and "country" map to PLACE and NATION. Skipping to the element's end consumes any
// children, as the callers' loops need.
void Lenex3Reader::readContact(TLnxAbstractObject *owner)
{
    TLnxObject *contact = newObject(owner, lxtCONTACT);
    copy(contact, lxtNAME, "name");
    copy(contact, lxtSTREET, "street");
    copy(contact, lxtSTREET2, "street2");
    copy(contact, lxtZIP, "zip");
    copy(contact, lxtPLACE, "city");
    copy(contact, lxtSTATE, "state");
    copy(contact, lxtNATION, "country");
    copy(contact, lxtPHONE, "phone");
    copy(contact, lxtMOBILE, "mobile");
    copy(contact, lxtFAX, "fax");
    copy(contact, lxtEMAIL, "email");
    copy(contact, lxtINTERNET, "internet");
    m_xml->skipCurrentElement();
}

// Meet collects the cross-references of one MEET (age ranges, ranks, heat ids, missing ids).
// Because they are resolved only in finishMeet, the children of a MEET may come in any order, and
// ids are matched only within their own meet.
void Lenex3Reader::readMeet(TLnxAbstractObject *competitions)
{
    Meet meet;
    meet.competition = newItem(competitions);
    TLnxObject *competition = meet.competition;
    copy(competition, lxtNAME, "name");
    copy(competition, lxtPLACE, "city");
    copy(competition, lxtSTATE, "state");
    copy(competition, lxtNATION, "nation");
    copyCourse(competition, "course");
    copyDate(competition, lxtDEADLINE, "deadline");
    copy(competition, lxtMAXIENTRIES, "maxentriesathlete");
    copy(competition, lxtMAXRENTRIES, "maxentriesrelay");

    while (nextChild()) {
        if (m_xml->isNamed("SESSIONS")) {
            TLnxCollection *periods = competition->NewCollection(lxtPERIODS);
            readItems("SESSION", [&] { readSession(periods, meet); });
        } else if (m_xml->isNamed("CLUBS")) {
            TLnxCollection *clubs = competition->NewCollection(lxtCLUBS);
            readItems("CLUB", [&] { readClub(clubs, meet); });
        } else if (m_xml->isNamed("FEES")) {
            // Meet fees are typed. They go straight into the competition, without a collection.
            readItems("FEE", [&] { readFee(competition, true); });
        } else if (m_xml->isNamed("CONTACT")) {
            readContact(competition);
        } else if (m_xml->isNamed("POINTTABLE")) {
            // Kept as a reference only, so an id no table of this program has is no problem.
            TLnxObject *table = newObject(competition, lxtPOINTTABLE);
            // An absent pointtableid gives id 0.
            table->SetId(intAttribute("pointtableid"));
            copy(table, lxtNAME, "name");
            copy(table, lxtVERSION, "version");
            m_xml->skipCurrentElement();
        } else if (m_xml->isNamed("AGEDATE")) {
            const QString value = date("value");
            // An AGEDATE whose value does not convert leaves ageYear 0, so finishMeet falls back
            // to the first session's year.
            meet.ageYear = LnxToDate(value).isSet() ? LnxToDate(value).date().year() : 0;
            const QString type = m_xml->text("type");
            // A negative result means the type is unknown. A non-empty unknown type is noted as
            // not kept, and an empty one is dropped.
            if (const int calc = Lnx3AgeCalcType(type); calc >= 0)
                competition->SetChildInt(lxtCALCAGETYPE, calc);
            else if (!type.isEmpty())
                m_document.NoteNotKept(QStringLiteral("AGEDATE"), QStringLiteral("type"), m_xml->line(),
                                       m_xml->column(), m_xml->offset());
            m_xml->skipCurrentElement();
        } else if (m_xml->isNamed("FACILITY") || m_xml->isNamed("POOL")) {
            // Of FACILITY and POOL, whichever name comes first is kept.
            if (!competition->HasChild(lxtPOOLNAME))
                copy(competition, lxtPOOLNAME, "name");
            m_xml->skipCurrentElement();
        } else if (m_xml->isNamed("QUALIFY")) {
            if (const QString from = date("from"); !from.isEmpty())
                competition->SetChildText(lxtETMFROM, from);
            m_xml->skipCurrentElement();
        } else {
            m_xml->skipUnknownElement();
        }
    }
    finishMeet(meet);
}

// Runs once after the last child of the MEET. Its steps need the whole meet: session courses, age
// date, rankings, heats and the highest ids seen.
void Lenex3Reader::finishMeet(Meet &meet)
{
    TLnxObject *competition = meet.competition;
    int length = 0;
    QString unit;
    // A meet without a course of its own has one in every session.
    if (!competition->HasChild(lxtPL) && Lnx3Course(meet.sessionCourse, length, unit)) {
        competition->SetChildInt(lxtPL, length);
        competition->SetChildText(lxtPM, unit);
    }

    // Age groups hold years of birth: the ages as of the age date, by default the first day.
    int year = meet.ageYear > 0 ? meet.ageYear : meet.firstSessionYear;
    if (year <= 0)
        year = QDate::currentDate().year();
    for (const Meet::AgeRange &range : meet.ageRanges) {
        // A missing or negative agemin counts as 0 and a missing or negative agemax as 99. So
        // agemin 10 without agemax gives LnxCatYears(year, 10, 99).
        const CatYears years = LnxCatYears(year, std::max(range.minAge, 0), range.maxAge < 0 ? 99 : range.maxAge);
        // MIN and MAX were created empty while reading the age group or relay; here they get the
        // years of birth.
        range.minYear->SetInteger(years.minYear);
        range.maxYear->SetInteger(years.maxYear);
    }

    // The place of the first age group that ranks a result, else the result's own place;
    // unranked results keep -1.
    for (const Meet::Rank &rank : meet.ranks) {
        // Example: a ranking place of 3 and an own place of 5 give 3. No ranking and own place 0
        // give -1. A ranking place of 0 or below falls back to the own place.
        int place = meet.places.value(rank.resultId, -1);
        if (place <= 0)
            place = rank.ownPlace;
        rank.rank->SetInteger(place > 0 ? place : -1);
    }

    // Entries and results name their heat by its id; the document holds its number.
    for (const Meet::HeatReference &ref : meet.heatReferences) {
        // A heat id that no HEAT of this meet declared is noted as not kept at the entry's or
        // result's own position, with offset -1.
        if (const auto number = meet.heatNumbers.constFind(ref.heatId); number != meet.heatNumbers.constEnd())
            ref.owner->SetChildInt(lxtHEAT, *number);
        else
            m_document.NoteNotKept(ref.owner->TagName(), QStringLiteral("heatid"), ref.line, ref.column, -1);
    }

    // Ids the file left out go above every id it has, so that none collides.
    for (TLnxObject *person : meet.personsWithoutId)
        person->SetId(++meet.maxPersonId);
    for (TLnxObject *event : meet.eventsWithoutId)
        event->SetId(++meet.maxEventId);
}

// typed is true for meet FEES and false for a fee inside an EVENT, which gets no TYPE attribute.
// ATHLETE maps to PERSON; CLUB and RELAY keep their names.
void Lenex3Reader::readFee(TLnxAbstractObject *owner, bool typed)
{
    QString type;
    if (typed) {
        const QString kind = m_xml->text("type");
        if (kind == u"CLUB")
            type = QStringLiteral("CLUB");
        else if (kind == u"ATHLETE")
            type = QStringLiteral("PERSON");
        else if (kind == u"RELAY")
            type = QStringLiteral("RELAY");
        if (type.isEmpty()) {
            // Late-entry and team fees have no place in the document.
            m_document.NoteNotKept(QStringLiteral("FEE type=") + kind, QString(), m_xml->line(), m_xml->column(),
                                   m_xml->offset());
            // value and currency are read but not kept, since the whole element has already been
            // noted.
            m_xml->value("value");
            m_xml->value("currency");
            m_xml->skipCurrentElement();
            return;
        }
    }
    const QString value = m_xml->text("value");
    bool ok = false;
    // The value must be whole cents: "1250" is stored as 1250. "12.50" gives an InvalidFee
    // warning, and the element is skipped without a FEE.
    const int cents = value.toInt(&ok);
    if (!ok) {
        warn(ProblemKind::InvalidFee, value);
        m_xml->skipCurrentElement();
        return;
    }
    TLnxDataElement *fee = owner->NewData(lxtFEE, QString::number(cents));
    fee->SetLine(m_xml->line());
    fee->SetColumn(m_xml->column());
    if (typed)
        fee->SetAttribute(lxaTYPE, type);
    if (const QString currency = m_xml->text("currency"); !currency.isEmpty())
        fee->SetAttribute(lxaCURRENCY, currency);
    m_xml->skipCurrentElement();
}

// A session date that converts becomes DATE. The earliest one is found by comparing the converted
// texts, and its year is taken from the raw attribute via Lnx3Year.
void Lenex3Reader::readSession(TLnxAbstractObject *periods, Meet &meet)
{
    TLnxObject *period = newItem(periods);
    copy(period, lxtNUM, "number");
    const QString dateText = m_xml->text("date");
    if (const QString text = date("date"); !text.isEmpty()) {
        period->NewData(lxtDATE, text);
        if (meet.firstSessionDate.isEmpty() || text < meet.firstSessionDate) {
            meet.firstSessionDate = text;
            meet.firstSessionYear = Lnx3Year(dateText);
        }
    }
    // A daytime that does not convert gives an InvalidDaytime warning; an absent one is silent.
    const QString daytime = m_xml->text("daytime");
    if (const QString time = Lnx3Daytime(daytime); !time.isEmpty())
        period->NewData(lxtTIME, time);
    else if (!daytime.isEmpty())
        warn(ProblemKind::InvalidDaytime, daytime);
    copy(period, lxtNAME, "name");
    const QString course = m_xml->text("course");
    // Only the first non-empty course is remembered; later sessions with other courses do not
    // change it.
    if (meet.sessionCourse.isEmpty())
        meet.sessionCourse = course;

    while (nextChild()) {
        if (m_xml->isNamed("EVENTS")) {
            TLnxCollection *events = period->NewCollection(lxtEVENTS);
            readItems("EVENT", [&] { readEvent(events, meet); });
        } else {
            m_xml->skipUnknownElement();
        }
    }
}

void Lenex3Reader::readEvent(TLnxAbstractObject *events, Meet &meet)
{
    TLnxObject *event = newItem(events);
    // An id of 0 (absent or not numeric) defers the event to finishMeet, which numbers it above
    // maxEventId.
    const int id = intAttribute("eventid");
    event->SetId(id);
    if (id == 0)
        meet.eventsWithoutId.push_back(event);
    meet.maxEventId = std::max(meet.maxEventId, id);
    copy(event, lxtNUM, "number");
    if (const QString sex = Lnx3Sex(m_xml->text("gender")); !sex.isEmpty())
        event->NewData(lxtSEX, sex);
    if (const QString round = Lnx3Round(m_xml->text("round")); !round.isEmpty())
        event->NewData(lxtTYPE, round);
    copy(event, lxtPEID, "preveventid");

    // Created on the first AGEGROUPS only, so several AGEGROUPS elements in one event share one
    // CATS collection.
    TLnxCollection *cats = nullptr;
    while (nextChild()) {
        if (m_xml->isNamed("SWIMSTYLE")) {
            readSwimStyle(event);
        } else if (m_xml->isNamed("FEE")) {
            readFee(event, false);
        } else if (m_xml->isNamed("AGEGROUPS")) {
            if (!cats)
                cats = event->NewCollection(lxtCATS);
            readItems("AGEGROUP", [&] { readAgeGroup(cats, meet); });
        } else if (m_xml->isNamed("HEATS")) {
            readHeats(meet);
        } else {
            m_xml->skipUnknownElement();
        }
    }
    // Age groups without an id still need one of their own within the event.
    if (cats) {
        // Age group ids 3, 0, 5 and 0 give max 5, so the two without ids become 6 and 7.
        int maxId = 0;
        for (const auto &cat : cats->Children())
            maxId = std::max(maxId, cat->AsObject()->Id());
        for (const auto &cat : cats->Children()) {
            if (cat->AsObject()->Id() == 0)
                cat->AsObject()->SetId(++maxId);
        }
    }
}

// Heats with id 0 or a number below 1 are ignored. A later HEAT with the same id replaces the
// earlier number.
void Lenex3Reader::readHeats(Meet &meet)
{
    // Only the numbers, for the entries and results that name their heat; the document has no
    // element for a heat itself.
    readItems("HEAT", [&] {
        const int id = intAttribute("heatid");
        const int number = intAttribute("number");
        if (id != 0 && number > 0)
            meet.heatNumbers.insert(id, number);
        m_xml->skipCurrentElement();
    });
}

// DIS and DISCNT are copied in both branches. A known stroke without a technique becomes its code;
// anything else becomes "XX" with a name.
void Lenex3Reader::readSwimStyle(TLnxObject *owner)
{
    copy(owner, lxtDIS, "distance");
    copy(owner, lxtDISCNT, "relaycount");
    const QString stroke = m_xml->text("stroke");
    const QString technique = m_xml->text("technique");
    const QString code = Lnx3Stroke(stroke);
    if (!code.isEmpty() && technique.isEmpty()) {
        owner->NewData(lxtSTR, code);
        m_xml->skipCurrentElement();
        return;
    }
    // Kick, special and fin-swimming styles go by their name.
    owner->NewData(lxtSTR, QStringLiteral("XX"));
    QString name = m_xml->text("name");
    if (name.isEmpty())
        name = m_xml->text("code");
    if (name.isEmpty())
        name = QStringList{m_xml->text("distance"), stroke, technique}.join(u' ').simplified();
    owner->NewData(lxtNAME, name);
    m_xml->skipCurrentElement();
}

void Lenex3Reader::readAgeGroup(TLnxAbstractObject *cats, Meet &meet)
{
    TLnxObject *cat = newItem(cats);
    cat->SetId(intAttribute("agegroupid"));
    TLnxDataElement *minYear = cat->NewData(lxtMIN);
    TLnxDataElement *maxYear = cat->NewData(lxtMAX);
    // A missing agemin or agemax is passed on as -1; finishMeet turns it into 0 or 99.
    const int minAge = m_xml->has("agemin") ? intAttribute("agemin") : -1;
    const int maxAge = m_xml->has("agemax") ? intAttribute("agemax") : -1;
    meet.ageRanges.push_back({minYear, maxYear, minAge, maxAge});
    if (const QString sex = Lnx3Sex(m_xml->text("gender")); !sex.isEmpty())
        cat->NewData(lxtSEX, sex);
    copy(cat, lxtNAME, "name");

    while (nextChild()) {
        if (m_xml->isNamed("RANKINGS")) {
            readItems("RANKING", [&] {
                const int resultId = intAttribute("resultid");
                const int place = intAttribute("place");
                m_xml->value("order");
                // The first age group that ranks a result decides its place; later RANKINGs for
                // the same resultid are ignored. A resultid of 0 is never stored.
                if (resultId != 0 && !meet.places.contains(resultId))
                    meet.places.insert(resultId, place);
                m_xml->skipCurrentElement();
            });
        } else {
            m_xml->skipUnknownElement();
        }
    }
}

void Lenex3Reader::readClub(TLnxAbstractObject *clubs, Meet &meet)
{
    TLnxObject *club = newItem(clubs);
    club->SetId(intAttribute("clubid"));
    copy(club, lxtNAME, "name");
    copy(club, lxtCODE, "code");
    copy(club, lxtNATION, "nation");
    copy(club, lxtLSC, "region");
    copy(club, lxtSHORTNAME, "shortname");

    while (nextChild()) {
        if (m_xml->isNamed("ATHLETES")) {
            // The collections are reused, so several ATHLETES or RELAYS elements in one club add
            // to one PERSONS or RELAYS collection.
            TLnxCollection *persons = club->FindCollection(lxtPERSONS);
            if (!persons)
                persons = club->NewCollection(lxtPERSONS);
            readItems("ATHLETE", [&] { readAthlete(persons, meet); });
        } else if (m_xml->isNamed("RELAYS")) {
            TLnxCollection *relays = club->FindCollection(lxtRELAYS);
            if (!relays)
                relays = club->NewCollection(lxtRELAYS);
            readItems("RELAY", [&] { readRelay(relays, meet); });
        } else if (m_xml->isNamed("CONTACT")) {
            readContact(club);
        } else {
            m_xml->skipUnknownElement();
        }
    }
}

void Lenex3Reader::readPersonData(TLnxObject *person)
{
    // "van den" and "Hoogenband" make the last name together.
    const QString lastName = QString(m_xml->text("nameprefix") + u' ' + m_xml->text("lastname")).trimmed();
    if (!lastName.isEmpty())
        person->NewData(lxtNAME, lastName);
    copy(person, lxtFNAME, "firstname");
    if (const QString sex = Lnx3Sex(m_xml->text("gender")); !sex.isEmpty())
        person->NewData(lxtSEX, sex);
    const QString birthdate = m_xml->text("birthdate");
    // YOB and BIRTHDATE are both set only when the birthdate converts. The year is taken from the
    // raw attribute text.
    if (const QString value = date("birthdate"); !value.isEmpty()) {
        person->SetChildInt(lxtYOB, Lnx3Year(birthdate));
        person->NewData(lxtBIRTHDATE, value);
    }
    copy(person, lxtLICENSE, "license");
    copy(person, lxtNATION, "nation");
}

void Lenex3Reader::readAthlete(TLnxAbstractObject *persons, Meet &meet)
{
    TLnxObject *person = newItem(persons);
    // An id of 0 defers the person to finishMeet. Ids still count toward maxPersonId whether they
    // come before or after id-less athletes.
    const int id = intAttribute("athleteid");
    person->SetId(id);
    if (id == 0)
        meet.personsWithoutId.push_back(person);
    meet.maxPersonId = std::max(meet.maxPersonId, id);
    readPersonData(person);

    while (nextChild()) {
        if (m_xml->isNamed("ENTRIES")) {
            TLnxCollection *entries = person->NewCollection(lxtENTRIES);
            readItems("ENTRY", [&] { readEntry(entries, meet); });
        } else if (m_xml->isNamed("RESULTS")) {
            TLnxCollection *results = person->NewCollection(lxtRESULTS);
            readItems("RESULT", [&] { readResult(results, meet); });
        } else {
            m_xml->skipUnknownElement();
        }
    }
}

void Lenex3Reader::readRelay(TLnxAbstractObject *relays, Meet &meet)
{
    TLnxObject *relay = newItem(relays);
    // Nothing refers to a relay, so one without an id is numbered through the document.
    ++m_relayCount;
    const int id = intAttribute("relayid");
    relay->SetId(id > 0 ? id : m_relayCount);
    const int number = intAttribute("number");
    // A missing or non-positive number becomes 1.
    relay->SetChildInt(lxtNUM, number > 0 ? number : 1);
    if (const QString sex = Lnx3Sex(m_xml->text("gender")); !sex.isEmpty())
        relay->NewData(lxtSEX, sex);
    copy(relay, lxtNAME, "name");
    // Relay ages become a CAT whose MIN and MAX are filled in finishMeet, as for age groups.
    if (m_xml->has("agemin") || m_xml->has("agemax")) {
        TLnxObject *cat = newObject(relay, lxtCAT);
        TLnxDataElement *minYear = cat->NewData(lxtMIN);
        TLnxDataElement *maxYear = cat->NewData(lxtMAX);
        const int minAge = m_xml->has("agemin") ? intAttribute("agemin") : -1;
        const int maxAge = m_xml->has("agemax") ? intAttribute("agemax") : -1;
        meet.ageRanges.push_back({minYear, maxYear, minAge, maxAge});
    }

    while (nextChild()) {
        if (m_xml->isNamed("ENTRIES")) {
            TLnxCollection *entries = relay->NewCollection(lxtENTRIES);
            readItems("ENTRY", [&] { readEntry(entries, meet); });
        } else if (m_xml->isNamed("RESULTS")) {
            TLnxCollection *results = relay->NewCollection(lxtRESULTS);
            readItems("RESULT", [&] { readResult(results, meet); });
        } else {
            m_xml->skipUnknownElement();
        }
    }
}

void Lenex3Reader::readEntry(TLnxAbstractObject *entries, Meet &meet)
{
    TLnxObject *entry = newItem(entries);
    copy(entry, lxtEID, "eventid");
    // Entry times are stored as the entry kind, whatever the status.
    setTime(entry, lxtTIME, "entrytime", true, true);
    if (const QString status = m_xml->text("status"); !status.isEmpty())
        entry->NewData(lxtCODE, Lnx3StatusCode(status));
    readHeatAndLane(entry, &meet);
    // The course the entry time was swum in.
    copyCourse(entry, "entrycourse");

    while (nextChild()) {
        if (m_xml->isNamed("RELAYPOSITIONS"))
            readPositions(entry);
        else
            m_xml->skipUnknownElement();
    }
}

void Lenex3Reader::readResult(TLnxAbstractObject *results, Meet &meet)
{
    TLnxObject *result = newItem(results);
    const int id = intAttribute("resultid");
    result->SetId(id);
    copy(result, lxtEID, "eventid");
    const QString status = m_xml->text("status");
    // Only a regular or an exhibition swim has a valid time; a disqualified swim keeps its
    // time as an invalid one, and so does any other status that comes with a time.
    setTime(result, lxtTIME, "swimtime", Lnx3ValidSwim(status), false);
    // The placeholder "-1" is replaced in finishMeet. The result's own place attribute is kept
    // alongside for when no ranking names this result.
    TLnxDataElement *rank = result->NewData(lxtRANK, QStringLiteral("-1"));
    meet.ranks.push_back({rank, id, intAttribute("place")});
    if (const QString rt = Lnx3ReactionTime(m_xml->text("reactiontime")); !rt.isEmpty())
        result->NewData(lxtRT, rt);
    if (!status.isEmpty())
        result->NewData(lxtCODE, Lnx3StatusCode(status));
    copy(result, lxtCOMMENT, "comment");
    copy(result, lxtPOINTS, "points");
    readHeatAndLane(result, &meet);

    while (nextChild()) {
        if (m_xml->isNamed("SPLITS"))
            readSplits(result);
        else if (m_xml->isNamed("RELAYPOSITIONS"))
            readPositions(result);
        else
            m_xml->skipUnknownElement();
    }
}

// A split is kept even without a usable time, and then holds only its distance. Times that parse
// are stored as valid.
void Lenex3Reader::readSplits(TLnxAbstractObject *owner)
{
    TLnxCollection *splits = owner->NewCollection(lxtSPLITS);
    readItems("SPLIT", [&] {
        TLnxDataElement *split = splits->NewData(lxtSPLIT);
        split->SetLine(m_xml->line());
        split->SetColumn(m_xml->column());
        if (const QString distance = m_xml->text("distance"); !distance.isEmpty())
            split->SetAttribute(lxaDIS, distance);
        const QByteArrayView text = QByteArrayView(m_xml->value("swimtime")).trimmed();
        swim::SwimTime time = 0;
        if (!Lnx3SwimTime(text, time))
            warn(ProblemKind::InvalidSwimTime, QString::fromUtf8(text));
        if (time > 0)
            split->SetSwimTime(lxkValid, time);
        m_xml->skipCurrentElement();
    });
}

// Each RELAYPOSITION becomes an item holding the swimmer's order NUM and the athleteid as PID.
void Lenex3Reader::readPositions(TLnxAbstractObject *owner)
{
    TLnxCollection *positions = owner->NewCollection(lxtPOSITIONS);
    readItems("RELAYPOSITION", [&] {
        TLnxObject *position = newItem(positions);
        copy(position, lxtNUM, "number");
        copy(position, lxtPID, "athleteid");
        if (const QString rt = Lnx3ReactionTime(m_xml->text("reactiontime")); !rt.isEmpty())
            position->NewData(lxtRT, rt);
        if (const QString status = m_xml->text("status"); !status.isEmpty())
            position->NewData(lxtCODE, Lnx3StatusCode(status));
        // In a record the swimmers are written out, as the record names no meet's athletes.
        while (nextChild()) {
            if (m_xml->isNamed("ATHLETE"))
                readRecordAthlete(position);
            else
                m_xml->skipUnknownElement();
        }
    });
}

// A RECORDLIST's attributes go into the list item. Its AGEGROUP sets ages and a sex on the list
// itself instead of creating a CAT.
void Lenex3Reader::readRecordList(TLnxAbstractObject *lists)
{
    TLnxObject *list = newItem(lists);
    copy(list, lxtNAME, "name");
    copy(list, lxtTYPE, "type");
    copyCourse(list, "course");
    if (const QString sex = Lnx3Sex(m_xml->text("gender")); !sex.isEmpty())
        list->NewData(lxtSEX, sex);
    copy(list, lxtNATION, "nation");
    copy(list, lxtLSC, "region");
    copyDate(list, lxtUPDATED, "updated");
    while (nextChild()) {
        if (m_xml->isNamed("AGEGROUP")) {
            // Ages, not years of birth: a record list has no meet date to count from.
            copy(list, lxtMINAGE, "agemin");
            copy(list, lxtMAXAGE, "agemax");
            // The list's own gender wins; the age group's sex is used only when the list has none.
            if (const QString sex = Lnx3Sex(m_xml->text("gender")); !sex.isEmpty() && !list->HasChild(lxtSEX))
                list->NewData(lxtSEX, sex);
            m_xml->value("agegroupid");
            m_xml->skipCurrentElement();
        } else if (m_xml->isNamed("RECORDS")) {
            TLnxCollection *records = list->NewCollection(lxtRECORDS);
            readItems("RECORD", [&] { readRecord(records); });
        } else {
            m_xml->skipUnknownElement();
        }
    }
}

// A record's time is valid or invalid depending on its status, in the same way as a result's.
void Lenex3Reader::readRecord(TLnxAbstractObject *records)
{
    TLnxObject *record = newItem(records);
    const QString status = m_xml->text("status");
    setTime(record, lxtTIME, "swimtime", Lnx3ValidSwim(status), false);
    if (!status.isEmpty())
        record->NewData(lxtCODE, Lnx3StatusCode(status));
    copy(record, lxtCOMMENT, "comment");
    while (nextChild()) {
        if (m_xml->isNamed("SWIMSTYLE")) {
            readSwimStyle(record);
        } else if (m_xml->isNamed("MEETINFO")) {
            // Meet data of a record is stored as a MEETINFO with its course converted like a
            // meet's.
            TLnxObject *meet = newObject(record, lxtMEETINFO);
            copy(meet, lxtNAME, "name");
            copy(meet, lxtPLACE, "city");
            copy(meet, lxtNATION, "nation");
            copy(meet, lxtSTATE, "state");
            copyDate(meet, lxtDATE, "date");
            copyCourse(meet, "course");
            m_xml->skipCurrentElement();
        } else if (m_xml->isNamed("ATHLETE")) {
            readRecordAthlete(record);
        } else if (m_xml->isNamed("RELAY")) {
            readRecordRelay(record);
        } else if (m_xml->isNamed("SPLITS")) {
            readSplits(record);
        } else {
            m_xml->skipUnknownElement();
        }
    }
}

// The club is nested under the record's athlete or relay, apart from any meet's CLUBS.
void Lenex3Reader::readRecordClub(TLnxObject *owner)
{
    TLnxObject *club = newObject(owner, lxtCLUB);
    club->SetId(intAttribute("clubid"));
    copy(club, lxtNAME, "name");
    copy(club, lxtCODE, "code");
    copy(club, lxtNATION, "nation");
    copy(club, lxtLSC, "region");
    copy(club, lxtSHORTNAME, "shortname");
    m_xml->skipCurrentElement();
}

// The athlete is written out in full under its owner. Its id is kept as read, and an id of 0 is
// not renumbered, since no Meet tracks it.
void Lenex3Reader::readRecordAthlete(TLnxObject *owner)
{
    TLnxObject *person = newObject(owner, lxtPERSON);
    person->SetId(intAttribute("athleteid"));
    readPersonData(person);
    while (nextChild()) {
        if (m_xml->isNamed("CLUB"))
            readRecordClub(person);
        else
            m_xml->skipUnknownElement();
    }
}

// Only the relay's name, club and positions are kept.
void Lenex3Reader::readRecordRelay(TLnxObject *record)
{
    TLnxObject *relay = newObject(record, lxtRELAY);
    copy(relay, lxtNAME, "name");
    while (nextChild()) {
        if (m_xml->isNamed("CLUB"))
            readRecordClub(relay);
        else if (m_xml->isNamed("RELAYPOSITIONS"))
            readPositions(relay);
        else
            m_xml->skipUnknownElement();
    }
}

} // namespace zirmel::exchange
