// SPDX-License-Identifier: GPL-3.0-or-later
// Redo beside undo, and snapshots that share what did not change between them.

#include "model/CDiagramEntityContainer.h"

#include <gtest/gtest.h>

#include "tests/model/ModelTestObjects.h"

namespace {

// A diagram of one object whose title is the state: "s" takes a snapshot and then titles the
// object with the next letter, "u" undoes, "r" redoes.
struct HistoryCase {
    const char* actions;
    // The title after each action.
    const char* titles;
    int undoCount;
    int redoCount;
};

class RedoHistory : public testing::TestWithParam<HistoryCase> {};

TEST_P(RedoHistory, EachActionLeavesTheStateAndBothSidesAsExpected)
{
    const HistoryCase& c = GetParam();
    CDiagramEntityContainer container;
    container.Add(MakeEntity(0, 0, 10, 10, "a"));
    char next = 'b';
    CString titles;
    for (const char* action = c.actions; *action; ++action) {
        switch (*action) {
        case 's':
            container.Snapshot();
            container.GetAt(0)->SetTitle(CString(1, next++));
            break;
        case 'u': container.Undo(); break;
        default: container.Redo();
        }
        titles += container.GetAt(0)->GetTitle();
    }
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(container.GetUndoCount(), c.undoCount);
    EXPECT_EQ(container.GetRedoCount(), c.redoCount);
}

INSTANTIATE_TEST_SUITE_P(Actions, RedoHistory,
                         testing::Values(HistoryCase{"r", "a", 0, 0},          // nothing to redo
                                         HistoryCase{"sur", "bab", 1, 0},      // undo, then its redo
                                         HistoryCase{"ssuu", "bcba", 0, 2},    // all the way back
                                         HistoryCase{"ssuurr", "bcbabc", 2, 0}, // and forward again
                                         HistoryCase{"ssuurrr", "bcbabcc", 2, 0}, // one redo too many
                                         HistoryCase{"ssurur", "bcbcbc", 2, 0}, // back and forth
                                         HistoryCase{"ssuus", "bcbad", 1, 0},  // a new snapshot ends redo
                                         HistoryCase{"ssuusu", "bcbada", 0, 1}, // ... for good
                                         HistoryCase{"suuu", "baaa", 0, 1}));  // undo beyond the start

TEST(Redo, GivesBackObjectsOrderBoundsGroupsSelectionAndPaper)
{
    CDiagramEntityContainer container;
    container.SetPaperSize(CSize(800, 600));
    container.Add(MakeEntity(0, 0, 50, 40, "first"));
    container.Add(MakeEntity(100, 0, 150, 40, "second"));
    container.GetAt(1)->Select(true);
    container.Snapshot();
    container.GetAt(0)->SetGroup(7);
    container.GetAt(1)->SetGroup(7);
    container.MoveToBack(container.GetAt(1));
    container.GetAt(0)->OffsetBounds(5, 5);
    container.SetPaperSize(CSize(900, 700));

    container.Undo();
    container.Redo();
    ASSERT_EQ(container.GetSize(), 2);
    EXPECT_EQ(container.GetAt(0)->SaveToRecord(), "basic:105.000000,5.000000,155.000000,45.000000,second,,7;");
    EXPECT_TRUE(container.GetAt(0)->IsSelected());
    EXPECT_EQ(container.GetAt(1)->SaveToRecord(), "basic:0.000000,0.000000,50.000000,40.000000,first,,7;");
    EXPECT_FALSE(container.GetAt(1)->IsSelected());
    EXPECT_EQ(container.GetPaperSize(), CSize(900, 700));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(container.GetAt(i)->GetContainer(), &container);
}

// As undo does: removing every object and adding each of the state marks the diagram modified
// unless both the diagram and the state are empty.
struct ModifiedCase {
    bool objectsBefore;
    bool objectsAfter;
    bool modified;
};

class RedoModified : public testing::TestWithParam<ModifiedCase> {};

TEST_P(RedoModified, IsSetAsUndoSetsIt)
{
    const ModifiedCase& c = GetParam();
    CDiagramEntityContainer container;
    if (c.objectsAfter)
        container.Add(MakeEntity(0, 0, 1, 1));
    container.Snapshot();
    container.RemoveAll();
    if (c.objectsBefore)
        container.Add(MakeEntity(5, 5, 6, 6));
    container.Undo();
    container.SetModified(false);
    container.Redo();
    EXPECT_EQ(container.IsModified(), c.modified);
    container.SetModified(false);
    container.Undo();
    EXPECT_EQ(container.IsModified(), c.modified);
}

INSTANTIATE_TEST_SUITE_P(States, RedoModified,
                         testing::Values(ModifiedCase{false, false, false}, ModifiedCase{true, false, true},
                                         ModifiedCase{false, true, true}, ModifiedCase{true, true, true}));

TEST(Redo, TheUndoLimitHoldsForBothSidesTogether)
{
    CDiagramEntityContainer container;
    container.SetUndoLimit(2);
    container.Add(MakeEntity(0, 0, 1, 1, "a"));
    for (const char* title : {"b", "c", "d"}) {
        container.Snapshot();
        container.GetAt(0)->SetTitle(title);
    }
    container.Undo();
    container.Undo();
    EXPECT_EQ(container.GetAt(0)->GetTitle(), "b");
    container.Redo();
    container.Redo();
    EXPECT_EQ(container.GetAt(0)->GetTitle(), "d");
    EXPECT_EQ(container.GetUndoCount(), 2);
    EXPECT_EQ(container.GetRedoCount(), 0);
}

TEST(UndoSharing, UndoKeepsTheUnchangedObjectsAndCopiesOnlyTheChangedOne)
{
    CDiagramEntityContainer container;
    for (int i = 0; i < 5; ++i)
        container.Add(MakeEntity(10.0 * i, 0, 10.0 * i + 5, 5));
    std::vector<CDiagramEntity*> before;
    for (int i = 0; i < 5; ++i)
        before.push_back(container.GetAt(i));
    container.Snapshot();
    container.GetAt(2)->OffsetBounds(100, 0);

    container.Undo();
    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(container.GetAt(i), before[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(container.GetAt(2)->GetLeft(), 20.0);
    container.Redo();
    EXPECT_EQ(container.GetAt(2)->GetLeft(), 120.0);
}

// The diagram is 10,000 objects; a full copy would take more than a megabyte.
TEST(UndoSharing, ASnapshotAfterOneChangeCostsOneObjectAndOneChunk)
{
    CDiagramEntityContainer container;
    for (int i = 0; i < 10000; ++i)
        container.Add(MakeEntity(i, 0, i + 5.0, 5, "t"));
    container.Snapshot();
    const std::size_t full = container.GetUndoBytes();
    EXPECT_GT(full, 10000 * sizeof(CDiagramEntity));

    container.GetAt(5000)->SetTitle("changed");
    container.Snapshot();
    const std::size_t step = container.GetUndoBytes() - full;
    // One object, one chunk of 256 shared pointers (4 KiB) and the list of 40 chunks.
    EXPECT_GT(step, 4096 + sizeof(CDiagramEntity));
    EXPECT_LT(step, 8192 + sizeof(CDiagramEntity));

    // The same again without a change costs only the new list of chunks.
    container.Snapshot();
    EXPECT_LT(container.GetUndoBytes() - full - step, 1024);

    // A move keeps the copy: the chunk shares the copies and has shifts of 8 bytes.
    const std::size_t beforeMove = container.GetUndoBytes();
    container.GetAt(7000)->OffsetBounds(1, 0);
    container.Snapshot();
    const std::size_t moved = container.GetUndoBytes() - beforeMove;
    EXPECT_GT(moved, 2048);
    EXPECT_LT(moved, 4096);
}

TEST(UndoSharing, AnEmptiedHistoryHoldsNothing)
{
    CDiagramEntityContainer container;
    container.Add(MakeEntity(0, 0, 1, 1));
    container.Snapshot();
    container.GetAt(0)->OffsetBounds(1, 0);
    container.Undo();
    container.ClearUndo();
    EXPECT_EQ(container.GetUndoBytes(), 0);
}

class ReplacementCounter : public CDiagramEntityContainer {
public:
    int replaced = 0;

protected:
    void OnObjectListReplaced() override { ++replaced; }
};

TEST(UndoSharing, UndoAndRedoEachReportTheReplacedObjectList)
{
    ReplacementCounter container;
    container.Add(MakeEntity(0, 0, 1, 1));
    container.Undo();
    container.Redo();
    EXPECT_EQ(container.replaced, 0) << "nothing to undo or redo replaces nothing";
    container.Snapshot();
    container.Undo();
    EXPECT_EQ(container.replaced, 1);
    container.Redo();
    EXPECT_EQ(container.replaced, 2);
}

}
