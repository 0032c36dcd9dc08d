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

#include "bench/BenchMemory.h"
#include "network/layout/GraphvizText.h"
#include "network/layout/Layout.h"
#include "tests/network/LayoutMaps.h"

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

BENCHMARK_MAIN();
