// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

#include "network/WorkerPool.h"

namespace {

// Every part runs once, the first on the calling thread, whatever the number of parts against the
// number of workers.
TEST(WorkerPoolTest, RunsEveryPartOnceAndTheFirstOnTheCaller)
{
    WorkerPool pool(3);
    for (std::size_t count : {1u, 2u, 4u, 5u, 64u}) {
        std::vector<std::atomic<int>> runs(count);
        std::thread::id first;
        auto task = [&](std::size_t part) {
            if (part == 0)
                first = std::this_thread::get_id();
            ++runs[part];
        };
        pool.Run(count, task);
        EXPECT_EQ(first, std::this_thread::get_id()) << count;
        for (std::size_t part = 0; part < count; ++part)
            EXPECT_EQ(runs[part].load(), 1) << count << " parts, part " << part;
    }
}

// A part that waits for another can rely on it running: the caller takes what no worker took.
TEST(WorkerPoolTest, FinishesWithoutWorkers)
{
    WorkerPool pool(0);
    int sum = 0;
    auto task = [&](std::size_t part) { sum += static_cast<int>(part); };
    pool.Run(10, task);
    EXPECT_EQ(sum, 45);
}

// Parts that run work of their own on the same pool, from several callers at once, all finish: a
// busy pool leaves every caller to do its own parts.
TEST(WorkerPoolTest, NestedRunsFromSeveralCallersFinish)
{
    WorkerPool pool(2);
    std::atomic<int> leaves = 0;
    auto caller = [&] {
        auto outer = [&](std::size_t) {
            auto inner = [&](std::size_t) { ++leaves; };
            pool.Run(5, inner);
        };
        pool.Run(4, outer);
    };
    {
        std::vector<std::jthread> callers;
        for (int i = 0; i < 4; ++i)
            callers.emplace_back(caller);
    }
    EXPECT_EQ(leaves.load(), 4 * 4 * 5);
}

// What a part throws reaches the caller, after every other part has run: the pool stays usable.
TEST(WorkerPoolTest, APartThatThrowsReachesTheCallerOnceAllHaveRun)
{
    WorkerPool pool(3);
    for (std::size_t throwing : {0u, 5u}) {
        std::atomic<int> ran = 0;
        auto task = [&](std::size_t part) {
            ++ran;
            if (part == throwing)
                throw std::bad_alloc();
        };
        EXPECT_THROW(pool.Run(8, task), std::bad_alloc) << throwing;
        EXPECT_EQ(ran.load(), 8) << throwing;
    }
    std::atomic<int> sum = 0;
    auto task = [&](std::size_t part) { sum += static_cast<int>(part); };
    pool.Run(4, task);
    EXPECT_EQ(sum.load(), 6);
}

}
