// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "network/CNetworkLink.h"
#include "network/MapFileProperties.h"

class CNetworkEntityContainer;

// The links, label, ends and property records of a file, in file order, kept until the whole file
// is read: a label may come before its link and a property before its symbol. Each label or ends
// record is a link object holding two names and its labels.
struct MapFileLinks {
    std::vector<std::unique_ptr<CNetworkLink>> links;
    std::vector<std::unique_ptr<CNetworkLink>> labels;
    std::vector<std::unique_ptr<CNetworkLink>> ends;
    MapFileProperties properties;
};

// What every reader of map files does once the symbols and the paper are in the map: attaches the
// labels and end labels, hands the links to the map, attaches the properties to their symbols,
// moves the name counter past every name read (the largest PassedNameNumber of the symbols' names
// and the links' ends) and clears the modified flag. Returns how many ends and property lines
// found no link or symbol: lines the readers took but the map did not.
std::size_t FinishMapFileRead(CNetworkEntityContainer& map, MapFileLinks& read, std::int64_t largestName);
