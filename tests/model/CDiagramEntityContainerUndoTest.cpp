// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntityContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "model/UndoMemory.h"
#include "tests/model/ModelTestObjects.h"
#include "tests/model/UndoSteps.h"

namespace {

// Checks the undo stack of a diagram container by changing its contents, undoing, and reading back
// what the container then holds. Titles() joins the object titles in list order, so a single
// string comparison covers which objects exist and how they are ordered. Two helper subclasses
// make hidden steps visible: one counts the snapshots dropped from the old end of the stack, the
// other makes copying fail a chosen number of times. The last test leaves the container out and
// checks the byte counting of UndoMemory, including blocks that are still held once it is gone.
CString Titles(const CDiagramEntityContainer& container)
{
    CString titles;
    for (int i = 0; i < container.GetSize(); ++i)
        titles += container.GetAt(i)->GetTitle();
    return titles;
}

TEST(UndoTest, UndoRestoresObjectsOrderBoundsTitlesSelectionAndPaper)
{
    CDiagramEntityContainer container;
    container.SetPaperSize(CSize(800, 600));
    container.Add(MakeEntity(0, 0, 50, 40, "a"));
    container.Add(MakeEntity(5, 6, 70, 80, "b"));
    container.GetAt(1)->Select(true);
    // The snapshot has to come after the selection and before the first change, because undo
    // returns to exactly this state.
    container.Snapshot();

    // This puts "b" at index 0, so the three GetAt(0) lines that follow change "b" and leave "a"
    // alone. The order after undo shows that the move is reverted too.
    container.MoveToBack(container.GetAt(1));
    container.GetAt(0)->SetBounds(100, 100, 200, 200);
    container.GetAt(0)->SetTitle("changed");
    container.GetAt(0)->Select(false);
    container.Add(MakeEntity(0, 0, 1, 1, "new"));
    container.SetPaperSize(CSize(100, 100));
    // Cleared so that the later IsModified() check can only pass if Undo() itself sets the flag.
    container.SetModified(false);

    container.Undo();
    // The order must be right before going on, since the checks below reach the objects by index.
    ASSERT_EQ(Titles(container), "ab");
    EXPECT_EQ(container.GetAt(1)->GetRect(), CRect(5, 6, 70, 80));
    EXPECT_TRUE(container.GetAt(1)->IsSelected());
    EXPECT_FALSE(container.GetAt(0)->IsSelected());
    // Restored objects must point back at the container that now holds them.
    EXPECT_EQ(container.GetAt(0)->GetContainer(), &container);
    EXPECT_EQ(container.GetPaperSize(), CSize(800, 600));
    EXPECT_TRUE(container.IsModified());
    // Undo takes its snapshot off the stack, so the one pushed above is used up.
    EXPECT_EQ(container.GetUndoCount(), 0);
}

TEST(UndoTest, UndoGivesObjectsTheirGroupsBack)
{
    CDiagramEntityContainer container;
    for (const char* title : {"a", "b", "c"})
        container.Add(MakeEntity(0, 0, 10, 10, title));
    container.GetAt(0)->Select(true);
    container.GetAt(2)->Select(true);
    container.GroupSelected();
    // The number is kept because undo must bring back this same group value, not merely put the
    // two objects in some common group.
    const int group = container.GetAt(0)->GetGroup();
    container.Snapshot();
    // Removes "a" and "c" and leaves only "b", so both group members have to come back from the
    // snapshot.
    container.RemoveSelected();

    container.Undo();
    ASSERT_EQ(Titles(container), "abc");
    EXPECT_EQ(container.GetAt(0)->GetGroup(), group);
    EXPECT_EQ(container.GetAt(1)->GetGroup(), 0);
    EXPECT_EQ(container.GetAt(2)->GetGroup(), group);

    // The group still works as one: selecting one member selects the other.
    container.UnselectAll();
    container.GetAt(0)->Select(true);
    EXPECT_TRUE(container.GetAt(2)->IsSelected());
    EXPECT_FALSE(container.GetAt(1)->IsSelected());
}

TEST(UndoTest, UndoOnAnEmptyStackChangesNothing)
{
    CDiagramEntityContainer container;
    container.Add(MakeEntity(0, 0, 1, 1, "a"));
    container.SetModified(false);
    // With nothing to restore, Undo() must also leave the modified flag alone, whereas a real undo
    // sets it.
    container.Undo();
    EXPECT_EQ(Titles(container), "a");
    EXPECT_FALSE(container.IsModified());
}

TEST(UndoTest, SnapshotsStackAndUndoOneAtATime)
{
    CDiagramEntityContainer container;
    // Each character gives one state whose titles read as that character, with one snapshot of it.
    // The extra Snapshot() below therefore stores "3" a second time and makes four.
    SnapshotSteps(container, "123");
    container.Snapshot();
    EXPECT_EQ(container.GetUndoCount(), 4);
    // A snapshot is pushed even when it equals the one before.
    container.Undo();
    EXPECT_EQ(Titles(container), "3");
    container.Undo();
    EXPECT_EQ(Titles(container), "3");
    container.Undo();
    EXPECT_EQ(Titles(container), "2");
    // Snapshot "1" is still on the stack here. Once it is cleared, the next Undo() finds nothing
    // and the titles stay "2".
    container.ClearUndo();
    EXPECT_EQ(container.GetUndoCount(), 0);
    container.Undo();
    EXPECT_EQ(Titles(container), "2");
}

TEST(UndoTest, SnapshotDoesNotMarkModified)
{
    CDiagramEntityContainer container;
    container.Add(MakeEntity(0, 0, 1, 1, "a"));
    container.SetModified(false);
    container.Snapshot();
    EXPECT_FALSE(container.IsModified());
}

// Counts the snapshots the base drops, as a subclass keeping data beside them would.
class TrackingContainer : public CDiagramEntityContainer {
public:
    int dropped = 0;

protected:
    // The container calls this virtual whenever it gives up its oldest snapshot, both for the
    // limit and for lack of memory. The base call must stay, because it does the actual removal.
    void RemoveOldestUndo() override
    {
        ++dropped;
        CDiagramEntityContainer::RemoveOldestUndo();
    }
};

TEST(UndoLimitTest, LimitDropsTheOldestSnapshot)
{
    TrackingContainer container;
    container.SetUndoLimit(2);
    // The first two snapshots fill the limit. The third finds the stack at 2, drops "1" and is
    // pushed, which leaves "2" and "3" with one drop counted.
    SnapshotSteps(container, "123");
    EXPECT_EQ(container.GetUndoCount(), 2);
    EXPECT_EQ(container.dropped, 1);
    container.Undo();
    EXPECT_EQ(Titles(container), "3");
    container.Undo();
    EXPECT_EQ(Titles(container), "2");
    EXPECT_EQ(container.GetUndoCount(), 0);
}

TEST(UndoLimitTest, NoLimitKeepsEverySnapshot)
{
    CDiagramEntityContainer container;
    SnapshotSteps(container, "12345");
    EXPECT_EQ(container.GetUndoCount(), 5);
}

TEST(UndoLimitTest, LimitBelowTheStackTrimsNothing)
{
    TrackingContainer container;
    SnapshotSteps(container, "12345");
    // Setting the limit does not shorten the stack by itself. At the next snapshot the size is 5,
    // not 2, so nothing is dropped and the stack grows to 6.
    container.SetUndoLimit(2);
    container.Snapshot();
    // Only a stack of exactly the limit is trimmed.
    EXPECT_EQ(container.GetUndoCount(), 6);
    EXPECT_EQ(container.dropped, 0);
}

// Runs out of memory while it is copied, as long as the budget says so.
class GreedyEntity : public CDiagramEntity {
public:
    // The counter belongs to the test and is shared with every clone, so it must outlive the
    // container. The tests declare it first, which makes it be destroyed last.
    explicit GreedyEntity(int* failures) : m_failures(failures) {}
    std::unique_ptr<CDiagramEntity> CloneEntity() const override
    {
        // Each failing attempt uses up one unit, so a budget of 2 means that two copies throw and
        // the third succeeds.
        if (*m_failures > 0) {
            --*m_failures;
            throw std::bad_alloc();
        }
        auto clone = std::make_unique<GreedyEntity>(m_failures);
        // Carries over the base state such as the title, by which the test recognises the restored
        // object.
        clone->CopyFrom(this);
        return clone;
    }

private:
    int* m_failures;
};

TEST(UndoMemoryTest, LackOfMemoryDropsOldestSnapshotsUntilTheNewOneFits)
{
    int failures = 0;
    TrackingContainer container;
    SnapshotSteps(container, "1234");
    container.RemoveAll();
    auto greedy = std::make_unique<GreedyEntity>(&failures);
    greedy->SetTitle("g");
    container.Add(std::move(greedy));

    // Set only now, so the setup runs without failures. Snapshot() fails twice, drops "1" and then
    // "2", and succeeds on the third try: 4 - 2 + 1 = 3 snapshots.
    failures = 2;
    container.Snapshot();
    EXPECT_EQ(container.dropped, 2);
    ASSERT_EQ(container.GetUndoCount(), 3);
    container.Undo();
    EXPECT_EQ(Titles(container), "g");
    container.Undo();
    EXPECT_EQ(Titles(container), "4");
    container.Undo();
    EXPECT_EQ(Titles(container), "3");
}

TEST(UndoMemoryTest, WithoutAnySnapshotLeftTheSnapshotIsGivenUp)
{
    // Far more failures than there are snapshots to drop, so the retries must end because the
    // stack is empty and not because memory came back.
    int failures = 100;
    TrackingContainer container;
    SnapshotSteps(container, "12");
    container.RemoveAll();
    container.Add(std::make_unique<GreedyEntity>(&failures));
    container.Snapshot();
    EXPECT_EQ(container.GetUndoCount(), 0);
    EXPECT_EQ(container.dropped, 2);
    // Three attempts were made: one with two snapshots on the stack, one with a single snapshot
    // left and one with none. The last failure ends the retries without an exception reaching the
    // caller.
    EXPECT_EQ(failures, 97);
}

// Each block counts its bytes and its owners' block until its last holder lets go; blocks may
// outlive the memory that counted them, as an object's undo copy may outlive its diagram.
TEST(UndoMemoryTest, BlocksCountUntilTheirLastHolderLetsGoAndMayOutliveTheMemory)
{
    // Declared outside the inner block so that both pointers are still held when the UndoMemory is
    // destroyed.
    std::shared_ptr<const int> shared;
    std::shared_ptr<int> made;
    {
        UndoMemory memory;
        // The counted size is the number the caller passes, here 100, and not the size of an int.
        shared = memory.Share(std::make_unique<int>(1), 100);
        const std::size_t withShared = memory.Bytes();
        made = memory.Make<int>(300, 2);
        const std::size_t withBoth = memory.Bytes();
        // Both add an owners' block beside their own bytes: the second, 200 bytes larger, adds 200 more.
        EXPECT_EQ(withBoth - withShared, withShared + 200);
        std::shared_ptr<int> second = made;
        // Letting go of one of two holders must not change the count; only the reset of the second
        // one gives the bytes back.
        made.reset();
        EXPECT_EQ(memory.Bytes(), withBoth);
        second.reset();
        EXPECT_EQ(memory.Bytes(), withShared);
        // Replaces the released block with one that is still counted when the memory goes away, so
        // its later release has to work without it.
        made = memory.Make<int>(300, 3);
    }
    EXPECT_EQ(*shared, 1);
    EXPECT_EQ(*made, 3);
}

}  // namespace
