// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting the benchmark maps: PNG at zoom 1 on every core the process may use and on one, with
// the CPU time of all threads; the peak memory of the 1,000,000-symbol map's PNG on 15 and on 2
// threads (at zoom 0.25: at zoom 1 its 80,032 x 80,044 pixels are more than a PNG may have here);
// SVG at zoom 1.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>

#include "app/export/PictureExporter.h"
#include "app/export/PngExporter.h"
#include "bench/BenchMap.h"
#include "bench/BenchMemory.h"
#include "bench/BenchQt.h"

namespace {

// Seconds of CPU the process has used, all threads together.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Exports the map in the format with the picture's bands on that many threads (0: every core)
// and reports the file, the CPU time of one export and the peak memory.
void Export(benchmark::State& state, const std::string& format, double zoom, int threads)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0))));
    const CSize size = PictureExporter::PictureSize(map, zoom);
    threads = threads == 0 ? PngExporter::UsableCores() : threads;
    std::size_t bytes = 0;
    const double cpuBefore = CpuSeconds();
    for (auto _ : state) {
        QString error;
        std::optional<std::string> file;
        if (format == "png")
            file = PngExporter::Export(map, zoom, size, threads, PngExporter::BandRows(size), &error);
        else
            file = PictureExporter::Export(map, format, zoom, &error);
        if (!file) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        bytes = file->size();
    }
    state.counters["cpu_ms"] = (CpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(state.iterations());
    state.counters["width"] = size.cx;
    state.counters["height"] = size.cy;
    state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["threads"] = format == "png" ? threads : 1;
    BenchMemory::ReportPeak(state);
}

void BM_ExportPng(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(1));
    state.SetLabel(threads == 0 ? "export PNG, zoom 1, all cores" : "export PNG, zoom 1, one core");
    Export(state, "png", 1.0, threads);
}
BENCHMARK(BM_ExportPng)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ExportPngMemory(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(1));
    state.SetLabel("export PNG, zoom 0.25, " + std::to_string(threads) + " threads");
    Export(state, "png", 0.25, threads);
}
BENCHMARK(BM_ExportPngMemory)
    ->Args({1000000, 15})
    ->Args({1000000, 2})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ExportSvg(benchmark::State& state)
{
    state.SetLabel("export SVG, zoom 1");
    Export(state, "svg", 1.0, 1);
}
BENCHMARK(BM_ExportSvg)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
