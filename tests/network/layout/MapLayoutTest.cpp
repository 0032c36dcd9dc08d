// SPDX-License-Identifier: GPL-3.0-or-later
// A layout taken from a network map and put back: what it works on, one undo step, the paper.

#include <gtest/gtest.h>

#include <functional>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkLink.h"
#include "network/layout/Layout.h"
#include "network/layout/MapLayout.h"
#include "tests/network/NetworkTestMaps.h"

namespace {

// Each test builds a small map, takes a MapLayout from it, passes that layout's Input through
// ComputeLayout and hands the result to Apply, which answers Moved, Unchanged or Stale. Rects
// snapshots taken around Apply and Undo show which symbols changed place. Titles are measured as 0
// wide here, so the expected places follow from the 32 x 44 symbols and the gaps alone.
double NoTitle(const CString&) { return 0.0; }

// Keeps the order of AllObjects, so the same index in two snapshots can be compared. Links add no
// entry: four symbols and three links give four rectangles.
std::vector<CRect> Rects(const CNetworkEntityContainer& map)
{
    std::vector<CRect> rects;
    for (const CDiagramEntity* object : map.AllObjects())
        rects.push_back(object->GetRect());
    return rects;
}

void Link(CNetworkEntityContainer& map, const CNetworkSymbol* a, const CNetworkSymbol* b)
{
    map.AddLink(std::make_unique<CNetworkLink>(a->GetName(), b->GetName()));
}

}

TEST(MapLayout, TheSelectionMovesInOneUndoStepAndTheRestStays)
{
    CNetworkEntityContainer map;
    map.SetPaperSize(CSize(100, 100));
    CNetworkSymbol* a = AddSymbol(map, 10, 10, true);
    CNetworkSymbol* b = AddSymbol(map, 10, 10, true);
    CNetworkSymbol* c = AddSymbol(map, 10, 10, true);
    AddSymbol(map, 400, 300);
    Link(map, a, b);
    Link(map, b, c);
    // One end names no symbol in the map; the layout must still come out as for the plain path
    // a-b-c.
    map.AddLink(std::make_unique<CNetworkLink>(a->GetName(), "nobody"));
    // Cleared after the set-up, so that the flag checked below can come from Apply alone.
    map.SetModified(false);
    const std::vector<CRect> before = Rects(map);

    const MapLayout layout(map, false, NoTitle);
    ASSERT_TRUE(layout.CanMove());
    // b is the root, a and c under it, the block where the pile stood.
    ASSERT_EQ(layout.Apply(map, ComputeLayout(layout.Input(), LayoutKind::Tiered)), MapLayout::Applied::Moved);
    // The path's places (0, 92), (28, 0) and (56, 92), shifted by the pile's corner (10, 10).
    EXPECT_EQ(Rects(map), (std::vector<CRect>{{10, 102, 42, 146}, {38, 10, 70, 54}, {66, 102, 98, 146}, before[3]}));
    EXPECT_TRUE(map.IsModified());
    // The unselected symbol reaches 432 across and 344 down, so it sets the paper size although it
    // did not move.
    EXPECT_EQ(map.GetPaperSize(), CSize(432 + 20, 344 + 20));
    EXPECT_EQ(map.GetUndoCount(), 1);

    map.Undo();
    EXPECT_EQ(Rects(map), before);
    EXPECT_EQ(map.GetPaperSize(), CSize(100, 100));
}

TEST(MapLayout, OneSelectedSymbolOrAnEmptyMapChangesNothing)
{
    CNetworkEntityContainer map;
    EXPECT_FALSE(MapLayout(map, false, NoTitle).CanMove());
    AddSymbol(map, 0, 0, true);
    AddSymbol(map, 0, 0);
    map.SetModified(false);
    const MapLayout layout(map, false, NoTitle);
    EXPECT_FALSE(layout.CanMove());
    // The lone free symbol has nothing to be arranged with, so Apply reports Unchanged and leaves
    // neither an undo step nor a modified mark.
    EXPECT_EQ(layout.Apply(map, ComputeLayout(layout.Input(), LayoutKind::Grid)), MapLayout::Applied::Unchanged);
    EXPECT_FALSE(map.IsModified());
    EXPECT_EQ(map.GetUndoCount(), 0);
}

TEST(MapLayout, AResultForAMapThatChangedSinceIsRefused)
{
    // The last change keeps the number of symbols and shifts one by a single pixel, so comparing
    // counts would not be enough to notice it.
    const std::function<void(CNetworkEntityContainer&)> changes[] = {
        [](CNetworkEntityContainer& map) { AddSymbol(map, 0, 0); },
        [](CNetworkEntityContainer& map) { map.RemoveAt(0); },
        [](CNetworkEntityContainer& map) { map.GetAt(1)->OffsetBounds(1, 0); },
    };
    for (const auto& change : changes) {
        CNetworkEntityContainer map;
        AddSymbol(map, 0, 0);
        AddSymbol(map, 0, 0);
        const MapLayout layout(map, false, NoTitle);
        const LayoutResult result = ComputeLayout(layout.Input(), LayoutKind::Grid);
        change(map);
        // Taken after the change, so the comparison shows that a refused result leaves that change
        // alone.
        const std::vector<CRect> before = Rects(map);
        EXPECT_EQ(layout.Apply(map, result), MapLayout::Applied::Stale);
        EXPECT_EQ(Rects(map), before);
        EXPECT_EQ(map.GetUndoCount(), 0);
    }
}

TEST(MapLayout, OnlyNewSymbolsAreThoseNothingHasPlaced)
{
    CNetworkEntityContainer map;
    CNetworkSymbol* placed = AddSymbol(map, 100, 100);
    CNetworkSymbol* fresh = AddSymbol(map, 0, 0);
    CNetworkSymbol* other = AddSymbol(map, 0, 0);
    Link(map, fresh, placed);
    fresh->SetPlaced(false);
    other->SetPlaced(false);
    const MapLayout layout(map, true, NoTitle);
    ASSERT_EQ(layout.Apply(map, ComputeLayout(layout.Input(), LayoutKind::Tiered)), MapLayout::Applied::Moved);
    EXPECT_EQ(placed->GetRect(), CRect(100, 100, 132, 144));
    // Under what it links to; the lone one where it was.
    EXPECT_EQ(fresh->GetRect(), CRect(100, 192, 132, 236));
    // Apply marks as placed what it moved; the symbol that stayed where it was is still new to the
    // next run.
    EXPECT_TRUE(fresh->IsPlaced());
    EXPECT_FALSE(other->IsPlaced());

    // Undo gives the flag back with the place.
    map.Undo();
    EXPECT_FALSE(dynamic_cast<CNetworkSymbol*>(map.GetAt(1))->IsPlaced());
}
