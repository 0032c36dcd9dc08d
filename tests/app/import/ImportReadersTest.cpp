// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "app/import/ImportFiles.h"
#include "network/import/ImportError.h"
#include "tests/network/import/ImportedNetworkViews.h"

namespace {

using Pair = std::pair<std::string, std::string>;
using ImportedNetworkViews::Links;
using ImportedNetworkViews::Titled;

std::string Recorded(const std::string& name)
{
    return std::string(TARNWICK_SOURCE_DIR) + "/tests/app/import/data/" + name;
}

TEST(ImportReaders, RecordedRoutedScanGivesHostsHopsAndTheirLinks)
{
    const ImportedNetwork network = ReadImportFiles({Recorded("nmap-routed.xml")});
    ASSERT_EQ(network.Devices().size(), 4u);
    const ImportedDevice& router = Titled(network, "192.0.2.254");
    EXPECT_EQ(router.kind, "router");
    EXPECT_EQ(router.addresses, std::vector<std::string>{"192.0.2.254"});
    EXPECT_EQ(router.mac.size(), 17u);
    EXPECT_EQ(Titled(network, "198.51.100.10").kind, "client");  // no port open, no OS class
    EXPECT_EQ(Links(network), (std::set<std::vector<std::string>>{
                                  {"192.0.2.254", "", "198.51.100.10", "", ""},
                                  {"192.0.2.254", "", "203.0.113.10", "", ""},
                                  {"192.0.2.254", "", "this host", "", ""},
                              }));
}

TEST(ImportReaders, RecordedLldpReportsFindEachOthersHostsInXmlAndJson)
{
    for (const char* extension : {".xml", ".json"}) {
        SCOPED_TRACE(extension);
        const ImportedNetwork network = ReadImportFiles({Recorded(std::string("lldp-alpha") + extension),
                                                         Recorded(std::string("lldp-beta") + extension),
                                                         Recorded(std::string("lldp-gamma") + extension)});
        ASSERT_EQ(network.Devices().size(), 3u);
        EXPECT_EQ(Links(network), (std::set<std::vector<std::string>>{
                                      {"alpha", "eth-a0", "beta", "eth-b0", ""},
                                      {"alpha", "eth-a1", "gamma", "eth-c0", ""},
                                  }));
        const ImportedDevice& beta = Titled(network, "beta");
        EXPECT_EQ(beta.addresses, std::vector<std::string>{"192.0.2.12"});
        EXPECT_EQ(beta.mac.size(), 17u);
        EXPECT_EQ(beta.kind, "client");
        EXPECT_EQ(beta.properties, (std::vector<Pair>{{"description", "beta-descr"}}));
        EXPECT_EQ(Titled(network, "alpha").addresses, std::vector<std::string>{"192.0.2.11"});
    }
}

TEST(ImportReaders, ALoneLldpReportStandsForItsFileName)
{
    // beta's report alone, the single-neighbour (object) form of the JSON.
    const ImportedNetwork network = ReadImportFiles({Recorded("lldp-beta.json")});
    ASSERT_EQ(network.Devices().size(), 2u);
    EXPECT_EQ(Links(network),
              (std::set<std::vector<std::string>>{{"alpha", "eth-a0", "lldp-beta", "eth-b0", ""}}));
}

}  // namespace
