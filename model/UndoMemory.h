// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "model/BlockRecycler.h"
#include "model/HeapSize.h"

// The bytes one diagram's undo history holds, every shared block counted once however many
// snapshots share it: a block adds its size when it is made and takes it off again when its last
// holder lets go, whenever that is.
class UndoMemory {
public:
    UndoMemory() = default;
    UndoMemory(const UndoMemory&) = delete;
    UndoMemory& operator=(const UndoMemory&) = delete;
    ~UndoMemory() { Release(m_counter); }

    // Holds the block by shared ownership from now on, counting `bytes` (its heap) for it.
    template <class T>
    std::shared_ptr<const T> Share(std::unique_ptr<T> block, std::size_t bytes)
    {
        // The shared owners' counts and the deleter live in a block of their own.
        bytes += HeapSize::Block(kOwnershipBytes);
        Counter* counter = Hold(m_counter, bytes);
        // Should the owners' block fail, the deleter runs at once and the count is right again.
        return std::shared_ptr<const T>(block.release(), [counter, bytes](const T* held) {
            Let(counter, bytes);
            delete held;
        });
    }

    // A new block made from the arguments, held by shared ownership from now on and counted as
    // Share counts it; the block and its owners' counts take one allocation, not two.
    template <class T, class... Args>
    std::shared_ptr<T> Make(std::size_t bytes, Args&&... args)
    {
        return std::allocate_shared<T>(Counting<T>(m_counter, bytes + HeapSize::Block(kOwnershipBytes)),
                                       std::forward<Args>(args)...);
    }

    std::size_t Bytes() const { return m_counter->bytes; }

private:
    // The bytes counted, and how many hold the counter: the history and each block it counts, so
    // that a block may outlive the history that made it. Blocks are made and let go on one thread
    // at a time, as the history is kept, so plain numbers do; a shared pointer's atomic counts
    // would cost more than the rest of a small block's copy.
    struct Counter {
        std::size_t bytes = 0;
        std::size_t holders = 1;
    };
    static Counter* Hold(Counter* counter, std::size_t bytes)
    {
        ++counter->holders;
        counter->bytes += bytes;
        return counter;
    }
    static void Let(Counter* counter, std::size_t bytes)
    {
        counter->bytes -= bytes;
        Release(counter);
    }
    static void Release(Counter* counter)
    {
        if (--counter->holders == 0)
            delete counter;
    }

    // Counts its bytes while the one block it gives out lives; its copies share the counter
    // without holding it, the block does.
    template <class T>
    struct Counting {
        using value_type = T;
        Counting(Counter* counter, std::size_t bytes) : counter(counter), bytes(bytes) {}
        template <class U>
        Counting(const Counting<U>& other) : counter(other.counter), bytes(other.bytes)
        {
        }
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        T* allocate(std::size_t n)
        {
            T* block = static_cast<T*>(BlockRecycler::Take(n * sizeof(T)));
            Hold(counter, bytes);
            return block;
        }
        void deallocate(T* block, std::size_t n)
        {
            BlockRecycler::Give(block, n * sizeof(T));
            Let(counter, bytes);
        }
        template <class U>
        bool operator==(const Counting<U>& other) const
        {
            return counter == other.counter;
        }

        Counter* counter;
        std::size_t bytes;
    };

    static constexpr std::size_t kOwnershipBytes = 48;
    Counter* m_counter = new Counter;
};
