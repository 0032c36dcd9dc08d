// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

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

    // Calls work(range, begin, end) for every range, each on a thread of its own (the first on the
    // calling one), and returns once all are done.
    template <class Work>
    void Run(Work work) const
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(m_ranges - 1);
        for (std::size_t range = 1; range < m_ranges; ++range)
            helpers.emplace_back([&work, this, range] { work(range, Begin(range), End(range)); });
        work(std::size_t{0}, Begin(0), End(0));
    }

private:
    std::size_t m_count;
    std::size_t m_ranges;
};
