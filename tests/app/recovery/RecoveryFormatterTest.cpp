// SPDX-License-Identifier: GPL-3.0-or-later
// The images the autosave takes are the map file byte for byte, whatever changed between the
// slices that made the records and the step that takes the image: objects moved, retitled,
// deleted in front of the others, added, brought to the front, the paper resized, links added
// or labelled, properties set.
// Too many changes make the short step decline, and the next round of slices makes it good.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/recovery/RecoveryFormatter.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"

namespace {

constexpr auto kAll = std::chrono::hours(1);

void Fill(CNetworkEntityContainer& map, int symbols)
{
    map.SetPaperSize(CSize(800, 600));
    for (int i = 0; i < symbols; ++i) {
        auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_HUB);
        symbol->SetBounds(10 * i, 20, 10 * i + 32, 64);
        symbol->SetTitle("host-" + std::to_string(i));
        if (i % 3 == 0)
            symbol->SetProperty("os", "Debian " + std::to_string(i));
        map.Add(std::move(symbol));
    }
    map.AddLink(std::make_unique<CNetworkLink>(map.GetAt(0)->GetName(), map.GetAt(1)->GetName()));
}

// The image the short step takes is the map file of the map as it is.
void ExpectTheImageIsTheMapFile(RecoveryFormatter& formatter, const CNetworkEntityContainer& map)
{
    std::optional<MapImage> image = formatter.TryTake(map);
    ASSERT_TRUE(image) << "declined";
    EXPECT_EQ(image->Bytes(), FormatMapFile(map));
}

struct Edit {
    const char* name;
    std::function<void(CNetworkEntityContainer&)> apply;
};

void PrintTo(const Edit& edit, std::ostream* out) { *out << edit.name; }

const Edit kEdits[] = {
    {"Nothing", [](CNetworkEntityContainer&) {}},
    {"MoveOne", [](CNetworkEntityContainer& map) { map.GetAt(3)->OffsetBounds(5, 7); }},
    {"RetitleOne", [](CNetworkEntityContainer& map) { map.GetAt(4)->SetTitle("renamed"); }},
    {"DeleteTheFirst", [](CNetworkEntityContainer& map) { map.RemoveAt(0); }},
    {"AddOne", [](CNetworkEntityContainer& map) { map.Add(std::make_unique<CNetworkSymbol>(SYMBOL_SERVER)); }},
    {"BringOneToTheFront", [](CNetworkEntityContainer& map) { map.MoveToFront(map.GetAt(2)); }},
    {"ResizeThePaper", [](CNetworkEntityContainer& map) { map.SetPaperSize(CSize(1024, 768)); }},
    {"AddALink",
     [](CNetworkEntityContainer& map) {
         map.AddLink(std::make_unique<CNetworkLink>(map.GetAt(5)->GetName(), map.GetAt(6)->GetName()));
     }},
    {"LabelALink", [](CNetworkEntityContainer& map) { map.SetLinkLabel(map.GetLinkAt(0), "VLAN 10"); }},
    {"LabelTheEndsOfALink",
     [](CNetworkEntityContainer& map) { map.SetLinkLabels(map.GetLinkAt(0), {"Gi0/1", "", "Gi0/24"}); }},
    {"SetAProperty",
     [](CNetworkEntityContainer& map) {
         static_cast<CNetworkSymbol*>(map.GetAt(7))->SetProperty("address", "192.0.2.7, 2001:db8::7");
     }},
    {"ChangeAPropertyOfTheFirst",
     [](CNetworkEntityContainer& map) { static_cast<CNetworkSymbol*>(map.GetAt(0))->SetProperty("os", "other"); }},
    {"DeleteAll", [](CNetworkEntityContainer& map) { map.RemoveAll(); }},
};

class FormatterEdits : public testing::TestWithParam<Edit> {};

TEST_P(FormatterEdits, AfterTheSlicesTheImageIsTheMapFileAsItIsNow)
{
    CNetworkEntityContainer map;
    Fill(map, 40);
    RecoveryFormatter formatter;
    ASSERT_TRUE(formatter.Advance(map, kAll));
    GetParam().apply(map);
    ExpectTheImageIsTheMapFile(formatter, map);
}

TEST_P(FormatterEdits, BetweenTwoImagesOnlyTheChangeIsNewAndTheSecondImageIsRightToo)
{
    CNetworkEntityContainer map;
    Fill(map, 40);
    RecoveryFormatter formatter;
    const std::string first = formatter.Take(map).Bytes();
    EXPECT_EQ(first, FormatMapFile(map));
    GetParam().apply(map);
    ASSERT_TRUE(formatter.Advance(map, kAll));
    ExpectTheImageIsTheMapFile(formatter, map);
}

INSTANTIATE_TEST_SUITE_P(Edits, FormatterEdits, testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Formatter, AnImageIsTheMapAsItWasWhenTakenNotAsItIsLater)
{
    CNetworkEntityContainer map;
    Fill(map, 5);
    RecoveryFormatter formatter;
    const std::string before = FormatMapFile(map);
    const MapImage image = formatter.Take(map);
    map.GetAt(0)->SetTitle("later");
    map.RemoveAt(1);
    EXPECT_EQ(image.Bytes(), before);
}

TEST(Formatter, TooManyChangesForOneShortStepWaitForTheSlices)
{
    CNetworkEntityContainer map;
    const int symbols = static_cast<int>(RecoveryFormatter::kMostFormattedAtOnce) + 10;
    Fill(map, symbols);
    RecoveryFormatter formatter;
    ASSERT_TRUE(formatter.Advance(map, kAll));
    for (int i = 0; i < symbols; ++i)
        map.GetAt(i)->OffsetBounds(1, 0);
    EXPECT_FALSE(formatter.TryTake(map));
    ASSERT_TRUE(formatter.Advance(map, kAll));
    ExpectTheImageIsTheMapFile(formatter, map);
}

TEST(Formatter, ASliceWithNoTimeStillMakesProgressAndEnds)
{
    CNetworkEntityContainer map;
    Fill(map, 300);
    RecoveryFormatter formatter;
    int slices = 1;
    while (!formatter.Advance(map, std::chrono::nanoseconds(0)))
        ++slices;
    // 64 records between two looks at the clock: 300 objects take five slices.
    EXPECT_EQ(slices, 5);
    ExpectTheImageIsTheMapFile(formatter, map);
}

}
