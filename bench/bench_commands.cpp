// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's commands on a map whose symbols all stand in one group, with all its links: each
// must cost about one pass over the map, however many objects it acts on.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "bench/BenchCanvas.h"
#include "bench/BenchMemory.h"
#include "bench/BenchQt.h"
#include "model/DiagramConstants.h"

namespace {

// The benchmark map, every symbol in one group, all selected, scrolled to the middle at zoom 1.
class GroupedCanvas : public Canvas {
public:
    explicit GroupedCanvas(int symbols) : Canvas(symbols)
    {
        const int group = NewGroupNumber();
        for (int i = 0; CDiagramEntity* object = map.GetAt(i); ++i)
            object->SetGroup(group);
        ScrollToMiddle();
        editor.SelectAll();
        map.SetModified(false);
    }

    // Only the symbol at the front selected, for the commands that act on one object.
    void SelectOne()
    {
        map.UnselectAll();
        // Direct, not through Select: that would bring its whole group along.
        map.GetAt(map.GetSize() - 1)->HandleCommand(CMD_SELECTGROUP, map.GetAt(0), nullptr);
        Repaint();
    }
};

struct Command {
    const char* name;
    // Before each run, untimed.
    std::function<void(GroupedCanvas&)> prepare;
    std::function<void(GroupedCanvas&)> run;
    // After each run, untimed: back to the map as prepare found it.
    std::function<void(GroupedCanvas&)> restore;
};

void Nothing(GroupedCanvas&) {}
// Undo, and the paint that follows it.
void Undo(GroupedCanvas& canvas)
{
    canvas.map.Undo();
    canvas.Repaint();
}
void SelectAll(GroupedCanvas& canvas) { canvas.editor.SelectAll(); }

const std::vector<Command>& Commands()
{
    static const std::vector<Command> commands = {
        {"SelectAll", [](GroupedCanvas& c) { c.editor.UnselectAll(); }, SelectAll, Nothing},
        {"UnselectAll", SelectAll, [](GroupedCanvas& c) { c.editor.UnselectAll(); c.Repaint(); }, Nothing},
        {"Delete", SelectAll, [](GroupedCanvas& c) { c.editor.DeleteSelected(); }, Undo},
        {"Cut", SelectAll, [](GroupedCanvas& c) { c.editor.OnEditCut(); }, [](GroupedCanvas& c) { c.map.Undo(); Undo(c); }},
        {"Group", SelectAll, [](GroupedCanvas& c) { c.editor.OnEditGroup(); }, Undo},
        {"Ungroup", SelectAll, [](GroupedCanvas& c) { c.editor.OnEditUngroup(); }, Undo},
        {"AlignLeft", SelectAll, [](GroupedCanvas& c) { c.editor.AlignLeft(); }, Undo},
        {"SameSize", SelectAll, [](GroupedCanvas& c) { c.editor.MakeSameSize(); }, Undo},
        {"Paste", [](GroupedCanvas& c) { c.editor.SelectAll(); c.editor.OnEditCopy(); Undo(c); },
         [](GroupedCanvas& c) { c.editor.OnEditPaste(); }, Undo},
        {"Duplicate", [](GroupedCanvas& c) { c.SelectOne(); }, [](GroupedCanvas& c) { c.editor.Duplicate(); }, Undo},
        {"ToBack", [](GroupedCanvas& c) { c.SelectOne(); }, [](GroupedCanvas& c) { c.editor.MoveToBack(); c.editor.MoveToFront(); }, Nothing},
        {"Up", [](GroupedCanvas& c) { c.SelectOne(); }, [](GroupedCanvas& c) { c.editor.MoveDown(); c.editor.MoveUp(); }, Nothing},
    };
    return commands;
}

void RunCommand(benchmark::State& state, const Command& command)
{
    GroupedCanvas canvas(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        command.prepare(canvas);
        state.ResumeTiming();
        command.run(canvas);
        state.PauseTiming();
        command.restore(canvas);
        state.ResumeTiming();
    }
    BenchMemory::ReportPeak(state);
}

const bool registered = [] {
    for (const Command& command : Commands())
        benchmark::RegisterBenchmark((std::string("BM_") + command.name).c_str(), RunCommand, command)
            ->Arg(10000)
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
