// The CONNECT module in the stand-in MicroStation host: a simulation saved and
// loaded in the active model and through a design file, the listing of a model
// of K simulations, and the listing and CleanSims of crowded models.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

#include <mdl.h>
#include <mstnhost.h>

#include "BenchSupport.h"
#include "MstnBenchModel.h"
#include "PmDbxFactory200.h"
#include "PmPart.h"
#include "PmSim200.h"

namespace
{
using Bench::MakeSim;
using Bench::SimPtr;

std::uint32_t U32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The stream length the header of the model's one record gives: kind 1000 at
// byte 34, the UTF-16 name from 38, then the length.
std::size_t StoredStreamBytes()
{
    for (std::size_t i = 0; i < mstnHost_elementCount(); ++i)
    {
        MstnHostElementInfo info{};
        mstnHost_elementAt(i, &info);
        const std::uint8_t* b = info.bytes;
        if (info.deleted || info.type != 66 || info.sizeWords * 2 < 40 || U32(b + 34) != 1000)
            continue;
        std::size_t at = 38;
        while (at + 2 <= info.sizeWords * 2u && (b[at] | b[at + 1]) != 0)
            at += 2;
        return U32(b + at + 2);
    }
    return 0;
}

std::size_t RecordBytes(long positions)
{
    static std::map<long, std::size_t> known;
    auto& bytes = known[positions];
    if (bytes == 0)
    {
        mstnHost_resetModel();
        SimPtr sim = MakeSim(_T("Bench"), positions);
        sim->Save();
        bytes = StoredStreamBytes();
        mstnHost_resetModel();
    }
    return bytes;
}

void SaveAndLoad(CPmSim200& sim)
{
    if (sim.Save() != 0)
        std::abort();
    SimPtr loaded(CPmDbxFactory200::LoadSim(_T("Bench")));
    if (!loaded)
        std::abort();
}

std::string TempDesignFile(const char* tag)
{
    return "/tmp/varnex-bench-" + std::to_string(getpid()) + "-" + tag + ".dgn";
}

// Save plus LoadSim in an emptied model.
void MstnSaveLoad(benchmark::State& state)
{
    SimPtr sim = MakeSim(_T("Bench"), state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        mstnHost_resetModel();
        state.ResumeTiming();
        SaveAndLoad(*sim);
    }
    state.counters["record_bytes"] = static_cast<double>(RecordBytes(state.range(0)));
}

// Save, the design file written and read back, LoadSim.
void MstnDesignFileRoundTrip(benchmark::State& state)
{
    SimPtr sim = MakeSim(_T("Bench"), state.range(0));
    const std::string path = TempDesignFile("roundtrip");
    for (auto _ : state)
    {
        state.PauseTiming();
        mstnHost_resetModel();
        state.ResumeTiming();
        if (sim->Save() != 0 || mstnHost_saveDesignFile(path.c_str()) != 0)
            std::abort();
        state.PauseTiming();
        mstnHost_resetModel();
        state.ResumeTiming();
        if (mstnHost_loadDesignFile(path.c_str()) != 0)
            std::abort();
        SimPtr loaded(CPmDbxFactory200::LoadSim(_T("Bench")));
        if (!loaded)
            std::abort();
    }
    std::remove(path.c_str());
}

// Makes the active model the one build makes, kept as a design file under
// that key: a model made before is read back from its file. reload reads it
// back even when it is the active one, for a case that changes it.
void UseModel(const std::string& key, const std::function<void()>& build, bool reload = false)
{
    static std::string current;
    static std::map<std::string, std::string> files;
    if (current == key && !reload)
        return;
    current = key;
    auto file = files.find(key);
    if (file != files.end() && mstnHost_loadDesignFile(file->second.c_str()) == 0)
        return;
    mstnHost_resetModel();
    build();
    const std::string path = TempDesignFile(key.c_str());
    if (mstnHost_saveDesignFile(path.c_str()) == 0)
    {
        files[key] = path;
        static const struct Cleanup
        {
            ~Cleanup()
            {
                for (const auto& entry : files)
                    std::remove(entry.second.c_str());
            }
        } cleanup;
    }
}

// Saves n simulations of three positions ("Sim 00001", ...); identified ones
// carry the id of a drawing element appended for each.
void SaveListed(long n, bool identified)
{
    for (long i = 1; i <= n; ++i)
    {
        SimPtr sim = MakeSim(Bench::ListedName(i), 3);
        if (identified)
            sim->SetId(MstnBenchModel::AppendDrawingElement());
        if (sim->Save() != 0)
            std::abort();
    }
}

// The active model: K simulations of three positions.
void UseModelOf(long k)
{
    UseModel("k" + std::to_string(k), [k] { SaveListed(k, false); });
}

void MstnLoadSimNames(benchmark::State& state)
{
    UseModelOf(state.range(0));
    Bench::LoadSimNamesLoop(state);
}

void MstnLoadSimList(benchmark::State& state)
{
    UseModelOf(state.range(0));
    Bench::LoadSimListLoop(state);
}

void MstnLoadSimByName(benchmark::State& state)
{
    UseModelOf(state.range(0));
    Bench::LoadSimByNameLoop(state);
}

// The crowded models, of n = state.range(0). Their headers announce a stream
// of six bytes, what a data element of 40 bytes holds.
constexpr std::int32_t kCrowdedStreamBytes = 6;

// n headers of distinct names ("Sim 00001", ...), each naming the one data
// element of 40 bytes that all of them share.
void BuildSharedData(long n)
{
    const ElementId data = MstnBenchModel::AppendRecordElement(std::vector<std::uint8_t>(kCrowdedStreamBytes, 0));
    for (long i = 1; i <= n; ++i)
        MstnBenchModel::AppendHeader(Bench::ListedName(i), kCrowdedStreamBytes, {data});
}

// The record "Big" of n positions saved, then n more headers named "Big",
// each naming an id that no element has.
void BuildRepeatedName(long n)
{
    constexpr ElementId kMissing = 0x7000000000000000ull;
    if (MakeSim(_T("Big"), n)->Save() != 0)
        std::abort();
    for (long i = 0; i < n; ++i)
        MstnBenchModel::AppendHeader(_T("Big"), kCrowdedStreamBytes, {kMissing + static_cast<ElementId>(i)});
}

// LoadSimNames of a crowded model. Counters: the names listed, and the growth
// of the resident size at its peak over the calls.
void MstnCrowdedNames(benchmark::State& state, const char* tag, void (*build)(long))
{
    const long n = state.range(0);
    UseModel(tag + std::to_string(n), [build, n] { build(n); });
    const Bench::ResidentGrowth growth;
    std::size_t listed = 0;
    for (auto _ : state)
    {
        std::vector<CString> names;
        CPmDbxFactory200::LoadSimNames(names);
        listed = names.size();
    }
    state.counters["listed"] = static_cast<double>(listed);
    state.counters["peak_growth_MiB"] = growth.PeakMiB();
}

// CleanSims over n simulations of three positions whose ids name drawing
// elements, so that it deletes every one; the model is read back from its
// design file, untimed, before each call.
void MstnCrowdedCleanSims(benchmark::State& state)
{
    const long n = state.range(0);
    for (auto _ : state)
    {
        state.PauseTiming();
        UseModel("identified" + std::to_string(n), [n] { SaveListed(n, true); }, true);
        state.ResumeTiming();
        CleanSims();
    }
    if (MstnBenchModel::LiveRecordElements() != 0)
        std::abort();
}

void MstnVectorBaseline(benchmark::State& state)
{
    Bench::VectorRoundTrip(state, RecordBytes(state.range(0)));
}

void MstnMemcpyBaseline(benchmark::State& state)
{
    Bench::MemcpyRecord(state, RecordBytes(state.range(0)));
}
} // namespace

BENCHMARK(MstnVectorBaseline)->Apply(Bench::Positions);
BENCHMARK(MstnMemcpyBaseline)->Apply(Bench::Positions);
BENCHMARK(MstnSaveLoad)->Apply(Bench::Positions);
BENCHMARK(MstnDesignFileRoundTrip)->Apply(Bench::Positions);
BENCHMARK(MstnLoadSimNames)->Apply(Bench::Simulations);
BENCHMARK(MstnLoadSimList)->Apply(Bench::Simulations);
BENCHMARK(MstnLoadSimByName)->Apply(Bench::Simulations);
BENCHMARK_CAPTURE(MstnCrowdedNames, SharedData, "shared", BuildSharedData)->Apply(Bench::Crowds);
BENCHMARK_CAPTURE(MstnCrowdedNames, RepeatedName, "repeated", BuildRepeatedName)->Apply(Bench::Crowds);
BENCHMARK(MstnCrowdedCleanSims)->Apply(Bench::Crowds);

int Bench::RunPeakCase(const std::string& name, long positions, std::size_t recordBytes)
{
    // Nothing is stored before the case: the empty run holds the simulation alone.
    SimPtr sim = MakeSim(_T("Bench"), positions);
    if (name == "save-load")
    {
        SaveAndLoad(*sim);
        recordBytes = StoredStreamBytes();
    }
    else if (name == "vector")
        benchmark::DoNotOptimize(VectorRoundTripOnce(recordBytes));
    else if (name != "empty")
        return 2;
    PrintPeak(name, positions, recordBytes);
    return 0;
}
