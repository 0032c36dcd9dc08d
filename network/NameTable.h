// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "network/SlotList.h"
#include "platform/CString.h"

// The names of a map, each with the objects and the links that carry it: numbered entries in one
// array, found through an open-addressing table, so that the million names of a large map cost no
// allocation each. An entry stays until Clear, also once nothing carries its name.
class NameTable {
public:
    struct Entry {
        CString name;
        std::size_t hash = 0;
        SlotList objects;
        SlotList links;
    };
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    // Empties the table, with room for about this many names.
    void Clear(std::size_t expected);
    // The number of the name's entry, made when there is none. Numbers stay; references to
    // entries do not survive the making of another.
    std::uint32_t Enter(const CString& name) { return Enter(name, Hash(name)); }
    // The same with the name's Hash, computed beforehand (on another thread, for many at once).
    std::uint32_t Enter(const CString& name, std::size_t hash);
    // Enters count names in order, nameAt(i) with hashes[i], and calls entered(i, number) for
    // each: the table's memory is fetched ahead of the names, since a large table misses the
    // cache on nearly every name.
    template <class NameAt, class Entered>
    void EnterAll(std::size_t count, const std::size_t* hashes, NameAt nameAt, Entered entered)
    {
        constexpr std::size_t kAhead = 8;
        for (std::size_t i = 0; i < count; ++i) {
            if (i + 2 * kAhead < count)
                __builtin_prefetch(&m_slots[hashes[i + 2 * kAhead] & (m_slots.size() - 1)]);
            if (i + kAhead < count)
                PrefetchEntryAt(hashes[i + kAhead]);
            entered(i, Enter(nameAt(i), hashes[i]));
        }
    }
    // kNone when no entry has the name.
    std::uint32_t Find(const CString& name) const;

    Entry& operator[](std::uint32_t number) { return m_entries[number]; }
    const Entry& operator[](std::uint32_t number) const { return m_entries[number]; }
    std::vector<Entry>& Entries() { return m_entries; }

    static std::size_t Hash(std::string_view name);

private:
    // Entry numbers plus one (0 is an empty slot), beside a part of the hash that their names
    // have: most slots that do not hold a name are passed without reading its entry.
    struct Slot {
        std::uint32_t number = 0;
        std::uint32_t tag = 0;
    };
    static std::uint32_t Tag(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    void PrefetchEntryAt(std::size_t hash) const
    {
        const Slot& slot = m_slots[hash & (m_slots.size() - 1)];
        if (slot.number != 0 && slot.tag == Tag(hash))
            __builtin_prefetch(&m_entries[slot.number - 1]);
    }
    // The position of the name's slot, or of the empty slot where it would go.
    std::size_t Position(const CString& name, std::size_t hash) const;
    void Grow();

    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots = std::vector<Slot>(16);
};
