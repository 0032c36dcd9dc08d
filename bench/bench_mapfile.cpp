// SPDX-License-Identifier: GPL-3.0-or-later
// Loading and saving a large map: 100,000 symbols and 100,000 links. Both must stay linear in the
// size of the file.

#include <benchmark/benchmark.h>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"

namespace {

constexpr int kSymbols = 100000;
constexpr int kLinks = 100000;

// A map of symbols in rows, each linked to its neighbour, with one link back to the first.
CString LargeMapFile()
{
    CNetworkEntityContainer map;
    map.SetPaperSize(CSize(20000, 20000));
    for (int i = 0; i < kSymbols; ++i) {
        auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_MODEM + i % 6);
        double left = 50.0 * (i % 400);
        double top = 60.0 * (i / 400);
        symbol->SetBounds(left, top, left + 32, top + 44);
        symbol->SetTitle("device " + std::to_string(i));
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

}

BENCHMARK_MAIN();
