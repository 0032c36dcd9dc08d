// SPDX-License-Identifier: GPL-3.0-or-later
// The link lists of the undo history: shared between snapshots where the links did not change,
// and always given back exactly as they were, by undo and by redo.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"

namespace {

// Appended, not "s" + text: GCC 12 at -O3 warns falsely (-Wrestrict) on that operator.
CString ChainName(int i)
{
    CString name = "s";
    name += std::to_string(i);
    return name;
}

// Symbols named "s0" to "s3" with the links s0-s1, s1-s2, s2-s3.
void MakeChain(CNetworkEntityContainer& map)
{
    for (int i = 0; i < 4; ++i) {
        auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_HUB);
        symbol->SetName(ChainName(i));
        symbol->SetBounds(100.0 * i, 0, 100.0 * i + 32, 44);
        map.Add(std::move(symbol));
    }
    for (int i = 0; i < 3; ++i)
        map.AddLink(std::make_unique<CNetworkLink>(ChainName(i), ChainName(i + 1)));
}

CString Links(const CNetworkEntityContainer& map)
{
    CString links;
    for (const auto& link : map.GetLinks())
        links += link->m_from + "-" + link->m_to + " ";
    return links;
}

void SelectPair(CNetworkEntityContainer& map, int a, int b)
{
    map.UnselectAll();
    map.GetAt(a)->Select(true);
    map.GetAt(b)->Select(true);
}

struct LinkChange {
    const char* name;
    std::function<void(CNetworkEntityContainer&)> change;
    const char* after;
};

class UndoRedoLinks : public testing::TestWithParam<LinkChange> {};

// The change, then a snapshot and a move that leaves the links alone: the two undos and the two
// redos each give back the links of their moment.
TEST_P(UndoRedoLinks, EveryChangeOfTheLinksComesBackAndGoesAgain)
{
    const LinkChange& c = GetParam();
    CNetworkEntityContainer map;
    MakeChain(map);
    const CString before = "s0-s1 s1-s2 s2-s3 ";
    map.Snapshot();
    c.change(map);
    ASSERT_EQ(Links(map), c.after);
    map.Snapshot();
    map.GetAt(0)->OffsetBounds(1, 1);

    map.Undo();
    EXPECT_EQ(Links(map), c.after);
    map.Undo();
    EXPECT_EQ(Links(map), before);
    map.Redo();
    EXPECT_EQ(Links(map), c.after);
    map.Redo();
    EXPECT_EQ(Links(map), c.after);
    map.Undo();
    map.Undo();
    EXPECT_EQ(Links(map), before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UndoRedoLinks,
    testing::Values(
        LinkChange{"Link", [](CNetworkEntityContainer& map) { SelectPair(map, 0, 3); map.CreateLink(map.GetFirstSelectedSymbol(), map.GetSecondSelectedSymbol()); },
                   "s0-s1 s1-s2 s2-s3 s0-s3 "},
        LinkChange{"BreakLink", [](CNetworkEntityContainer& map) { SelectPair(map, 1, 2); map.DeleteLink(map.FindLink(map.GetFirstSelectedSymbol(), map.GetSecondSelectedSymbol())); },
                   "s0-s1 s2-s3 "},
        LinkChange{"DeleteSymbol", [](CNetworkEntityContainer& map) { map.RemoveAt(1); }, "s2-s3 "},
        LinkChange{"AddLink", [](CNetworkEntityContainer& map) { map.AddLink(std::make_unique<CNetworkLink>("s3", "s0")); },
                   "s0-s1 s1-s2 s2-s3 s3-s0 "},
        LinkChange{"RemoveAllLinks", [](CNetworkEntityContainer& map) { map.RemoveAllLinks(); }, ""}),
    [](const testing::TestParamInfo<LinkChange>& info) { return std::string(info.param.name); });

TEST(UndoRedoLinksSharing, SnapshotsOfUnchangedLinksCostNothingForTheLinks)
{
    CNetworkEntityContainer map;
    MakeChain(map);
    for (int i = 0; i < 1000; ++i)
        map.AddLink(std::make_unique<CNetworkLink>("s0", "far-away-symbol-" + std::to_string(i)));
    map.Snapshot();
    const std::size_t first = map.GetUndoBytes();
    map.GetAt(0)->OffsetBounds(1, 0);
    map.Snapshot();
    // One symbol, its chunk and the two lists of chunks; the 1,003 links stay shared.
    EXPECT_LT(map.GetUndoBytes() - first, 2048);
}

}
