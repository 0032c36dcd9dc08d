// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "model/HeapSize.h"

// The bytes one diagram's undo history holds, every shared block counted once however many
// snapshots share it: a block adds its size when it is made and takes it off again when its last
// holder lets go, whenever that is.
class UndoMemory {
public:
    // Holds the block by shared ownership from now on, counting `bytes` (its heap) for it.
    template <class T>
    std::shared_ptr<const T> Share(std::unique_ptr<T> block, std::size_t bytes)
    {
        // The shared owners' counts and the deleter live in a block of their own.
        bytes += HeapSize::Block(kOwnershipBytes);
        *m_bytes += bytes;
        // Should the owners' block fail, the deleter runs at once and the count is right again.
        return std::shared_ptr<const T>(block.release(), [counter = m_bytes, bytes](const T* held) {
            *counter -= bytes;
            delete held;
        });
    }

    // A new block made from the arguments, held by shared ownership from now on and counted as
    // Share counts it; the block and its owners' counts take one allocation, not two.
    template <class T, class... Args>
    std::shared_ptr<T> Make(std::size_t bytes, Args&&... args)
    {
        return std::allocate_shared<T>(Counting<T>(m_bytes, bytes + HeapSize::Block(kOwnershipBytes)),
                                       std::forward<Args>(args)...);
    }

    std::size_t Bytes() const { return *m_bytes; }

private:
    // Counts its bytes while the one block it gives out lives.
    template <class T>
    struct Counting {
        using value_type = T;
        Counting(std::shared_ptr<std::size_t> counter, std::size_t bytes) : counter(std::move(counter)), bytes(bytes) {}
        template <class U>
        Counting(const Counting<U>& other) : counter(other.counter), bytes(other.bytes)
        {
        }
        T* allocate(std::size_t n)
        {
            T* block = std::allocator<T>().allocate(n);
            *counter += bytes;
            return block;
        }
        void deallocate(T* block, std::size_t n)
        {
            *counter -= bytes;
            std::allocator<T>().deallocate(block, n);
        }
        template <class U>
        bool operator==(const Counting<U>& other) const
        {
            return counter == other.counter;
        }

        std::shared_ptr<std::size_t> counter;
        std::size_t bytes;
    };

    static constexpr std::size_t kOwnershipBytes = 48;
    // Shared with the deleters, so that a block may outlive the history that made it.
    std::shared_ptr<std::size_t> m_bytes = std::make_shared<std::size_t>(0);
};
