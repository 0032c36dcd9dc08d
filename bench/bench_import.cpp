// SPDX-License-Identifier: GPL-3.0-or-later
// Importing an nmap scan: reading the XML into devices and links, and the whole import (read,
// merge, place) into a map to the window's first paint.

#include <benchmark/benchmark.h>

#include <chrono>

#include "app/import/ImportFiles.h"
#include "bench/BenchCanvas.h"
#include "bench/BenchMemory.h"
#include "bench/BenchQt.h"
#include "bench/BenchScan.h"
#include "network/import/ImportMerge.h"

namespace {

constexpr int kScanHosts = 10000;

void BM_ReadNmapScan(benchmark::State& state)
{
    const std::string scan = BenchScan::Path(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ImportedNetwork network = ReadImportFiles({scan});
        benchmark::DoNotOptimize(network.Devices().size());
    }
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_ReadNmapScan)->Arg(kScanHosts)->Unit(benchmark::kMillisecond);

// A scan of 10,000 hosts with their routes into a map of N symbols (0: an empty map), to the
// first paint of the map's window.
void BM_ImportNmapScan(benchmark::State& state)
{
    const int symbols = static_cast<int>(state.range(0));
    const std::string scan = BenchScan::Path(kScanHosts);
    const std::string bytes = symbols > 0 ? BenchMap::File(symbols) : std::string();
    using Clock = std::chrono::steady_clock;
    double mapBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CNetworkEntityContainer map;
        ReadMapFile(map, bytes);
        const double before = BenchMemory::HeapBytes();
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        const ImportSummary summary = MergeImport(map, ReadImportFiles({scan}));
        const Clock::time_point merged = Clock::now();
        CNetworkEditor editor;
        editor.Create(WS_VISIBLE, CRect(0, 0, kWindowWidth, kWindowHeight), nullptr, &map);
        editor.RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW);
        state.counters["merge_ms"] = std::chrono::duration<double, std::milli>(merged - start).count();
        state.counters["paint_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - merged).count();
        state.counters["added"] = static_cast<double>(summary.devicesAdded);
        state.PauseTiming();
        mapBytes = BenchMemory::HeapBytes() - before;
        map.Reset();
        state.ResumeTiming();
    }
    // What the import added to the map, to set the peak beside.
    state.counters["import_MiB"] = mapBytes / (1 << 20);
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_ImportNmapScan)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
