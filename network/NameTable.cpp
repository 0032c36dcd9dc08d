// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/NameTable.h"

#include <bit>
#include <string_view>

#include "network/FaultedMemory.h"

// FNV-1a: names are mostly short decimal numbers, for which it is quick and spreads well.
std::size_t NameTable::Hash(std::string_view name)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : name)
        hash = (hash ^ c) * 1099511628211ULL;
    // The slot index is taken from the low bits, so higher bits are folded into them.
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

void NameTable::Clear(std::size_t expected)
{
    m_entries.clear();
    ReserveFaultedIn(m_entries, expected);
    // A power of two lets a mask replace the modulo: 100 expected names give 216, rounded up to
    // 256 slots.
    const std::size_t slots = std::bit_ceil(2 * expected + 16);
    ReserveFaultedIn(m_slots, slots);
    m_slots.assign(slots, Slot());
}

std::size_t NameTable::Position(const CString& name, std::size_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        // A free slot ends the search and is where Enter puts a new name; names are compared only
        // when the tags agree.
        if (slot.number == 0 || (slot.tag == Tag(hash) && m_entries[slot.number - 1].name == name))
            return i;
    }
}

std::uint32_t NameTable::Find(const CString& name) const
{
    const std::uint32_t number = m_slots[Position(name, Hash(name))].number;
    return number == 0 ? kNone : number - 1;
}

std::uint32_t NameTable::Enter(const CString& name, std::size_t hash)
{
    // The hash must be what Hash gives for this name, or Find will miss the entry.
    std::size_t position = Position(name, hash);
    if (m_slots[position].number != 0)
        return m_slots[position].number - 1;
    // At most half full, so that a search ends soon.
    if (2 * (m_entries.size() + 1) > m_slots.size()) {
        Grow();
        // Growing laid the slots anew, so the position found before no longer holds.
        position = Position(name, hash);
    }
    const auto number = static_cast<std::uint32_t>(m_entries.size());
    Entry& entry = m_entries.emplace_back();
    entry.name = name;
    entry.hash = hash;
    // The number is stored one higher, as 0 marks a free slot.
    m_slots[position] = Slot{number + 1, Tag(hash)};
    return number;
}

void NameTable::Grow()
{
    m_slots.assign(m_slots.size() * 2, Slot());
    const std::size_t mask = m_slots.size() - 1;
    for (std::uint32_t number = 0; number < m_entries.size(); ++number) {
        const std::size_t hash = m_entries[number].hash;
        std::size_t i = hash & mask;
        // Entered names are distinct, so a free slot is sought without comparing any.
        while (m_slots[i].number != 0)
            i = (i + 1) & mask;
        m_slots[i] = Slot{number + 1, Tag(hash)};
    }
}
