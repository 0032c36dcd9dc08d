// SPDX-License-Identifier: GPL-3.0-or-later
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
        // What the history holds by its own count, against which its budget is held.
        state.counters["counted_MiB"] = static_cast<double>(map.GetUndoBytes()) / (1024.0 * 1024.0);
        map.ClearUndo();
    }
    state.counters["history_MiB"] = history / (1024.0 * 1024.0);
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_ThousandEdits)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The snapshot a move of one symbol asks for, the snapshot before it already taken: its time and
// the memory it adds to the history.
void BM_SnapshotAfterMovingOne(benchmark::State& state)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0))));
    map.Snapshot();
    int moved = 0;
    double added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh history now and then, so that the many short runs on small maps do not fill it.
        if (map.GetUndoCount() == 1000) {
            map.ClearUndo();
            map.Snapshot();
        }
        map.GetAt(moved++ % map.GetSize())->OffsetBounds(1, 0);
        const double before = static_cast<double>(map.GetUndoBytes());
        state.ResumeTiming();
        map.Snapshot();
        added += static_cast<double>(map.GetUndoBytes()) - before;
    }
    state.counters["snapshot_KiB"] = added / static_cast<double>(state.iterations()) / 1024.0;
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_SnapshotAfterMovingOne)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The undo of one move of one symbol.
void BM_UndoAfterMovingOne(benchmark::State& state)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0))));
    int moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        map.Snapshot();
        map.GetAt(moved++ % map.GetSize())->OffsetBounds(1, 0);
        state.ResumeTiming();
        map.Undo();
    }
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_UndoAfterMovingOne)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One arrow key with every symbol selected: the snapshot, the move of them all and the repaint;
// and what each step adds to the history.
void BM_ArrowStepAllSelected(benchmark::State& state)
{
    Canvas canvas(static_cast<int>(state.range(0)));
    canvas.ScrollToMiddle();
    canvas.map.SelectAll();
    int step = 0;
    const double before = BenchMemory::HeapBytes();
    for (auto _ : state)
        canvas.editor.OnKeyDown(step++ % 2 ? VK_LEFT : VK_RIGHT, 1, 0);
    state.counters["step_MiB"] = (BenchMemory::HeapBytes() - before) / static_cast<double>(step) / (1024.0 * 1024.0);
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_ArrowStepAllSelected)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
