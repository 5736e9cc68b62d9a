// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#pragma once

#include "exchange/lenex/lnxobject.h"
#include "exchange/problem.h"

#include "core/datevalue.h"
#include "core/progress.h"
#include "core/result.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace zirmel::exchange {

class ByteInput;
class TLnxCollection;

// The dialect a loaded file speaks: the early element-based one (VERSION as a child element)
// or Lenex 3 (attribute-based, the root carries the attribute "version"). Both give the same
// tree. Unknown before a load and after a file that could not be opened.
enum LenexDialect { lxdUnknown, lxdEarly, lxdLenex3 };

// A Lenex document: the tree every exchange of meet data goes through. Imports parse a file
// into it (or a converter fills it in memory), exports build it and write it. Problems of a
// file are collected as data (Problems); nothing is thrown to the caller.
class TLenex
{
public:
    // The version this program writes, and the oldest it reads without a warning.
    static inline const QString DocumentVersion = QStringLiteral("01.03.0007");
    static inline const QString OldestVersion = QStringLiteral("01.02.0004");
    // "FirstDate" of a competition without periods.
    static constexpr double NoFirstDate = 1.7e308;

    // Containers of SaveToFile.
    enum SaveKind {
        lxPlain = 0,            // ".lef"
        lxZipped = 1,           // ".lxf", what the program's export writes
        lxScrambledKnf = 2,     // ".knf", zipped and scrambled
        lxScrambledLxf = 3,     // ".lxf", zipped and scrambled
        lxZippedLxb = 4,        // ".lxb"
    };

    struct RecordListName
    {
        QString type;
        QString name;
    };

    TLenex();
    ~TLenex();
    TLenex(const TLenex &) = delete;
    TLenex &operator=(const TLenex &) = delete;

    // The LENEX object; nullptr before a load or after a file that was no Lenex document.
    TLnxObject *Root() const { return m_root.get(); }
    // Replaces the tree (a converter builds its own).
    void SetRoot(std::unique_ptr<TLnxObject> root);
    // The first processing instruction before the root, trimmed.
    const QString &Declaration() const { return m_declaration; }
    // The loaded file's name without its folder.
    const QString &FileName() const { return m_fileName; }

    // Empties the messages and indexes and frees the tree.
    void Clear();
    // A new tree: a LENEX root with VERSION and a CONSTRUCTOR of this program.
    void NewDocument(const QString &productName, const QString &versionText);

    // Reads a plain ".lef" file or a zipped container (".lxf", ".zip", ".lxb", ".knf", ".ktf",
    // scrambled or not) of either dialect; the file's content decides both, not its name. A
    // container's entry is read as it is unpacked, up to MaxUnpackedSize. False when there is
    // no tree; problems are in Problems either way.
    bool LoadFromFile(const QString &fileName, core::Progress &progress = core::noProgress());
    // Parses the bytes of a plain Lenex file of either dialect.
    bool LoadFromBytes(QByteArrayView bytes, core::Progress &progress = core::noProgress());
    // The most bytes a container's entry may unpack to; the setting MaxUnpackedMB of section
    // Special unless set here.
    qint64 MaxUnpackedSize() const;
    void SetMaxUnpackedSize(qint64 bytes) { m_maxUnpacked = bytes; }
    // The most bytes one value or tag of a file may take (a fixed limit of the readers).
    static constexpr qsizetype MaxValueSize = 16 * 1024 * 1024;
    // The dialect of the file last loaded; a new document is of the early one.
    LenexDialect Dialect() const { return m_dialect; }
    // "early", "3.0", or empty for lxdUnknown.
    static QString DialectName(LenexDialect dialect);
    // Writes the tree as the kind of container asked for (see SaveKind). Removes empty and "0"
    // data elements from the tree first.
    core::Status SaveToFile(const QString &fileName, int kind);
    // The bytes of a plain ".lef" file of the tree; prunes the tree as SaveToFile does.
    QByteArray SaveToBytes();

    // The competitions; nullptr when the root has none.
    TLnxCollection *Competitions() const;
    int CompetitionCount() const;
    bool HasCompetitions() const;
    bool HasRecordLists() const;

    // Makes competition i current: its dates, age year, pool unit and point table, and the
    // index that FindPerson and FindEvent look into.
    void SelectCompetition(int i);
    TLnxObject *Competition() const { return m_competition; }
    int CompetitionIndex() const { return m_competitionIndex; }
    TLnxObject *PointTable() const { return m_pointTable; }
    // Earliest and latest PERIOD DATE; FirstDate is NoFirstDate and LastDate 0 without any.
    core::DateValue FirstDate() const { return m_firstDate; }
    core::DateValue LastDate() const { return m_lastDate; }
    bool HasDates() const { return m_lastDate.days() > 0 && m_firstDate.days() < NoFirstDate; }
    // The year of LastDate; 0 when there is none.
    int AgeYear() const { return m_ageYear; }
    // The competition's PM, "m" when it has none.
    const QString &PoolUnit() const { return m_poolUnit; }

    // Fills in defaults, checks the ids of events, age groups and persons of every competition,
    // sets the content flags of competitions, clubs and events and reads the record list
    // names. Runs once per load.
    void BuildIndex();
    bool Indexed() const { return m_indexed; }
    TLnxObject *FindPerson(int id) const;
    TLnxObject *FindEvent(int id) const;
    // The highest PERSON id of the current competition.
    int MaxPersonId() const;
    // RECORDLIST TYPE to NAME, a later equal TYPE replacing the earlier.
    const QList<RecordListName> &RecordLists() const { return m_recordLists; }

    // Records a free text as a problem of the line (none for 0).
    void AddMessage(const QString &text, int line, bool isWarning);
    void AddProblem(Problem problem);
    // Records a value of the file that the document has no place for: an attribute of an
    // element, or (attribute empty) a whole element. Counted once per element and attribute;
    // an empty element counts values of names beyond the ones listed.
    void NoteNotKept(const QString &element, const QString &attribute, int line, int column, qint64 offset,
                     int count = 1);
    // Every problem in the order found.
    const QList<Problem> &Problems() const { return m_problems; }
    bool HasErrors() const { return m_errorCount > 0; }
    // The messages of the errors and of the warnings ("Line 12, column 3: ...").
    QStringList Errors() const { return ProblemMessages(m_problems, Severity::Error); }
    QStringList Warnings() const { return ProblemMessages(m_problems, Severity::Warning); }
    // Whether the loaded container was scrambled.
    bool WasScrambled() const { return m_wasScrambled; }

    // Display texts of the import windows.
    // The style of an event ("100m Freistil", or NAME for free-named styles), the unit letter
    // as the pool's; with a CAT ", " and its CatText.
    QString EventText(const TLnxObject *event, const TLnxObject *cat) const;
    // The age group of a CAT for AgeYear, then ", NAME" and ", " with its sex when set.
    QString CatText(const TLnxObject *cat) const;
    // The sex word of an element's SEX: "F" women, "M" men, anything else mixed.
    QString SexText(const TLnxAbstractObject *element) const;
    // A PERSON as "NAME FNAME, yy"; anything else by NAME, or as the team text of its NUM
    // when it has no NAME; with withSex ", " and SexText follow.
    QString ParticipantText(const TLnxAbstractObject *element, bool withSex) const;

private:
    struct Index
    {
        QHash<int, TLnxObject *> persons;
        QHash<int, TLnxObject *> events;
        QSet<QString> cats;
        int maxPersonId = 0;
    };

    // Decides the dialect and reads the input.
    bool parse(ByteInput &input, core::Progress &progress);
    void addElementProblem(ProblemKind kind, const TLnxAbstractElement *element);
    void indexCompetition(TLnxObject *competition, Index &index);
    const Index *currentIndex() const;

    std::unique_ptr<TLnxObject> m_root;
    QString m_declaration;
    QString m_fileName;
    TLnxObject *m_competition = nullptr;
    TLnxObject *m_pointTable = nullptr;
    int m_competitionIndex = 0;
    core::DateValue m_firstDate{NoFirstDate};
    core::DateValue m_lastDate;
    int m_ageYear = 0;
    QString m_poolUnit = QStringLiteral("m");
    std::vector<Index> m_indexes;
    QList<RecordListName> m_recordLists;
    QList<Problem> m_problems;
    QHash<QString, qsizetype> m_notKept;   // "ELEMENT@attribute" to its problem
    int m_errorCount = 0;
    qint64 m_maxUnpacked = -1;
    bool m_wasScrambled = false;
    bool m_indexed = false;
    LenexDialect m_dialect = lxdUnknown;
};

} // namespace zirmel::exchange
