// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Memory figures for the benchmark table: the process's peak resident size, and the heap bytes
// in use (which show what a map holds, unlike the resident size that the allocator keeps).

#include <malloc.h>
#include <sys/resource.h>

#include <benchmark/benchmark.h>

namespace BenchMemory {

inline double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

inline double HeapBytes() { return static_cast<double>(mallinfo2().uordblks); }

// Every benchmark reports the peak of its process: bench/run runs each in a process of its own.
inline void ReportPeak(benchmark::State& state) { state.counters["peak_MiB"] = PeakMiB(); }

}
