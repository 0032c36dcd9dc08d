// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the benchmark maps, and the heap that a map holds per symbol.

#include <benchmark/benchmark.h>

#include "bench/BenchMap.h"
#include "bench/BenchMemory.h"

namespace {

void BM_Read(benchmark::State& state)
{
    const int symbols = static_cast<int>(state.range(0));
    const std::string file = BenchMap::File(symbols);
    double held = 0;
    for (auto _ : state) {
        const double before = BenchMemory::HeapBytes();
        CNetworkEntityContainer map;
        ReadMapFile(map, file);
        held = BenchMemory::HeapBytes() - before;
        benchmark::DoNotOptimize(map.GetSize());
    }
    // The symbols, their links and the map's own lists, per symbol.
    state.counters["bytes_per_symbol"] = held / symbols;
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_Read)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Write(benchmark::State& state)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        CString file = WriteMapFile(map);
        benchmark::DoNotOptimize(file.data());
    }
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_Write)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadThenWrite(benchmark::State& state)
{
    const std::string file = BenchMap::File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CNetworkEntityContainer map;
        ReadMapFile(map, file);
        CString written = WriteMapFile(map);
        benchmark::DoNotOptimize(written.data());
    }
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_ReadThenWrite)->Arg(100000)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
