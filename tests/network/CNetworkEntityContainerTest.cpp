// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/network/NetworkTestMaps.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Symbols '0', '1', '2' and the links '0'-'1' and '2'-'0'.
class LinkedMap : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            // The returned pointers are kept so that tests can name a symbol even after its
            // position in the map has shifted.
            symbols[i] = AddSymbol(map, 100.0 * i, 0);
            // Links refer to symbols by name, not by pointer, so these names must match the ends
            // given to the links below.
            symbols[i]->SetName(std::to_string(i));
        }
        map.AddLink(std::make_unique<CNetworkLink>("0", "1"));
        map.AddLink(std::make_unique<CNetworkLink>("2", "0"));
        // The test of the modified flag checks that it is still clear after AddLink, so each test
        // has to start with it cleared.
        map.SetModified(false);
    }

    void SelectOnly(std::initializer_list<int> indexes)
    {
        // Selections would otherwise add up when a test calls this more than once, as the loop
        // over selections does.
        map.UnselectAll();
        for (int i : indexes)
            symbols[i]->Select(true);
    }

    CNetworkEntityContainer map;
    // Indexed by symbol name. An entry must not be used once its symbol has been deleted from the
    // map.
    CNetworkSymbol* symbols[3] = {};
};

}

TEST_F(LinkedMap, DeletingASymbolDeletesExactlyItsLinks)
{
    // Symbol '1' takes '0'-'1' with it and leaves '2'-'0', which goes when '0' is removed next.
    map.RemoveAt(1);
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("2-0"));
    map.Remove(symbols[0]);
    EXPECT_THAT(LinkNames(map.GetLinks()), IsEmpty());
    EXPECT_EQ(map.GetSize(), 1);
}

TEST_F(LinkedMap, EveryWayOfDeletingGoesThroughTheLinks)
{
    // Symbol '0' is an end of both links, so deleting it alone empties the link list.
    SelectOnly({0});
    map.RemoveSelected();
    EXPECT_THAT(LinkNames(map.GetLinks()), IsEmpty());

    // '1' and '2' are still in the map but no longer linked, so Cut needs a new link to take away.
    map.AddLink(std::make_unique<CNetworkLink>("1", "2"));
    map.Cut(symbols[2]);
    EXPECT_THAT(LinkNames(map.GetLinks()), IsEmpty());
    EXPECT_EQ(map.GetSize(), 1);
}

TEST_F(LinkedMap, RemovingNothingKeepsTheLinks)
{
    // Valid indexes are 0 to 2, so these two calls lie just past either end.
    map.RemoveAt(3);
    map.RemoveAt(-1);
    EXPECT_EQ(map.GetLinkCount(), 2);
}

TEST_F(LinkedMap, LinkAndBreakLinkAnswerOnlyForExactlyTwoSelectedSymbols)
{
    for (auto selection : {std::initializer_list<int>{}, {1}, {0, 1, 2}}) {
        SelectOnly(selection);
        EXPECT_FALSE(map.CanLink());
        EXPECT_FALSE(map.CanBreakLink());
        EXPECT_EQ(map.GetFirstSelectedSymbol(), nullptr);
        EXPECT_EQ(map.GetSecondSelectedSymbol(), nullptr);
        EXPECT_EQ(map.GetSelectedLinkFrom(), nullptr);
        EXPECT_EQ(map.GetSelectedLinkTo(), nullptr);
    }

    // Selected as 2 then 1, yet '1' comes first: the order follows the position in the map, not
    // the order of selecting.
    SelectOnly({2, 1});
    EXPECT_EQ(map.GetSelectedSymbolCount(), 2);
    EXPECT_EQ(map.GetFirstSelectedSymbol(), symbols[1]);
    EXPECT_EQ(map.GetSecondSelectedSymbol(), symbols[2]);
    EXPECT_TRUE(map.CanLink());
    EXPECT_FALSE(map.CanBreakLink());
    // Once the pair is linked, CanLink and CanBreakLink swap their answers, and a second
    // CreateLink is refused with the count still at 3.
    EXPECT_TRUE(map.CreateLink(symbols[1], symbols[2]));
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("0-1", "2-0", "1-2"));
    EXPECT_FALSE(map.CanLink());
    EXPECT_TRUE(map.CanBreakLink());
    EXPECT_FALSE(map.CreateLink(symbols[1], symbols[2]));
    EXPECT_EQ(map.GetLinkCount(), 3);
}

TEST_F(LinkedMap, SelectedLinkEndsFollowTheLinksDirection)
{
    // By position '0' comes before '2', but the link was made as '2'-'0', so its start is the
    // second selected symbol.
    SelectOnly({0, 2});
    EXPECT_EQ(map.GetFirstSelectedSymbol(), symbols[0]);
    EXPECT_EQ(map.GetSelectedLinkFrom(), symbols[2]);
    EXPECT_EQ(map.GetSelectedLinkTo(), symbols[0]);
    SelectOnly({0, 1});
    EXPECT_EQ(map.GetSelectedLinkFrom(), symbols[0]);
    EXPECT_EQ(map.GetSelectedLinkTo(), symbols[1]);
}

TEST_F(LinkedMap, OtherObjectsNeverCountAsSymbols)
{
    auto box = std::make_unique<CDiagramEntity>();
    box->Select(true);
    map.Add(std::move(box));
    SelectOnly({0});
    // SelectOnly has just unselected the box along with the rest, and the local pointer was moved
    // from, so the box is reached by its index. Two objects are then selected but only one symbol.
    map.GetAt(3)->Select(true);
    EXPECT_EQ(map.GetSelectedSymbolCount(), 1);
    EXPECT_FALSE(map.CanLink());
}

TEST_F(LinkedMap, FindLinkIgnoresDirectionAndGivesTheEarliestLink)
{
    // Joins the same pair as link 0, the other way round. Both argument orders must still find
    // link 0.
    map.AddLink(std::make_unique<CNetworkLink>("1", "0"));
    EXPECT_EQ(map.FindLink(symbols[0], symbols[1]), map.GetLinkAt(0));
    EXPECT_EQ(map.FindLink(symbols[1], symbols[0]), map.GetLinkAt(0));
    EXPECT_EQ(map.FindLink(symbols[1], symbols[2]), nullptr);
    EXPECT_EQ(map.FindLink(nullptr, symbols[0]), nullptr);
    EXPECT_EQ(map.GetLinkAt(3), nullptr);
    EXPECT_EQ(map.GetLinkAt(-1), nullptr);
}

TEST_F(LinkedMap, LinkChangesMarkTheMapModifiedButReadingLinksDoesNot)
{
    // AddLink leaves the flag alone, unlike CreateLink below, and accepts names that no symbol in
    // the map has.
    map.AddLink(std::make_unique<CNetworkLink>("5", "6"));
    EXPECT_FALSE(map.IsModified());

    SelectOnly({1, 2});
    ASSERT_TRUE(map.CreateLink(symbols[1], symbols[2]));
    EXPECT_TRUE(map.IsModified());

    map.SetModified(false);
    // Has the same names as the link just created but is not held by the map. DeleteLink goes by
    // identity, so nothing is deleted and the flag stays clear.
    CNetworkLink stranger("1", "2");
    map.DeleteLink(&stranger);
    EXPECT_FALSE(map.IsModified());
    map.DeleteLink(map.FindLink(symbols[1], symbols[2]));
    EXPECT_TRUE(map.IsModified());
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("0-1", "2-0", "5-6"));
}

TEST_F(LinkedMap, UndoOfALinkRemovesOnlyThatLink)
{
    SelectOnly({1, 2});
    // Undo goes back to the last snapshot, so it has to be taken before the change.
    map.Snapshot();
    map.CreateLink(symbols[1], symbols[2]);
    map.Undo();
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("0-1", "2-0"));
}

TEST_F(LinkedMap, UndoOfADeletionBringsBackTheSymbolAndEachOfItsLinksOnce)
{
    map.Snapshot();
    map.RemoveAt(0);
    map.Undo();
    EXPECT_EQ(map.GetSize(), 3);
    // Looked up in the map because symbols[0] pointed to the object that RemoveAt deleted.
    EXPECT_EQ(map.GetAt(0)->GetName(), "0");
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("0-1", "2-0"));
    EXPECT_EQ(map.GetUndoCount(), 0);
    // The only snapshot is used up, so this Undo must change nothing, and above all not add the
    // links again.
    map.Undo();
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("0-1", "2-0"));
}

TEST_F(LinkedMap, LinkSnapshotsStayInStepWhenTheOldestAreDropped)
{
    map.SetUndoLimit(2);
    // Three snapshots, each taken after one more link: the first is dropped.
    for (const char* name : {"a", "b", "c"}) {
        map.AddLink(std::make_unique<CNetworkLink>(name, name));
        map.Snapshot();
    }
    EXPECT_EQ(map.GetUndoCount(), 2);
    // Makes the current links differ from both kept snapshots, so each Undo shows which one it
    // restored: first the one with a, b and c, then the one with a and b.
    map.RemoveAllLinks();
    map.Undo();
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("0-1", "2-0", "a-a", "b-b", "c-c"));
    map.Undo();
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("0-1", "2-0", "a-a", "b-b"));
    EXPECT_EQ(map.GetUndoCount(), 0);
    map.Undo();
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("0-1", "2-0", "a-a", "b-b"));
}

TEST_F(LinkedMap, ClearingTheUndoDropsTheLinkSnapshotsToo)
{
    map.Snapshot();
    map.Snapshot();
    map.ClearUndo();
    map.RemoveAllLinks();
    // This snapshot holds no links. If one from before ClearUndo were still around, Undo could
    // bring back '0'-'1' and '2'-'0'.
    map.Snapshot();
    map.AddLink(std::make_unique<CNetworkLink>("x", "y"));
    map.Undo();
    EXPECT_THAT(LinkNames(map.GetLinks()), IsEmpty());
    map.Reset();
    EXPECT_EQ(map.GetUndoCount(), 0);
}

TEST_F(LinkedMap, DuplicateGivesTheCopyAFreshNameAndNoLinks)
{
    map.Duplicate(symbols[0]);
    ASSERT_EQ(map.GetSize(), 4);
    CDiagramEntity* copy = map.GetAt(3);
    for (CNetworkSymbol* symbol : symbols)
        EXPECT_NE(copy->GetName(), symbol->GetName());
    // The original sits at 0,0, so the copy is shifted by 10 both ways and measures 32 by 44.
    EXPECT_EQ(copy->GetRect(), CRect(10, 10, 42, 54));
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("0-1", "2-0"));
    // Deleting a symbol removes links by name, so a copy that was also called "0" would take both
    // links of the original with it.
    map.Remove(copy);
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("0-1", "2-0"));
}
