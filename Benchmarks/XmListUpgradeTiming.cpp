// The XM build's listing with upgrade, CPmDbxFactory200::LoadSimList(true,
// true), over a model of K format 101 simulations: each name is listed by a
// kind-1000 header whose format 200 stream cannot be read (its first chunk is
// of version 300), and the format 101 module holds a simulation of that name,
// so the listing converts each one and stores it anew. The call is timed with
// std::chrono, the model made anew before each run; prints the median of the
// runs at K = 100 and 1,000 and the growth between them.
//   xm_list_upgrade_timing [runs]      (3 runs a size when not given)
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <mstnhost.h>

#include "CommonFilesStart.h"
#include "MstnBenchModel.h"
#include "PmDbxFactory200.h"
#include "PmSim200.h"
#include "PmSimList200.h"

namespace
{
using MstnBenchModel::PutI32;
using MstnBenchModel::PutU64;

// The ith spelling of the name the format 101 stand-in module of the XM build
// holds: bit b of i turns its bth letter to the other case. The record store
// tells the spellings apart, the module finds each of them without regard to
// case, and the simulation it gives is named with the name asked for. Ten
// letters: 1,024 names.
CString HeldName(long i)
{
    std::string name = "Old XM Route";
    int bit = 0;
    for (char& c : name)
    {
        if (!std::isalpha(static_cast<unsigned char>(c)) || ((i >> bit++) & 1) == 0)
            continue;
        c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(static_cast<unsigned char>(c))
                                                                           : std::tolower(static_cast<unsigned char>(c)));
    }
    return CString(name.c_str());
}

// A simulation stream of version 300, which the module cannot read: the
// simulation chunk (version, type, id, in use, two times) and an empty chunk,
// each after its length.
std::vector<std::uint8_t> UnreadableStream()
{
    std::vector<std::uint8_t> stream;
    PutI32(stream, 56);
    PutI32(stream, 300);
    PutI32(stream, 1);
    PutU64(stream, 0);
    PutI32(stream, 0);
    stream.resize(stream.size() + 32, 0);
    PutI32(stream, 8);
    PutI32(stream, 0);
    return stream;
}

// A model of k unreadable records, each a data element and its header.
void BuildModel(long k)
{
    static const std::vector<std::uint8_t> stream = UnreadableStream();
    mstnHost_resetModel();
    for (long i = 0; i < k; ++i)
    {
        const ElementId data = MstnBenchModel::AppendRecordElement(stream);
        MstnBenchModel::AppendHeader(HeldName(i), static_cast<std::int32_t>(stream.size()), {data});
    }
}

// One timed listing of a new model of k; aborts unless it lists k current
// simulations converted from the stand-in's (of its type, 7).
double ListingMs(long k)
{
    BuildModel(k);
    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<CPmSimList200> list(CPmDbxFactory200::LoadSimList(true, true));
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    bool converted = list && list->Size() == k;
    for (int i = 0; converted && i < list->Size(); ++i)
        converted = list->Sim(i)->IsCurVersion() && list->Sim(i)->Type() == 7;
    if (!converted)
    {
        std::fprintf(stderr, "K = %ld: the listing gave %d simulations, not %ld converted and current ones\n", k,
                     list ? list->Size() : -1, k);
        std::abort();
    }
    return elapsed.count();
}

double MedianMs(long k, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run)
        times.push_back(ListingMs(k));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    StartWithCommonFiles(argv, BENCH_COMMON_FILES);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const long small = 100;
    const long large = 1000;
    const double tSmall = MedianMs(small, runs);
    const double tLarge = MedianMs(large, runs);
    const double growth = tLarge / tSmall;
    std::printf("XM LoadSimList(true, true) over K format 101 simulations (ms, median of %d runs, the model made "
                "anew before each; growth t(K = 1,000) / t(K = 100) and its exponent log(growth) / log 10)\n\n",
                runs);
    std::printf("| call | K=%ld | K=%ld | growth | exponent |\n|---|---:|---:|---:|---:|\n", small, large);
    std::printf("| XM LoadSimList with upgrade | %.4g | %.4g | %.1fx | %.2f |\n", tSmall, tLarge, growth,
                std::log(growth) / std::log(static_cast<double>(large) / static_cast<double>(small)));
    return 0;
}
