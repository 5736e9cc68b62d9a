// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zirmel developers
// Reading, indexing and writing a large Lenex document: 5,000 persons with 20,000 results and
// 80,000 splits (and an entry per result), about 20 MB, generated here with made-up names.
// Then reading the largest real Lenex 3.0 file (2.3 MB, 865 athletes, 3,088 results, 11,305
// splits) from the shared folder beside the repository (ZIRMEL_SHARED_DIR, else found from this
// source file's place); those benchmarks report an error when the file is not there. Last, one
// element with very many attributes. The whole command, as a user runs it, is measured against a
// Python script by lenex_check.py beside this file.
#include "exchange/lenex/lenex.h"
#include "exchange/lenex/lnxcollection.h"
#include "exchange/lenex/lnxdataelement.h"
#include "exchange/lenex/lnxhelpers.h"
#include "exchange/lenex/oxacryptedzipfilereader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zirmel::exchange;

namespace {

// 50 clubs of 100 persons give 5,000 persons. Each has 4 results of 4 splits, so 20,000 results
// and 80,000 splits, and the 40 events are shared out over 4 periods.
constexpr int Clubs = 50;
constexpr int PersonsPerClub = 100;
constexpr int ResultsPerPerson = 4;
constexpr int SplitsPerResult = 4;
constexpr int Events = 40;

// Built once on first use and shared by every synthetic benchmark, so the generation time falls
// outside all measurements and all of them read the same bytes.
const QByteArray &documentBytes()
{
    static const QByteArray bytes = [] {
        TLenex doc;
        doc.NewDocument(QStringLiteral("Zirmel"), QStringLiteral("2026.1"));
        TLnxObject *competition = *doc.Root()->NewCollection(lxtCOMPETITIONS)->AddObject();
        competition->SetChildText(lxtNAME, QStringLiteral("Generierter Pokal"));
        WritePool(*competition, 1);
        TLnxCollection *periods = competition->NewCollection(lxtPERIODS);
        for (int p = 0; p < 4; ++p) {
            TLnxObject *period = *periods->AddObject();
            period->SetChildInt(lxtNUM, p + 1);
            // The date strings of the four periods differ only in their last digit, p + 1.
            period->Child(lxtDATE)->SetValue(QStringLiteral("2024061%1").arg(p + 1));
            TLnxCollection *events = period->NewCollection(lxtEVENTS);
            // Each period takes a quarter of the events: Events / 4 is 10, so p = 0 gets e = 0 to
            // 9 and p = 3 gets e = 30 to 39.
            for (int e = p * Events / 4; e < (p + 1) * Events / 4; ++e) {
                TLnxObject *event = *events->AddObject();
                // Event ids are (e + 1) * 10, from 10 to 400; the entries and results below reach
                // the same ids through the same formula.
                event->SetId((e + 1) * 10);
                event->SetChildInt(lxtNUM, e + 1);
                WriteStyle(*event, e % 2, zirmel::swim::StyleRecord(0, 0, 1 + e % 4, e % 5), QString());
                event->SetChildText(lxtTYPE, QStringLiteral("TIM"));
            }
        }
        TLnxCollection *clubs = competition->NewCollection(lxtCLUBS);
        // personId keeps counting across clubs, so persons are numbered 1 to 5,000 without
        // repeats.
        int personId = 0;
        for (int c = 0; c < Clubs; ++c) {
            TLnxObject *club = *clubs->AddObject();
            club->SetId(c + 1);
            // The & in club names, and the < and & in result comments, must be escaped in XML, so
            // writing and reading go through escaped text.
            club->SetChildText(lxtNAME, QStringLiteral("Schwimmverein Nummer %1 & Freunde").arg(c + 1));
            club->SetChildText(lxtCODE, QString::number(1000 + c));
            club->SetChildText(lxtNATION, QStringLiteral("GER"));
            TLnxCollection *persons = club->NewCollection(lxtPERSONS);
            for (int i = 0; i < PersonsPerClub; ++i) {
                TLnxObject *person = *persons->AddObject();
                person->SetId(++personId);
                person->SetChildText(lxtNAME, QStringLiteral("Nachname%1").arg(personId));
                // The ü gives every person a non-ASCII character to encode and decode.
                person->SetChildText(lxtFNAME, QStringLiteral("Vorname Müller"));
                person->SetChildText(lxtSEX, personId % 2 ? QStringLiteral("F") : QStringLiteral("M"));
                // Years of birth cycle over 1990 to 2009 with personId % 20, and the birth date
                // string uses the same year.
                person->SetChildInt(lxtYOB, 1990 + personId % 20);
                person->SetChildText(lxtLICENSE, QString::number(100000 + personId));
                person->Child(lxtBIRTHDATE)->SetValue(QStringLiteral("%1%2").arg(1990 + personId % 20).arg(
                    QStringLiteral("0315")));
                person->SetChildText(lxtNATION, QStringLiteral("GER"));
                person->SetChildText(lxtSHORTNAME, QStringLiteral("Vorname Müller Nachname%1").arg(personId));
                TLnxObject *contact = person->NewObject(lxtCONTACT);
                contact->SetChildText(lxtSTREET, QStringLiteral("Beckenrandweg %1").arg(personId % 200));
                contact->SetChildText(lxtZIP, QString::number(10000 + personId));
                contact->SetChildText(lxtPLACE, QStringLiteral("Wasserstadt"));
                contact->SetChildText(lxtEMAIL, QStringLiteral("person%1@verein.example").arg(personId));
                contact->SetChildText(lxtPHONE, QStringLiteral("+49 30 %1").arg(1000000 + personId));
                contact->SetChildText(lxtMOBILE, QStringLiteral("+49 170 %1").arg(2000000 + personId));
                TLnxCollection *entries = person->NewCollection(lxtENTRIES);
                TLnxCollection *results = person->NewCollection(lxtRESULTS);
                for (int r = 0; r < ResultsPerPerson; ++r) {
                    // Each result's event is ((personId + 7r) % 40 + 1) * 10; person 1 gets events
                    // 20, 90, 160 and 230 for r = 0 to 3.
                    const int eventId = ((personId + r * 7) % Events + 1) * 10;
                    // time spreads from 300,000 to 3,299,999 through the two multipliers; for
                    // example, person 1 with r = 0 gives 300,000 + 7,919 = 307,919.
                    const int time = 300000 + (personId * 7919 + r * 104729) % 3000000;
                    TLnxObject *entry = *entries->AddObject();
                    entry->SetChildInt(lxtEID, eventId);
                    // The entry time is the result time plus 10,000, so every entry time is larger
                    // than its result.
                    entry->Child(lxtTIME)->SetSwimTime(lxkEntry, time + 10000);
                    // Heat and lane repeat every 12 and 8 persons and start at 1; the result below
                    // gets the same pair.
                    entry->SetChildInt(lxtHEAT, 1 + personId % 12);
                    entry->SetChildInt(lxtLANE, 1 + personId % 8);
                    TLnxObject *result = *results->AddObject();
                    result->SetChildInt(lxtEID, eventId);
                    result->Child(lxtTIME)->SetSwimTime(lxkValid, time);
                    result->SetChildInt(lxtRANK, 1 + (personId + r) % 30);
                    result->SetChildText(lxtRT, QStringLiteral("+00.7%1").arg(r));
                    result->SetChildInt(lxtHEAT, 1 + personId % 12);
                    result->SetChildInt(lxtLANE, 1 + personId % 8);
                    result->SetChildInt(lxtPOINTS, 300 + time % 500);
                    // The two arg calls fill %1 with the heat and %2 with the lane, the same
                    // values as the HEAT and LANE children.
                    result->SetChildText(lxtCOMMENT, QStringLiteral("Lauf %1, Bahn %2: Zwischenzeiten von Hand genommen, Anschlag am Ende "
                                                                        "geprüft <ohne Wertung & Fehlstart>")
                                                         .arg(1 + personId % 12)
                                                         .arg(1 + personId % 8));
                    TLnxCollection *splits = result->NewCollection(lxtSPLITS);
                    for (int s = 1; s <= SplitsPerResult; ++s) {
                        TLnxDataElement *split = *splits->AddData();
                        split->SetAttribute(lxaDIS, QString::number(25 * s));
                        // Split s of 4 lies at 25 * s and takes time * s / 5, so the last split
                        // stays below the result time. For 307,919 the splits are 61,583, 123,167,
                        // 184,751 and 246,335.
                        split->SetSwimTime(lxkValid, time * s / (SplitsPerResult + 1));
                    }
                }
            }
        }
        return doc.SaveToBytes();
    }();
    return bytes;
}

// Times LoadFromBytes alone on a fresh document each iteration. Bytes processed count the whole
// input per iteration, and the MB counter shows the size in decimal megabytes.
void BM_Parse(benchmark::State &state)
{
    const QByteArray &bytes = documentBytes();
    for (auto _ : state) {
        TLenex doc;
        benchmark::DoNotOptimize(doc.LoadFromBytes(bytes));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

// Adds building the index, selecting the competition and a person lookup to the parse; 4,711 lies
// within the person ids 1 to 5,000 set above.
void BM_ParseAndIndex(benchmark::State &state)
{
    const QByteArray &bytes = documentBytes();
    for (auto _ : state) {
        TLenex doc;
        doc.LoadFromBytes(bytes);
        doc.BuildIndex();
        // The generated document has a single competition, so index 0 selects it.
        doc.SelectCompetition(0);
        benchmark::DoNotOptimize(doc.FindPerson(4711));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseAndIndex)->Unit(benchmark::kMillisecond);

// The document is parsed once outside the loop. Each iteration serialises the same tree, and the
// size of the last output drives the bytes counter.
void BM_Write(benchmark::State &state)
{
    TLenex doc;
    doc.LoadFromBytes(documentBytes());
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray out = doc.SaveToBytes();
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

// The whole road of a zipped container: write it, then read it back (unzip and parse).
void BM_ZippedContainer(benchmark::State &state)
{
    // Parses once; each iteration then writes the zipped file and reads it back into a new
    // document, so both directions are timed. The temporary folder lives for the whole benchmark.
    TLenex doc;
    doc.LoadFromBytes(documentBytes());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.lxf"));
    for (auto _ : state) {
        if (!doc.SaveToFile(file, TLenex::lxZipped).ok())
            state.SkipWithError("cannot write the container");
        TLenex back;
        benchmark::DoNotOptimize(back.LoadFromFile(file));
    }
    // Bytes processed use the size of the unzipped document, not the size of the .lxf written.
    state.SetBytesProcessed(state.iterations() * documentBytes().size());
}
BENCHMARK(BM_ZippedContainer)->Unit(benchmark::kMillisecond);

// Looks under ZIRMEL_SHARED_DIR when it is set, else under ../../shared from the folder that
// __FILE__ names. Returns an empty string when the file is absent, which the callers take as the
// cue to skip.
QString largestRealFile()
{
    QString shared = qEnvironmentVariable("ZIRMEL_SHARED_DIR");
    if (shared.isEmpty())
        shared = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../../shared"));
    const QString path = QDir(shared).filePath(QStringLiteral("realdata/lenex3_canada-trials-2024_results.lxf"));
    return QFileInfo::exists(path) ? path : QString();
}

// The container as a user opens it: unzip, decide the dialect, read.
void BM_Lenex3Container(benchmark::State &state)
{
    const QString path = largestRealFile();
    if (path.isEmpty()) {
        state.SkipWithError("the real Lenex files are not on this machine");
        return;
    }
    for (auto _ : state) {
        TLenex doc;
        // A load that returns false or leaves any error counts as a failure; the index is built
        // afterwards either way.
        if (!doc.LoadFromFile(path) || !doc.Errors().isEmpty())
            state.SkipWithError("the file did not read");
        doc.BuildIndex();
        benchmark::DoNotOptimize(doc.Root());
    }
    // Bytes are the container's size on disk, not the size of its unpacked content.
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_Lenex3Container)->Unit(benchmark::kMillisecond);

// The ".lef" of the largest real container, unpacked; empty (and the benchmark skipped) when
// it is not there.
QByteArray largestRealLef(benchmark::State &state)
{
    const QString path = largestRealFile();
    if (path.isEmpty()) {
        state.SkipWithError("the real Lenex files are not on this machine");
        return {};
    }
    // Unpacking runs before the caller's loop, so it stays outside every measurement.
    TOxaCryptedZipFileReader container(path);
    if (!container.Open()) {
        state.SkipWithError("cannot unpack the container");
        return {};
    }
    return container.LefEntry()->readAll();
}

// The unpacked ".lef" alone, from memory, to see the reader's own share.
void BM_Lenex3Parse(benchmark::State &state)
{
    // An empty result means the benchmark was already skipped, so the function returns without
    // entering the loop.
    const QByteArray bytes = largestRealLef(state);
    if (bytes.isEmpty())
        return;
    for (auto _ : state) {
        TLenex doc;
        benchmark::DoNotOptimize(doc.LoadFromBytes(bytes));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["MB"] = double(bytes.size()) / 1e6;
}
BENCHMARK(BM_Lenex3Parse)->Unit(benchmark::kMillisecond);

// Linear growth: the meet with its clubs repeated k times (the ids repeat too, which only the
// index would mind) reads in time proportional to its size.
void BM_Lenex3Scaling(benchmark::State &state)
{
    const QByteArray bytes = largestRealLef(state);
    if (bytes.isEmpty())
        return;
    // 7 is the length of "<CLUBS>", so from points just past the opening tag and clubs holds only
    // the inner content. Both searches take the first occurrence.
    const qsizetype from = bytes.indexOf("<CLUBS>") + 7;
    const qsizetype to = bytes.indexOf("</CLUBS>");
    const QByteArray clubs = bytes.mid(from, to - from);
    // big is the prefix up to and including <CLUBS>, then k copies of the inner clubs, then the
    // rest from </CLUBS> on. With Arg 1 it equals the original; with 16 the clubs appear 16 times.
    QByteArray big = bytes.left(from);
    for (int k = 0; k < state.range(0); ++k)
        big += clubs;
    big += bytes.mid(to);
    for (auto _ : state) {
        TLenex doc;
        benchmark::DoNotOptimize(doc.LoadFromBytes(big));
    }
    state.SetBytesProcessed(state.iterations() * big.size());
    state.counters["MB"] = double(big.size()) / 1e6;
}
BENCHMARK(BM_Lenex3Scaling)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

// One element with n attributes, in either dialect: reading grows with n, not with its square.
QByteArray manyAttributes(bool lenex3, int n)
{
    // The Lenex 3 form puts the attributes on MEET, inside MEETS, under a root with a version
    // attribute; the other form has a VERSION element and puts them on CLUB.
    QByteArray bytes = lenex3 ? "<LENEX version=\"3.0\"><MEETS><MEET name=\"M\"" : "<LENEX><VERSION>01.03.0007</VERSION><CLUBS><CLUB";
    for (int i = 0; i < n; ++i)
        bytes += " a" + QByteArray::number(i) + "=\"x\"";
    bytes += lenex3 ? "/></MEETS></LENEX>" : "/></CLUBS></LENEX>";
    return bytes;
}

void BM_ManyAttributes(benchmark::State &state)
{
    // A first argument of 3 selects the Lenex 3 form and 1 the other. The second argument is the
    // attribute count, and ArgsProduct runs all six pairs.
    const QByteArray bytes = manyAttributes(state.range(0) == 3, int(state.range(1)));
    for (auto _ : state) {
        TLenex doc;
        benchmark::DoNotOptimize(doc.LoadFromBytes(bytes));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ManyAttributes)
    ->ArgsProduct({{1, 3}, {25000, 100000, 200000}})
    ->ArgNames({"dialect", "attributes"})
    ->Unit(benchmark::kMillisecond);

} // namespace

// BENCHMARK_MAIN supplies main here; unlike the other benchmark programs, this one makes no Qt
// application object.
BENCHMARK_MAIN();
