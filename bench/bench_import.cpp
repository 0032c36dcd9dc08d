// SPDX-License-Identifier: GPL-3.0-or-later
// Importing an nmap scan: reading the XML into devices and links.

#include <benchmark/benchmark.h>

#include "app/import/ImportFiles.h"
#include "bench/BenchMemory.h"
#include "bench/BenchScan.h"

namespace {

void BM_ReadNmapScan(benchmark::State& state)
{
    const std::string scan = BenchScan::Path(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ImportedNetwork network = ReadImportFiles({scan});
        benchmark::DoNotOptimize(network.Devices().size());
    }
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_ReadNmapScan)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
