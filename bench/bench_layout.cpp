// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic layout: our own tiered, grid and circle layouts of a random tree with 3% extra links,
// all symbols piled on one spot; and the quality of the tiered layout of 1,000 symbols beside
// Graphviz dot's on the same map (overlaps, link crossings, total link length).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/layout/MapArrangement.h"
#include "bench/BenchMemory.h"
#include "bench/BenchQt.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "network/layout/GraphvizText.h"
#include "network/layout/Layout.h"
#include "tests/network/layout/LayoutMaps.h"

namespace {

void Lay(benchmark::State& state, LayoutKind kind)
{
    const LayoutInput input = LayoutMaps::Tree(static_cast<int>(state.range(0)), 3, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeLayout(input, kind));
    BenchMemory::ReportPeak(state);
}

void BM_LayoutTiered(benchmark::State& state) { Lay(state, LayoutKind::Tiered); }
BENCHMARK(BM_LayoutTiered)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_LayoutGrid(benchmark::State& state) { Lay(state, LayoutKind::Grid); }
BENCHMARK(BM_LayoutGrid)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_LayoutCircle(benchmark::State& state) { Lay(state, LayoutKind::Circle); }
BENCHMARK(BM_LayoutCircle)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The whole command on a map piled on one spot: the plain input taken from the map (titles
// measured), the layout off the window's thread, the symbols moved after one undo snapshot.
void BM_ArrangeTiered(benchmark::State& state)
{
    const LayoutInput tree = LayoutMaps::Tree(static_cast<int>(state.range(0)), 3, 1);
    CNetworkEntityContainer map;
    for (const LayoutNode& node : tree.nodes) {
        auto symbol = std::make_unique<CNetworkSymbol>(node.internet ? SYMBOL_INTERNET : SYMBOL_SERVER);
        symbol->SetBounds(10, 10, 10 + node.width, 10 + node.height);
        symbol->SetTitle(node.title);
        map.Add(std::move(symbol));
    }
    for (const auto& [a, b] : tree.links)
        map.AddLink(std::make_unique<CNetworkLink>(map.GetAt(a)->GetName(), map.GetAt(b)->GetName()));
    map.PrepareForReaders();
    for (auto _ : state) {
        if (!ArrangeMapQuietly(map, LayoutChoice::Tiered, false).changed)
            state.SkipWithError("nothing moved");
        state.PauseTiming();
        map.Undo();
        // As the window's repaint after the undo would, before the next command.
        map.PrepareForReaders();
        state.ResumeTiming();
    }
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_ArrangeTiered)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Graphviz dot's plain output for the input; empty when dot is not installed or fails.
std::string DotPlain(const LayoutInput& input)
{
    char path[] = "/tmp/tarnwick-bench-layout-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return {};
    close(fd);
    std::ofstream(path) << FormatLayoutDot(input);
    std::string plain;
    // The command is fixed text of ours and a file name mkstemp made: nothing from outside.
    if (FILE* out = popen(("dot -Tplain " + std::string(path) + " 2>/dev/null").c_str(), "r")) {
        char buffer[65536];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;)
            plain.append(buffer, n);
        if (pclose(out) != 0)
            plain.clear();
    }
    unlink(path);
    return plain;
}

void Report(benchmark::State& state, const LayoutInput& input, const LayoutResult& result, const char* prefix)
{
    const std::string p(prefix);
    state.counters[p + "overlaps"] = static_cast<double>(LayoutMaps::Overlaps(input, result.positions).size());
    state.counters[p + "crossings"] = static_cast<double>(LayoutMaps::Crossings(input, result.positions));
    state.counters[p + "length"] = LayoutMaps::LinkLength(input, result.positions);
}

void BM_LayoutQuality(benchmark::State& state)
{
    const LayoutInput input = LayoutMaps::Tree(static_cast<int>(state.range(0)), 3, 1);
    LayoutResult ours;
    for (auto _ : state)
        ours = ComputeLayout(input, LayoutKind::Tiered);
    Report(state, input, ours, "");
    const GraphvizLayout dot = ReadPlainLayout(input, DotPlain(input));
    if (dot.error.empty())
        Report(state, input, dot.result, "dot_");
    state.SetLabel(dot.error.empty() ? "tiered layout; its quality beside dot's" : "tiered layout (dot not installed)");
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_LayoutQuality)->Arg(1000)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
