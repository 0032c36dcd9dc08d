// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/import/NmapNetwork.h"

#include <algorithm>
#include <map>

#include "network/import/ImportedNetwork.h"

namespace {

// The kind an osclass type names; general purpose machines are told apart by their ports.
std::string KindOfOsType(const std::string& type)
{
    // The lookup is exact and case-sensitive: "WAP" gives an access point, "wap" nothing. Being
    // static, the table is built once, on the first call.
    static const std::map<std::string, const char*> kinds = {
        {"router", ImportedKind::kRouter},        {"broadband router", ImportedKind::kRouter},
        {"switch", ImportedKind::kSwitch},        {"bridge", ImportedKind::kSwitch},
        {"WAP", ImportedKind::kAccessPoint},      {"firewall", ImportedKind::kFirewall},
        {"printer", ImportedKind::kPrinter},      {"print server", ImportedKind::kPrinter},
        {"storage-misc", ImportedKind::kStorage}, {"phone", ImportedKind::kPhone},
        {"VoIP phone", ImportedKind::kPhone},     {"VoIP adapter", ImportedKind::kPhone},
        {"hub", ImportedKind::kHub},
    };
    auto found = kinds.find(type);
    // A type outside the table gives an empty string, which HostDevice takes as no kind to set.
    return found == kinds.end() ? std::string() : std::string(found->second);
}

// Well-known ports (below 1024) are where machines serve others.
bool ServesOthers(const NmapHost& host)
{
    // One such port is enough, and its service does not count: open 443 makes a server, open 8080
    // alone does not. Number 0 is what a port without a number holds, so it is left out.
    return std::any_of(host.openPorts.begin(), host.openPorts.end(),
                       [](const NmapHost::Port& port) { return port.number > 0 && port.number < 1024; });
}

// Gives text such as "22/tcp ssh, 80/tcp", in the scan's order; a host without open ports gives an
// empty string, and HostDevice then sets no property.
std::string PortsText(const NmapHost& host)
{
    std::string text;
    for (const NmapHost::Port& port : host.openPorts) {
        if (!text.empty())
            text += ", ";
        text += std::to_string(port.number) + '/' + port.protocol;
        if (!port.service.empty())
            text += ' ' + port.service;
    }
    return text;
}

// The prefix must stay the same as in HopKey, or a host and the hop with its address would become
// two devices. Just the first address makes the key; a hop that shows one of the host's other
// addresses gets a key of its own.
std::string HostKey(const NmapHost& host)
{
    return "address:" + (host.addresses.empty() ? host.mac : host.addresses.front());
}

}  // namespace

void NmapNetwork::AddHost(const NmapHost& host)
{
    if (!host.up)
        return;
    // Without this check all such hosts would share the bare key "address:" and run together into
    // one device.
    if (host.addresses.empty() && host.mac.empty()) {
        m_network.Skip();
        return;
    }
    ImportedDevice& device = HostDevice(host);
    AddRoute(host, device.key);
}

ImportedDevice& NmapNetwork::HostDevice(const NmapHost& host)
{
    // An earlier route may have made this device already as a hop, so what follows adds to it or
    // overwrites what the hop set, such as its title.
    ImportedDevice& device = m_network.Device(HostKey(host));
    for (const std::string& address : host.addresses)
        device.AddAddress(address);
    if (!host.mac.empty())
        device.mac = host.mac;
    // The name wins, then the first address, then the MAC address; AddHost has made sure that one
    // of the last two is there.
    device.title = !host.hostName.empty() ? host.hostName
                   : !host.addresses.empty() ? host.addresses.front()
                                             : host.mac;
    std::string kind = KindOfOsType(host.osType);
    // The table does not hold this type, so the ports decide here: with 22 open the machine is a
    // server, with nothing below 1024 a client.
    if (host.osType == "general purpose")
        kind = ServesOthers(host) ? ImportedKind::kServer : ImportedKind::kClient;
    // Without an OS class the kind is a guess, which a route passing through the host corrects.
    const bool guessed = host.osType.empty();
    // Scans come in any order. When a route passed through this address before its own scan came,
    // m_forwarders knows it and the router stays; when the scan comes first, HopKey makes the
    // change through m_guessedKinds.
    if (guessed)
        kind = m_forwarders.count(device.key) ? ImportedKind::kRouter
               : ServesOthers(host)           ? ImportedKind::kServer
                                              : ImportedKind::kClient;
    // An OS type that the table does not know leaves the kind as it was, so a router found by a
    // route remains one.
    if (!kind.empty())
        device.kind = kind;
    // The set must follow the latest scan of the host: once an OS class has named the kind, a
    // later route may no longer change it.
    if (guessed)
        m_guessedKinds.insert(device.key);
    else
        m_guessedKinds.erase(device.key);
    if (!host.vendor.empty())
        device.SetProperty("vendor", host.vendor);
    if (!host.osName.empty())
        device.SetProperty("os", host.osName);
    if (const std::string ports = PortsText(host); !ports.empty())
        device.SetProperty("ports", ports);
    return device;
}

std::string NmapNetwork::HopKey(const NmapHost::Hop& hop, int ttl, const std::string& hostKey)
{
    if (!hop.address.empty()) {
        const std::string key = "address:" + hop.address;
        // A route's last hop is usually the target itself. Returning here keeps it out of
        // m_forwarders; otherwise a guessed server would turn into a router just for being
        // reached.
        if (key == hostKey)
            return key;
        ImportedDevice& device = m_network.Device(key);
        device.AddAddress(hop.address);
        // A title equal to the key means that nothing has named the device yet; a title from its
        // own scan or from an earlier hop stays.
        if (device.title == key)
            device.title = hop.hostName.empty() ? hop.address : hop.hostName;
        // Whatever passes a route on is a router, unless its own scan said what it is.
        m_forwarders.insert(key);
        // An empty kind also covers a scanned host whose OS type the table lacks, so a route
        // through it makes it a router too.
        if (device.kind.empty() || m_guessedKinds.count(key))
            device.kind = ImportedKind::kRouter;
        return key;
    }
    // A silent hop is a device of its own, named after the route it sits on so that the same
    // scan imported again finds it again.
    const std::string where = hostKey.substr(hostKey.find(':') + 1);
    const std::string title = "hop " + std::to_string(ttl) + " to " + where;
    ImportedDevice& device = m_network.Device("silent:" + title);
    device.title = title;
    return device.key;
}

void NmapNetwork::AddRoute(const NmapHost& host, const std::string& hostKey)
{
    // A host without a traceroute gets no link, and the root device is not made on its account.
    if (host.hops.empty())
        return;
    std::vector<NmapHost::Hop> hops = host.hops;
    // Filling the gaps below needs rising ttls, which the scan's order does not promise. The sort
    // is stable, so hops of equal ttl keep that order.
    std::stable_sort(hops.begin(), hops.end(), [](const auto& a, const auto& b) { return a.ttl < b.ttl; });
    // The fixed key makes every route start at the same device.
    ImportedDevice& root = m_network.Device("root:this host");
    root.title = kRootTitle;
    std::string previous = root.key;
    int ttl = 0;
    // Hops with ttl 1 and 4 give the chain root, hop 1, silent 2, silent 3, hop 4: the inner loop
    // counts up through the missing numbers and stops at the hop's own.
    for (const NmapHost::Hop& hop : hops) {
        // ttls the scan skipped were silent hops.
        while (++ttl < hop.ttl) {
            // An empty Hop has no address, which sends HopKey to its silent branch.
            const std::string silent = HopKey(NmapHost::Hop{}, ttl, hostKey);
            m_network.AddLink({previous, silent, "", "", ""});
            previous = silent;
        }
        ttl = std::max(ttl, hop.ttl);
        const std::string key = HopKey(hop, ttl, hostKey);
        m_network.AddLink({previous, key, "", "", ""});
        previous = key;
    }
    m_network.AddLink({previous, hostKey, "", "", ""});
}
