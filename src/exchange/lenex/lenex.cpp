// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lenex3reader.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxhelpers.h"
#include "exchange/lenex/lnxparser.h"
#include "exchange/lenex/lenexwriter.h"
#include "exchange/lenex/oxacryptedzipfilereader.h"

#include "core/oxafilelist.h"
#include "core/tokens.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>

namespace zirmel::exchange {

using core::Error;

namespace {

const QString cannotOpenText = QStringLiteral("Can not open file !");
const QString cannotWriteText = QStringLiteral("Can not write file !");
const QString containerText = QStringLiteral(".LXF File should contain one .LEF - file !");

// The object items of a collection child of parent with the given item tag.
template <typename F>
void forEachItem(const TLnxAbstractObject *parent, LenexTag collectionTag, F f)
{
    if (!parent)
        return;
    const TLnxCollection *collection = parent->FindCollection(collectionTag);
    if (!collection)
        return;
    for (const auto &child : collection->Children()) {
        if (child->Tag() == collection->ItemTag()) {
            if (TLnxObject *object = child->AsObject())
                f(object);
        }
    }
}

bool hasItems(const TLnxAbstractObject *parent, LenexTag collectionTag)
{
    const TLnxCollection *collection = parent->FindCollection(collectionTag);
    return collection && collection->ChildCount() > 0;
}

core::Status writeFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Error(Error::Failed, cannotWriteText).at(fileName);
    return {};
}

} // namespace

TLenex::TLenex() = default;
TLenex::~TLenex() = default;

void TLenex::SetRoot(std::unique_ptr<TLnxObject> root)
{
    m_root = std::move(root);
    m_indexed = false;
    m_indexes.clear();
    m_competition = nullptr;
    m_pointTable = nullptr;
}

void TLenex::Clear()
{
    m_dialect = lxdUnknown;
    m_warnings.clear();
    m_errors.clear();
    m_indexes.clear();
    m_recordLists.clear();
    m_competition = nullptr;
    m_pointTable = nullptr;
    m_root.reset();
}

void TLenex::NewDocument(const QString &productName, const QString &versionText)
{
    Clear();
    m_indexed = false;
    m_dialect = lxdEarly;
    m_root = TLnxObject::New(lxtLENEX);
    m_root->NewData(lxtVERSION, DocumentVersion);
    m_root->AddChild(NewConstructor(productName, versionText));
}

bool TLenex::LoadFromFile(const QString &fileName, core::Progress &progress)
{
    m_fileName = QFileInfo(fileName).fileName();
    Clear();
    m_indexed = false;
    m_wasScrambled = false;
    if (!QFileInfo(fileName).isFile()) {
        AddMessage(cannotOpenText, 0, false);
        return false;
    }
    QString path = fileName;
    std::unique_ptr<TOxaCryptedZipFileReader> reader;
    if (TOxaCryptedZipFileReader::IsContainerName(fileName)) {
        reader = std::make_unique<TOxaCryptedZipFileReader>(fileName);
        if (!reader->Open()) {
            AddMessage(containerText, 0, false);
            return false;
        }
        path = reader->LefFile();
        m_wasScrambled = reader->WasScrambled();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        AddMessage(cannotOpenText, 0, false);
        return false;
    }
    return parse(file, QByteArrayView(), progress);
}

bool TLenex::LoadFromBytes(QByteArrayView bytes, core::Progress &progress)
{
    Clear();
    m_indexed = false;
    m_wasScrambled = false;
    QByteArray raw = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&raw);
    buffer.open(QIODevice::ReadOnly);
    return parse(buffer, bytes, progress);
}

bool TLenex::parse(QIODevice &device, QByteArrayView whole, core::Progress &progress)
{
    // The content decides, not the name: a Lenex 3 root carries its version as an attribute.
    m_dialect = Lenex3Reader::IsLenex3(device) ? lxdLenex3 : lxdEarly;
    device.seek(0);
    m_competitionIndex = 0;
    if (m_dialect == lxdLenex3) {
        Lenex3Reader reader(*this);
        m_root = reader.Read(device, progress);
        m_declaration = reader.Declaration();
        return m_root != nullptr;
    }
    QByteArray bytes;
    if (whole.isNull()) {
        bytes = device.readAll();
        whole = bytes;
    }
    TLnxParser parser(*this);
    m_root = parser.Parse(whole, progress);
    m_declaration = parser.Declaration();
    return m_root != nullptr;
}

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

core::Status TLenex::SaveToFile(const QString &fileName, int kind)
{
    const QFileInfo info(fileName);
    const QString base = info.path() + u'/' + info.completeBaseName();
    const QString plainName = base + QStringLiteral(".lef");
    const QByteArray bytes = SaveToBytes();
    if (kind <= lxPlain || kind > lxZippedLxb)
        return writeFile(plainName, bytes);

    const QString containerName =
        base + (kind == lxScrambledKnf ? QStringLiteral(".knf") : kind == lxZippedLxb ? QStringLiteral(".lxb")
                                                                                      : QStringLiteral(".lxf"));
    // The entry's name stays plain ASCII without blanks, which every unzip program reads.
    QString inner = core::Transliterate(QFileInfo(plainName).fileName(), true);
    inner.remove(u' ');
    QTemporaryDir temp;
    if (!temp.isValid())
        return Error(Error::Failed, cannotWriteText).at(containerName);
    if (core::Status written = writeFile(temp.filePath(inner), bytes); !written)
        return written;
    core::TOxaFileList list(temp.path());
    list.Add(inner);
    if (list.ZipTo(containerName) != core::TOxaFileList::ZipDone)
        return Error(Error::Failed, cannotWriteText).at(containerName);
    if ((kind == lxScrambledKnf || kind == lxScrambledLxf) && !TOxaCryptedZipFileReader::ScrambleFile(containerName))
        return Error(Error::Failed, cannotWriteText).at(containerName);
    return {};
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

bool TLenex::HasCompetitions() const
{
    return m_root && m_root->HasChild(lxtCOMPETITIONS);
}

bool TLenex::HasRecordLists() const
{
    return m_root && m_root->HasChild(lxtRECORDLISTS);
}

void TLenex::SelectCompetition(int i)
{
    m_competitionIndex = i;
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
        if (m_lastDate.days() > 0)
            m_ageYear = m_lastDate.date().year();
        m_poolUnit = m_competition->ChildText(lxtPM);
    }
    if (m_poolUnit.isEmpty())
        m_poolUnit = QStringLiteral("m");
}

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
            event->SetFlags(0);
            TLnxDataElement *count = event->FindData(lxtDISCNT);
            if (!count)
                event->NewData(lxtDISCNT, QStringLiteral("1"));
            else if (count->AsInteger() == 0)
                count->SetInteger(1);
            if (!event->HasChild(lxtSEX))
                event->NewData(lxtSEX, QStringLiteral("X"));
            if (!event->HasChild(lxtTYPE))
                event->NewData(lxtTYPE, QStringLiteral("TIM"));
            if (index.events.contains(event->Id())) {
                AddMessage(QStringLiteral("Duplicate EVENT id !"), event->Line(), false);
                event->SetStatus(lxsError);
            } else {
                index.events.insert(event->Id(), event);
            }
            forEachItem(event, lxtCATS, [&](TLnxObject *cat) {
                const QString key = QString::number(event->Id()) + u'=' + QString::number(cat->Id());
                if (index.cats.contains(key)) {
                    AddMessage(QStringLiteral("Duplicate CAT id !"), cat->Line(), false);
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
            index.maxPersonId = std::max(index.maxPersonId, person->Id());
            if (index.persons.contains(person->Id())) {
                AddMessage(QStringLiteral("Duplicate PERSON id !"), person->Line(), false);
                person->SetStatus(lxsError);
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
        club->SetFlags(flags);
        competition->SetFlags(competition->Flags() | flags);
    });
}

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
    const QString message = line != 0 ? QStringLiteral("Line %1: %2").arg(line).arg(text) : text;
    (isWarning ? m_warnings : m_errors).append(message);
}

} // namespace zirmel::exchange
