// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the benchmark maps, and the heap that a map holds per symbol.

#include <benchmark/benchmark.h>

#include <QString>

#include "app/files/FileAccess.h"
#include "bench/BenchMap.h"
#include "bench/BenchMemory.h"
#include "bench/BenchProgram.h"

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
BENCHMARK(BM_Read)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// What opening a map costs before anything is drawn: the file read from the disk cache as the
// window reads it, then the map read from its bytes. The map's release is not timed.
void BM_ReadFromDisk(benchmark::State& state)
{
    const int symbols = static_cast<int>(state.range(0));
    BenchMap::File(symbols);
    const QString path = QString::fromStdString(BenchMap::Path(symbols));
    for (auto _ : state) {
        QString error;
        const std::optional<std::string> bytes = FileAccess::Read(path, &error);
        if (!bytes) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        auto map = std::make_unique<CNetworkEntityContainer>();
        ReadMapFile(*map, *bytes);
        benchmark::DoNotOptimize(map->GetSize());
        state.PauseTiming();
        map.reset();
        state.ResumeTiming();
    }
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_ReadFromDisk)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// awk splitting the same file into its fields: what the reader is measured against.
void BM_AwkFields(benchmark::State& state)
{
    const int symbols = static_cast<int>(state.range(0));
    BenchMap::File(symbols);
    const std::string awk = BenchProgram::Find("awk");
    for (auto _ : state)
        if (!BenchProgram::Run(awk, {"-F,", "{n+=NF} END {print n}", BenchMap::Path(symbols)}))
            state.SkipWithError("awk did not run");
}
BENCHMARK(BM_AwkFields)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
