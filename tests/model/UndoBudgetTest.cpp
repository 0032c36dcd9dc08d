// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntityContainer.h"

#include <gtest/gtest.h>

#include "tests/model/ModelTestObjects.h"
#include "tests/model/UndoSteps.h"

namespace {

// The titles of the history, newest first, undoing it all.
CString UndoTitles(CDiagramEntityContainer& container)
{
    CString titles;
    while (container.GetUndoCount() > 0) {
        // Undo brings back the newest remaining snapshot, so the title read right after it belongs
        // to that snapshot. GetAt(0) is dereferenced unchecked: each state undone to must hold an
        // object.
        container.Undo();
        titles += container.GetAt(0)->GetTitle();
    }
    return titles;
}

TEST(UndoBudget, TheDefaultIsHalfAGibibyte)
{
    CDiagramEntityContainer container;
    EXPECT_EQ(container.GetUndoBudget(), std::size_t{512} * 1024 * 1024);
}

TEST(UndoBudget, ASnapshotCostsAtLeastItsCopiesAndGrowsWithTheirTexts)
{
    CDiagramEntityContainer container;
    container.Add(MakeEntity(0, 0, 1, 1, "t"));
    container.Snapshot();
    const std::size_t small = container.GetUndoBytes();
    EXPECT_GE(small, sizeof(CDiagramEntity));
    container.Add(MakeEntity(0, 0, 1, 1, CString(1000, 'x')));
    container.Snapshot();
    // The difference leaves the second snapshot's own cost, which must cover two entities and the
    // 1000 characters.
    EXPECT_GE(container.GetUndoBytes() - small, 2 * sizeof(CDiagramEntity) + 1000);
}

TEST(UndoBudget, BeyondTheBudgetTheOldestSnapshotsGoFirst)
{
    CDiagramEntityContainer container;
    SnapshotSteps(container, "a");
    const std::size_t one = container.GetUndoBytes();
    // Room for three snapshots of one object.
    container.SetUndoBudget(3 * one + one / 2);
    // Six snapshots against a budget of 3.5: a, b and c are dropped, while d, e and f stay.
    SnapshotSteps(container, "bcdef");
    EXPECT_EQ(container.GetUndoCount(), 3);
    EXPECT_LE(container.GetUndoBytes(), container.GetUndoBudget());
    // UndoTitles empties the history, so the count and the bytes are checked before it.
    EXPECT_EQ(UndoTitles(container), "fed");
}

TEST(UndoBudget, TheNewestSnapshotStaysEvenWhenItAloneIsOverTheBudget)
{
    CDiagramEntityContainer container;
    // One byte is less than a single entity takes, so each new snapshot pushes out the one before.
    container.SetUndoBudget(1);
    SnapshotSteps(container, "abc");
    EXPECT_EQ(container.GetUndoCount(), 1);
    EXPECT_EQ(UndoTitles(container), "c");
}

TEST(UndoBudget, WorksBesideTheCountLimit)
{
    CDiagramEntityContainer container;
    // The byte budget keeps its default, which four tiny snapshots don't reach, so only the count
    // limit drops a and b.
    container.SetUndoLimit(2);
    SnapshotSteps(container, "abcd");
    EXPECT_EQ(UndoTitles(container), "dc");
}

}
