// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/ChunkRanges.h"
#include "model/HeapSize.h"
#include "model/UndoMemory.h"
#include "model/UndoShift.h"

class CDiagramEntity;

// The objects of one state of an undo history, in drawing order: immutable copies, each moved by
// its shift, in chunks of a fixed size. A state shares with the state it was made after every
// chunk in which nothing changed, and the copies of every chunk whose objects only moved: a move
// of 100,000 objects costs a shift for each, not a copy.
class UndoObjects {
public:
    static constexpr std::size_t kChunkSize = 256;
    using Copy = std::shared_ptr<const CDiagramEntity>;
    // A copy as an object holds it, and how far the object stands from it; no copy: none held.
    struct Held {
        const CDiagramEntity* copy;
        UndoShift shift;
    };
    struct Object {
        Copy copy;
        UndoShift shift;
    };

    std::size_t Size() const { return m_size; }
    const Copy& CopyAt(std::size_t index) const { return (*ChunkOf(index).copies)[index % kChunkSize]; }
    UndoShift ShiftAt(std::size_t index) const { return ChunkOf(index).ShiftAt(index % kChunkSize); }
    // The heap of the list itself, beside that of its chunks.
    std::size_t OwnBytes() const { return HeapSize::Block(m_chunks.capacity() * sizeof(m_chunks[0])); }

    // The list of `count` objects in which object i is held(i) where it holds a copy, and take(i)
    // where a chunk needs copies of its own. New chunks and copies are counted in `memory`.
    template <class HeldAt, class Take>
    static UndoObjects Build(std::size_t count, const UndoObjects* previous, HeldAt held, Take take,
                             UndoMemory& memory)
    {
        UndoObjects list;
        list.m_size = count;
        list.m_chunks.reserve(ChunkRanges::Count(count, kChunkSize));
        ChunkRanges::ForEach(count, kChunkSize, [&](std::size_t begin, std::size_t end, std::size_t chunk) {
            const ChunkPointer* before =
                previous && chunk < previous->m_chunks.size() ? &previous->m_chunks[chunk] : nullptr;
            list.m_chunks.push_back(MakeChunk(begin, end, before, held, take, memory));
        });
        return list;
    }

private:
    using Copies = std::vector<Copy>;
    struct Chunk {
        std::shared_ptr<const Copies> copies;
        // Empty while no object of the chunk stands away from its copy.
        std::vector<UndoShift> shifts;

        UndoShift ShiftAt(std::size_t i) const { return shifts.empty() ? UndoShift{} : shifts[i]; }
    };
    using ChunkPointer = std::shared_ptr<const Chunk>;

    const Chunk& ChunkOf(std::size_t index) const { return *m_chunks[index / kChunkSize]; }

    // The chunk of objects begin .. end: the one before when nothing in it changed, its copies
    // with new shifts when its objects only moved, new copies otherwise.
    template <class HeldAt, class Take>
    static ChunkPointer MakeChunk(std::size_t begin, std::size_t end, const ChunkPointer* before, HeldAt& held,
                                  Take& take, UndoMemory& memory)
    {
        const std::size_t size = end - begin;
        bool copiesHeld = before && (*before)->copies->size() == size;
        bool shiftsSame = true;
        if (copiesHeld) {
            // A snapshot passes here for every object of the diagram: one look at each, and no
            // branch on what it finds but the one that ends the look.
            const Chunk& old = **before;
            const Copy* oldCopies = old.copies->data();
            const UndoShift* oldShifts = old.shifts.empty() ? nullptr : old.shifts.data();
            std::int32_t shiftsDiffer = 0;
            for (std::size_t k = 0; k < size; ++k) {
                const Held object = held(begin + k);
                if (!object.copy || object.copy != oldCopies[k].get()) {
                    copiesHeld = false;
                    break;
                }
                const UndoShift oldShift = oldShifts ? oldShifts[k] : UndoShift{};
                shiftsDiffer |= (object.shift.dx ^ oldShift.dx) | (object.shift.dy ^ oldShift.dy);
            }
            shiftsSame = shiftsDiffer == 0;
        }
        if (copiesHeld && shiftsSame)
            return *before;
        std::shared_ptr<const Copies> copies;
        std::vector<UndoShift> shifts(size);
        bool shifted = false;
        if (copiesHeld) {
            copies = (*before)->copies;
            for (std::size_t i = begin; i < end; ++i) {
                shifts[i - begin] = held(i).shift;
                shifted = shifted || shifts[i - begin] != UndoShift{};
            }
        } else {
            auto made = std::make_unique<Copies>();
            made->reserve(size);
            for (std::size_t i = begin; i < end; ++i) {
                Object object = take(i);
                made->push_back(std::move(object.copy));
                shifts[i - begin] = object.shift;
                shifted = shifted || object.shift != UndoShift{};
            }
            const std::size_t bytes = HeapSize::Block(sizeof(Copies)) + HeapSize::Block(made->capacity() * sizeof(Copy));
            copies = memory.Share(std::move(made), bytes);
        }
        if (!shifted)
            shifts = {};
        const std::size_t bytes =
            HeapSize::Block(sizeof(Chunk)) + HeapSize::Block(shifts.capacity() * sizeof(UndoShift));
        return memory.Share(std::make_unique<Chunk>(Chunk{std::move(copies), std::move(shifts)}), bytes);
    }

    std::vector<ChunkPointer> m_chunks;
    std::size_t m_size = 0;
};
