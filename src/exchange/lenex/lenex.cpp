// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/byteinput.h"
#include "exchange/lenex/lenex3reader.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxhelpers.h"
#include "exchange/lenex/lnxparser.h"
#include "exchange/lenex/lenexwriter.h"
#include "exchange/lenex/oxacryptedzipfilereader.h"

#include "core/oxafilelist.h"
#include "core/tokens.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QDateTime>

#include <algorithm>

namespace zirmel::exchange {

using core::Error;

namespace {

// Shared by writeFile and by SaveToFile when zipping yields nothing.
const QString cannotWriteText = QStringLiteral("Can not write file !");
// How many different values not kept are listed one by one; the rest are counted together.
constexpr int MaxNotKeptListed = 200;

// Sets only kind, detail and count; severity, line and the other fields keep the Problem defaults.
Problem fileProblem(ProblemKind kind, const QString &detail = QString(), int count = 1)
{
    Problem problem;
    problem.kind = kind;
    problem.detail = detail;
    problem.count = count;
    return problem;
}

// The problem of a container that could not be opened or read to its end.
Problem containerProblem(const TOxaCryptedZipFileReader &reader)
{
    using core::ZipEntryReader;
    switch (reader.Failure()) {
    case ZipEntryReader::CannotOpen:
        return fileProblem(ProblemKind::CannotOpen);
    case ZipEntryReader::NotZip:
    case ZipEntryReader::Damaged:
        return fileProblem(ProblemKind::ContainerDamaged, reader.FailureDetail());
    case ZipEntryReader::TooLarge:
        // The count is the entry limit in whole MiB, truncated, so a limit of 150.5 MiB is
        // reported as 150.
        return fileProblem(ProblemKind::EntryTooLarge, reader.LefName().isEmpty() ? QStringLiteral("The file") : reader.LefName(),
                           int(reader.EntryLimit() / (1024 * 1024)));
    case ZipEntryReader::NoFailure:
        break;
    }
    // With no failure recorded, Open failed because of the container's entries, and the detail is
    // the value of LefCount().
    return fileProblem(ProblemKind::ContainerEntries, QString::number(reader.LefCount()));
}

// NeedMore means the bytes end before a decision can be made, so the caller should look at more of
// them.
enum class Sniff { No, Yes, NeedMore };

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The decision on the bytes at hand: NeedMore when they end within the prolog or the root's
// start tag.
Sniff sniffLenex3(QByteArrayView head)
{
    const qsizetype n = head.size();
    // Skips a UTF-8 byte order mark at the start.
    qsizetype i = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Moves i just past the first occurrence of end at or after i, or to n when it is absent, and
    // returns whether it was found.
    const auto skipPast = [&](QByteArrayView end) {
        const qsizetype at = head.sliced(i).indexOf(end);
        i = at < 0 ? n : i + at + end.size();
        return at >= 0;
    };
    // Advances j past XML whitespace and returns false when the bytes run out.
    const auto skipSpace = [&](qsizetype &j) {
        while (j < n && isXmlSpace(head[j]))
            ++j;
        return j < n;
    };
    // Skips the prolog items one by one (declarations and processing instructions, comments, a
    // document type) and stops at the first other tag, which must be the root.
    for (;;) {
        if (!skipSpace(i))
            return Sniff::NeedMore;
        if (head[i] != '<')
            return Sniff::No;
        const QByteArrayView rest = head.sliced(i);
        // Seven bytes tell "<!--" from "<!" and "<LENEX" plus its following character apart. After
        // the break below they also keep head[i + 6] within range.
        if (rest.size() < 7)
            return Sniff::NeedMore;
        if (rest.startsWith("<?")) {
            if (!skipPast("?>"))
                return Sniff::NeedMore;
        } else if (rest.startsWith("<!--")) {
            if (!skipPast("-->"))
                return Sniff::NeedMore;
        } else if (rest.startsWith("<!")) {
            // A document type, maybe with an internal subset in brackets.
            const qsizetype bracket = rest.indexOf('[');
            const qsizetype close = rest.indexOf('>');
            if (close < 0)
                return Sniff::NeedMore;
            // When a '[' comes before the first '>', the internal subset is skipped to its ']' and
            // then to the '>' after it; otherwise only to the first '>'.
            if (bracket >= 0 && bracket < close && !(skipPast("]") && skipPast(">")))
                return Sniff::NeedMore;
            if (bracket < 0 || bracket > close)
                skipPast(">");
        } else {
            break;
        }
    }
    // The root must be named exactly LENEX and be followed by whitespace; a root with no
    // attributes, such as "<LENEX>", is No.
    if (!head.sliced(i).startsWith("<LENEX") || !isXmlSpace(head[i + 6]))
        return Sniff::No;
    // The root's attributes, up to the end of its start tag.
    qsizetype j = i + 6;
    // Attributes are scanned in order. An attribute named version decides Yes whatever its value;
    // reaching '>' or '/' without one decides No.
    for (;;) {
        if (!skipSpace(j))
            return Sniff::NeedMore;
        if (head[j] == '>' || head[j] == '/')
            return Sniff::No;
        const qsizetype nameStart = j;
        while (j < n && !isXmlSpace(head[j]) && head[j] != '=' && head[j] != '>' && head[j] != '/')
            ++j;
        if (j >= n)
            return Sniff::NeedMore;
        // The name must match exactly, so a prefixed name such as "x:version" does not count.
        if (head.sliced(nameStart, j - nameStart) == QByteArrayView("version"))
            return Sniff::Yes;
        if (!skipSpace(j))
            return Sniff::NeedMore;
        if (head[j] != '=')
            return Sniff::No;
        ++j;
        if (!skipSpace(j))
            return Sniff::NeedMore;
        const char quote = head[j];
        if (quote != '"' && quote != '\'')
            return Sniff::No;
        const qsizetype close = head.sliced(j + 1).indexOf(quote);
        if (close < 0)
            return Sniff::NeedMore;
        // close is counted from j + 1, so this lands just past the closing quote. For j at the '"'
        // of "3.0", close is 3 and j moves on by 5.
        j += close + 2;
    }
}

// Whether the first element, LENEX, carries the attribute version, as in Lenex 3. Looks at no
// more than maxBytes; the input keeps what was looked at.
bool rootIsLenex3(ByteInput &input, qsizetype maxBytes)
{
    // The look-ahead grows 4096, 16384, 65536 and so on, capped at maxBytes. It stops once a
    // decision is made, the input proves shorter than asked, or the cap is reached.
    for (qsizetype want = 4096;; want = std::min<qsizetype>(want * 4, maxBytes)) {
        // Peeked bytes stay in the input, so the parser later reads the file from its very first
        // byte.
        const QByteArrayView head = input.peek(want);
        const Sniff sniff = sniffLenex3(head);
        if (sniff != Sniff::NeedMore)
            return sniff == Sniff::Yes;
        if (head.size() < want || want >= maxBytes)
            return false;
    }
}

// The object items of a collection child of parent with the given item tag.
template <typename F>
void forEachItem(const TLnxAbstractObject *parent, LenexTag collectionTag, F f)
{
    // A null parent is allowed here, unlike in hasItems, which needs a non-null parent.
    if (!parent)
        return;
    const TLnxCollection *collection = parent->FindCollection(collectionTag);
    if (!collection)
        return;
    for (const auto &child : collection->Children()) {
        // Only children tagged with the collection's item tag that are objects reach f; any other
        // child is skipped.
        if (child->Tag() == collection->ItemTag()) {
            if (TLnxObject *object = child->AsObject())
                f(object);
        }
    }
}

bool hasItems(const TLnxAbstractObject *parent, LenexTag collectionTag)
{
    // Counts children of any tag, unlike forEachItem, which filters by the item tag.
    const TLnxCollection *collection = parent->FindCollection(collectionTag);
    return collection && collection->ChildCount() > 0;
}

core::Status writeFile(const QString &fileName, const QByteArray &bytes)
{
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was. The error names the file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Error(Error::Failed, cannotWriteText).at(fileName);
    return {};
}

} // namespace

TLenex::TLenex() = default;
TLenex::~TLenex() = default;

// The indexes and the competition and point table pointers refer into the old tree, so they are
// dropped, and m_indexed makes BuildIndex run again. m_competitionIndex is kept.
void TLenex::SetRoot(std::unique_ptr<TLnxObject> root)
{
    m_root = std::move(root);
    m_indexed = false;
    m_indexes.clear();
    m_competition = nullptr;
    m_pointTable = nullptr;
}

// Clear does not reset m_indexed, m_wasScrambled or m_fileName; each loader sets those itself.
void TLenex::Clear()
{
    m_dialect = lxdUnknown;
    m_problems.clear();
    m_notKept.clear();
    m_errorCount = 0;
    m_indexes.clear();
    m_recordLists.clear();
    m_competition = nullptr;
    m_pointTable = nullptr;
    m_root.reset();
}

// A fresh tree: a LENEX root holding the document version and a constructor element, in the early
// dialect.
void TLenex::NewDocument(const QString &productName, const QString &versionText)
{
    Clear();
    m_indexed = false;
    m_dialect = lxdEarly;
    m_root = TLnxObject::New(lxtLENEX);
    m_root->NewData(lxtVERSION, DocumentVersion);
    m_root->AddChild(NewConstructor(productName, versionText));
}

qint64 TLenex::MaxUnpackedSize() const
{
    // A limit of zero or less means the library's default limit applies.
    return m_maxUnpacked > 0 ? m_maxUnpacked : core::MaxUnpackedSize();
}

bool TLenex::LoadFromFile(const QString &fileName, core::Progress &progress)
{
    // Only the name is kept, without its directory.
    m_fileName = QFileInfo(fileName).fileName();
    Clear();
    m_indexed = false;
    m_wasScrambled = false;
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly)) {
        AddProblem(fileProblem(ProblemKind::CannotOpen));
        return false;
    }
    // The content decides whether the file is a container, not its name.
    const QByteArray head = file.peek(4);
    if (!core::ZipEntryReader::LooksLikeZip(head) && !TOxaCryptedZipFileReader::IsScrambled(head)) {
        ByteInput input(file);
        const bool parsed = parse(input, progress);
        // A read error on the file discards the tree even when parsing succeeded, because the
        // content may be cut short.
        if (file.error() != QFileDevice::NoError) {
            AddProblem(fileProblem(ProblemKind::CannotOpen));
            m_root.reset();
            return false;
        }
        return parsed;
    }
    file.close();
    TOxaCryptedZipFileReader reader(fileName, MaxUnpackedSize());
    // The reader reports whether the container was scrambled; the value is read again after Open,
    // because opening can change it.
    m_wasScrambled = reader.WasScrambled();
    if (!reader.Open()) {
        m_wasScrambled = reader.WasScrambled();
        AddProblem(containerProblem(reader));
        return false;
    }
    m_wasScrambled = reader.WasScrambled();
    ByteInput input(*reader.LefEntry());
    // The result is not used here; the outcome is decided below by m_root and by any failure the
    // reader found while reading.
    parse(input, progress);
    // Damage found on the way (a wrong checksum shows only at the end) or an entry larger than
    // its header said: what was read cannot be trusted.
    if (reader.Failure() != core::ZipEntryReader::NoFailure) {
        AddProblem(containerProblem(reader));
        m_root.reset();
    }
    return m_root != nullptr;
}

bool TLenex::LoadFromBytes(QByteArrayView bytes, core::Progress &progress)
{
    Clear();
    m_indexed = false;
    m_wasScrambled = false;
    ByteInput input(bytes);
    // bytes need to stay valid only during this call, because parse finishes before it returns.
    return parse(input, progress);
}

bool TLenex::parse(ByteInput &input, core::Progress &progress)
{
    // The content decides, not the name: a Lenex 3 root carries its version as an attribute.
    m_dialect = rootIsLenex3(input, MaxValueSize) ? lxdLenex3 : lxdEarly;
    // Every load starts with competition 0 as the current one.
    m_competitionIndex = 0;
    if (m_dialect == lxdLenex3) {
        Lenex3Reader reader(*this);
        m_root = reader.Read(input, progress);
        m_declaration = reader.Declaration();
        return m_root != nullptr;
    }
    TLnxParser parser(*this);
    m_root = parser.Parse(input, progress);
    m_declaration = parser.Declaration();
    return m_root != nullptr;
}

// lxdUnknown and any other value give an empty string.
QString TLenex::DialectName(LenexDialect dialect)
{
    switch (dialect) {
    case lxdEarly:
        return QStringLiteral("early");
    case lxdLenex3:
        return QStringLiteral("3.0");
    case lxdUnknown:
        break;
    }
    return QString();
}

// PruneEmpty removes empty elements from the tree in memory too, not only from the output. Without
// a root, only the declaration is written.
QByteArray TLenex::SaveToBytes()
{
    LenexWriter writer;
    writer.WriteDeclaration();
    if (m_root) {
        m_root->PruneEmpty();
        m_root->WriteTo(writer, 0);
    }
    return writer.TakeBytes();
}

// The directory and base name of fileName are kept and its extension is replaced. A kind outside
// the zipped range writes plain XML, for example "out/meet.xml" becomes "out/meet.lef".
core::Status TLenex::SaveToFile(const QString &fileName, int kind)
{
    const QFileInfo info(fileName);
    const QString base = info.path() + u'/' + info.completeBaseName();
    const QString plainName = base + QStringLiteral(".lef");
    const QByteArray bytes = SaveToBytes();
    if (kind <= lxPlain || kind > lxZippedLxb)
        return writeFile(plainName, bytes);

    // Only lxScrambledKnf gives .knf and only lxZippedLxb gives .lxb; every other zipped kind
    // gives .lxf. For example "a/b.c.lef" with lxScrambledLxf becomes "a/b.c.lxf".
    const QString containerName =
        base + (kind == lxScrambledKnf ? QStringLiteral(".knf") : kind == lxZippedLxb ? QStringLiteral(".lxb")
                                                                                      : QStringLiteral(".lxf"));
    // The entry's name stays plain ASCII without blanks, which every unzip program reads.
    QString inner = core::Transliterate(QFileInfo(plainName).fileName(), true);
    inner.remove(u' ');
    // Built in memory and written at once: no temporary file, and no half-written container.
    QByteArray zipped = core::ZipOneEntry(inner, bytes, QDateTime::currentDateTime());
    // An empty result is taken as a failure of zipping.
    if (zipped.isEmpty())
        return Error(Error::Failed, cannotWriteText).at(containerName);
    // Scrambling is applied to the whole zipped container, and only for lxScrambledKnf and
    // lxScrambledLxf.
    if (kind == lxScrambledKnf || kind == lxScrambledLxf)
        TOxaCryptedZipFileReader::Scramble(zipped);
    return writeFile(containerName, zipped);
}

TLnxCollection *TLenex::Competitions() const
{
    return m_root ? m_root->FindCollection(lxtCOMPETITIONS) : nullptr;
}

int TLenex::CompetitionCount() const
{
    const TLnxCollection *competitions = Competitions();
    return competitions ? competitions->ChildCount() : 0;
}

// True even when the COMPETITIONS collection is empty, unlike CompetitionCount, which would give
// 0.
bool TLenex::HasCompetitions() const
{
    return m_root && m_root->HasChild(lxtCOMPETITIONS);
}

bool TLenex::HasRecordLists() const
{
    return m_root && m_root->HasChild(lxtRECORDLISTS);
}

// Per-competition values are reset first. An index out of range leaves m_competition null while
// m_competitionIndex keeps i, so the index lookups then find nothing.
void TLenex::SelectCompetition(int i)
{
    m_competitionIndex = i;
    // The first date starts at NoFirstDate so that std::min takes the earliest period date. A
    // period without DATE takes part with a default DateValue.
    m_firstDate = core::DateValue(NoFirstDate);
    m_lastDate = core::DateValue();
    m_ageYear = 0;
    m_poolUnit.clear();
    m_competition = nullptr;
    m_pointTable = nullptr;
    if (const TLnxCollection *competitions = Competitions(); competitions && i >= 0 && i < competitions->ChildCount())
        m_competition = competitions->ChildAt(i)->AsObject();
    if (m_competition) {
        m_pointTable = m_competition->FindObject(lxtPOINTTABLE);
        forEachItem(m_competition, lxtPERIODS, [this](TLnxObject *period) {
            const TLnxDataElement *date = period->FindData(lxtDATE);
            const core::DateValue d = date ? date->AsDate() : core::DateValue();
            m_firstDate = std::min(m_firstDate, d);
            if (m_lastDate < d)
                m_lastDate = d;
        });
        // The age year is the year of the last period date, and stays 0 when no period has a date.
        if (m_lastDate.days() > 0)
            m_ageYear = m_lastDate.date().year();
        m_poolUnit = m_competition->ChildText(lxtPM);
    }
    // An unset or empty PM is taken as metres.
    if (m_poolUnit.isEmpty())
        m_poolUnit = QStringLiteral("m");
}

// The tree is changed here: missing PL, PM and TI get the values "50", "m" and "A".
void TLenex::indexCompetition(TLnxObject *competition, Index &index)
{
    if (!competition->HasChild(lxtPL))
        competition->NewData(lxtPL, QStringLiteral("50"));
    if (!competition->HasChild(lxtPM))
        competition->NewData(lxtPM, QStringLiteral("m"));
    if (!competition->HasChild(lxtTI))
        competition->NewData(lxtTI, QStringLiteral("A"));

    forEachItem(competition, lxtPERIODS, [&](TLnxObject *period) {
        forEachItem(period, lxtEVENTS, [&](TLnxObject *event) {
            // Flags are cleared first so that markEvents below sets only the ones earned by the
            // current entries and results.
            event->SetFlags(0);
            TLnxDataElement *count = event->FindData(lxtDISCNT);
            // A missing DISCNT becomes "1" and a DISCNT of 0 becomes 1.
            if (!count)
                event->NewData(lxtDISCNT, QStringLiteral("1"));
            else if (count->AsInteger() == 0)
                count->SetInteger(1);
            if (!event->HasChild(lxtSEX))
                event->NewData(lxtSEX, QStringLiteral("X"));
            if (!event->HasChild(lxtTYPE))
                event->NewData(lxtTYPE, QStringLiteral("TIM"));
            // The first event with an ID stays in the index; each later one is reported and marked
            // as an error.
            if (index.events.contains(event->Id())) {
                addElementProblem(ProblemKind::DuplicateEvent, event);
                event->SetStatus(lxsError);
            } else {
                index.events.insert(event->Id(), event);
            }
            forEachItem(event, lxtCATS, [&](TLnxObject *cat) {
                // The key pairs the event ID with the category ID: event 12 with category 3 gives
                // "12=3", so the same category ID may occur under different events.
                const QString key = QString::number(event->Id()) + u'=' + QString::number(cat->Id());
                if (index.cats.contains(key)) {
                    addElementProblem(ProblemKind::DuplicateCat, cat);
                    cat->SetStatus(lxsError);
                } else {
                    index.cats.insert(key);
                }
            });
        });
    });

    // The events that the ENTRY or RESULT items name by EID get the flag.
    const auto markEvents = [&index](const TLnxAbstractObject *owner, LenexTag collectionTag, std::uint8_t flag) {
        forEachItem(owner, collectionTag, [&](TLnxObject *item) {
            if (TLnxObject *event = index.events.value(item->ChildInt(lxtEID)))
                event->SetFlags(event->Flags() | flag);
        });
    };

    competition->SetFlags(0);
    index.maxPersonId = 0;
    forEachItem(competition, lxtCLUBS, [&](TLnxObject *club) {
        std::uint8_t flags = 0;
        forEachItem(club, lxtPERSONS, [&](TLnxObject *person) {
            // The maximum takes in duplicate persons as well, because it is updated before the
            // duplicate check.
            index.maxPersonId = std::max(index.maxPersonId, person->Id());
            if (index.persons.contains(person->Id())) {
                addElementProblem(ProblemKind::DuplicatePerson, person);
                person->SetStatus(lxsError);
                // A duplicate person adds no entry or result flags.
                return;
            }
            index.persons.insert(person->Id(), person);
            if (hasItems(person, lxtENTRIES)) {
                flags |= lxfEntries | lxfPersonEntries;
                markEvents(person, lxtENTRIES, lxfEntries);
            }
            if (hasItems(person, lxtRESULTS)) {
                flags |= lxfResults | lxfPersonResults;
                markEvents(person, lxtRESULTS, lxfResults);
            }
        });
        forEachItem(club, lxtRELAYS, [&](TLnxObject *relay) {
            if (hasItems(relay, lxtENTRIES)) {
                flags |= lxfEntries | lxfRelayEntries;
                markEvents(relay, lxtENTRIES, lxfEntries);
            }
            if (hasItems(relay, lxtRESULTS)) {
                flags |= lxfResults | lxfRelayResults;
                markEvents(relay, lxtRESULTS, lxfResults);
            }
        });
        // A club's flags come from its own persons and relays only; the competition's flags
        // combine those of all its clubs.
        club->SetFlags(flags);
        competition->SetFlags(competition->Flags() | flags);
    });
}

// Runs once until SetRoot or a loader resets m_indexed. m_indexes is sized to the child count so
// that index i belongs to competition i; a child that is not a COMPETITION keeps an empty Index.
void TLenex::BuildIndex()
{
    if (m_indexed)
        return;
    m_indexes.clear();
    if (const TLnxCollection *competitions = Competitions()) {
        m_indexes.resize(size_t(competitions->ChildCount()));
        for (int i = 0; i < competitions->ChildCount(); ++i) {
            TLnxObject *competition = competitions->ChildAt(i)->AsObject();
            if (competition && competition->Tag() == lxtCOMPETITION)
                indexCompetition(competition, m_indexes[size_t(i)]);
        }
    }
    m_recordLists.clear();
    forEachItem(m_root.get(), lxtRECORDLISTS, [this](TLnxObject *list) {
        const QString type = list->ChildText(lxtTYPE);
        const QString name = list->ChildText(lxtNAME);
        // A later list with the same TYPE replaces the NAME but keeps the first list's position;
        // two lists of type "WR" leave one entry holding the second name.
        const auto same = std::find_if(m_recordLists.begin(), m_recordLists.end(),
                                       [&type](const RecordListName &r) { return r.type == type; });
        if (same != m_recordLists.end())
            same->name = name;
        else
            m_recordLists.append({type, name});
    });
    m_indexed = true;
}

const TLenex::Index *TLenex::currentIndex() const
{
    // Also null before BuildIndex, because m_indexes is empty then.
    if (m_competitionIndex < 0 || size_t(m_competitionIndex) >= m_indexes.size())
        return nullptr;
    return &m_indexes[size_t(m_competitionIndex)];
}

TLnxObject *TLenex::FindPerson(int id) const
{
    const Index *index = currentIndex();
    return index ? index->persons.value(id) : nullptr;
}

TLnxObject *TLenex::FindEvent(int id) const
{
    const Index *index = currentIndex();
    return index ? index->events.value(id) : nullptr;
}

int TLenex::MaxPersonId() const
{
    const Index *index = currentIndex();
    return index ? index->maxPersonId : 0;
}

void TLenex::AddMessage(const QString &text, int line, bool isWarning)
{
    Problem problem;
    problem.kind = ProblemKind::Message;
    problem.severity = isWarning ? Severity::Warning : Severity::Error;
    problem.line = line;
    problem.detail = text;
    AddProblem(std::move(problem));
}

void TLenex::AddProblem(Problem problem)
{
    // Only problems that count as errors raise m_errorCount; warnings are only listed.
    if (problem.isError())
        ++m_errorCount;
    m_problems.append(std::move(problem));
}

void TLenex::addElementProblem(ProblemKind kind, const TLnxAbstractElement *element)
{
    Problem problem;
    problem.kind = kind;
    // The problem carries the element's line, column and tag name, so it can be found in the
    // source file.
    problem.line = element->Line();
    problem.column = element->Column();
    problem.element = element->TagName();
    AddProblem(std::move(problem));
}

void TLenex::NoteNotKept(const QString &element, const QString &attribute, int line, int column, qint64 offset,
                         int count)
{
    // An empty element stands for values of more names than are listed.
    const QString key = element.isEmpty() ? QString() : element + u'@' + attribute;
    if (const auto found = m_notKept.constFind(key); found != m_notKept.constEnd()) {
        // The stored positions stay valid because, in the code here, m_problems is only appended
        // to, and Clear empties it together with m_notKept.
        m_problems[*found].count += count;
        return;
    }
    const auto more = m_notKept.constFind(QString());
    // Once MaxNotKeptListed keys exist (the empty key counts as one), each new name is added to
    // the MoreNotKept count instead. With 200 keys listed, a new "X@y" raises only that shared
    // count.
    if (element.isEmpty() || m_notKept.size() >= MaxNotKeptListed) {
        if (more != m_notKept.constEnd()) {
            m_problems[*more].count += count;
        } else {
            Problem problem;
            problem.kind = ProblemKind::MoreNotKept;
            problem.severity = Severity::Warning;
            problem.count = count;
            // The position is taken before AddProblem appends, so it is the new problem's own
            // position.
            m_notKept.insert(QString(), m_problems.size());
            AddProblem(std::move(problem));
        }
        return;
    }
    Problem problem;
    problem.kind = ProblemKind::NotKept;
    problem.severity = Severity::Warning;
    problem.line = line;
    problem.column = column;
    problem.offset = offset;
    problem.element = element;
    problem.detail = attribute;
    problem.count = count;
    m_notKept.insert(key, m_problems.size());
    AddProblem(std::move(problem));
}

} // namespace zirmel::exchange
