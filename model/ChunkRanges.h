// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>

// Lists kept in chunks of a fixed size: how many chunks hold `count` elements, and each chunk's
// range of elements in order, as made(begin, end, chunk).
namespace ChunkRanges {

inline std::size_t Count(std::size_t count, std::size_t size) { return (count + size - 1) / size; }

template <class Made>
void ForEach(std::size_t count, std::size_t size, Made made)
{
    for (std::size_t begin = 0; begin < count; begin += size)
        made(begin, std::min(count, begin + size), begin / size);
}

}
