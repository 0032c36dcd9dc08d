// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/MapFingerprint.h"

#include <functional>
#include <string_view>

#include "network/CNetworkEntityContainer.h"

namespace {

// One step of the 64-bit FNV-1a hash, taken a whole value at a time.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) { return (hash ^ value) * 0x100000001b3ULL; }

// The standard promises equal std::hash results only within one run of the program, so
// fingerprints are for comparing in memory, not for storing.
std::uint64_t HashOf(std::string_view text) { return std::hash<std::string_view>()(text); }

}

std::uint64_t MapFingerprint::Of(const CNetworkEntityContainer& map)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const CSize paper = map.GetPaperSize();
    hash = Mix(Mix(hash, static_cast<std::uint32_t>(paper.cx)), static_cast<std::uint32_t>(paper.cy));
    hash = Mix(hash, static_cast<std::uint64_t>(map.GetSize()));
    for (int i = 0; const CDiagramEntity* object = map.GetAt(i); ++i)
        hash = Mix(hash, object->GetRevision());
    // The count marks where the objects end and the links begin. Each step depends on the hash
    // before it, so a link's direction and its place in the list count too.
    hash = Mix(hash, map.GetLinks().size());
    for (const auto& link : map.GetLinks())
        hash = Mix(Mix(hash, HashOf(link->m_from)), HashOf(link->m_to));
    return hash;
}
