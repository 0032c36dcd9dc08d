// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "platform/CString.h"

class CNetworkEntityContainer;
class ImportedNetwork;

// What an import changed in a map.
struct ImportSummary {
    std::size_t devicesAdded = 0;
    std::size_t devicesUpdated = 0;
    std::size_t linksAdded = 0;

    bool Changed() const { return devicesAdded + devicesUpdated + linksAdded > 0; }
    // "12 devices added, 3 updated, 40 links added".
    CString Text() const;
};

// Merges what an import found into the map. A device is the symbol with one of its addresses,
// else its MAC address, else its title (in any case); that symbol takes the import's properties
// (its other keys stay, and its addresses gain the new ones) while its place, size, title,
// picture and group stay as the user left them. Every other device becomes a new symbol of its
// kind, placed next to a symbol it links to without overlapping any. Links are added where
// missing, with their labels, and never removed. The whole merge is one undo step and marks
// the map modified; a merge that changes nothing leaves the map, its flag and its undo alone,
// so importing the same files again changes nothing.
ImportSummary MergeImport(CNetworkEntityContainer& map, const ImportedNetwork& network);
