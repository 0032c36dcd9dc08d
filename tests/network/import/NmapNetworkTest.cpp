// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "network/import/ImportedNetwork.h"
#include "network/import/NmapNetwork.h"
#include "tests/network/import/ImportedNetworkViews.h"

namespace {

using Hop = NmapHost::Hop;
using Pair = std::pair<std::string, std::string>;
using ImportedNetworkViews::Titled;

// Builds a host that answered, with one address and, if given, the route to it. Each hop is its
// ttl, address and name; leaving the hops out stands for a scan without a route.
NmapHost Host(const std::string& address, std::vector<Hop> hops = {})
{
    NmapHost host;
    // Must be set, since AddHost passes over a host that is not up.
    host.up = true;
    host.addresses = {address};
    host.hops = std::move(hops);
    return host;
}

// The links by their devices' titles, each pair in the order it was linked.
std::set<Pair> LinkTitles(const ImportedNetwork& network)
{
    // Each pair keeps its from and to, unlike ImportedNetworkViews::Links, so these tests also
    // check that links run outwards from this host. Being a set, it hides a link added twice;
    // where that matters the tests count network.Links() instead.
    std::set<Pair> titles;
    for (const ImportedLink& link : network.Links())
        titles.insert({network.Find(link.from)->title, network.Find(link.to)->title});
    return titles;
}

// The last hop of each route has the host's own address, so it is the host and not one more
// device. That leaves four devices: this host, the shared gateway and the two scanned hosts.
TEST(NmapNetwork, RoutesShareTheirHopsAndStartAtThisHost)
{
    ImportedNetwork network;
    NmapNetwork scans(network);
    scans.AddHost(Host("198.51.100.10", {{1, "192.0.2.254", ""}, {2, "198.51.100.10", ""}}));
    // The same hop now comes with a name, but the device made by the first route keeps its address
    // as title, as the links below show.
    scans.AddHost(Host("203.0.113.10", {{1, "192.0.2.254", "gw.example"}, {2, "203.0.113.10", ""}}));
    EXPECT_EQ(network.Devices().size(), 4u);
    EXPECT_EQ(LinkTitles(network), (std::set<Pair>{{"this host", "192.0.2.254"},
                                                   {"192.0.2.254", "198.51.100.10"},
                                                   {"192.0.2.254", "203.0.113.10"}}));
    // No scan was made of the gateway itself: its kind comes from routes running through it.
    EXPECT_EQ(Titled(network, "192.0.2.254").kind, ImportedKind::kRouter);
    // Met on two routes, the address is still listed once.
    EXPECT_EQ(Titled(network, "192.0.2.254").addresses, std::vector<std::string>{"192.0.2.254"});
}

// A gap in the ttl values is filled with one device for each missing step, titled by its ttl and
// the host the route leads to. An answer that never came gives nothing to recognise a device by,
// so the two routes share hops 1 and 4 but not the silent ones between them.
TEST(NmapNetwork, SilentHopsAreDevicesOfTheirOwnAndAHostOffTheRouteLinksToTheLastHop)
{
    ImportedNetwork network;
    NmapNetwork scans(network);
    // ttl 2 and 3 did not answer, and the route stops before the host.
    scans.AddHost(Host("203.0.113.50", {{1, "192.0.2.254", ""}, {4, "198.51.100.1", ""}}));
    scans.AddHost(Host("203.0.113.60", {{1, "192.0.2.254", ""}, {4, "198.51.100.1", ""}}));
    EXPECT_EQ(LinkTitles(network), (std::set<Pair>{{"this host", "192.0.2.254"},
                                                   {"192.0.2.254", "hop 2 to 203.0.113.50"},
                                                   {"hop 2 to 203.0.113.50", "hop 3 to 203.0.113.50"},
                                                   {"hop 3 to 203.0.113.50", "198.51.100.1"},
                                                   {"192.0.2.254", "hop 2 to 203.0.113.60"},
                                                   {"hop 2 to 203.0.113.60", "hop 3 to 203.0.113.60"},
                                                   {"hop 3 to 203.0.113.60", "198.51.100.1"},
                                                   {"198.51.100.1", "203.0.113.50"},
                                                   {"198.51.100.1", "203.0.113.60"}}));
}

// Nothing is known of how a host without hops is reached, so it is added without a link.
TEST(NmapNetwork, AHostWithoutARouteIsNotLinkedAndAHostDownIsSkipped)
{
    ImportedNetwork network;
    NmapNetwork scans(network);
    scans.AddHost(Host("192.0.2.7"));
    NmapHost down = Host("192.0.2.8");
    down.up = false;
    scans.AddHost(down);
    // One device also means that "this host" is not added as long as no route starts from it.
    ASSERT_EQ(network.Devices().size(), 1u);
    EXPECT_EQ(network.Devices()[0].title, "192.0.2.7");
    EXPECT_TRUE(network.Links().empty());
}

// The host name is preferred to the address as title, while both addresses stay in the list in the
// order given.
TEST(NmapNetwork, HostGivesTitleMacVendorOsAndOpenPorts)
{
    ImportedNetwork network;
    NmapNetwork scans(network);
    NmapHost host = Host("192.0.2.20");
    host.addresses.push_back("2001:db8::20");
    host.mac = "00:1B:21:0A:0B:0C";
    host.vendor = "Intel Corporate";
    host.hostName = "files.example";
    host.osType = "general purpose";
    host.osName = "Linux 5.0 - 5.14";
    // The last port has no service name, so its entry below ends at "5353/udp" with no space after
    // it.
    host.openPorts = {{"tcp", 22, "ssh"}, {"tcp", 443, "https"}, {"udp", 5353, ""}};
    scans.AddHost(host);
    // Without a route there is no "this host" in front, so the scanned host is device 0.
    const ImportedDevice& device = network.Devices().at(0);
    EXPECT_EQ(device.title, "files.example");
    EXPECT_EQ(device.addresses, (std::vector<std::string>{"192.0.2.20", "2001:db8::20"}));
    EXPECT_EQ(device.mac, "00:1B:21:0A:0B:0C");
    // "general purpose" does not settle the kind; the open ports make it a server.
    EXPECT_EQ(device.kind, ImportedKind::kServer);
    // Compared as a vector, so the order of the properties is checked too.
    EXPECT_EQ(device.properties, (std::vector<Pair>{{"vendor", "Intel Corporate"},
                                                    {"os", "Linux 5.0 - 5.14"},
                                                    {"ports", "22/tcp ssh, 443/tcp https, 5353/udp"}}));
}

// An empty osType stands for a scan that gave no OS class, and an empty kind for a device whose
// kind stays open.
struct KindCase {
    const char* osType;
    std::vector<int> openPorts;
    const char* kind;
};

class NmapKind : public testing::TestWithParam<KindCase> {};

// A telling OS class decides alone; the open ports are consulted only for "general purpose" or no
// class at all.
TEST_P(NmapKind, ComesFromTheOsClassOrTheOpenPorts)
{
    ImportedNetwork network;
    NmapNetwork scans(network);
    NmapHost host = Host("192.0.2.30");
    host.osType = GetParam().osType;
    for (int port : GetParam().openPorts)
        host.openPorts.push_back({"tcp", port, ""});
    scans.AddHost(host);
    EXPECT_EQ(network.Devices().at(0).kind, GetParam().kind);
}

// Port 22 does not turn the switch into a server, nor 443 the firewall. For "general purpose",
// port 80 gives "server", but 49152 alone gives "client", as no open port does. "webcam" is a
// class with no kind of its own: it stays empty and is not guessed from its port 80.
INSTANTIATE_TEST_SUITE_P(Cases, NmapKind,
                         testing::Values(KindCase{"router", {}, "router"}, KindCase{"switch", {22}, "switch"},
                                         KindCase{"WAP", {}, "wireless access point"},
                                         KindCase{"firewall", {443}, "firewall"},
                                         KindCase{"printer", {631}, "printer"},
                                         KindCase{"storage-misc", {}, "storage"}, KindCase{"phone", {}, "IP phone"},
                                         KindCase{"general purpose", {80}, "server"},
                                         KindCase{"general purpose", {49152}, "client"},
                                         KindCase{"general purpose", {}, "client"},
                                         KindCase{"", {22}, "server"}, KindCase{"", {}, "client"},
                                         KindCase{"webcam", {80}, ""}));

// Three sources of a kind are ranked here: an OS class that names one, then a route passing
// through, then the guess from the ports.
TEST(NmapNetwork, AHostARouteRunsThroughIsARouterUnlessItsOsClassSaysOtherwise)
{
    ImportedNetwork network;
    NmapNetwork scans(network);
    // The only hop is the host itself, so this route ends at it and does not yet show it to be a
    // router.
    scans.AddHost(Host("192.0.2.254", {{1, "192.0.2.254", ""}}));  // no OS class: guessed a client
    NmapHost firewall = Host("192.0.2.253", {{1, "192.0.2.253", ""}});
    firewall.osType = "firewall";
    scans.AddHost(firewall);
    // Runs through both earlier hosts on its way to a third: the guessed client becomes a router,
    // while the firewall keeps the kind its OS class gave it.
    scans.AddHost(Host("198.51.100.9", {{1, "192.0.2.254", ""}, {2, "192.0.2.253", ""}, {3, "198.51.100.9", ""}}));
    EXPECT_EQ(Titled(network, "192.0.2.254").kind, ImportedKind::kRouter);
    EXPECT_EQ(Titled(network, "192.0.2.253").kind, ImportedKind::kFirewall);
    // Scanned after the route passed it, without an OS class: still the router the route showed.
    scans.AddHost(Host("192.0.2.254"));
    EXPECT_EQ(Titled(network, "192.0.2.254").kind, ImportedKind::kRouter);
}

// Adding a host again must change nothing: the repeated scan finds its device, hop and links
// already there, and the third adds only one device and one link.
TEST(NmapNetwork, SeveralScansShareOneRootAndTheirHops)
{
    ImportedNetwork network;
    NmapNetwork scans(network);
    scans.AddHost(Host("198.51.100.10", {{1, "192.0.2.254", ""}, {2, "198.51.100.10", ""}}));
    // A second scan of the same host, and of another one.
    scans.AddHost(Host("198.51.100.10", {{1, "192.0.2.254", ""}, {2, "198.51.100.10", ""}}));
    scans.AddHost(Host("198.51.100.11", {{1, "192.0.2.254", ""}, {2, "198.51.100.11", ""}}));
    EXPECT_EQ(network.Devices().size(), 4u);
    // this host to the gateway, and the gateway to each of the two hosts. The list itself is
    // counted, so a repeated link would make it more.
    EXPECT_EQ(network.Links().size(), 3u);
}

}  // namespace
