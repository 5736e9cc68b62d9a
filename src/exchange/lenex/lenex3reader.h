// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxtags.h"

#include "core/progress.h"

#include <QHash>
#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

class QIODevice;

namespace zirmel::exchange {

class TLenex;
class TLnxAbstractObject;
class TLnxDataElement;
class TLnxObject;

// Reads a file of Lenex 3, the attribute-based dialect every meet program writes today, into
// the same tree the element-based dialect gives, so that every import works on it unchanged:
// MEET becomes COMPETITION, SESSION PERIOD, EVENT with its SWIMSTYLE and AGEGROUPs an EVENT with
// CATs, ATHLETE PERSON, RELAYPOSITION POSITION, and so on. The ids of the file stay the ids of
// the tree, so EID and PID keep naming the right EVENT and PERSON. What has no place in the tree
// (heats, officials, time standards, records, extensions of later versions and federations) is
// skipped without a message. A file that is no well-formed XML gives no tree and one error with
// the line where it broke; values the tree cannot hold give warnings.
class Lenex3Reader
{
public:
    explicit Lenex3Reader(TLenex &document);
    ~Lenex3Reader();
    Lenex3Reader(const Lenex3Reader &) = delete;
    Lenex3Reader &operator=(const Lenex3Reader &) = delete;

    // Whether the file speaks Lenex 3: its root LENEX carries the attribute "version". Reads
    // from the device's current position; the caller seeks back.
    static bool IsLenex3(QIODevice &device);

    // The LENEX root, or nullptr when the XML is broken (an error in the document's list).
    // progress gets the current line as the work goes on.
    std::unique_ptr<TLnxObject> Read(QIODevice &device, core::Progress &progress);
    // The XML declaration, in the form the element-based parser keeps it.
    const QString &Declaration() const { return m_declaration; }

private:
    // What a meet needs once it is read whole: age groups need the age date, places come from
    // the rankings of the events, and ids missing in the file are handed out last.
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
        };
        TLnxObject *competition = nullptr;
        int ageYear = 0;
        int firstSessionYear = 0;
        QString firstSessionDate;
        QString sessionCourse;
        std::vector<AgeRange> ageRanges;
        std::vector<Rank> ranks;
        QHash<int, int> places;
        std::vector<TLnxObject *> personsWithoutId;
        std::vector<TLnxObject *> eventsWithoutId;
        int maxPersonId = 0;
        int maxEventId = 0;
    };

    bool nextChild();
    // Records the reader's error with its line.
    void reportError(QIODevice &device);
    void warn(const QString &text);
    int line() const;
    // Appends a data element with the trimmed attribute value unless that is empty.
    TLnxDataElement *copy(TLnxAbstractObject *to, LenexTag tag, const QXmlStreamAttributes &from,
                          QLatin1String name);
    TLnxObject *newItem(TLnxAbstractObject *collection);
    void setTime(TLnxAbstractObject *to, LenexTag tag, const QString &text, bool valid, bool entry);

    void readConstructor(TLnxObject *root);
    void readContact(TLnxAbstractObject *owner);
    void readMeet(TLnxAbstractObject *competitions);
    void finishMeet(Meet &meet);
    void readFee(TLnxAbstractObject *owner, bool typed);
    void readSession(TLnxAbstractObject *periods, Meet &meet);
    void readEvent(TLnxAbstractObject *events, Meet &meet);
    void readSwimStyle(TLnxObject *event);
    void readAgeGroup(TLnxAbstractObject *cats, Meet &meet);
    void readClub(TLnxAbstractObject *clubs, Meet &meet);
    void readAthlete(TLnxAbstractObject *persons, Meet &meet);
    void readRelay(TLnxAbstractObject *relays, Meet &meet);
    void readEntry(TLnxAbstractObject *entries);
    void readResult(TLnxAbstractObject *results, Meet &meet);
    void readPositions(TLnxAbstractObject *owner);
    void readRecordList(TLnxAbstractObject *lists);
    // Reads the items of a collection element: each child named item goes to read, anything
    // else is skipped.
    template <typename F>
    void readItems(QLatin1String item, F read);

    TLenex &m_document;
    QXmlStreamReader m_xml;
    core::Progress *m_progress = nullptr;
    qint64 m_nextReport = 0;
    int m_relayCount = 0;
    QString m_declaration;
    QString m_encoding;
};

} // namespace zirmel::exchange
