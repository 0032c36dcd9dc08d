// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

// An unordered list of numbers, mostly short, such as the objects of a grid cell or of a name: up
// to two are held in place, so the many lists of a large map cost no allocation each.
class SlotList {
public:
    const std::uint32_t* begin() const { return m_heap ? m_heap.get() : m_inline; }
    const std::uint32_t* end() const { return begin() + m_size; }
    bool empty() const { return m_size == 0; }

    void push_back(std::uint32_t item)
    {
        if (m_size == m_capacity)
            Grow();
        Data()[m_size++] = item;
    }

    // Removes one occurrence, moving the last item into its place; nothing when there is none.
    void Erase(std::uint32_t item)
    {
        std::uint32_t* data = Data();
        std::uint32_t* found = std::find(data, data + m_size, item);
        if (found == data + m_size)
            return;
        *found = data[--m_size];
    }

    void clear() { m_size = 0; }

private:
    static constexpr std::uint32_t kInPlace = 2;

    std::uint32_t* Data() { return m_heap ? m_heap.get() : m_inline; }

    void Grow()
    {
        const std::uint32_t capacity = m_capacity * 2;
        auto heap = std::make_unique<std::uint32_t[]>(capacity);
        std::copy(begin(), end(), heap.get());
        m_heap = std::move(heap);
        m_capacity = capacity;
    }

    std::uint32_t m_inline[kInPlace] = {};
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = kInPlace;
    std::unique_ptr<std::uint32_t[]> m_heap;
};
