// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/FaultedMemory.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "network/ParallelRanges.h"

namespace {

constexpr std::uintptr_t kPage = 4096;
// Smaller blocks fault in less time than it takes to ask.
constexpr std::size_t kSmallest = std::size_t{4} << 20;
// Each thread supplies at least this much: the system's own locks leave no gain in smaller parts.
constexpr std::size_t kShortestPart = std::size_t{8} << 20;

}

void FaultInMemory(void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (bytes < kSmallest)
        return;
    // Whole pages only: the first and last may be shared with other blocks.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
    ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    const ParallelRanges parts((end - begin) / kPage, kShortestPart / kPage);
    parts.Run([begin](std::size_t, std::size_t first, std::size_t last) {
        ::madvise(reinterpret_cast<void*>(begin + first * kPage), (last - first) * kPage, MADV_POPULATE_WRITE);
    });
#else
    (void)data;
    (void)bytes;
#endif
}
