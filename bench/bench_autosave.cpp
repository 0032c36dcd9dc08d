// The main thread's share of an autosave: the look for changes it takes a few times a second,
// the longest slice of formatting records, and the image of the map taken in one step once the
// records are made (one object changed since, or as many as that step formats at most). The
// longest of them is the pause an autosave can cause while the user edits. The rest (joining the
// file, writing it) runs on the writer thread and is measured for comparison.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "app/AutosaveManager.h"
#include "app/MapFingerprint.h"
#include "app/RecoveryFormatter.h"
#include "app/SafeFileWriter.h"
#include "bench/BenchMap.h"
#include "bench/BenchMemory.h"

namespace {

void Load(CNetworkEntityContainer& map, benchmark::State& state) { ReadMapFile(map, BenchMap::File(static_cast<int>(state.range(0)))); }

void BM_AutosaveLook(benchmark::State& state)
{
    CNetworkEntityContainer map;
    Load(map, state);
    for (auto _ : state)
        benchmark::DoNotOptimize(MapFingerprint::Of(map));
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
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_AutosaveSlice)->Arg(100000)->Unit(benchmark::kMillisecond);

// The image in one step, with that many objects moved since the records were made.
void BM_AutosaveTake(benchmark::State& state, int changed)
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
    BenchMemory::ReportPeak(state);
}
BENCHMARK_CAPTURE(BM_AutosaveTake, one_changed, 1)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutosaveTake, most_changed, RecoveryFormatter::kMostFormattedAtOnce)->Arg(100000)->Unit(benchmark::kMillisecond);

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
    BenchMemory::ReportPeak(state);
}
BENCHMARK(BM_AutosaveWrite)->Arg(100000)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
