// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/support/TestFolder.h"
#include "network/import/CsvImport.h"
#include "network/import/ImportError.h"
#include "network/import/ImportSource.h"
#include "network/import/ImportedNetwork.h"
#include "tests/network/import/ImportedNetworkViews.h"

namespace {

using Properties = std::vector<std::pair<std::string, std::string>>;

// Writes the text to a file, reads it through an ImportSource and hands back the network by value,
// so the result outlives both the folder and the source. The folder is declared first and is
// therefore destroyed last, after the source that reads from it. Tests that need the path, or two
// lists in one network, do these steps themselves.
ImportedNetwork Read(const std::string& csv)
{
    TestFolder folder;
    ImportSource source(folder.Write("list.csv", csv));
    ImportedNetwork network;
    ReadCsvImport(source, network);
    return network;
}

TEST(CsvImport, DeviceListGivesTitleAddressMacKindAndTheOtherColumnsAsProperties)
{
    // The header is padded and in mixed case, yet its columns are still recognised: Role gives the
    // kind. Rack and Owner are not known columns, so they become properties under their header
    // spelling and in column order. The quotes keep "Ops, night" one cell despite its comma.
    const ImportedNetwork network = Read(
        " Name ,IP,MAC,Role,Rack,Owner\r\n"
        "core-1,192.0.2.1,00:11:22:33:44:55,router,R1,\"Ops, night\"\r\n"
        "printer-2,198.51.100.7 2001:db8::7,,printer,,Front desk\r\n");
    // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(network.Devices().size(), 2u);
    const ImportedDevice& core = network.Devices()[0];
    EXPECT_EQ(core.title, "core-1");
    EXPECT_EQ(core.addresses, std::vector<std::string>{"192.0.2.1"});
    EXPECT_EQ(core.mac, "00:11:22:33:44:55");
    EXPECT_EQ(core.kind, "router");
    EXPECT_EQ(core.properties, (Properties{{"Rack", "R1"}, {"Owner", "Ops, night"}}));
    const ImportedDevice& printer = network.Devices()[1];
    // One cell may hold several addresses: the space splits it, and the order is kept.
    EXPECT_EQ(printer.addresses, (std::vector<std::string>{"198.51.100.7", "2001:db8::7"}));
    EXPECT_EQ(printer.mac, "");
    // An empty cell sets no property.
    EXPECT_EQ(printer.properties, (Properties{{"Owner", "Front desk"}}));
    EXPECT_TRUE(network.Links().empty());
}

struct KindColumnCase {
    const char* header;
    const char* row;
    const char* kind;
};

class CsvKindColumn : public testing::TestWithParam<KindColumnCase> {};

// kind before type before role, whichever the list has.
TEST_P(CsvKindColumn, GivesTheKind)
{
    // The cases hold bare lines, so both line ends are added here.
    const ImportedNetwork network = Read(std::string(GetParam().header) + "\n" + GetParam().row + "\n");
    ASSERT_EQ(network.Devices().size(), 1u);
    EXPECT_EQ(network.Devices()[0].kind, GetParam().kind);
}

// The fourth case has role before type in the header and still expects "storage": the preference
// is between names, not between column positions. In the last the kind cell is empty, and the row
// still makes a device, with an empty kind.
INSTANTIATE_TEST_SUITE_P(Cases, CsvKindColumn,
                         testing::Values(KindColumnCase{"name,kind", "a,switch", "switch"},
                                         KindColumnCase{"name,TYPE", "a,firewall", "firewall"},
                                         KindColumnCase{"name,role", "a,server", "server"},
                                         KindColumnCase{"name,role,type", "a,server,storage", "storage"},
                                         KindColumnCase{"address,role", "192.0.2.9,", ""}));

TEST(CsvImport, RowsWithoutANameAreTitledByAddressThenMacOrSkipped)
{
    // The first row falls back to its address and the second to its MAC. The third has nothing to
    // be titled by, so it makes no device and counts as the one skipped.
    const ImportedNetwork network = Read("name,address,mac\n,192.0.2.5,\n,,aa:bb:cc:dd:ee:ff\n,,\n");
    ASSERT_EQ(network.Devices().size(), 2u);
    EXPECT_EQ(network.Devices()[0].title, "192.0.2.5");
    EXPECT_EQ(network.Devices()[1].title, "aa:bb:cc:dd:ee:ff");
    EXPECT_EQ(network.Skipped(), 1u);
}

TEST(CsvImport, LinkListMakesItsDevicesAndOneLinkPerPair)
{
    // The first row makes both devices. The second finds them again whatever the case and adds no
    // link. The third has no target, so it is skipped and leaves no device or link behind.
    const ImportedNetwork network = Read(
        "source,target,src_label,label,trgt_label\n"
        "core,edge,ge-0/0/1,10G,eth0\n"
        "EDGE,core,eth0,,ge-0/0/1\n"  // the same cable seen from the other end, another case
        "core,,x,,y\n");
    ASSERT_EQ(network.Devices().size(), 2u);
    EXPECT_EQ(network.Devices()[0].title, "core");
    EXPECT_EQ(network.Devices()[1].title, "edge");
    ASSERT_EQ(network.Links().size(), 1u);
    const ImportedLink& link = network.Links()[0];
    // A link refers to its devices by key, not by title. It keeps the direction of the first row,
    // so ge-0/0/1 stays the end at core although the second row lists it under the target.
    EXPECT_EQ(link.from, network.Devices()[0].key);
    EXPECT_EQ(link.to, network.Devices()[1].key);
    EXPECT_EQ(link.fromEnd, "ge-0/0/1");
    EXPECT_EQ(link.toEnd, "eth0");
    EXPECT_EQ(link.label, "10G");
    EXPECT_EQ(network.Skipped(), 1u);
}

TEST(CsvImport, InventoryCableExportGivesEndNamesAndLabel)
{
    const ImportedNetwork network = Read(
        "id,side_a_device,side_a_name,side_b_device,side_b_name,label,color\n"
        "7,sw1,Gi1/0/1,srv1,eno1,patch 7,blue\n");
    // The expected entry starts with srv1 although the row names sw1 first. What matters is that
    // each device is followed by its own end name, with the label last.
    EXPECT_EQ(ImportedNetworkViews::Links(network),
              (std::set<std::vector<std::string>>{{"srv1", "eno1", "sw1", "Gi1/0/1", "patch 7"}}));
}

TEST(CsvImport, DeviceAndLinkListsReadTogetherShareTheirDevices)
{
    // Both lists are read into the same network. The link list's "core" has to find the "Core"
    // already there, whose title and address stay as the device list gave them; only edge is new.
    TestFolder folder;
    ImportedNetwork network;
    ImportSource devices(folder.Write("devices.csv", "name,ip\nCore,192.0.2.1\n"));
    ReadCsvImport(devices, network);
    ImportSource links(folder.Write("links.csv", "source,target\ncore,edge\n"));
    ReadCsvImport(links, network);
    ASSERT_EQ(network.Devices().size(), 2u);
    EXPECT_EQ(network.Devices()[0].title, "Core");
    EXPECT_EQ(network.Devices()[0].addresses, std::vector<std::string>{"192.0.2.1"});
    EXPECT_EQ(network.Links().size(), 1u);
}

TEST(CsvImport, AHeaderWithoutKnownColumnsIsRefusedWithItsLine)
{
    TestFolder folder;
    const std::string path = folder.Write("list.csv", "\nfoo,bar\n1,2\n");
    ImportSource source(path);
    ImportedNetwork network;
    try {
        ReadCsvImport(source, network);
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "no error";
    } catch (const ImportError& error) {
        EXPECT_EQ(error.what(), path + ": line 2: the header names no device column (name, address, ip, mac) and "
                                       "no link columns (source and target, or side_a_device and side_b_device)");
    }
}

}  // namespace
