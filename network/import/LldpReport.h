// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

// One neighbour of an LLDP report, as lldpcli shows it: which local port sees it, and what it
// says of itself and of the port at its end of the cable.
struct LldpNeighbour {
    std::string localPort;
    std::string chassisId;
    std::string chassisIdType;  // "mac", "ip", "local", ...
    std::string name;
    std::string description;
    std::vector<std::string> managementAddresses;
    std::vector<std::string> enabledCapabilities;  // "Router", "Bridge", ...
    std::string portId;
    std::string portIdType;
    std::string portDescription;
};

// One host's report: its neighbours. The neighbours' report does not say which host made it:
// lldpcli show chassis output beside it in the file does (its chassis, without ports), and else
// the source (the file's name, without folder and extension) stands in where nothing else tells.
struct LldpReport {
    std::string source;
    std::vector<LldpNeighbour> neighbours;
    std::optional<LldpNeighbour> self = std::nullopt;
};
