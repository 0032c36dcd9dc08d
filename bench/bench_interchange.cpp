// SPDX-License-Identifier: GPL-3.0-or-later
// Export of a large map to draw.io, GraphML and DOT beside its export to the map file, and the
// import of the draw.io and GraphML files beside reading the map file: 100,000 symbols with three
// properties each, 100,000 links with labels. The counters *_x are the one's time over the
// other's, each the best of its runs, so that the ratio holds on a machine whose load changes.

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/interchange/InterchangeFile.h"
#include "bench/BenchMap.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"
#include "network/interchange/DotWriter.h"
#include "network/interchange/DrawioWriter.h"
#include "network/interchange/GraphmlWriter.h"
#include "network/interchange/PlainMap.h"

namespace {

// Measures three text exports and two imports of one generated map against the program's own map
// format. FillMap builds the map, Export turns it into text, and BestMilliseconds keeps the
// shortest run. In each iteration a benchmark times one interchange run, then one map file run
// with the benchmark's clock paused, and after the loop it divides the two minima. The format
// number picks both the writer in Export and the name in kFormats, so the two must keep the same
// order.
constexpr int kSymbols = 100000;

void FillMap(CNetworkEntityContainer& map)
{
    // Holds the whole grid: the last column ends at 50 * 399 + 32 = 19982 and the last row at 60 *
    // 249 + 44 = 14984.
    map.SetPaperSize(CSize(20000, 20000));
    for (int i = 0; i < kSymbols; ++i) {
        // The type number runs through 14 consecutive values, so symbols 0 and 14 are of the same
        // type.
        auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_MODEM + i % 14);
        const double left = 50.0 * (i % 400);
        // The integer division gives the row: symbol 401 stands in row 1, column 1, at left 50 and
        // top 60.
        const double top = 60.0 * (i / 400);
        symbol->SetBounds(left, top, left + 32, top + 44);
        symbol->SetTitle("device " + std::to_string(i));
        BenchMap::SetDeviceProperties(*symbol, i);
        map.Add(std::move(symbol));
    }
    // Links refer to their ends by name, so the symbols must all be in the map first. The modulo
    // closes the ring: link 99999 leads back to symbol 0.
    for (int i = 0; i < kSymbols; ++i) {
        auto link = std::make_unique<CNetworkLink>(map.GetAt(i)->GetName(), map.GetAt((i + 1) % kSymbols)->GetName(),
                                                   "link " + std::to_string(i));
        link->m_fromEnd = "eth0";
        link->m_toEnd = "eth1";
        map.AddLink(std::move(link));
    }
}

// PlainMap::Of runs inside the call, so taking the plain copy counts as part of the export's time.
std::string Export(const CNetworkEntityContainer& map, int format)
{
    switch (format) {
    case 0: return FormatDrawio(PlainMap::Of(map));
    case 1: return FormatGraphml(PlainMap::Of(map));
    default: return FormatDot(PlainMap::Of(map));
    }
}

// Also the format name that InterchangeFile::Read is given, not only text for the labels.
const char* kFormats[] = {"drawio", "graphml", "dot"};

// With a best of 12 and a run of 15 the result stays 12. What run creates is destroyed before the
// clock is read again, so its release counts too.
double BestMilliseconds(double best, const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

// Arguments: symbols, format (0 draw.io, 1 GraphML, 2 DOT).
void BM_ExportGraph(benchmark::State& state)
{
    CNetworkEntityContainer map;
    FillMap(map);
    const int format = static_cast<int>(state.range(1));
    // Larger than any real run, so the first run replaces it.
    double best = 1e300;
    double bestMapFile = 1e300;
    std::size_t size = 0;
    for (auto _ : state) {
        best = BestMilliseconds(best, [&] {
            const std::string bytes = Export(map, format);
            size = bytes.size();
            benchmark::DoNotOptimize(bytes.data());
        });
        // Keeps the map file out of the reported time; BestMilliseconds has its own clock and
        // still measures it.
        state.PauseTiming();
        bestMapFile = BestMilliseconds(bestMapFile, [&] {
            const CString bytes = FormatMapFile(map);
            benchmark::DoNotOptimize(bytes.data());
        });
        state.ResumeTiming();
    }
    state.SetLabel(std::string("export to ") + kFormats[format]);
    state.counters["mapfile_ms"] = bestMapFile;
    state.counters["mapfile_x"] = best / bestMapFile;
    state.counters["file_MiB"] = static_cast<double>(size) / (1 << 20);
}
BENCHMARK(BM_ExportGraph)->Args({kSymbols, 0})->Args({kSymbols, 1})->Args({kSymbols, 2})->Unit(benchmark::kMillisecond);

// Arguments: symbols, format (0 draw.io, 1 GraphML).
void BM_ImportGraph(benchmark::State& state)
{
    CNetworkEntityContainer source;
    FillMap(source);
    const int format = static_cast<int>(state.range(1));
    // Both inputs are made once before the loop, so no export time enters the import figures.
    const std::string bytes = Export(source, format);
    const CString mapFile = FormatMapFile(source);
    double best = 1e300;
    double bestReader = 1e300;
    for (auto _ : state) {
        best = BestMilliseconds(best, [&] {
            // Each run reads into a new, empty map, and so does the map file run below.
            CNetworkEntityContainer map;
            QString error;
            std::size_t skipped = 0;
            InterchangeFile::Read(QStringLiteral("bench"), kFormats[format], bytes, map, &error, &skipped);
            benchmark::DoNotOptimize(map.GetSize());
        });
        state.PauseTiming();
        bestReader = BestMilliseconds(bestReader, [&] {
            CNetworkEntityContainer map;
            ReadMapFile(map, mapFile);
            benchmark::DoNotOptimize(map.GetSize());
        });
        state.ResumeTiming();
    }
    state.SetLabel(std::string("import from ") + kFormats[format]);
    state.counters["reader_ms"] = bestReader;
    state.counters["reader_x"] = best / bestReader;
}
BENCHMARK(BM_ImportGraph)->Args({kSymbols, 0})->Args({kSymbols, 1})->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
