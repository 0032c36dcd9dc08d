// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving a large map: 100,000 symbols and 100,000 links. Both must stay linear in the
// size of the file, and three properties on every symbol must cost little beside the symbols.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/BenchMap.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"

namespace {

constexpr int kSymbols = 100000;
constexpr int kLinks = 100000;

// A map of symbols in rows, each linked to its neighbour, with one link back to the first; with
// properties, each symbol has an address, a MAC address and an operating system.
CString LargeMapFile(bool withProperties = false)
{
    CNetworkEntityContainer map;
    map.SetPaperSize(CSize(20000, 20000));
    for (int i = 0; i < kSymbols; ++i) {
        auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_MODEM + i % 6);
        double left = 50.0 * (i % 400);
        double top = 60.0 * (i / 400);
        symbol->SetBounds(left, top, left + 32, top + 44);
        symbol->SetTitle("device " + std::to_string(i));
        if (withProperties)
            BenchMap::SetDeviceProperties(*symbol, i);
        map.Add(std::move(symbol));
    }
    for (int i = 0; i < kLinks; ++i) {
        CString from = map.GetAt(i)->GetName();
        CString to = map.GetAt((i + 1) % kSymbols)->GetName();
        map.AddLink(std::make_unique<CNetworkLink>(from, to));
    }
    return FormatMapFile(map);
}

void BM_LoadLargeMap(benchmark::State& state)
{
    const CString file = LargeMapFile();
    for (auto _ : state) {
        CNetworkEntityContainer map;
        ReadMapFile(map, file);
        benchmark::DoNotOptimize(map.GetSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_LoadLargeMap)->Unit(benchmark::kMillisecond);

void BM_SaveLargeMap(benchmark::State& state)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, LargeMapFile());
    for (auto _ : state) {
        CString file = FormatMapFile(map);
        benchmark::DoNotOptimize(file.data());
    }
}
BENCHMARK(BM_SaveLargeMap)->Unit(benchmark::kMillisecond);

// Opening the file into a new map, then saving that map.
void OpenAndSave(const CString& file)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, file);
    CString saved = FormatMapFile(map);
    benchmark::DoNotOptimize(saved.data());
}

double Milliseconds(std::chrono::steady_clock::duration time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

// The open and save of the map with properties, timed beside the same map without them: the
// counter plain_x is the one's time over the other's, each the best of its runs, so that the
// ratio holds on a machine whose load changes.
void BM_OpenSaveWithProperties(benchmark::State& state)
{
    const CString plain = LargeMapFile(false);
    const CString withProperties = LargeMapFile(true);
    double bestPlain = 1e300;
    double best = 1e300;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        OpenAndSave(withProperties);
        best = std::min(best, Milliseconds(std::chrono::steady_clock::now() - start));
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        OpenAndSave(plain);
        bestPlain = std::min(bestPlain, Milliseconds(std::chrono::steady_clock::now() - start));
        state.ResumeTiming();
    }
    state.counters["plain_ms"] = bestPlain;
    state.counters["plain_x"] = best / bestPlain;
}
BENCHMARK(BM_OpenSaveWithProperties)->Arg(kSymbols)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
