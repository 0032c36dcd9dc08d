// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/BlockRecycler.h"

#include <array>
#include <new>

// Under the address sanitizer every block goes back to the heap, which then still finds a block
// used after it was let go.
#if defined(__SANITIZE_ADDRESS__)
void* BlockRecycler::Take(std::size_t size) { return ::operator new(size); }

void BlockRecycler::Give(void* block, std::size_t) noexcept { ::operator delete(block); }
#else
namespace {

// The blocks kept on one thread, a list for each of a few sizes, linked through the blocks.
class KeptBlocks {
public:
    KeptBlocks() = default;
    KeptBlocks(const KeptBlocks&) = delete;
    KeptBlocks& operator=(const KeptBlocks&) = delete;

    ~KeptBlocks()
    {
        for (List& list : m_lists)
            while (list.first) {
                Link* next = list.first->next;
                ::operator delete(list.first);
                list.first = next;
            }
    }

    void* Take(std::size_t size)
    {
        List* list = Find(size);
        if (!list || !list->first)
            return ::operator new(size);
        Link* block = list->first;
        list->first = block->next;
        m_bytes -= size;
        return block;
    }

    void Give(void* block, std::size_t size) noexcept
    {
        List* list = m_bytes + size <= BlockRecycler::kMostKeptBytes ? FindOrAdd(size) : nullptr;
        if (!list) {
            ::operator delete(block);
            return;
        }
        list->first = new (block) Link{list->first};
        m_bytes += size;
    }

private:
    struct Link {
        Link* next;
    };
    struct List {
        std::size_t size = 0;
        Link* first = nullptr;
    };

    List* Find(std::size_t size)
    {
        for (List& list : m_lists)
            if (list.size == size)
                return &list;
        return nullptr;
    }

    // No list for a size beyond the first few: its blocks go back to the heap.
    List* FindOrAdd(std::size_t size)
    {
        if (size < sizeof(Link))
            return nullptr;
        if (List* found = Find(size))
            return found;
        for (List& list : m_lists)
            if (list.size == 0) {
                list.size = size;
                return &list;
            }
        return nullptr;
    }

    std::array<List, 4> m_lists;
    std::size_t m_bytes = 0;
};

KeptBlocks& ThisThreadsBlocks()
{
    thread_local KeptBlocks blocks;
    return blocks;
}

}

void* BlockRecycler::Take(std::size_t size) { return ThisThreadsBlocks().Take(size); }

void BlockRecycler::Give(void* block, std::size_t size) noexcept { ThisThreadsBlocks().Give(block, size); }
#endif
