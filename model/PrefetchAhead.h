// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

// In a walk over many objects, where each is a cache miss of its own, asks for the object some
// places ahead of the i-th: its first lines, which hold the bounds, the limits and the revision,
// arrive while the objects before it are dealt with.
template <class T>
void PrefetchAhead(const std::vector<T*>& objects, std::size_t i)
{
    constexpr std::size_t kAhead = 8;
    if (i + kAhead >= objects.size())
        return;
    const char* ahead = reinterpret_cast<const char*>(objects[i + kAhead]);
    __builtin_prefetch(ahead);
    __builtin_prefetch(ahead + 64);
    __builtin_prefetch(ahead + 128);
}
