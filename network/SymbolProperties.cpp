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
// The owners' counts that make_shared keeps in the block beside the vector.
constexpr std::size_t kSharedBlockBytes = 16;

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
        if (!pairs.empty())
            properties.m_entries = std::make_shared<std::vector<Entry>>(std::move(pairs));
        return properties;
    }
    // A file may give one symbol any number of lines. The table looks at the keys where they
    // stand in the pairs, which stay in place.
    std::vector<Entry>& entries = properties.Writable();
    std::unordered_map<std::string_view, std::size_t> at;
    for (auto& pair : pairs) {
        auto [it, added] = at.try_emplace(pair.first, entries.size());
        if (added)
            entries.emplace_back(pair.first, std::move(pair.second));
        else
            entries[it->second].second = std::move(pair.second);
    }
    return properties;
}

const std::vector<SymbolProperties::Entry>& SymbolProperties::Entries() const
{
    static const std::vector<Entry> none;
    return m_entries ? *m_entries : none;
}

std::vector<SymbolProperties::Entry>& SymbolProperties::Writable()
{
    if (!m_entries)
        m_entries = std::make_shared<std::vector<Entry>>();
    else if (m_entries.use_count() > 1)
        m_entries = std::make_shared<std::vector<Entry>>(*m_entries);
    return *m_entries;
}

const CString* SymbolProperties::Find(const CString& key) const
{
    const std::vector<Entry>& entries = Entries();
    auto it = FindEntry(entries, key);
    return it == entries.end() ? nullptr : &it->second;
}

bool SymbolProperties::Set(const CString& key, const CString& value)
{
    const CString* held = Find(key);
    if (held && *held == value)
        return false;
    std::vector<Entry>& entries = Writable();
    auto it = FindEntry(entries, key);
    if (it == entries.end())
        entries.emplace_back(key, value);
    else
        it->second = value;
    return true;
}

bool SymbolProperties::Remove(const CString& key)
{
    if (!Find(key))
        return false;
    std::erase_if(Writable(), [&](const auto& entry) { return entry.first == key; });
    return true;
}

std::size_t SymbolProperties::HeapBytes() const
{
    const std::vector<Entry>& entries = Entries();
    if (entries.empty())
        return 0;
    // The pairs' own block and the vector that holds them, beside what their texts hold.
    std::size_t bytes = HeapSize::Block(sizeof(std::vector<Entry>) + kSharedBlockBytes) +
                        HeapSize::Block(entries.capacity() * sizeof(Entry));
    for (const auto& [key, value] : entries)
        bytes += HeapSize::Of(key) + HeapSize::Of(value);
    return bytes;
}

CString FirstAddress(const CString& addresses) { return TrimRecordText(addresses.substr(0, addresses.find(','))); }
