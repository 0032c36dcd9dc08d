// Exporting the whole benchmark map to PNG at zoom 1, on every core the process may use (bench/run
// runs it once more pinned to one core). The 100,000-symbol map is left out: its picture of
// 25,392 x 25,404 pixels is a matter for a tiled format, not for one PNG.

#include <benchmark/benchmark.h>

#include "app/PictureExporter.h"
#include "app/PngExporter.h"
#include "bench/BenchMap.h"
#include "bench/BenchMemory.h"
#include "bench/BenchQt.h"

namespace {

void BM_ExportPng(benchmark::State& state)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0))));
    std::size_t bytes = 0;
    for (auto _ : state) {
        QString error;
        std::optional<std::string> png = PictureExporter::Export(map, "png", 1.0, &error);
        if (!png) {
            state.SkipWithError(error.toUtf8().constData());
            break;
        }
        bytes = png->size();
    }
    const CSize size = PictureExporter::PictureSize(map, 1.0);
    state.counters["width"] = size.cx;
    state.counters["height"] = size.cy;
    state.counters["file_MiB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["cores"] = PngExporter::UsableCores();
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_ExportPng)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
