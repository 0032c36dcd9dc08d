// The canvas on the Qt backend under the offscreen platform: a 1600 x 1000 CNetworkEditor with a
// real window host repainting the benchmark maps, dragging a symbol, taking snapshots and undoing.

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/BenchCanvas.h"
#include "bench/BenchMap.h"
#include "bench/BenchMemory.h"
#include "bench/BenchQt.h"

namespace {

void BM_RepaintZoom1(benchmark::State& state)
{
    Canvas canvas(static_cast<int>(state.range(0)));
    canvas.ScrollToMiddle();
    for (auto _ : state)
        canvas.Repaint();
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_RepaintZoom1)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_RepaintWholeMap(benchmark::State& state)
{
    Canvas canvas(static_cast<int>(state.range(0)));
    canvas.ShowWholeMap();
    for (auto _ : state)
        canvas.Repaint();
    state.counters["zoom"] = canvas.editor.GetZoom();
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_RepaintWholeMap)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One mouse move of one selected symbol, with the repaint the move asks for.
void BM_DragStep(benchmark::State& state)
{
    Canvas canvas(static_cast<int>(state.range(0)));
    canvas.ScrollToMiddle();
    // The first symbol past the window's middle, grabbed at its centre.
    const CPoint middle(canvas.client.Width() / 2, canvas.client.Height() / 2);
    CPoint grab;
    for (int i = 0; CDiagramEntity* object = canvas.map.GetAt(i); ++i) {
        CRect r = object->GetRect();
        r.OffsetRect(-canvas.scroll.x, -canvas.scroll.y);
        if (r.left >= middle.x && r.top >= middle.y) {
            grab = CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            break;
        }
    }
    canvas.editor.OnLButtonDown(MK_LBUTTON, grab);
    int step = 0;
    for (auto _ : state) {
        canvas.editor.OnMouseMove(MK_LBUTTON, grab + CPoint(step % 2, 0));
        ++step;
    }
    canvas.editor.OnLButtonUp(0, grab);
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_DragStep)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Reading a map file and the window's first paint of it, as opening a map does.
void BM_OpenToFirstPaint(benchmark::State& state)
{
    const std::string bytes = BenchMap::File(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        CNetworkEntityContainer map;
        ReadMapFile(map, bytes);
        const Clock::time_point read = Clock::now();
        CNetworkEditor editor;
        editor.Create(WS_VISIBLE, CRect(0, 0, kWindowWidth, kWindowHeight), nullptr, &map);
        editor.RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW);
        // How the time divides between reading the file and the first paint, which builds the
        // map's indexes.
        state.counters["read_ms"] = std::chrono::duration<double, std::milli>(read - start).count();
        state.counters["paint_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - read).count();
        state.PauseTiming();
        map.Reset();
        state.ResumeTiming();
    }
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_OpenToFirstPaint)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_Snapshot(benchmark::State& state)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        map.Snapshot();
        state.PauseTiming();
        map.ClearUndo();
        state.ResumeTiming();
    }
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_Snapshot)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Undo(benchmark::State& state)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        map.Snapshot();
        state.ResumeTiming();
        map.Undo();
    }
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_Undo)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// 1,000 edits, each with its snapshot as the canvas takes them: the history stays in its budget.
void BM_ThousandEdits(benchmark::State& state)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0))));
    double history = 0;
    for (auto _ : state) {
        const double before = BenchMemory::HeapBytes();
        for (int edit = 0; edit < 1000; ++edit) {
            map.Snapshot();
            map.GetAt(edit % map.GetSize())->OffsetBounds(1, 0);
        }
        history = BenchMemory::HeapBytes() - before;
        state.counters["snapshots_kept"] = map.GetUndoCount();
        map.ClearUndo();
    }
    state.counters["history_MiB"] = history / (1024.0 * 1024.0);
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_ThousandEdits)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
