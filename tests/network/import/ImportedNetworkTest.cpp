// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "network/import/ImportedNetwork.h"

namespace {

TEST(ImportedNetwork, ALinkReportedFromTheOtherEndFillsInWhatTheFirstLacked)
{
    ImportedNetwork network;
    network.Device("a");
    network.Device("b");
    network.AddLink({"a", "b", "eth0", "", ""});
    // Seen from b, so the ends have to be swapped: swp4 belongs to b and fills the empty toEnd,
    // while eth9 belongs to a and loses to eth0. The label was empty and is taken over.
    network.AddLink({"b", "a", "swp4", "eth9", "10G"});
    ASSERT_EQ(network.Links().size(), 1u);
    const ImportedLink& link = network.Links()[0];
    EXPECT_EQ(link.from, "a");
    EXPECT_EQ(link.fromEnd, "eth0");  // kept: the first report said it
    EXPECT_EQ(link.toEnd, "swp4");
    EXPECT_EQ(link.label, "10G");
}

TEST(ImportedNetwork, DropsALinkOfADeviceToItself)
{
    ImportedNetwork network;
    network.Device("a");
    network.AddLink({"a", "a", "", "", ""});
    EXPECT_TRUE(network.Links().empty());
}

TEST(ImportedNetwork, DevicesKeepTheirPlaceAndPropertiesTheirOrder)
{
    ImportedNetwork network;
    // The reference is held while 1000 more devices are added. Readers may do the same, so storage
    // that moves its elements as it grows would break this.
    ImportedDevice& first = network.Device("a");
    for (int i = 0; i < 1000; ++i)
        network.Device("d" + std::to_string(i));
    first.SetProperty("rack", "1");
    first.SetProperty("os", "Linux");
    // Asking for a known key returns the same device, and setting a known property replaces its
    // value in place: "rack" stays ahead of "os". The title was never set and equals the key.
    network.Device("a").SetProperty("rack", "2");
    EXPECT_EQ(&network.Device("a"), &first);
    EXPECT_EQ(first.title, "a");
    EXPECT_EQ(first.properties, (std::vector<std::pair<std::string, std::string>>{{"rack", "2"}, {"os", "Linux"}}));
}

}  // namespace
