// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "network/import/ImportedNetwork.h"
#include "network/import/LldpNetwork.h"
#include "tests/network/import/ImportedNetworkViews.h"

namespace {

// A neighbour seen on a local port, whose port ID is its interface name.
LldpNeighbour Seen(const std::string& localPort, const std::string& name, const std::string& remotePort)
{
    // The other fields keep their defaults, so a test sets only what it is about: the name, the
    // chassis ID, the addresses or the capabilities.
    LldpNeighbour neighbour;
    neighbour.localPort = localPort;
    neighbour.name = name;
    // The ID follows from the name, so two calls with the same name describe the same chassis:
    // "beta" gives "id-beta" in whichever report it is seen.
    neighbour.chassisId = "id-" + name;
    neighbour.chassisIdType = "local";
    neighbour.portId = remotePort;
    neighbour.portIdType = "ifname";
    return neighbour;
}

// Neither report says whose it is. a.xml sees beta's eth7 on its swp1, and b.xml sees alpha's swp1
// on its eth7: the port pairs mirror each other, so a.xml must be alpha's and b.xml beta's.
TEST(LldpNetwork, TwoHostsReportingEachOtherGiveOneLinkWithBothPortNames)
{
    ImportedNetwork network;
    AddLldpReports(network, {{"a.xml", {Seen("swp1", "beta", "eth7")}}, {"b.xml", {Seen("eth7", "alpha", "swp1")}}});
    // Four devices here would mean that the sources "a.xml" and "b.xml" had been added beside the
    // hosts they turn out to be.
    ASSERT_EQ(network.Devices().size(), 2u);
    EXPECT_EQ(ImportedNetworkViews::Links(network),
              (std::set<std::vector<std::string>>{{"alpha", "swp1", "beta", "eth7", ""}}));
}

TEST(LldpNetwork, EachReportFindsItsHostAmongTheOthersNeighbours)
{
    // alpha sees beta and gamma; beta and gamma see alpha; every port is called eth0 on its host
    // except alpha's two.
    const std::vector<LldpReport> reports = {
        {"r1", {Seen("eth0", "alpha", "a1")}},                           // gamma's
        {"r2", {Seen("a0", "beta", "eth0"), Seen("a1", "gamma", "eth0")}},  // alpha's
        {"r3", {Seen("eth0", "alpha", "a0")}},                           // beta's
    };
    // Each entry, when set, is a pair: the index of another report and the index in it of the
    // neighbour that is this report's host. r1 saw alpha's a1 from its eth0, and r2 saw gamma's
    // eth0 from its a1, so r1's entry leads to neighbour 1 of report 1.
    const auto hosts = FindLldpReportHosts(reports);
    ASSERT_EQ(hosts.size(), 3u);
    // Follows the pair back to the neighbour's name, and gives "none" for a report whose host was
    // not found.
    auto name = [&](std::size_t report) {
        return hosts[report] ? reports[hosts[report]->first].neighbours[hosts[report]->second].name : "none";
    };
    EXPECT_EQ(name(0), "gamma");
    EXPECT_EQ(name(1), "alpha");
    EXPECT_EQ(name(2), "beta");
    ImportedNetwork network;
    AddLldpReports(network, reports);
    EXPECT_EQ(network.Devices().size(), 3u);
    // The four sightings are two cables, each seen from both ends. This counts the network's own
    // list, where a link added twice would show.
    EXPECT_EQ(network.Links().size(), 2u);
}

// The host a report names for itself wins over the one worked out from mirrored ports, but the
// ports still serve to find the other report's host.
TEST(LldpNetwork, AReportsOwnChassisIsItsHostBeforeWhatTheCablesSay)
{
    // By the cables r1 would be alpha's; its own chassis says it is delta's. r2 is still found
    // across the cable, as beta's.
    LldpReport own{"r1", {Seen("swp1", "beta", "eth7")}};
    // The ports are left empty because this entry describes the reporting host itself and not a
    // sighting across a cable.
    own.self = Seen("", "delta", "");
    ImportedNetwork network;
    AddLldpReports(network, {own, {"r2", {Seen("eth7", "alpha", "swp1")}}});
    // r1's sighting runs from delta to beta, but Links puts the lesser title first, hence beta's
    // end in front. alpha stays a device of its own, since r2 still reports it as a neighbour.
    EXPECT_EQ(ImportedNetworkViews::Links(network), (std::set<std::vector<std::string>>{
                                                        {"beta", "eth7", "delta", "swp1", ""},
                                                        {"alpha", "swp1", "beta", "eth7", ""},
                                                    }));
}

// A chassis is paired with one report only. "first" comes before any neighbours and goes to the
// report that follows; "second" finds the report before it still without a chassis and goes there,
// so the third report is left with none.
TEST(LldpNetwork, AChassisInAFileNamesTheHostOfTheReportBesideIt)
{
    LldpFileReports file("switches");
    file.AddChassis(Seen("", "first", ""));
    file.AddNeighbours({Seen("a", "x", "b")});
    file.AddNeighbours({Seen("c", "y", "d")});
    file.AddChassis(Seen("", "second", ""));  // after its report
    file.AddNeighbours({Seen("e", "z", "f")});
    const std::vector<LldpReport> reports = file.Take();
    ASSERT_EQ(reports.size(), 3u);
    // The first report bears the plain source name, and the later ones are numbered from 2, so
    // that reports of one file can be told apart.
    EXPECT_EQ(reports[0].source, "switches");
    EXPECT_EQ(reports[1].source, "switches 2");
    EXPECT_EQ(reports[2].source, "switches 3");
    // An ASSERT, because the lines below dereference both values; the test must stop here if
    // either is unset.
    ASSERT_TRUE(reports[0].self && reports[1].self);
    EXPECT_EQ(reports[0].self->name, "first");
    EXPECT_EQ(reports[1].self->name, "second");
    EXPECT_FALSE(reports[2].self);
}

// With no chassis of its own and no second report to mirror its ports, the report's host cannot be
// named, so it becomes a device titled with the source.
TEST(LldpNetwork, AReportNoOtherAnswersStandsForItsSource)
{
    ImportedNetwork network;
    AddLldpReports(network, {{"core-sw", {Seen("swp1", "beta", "eth7"), Seen("swp2", "gamma", "eth0")}}});
    ASSERT_EQ(network.Devices().size(), 3u);
    // The reporting host comes first and its neighbours after it in the order reported. The tests
    // below rely on this when they look up a neighbour as device 1.
    EXPECT_EQ(network.Devices()[0].title, "core-sw");
    ASSERT_EQ(network.Links().size(), 2u);
    // The from end is the reporting host's port and the to end the neighbour's.
    EXPECT_EQ(network.Links()[1].fromEnd, "swp2");
    EXPECT_EQ(network.Links()[1].toEnd, "eth0");
}

TEST(LldpNetwork, NeighbourGivesTitleMacAddressesAndDescription)
{
    LldpNeighbour neighbour = Seen("eth0", "", "eth1");
    // Replaces the "id-" that Seen makes of an empty name.
    neighbour.chassisId = "5a:7d:2e:5a:14:56";
    neighbour.chassisIdType = "mac";
    neighbour.managementAddresses = {"192.0.2.11", "fe80::1"};
    neighbour.description = "Debian GNU/Linux 12";
    ImportedNetwork network;
    AddLldpReports(network, {{"host", {neighbour}}});
    // Device 0 is the reporting host, titled "host"; at() throws if the neighbour was not added.
    const ImportedDevice& device = network.Devices().at(1);
    EXPECT_EQ(device.title, "5a:7d:2e:5a:14:56");  // no system name: the chassis ID
    EXPECT_EQ(device.mac, "5a:7d:2e:5a:14:56");
    EXPECT_EQ(device.addresses, (std::vector<std::string>{"192.0.2.11", "fe80::1"}));
    EXPECT_EQ(device.properties,
              (std::vector<std::pair<std::string, std::string>>{{"description", "Debian GNU/Linux 12"}}));
}

struct PortNameCase {
    const char* idType;
    const char* id;
    const char* description;
    const char* name;
};

class LldpPortNames : public testing::TestWithParam<PortNameCase> {};

// A MAC address says little as a port name, so a description is preferred to it; an ID of another
// type is used as it stands.
TEST_P(LldpPortNames, AreTheDescriptionOnlyWhenTheIdIsAMac)
{
    LldpNeighbour neighbour;
    neighbour.portIdType = GetParam().idType;
    neighbour.portId = GetParam().id;
    neighbour.portDescription = GetParam().description;
    EXPECT_EQ(LldpPortName(neighbour), GetParam().name);
}

// The second case has a MAC and no description, so the MAC itself is the name. In the last, "517"
// stays although the description looks more telling.
INSTANTIATE_TEST_SUITE_P(Cases, LldpPortNames,
                         testing::Values(PortNameCase{"mac", "de:51:ce:d9:45:05", "eth-b", "eth-b"},
                                         PortNameCase{"mac", "de:51:ce:d9:45:05", "", "de:51:ce:d9:45:05"},
                                         PortNameCase{"ifname", "swp3", "uplink to core", "swp3"},
                                         PortNameCase{"local", "517", "Gi1/0/17", "517"}));

// An empty kind means that none of the capabilities decides it.
struct CapabilityCase {
    std::vector<std::string> enabled;
    const char* kind;
};

class LldpKind : public testing::TestWithParam<CapabilityCase> {};

// The capabilities are ranked, and the order in which the neighbour lists them does not matter.
TEST_P(LldpKind, IsTheFirstEnabledOfRouterBridgeWlanTelephoneStation)
{
    LldpNeighbour neighbour = Seen("eth0", "n", "eth1");
    neighbour.enabledCapabilities = GetParam().enabled;
    ImportedNetwork network;
    AddLldpReports(network, {{"host", {neighbour}}});
    EXPECT_EQ(network.Devices().at(1).kind, GetParam().kind);
}

// The first case lists Station first and still gives "router", and Wlan before Bridge gives
// "switch". Station counts only when nothing ranked above it is enabled. Repeater is not among the
// ranked ones, so it gives the same empty kind as an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, LldpKind,
    testing::Values(CapabilityCase{{"Station", "Router", "Bridge"}, "router"},
                    CapabilityCase{{"Wlan", "Bridge"}, "switch"}, CapabilityCase{{"Station", "Wlan"}, "wireless access point"},
                    CapabilityCase{{"Station", "Telephone"}, "IP phone"}, CapabilityCase{{"Station"}, "client"},
                    CapabilityCase{{"Repeater"}, ""}, CapabilityCase{{}, ""}));

}  // namespace
