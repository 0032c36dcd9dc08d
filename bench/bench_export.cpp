// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting the benchmark maps: PNG at zoom 1 on every core the process may use and on one, with
// the CPU time of all threads; the peak memory of the 1,000,000-symbol map's PNG on 15 and on 2
// threads (at zoom 0.25: at zoom 1 its 80,032 x 80,044 pixels are more than a PNG may have here);
// SVG at zoom 1. Beside them the floor of the PNG (the least any exporter of those pixels does)
// and Graphviz drawing the same map where it is installed.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/export/PictureExporter.h"
#include "app/export/PngExporter.h"
#include "bench/BenchMap.h"
#include "bench/BenchMemory.h"
#include "bench/BenchProgram.h"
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

// The floor of the PNG export: the picture's pixels (painted once beforehand) filled into one
// image, every row Up-filtered, the adler32 of the rows, and zlib's level 6 deflating them in one
// stream on one core. An exporter cannot do less, nor paint more cheaply than by filling.
void BM_PngFloor(benchmark::State& state)
{
    state.SetLabel("PNG floor: fill, Up filter, adler32, zlib 6, one core");
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0))));
    const CSize size = PictureExporter::PictureSize(map, 1.0);
    QImage picture(size.cx, size.cy, QImage::Format_RGB32);
    PictureExporter::Paint(map, picture, QPoint(0, 0), 1.0, PictureExporter::PictureRect(map, 1.0));
    const auto width = static_cast<std::size_t>(size.cx);
    const auto height = static_cast<std::size_t>(size.cy);
    std::vector<std::uint32_t> pixels(width * height);
    std::vector<unsigned char> rows(height * (1 + 3 * width));
    std::vector<unsigned char> out(compressBound(static_cast<uLong>(rows.size())));
    std::size_t deflated = 0;
    for (auto _ : state) {
        for (std::size_t y = 0; y < height; ++y)
            std::memcpy(&pixels[y * width], picture.constScanLine(static_cast<int>(y)), 4 * width);
        unsigned char* row = rows.data();
        for (std::size_t y = 0; y < height; ++y) {
            *row++ = y == 0 ? 0 : 2;
            const std::uint32_t* pixel = &pixels[y * width];
            const std::uint32_t* above = pixel - width;
            for (std::size_t x = 0; x < width; ++x) {
                const std::uint32_t up = y == 0 ? 0 : above[x];
                *row++ = static_cast<unsigned char>((pixel[x] >> 16) - (up >> 16));
                *row++ = static_cast<unsigned char>((pixel[x] >> 8) - (up >> 8));
                *row++ = static_cast<unsigned char>(pixel[x] - up);
            }
        }
        benchmark::DoNotOptimize(adler32_z(1, rows.data(), rows.size()));
        z_stream stream{};
        deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        stream.next_in = rows.data();
        stream.avail_in = static_cast<uInt>(rows.size());
        stream.next_out = out.data();
        stream.avail_out = static_cast<uInt>(out.size());
        deflate(&stream, Z_FINISH);
        deflated = stream.total_out;
        deflateEnd(&stream);
    }
    state.counters["file_MiB"] = static_cast<double>(deflated) / (1024.0 * 1024.0);
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_PngFloor)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Graphviz drawing the map as a PNG with the symbols where the map has them (neato -n2): boxes of
// the symbols' size titled as they are, the links as lines, at 72 dots per inch so that a point is
// a pixel of ours at zoom 1.
void BM_GraphvizPng(benchmark::State& state, const std::string& neato)
{
    state.SetLabel("Graphviz neato -n2 -Tpng, same map");
    const int symbols = static_cast<int>(state.range(0));
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(symbols));
    const std::string dot = BenchMap::Path(symbols) + ".dot";
    const std::string png = BenchMap::Path(symbols) + ".graphviz.png";
    {
        std::ofstream out(dot);
        out << "graph map {\n graph [dpi=72];\n node [shape=box, fixedsize=true, fontname=\"Arial\", fontsize=8];\n";
        for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i) {
            const CRect rect = entity->GetRect();
            out << " \"" << entity->GetName() << "\" [pos=\"" << (rect.left + rect.right) / 2 << ","
                << (rect.top + rect.bottom) / 2 << "\", width=" << (rect.right - rect.left) / 72.0
                << ", height=" << (rect.bottom - rect.top) / 72.0 << ", label=\"" << entity->GetTitle() << "\"];\n";
        }
        for (const auto& link : map.GetLinks())
            out << " \"" << link->m_from << "\" -- \"" << link->m_to << "\";\n";
        out << "}\n";
    }
    for (auto _ : state)
        if (!BenchProgram::Run(neato, {"-n2", "-Tpng", "-o", png, dot}))
            state.SkipWithError("neato failed");
    std::ifstream written(png, std::ios::binary | std::ios::ate);
    state.counters["file_MiB"] = static_cast<double>(written.tellg()) / (1024.0 * 1024.0);
}

void BM_ExportSvg(benchmark::State& state)
{
    state.SetLabel("export SVG, zoom 1");
    Export(state, "svg", 1.0, 1);
}
BENCHMARK(BM_ExportSvg)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    // Without Graphviz there is no row for it.
    if (const std::string neato = BenchProgram::Find("neato"); !neato.empty())
        benchmark::RegisterBenchmark("BM_GraphvizPng", BM_GraphvizPng, neato)
            ->Arg(10000)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    return RunQtBenchmarks(argc, argv);
}
