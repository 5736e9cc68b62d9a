// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxtags.h"
#include "exchange/problem.h"

#include "core/progress.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

namespace zirmel::exchange {

class ByteInput;
class TLenex;
class TLnxAbstractObject;
class TLnxDataElement;
class TLnxObject;
class XmlPullReader;

// Reads a file of Lenex 3, the attribute-based dialect every meet program writes today, into
// the same tree the element-based dialect gives, so that every import works on it unchanged:
// MEET becomes COMPETITION, SESSION PERIOD, EVENT with its SWIMSTYLE and AGEGROUPs an EVENT with
// CATs, ATHLETE PERSON, RELAYPOSITION POSITION, and so on. The ids of the file stay the ids of
// the tree, so EID and PID keep naming the right EVENT and PERSON. Heats become the HEAT number
// and LANE of entries and results; record lists keep their records with style, time, swimmer
// or relay, and meet.
//
// What has no place in the tree (time standards, officials, extensions of later versions and
// federations, attributes the tree has no element for) is left out with a NotKept warning, so
// that nothing is lost without a word. A file that is no well-formed XML gives no tree and one
// error with its place; values the tree cannot hold give warnings.
class Lenex3Reader
{
public:
    explicit Lenex3Reader(TLenex &document);
    ~Lenex3Reader();
    Lenex3Reader(const Lenex3Reader &) = delete;
    Lenex3Reader &operator=(const Lenex3Reader &) = delete;

    // The LENEX root, or nullptr when the XML is broken (an error in the document's problems).
    // progress gets the current line as the work goes on.
    std::unique_ptr<TLnxObject> Read(ByteInput &input, core::Progress &progress);
    // The XML declaration, in the form the element-based parser keeps it.
    const QString &Declaration() const { return m_declaration; }

private:
    // What a meet needs once it is read whole: age groups need the age date, places come from
    // the rankings of the events, heats are named by their ids, and ids missing in the file are
    // handed out last.
    struct Meet
    {
        struct AgeRange
        {
            TLnxDataElement *minYear;
            TLnxDataElement *maxYear;
            int minAge;
            int maxAge;
        };
        struct Rank
        {
            TLnxDataElement *rank;
            int resultId;
            int ownPlace;       // the RESULT's own place; 0 when it has none
        };
        struct HeatReference
        {
            TLnxObject *owner;  // ENTRY or RESULT
            int heatId;
            int line;
            int column;
        };
        TLnxObject *competition = nullptr;
        int ageYear = 0;
        int firstSessionYear = 0;
        QString firstSessionDate;
        QString sessionCourse;
        std::vector<AgeRange> ageRanges;
        std::vector<Rank> ranks;
        QHash<int, int> places;
        QHash<int, int> heatNumbers;    // heat id to heat number
        std::vector<HeatReference> heatReferences;
        std::vector<TLnxObject *> personsWithoutId;
        std::vector<TLnxObject *> eventsWithoutId;
        int maxPersonId = 0;
        int maxEventId = 0;
    };

    bool nextChild();
    void warn(ProblemKind kind, const QString &detail);
    // Appends a data element with the trimmed attribute value unless that is empty.
    TLnxDataElement *copy(TLnxAbstractObject *to, LenexTag tag, const char *attribute);
    int intAttribute(const char *attribute);
    TLnxObject *newItem(TLnxAbstractObject *collection);
    TLnxObject *newObject(TLnxAbstractObject *owner, LenexTag tag);
    // Adds the swim time of the attribute (a warning when it is set but no swim time).
    void setTime(TLnxAbstractObject *to, LenexTag tag, const char *attribute, bool valid, bool entry);
    // The date of the attribute as "yyyymmdd" (a warning when it is set but no date).
    QString date(const char *attribute);
    void copyDate(TLnxAbstractObject *to, LenexTag tag, const char *attribute);
    void copyCourse(TLnxAbstractObject *to, const char *attribute);
    void readHeatAndLane(TLnxObject *owner, Meet *meet);

    void readConstructor(TLnxObject *root);
    void readContact(TLnxAbstractObject *owner);
    void readMeet(TLnxAbstractObject *competitions);
    void finishMeet(Meet &meet);
    void readFee(TLnxAbstractObject *owner, bool typed);
    void readSession(TLnxAbstractObject *periods, Meet &meet);
    void readEvent(TLnxAbstractObject *events, Meet &meet);
    void readHeats(Meet &meet);
    void readSwimStyle(TLnxObject *owner);
    void readAgeGroup(TLnxAbstractObject *cats, Meet &meet);
    void readClub(TLnxAbstractObject *clubs, Meet &meet);
    void readPersonData(TLnxObject *person);
    void readAthlete(TLnxAbstractObject *persons, Meet &meet);
    void readRelay(TLnxAbstractObject *relays, Meet &meet);
    void readEntry(TLnxAbstractObject *entries, Meet &meet);
    void readResult(TLnxAbstractObject *results, Meet &meet);
    void readSplits(TLnxAbstractObject *owner);
    void readPositions(TLnxAbstractObject *owner);
    void readRecordList(TLnxAbstractObject *lists);
    void readRecord(TLnxAbstractObject *records);
    void readRecordClub(TLnxObject *owner);
    void readRecordAthlete(TLnxObject *owner);
    void readRecordRelay(TLnxObject *record);
    // Reads the items of a collection element: each child named item goes to read, anything
    // else is left out.
    template <typename F>
    void readItems(const char *item, F read);

    TLenex &m_document;
    std::unique_ptr<XmlPullReader> m_xml;
    core::Progress *m_progress = nullptr;
    qint64 m_nextReport = 0;
    int m_relayCount = 0;
    QString m_declaration;
};

} // namespace zirmel::exchange
