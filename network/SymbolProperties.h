// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/CString.h"

// What a symbol knows about its device beyond its title: key/value pairs in the order they were
// first set, each key once. Any key may stand here; the program itself reads a few (see the
// PROPERTY_* names). Copies share the pairs until one of them changes, so that the copies an
// undo history keeps of a moved symbol cost a pointer each.
class SymbolProperties {
public:
    using Entry = std::pair<CString, CString>;

    SymbolProperties() = default;
    // The pairs set one after the other, as Set does, in time linear in their number.
    static SymbolProperties FromPairs(std::vector<Entry> pairs);

    const std::vector<Entry>& Entries() const;
    bool IsEmpty() const { return Entries().empty(); }
    // The value of the key; none when the key is not there.
    const CString* Find(const CString& key) const;
    // A key already there keeps its place; a new one goes last. True when anything changed.
    bool Set(const CString& key, const CString& value);
    // True when the key was there.
    bool Remove(const CString& key);
    // The heap the pairs hold, for the undo budget; shared pairs count in full with every holder,
    // so that the budget errs on the safe side.
    std::size_t HeapBytes() const;

    bool operator==(const SymbolProperties& other) const { return Entries() == other.Entries(); }

private:
    // The pairs for a change: copied first when they are shared.
    std::vector<Entry>& Writable();

    // None while there are no pairs.
    std::shared_ptr<std::vector<Entry>> m_entries;
};

// The keys the program reads: one or more addresses (IPv4 or IPv6) separated by ",", the MAC
// address, and free notes shown in the tooltip.
inline constexpr const char* PROPERTY_ADDRESS = "address";
inline constexpr const char* PROPERTY_MAC = "mac";
inline constexpr const char* PROPERTY_VENDOR = "vendor";
inline constexpr const char* PROPERTY_MODEL = "model";
inline constexpr const char* PROPERTY_OS = "os";
inline constexpr const char* PROPERTY_LOCATION = "location";
inline constexpr const char* PROPERTY_NOTES = "notes";

// The first item of an address value, without the spaces around it: "" for an empty value.
CString FirstAddress(const CString& addresses);
