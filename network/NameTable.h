// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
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
    std::uint32_t Enter(const CString& name);
    // kNone when no entry has the name.
    std::uint32_t Find(const CString& name) const;

    Entry& operator[](std::uint32_t number) { return m_entries[number]; }
    const Entry& operator[](std::uint32_t number) const { return m_entries[number]; }
    std::vector<Entry>& Entries() { return m_entries; }

private:
    // The position of the name's slot, or of the empty slot where it would go.
    std::size_t Position(const CString& name, std::size_t hash) const;
    void Grow();

    std::vector<Entry> m_entries;
    // Entry numbers plus one; 0 is an empty slot.
    std::vector<std::uint32_t> m_slots = std::vector<std::uint32_t>(16);
};
