// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

// Has the system supply the pages of a large block of memory now, on every core and in large
// pages where it can: a table of a large map filled on one thread otherwise spends most of its
// time in page faults, one a page, taken in turn. Only a hint; the contents stay as they are, and
// where the system offers nothing the pages come as they are first touched.
void FaultInMemory(void* data, std::size_t bytes);

// Room for count elements in the vector, its memory supplied at once as FaultInMemory does, what it
// holds kept.
template <class T>
void ReserveFaultedIn(std::vector<T>& vector, std::size_t count)
{
    if (vector.capacity() >= count)
        return;
    std::vector<T> larger;
    larger.reserve(count);
    FaultInMemory(larger.data(), count * sizeof(T));
    larger.insert(larger.end(), std::make_move_iterator(vector.begin()), std::make_move_iterator(vector.end()));
    vector.swap(larger);
}
