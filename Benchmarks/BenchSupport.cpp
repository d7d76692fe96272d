/*
 * Supplies what the benchmark programs share: MakePath and MakeSim build a one-section simulation,
 * the Load*Loop functions time the listing calls against a drawing of state.range(0) simulations
 * named by ListedName, and the argument sets fix the sizes each benchmark runs at. The baselines
 * turn a record size into a vector round trip or a memcpy, measured in the same run as the figures
 * divided by them. Peak memory is read from getrusage for the whole process, or from
 * /proc/self/status, relative to when a ResidentGrowth was made.
 */
#include "BenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <sys/resource.h>

#include "PmPart.h"
#include "PmSection200.h"
#include "PmSegment200.h"
#include "PmSimList200.h"
#include "QdVector.h"

namespace Bench
{
std::vector<PmPosition200> MakePath(long count)
{
    std::vector<PmPosition200> path;
    path.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i)
    {
        const double x = static_cast<double>(i);
        PmPosition200 position;
        position.pt = {x, 2.0 * x, 0.0};
        position.tpt = {x, 0.0, 1.0};
        position.transform.SetRotation(CQdVector(0.0, 0.0, 1.0), x / 10.0);
        position.transform.SetTranslation(CQdVector(x, 2.0 * x, 0.0));
        path.push_back(position);
    }
    return path;
}

SimPtr MakeSim(const CString& name, long positions)
{
    // The simulation is built bottom-up: part and path into the segment, segment into the section,
    // section into the simulation.
    SimPtr sim(CPmDbxFactory200::MakeSim(0, 3));
    sim->SetName(name);
    CPmSection200* section = CPmDbxFactory200::MakeSection();
    section->SetSpeed(50.0, 0);
    CPmSegment200* segment = CPmDbxFactory200::MakeSegment();
    segment->AddPart(CPmDbxFactory200::MakePart());
    segment->AddPath(MakePath(positions));
    section->AddSegment(segment);
    sim->AddSection(section);
    return sim;
}

CString ListedName(long i)
{
    CString name;
    // The width is a minimum, so 42 gives "Sim 00042" and 123456 gives "Sim 123456".
    name.Format(_T("Sim %05ld"), i);
    return name;
}

void LoadSimNamesLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<CString> names;
        CPmDbxFactory200::LoadSimNames(names);
        // Aborting rather than reporting keeps a wrong listing from ever yielding a timing.
        if (names.size() != static_cast<std::size_t>(state.range(0)))
            std::abort();
    }
}

void LoadSimListLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::unique_ptr<CPmSimList200> list(CPmDbxFactory200::LoadSimList(true, false));
        if (list->Size() != state.range(0))
            std::abort();
    }
}

void LoadSimByNameLoop(benchmark::State& state)
{
    // Names run from 1 to K, so range(0) names the last one; it is formatted before the loop so
    // the formatting is not timed.
    const CString last = ListedName(state.range(0));
    for (auto _ : state)
    {
        SimPtr sim(CPmDbxFactory200::LoadSim(last));
        if (!sim)
            std::abort();
    }
}

void Positions(benchmark::internal::Benchmark* b)
{
    // Gives 1,000, 10,000, 100,000 and 1,000,000 positions.
    b->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
}

void Simulations(benchmark::internal::Benchmark* b)
{
    b->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
}

void StoredPositions(benchmark::internal::Benchmark* b)
{
    b->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

void Crowds(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);
}

namespace
{
std::vector<double> Values(std::size_t recordBytes)
{
    // Bytes past a multiple of eight are dropped: 20 bytes give two values, 0.0 and 0.5.
    std::vector<double> values(recordBytes / sizeof(double));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 0.5 * static_cast<double>(i);
    return values;
}

// Writes each value to a vector as a writer would, then reads each back.
double WriteAndRead(const std::vector<double>& values)
{
    std::vector<double> stored;
    for (const double value : values)
        stored.push_back(value);
    std::vector<double> read;
    for (std::size_t i = 0; i < stored.size(); ++i)
        read.push_back(stored[i]);
    // Returning the last value read gives DoNotOptimize a result that depends on the whole round
    // trip; a record under eight bytes yields 0.0.
    return read.empty() ? 0.0 : read.back();
}
} // namespace

void VectorRoundTrip(benchmark::State& state, std::size_t recordBytes)
{
    const std::vector<double> values = Values(recordBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteAndRead(values));
    state.counters["record_bytes"] = static_cast<double>(recordBytes);
}

void MemcpyRecord(benchmark::State& state, std::size_t recordBytes)
{
    const std::vector<unsigned char> from(recordBytes, 0x5A);
    std::vector<unsigned char> to(recordBytes);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), recordBytes);
        // Together with ClobberMemory, this keeps the copy from being removed as a write nothing
        // reads.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["record_bytes"] = static_cast<double>(recordBytes);
}

double VectorRoundTripOnce(std::size_t recordBytes)
{
    return WriteAndRead(Values(recordBytes));
}

long PeakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in KiB on Linux and cannot be reset, so this covers the whole life of the
    // process.
    return usage.ru_maxrss;
}

namespace
{
// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when it cannot be read.
long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
    {
        if (line.compare(0, key.size(), key) == 0)
            return std::atol(line.c_str() + key.size());
    }
    return -1;
}

bool ResetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    // False when the file could not be opened or the write failed.
    return static_cast<bool>(clear);
}
} // namespace

// m_reset is declared before m_startKiB, so the mark is reset before the starting size is sampled;
// reordering the fields would sample first.
ResidentGrowth::ResidentGrowth() : m_reset(ResetPeakResident()), m_startKiB(StatusKiB("VmRSS")) {}

double ResidentGrowth::PeakMiB() const
{
    const long peak = StatusKiB("VmHWM");
    // With a start of 10,240 KiB and a peak of 15,360 KiB this gives 5,120 / 1,024 = 5.0 MiB; a
    // failed read on either side also gives -1.
    return m_reset && peak >= 0 && m_startKiB >= 0 ? static_cast<double>(peak - m_startKiB) / 1024.0 : -1.0;
}

void PrintPeak(const std::string& name, long positions, std::size_t recordBytes)
{
    // The peak printed is the lifetime one from getrusage, not growth since a reset.
    std::printf("peak case=%s positions=%ld peak_kib=%ld record_bytes=%zu\n", name.c_str(), positions,
                PeakResidentKiB(), recordBytes);
}
} // namespace Bench
