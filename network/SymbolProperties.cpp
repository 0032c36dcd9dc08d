// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/SymbolProperties.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "model/HeapSize.h"
#include "model/RecordText.h"

namespace {

// Up to this many keys a look along the list costs less than a table.
constexpr std::size_t kFewKeys = 16;

template <class Entries>
auto FindEntry(Entries& entries, const CString& key)
{
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
}

}

SymbolProperties SymbolProperties::FromPairs(std::vector<Entry> pairs)
{
    SymbolProperties properties;
    if (pairs.size() <= kFewKeys) {
        // Gathered in place, at the front of the pairs themselves.
        auto kept = pairs.begin();
        for (auto& pair : pairs) {
            auto it = std::find_if(pairs.begin(), kept, [&](const Entry& entry) { return entry.first == pair.first; });
            if (it != kept) {
                it->second = std::move(pair.second);
                continue;
            }
            if (&*kept != &pair)
                *kept = std::move(pair);
            ++kept;
        }
        pairs.erase(kept, pairs.end());
        properties.m_entries = std::move(pairs);
        return properties;
    }
    // A file may give one symbol any number of lines. The table looks at the keys where they
    // stand in the pairs, which stay in place.
    std::unordered_map<std::string_view, std::size_t> at;
    for (auto& pair : pairs) {
        auto [it, added] = at.try_emplace(pair.first, properties.m_entries.size());
        if (added)
            properties.m_entries.emplace_back(pair.first, std::move(pair.second));
        else
            properties.m_entries[it->second].second = std::move(pair.second);
    }
    return properties;
}

const CString* SymbolProperties::Find(const CString& key) const
{
    auto it = FindEntry(m_entries, key);
    return it == m_entries.end() ? nullptr : &it->second;
}

bool SymbolProperties::Set(const CString& key, const CString& value)
{
    auto it = FindEntry(m_entries, key);
    if (it == m_entries.end()) {
        m_entries.emplace_back(key, value);
        return true;
    }
    if (it->second == value)
        return false;
    it->second = value;
    return true;
}

bool SymbolProperties::Remove(const CString& key)
{
    return std::erase_if(m_entries, [&](const auto& entry) { return entry.first == key; }) > 0;
}

std::size_t SymbolProperties::HeapBytes() const
{
    std::size_t bytes = m_entries.empty() ? 0 : HeapSize::Block(m_entries.capacity() * sizeof(Entry));
    for (const auto& [key, value] : m_entries)
        bytes += HeapSize::Of(key) + HeapSize::Of(value);
    return bytes;
}

CString FirstAddress(const CString& addresses) { return TrimRecordText(addresses.substr(0, addresses.find(','))); }
