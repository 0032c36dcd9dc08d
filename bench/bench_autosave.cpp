// SPDX-License-Identifier: GPL-3.0-or-later
// The main thread's share of an autosave: the look for changes it takes a few times a second,
// the longest slice of formatting records, and the image of the map taken in one step once the
// records are made (one object changed since, or as many as that step formats at most). The
// rest (joining the file, writing it) runs on the writer thread and is measured for comparison.
// Last, the whole program with the map open: the longest turn of its event loop while a change
// is autosaved, which is the pause the user can feel.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <string>

#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/files/SafeFileWriter.h"
#include "app/recovery/AutosaveManager.h"
#include "app/recovery/RecoveryFormatter.h"
#include "app/startup/CommandLine.h"
#include "bench/BenchMap.h"
#include "bench/BenchMemory.h"
#include "bench/BenchQt.h"
#include "network/MapFingerprint.h"

namespace {

void Load(CNetworkEntityContainer& map, benchmark::State& state) { ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0)))); }

void BM_AutosaveLook(benchmark::State& state)
{
    CNetworkEntityContainer map;
    Load(map, state);
    for (auto _ : state)
        benchmark::DoNotOptimize(MapFingerprint::Of(map));
    state.SetLabel("autosave: look for changes");
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_AutosaveLook)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first slice of a map none of whose records is made yet: a whole slice of formatting.
void BM_AutosaveSlice(benchmark::State& state)
{
    CNetworkEntityContainer map;
    Load(map, state);
    for (auto _ : state) {
        state.PauseTiming();
        RecoveryFormatter formatter;
        state.ResumeTiming();
        benchmark::DoNotOptimize(formatter.Advance(map, AutosaveManager::kSlice));
        state.PauseTiming();
        formatter = RecoveryFormatter();
        state.ResumeTiming();
    }
    state.SetLabel("autosave: formatting slice, longest");
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_AutosaveSlice)->Arg(100000)->Unit(benchmark::kMillisecond);

// The image in one step, with that many objects moved since the records were made.
void TakeAfterChanges(benchmark::State& state, int changed)
{
    CNetworkEntityContainer map;
    Load(map, state);
    RecoveryFormatter formatter;
    while (!formatter.Advance(map, AutosaveManager::kSlice)) {
    }
    formatter.TryTake(map);
    bool taken = true;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < changed; ++i)
            map.GetAt(i * 97 % map.GetSize())->OffsetBounds(1, 0);
        state.ResumeTiming();
        std::optional<MapImage> image = formatter.TryTake(map);
        taken = taken && image;
        state.PauseTiming();
        // The image goes to the writer thread, which also frees it.
        image.reset();
        state.ResumeTiming();
    }
    if (!taken)
        state.SkipWithError("the image was not taken");
    state.SetLabel("autosave: image after " + std::to_string(changed) + (changed == 1 ? " change" : " changes"));
    BenchMemory::ReportPeak(state);
}

void BM_AutosaveTakeOneChanged(benchmark::State& state) { TakeAfterChanges(state, 1); }
BENCHMARK(BM_AutosaveTakeOneChanged)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AutosaveTakeMostChanged(benchmark::State& state)
{
    TakeAfterChanges(state, static_cast<int>(RecoveryFormatter::kMostFormattedAtOnce));
}
BENCHMARK(BM_AutosaveTakeMostChanged)->Arg(100000)->Unit(benchmark::kMillisecond);

// Off the main thread: the file joined from the image and written safely.
void BM_AutosaveWrite(benchmark::State& state)
{
    CNetworkEntityContainer map;
    Load(map, state);
    RecoveryFormatter formatter;
    const MapImage image = formatter.Take(map);
    QTemporaryDir folder;
    const QString path = folder.filePath("recovery.map");
    for (auto _ : state) {
        QString reason;
        if (!SafeFileWriter::Write(path, image.Bytes(), &reason))
            state.SkipWithError("the write failed");
    }
    state.SetLabel("autosave: write, on the writer thread");
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_AutosaveWrite)->Arg(100000)->Unit(benchmark::kMillisecond);

// The modification time of the map's recovery file, in nanoseconds; 0 while there is none.
qint64 RecoveryTime(const QString& folder)
{
    const QFileInfoList maps = QDir(folder).entryInfoList({QStringLiteral("*.map")}, QDir::Files);
    return maps.isEmpty() ? 0 : maps.front().lastModified().toMSecsSinceEpoch() * 1000000 + maps.front().size();
}

// Each iteration moves one symbol of the open map and runs the event loop until the recovery
// file has been written again; its time is the longest single turn of the loop meanwhile. The
// first iteration formats every record (in slices); the others only what changed.
void BM_AutosavePause(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8());
    CTarnwickApp::NameApplication();
    QSettings().setValue("Autosave/QuietSeconds", 0);
    QSettings().setValue("Autosave/LongestSeconds", 0);
    const int symbols = static_cast<int>(state.range(0));
    BenchMap::File(symbols);
    CTarnwickApp app(std::make_unique<ConsolePrompts>());
    if (!app.InitInstance(CommandLine::Parse({BenchMap::Path(symbols)}))) {
        state.SkipWithError("the map did not open");
        return;
    }
    // Not painted: the pause measured is the autosave's alone.
    app.GetMainFrame()->hide();
    CNetworkEntityContainer& map = app.GetDocuments().front()->m_map;
    const QString folder = app.GetAutosave()->Store().Folder();
    // What the start left queued (layout, the first paints) is done before the measure begins.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    double longest = 0;
    int moved = 0;
    for (auto _ : state) {
        const qint64 before = RecoveryTime(folder);
        map.GetAt(moved++ * 7919 % map.GetSize())->OffsetBounds(1, 0);
        map.SetModified(true);
        double turn = 0;
        QElapsedTimer clock;
        clock.start();
        while (RecoveryTime(folder) == before && clock.elapsed() < 60000) {
            QElapsedTimer one;
            one.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            turn = std::max(turn, one.nsecsElapsed() / 1e9);
        }
        state.SetIterationTime(turn);
        longest = std::max(longest, turn * 1000);
    }
    state.counters["longest_turn_ms"] = longest;
    state.SetLabel("autosave: longest event-loop turn");
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_AutosavePause)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
