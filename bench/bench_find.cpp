// SPDX-License-Identifier: GPL-3.0-or-later
// Find by title: one search of every title of the benchmark map, as each keystroke in the find
// bar runs it, for a text that upper case must match ("HOST-99"), and on the same map with every
// title beyond ASCII ("höst-N"), where each title is compared after case folding.

#include <benchmark/benchmark.h>


#include "app/find/MapSearch.h"
#include "bench/BenchMap.h"

namespace {

void Search(benchmark::State& state, CNetworkEntityContainer& map, const QString& text)
{
    std::size_t found = 0;
    for (auto _ : state) {
        found = MapSearch::Matches(map, text).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = static_cast<double>(found);
}

void BM_FindAscii(benchmark::State& state)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0))));
    Search(state, map, QStringLiteral("HOST-99"));
}
BENCHMARK(BM_FindAscii)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FindBeyondAscii(benchmark::State& state)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0))));
    for (int i = 0; CDiagramEntity* object = map.GetAt(i); ++i)
        object->SetTitle("h\xc3\xb6st-" + std::to_string(i));
    Search(state, map, QString::fromUtf8("H\xc3\x96ST-99"));
}
BENCHMARK(BM_FindBeyondAscii)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
