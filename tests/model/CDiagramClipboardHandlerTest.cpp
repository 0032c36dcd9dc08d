// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramClipboardHandler.h"

#include <gtest/gtest.h>

#include "model/CDiagramEntityContainer.h"
#include "tests/model/ModelTestObjects.h"

namespace {

// These tests copy, cut and paste diagram objects through a clipboard handler and check what the
// copies carry. A copy is shifted by 10 in x and y when it is taken, not when it is pasted, and
// the handler keeps it until a later copy or a clear. Copying a single object drops its group,
// while copying a selection keeps the groups and renumbers them on pasting. The fixture joins two
// containers to one handler, so what is copied from one can be pasted into the other.
TEST(ClipboardTest, CopyAndPasteAddsAnOffsetSelectedCopyEachTime)
{
    CDiagramEntityContainer container;
    container.Add(MakeEntity(0, 0, 40, 30, "a"));
    container.GetAt(0)->SetGroup(4);
    container.Copy(container.GetAt(0));
    EXPECT_EQ(container.GetPasteCount(), 1);

    container.Paste();
    container.Paste();
    ASSERT_EQ(container.GetSize(), 3);
    for (int i = 1; i < 3; ++i) {
        const CDiagramEntity* pasted = container.GetAt(i);
        // The original at (0, 0, 40, 30) gives (10, 10, 50, 40) for both pastes. They land on the
        // same place because pasting adds no further offset.
        EXPECT_EQ(pasted->GetRect(), CRect(10, 10, 50, 40));
        EXPECT_TRUE(pasted->IsSelected());
        EXPECT_EQ(pasted->GetGroup(), 0);
        EXPECT_EQ(pasted->GetContainer(), &container);
        EXPECT_EQ(pasted->GetTitle(), "a");
    }
    // The original is unselected although the test never selected it, so only the pasted objects
    // end up selected.
    EXPECT_FALSE(container.GetAt(0)->IsSelected());
    // Pasting leaves the clipboard filled, and it takes no undo snapshot by itself.
    EXPECT_EQ(container.GetPasteCount(), 1);
    EXPECT_EQ(container.GetUndoCount(), 0);
}

TEST(ClipboardTest, TheContainersOwnHandlerServesWhenNoneIsSet)
{
    CDiagramEntityContainer container;
    EXPECT_EQ(container.GetClipboardHandler(), nullptr);
    // Asking for the paste count makes the container fall back on its own handler, which the
    // getter did not report before.
    EXPECT_EQ(container.GetPasteCount(), 0);
    CDiagramClipboardHandler* own = container.GetClipboardHandler();
    ASSERT_NE(own, nullptr);

    CDiagramClipboardHandler shared;
    container.SetClipboardHandler(&shared);
    EXPECT_EQ(container.GetClipboardHandler(), &shared);
    container.SetClipboardHandler(nullptr);
    EXPECT_EQ(container.GetClipboardHandler(), nullptr);
    // Setting null only drops the shared handler. The next clipboard operation brings back the
    // same own handler, not a new one.
    container.ClearPaste();
    EXPECT_EQ(container.GetClipboardHandler(), own);
}

TEST(ClipboardTest, CutCopiesThenDeletes)
{
    CDiagramEntityContainer container;
    container.Add(MakeEntity(0, 0, 10, 10, "a"));
    container.Cut(container.GetAt(0));
    EXPECT_EQ(container.GetSize(), 0);
    EXPECT_EQ(container.GetPasteCount(), 1);
    container.Paste();
    EXPECT_EQ(container.GetAt(0)->GetTitle(), "a");
}

TEST(ClipboardTest, CopyOfAnObjectSmallerThanItsMinimumHasTheMinimum)
{
    CDiagramEntity entity;
    entity.SetBounds(0, 0, 5, 5);
    entity.SetMinimumSize(CSize(20, 20));
    CDiagramClipboardHandler handler;
    handler.Copy(&entity);
    // The size 5 by 5 is raised to the minimum 20 by 20, and the offset then gives (10, 10, 30,
    // 30).
    EXPECT_EQ(handler.GetItems().at(0)->GetRect(), CRect(10, 10, 30, 30));
    // Copying null is ignored and does not clear the earlier copy.
    handler.Copy(nullptr);
    EXPECT_EQ(handler.GetCount(), 1);
}

class CopySelectedTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::pair<const char*, int> objects[] = {{"a", 4}, {"b", 0}, {"c", 4}, {"d", 9}, {"e", 7}};
        for (auto [title, group] : objects) {
            source.Add(MakeEntity(0, 0, 10, 10, title));
            source.GetAt(source.GetSize() - 1)->SetGroup(group);
        }
        // Groups must be set before this, since selecting an object also selects its group: "a"
        // already brings in "c" through group 4. The ungrouped "b" and "e" of group 7 stay out.
        for (int i : {0, 2, 3})
            source.GetAt(i)->Select(true);
        source.SetClipboardHandler(&handler);
        target.SetClipboardHandler(&handler);
    }

    // Declared first, so it is destroyed after the two containers that point to it.
    CDiagramClipboardHandler handler;
    CDiagramEntityContainer source;
    CDiagramEntityContainer target;
};

TEST_F(CopySelectedTest, CopiesTheSelectedObjectsWithTheirGroupsInDrawingOrder)
{
    source.CopySelected();
    ASSERT_EQ(handler.GetCount(), 3);
    const std::vector<std::unique_ptr<CDiagramEntity>>& items = handler.GetItems();
    EXPECT_EQ(items[0]->GetTitle(), "a");
    EXPECT_EQ(items[1]->GetTitle(), "c");
    EXPECT_EQ(items[2]->GetTitle(), "d");
    EXPECT_EQ(items[0]->GetGroup(), 4);
    EXPECT_EQ(items[2]->GetGroup(), 9);
    // Each object of a copied selection gets the same offset as a single copy.
    EXPECT_EQ(items[1]->GetRect(), CRect(10, 10, 20, 20));
    EXPECT_EQ(source.GetSize(), 5);
}

TEST_F(CopySelectedTest, PasteGivesEachCopiedGroupAFreshNumber)
{
    source.CopySelected();
    target.Paste();
    ASSERT_EQ(target.GetSize(), 3);
    // The source's groups 4 and 9 become 1 and 2 here. "a" and "c" stay together because they
    // share a number in the copy.
    EXPECT_EQ(target.GetAt(0)->GetGroup(), 1);
    EXPECT_EQ(target.GetAt(1)->GetGroup(), 1);
    EXPECT_EQ(target.GetAt(2)->GetGroup(), 2);

    source.CopySelected();
    target.Paste();
    // A second paste must not join the groups of the first, so it goes on with 3 and 4.
    EXPECT_EQ(target.GetAt(3)->GetGroup(), 3);
    EXPECT_EQ(target.GetAt(4)->GetGroup(), 3);
    EXPECT_EQ(target.GetAt(5)->GetGroup(), 4);
}

TEST_F(CopySelectedTest, NothingSelectedEmptiesTheClipboard)
{
    // The clipboard is filled first, so that the later copy of an empty selection has something to
    // discard.
    source.CopySelected();
    source.UnselectAll();
    source.CopySelected();
    EXPECT_EQ(handler.GetCount(), 0);
    target.Paste();
    EXPECT_EQ(target.GetSize(), 0);
}

TEST_F(CopySelectedTest, CopiesOutliveTheDiagramTheyCameFrom)
{
    {
        CDiagramEntityContainer temporary(&handler);
        temporary.Add(MakeEntity(0, 0, 10, 10, "gone"));
        temporary.SelectAll();
        // The handler must own real copies, because the originals are deleted at the end of this
        // block, before the paste.
        temporary.CopySelected();
    }
    target.Paste();
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(target.GetAt(0)->GetTitle(), "gone");
    EXPECT_EQ(target.GetAt(0)->GetContainer(), &target);
}

// The copies hold nothing of the closed diagram: pasting one, and giving it a group, reaches no
// container but the one it is pasted into (under the sanitizers, a reach into the closed one fails).
TEST_F(CopySelectedTest, GroupedCopiesOutliveTheDiagramTheyCameFrom)
{
    for (bool single : {false, true}) {
        SCOPED_TRACE(single ? "Copy" : "CopySelected");
        // The fixture's target is shared by both passes, so it is emptied for the size check to
        // hold in the second one.
        target.RemoveAll();
        {
            CDiagramEntityContainer temporary(&handler);
            temporary.Add(MakeEntity(0, 0, 10, 10, "gone"));
            temporary.GetAt(0)->SetGroup(5);
            temporary.SelectAll();
            single ? temporary.Copy(temporary.GetAt(0)) : temporary.CopySelected();
        }
        target.Paste();
        ASSERT_EQ(target.GetSize(), 1);
        EXPECT_EQ(target.GetAt(0)->GetTitle(), "gone");
        EXPECT_EQ(target.GetAt(0)->GetContainer(), &target);
        // A copied selection keeps a group, under a fresh number, even for one object. A single
        // copy has group 0.
        EXPECT_EQ(target.GetAt(0)->GetGroup() != 0, !single);
    }
}

TEST_F(CopySelectedTest, ClearDeletesTheCopies)
{
    source.CopySelected();
    // The handler is shared, so clearing it through one container clears it for both.
    source.ClearPaste();
    EXPECT_EQ(handler.GetCount(), 0);
}

}  // namespace
