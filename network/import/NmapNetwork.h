// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <unordered_set>

#include "network/import/NmapHost.h"

class ImportedNetwork;
struct ImportedDevice;

// Turns the hosts of one or more scans into devices and links. A host is keyed by its address,
// so that a traceroute hop with that address is the same device, shared by every host whose
// route passes it. The routes start at one root device, the scanning machine ("this host"),
// and end at the host; a hop the route found silent is a device of its own.
class NmapNetwork {
public:
    explicit NmapNetwork(ImportedNetwork& network) : m_network(network) {}

    // A host that is not up is skipped.
    void AddHost(const NmapHost& host);

    static constexpr const char* kRootTitle = "this host";

private:
    ImportedDevice& HostDevice(const NmapHost& host);
    void AddRoute(const NmapHost& host, const std::string& hostKey);
    std::string HopKey(const NmapHost::Hop& hop, int ttl, const std::string& hostKey);

    ImportedNetwork& m_network;
    // Devices whose kind was only guessed from their ports: a route through one shows a router.
    std::unordered_set<std::string> m_guessedKinds;
    std::unordered_set<std::string> m_forwarders;
};
