// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenex3reader.h"
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lenex3values.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxobject.h"
#include "exchange/lenex/lnxvalues.h"

#include "core/datevalue.h"

#include <QCoreApplication>
#include <QDate>
#include <QIODevice>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace zirmel::exchange {

namespace {

constexpr qint64 ProgressStep = 65536;
// How much of a file is searched for the root's start tag when the XML breaks before it.
constexpr qint64 HeadSize = 65536;

using L1 = QLatin1String;

int toInt(QStringView text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

int intAttribute(const QXmlStreamAttributes &a, L1 name)
{
    return toInt(a.value(name));
}

QString textAttribute(const QXmlStreamAttributes &a, L1 name)
{
    return a.value(name).trimmed().toString();
}

// The start tag of the root in the first bytes of a file, when the XML broke before the reader
// got there: whether it names an attribute version.
bool rootHasVersion(const QByteArray &head)
{
    const qsizetype start = head.indexOf("<LENEX");
    if (start < 0)
        return false;
    qsizetype end = head.indexOf('>', start);
    if (end < 0)
        end = head.size();
    const QByteArray tag = head.mid(start + 6, end - start - 6);
    for (qsizetype at = tag.indexOf("version"); at >= 0; at = tag.indexOf("version", at + 1)) {
        const bool startsName = at == 0 || tag.at(at - 1) == ' ' || tag.at(at - 1) == '\t' || tag.at(at - 1) == '\n'
                                || tag.at(at - 1) == '\r';
        if (startsName && tag.mid(at + 7).trimmed().startsWith('='))
            return true;
    }
    return false;
}

} // namespace

Lenex3Reader::Lenex3Reader(TLenex &document) : m_document(document) {}

Lenex3Reader::~Lenex3Reader() = default;

bool Lenex3Reader::IsLenex3(QIODevice &device)
{
    const qint64 start = device.pos();
    QXmlStreamReader xml(&device);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name() == L1("LENEX") && xml.attributes().hasAttribute(L1("version"));
    }
    // The XML broke before the root. When the root still reads as one of Lenex 3, the reader of
    // Lenex 3 is the one to tell where it broke.
    if (!device.seek(start))
        return false;
    return rootHasVersion(device.peek(HeadSize));
}

int Lenex3Reader::line() const
{
    return int(std::min<qint64>(m_xml.lineNumber(), std::numeric_limits<int>::max()));
}

void Lenex3Reader::warn(const QString &text)
{
    m_document.AddMessage(text, line(), true);
}

bool Lenex3Reader::nextChild()
{
    const bool more = m_xml.readNextStartElement();
    if (m_progress && m_xml.characterOffset() >= m_nextReport) {
        m_progress->setValue(line(), 0);
        m_nextReport = m_xml.characterOffset() + ProgressStep;
    }
    return more;
}

template <typename F>
void Lenex3Reader::readItems(L1 item, F read)
{
    while (nextChild()) {
        if (m_xml.name() == item)
            read();
        else
            m_xml.skipCurrentElement();
    }
}

TLnxDataElement *Lenex3Reader::copy(TLnxAbstractObject *to, LenexTag tag, const QXmlStreamAttributes &from, L1 name)
{
    const QString value = textAttribute(from, name);
    return value.isEmpty() ? nullptr : to->NewData(tag, value);
}

TLnxObject *Lenex3Reader::newItem(TLnxAbstractObject *collection)
{
    TLnxObject *item = collection->NewObject(LnxItemTag(collection->Tag()));
    item->SetLine(line());
    return item;
}

void Lenex3Reader::setTime(TLnxAbstractObject *to, LenexTag tag, const QString &text, bool valid, bool entry)
{
    swim::SwimTime time = 0;
    if (!Lnx3SwimTime(text, time))
        warn(QStringLiteral("Invalid swim time \"%1\" !").arg(text));
    if (time <= 0)
        return;
    to->NewData(tag, LnxFromSwimTime(entry ? lxkEntry : valid ? lxkValid : lxkInvalid, time));
}

std::unique_ptr<TLnxObject> Lenex3Reader::Read(QIODevice &device, core::Progress &progress)
{
    m_xml.setDevice(&device);
    m_progress = &progress;
    m_nextReport = ProgressStep;
    m_relayCount = 0;
    m_declaration.clear();
    m_encoding.clear();

    while (!m_xml.atEnd() && m_xml.readNext() != QXmlStreamReader::StartElement) {
        if (m_xml.tokenType() == QXmlStreamReader::StartDocument && !m_xml.documentVersion().isEmpty()) {
            m_encoding = m_xml.documentEncoding().toString();
            m_declaration = QStringLiteral("xml version=\"%1\"").arg(m_xml.documentVersion());
            if (!m_encoding.isEmpty())
                m_declaration += QStringLiteral(" encoding=\"%1\"").arg(m_encoding);
        }
    }
    std::unique_ptr<TLnxObject> root;
    if (m_xml.tokenType() == QXmlStreamReader::StartElement) {
        if (m_xml.name() != L1("LENEX")) {
            m_document.AddMessage(QStringLiteral("No LENEX - File !"), line(), false);
            return nullptr;
        }
        root = TLnxObject::New(lxtLENEX);
        root->SetLine(line());
        const QString version = textAttribute(m_xml.attributes(), L1("version"));
        root->NewData(lxtVERSION, version);
        if (version != u"3" && !version.startsWith(u"3."))
            warn(QStringLiteral("Lenex version %1 is read as 3.0 !").arg(version));
        while (nextChild()) {
            if (m_xml.name() == L1("CONSTRUCTOR")) {
                readConstructor(root.get());
            } else if (m_xml.name() == L1("MEETS")) {
                TLnxCollection *competitions = root->NewCollection(lxtCOMPETITIONS);
                readItems(L1("MEET"), [&] { readMeet(competitions); });
            } else if (m_xml.name() == L1("RECORDLISTS")) {
                TLnxCollection *lists = root->NewCollection(lxtRECORDLISTS);
                readItems(L1("RECORDLIST"), [&] { readRecordList(lists); });
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // Whatever follows the root must still be well-formed.
        while (!m_xml.atEnd())
            m_xml.readNext();
    }
    progress.setValue(line(), 0);
    m_progress = nullptr;
    if (m_xml.hasError()) {
        reportError(device);
        return nullptr;
    }
    if (!root) {
        m_document.AddMessage(QStringLiteral("No LENEX - File !"), line(), false);
        return nullptr;
    }
    return root;
}

void Lenex3Reader::reportError(QIODevice &device)
{
    // The reader tells a wrongly encoded byte where its decoder stood, often many lines before
    // the byte itself; for UTF-8, the line that holds it is found here.
    const QString encoding = m_encoding.toLower();
    if (m_xml.errorString() == QCoreApplication::translate("QXmlStream", "Encountered incorrectly encoded content.")
        && (encoding.isEmpty() || encoding == u"utf-8") && device.seek(0)) {
        for (int n = 1; !device.atEnd(); ++n) {
            if (!device.readLine().isValidUtf8()) {
                m_document.AddMessage(QStringLiteral("Broken XML: not valid UTF-8 !"), n, false);
                return;
            }
        }
    }
    QString message = m_xml.errorString();
    if (message.endsWith(u'.'))
        message.chop(1);
    m_document.AddMessage(QStringLiteral("Broken XML (column %1): %2 !").arg(m_xml.columnNumber() + 1).arg(message),
                          line(), false);
}

void Lenex3Reader::readConstructor(TLnxObject *root)
{
    TLnxObject *constructor = root->NewObject(lxtCONSTRUCTOR);
    constructor->SetLine(line());
    const QXmlStreamAttributes a = m_xml.attributes();
    copy(constructor, lxtNAME, a, L1("name"));
    copy(constructor, lxtVERSION, a, L1("version"));
    while (nextChild()) {
        if (m_xml.name() == L1("CONTACT"))
            readContact(constructor);
        else
            m_xml.skipCurrentElement();
    }
}

void Lenex3Reader::readContact(TLnxAbstractObject *owner)
{
    TLnxObject *contact = owner->NewObject(lxtCONTACT);
    contact->SetLine(line());
    const QXmlStreamAttributes a = m_xml.attributes();
    copy(contact, lxtNAME, a, L1("name"));
    copy(contact, lxtSTREET, a, L1("street"));
    copy(contact, lxtSTREET2, a, L1("street2"));
    copy(contact, lxtZIP, a, L1("zip"));
    copy(contact, lxtPLACE, a, L1("city"));
    copy(contact, lxtSTATE, a, L1("state"));
    copy(contact, lxtPHONE, a, L1("phone"));
    copy(contact, lxtMOBILE, a, L1("mobile"));
    copy(contact, lxtFAX, a, L1("fax"));
    copy(contact, lxtEMAIL, a, L1("email"));
    copy(contact, lxtINTERNET, a, L1("internet"));
    m_xml.skipCurrentElement();
}

void Lenex3Reader::readMeet(TLnxAbstractObject *competitions)
{
    Meet meet;
    meet.competition = newItem(competitions);
    TLnxObject *competition = meet.competition;
    const QXmlStreamAttributes a = m_xml.attributes();
    copy(competition, lxtNAME, a, L1("name"));
    copy(competition, lxtPLACE, a, L1("city"));
    copy(competition, lxtSTATE, a, L1("state"));
    copy(competition, lxtNATION, a, L1("nation"));
    int length = 0;
    QString unit;
    if (Lnx3Course(textAttribute(a, L1("course")), length, unit)) {
        competition->SetChildInt(lxtPL, length);
        competition->SetChildText(lxtPM, unit);
    }
    if (const QString deadline = Lnx3Date(textAttribute(a, L1("deadline"))); !deadline.isEmpty())
        competition->NewData(lxtDEADLINE, deadline);
    copy(competition, lxtMAXIENTRIES, a, L1("maxentriesathlete"));
    copy(competition, lxtMAXRENTRIES, a, L1("maxentriesrelay"));

    while (nextChild()) {
        const QStringView name = m_xml.name();
        if (name == L1("SESSIONS")) {
            TLnxCollection *periods = competition->NewCollection(lxtPERIODS);
            readItems(L1("SESSION"), [&] { readSession(periods, meet); });
        } else if (name == L1("CLUBS")) {
            TLnxCollection *clubs = competition->NewCollection(lxtCLUBS);
            readItems(L1("CLUB"), [&] { readClub(clubs, meet); });
        } else if (name == L1("FEES")) {
            readItems(L1("FEE"), [&] { readFee(competition, true); });
        } else if (name == L1("CONTACT")) {
            readContact(competition);
        } else if (name == L1("POINTTABLE")) {
            // Kept as a reference only, so an id no table of this program has is no problem.
            TLnxObject *table = competition->NewObject(lxtPOINTTABLE);
            table->SetLine(line());
            const QXmlStreamAttributes t = m_xml.attributes();
            table->SetId(intAttribute(t, L1("pointtableid")));
            copy(table, lxtNAME, t, L1("name"));
            copy(table, lxtVERSION, t, L1("version"));
            m_xml.skipCurrentElement();
        } else if (name == L1("AGEDATE")) {
            const QXmlStreamAttributes d = m_xml.attributes();
            meet.ageYear = Lnx3Year(textAttribute(d, L1("value")));
            if (const int type = Lnx3AgeCalcType(textAttribute(d, L1("type"))); type >= 0)
                competition->SetChildInt(lxtCALCAGETYPE, type);
            m_xml.skipCurrentElement();
        } else if (name == L1("FACILITY") || name == L1("POOL")) {
            if (!competition->HasChild(lxtPOOLNAME))
                copy(competition, lxtPOOLNAME, m_xml.attributes(), L1("name"));
            m_xml.skipCurrentElement();
        } else if (name == L1("QUALIFY")) {
            if (const QString from = Lnx3Date(textAttribute(m_xml.attributes(), L1("from"))); !from.isEmpty())
                competition->SetChildText(lxtETMFROM, from);
            m_xml.skipCurrentElement();
        } else {
            m_xml.skipCurrentElement();
        }
    }
    finishMeet(meet);
}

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
        const CatYears years = LnxCatYears(year, std::max(range.minAge, 0), range.maxAge < 0 ? 99 : range.maxAge);
        range.minYear->SetInteger(years.minYear);
        range.maxYear->SetInteger(years.maxYear);
    }

    // The place of the first age group that ranks a result; unranked results keep -1.
    for (const Meet::Rank &rank : meet.ranks) {
        const int place = meet.places.value(rank.resultId, -1);
        rank.rank->SetInteger(place > 0 ? place : -1);
    }

    // Ids the file left out go above every id it has, so that none collides.
    for (TLnxObject *person : meet.personsWithoutId)
        person->SetId(++meet.maxPersonId);
    for (TLnxObject *event : meet.eventsWithoutId)
        event->SetId(++meet.maxEventId);
}

void Lenex3Reader::readFee(TLnxAbstractObject *owner, bool typed)
{
    const QXmlStreamAttributes a = m_xml.attributes();
    m_xml.skipCurrentElement();
    QString type;
    if (typed) {
        const QStringView kind = a.value(L1("type"));
        if (kind == L1("CLUB"))
            type = QStringLiteral("CLUB");
        else if (kind == L1("ATHLETE"))
            type = QStringLiteral("PERSON");
        else if (kind == L1("RELAY"))
            type = QStringLiteral("RELAY");
        else
            return;   // late-entry and team fees have no place in the document
    }
    bool ok = false;
    const int cents = a.value(L1("value")).trimmed().toInt(&ok);
    if (!ok) {
        warn(QStringLiteral("Invalid fee \"%1\" !").arg(a.value(L1("value"))));
        return;
    }
    TLnxDataElement *fee = owner->NewData(lxtFEE, QString::number(cents));
    fee->SetLine(line());
    if (typed)
        fee->SetAttribute(lxaTYPE, type);
    if (const QString currency = textAttribute(a, L1("currency")); !currency.isEmpty())
        fee->SetAttribute(lxaCURRENCY, currency);
}

void Lenex3Reader::readSession(TLnxAbstractObject *periods, Meet &meet)
{
    TLnxObject *period = newItem(periods);
    const QXmlStreamAttributes a = m_xml.attributes();
    copy(period, lxtNUM, a, L1("number"));
    const QString date = textAttribute(a, L1("date"));
    if (const QString text = Lnx3Date(date); !text.isEmpty()) {
        period->NewData(lxtDATE, text);
        if (meet.firstSessionDate.isEmpty() || text < meet.firstSessionDate) {
            meet.firstSessionDate = text;
            meet.firstSessionYear = Lnx3Year(date);
        }
    }
    if (const QString time = Lnx3Daytime(textAttribute(a, L1("daytime"))); !time.isEmpty())
        period->NewData(lxtTIME, time);
    copy(period, lxtNAME, a, L1("name"));
    if (meet.sessionCourse.isEmpty())
        meet.sessionCourse = textAttribute(a, L1("course"));

    while (nextChild()) {
        if (m_xml.name() == L1("EVENTS")) {
            TLnxCollection *events = period->NewCollection(lxtEVENTS);
            readItems(L1("EVENT"), [&] { readEvent(events, meet); });
        } else {
            m_xml.skipCurrentElement();
        }
    }
}

void Lenex3Reader::readEvent(TLnxAbstractObject *events, Meet &meet)
{
    TLnxObject *event = newItem(events);
    const QXmlStreamAttributes a = m_xml.attributes();
    const int id = intAttribute(a, L1("eventid"));
    event->SetId(id);
    if (id == 0)
        meet.eventsWithoutId.push_back(event);
    meet.maxEventId = std::max(meet.maxEventId, id);
    copy(event, lxtNUM, a, L1("number"));
    if (const QString sex = Lnx3Sex(textAttribute(a, L1("gender"))); !sex.isEmpty())
        event->NewData(lxtSEX, sex);
    if (const QString round = Lnx3Round(textAttribute(a, L1("round"))); !round.isEmpty())
        event->NewData(lxtTYPE, round);
    copy(event, lxtPEID, a, L1("preveventid"));

    TLnxCollection *cats = nullptr;
    while (nextChild()) {
        const QStringView name = m_xml.name();
        if (name == L1("SWIMSTYLE")) {
            readSwimStyle(event);
        } else if (name == L1("FEE")) {
            readFee(event, false);
        } else if (name == L1("AGEGROUPS")) {
            if (!cats)
                cats = event->NewCollection(lxtCATS);
            readItems(L1("AGEGROUP"), [&] { readAgeGroup(cats, meet); });
        } else {
            m_xml.skipCurrentElement();
        }
    }
    // Age groups without an id still need one of their own within the event.
    if (cats) {
        int maxId = 0;
        for (const auto &cat : cats->Children())
            maxId = std::max(maxId, cat->AsObject()->Id());
        for (const auto &cat : cats->Children()) {
            if (cat->AsObject()->Id() == 0)
                cat->AsObject()->SetId(++maxId);
        }
    }
}

void Lenex3Reader::readSwimStyle(TLnxObject *event)
{
    const QXmlStreamAttributes a = m_xml.attributes();
    m_xml.skipCurrentElement();
    copy(event, lxtDIS, a, L1("distance"));
    copy(event, lxtDISCNT, a, L1("relaycount"));
    const QString stroke = textAttribute(a, L1("stroke"));
    const QString technique = textAttribute(a, L1("technique"));
    const QString code = Lnx3Stroke(stroke);
    if (!code.isEmpty() && technique.isEmpty()) {
        event->NewData(lxtSTR, code);
        return;
    }
    // Kick, special and fin-swimming styles go by their name.
    event->NewData(lxtSTR, QStringLiteral("XX"));
    QString name = textAttribute(a, L1("name"));
    if (name.isEmpty())
        name = textAttribute(a, L1("code"));
    if (name.isEmpty())
        name = QStringList{textAttribute(a, L1("distance")), stroke, technique}.join(u' ').simplified();
    event->NewData(lxtNAME, name);
}

void Lenex3Reader::readAgeGroup(TLnxAbstractObject *cats, Meet &meet)
{
    TLnxObject *cat = newItem(cats);
    const QXmlStreamAttributes a = m_xml.attributes();
    cat->SetId(intAttribute(a, L1("agegroupid")));
    TLnxDataElement *minYear = cat->NewData(lxtMIN);
    TLnxDataElement *maxYear = cat->NewData(lxtMAX);
    const int minAge = a.hasAttribute(L1("agemin")) ? intAttribute(a, L1("agemin")) : -1;
    const int maxAge = a.hasAttribute(L1("agemax")) ? intAttribute(a, L1("agemax")) : -1;
    meet.ageRanges.push_back({minYear, maxYear, minAge, maxAge});
    if (const QString sex = Lnx3Sex(textAttribute(a, L1("gender"))); !sex.isEmpty())
        cat->NewData(lxtSEX, sex);
    copy(cat, lxtNAME, a, L1("name"));

    while (nextChild()) {
        if (m_xml.name() == L1("RANKINGS")) {
            readItems(L1("RANKING"), [&] {
                const QXmlStreamAttributes r = m_xml.attributes();
                m_xml.skipCurrentElement();
                const int resultId = intAttribute(r, L1("resultid"));
                if (resultId != 0 && !meet.places.contains(resultId))
                    meet.places.insert(resultId, intAttribute(r, L1("place")));
            });
        } else {
            m_xml.skipCurrentElement();
        }
    }
}

void Lenex3Reader::readClub(TLnxAbstractObject *clubs, Meet &meet)
{
    TLnxObject *club = newItem(clubs);
    const QXmlStreamAttributes a = m_xml.attributes();
    club->SetId(intAttribute(a, L1("clubid")));
    copy(club, lxtNAME, a, L1("name"));
    copy(club, lxtCODE, a, L1("code"));
    copy(club, lxtNATION, a, L1("nation"));
    copy(club, lxtLSC, a, L1("region"));
    copy(club, lxtSHORTNAME, a, L1("shortname"));

    while (nextChild()) {
        const QStringView name = m_xml.name();
        if (name == L1("ATHLETES")) {
            TLnxCollection *persons = club->FindCollection(lxtPERSONS);
            if (!persons)
                persons = club->NewCollection(lxtPERSONS);
            readItems(L1("ATHLETE"), [&] { readAthlete(persons, meet); });
        } else if (name == L1("RELAYS")) {
            TLnxCollection *relays = club->FindCollection(lxtRELAYS);
            if (!relays)
                relays = club->NewCollection(lxtRELAYS);
            readItems(L1("RELAY"), [&] { readRelay(relays, meet); });
        } else if (name == L1("CONTACT")) {
            readContact(club);
        } else {
            m_xml.skipCurrentElement();
        }
    }
}

void Lenex3Reader::readAthlete(TLnxAbstractObject *persons, Meet &meet)
{
    TLnxObject *person = newItem(persons);
    const QXmlStreamAttributes a = m_xml.attributes();
    const int id = intAttribute(a, L1("athleteid"));
    person->SetId(id);
    if (id == 0)
        meet.personsWithoutId.push_back(person);
    meet.maxPersonId = std::max(meet.maxPersonId, id);
    // "van den" and "Hoogenband" make the last name together.
    const QString lastName = QString(textAttribute(a, L1("nameprefix")) + u' ' + textAttribute(a, L1("lastname"))).trimmed();
    if (!lastName.isEmpty())
        person->NewData(lxtNAME, lastName);
    copy(person, lxtFNAME, a, L1("firstname"));
    if (const QString sex = Lnx3Sex(textAttribute(a, L1("gender"))); !sex.isEmpty())
        person->NewData(lxtSEX, sex);
    const QString birthdate = textAttribute(a, L1("birthdate"));
    if (const QString date = Lnx3Date(birthdate); !date.isEmpty()) {
        person->SetChildInt(lxtYOB, Lnx3Year(birthdate));
        person->NewData(lxtBIRTHDATE, date);
    } else if (!birthdate.isEmpty()) {
        warn(QStringLiteral("Invalid date \"%1\" !").arg(birthdate));
    }
    copy(person, lxtLICENSE, a, L1("license"));
    copy(person, lxtNATION, a, L1("nation"));

    while (nextChild()) {
        const QStringView name = m_xml.name();
        if (name == L1("ENTRIES")) {
            TLnxCollection *entries = person->NewCollection(lxtENTRIES);
            readItems(L1("ENTRY"), [&] { readEntry(entries); });
        } else if (name == L1("RESULTS")) {
            TLnxCollection *results = person->NewCollection(lxtRESULTS);
            readItems(L1("RESULT"), [&] { readResult(results, meet); });
        } else {
            m_xml.skipCurrentElement();
        }
    }
}

void Lenex3Reader::readRelay(TLnxAbstractObject *relays, Meet &meet)
{
    TLnxObject *relay = newItem(relays);
    const QXmlStreamAttributes a = m_xml.attributes();
    // Nothing refers to a relay, so one without an id is numbered through the document.
    ++m_relayCount;
    const int id = intAttribute(a, L1("relayid"));
    relay->SetId(id > 0 ? id : m_relayCount);
    const int number = intAttribute(a, L1("number"));
    relay->SetChildInt(lxtNUM, number > 0 ? number : 1);
    if (const QString sex = Lnx3Sex(textAttribute(a, L1("gender"))); !sex.isEmpty())
        relay->NewData(lxtSEX, sex);
    copy(relay, lxtNAME, a, L1("name"));
    if (a.hasAttribute(L1("agemin")) || a.hasAttribute(L1("agemax"))) {
        TLnxObject *cat = relay->NewObject(lxtCAT);
        cat->SetLine(line());
        TLnxDataElement *minYear = cat->NewData(lxtMIN);
        TLnxDataElement *maxYear = cat->NewData(lxtMAX);
        const int minAge = a.hasAttribute(L1("agemin")) ? intAttribute(a, L1("agemin")) : -1;
        const int maxAge = a.hasAttribute(L1("agemax")) ? intAttribute(a, L1("agemax")) : -1;
        meet.ageRanges.push_back({minYear, maxYear, minAge, maxAge});
    }

    while (nextChild()) {
        const QStringView name = m_xml.name();
        if (name == L1("ENTRIES")) {
            TLnxCollection *entries = relay->NewCollection(lxtENTRIES);
            readItems(L1("ENTRY"), [&] { readEntry(entries); });
        } else if (name == L1("RESULTS")) {
            TLnxCollection *results = relay->NewCollection(lxtRESULTS);
            readItems(L1("RESULT"), [&] { readResult(results, meet); });
        } else {
            m_xml.skipCurrentElement();
        }
    }
}

void Lenex3Reader::readEntry(TLnxAbstractObject *entries)
{
    TLnxObject *entry = newItem(entries);
    const QXmlStreamAttributes a = m_xml.attributes();
    copy(entry, lxtEID, a, L1("eventid"));
    setTime(entry, lxtTIME, textAttribute(a, L1("entrytime")), true, true);
    if (const QString status = textAttribute(a, L1("status")); !status.isEmpty())
        entry->NewData(lxtCODE, Lnx3StatusCode(status));

    while (nextChild()) {
        if (m_xml.name() == L1("RELAYPOSITIONS"))
            readPositions(entry);
        else
            m_xml.skipCurrentElement();
    }
}

void Lenex3Reader::readResult(TLnxAbstractObject *results, Meet &meet)
{
    TLnxObject *result = newItem(results);
    const QXmlStreamAttributes a = m_xml.attributes();
    const int id = intAttribute(a, L1("resultid"));
    result->SetId(id);
    copy(result, lxtEID, a, L1("eventid"));
    const QString status = textAttribute(a, L1("status"));
    // Only a regular or an exhibition swim has a valid time; a disqualified swim keeps its
    // time as an invalid one, and so does any other status that comes with a time.
    setTime(result, lxtTIME, textAttribute(a, L1("swimtime")), Lnx3ValidSwim(status), false);
    TLnxDataElement *rank = result->NewData(lxtRANK, QStringLiteral("-1"));
    if (id != 0)
        meet.ranks.push_back({rank, id});
    if (const QString rt = Lnx3ReactionTime(textAttribute(a, L1("reactiontime"))); !rt.isEmpty())
        result->NewData(lxtRT, rt);
    if (!status.isEmpty())
        result->NewData(lxtCODE, Lnx3StatusCode(status));
    copy(result, lxtCOMMENT, a, L1("comment"));

    while (nextChild()) {
        const QStringView name = m_xml.name();
        if (name == L1("SPLITS")) {
            TLnxCollection *splits = result->NewCollection(lxtSPLITS);
            readItems(L1("SPLIT"), [&] {
                const QXmlStreamAttributes s = m_xml.attributes();
                m_xml.skipCurrentElement();
                TLnxDataElement *split = splits->NewData(lxtSPLIT);
                split->SetLine(line());
                if (const QString distance = textAttribute(s, L1("distance")); !distance.isEmpty())
                    split->SetAttribute(lxaDIS, distance);
                swim::SwimTime time = 0;
                if (!Lnx3SwimTime(textAttribute(s, L1("swimtime")), time))
                    warn(QStringLiteral("Invalid swim time \"%1\" !").arg(s.value(L1("swimtime"))));
                if (time > 0)
                    split->SetSwimTime(lxkValid, time);
            });
        } else if (name == L1("RELAYPOSITIONS")) {
            readPositions(result);
        } else {
            m_xml.skipCurrentElement();
        }
    }
}

void Lenex3Reader::readPositions(TLnxAbstractObject *owner)
{
    TLnxCollection *positions = owner->NewCollection(lxtPOSITIONS);
    readItems(L1("RELAYPOSITION"), [&] {
        TLnxObject *position = newItem(positions);
        const QXmlStreamAttributes a = m_xml.attributes();
        copy(position, lxtNUM, a, L1("number"));
        copy(position, lxtPID, a, L1("athleteid"));
        if (const QString rt = Lnx3ReactionTime(textAttribute(a, L1("reactiontime"))); !rt.isEmpty())
            position->NewData(lxtRT, rt);
        if (const QString status = textAttribute(a, L1("status")); !status.isEmpty())
            position->NewData(lxtCODE, Lnx3StatusCode(status));
        m_xml.skipCurrentElement();
    });
}

void Lenex3Reader::readRecordList(TLnxAbstractObject *lists)
{
    TLnxObject *list = newItem(lists);
    const QXmlStreamAttributes a = m_xml.attributes();
    copy(list, lxtNAME, a, L1("name"));
    copy(list, lxtTYPE, a, L1("type"));
    m_xml.skipCurrentElement();
}

} // namespace zirmel::exchange
