// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>

#include "network/WorkerPool.h"

// Consecutive ranges covering 0 .. count - 1, one per core at most and none shorter than asked, so
// that work over a large map spreads over the cores while a small one stays on the calling thread.
class ParallelRanges {
public:
    ParallelRanges(std::size_t count, std::size_t shortest)
        : m_count(count),
          m_ranges(std::clamp<std::size_t>(count / std::max<std::size_t>(shortest, 1), 1,
                                           std::max(1u, std::thread::hardware_concurrency())))
    {
    }

    std::size_t size() const { return m_ranges; }
    std::size_t Begin(std::size_t range) const { return m_count * range / m_ranges; }
    std::size_t End(std::size_t range) const { return Begin(range + 1); }

    // Calls work(range, begin, end) for every range on the shared workers (the first on the calling
    // thread), and returns once all are done.
    template <class Work>
    void Run(Work work) const
    {
        auto part = [&](std::size_t range) { work(range, Begin(range), End(range)); };
        WorkerPool::Shared().Run(m_ranges, part);
    }

private:
    std::size_t m_count;
    std::size_t m_ranges;
};
