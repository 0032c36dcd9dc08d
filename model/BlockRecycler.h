// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Blocks of the undo history's few sizes, kept on each thread when they are let go and given out
// again before the heap is asked. A bulk edit lets go of as many copies as the next one makes, and
// the heap's own way with blocks of a few hundred bytes, which it merges with their neighbours,
// costs more than the copying itself. A thread keeps at most kMostKeptBytes; the rest go back.
class BlockRecycler {
public:
    static constexpr std::size_t kMostKeptBytes = std::size_t{64} << 20;

    // A block of at least `size` bytes, aligned as operator new aligns.
    static void* Take(std::size_t size);
    // A block Take gave out for the same size, on any thread.
    static void Give(void* block, std::size_t size) noexcept;
};
