// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "network/CNetworkEditorClipboardHandler.h"
#include "network/UniqueName.h"
#include "tests/network/NetworkTestMaps.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Two maps sharing one clipboard, as every open map does. The source holds '0' and '1', linked.
class SharedClipboard : public testing::Test {
protected:
    void SetUp() override
    {
        source.SetClipboardHandler(&clipboard);
        target.SetClipboardHandler(&clipboard);
        zero = AddSymbol(source, 0, 0);
        one = AddSymbol(source, 100, 0);
        zero->SetName("0");
        one->SetName("1");
        // The names above were set by hand, so the generator is moved past them. A copy that drew
        // "0" or "1" as its new name would break the tests that tell copies from originals by
        // name.
        MoveUniqueNamePast("1");
        source.AddLink(std::make_unique<CNetworkLink>("0", "1"));
    }

    // A set folds equal names into one, so a size equal to the number of objects means that no
    // name repeats.
    std::set<CString> NamesOf(const CNetworkEntityContainer& map)
    {
        std::set<CString> names;
        for (int i = 0; CDiagramEntity* entity = map.GetAt(i); ++i)
            names.insert(entity->GetName());
        return names;
    }

    // Declared before the maps, which hold its address: members are destroyed in reverse order, so
    // the clipboard outlives both.
    CNetworkEditorClipboardHandler clipboard;
    CNetworkEntityContainer source;
    CNetworkEntityContainer target;
    CNetworkSymbol* zero = nullptr;
    CNetworkSymbol* one = nullptr;
};

}

TEST_F(SharedClipboard, CopiedPairIsHeldUnderNewNamesWithTheLinkBetweenThem)
{
    zero->Select(true);
    one->Select(true);
    source.CopySelected();

    // Asserted, because the two items are indexed next.
    ASSERT_EQ(clipboard.GetCount(), 2);
    CString first = clipboard.GetItems()[0]->GetName();
    CString second = clipboard.GetItems()[1]->GetName();
    EXPECT_NE(first, "0");
    EXPECT_NE(second, "1");
    EXPECT_NE(first, second);
    // The held link must name the copies, while the link in the source still names the originals.
    EXPECT_THAT(LinkNames(clipboard.GetLinks()), ElementsAre(first + "-" + second));
    EXPECT_THAT(LinkNames(source.GetLinks()), ElementsAre("0-1"));
}

TEST_F(SharedClipboard, PastedPairLandsOffsetAndLinkedToEachOther)
{
    zero->Select(true);
    one->Select(true);
    source.CopySelected();
    target.Paste();

    ASSERT_EQ(target.GetSize(), 2);
    // The symbol at (0, 0) is 32 x 44, and a paste shifts it by 10 both ways: (10, 10) to (42,
    // 54).
    EXPECT_EQ(target.GetAt(0)->GetRect(), CRect(10, 10, 42, 54));
    EXPECT_EQ(target.GetAt(1)->GetRect(), CRect(110, 10, 142, 54));
    EXPECT_TRUE(target.GetAt(0)->IsSelected());
    EXPECT_EQ(target.GetAt(0)->GetContainer(), &target);
    CString a = target.GetAt(0)->GetName();
    CString b = target.GetAt(1)->GetName();
    EXPECT_THAT(LinkNames(target.GetLinks()), ElementsAre(a + "-" + b));
    EXPECT_FALSE(NamesOf(source).count(a) || NamesOf(source).count(b));
}

TEST_F(SharedClipboard, LinkToAnUncopiedSymbolKeepsThatSymbolsName)
{
    zero->Select(true);
    source.CopySelected();
    source.Paste();

    ASSERT_EQ(source.GetSize(), 3);
    CString pasted = source.GetAt(2)->GetName();
    // Only the copied end is renamed. The other end still says "1", which the paste into the same
    // map finds there.
    EXPECT_THAT(LinkNames(source.GetLinks()), ElementsAre("0-1", pasted + "-1"));
}

TEST_F(SharedClipboard, LinksBetweenUnselectedSymbolsAreNotCopied)
{
    // The third symbol is the only one selected and stands at neither end of the link, so the link
    // has no reason to travel.
    AddSymbol(source, 200, 0, true);
    source.CopySelected();
    EXPECT_EQ(clipboard.GetCount(), 1);
    EXPECT_THAT(LinkNames(clipboard.GetLinks()), IsEmpty());
    source.Paste();
    EXPECT_THAT(LinkNames(source.GetLinks()), ElementsAre("0-1"));
}

TEST_F(SharedClipboard, CopyingOneObjectRenamesItAndCarriesNoLinks)
{
    zero->Select(true);
    // Copy takes one object and leaves its links behind, whereas CopySelected with the same symbol
    // selected keeps the link to "1".
    source.Copy(zero);
    ASSERT_EQ(clipboard.GetCount(), 1);
    EXPECT_NE(clipboard.GetItems()[0]->GetName(), "0");
    EXPECT_THAT(LinkNames(clipboard.GetLinks()), IsEmpty());

    source.Paste();
    EXPECT_THAT(LinkNames(source.GetLinks()), ElementsAre("0-1"));
    EXPECT_EQ(NamesOf(source).size(), 3u);
}

TEST_F(SharedClipboard, EveryPasteGivesItsSymbolsFreshNamesAndItsOwnLinks)
{
    zero->Select(true);
    one->Select(true);
    source.CopySelected();
    target.Paste();
    // The second paste must draw new names again. If it reused those held by the clipboard, the
    // set would have two names, not four, and both links would join the same pair.
    target.Paste();

    ASSERT_EQ(target.GetSize(), 4);
    EXPECT_EQ(NamesOf(target).size(), 4u);
    CString names[4];
    for (int i = 0; i < 4; ++i)
        names[i] = target.GetAt(i)->GetName();
    EXPECT_THAT(LinkNames(target.GetLinks()), ElementsAre(names[0] + "-" + names[1], names[2] + "-" + names[3]));
}

TEST_F(SharedClipboard, ContentsOutliveTheMapTheyCameFrom)
{
    auto doomed = std::make_unique<CNetworkEntityContainer>();
    doomed->SetClipboardHandler(&clipboard);
    CNetworkSymbol* a = AddSymbol(*doomed, 0, 0, true);
    CNetworkSymbol* b = AddSymbol(*doomed, 50, 0, true);
    // The number 7 itself needn't survive the paste. What must survive is that both symbols share
    // one group and that it isn't 0, the value of no group.
    a->SetGroup(7);
    b->SetGroup(7);
    doomed->AddLink(std::make_unique<CNetworkLink>(a->GetName(), b->GetName()));
    doomed->CopySelected();
    doomed->RemoveSelected();
    // The map is gone before the paste, so the clipboard must own its copies. That is also why its
    // items may point to no container.
    doomed.reset();

    target.Paste();
    ASSERT_EQ(target.GetSize(), 2);
    EXPECT_EQ(target.GetAt(0)->GetGroup(), target.GetAt(1)->GetGroup());
    EXPECT_NE(target.GetAt(0)->GetGroup(), 0);
    EXPECT_THAT(LinkNames(target.GetLinks()),
                ElementsAre(target.GetAt(0)->GetName() + "-" + target.GetAt(1)->GetName()));
    for (const auto& item : clipboard.GetItems())
        EXPECT_EQ(item->GetContainer(), nullptr);
}

TEST_F(SharedClipboard, CopyingNothingEmptiesTheClipboardAndItsLinks)
{
    zero->Select(true);
    one->Select(true);
    source.CopySelected();
    source.UnselectAll();
    // Copying with an empty selection replaces the earlier pair by nothing and sets the source's
    // paste count back to 0.
    source.CopySelected();
    EXPECT_EQ(source.GetPasteCount(), 0);
    EXPECT_THAT(LinkNames(clipboard.GetLinks()), IsEmpty());
    target.Paste();
    EXPECT_EQ(target.GetSize(), 0);
    EXPECT_EQ(target.GetLinkCount(), 0);
}

TEST_F(SharedClipboard, UndoOfAPasteRemovesItsSymbolsAndLinksTogether)
{
    zero->Select(true);
    one->Select(true);
    source.CopySelected();
    // The state to return to: one Undo takes the pasted symbols and their link away in the same
    // step.
    source.Snapshot();
    source.Paste();
    EXPECT_EQ(source.GetLinkCount(), 2);
    source.Undo();
    EXPECT_EQ(source.GetSize(), 2);
    EXPECT_THAT(LinkNames(source.GetLinks()), ElementsAre("0-1"));
}
