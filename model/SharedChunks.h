// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/ChunkRanges.h"
#include "model/HeapSize.h"
#include "model/UndoMemory.h"

// An ordered list of immutable elements held by shared ownership in chunks of a fixed size: two
// lists that differ in a few elements share every other chunk and every element they have in
// common, so a list of 100,000 costs about one chunk more than the list it was made after.
template <class T>
class SharedChunks {
public:
    static constexpr std::size_t kChunkSize = 256;
    using Element = std::shared_ptr<const T>;
    using Chunk = std::vector<Element>;

    std::size_t Size() const { return m_size; }
    const Element& At(std::size_t index) const { return (*m_chunks[index / kChunkSize])[index % kChunkSize]; }
    // The heap of the list itself, beside that of its chunks.
    std::size_t OwnBytes() const { return HeapSize::Block(m_chunks.capacity() * sizeof(m_chunks[0])); }

    // The list of `count` elements in which element i is take(i). Where every element of a chunk
    // of `previous` is peek(i), the element as it is held already (none when it is not yet), that
    // chunk is taken over whole. New chunks are counted in `memory`.
    template <class Peek, class Take>
    static SharedChunks Build(std::size_t count, const SharedChunks* previous, Peek peek, Take take, UndoMemory& memory)
    {
        SharedChunks list;
        list.m_size = count;
        list.m_chunks.reserve(ChunkRanges::Count(count, kChunkSize));
        ChunkRanges::ForEach(count, kChunkSize, [&](std::size_t begin, std::size_t end, std::size_t chunk) {
            if (previous && chunk < previous->m_chunks.size() && Holds(*previous->m_chunks[chunk], begin, end, peek)) {
                list.m_chunks.push_back(previous->m_chunks[chunk]);
                return;
            }
            auto made = std::make_unique<Chunk>();
            made->reserve(end - begin);
            for (std::size_t i = begin; i < end; ++i)
                made->push_back(take(i));
            const std::size_t bytes = HeapSize::Block(sizeof(Chunk)) + HeapSize::Block(made->capacity() * sizeof(Element));
            list.m_chunks.push_back(memory.Share(std::move(made), bytes));
        });
        return list;
    }

private:
    template <class Peek>
    static bool Holds(const Chunk& chunk, std::size_t begin, std::size_t end, Peek& peek)
    {
        if (chunk.size() != end - begin)
            return false;
        for (std::size_t i = begin; i < end; ++i) {
            const T* held = peek(i);
            if (!held || held != chunk[i - begin].get())
                return false;
        }
        return true;
    }

    std::vector<std::shared_ptr<const Chunk>> m_chunks;
    std::size_t m_size = 0;
};
