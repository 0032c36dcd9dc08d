// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include "network/CNetworkLink.h"

class CNetworkEntityContainer;

// The links and label records of a file, in file order, kept until the whole file is read: a
// label may come before its link. Each label record is a link object holding two names and a label.
struct MapFileLinks {
    std::vector<std::unique_ptr<CNetworkLink>> links;
    std::vector<std::unique_ptr<CNetworkLink>> labels;
};

// What every reader of map files does once the symbols and the paper are in the map: attaches the
// labels, hands the links to the map, moves the name counter past every name read and clears the
// modified flag.
void FinishMapFileRead(CNetworkEntityContainer& map, MapFileLinks& read);
