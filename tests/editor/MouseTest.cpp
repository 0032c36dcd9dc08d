// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "tests/editor/CanvasFixture.h"
#include "tests/editor/DialogRecordingEntity.h"

namespace {

// A pattern with a minimum size, as the device symbols have.
std::unique_ptr<CDiagramEntity> Pattern(CSize minimum = CSize(1, 1))
{
    auto pattern = std::make_unique<CDiagramEntity>();
    pattern->SetMinimumSize(minimum);
    return pattern;
}

using MouseTest = CanvasTest;

// An object whose storage goes to the next object made as soon as it is deleted, as the heap
// hands out a freed block again (even under a sanitizer): so that a test shows whether anything
// takes a new object for the deleted one that had its address. The blocks are static storage.
class RecycledEntity : public CDiagramEntity {
public:
    static void* operator new(std::size_t size)
    {
        std::vector<void*>& free = TheBlocks().free;
        // An object larger than a block, or a 65th one alive at once, fails here with an exception
        // instead of running over its storage.
        if (size > sizeof(Block) || free.empty())
            throw std::bad_alloc();
        void* block = free.back();
        free.pop_back();
        return block;
    }
    // The freed block goes to the end of the list, where operator new takes the next one from, so
    // the very next object gets this address. Deleting through a base pointer arrives here because
    // the destructor's dynamic type picks the operator.
    static void operator delete(void* block) { TheBlocks().free.push_back(block); }

    std::unique_ptr<CDiagramEntity> CloneEntity() const override
    {
        // The clone has to be of this class as well. A plain entity would come from the normal
        // heap and leave the recycled address unused.
        auto clone = std::make_unique<RecycledEntity>();
        clone->CopyFrom(this);
        return clone;
    }

private:
    // Aligned for any ordinary type, so an object can be built at the start of a block without
    // further adjustment.
    struct alignas(std::max_align_t) Block {
        unsigned char bytes[1024];
    };
    // Freed last, handed out first.
    struct Blocks {
        Blocks()
        {
            // Room for all 64 pointers is reserved at once. The list cannot hold more than that,
            // so giving a block back does not allocate memory.
            free.reserve(storage.size());
            for (Block& block : storage)
                free.push_back(&block);
        }
        std::array<Block, 64> storage;
        // Points into storage beside it, so a copied Blocks would hand out the blocks of the one
        // it was copied from.
        std::vector<void*> free;
    };
    static Blocks& TheBlocks()
    {
        // Built at the first allocation and shared by all objects of this class until the program
        // ends. There is no lock, so they have to be made and deleted on one thread.
        static Blocks blocks;
        return blocks;
    }
};

// The edges of every object, in drawing order.
std::vector<std::vector<double>> AllBounds(const CDiagramEntityContainer& container)
{
    std::vector<std::vector<double>> bounds;
    // The loop has no count: it ends when GetAt gives null for the index after the last object.
    for (int i = 0; const CDiagramEntity* object = container.GetAt(i); ++i)
        bounds.push_back({object->GetLeft(), object->GetTop(), object->GetRight(), object->GetBottom()});
    return bounds;
}

}  // namespace

// A drop is the start of a resize: the press adds the object, selects it and takes hold of its
// bottom-right corner, so the same drag sets its size. Undo therefore needs a single step for
// both.
TEST_F(MouseTest, DropAndSizeANewObject)
{
    editor.BeginPlacing(Pattern(CSize(32, 44)));
    host->LButtonDown(100, 100);
    ASSERT_EQ(container.GetSize(), 1);
    CDiagramEntity* placed = container.GetAt(0);
    // 100 + 32 = 132 and 100 + 44 = 144.
    EXPECT_TRUE(HasBounds(placed, 100, 100, 132, 144)) << "the minimum size widens the one-point rectangle";
    EXPECT_TRUE(placed->IsSelected());
    EXPECT_EQ(container.GetUndoCount(), 1);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_RESIZING);
    EXPECT_TRUE(host->HasCapture());
    EXPECT_TRUE(host->HasFocus());

    // The dragged corner goes to the pointer itself, since 80 by 60 is above the minimum of 32 by
    // 44.
    host->MouseMove(180, 160);
    EXPECT_TRUE(HasBounds(placed, 100, 100, 180, 160));
    host->LButtonUp(180, 160);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
    EXPECT_FALSE(host->HasCapture());
    EXPECT_TRUE(container.IsModified());
    EXPECT_NE(editor.GetPlacingEntity(), nullptr) << "the pattern waits for the next placing";

    // Placing has ended: the next click starts a selection rectangle.
    host->LButtonDown(300, 250);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_RUBBERBAND);
    EXPECT_EQ(container.GetSize(), 1);
}

TEST_F(MouseTest, ReleasingAtOnceLeavesTheMinimumSize)
{
    editor.BeginPlacing(Pattern(CSize(32, 44)));
    host->LButtonDown(101, 99);
    // The button comes up on the top-left corner, which would make the object empty. The minimum
    // size keeps it at 101 + 32 = 133 and 99 + 44 = 143.
    host->LButtonUp(101, 99);
    ASSERT_EQ(container.GetSize(), 1);
    EXPECT_TRUE(HasBounds(container.GetAt(0), 101, 99, 133, 143));
}

TEST_F(MouseTest, SnappingPutsTheDroppedCornerOnTheGrid)
{
    editor.SetSnapToGrid(true);
    editor.BeginPlacing(Pattern(CSize(32, 44)));
    host->LButtonDown(101, 99);
    ASSERT_EQ(container.GetSize(), 1);
    // The corner snaps to the nearest multiples of 8, 101 to 104 and 99 to 96, and the pattern's
    // size is added to that unsnapped, which leaves the bottom at 140.
    EXPECT_TRUE(HasBounds(container.GetAt(0), 104, 96, 136, 140));
    // The button up snaps the edges the bottom-right handle drags.
    host->LButtonUp(101, 99);
    // 136 is already on the grid, while 140 lies halfway between 136 and 144 and goes up.
    EXPECT_TRUE(HasBounds(container.GetAt(0), 104, 96, 136, 144));
}

// With this setting the button up goes back to the placing mode instead of to no mode, so each
// further click drops another copy of the pattern.
TEST_F(MouseTest, KeepPlacingWaitsForTheNextClick)
{
    editor.SetKeepPlacing(true);
    editor.BeginPlacing(Pattern());
    host->LButtonDown(10, 10);
    host->LButtonUp(20, 20);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_PLACING);
    host->LButtonDown(50, 50);
    host->LButtonUp(60, 60);
    EXPECT_EQ(container.GetSize(), 2);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_PLACING);
    EXPECT_FALSE(container.GetAt(0)->IsSelected()) << "each drop selects only the new object";

    // The right button ends placing even so.
    host->RButtonDown(200, 200);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
    host->LButtonDown(200, 200);
    host->LButtonUp(200, 200);
    EXPECT_EQ(container.GetSize(), 2);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
}

TEST_F(MouseTest, DropOutsideTheRestraintAddsNothingAndEndsPlacing)
{
    container.SetPaperSize(CSize(200, 150));
    editor.SetRestraints(RESTRAINT_PAPER);
    editor.BeginPlacing(Pattern());
    // The paper ends at 200, so this press is refused before a snapshot is taken or an object is
    // made.
    host->LButtonDown(250, 100);
    EXPECT_EQ(container.GetSize(), 0);
    EXPECT_EQ(container.GetUndoCount(), 0);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
    host->LButtonUp(250, 100);
    // This point is on the paper, so nothing being added shows that the refused drop has ended
    // placing. A new drop needs BeginPlacing again.
    host->LButtonDown(100, 100);
    EXPECT_EQ(container.GetSize(), 0);

    // A drop on the paper's edge is inside.
    editor.BeginPlacing(Pattern());
    host->LButtonDown(200, 150);
    EXPECT_EQ(container.GetSize(), 1);
}

TEST_F(MouseTest, WhilePlacingAClickOnASelectedObjectMovesTheSelection)
{
    CDiagramEntity* first = AddObject(50, 50, 100, 100, true);
    AddObject(150, 50, 200, 100, true);
    editor.BeginPlacing(Pattern());
    // The press hits a selected object, which takes precedence over dropping the pattern: the
    // selection is dragged and the count stays at 2.
    host->LButtonDown(60, 60);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_MOVING);
    host->MouseMove(70, 60);
    host->LButtonUp(70, 60);
    EXPECT_EQ(container.GetSize(), 2);
    EXPECT_TRUE(HasBounds(first, 60, 50, 110, 100));
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE) << "placing ends at the button up";
}

TEST_F(MouseTest, ClickAndDragOneObject)
{
    CDiagramEntity* object = AddObject(50, 50, 100, 100);
    container.SetModified(false);
    host->LButtonDown(60, 60);
    EXPECT_TRUE(object->IsSelected());
    EXPECT_EQ(editor.GetInteractionMode(), MODE_MOVING);
    EXPECT_EQ(system.CurrentCursor(), IDC_SIZEALL);
    // The snapshot is taken at the press, before the first move, so that undo brings back the
    // position from before the drag.
    EXPECT_EQ(container.GetUndoCount(), 1);
    host->MouseMove(80, 70);
    // The pointer went 20 right and 10 down, and the object follows by the same amount.
    EXPECT_TRUE(HasBounds(object, 70, 60, 120, 110));
    EXPECT_FALSE(container.IsModified()) << "modified at the button up";
    host->LButtonUp(80, 70);
    EXPECT_TRUE(container.IsModified());
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
}

TEST_F(MouseTest, DraggingFollowsZoomAndScroll)
{
    CDiagramEntity* object = AddObject(100, 100, 150, 150);
    editor.SetZoom(2.0);
    // 100 units at zoom 2 are 200 pixels, less the 100 scrolled across.
    editor.SetHScroll(100);
    // The object's top-left lies at window (100, 200); grab it 10 pixels in.
    host->LButtonDown(110, 210);
    ASSERT_EQ(editor.GetInteractionMode(), MODE_MOVING);
    host->MouseMove(130, 230);
    // A drag of 20 pixels is 10 units at zoom 2, so the left edge goes from 100 to 110.
    EXPECT_TRUE(HasBounds(object, 110, 110, 160, 160));
}

TEST_F(MouseTest, ClickWithoutMovingTruncatesTheEdges)
{
    CDiagramEntity* object = AddObject(50.7, 50.2, 100.9, 100.6);
    container.SetModified(false);
    host->LButtonDown(60, 60);
    host->LButtonUp(60, 60);
    // The button up cuts the fractions off instead of rounding, so 50.7 becomes 50 and 100.9
    // becomes 100. Even a plain click on such an object therefore changes it, and counts as a
    // modification.
    EXPECT_TRUE(HasBounds(object, 50, 50, 100, 100));
    EXPECT_EQ(container.GetUndoCount(), 1);
    EXPECT_TRUE(container.IsModified());
}

TEST_F(MouseTest, DragSeveralSelectedObjectsTogether)
{
    CDiagramEntity* first = AddObject(50, 50, 100, 100, true);
    CDiagramEntity* second = AddObject(150, 80, 200, 130, true);
    CDiagramEntity* other = AddObject(250, 80, 300, 130);
    // The press hits an object that is already selected, so the selection stays as it is and all
    // of it moves by the same 10 and 20.
    host->LButtonDown(160, 90);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_MOVING);
    EXPECT_EQ(container.GetUndoCount(), 1);
    host->MouseMove(170, 110);
    EXPECT_TRUE(HasBounds(first, 60, 70, 110, 120));
    EXPECT_TRUE(HasBounds(second, 160, 100, 210, 150));
    EXPECT_TRUE(HasBounds(other, 250, 80, 300, 130));
    host->LButtonUp(170, 110);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
}

TEST_F(MouseTest, ClickOnAnUnselectedObjectReplacesTheSelectionWithItsGroup)
{
    CDiagramEntity* selected = AddObject(10, 10, 40, 40, true);
    CDiagramEntity* member = AddObject(100, 100, 150, 150);
    CDiagramEntity* partner = AddObject(200, 100, 250, 150);
    // Both objects get the same group number, so a press on one selects the other too, while the
    // object selected before is dropped from the selection.
    member->SetGroup(7);
    partner->SetGroup(7);
    host->LButtonDown(120, 120);
    EXPECT_FALSE(selected->IsSelected());
    EXPECT_TRUE(member->IsSelected());
    EXPECT_TRUE(partner->IsSelected());
    host->MouseMove(130, 120);
    EXPECT_TRUE(HasBounds(partner, 210, 100, 260, 150)) << "the group moves with the grabbed object";
}

TEST_F(MouseTest, CtrlClickInvertsTheSelectionWithoutDragging)
{
    CDiagramEntity* first = AddObject(50, 50, 100, 100, true);
    CDiagramEntity* second = AddObject(150, 50, 200, 100);
    // With Ctrl the press only flips the selection of the object under it. No mode is entered and
    // no snapshot taken, so the move that follows has nothing to drag.
    host->LButtonDown(160, 60, MK_LBUTTON | MK_CONTROL);
    EXPECT_TRUE(first->IsSelected());
    EXPECT_TRUE(second->IsSelected());
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
    EXPECT_EQ(container.GetUndoCount(), 0);
    host->MouseMove(180, 80);
    host->LButtonUp(180, 80);
    EXPECT_TRUE(HasBounds(second, 150, 50, 200, 100));

    // The second Ctrl+click takes the object out again; the first one stays selected, as it was
    // not clicked.
    host->LButtonDown(160, 60, MK_LBUTTON | MK_CONTROL);
    EXPECT_FALSE(second->IsSelected());
    EXPECT_TRUE(first->IsSelected());
    host->LButtonUp(160, 60);
}

TEST_F(MouseTest, CtrlClickOnEmptyPaperKeepsTheSelection)
{
    CDiagramEntity* object = AddObject(50, 50, 100, 100, true);
    host->LButtonDown(300, 200, MK_LBUTTON | MK_CONTROL);
    EXPECT_TRUE(object->IsSelected());
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
}

TEST_F(MouseTest, CtrlClickOnTheOnlySelectedObjectStartsASelectionRectangle)
{
    CDiagramEntity* object = AddObject(50, 50, 100, 100, true);
    // The click removes the last selected object. With nothing left selected the press goes on as
    // one on empty paper, unlike a Ctrl+click that leaves other objects selected.
    host->LButtonDown(60, 60, MK_LBUTTON | MK_CONTROL);
    EXPECT_FALSE(object->IsSelected());
    EXPECT_EQ(editor.GetInteractionMode(), MODE_RUBBERBAND);
}

TEST_F(MouseTest, ZeroSizeRubberBandSelectsWhatTouchesTheSquareAroundTheClick)
{
    CDiagramEntity* object = AddObject(50, 50, 100, 100);
    AddObject(110, 50, 150, 100);
    // The press is right on the object's right edge at 100, which does not grab the object but
    // starts a selection rectangle.
    host->LButtonDown(100, 60);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_RUBBERBAND);
    host->LButtonUp(100, 60);
    EXPECT_TRUE(object->IsSelected());
    // The square around the click reaches the edge at 100 but not the second object, which starts
    // 10 units further right.
    EXPECT_EQ(editor.GetSelectCount(), 1);
    EXPECT_EQ(container.GetUndoCount(), 0);
    EXPECT_TRUE(host->ClientDCLog().Empty()) << "no rectangle drawn without a move";
}

// The band is drawn straight onto the window with DrawFocusRect, which inverts pixels, so drawing
// the same rectangle again erases it. The first move draws once; a later move first repeats the
// old rectangle and then draws the new one.
TEST_F(MouseTest, RubberBandIsDrawnTwicePerMoveAndSelectsWhatItOverlaps)
{
    CDiagramEntity* partly = AddObject(50, 50, 100, 100);
    CDiagramEntity* outside = AddObject(200, 200, 250, 250);
    container.SetModified(false);
    host->LButtonDown(150, 150);
    const int paints = host->PaintCount();
    host->MouseMove(60, 60);
    host->MouseMove(70, 70);
    EXPECT_EQ(host->PaintCount(), paints) << "the band never repaints the window";
    std::vector<std::vector<int>> frames;
    for (const RecordedCall& call : host->ClientDCLog().CallsOf("DrawFocusRect"))
        frames.push_back(call.args);
    EXPECT_EQ(frames, (std::vector<std::vector<int>>{{60, 60, 150, 150}, {60, 60, 150, 150}, {70, 70, 150, 150}}));
    // Each device context fetched for drawing the band has to be released again.
    EXPECT_EQ(host->OpenClientDCs(), 0);
    host->LButtonUp(70, 70);
    // The final band from (70, 70) to (150, 150) covers part of the object, and that is enough to
    // select it.
    EXPECT_TRUE(partly->IsSelected());
    EXPECT_FALSE(outside->IsSelected());
    EXPECT_FALSE(container.IsModified());
}

TEST_F(MouseTest, RubberBandStartStaysOnItsPaperPointWhileAutoScrolling)
{
    host->LButtonDown(300, 200);
    host->MouseMove(390, 200);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 10);
    const auto frames = host->ClientDCLog().CallsOf("DrawFocusRect");
    ASSERT_EQ(frames.size(), 1u);
    // The window scrolled by 10, so the start point, fixed to the paper, is now at 300 - 10 = 290
    // in the window.
    EXPECT_EQ(frames[0].args, (std::vector<int>{290, 200, 390, 200}));
}

TEST_F(MouseTest, EachHandleResizesWithinTheSizeLimits)
{
    struct Case {
        const char* handle;
        CPoint press, to;
        double expected[4];
    };
    // Object (100, 100, 200, 200), minimum 20 x 30, maximum 150 x 120.
    const Case cases[] = {
        {"top left", {100, 100}, {50, 50}, {50, 80, 200, 200}},
        {"top left to minimum", {100, 100}, {190, 195}, {180, 170, 200, 200}},
        {"top middle", {150, 100}, {150, 20}, {100, 80, 200, 200}},
        {"top right", {200, 100}, {400, 190}, {100, 170, 250, 200}},
        {"bottom left", {100, 200}, {190, 500}, {180, 100, 200, 220}},
        {"bottom middle", {150, 200}, {150, 110}, {100, 100, 200, 130}},
        {"bottom right", {200, 200}, {240, 210}, {100, 100, 240, 210}},
        {"bottom right to maximum", {200, 200}, {260, 250}, {100, 100, 250, 220}},
        {"left middle", {100, 150}, {0, 150}, {50, 100, 200, 200}},
        {"right middle", {200, 150}, {110, 150}, {100, 100, 120, 200}},
    };
    for (const Case& c : cases) {
        container.RemoveAll();
        // Targets such as (400, 190) lie outside the window and scroll it. Without going back to
        // 0, the next press would miss its handle.
        editor.SetHScroll(0);
        editor.SetVScroll(0);
        CDiagramEntity* object = AddObject(100, 100, 200, 200, true);
        object->SetSizeConstraints(CSize(20, 30), CSize(150, 120));
        host->LButtonDown(c.press.x, c.press.y);
        EXPECT_EQ(editor.GetInteractionMode(), MODE_RESIZING) << c.handle;
        host->MouseMove(c.to.x, c.to.y);
        EXPECT_TRUE(HasBounds(object, c.expected[0], c.expected[1], c.expected[2], c.expected[3])) << c.handle;
        host->LButtonUp(c.to.x, c.to.y);
    }
}

TEST_F(MouseTest, WithoutAMinimumARectangleMayTurnOver)
{
    CDiagramEntity* object = AddObject(100, 100, 200, 200, true);
    // With -1 for both limits no size is enforced, not even a positive one.
    object->SetSizeConstraints(CSize(-1, -1), CSize(-1, -1));
    host->LButtonDown(100, 100);
    host->MouseMove(250, 260);
    // The left edge ends at 250, beyond the right edge at 200. The edges are not swapped, so code
    // that reads such bounds can meet a negative width.
    EXPECT_TRUE(HasBounds(object, 250, 260, 200, 200));
}

TEST_F(MouseTest, ResizingSetsModifiedAtTheButtonUpAndSnapsTheDraggedEdges)
{
    CDiagramEntity* object = AddObject(96, 96, 200, 200, true);
    editor.SetSnapToGrid(true);
    container.SetModified(false);
    host->LButtonDown(200, 200);
    host->MouseMove(229, 250);
    // The dragged corner snaps to the nearest grid lines, 229 to 232 and 250 to 248. The other two
    // edges are not touched.
    EXPECT_TRUE(HasBounds(object, 96, 96, 232, 248));
    EXPECT_FALSE(container.IsModified());
    host->LButtonUp(229, 250);
    EXPECT_TRUE(container.IsModified());
    EXPECT_TRUE(HasBounds(object, 96, 96, 232, 248));
}

TEST_F(MouseTest, ObjectsStayOnThePaper)
{
    editor.SetRestraints(RESTRAINT_PAPER);
    CDiagramEntity* object = AddObject(50, 50, 100, 100);
    host->LButtonDown(60, 60);
    host->MouseMove(5, 80);
    // The move by -55 would put the left edge at -5. The position is corrected as a whole, not the
    // edge alone, so the width stays 50, and the 20 downwards still apply.
    EXPECT_TRUE(HasBounds(object, 0, 70, 50, 120)) << "stops at the edge, keeps its size, follows along it";
    host->LButtonUp(5, 80);

    CDiagramEntity* second = AddObject(150, 50, 200, 100, true);
    object->Select(true);
    host->LButtonDown(160, 60);
    host->MouseMove(100, 20);
    // The first object already stands at 0, so the -60 across is refused for both, although the
    // second has room. The -40 upwards fits both: 70 to 30 and 50 to 10.
    EXPECT_TRUE(HasBounds(object, 0, 30, 50, 80)) << "the group stops as a whole";
    EXPECT_TRUE(HasBounds(second, 150, 10, 200, 60));
    host->LButtonUp(100, 20);
}

TEST_F(MouseTest, ResizingStaysOnThePaper)
{
    container.SetPaperSize(CSize(300, 250));
    editor.SetRestraints(RESTRAINT_PAPER);
    CDiagramEntity* object = AddObject(100, 100, 200, 200, true);
    host->LButtonDown(200, 200);
    // Unlike in a move, the dragged edges stop here one by one at the paper's edges, 300 and 250,
    // while the top-left corner stays.
    host->MouseMove(350, 270);
    EXPECT_TRUE(HasBounds(object, 100, 100, 300, 250));
}

TEST_F(MouseTest, MovingSnapsOnlyTheGrabbedObject)
{
    editor.SetSnapToGrid(true);
    CDiagramEntity* object = AddObject(16, 16, 48, 48);
    host->LButtonDown(20, 20);
    host->MouseMove(31, 33);
    // The pointer moved by 11 and 13, which gives 27 and 29; these snap to 24 and 32. The size
    // stays 32.
    EXPECT_TRUE(HasBounds(object, 24, 32, 56, 64));
    host->LButtonUp(31, 33);
    EXPECT_TRUE(HasBounds(object, 24, 32, 56, 64));

    // The first object is still selected from the drag before, so adding this one selected makes
    // the next drag a group move.
    CDiagramEntity* offGrid = AddObject(101, 101, 131, 131, true);
    host->LButtonDown(30, 40);  // the grid-aligned object anchors the group move
    host->MouseMove(38, 40);
    EXPECT_TRUE(HasBounds(object, 32, 32, 64, 64));
    EXPECT_TRUE(HasBounds(offGrid, 109, 101, 139, 131)) << "the others keep their distance to the anchor";
    host->LButtonUp(38, 40);
    // Here the top-left corner is snapped, 109 to 112 and 101 to 104, and the size of 30 kept. The
    // right edge thus ends at 142, off the grid.
    EXPECT_TRUE(HasBounds(offGrid, 112, 104, 142, 134)) << "the button up snaps every moved object";
}

TEST_F(MouseTest, DraggingOutsideTheWindowScrollsOnlyWhileThePointerMoves)
{
    CDiagramEntity* object = AddObject(300, 100, 350, 150);
    host->LButtonDown(310, 110);
    host->MouseMove(390, 110);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 10);
    // The pointer moved 80 and the window scrolled 10, and both count: 300 + 90 = 390 less the 10
    // it was grabbed in from the pointer's scrolled position would be wrong; the left edge is 300
    // + 80 + 10 minus the scroll already shown, as the bounds below state.
    EXPECT_TRUE(HasBounds(object, 380, 100, 430, 150));
    host->MouseMove(391, 110);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 20);
    // The pointer is where it was, but each move message received outside the window scrolls by
    // another 10.
    host->MouseMove(391, 110);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 30);
    host->LButtonUp(391, 110);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 30);
    host->MouseMove(395, 110);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 30) << "no drag, no scroll";
}

TEST_F(MouseTest, CursorOverHandlesOfSelectedObjects)
{
    AddObject(100, 100, 200, 200, true);
    // Handles sit on corners and edge middles, and each gives the cursor for the direction it
    // drags. The inside of the object and the empty paper both give the arrow.
    const struct {
        CPoint point;
        HCURSOR cursor;
    } cases[] = {
        {{200, 200}, IDC_SIZENWSE}, {{100, 200}, IDC_SIZENESW}, {{150, 100}, IDC_SIZENS},
        {{200, 150}, IDC_SIZEWE},   {{150, 150}, IDC_ARROW},    {{300, 250}, IDC_ARROW},
    };
    for (const auto& c : cases) {
        host->MouseMove(c.point.x, c.point.y);
        EXPECT_EQ(system.CurrentCursor(), c.cursor) << c.point.x << "," << c.point.y;
    }
    editor.UnselectAll();
    host->MouseMove(200, 200);
    EXPECT_EQ(system.CurrentCursor(), IDC_ARROW) << "handles of unselected objects give no cursor";
}

TEST_F(MouseTest, OverlappingHandlesShowTheLaterObjectsCursor)
{
    AddObject(100, 100, 200, 200, true);
    AddObject(200, 150, 300, 250, true);
    // This point is the right middle handle of the first object and the top left one of the
    // second. The later object is drawn on top, so its diagonal cursor is shown.
    host->MouseMove(200, 150);
    EXPECT_EQ(system.CurrentCursor(), IDC_SIZENWSE);
}

TEST_F(MouseTest, PlacingShowsTheCross)
{
    editor.BeginPlacing(Pattern());
    host->MouseMove(50, 50);
    EXPECT_EQ(system.CurrentCursor(), IDC_CROSS);
}

TEST_F(MouseTest, PaperHandleCursors)
{
    // The paper's top-left corner is fixed, so the handles that would have to move it give the
    // arrow. The top right and bottom left ones still work, for the one edge that can move.
    const struct {
        int code;
        HCURSOR cursor;
    } cases[] = {{HIT_TOPRIGHT, IDC_SIZENESW},     {HIT_BOTTOMLEFT, IDC_SIZENESW}, {HIT_BOTTOMMIDDLE, IDC_SIZENS},
                 {HIT_BOTTOMRIGHT, IDC_SIZENWSE},  {HIT_RIGHTMIDDLE, IDC_SIZEWE},  {HIT_TOPLEFT, IDC_ARROW},
                 {HIT_TOPMIDDLE, IDC_ARROW},       {HIT_LEFTMIDDLE, IDC_ARROW},    {HIT_BODY, IDC_ARROW}};
    for (const auto& c : cases)
        EXPECT_EQ(editor.GetPaperHandleCursor(c.code), c.cursor) << c.code;
}

TEST_F(MouseTest, HitTestOnThePaper)
{
    // Points are in drawing units, so the corner of the 800 by 600 paper stays at (800, 600) at
    // any zoom. The handles keep their size in pixels and so cover more units when zoomed out: at
    // 0.5 a point 8 units away still hits, one 20 units away does not.
    const struct {
        double zoom;
        CPoint point;
        int hit;
    } cases[] = {
        {1.0, {400, 300}, HIT_BODY},       {1.0, {800, 300}, HIT_RIGHTMIDDLE}, {1.0, {803, 303}, HIT_RIGHTMIDDLE},
        {1.0, {805, 300}, HIT_NONE},       {1.0, {799, 599}, HIT_BOTTOMRIGHT}, {1.0, {0, 0}, HIT_TOPLEFT},
        {1.0, {-3, 300}, HIT_LEFTMIDDLE},  {1.0, {200, 599}, HIT_BODY},        {0.5, {800, 600}, HIT_BOTTOMRIGHT},
        {0.5, {792, 600}, HIT_BOTTOMRIGHT}, {0.5, {780, 600}, HIT_NONE},
    };
    for (const auto& c : cases) {
        editor.SetZoom(c.zoom);
        EXPECT_EQ(editor.HitTestPaper(c.point), c.hit) << c.point.x << "," << c.point.y << " at " << c.zoom;
    }
}

TEST_F(MouseTest, ResizingThePaperByItsHandles)
{
    container.SetPaperSize(CSize(300, 250));
    editor.SetPaperResizable(true);
    container.SetModified(false);
    host->LButtonDown(300, 250);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_RESIZING_PAPER);
    // The snapshot is taken at the press, as for objects.
    EXPECT_EQ(container.GetUndoCount(), 1);
    EXPECT_EQ(system.CurrentCursor(), IDC_ARROW) << "handles not shown before the press";
    host->MouseMove(350, 280);
    EXPECT_EQ(container.GetPaperSize(), CSize(350, 280));
    // The paper is marked as modified during the move, whereas dragging an object does that at the
    // button up.
    EXPECT_TRUE(container.IsModified());
    host->LButtonUp(350, 280);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);

    // The handles stay shown until the next press; their cursor shows over them.
    host->MouseMove(350, 140);
    EXPECT_EQ(system.CurrentCursor(), IDC_SIZEWE);
}

TEST_F(MouseTest, EachPaperHandleMovesItsEdges)
{
    // Every drag ends at (340, 200). The right-hand handles take the width of 340 from it and the
    // bottom ones the height of 200. The top right and bottom left handles change just one of the
    // two.
    const struct {
        CPoint press;
        CSize expected;
    } cases[] = {
        {{300, 0}, {340, 250}},  {{300, 125}, {340, 250}}, {{300, 250}, {340, 200}},
        {{150, 250}, {300, 200}}, {{0, 250}, {300, 200}},
    };
    editor.SetPaperResizable(true);
    for (const auto& c : cases) {
        container.SetPaperSize(CSize(300, 250));
        host->LButtonDown(c.press.x, c.press.y);
        ASSERT_EQ(editor.GetInteractionMode(), MODE_RESIZING_PAPER) << c.press.x << "," << c.press.y;
        host->MouseMove(340, 200);
        EXPECT_EQ(container.GetPaperSize(), c.expected) << c.press.x << "," << c.press.y;
        host->LButtonUp(340, 200);
    }
}

TEST_F(MouseTest, PaperNeverCutsOffObjectsKeptOnIt)
{
    container.SetPaperSize(CSize(300, 250));
    editor.SetPaperResizable(true);
    AddObject(0, 0, 220.4, 10);
    // The drag asks for 100 by -20. Without a restraint the height stops at 1. Kept on the paper,
    // the object's edges at 220.4 and 10 set the limit, with the fraction cut off; the margin case
    // adds 8 to the width and 16 to the height.
    const struct {
        int restraint;
        CSize expected;
    } cases[] = {
        {RESTRAINT_NONE, {100, 1}},
        {RESTRAINT_PAPER, {220, 10}},
        {RESTRAINT_MARGIN, {228, 26}},
    };
    for (const auto& c : cases) {
        editor.SetRestraints(c.restraint);
        // The previous row left the paper smaller, and the press below has to find its corner
        // handle at (300, 250) again.
        container.SetPaperSize(CSize(300, 250));
        host->LButtonDown(300, 250);
        host->MouseMove(100, -20);
        EXPECT_EQ(container.GetPaperSize(), c.expected) << c.restraint;
        host->LButtonUp(100, -20);
    }
}

TEST_F(MouseTest, FixedPaperShowsNoHandles)
{
    container.SetPaperSize(CSize(300, 250));
    // The same point would be the corner handle if the paper were resizable; here the press counts
    // as one on empty paper.
    host->LButtonDown(300, 250);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_RUBBERBAND);
    host->LButtonUp(300, 250);
    EXPECT_EQ(container.GetPaperSize(), CSize(300, 250));
}

TEST_F(MouseTest, RightClickSelectsAndOpensTheObjectsContextMenu)
{
    // A popup is placed in screen coordinates, so the origin is set away from zero to show the
    // conversion: 1000 + 120 and 500 + 120.
    host->SetScreenOrigin(CPoint(1000, 500));
    CDiagramEntity* selected = AddObject(10, 10, 40, 40, true);
    CDiagramEntity* object = AddObject(100, 100, 150, 150);
    // The press does the selecting and the release opens the menu, so the menu belongs to the
    // newly selected object.
    host->RButtonDown(120, 120);
    EXPECT_TRUE(object->IsSelected());
    EXPECT_FALSE(selected->IsSelected());
    host->RButtonUp(120, 120);
    ASSERT_EQ(system.PopupCount(), 1);
    EXPECT_EQ(system.LastPopup()->point, CPoint(1120, 620));
    EXPECT_EQ(system.LastPopup()->owner, &editor);
    EXPECT_EQ(system.LastPopup()->menu.GetMenuItemCount(), 10) << "the object's own menu";
}

TEST_F(MouseTest, RightClickElsewhereOpensTheCanvasPopup)
{
    AddObject(100, 100, 150, 150, true);
    AddObject(200, 100, 250, 150, true);
    // The press is on a selected object, but with two selected the canvas shows its own menu of 9
    // entries instead of the object's 10.
    host->RButtonDown(120, 120);
    host->RButtonUp(120, 120);
    EXPECT_EQ(system.LastPopup()->menu.GetMenuItemCount(), 9) << "several selected";

    editor.UnselectAll();
    // One object is selected beforehand, to show that a single selection does not bring up its
    // menu when the click is elsewhere.
    container.GetAt(0)->Select(true);
    host->RButtonDown(300, 250);
    host->RButtonUp(300, 250);
    EXPECT_EQ(system.PopupCount(), 2);
    EXPECT_EQ(system.LastPopup()->menu.GetMenuItemCount(), 9) << "empty paper";
}

TEST_F(MouseTest, ChosenContextMenuCommandReachesTheObject)
{
    AddObject(100, 100, 150, 150);
    // The choice is set before the menu opens, because the popup takes its answer at the moment it
    // is shown.
    system.ChoosePopupItem(CMD_DUPLICATE);
    host->RButtonDown(120, 120);
    host->RButtonUp(120, 120);
    // The chosen command is posted and not run at once, so nothing is duplicated until it is
    // delivered.
    system.DeliverPostedCommands();
    EXPECT_EQ(container.GetSize(), 2);
    EXPECT_EQ(container.GetUndoCount(), 1);
}

TEST_F(MouseTest, DoubleClickShowsTheProperties)
{
    auto owned = std::make_unique<DialogRecordingEntity>();
    DialogRecordingEntity* object = owned.get();
    object->SetBounds(100, 100, 150, 150);
    container.Add(std::move(owned));
    // Windows sends a full click before the double-click message, so it is sent here too. It must
    // not add an entry of its own to the record.
    host->LButtonDown(120, 120);
    host->LButtonUp(120, 120);
    host->LButtonDblClk(120, 120);
    EXPECT_EQ(object->shown, std::vector<bool>{true});
}

TEST_F(MouseTest, PressHidesThePropertiesOfUnselectedObjects)
{
    auto owned = std::make_unique<DialogRecordingEntity>();
    DialogRecordingEntity* object = owned.get();
    object->SetBounds(100, 100, 150, 150);
    container.Add(std::move(owned));
    host->LButtonDown(300, 250);
    // The object is not selected after a press on empty paper, so it is told to hide its dialog,
    // once.
    EXPECT_EQ(object->shown, std::vector<bool>{false});
}

TEST_F(MouseTest, EscapeDuringADragStopsItWhileTheMouseStaysCaptured)
{
    CDiagramEntity* object = AddObject(50, 50, 100, 100);
    host->LButtonDown(60, 60);
    host->KeyDown(VK_ESCAPE);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
    // Escape ends the mode but not the capture, which the button up releases. Moves in between
    // still arrive and must find no drag to continue.
    EXPECT_TRUE(host->HasCapture());
    host->MouseMove(90, 90);
    EXPECT_TRUE(HasBounds(object, 50, 50, 100, 100));
    host->LButtonUp(90, 90);
    EXPECT_FALSE(host->HasCapture());
}

TEST_F(MouseTest, DeletingTheGrabbedObjectDuringAGroupMoveIsSafe)
{
    AddObject(50, 50, 100, 100, true);
    AddObject(150, 50, 200, 100, true);
    CDiagramEntity* kept = AddObject(250, 50, 300, 100);
    host->LButtonDown(60, 60);
    ASSERT_EQ(editor.GetInteractionMode(), MODE_MOVING);
    // Both dragged objects go, the grabbed one among them, while the button is still down. The
    // move and release that follow must not use pointers to them or move the remaining object
    // instead.
    host->KeyDown(VK_DELETE);
    ASSERT_EQ(container.GetSize(), 1);
    host->MouseMove(80, 80);
    host->LButtonUp(80, 80);
    EXPECT_TRUE(HasBounds(kept, 250, 50, 300, 100));
}

TEST_F(MouseTest, AHandleOfAGroupedObjectResizesThatObject)
{
    struct Case {
        const char* handle;
        CPoint press, to;
        double first[4], last[4];
    };
    // The first (50, 50, 100, 100) and the last (150, 50, 200, 100) object in drawing order, one group.
    const Case cases[] = {
        {"bottom right of the first", {100, 100}, {120, 130}, {50, 50, 120, 130}, {150, 50, 200, 100}},
        {"top left of the first", {50, 50}, {30, 20}, {30, 20, 100, 100}, {150, 50, 200, 100}},
        {"top left of the last", {150, 50}, {140, 40}, {50, 50, 100, 100}, {140, 40, 200, 100}},
        {"right middle of the last", {200, 75}, {260, 75}, {50, 50, 100, 100}, {150, 50, 260, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        container.RemoveAll();
        // Neither object is selected before the press, so the press itself has to select the whole
        // group and still remember which handle of which object was hit.
        CDiagramEntity* first = AddObject(50, 50, 100, 100);
        CDiagramEntity* last = AddObject(150, 50, 200, 100);
        first->SetGroup(7);
        last->SetGroup(7);
        host->LButtonDown(c.press.x, c.press.y);
        ASSERT_EQ(editor.GetInteractionMode(), MODE_RESIZING);
        EXPECT_EQ(editor.GetSelectCount(), 2) << "the group is selected";
        host->MouseMove(c.to.x, c.to.y);
        host->LButtonUp(c.to.x, c.to.y);
        // Both objects are checked in each row, because the resize must not go to the other
        // member, whichever of the two comes first in drawing order.
        EXPECT_TRUE(HasBounds(first, c.first[0], c.first[1], c.first[2], c.first[3]));
        EXPECT_TRUE(HasBounds(last, c.last[0], c.last[1], c.last[2], c.last[3]));
    }
}

TEST_F(MouseTest, ADragEndsWhenItsObjectsAreReplacedOrRemovedUnderIt)
{
    struct Case {
        const char* what;
        bool bothSelected;
        CPoint press;
        UINT key;
        int mode;
    };
    // The first object (50, 50, 100, 100), the second (150, 50, 200, 100); the pointer then moves
    // to (80, 90) and the button comes up there.
    const Case cases[] = {
        {"undo during a group move", true, {60, 60}, 'Z', MODE_MOVING},
        {"undo during a move", false, {60, 60}, 'Z', MODE_MOVING},
        {"undo during a resize", true, {100, 100}, 'Z', MODE_RESIZING},
        {"paste during a group move", true, {60, 60}, 'V', MODE_MOVING},
        {"paste during a resize", false, {100, 100}, 'V', MODE_RESIZING},
        {"cut during a group move", true, {60, 60}, 'X', MODE_MOVING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        container.RemoveAll();
        // The press below then takes the only snapshot, so an undo that restores it leaves a count
        // of 0.
        container.ClearUndo();
        auto make = [this](double left, double top, bool selected) {
            // With recycled storage a new object can get the address of a deleted one, so
            // comparing addresses would not be enough to notice that the dragged object is gone.
            auto object = std::make_unique<RecycledEntity>();
            object->SetBounds(left, top, left + 50, top + 50);
            object->Select(selected);
            container.Add(std::move(object));
        };
        make(50, 50, true);
        make(150, 50, c.bothSelected);
        // Fills the paste buffer for the rows that press Ctrl+V.
        container.CopySelected();
        host->LButtonDown(c.press.x, c.press.y);
        ASSERT_EQ(editor.GetInteractionMode(), c.mode);
        system.SetKeyDown(VK_CONTROL, true);
        host->KeyDown(c.key);
        system.SetKeyDown(VK_CONTROL, false);
        // Taken after the key and before the move, so any later difference comes from the drag
        // going on.
        const auto replaced = AllBounds(container);
        // The key may have set the flag itself. Cleared here, it shows whether the move or the
        // button up sets it.
        container.SetModified(false);

        host->MouseMove(80, 90);
        // The drag ends at the first move after the change, before the button comes up.
        EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
        host->LButtonUp(80, 90);
        EXPECT_EQ(AllBounds(container), replaced) << "nothing moves after the objects changed";
        EXPECT_FALSE(container.IsModified());
        if (c.key == 'Z') {
            // Undo brings back the bounds from before the press and uses up the press's snapshot.
            EXPECT_EQ(AllBounds(container), (std::vector<std::vector<double>>{{50, 50, 100, 100}, {150, 50, 200, 100}}));
            EXPECT_EQ(container.GetUndoCount(), 0);
        }
    }
}

TEST_F(MouseTest, PressAlwaysStartsFromNoMode)
{
    // A mode set from outside is dropped at the press, which then decides from what lies under the
    // pointer; here that is empty paper.
    editor.SetInteractionMode(MODE_RESIZING, HIT_TOPLEFT);
    host->LButtonDown(300, 250);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_RUBBERBAND);
}

TEST_F(MouseTest, MovesWithoutADragChangeNothing)
{
    CDiagramEntity* object = AddObject(50, 50, 100, 100, true);
    const int paints = host->PaintCount();
    host->MouseMove(60, 60);
    editor.BeginPlacing(Pattern());
    // Placing waits for a press, so moving the pointer before it neither adds an object nor
    // repaints.
    host->MouseMove(70, 70);
    EXPECT_EQ(host->PaintCount(), paints);
    EXPECT_TRUE(HasBounds(object, 50, 50, 100, 100));
}

TEST_F(MouseTest, ResizeWithNothingSelectedOnlyRedraws)
{
    // The mode is set directly, since a press on a handle would select its object and leave no
    // resize without a selection.
    editor.SetInteractionMode(MODE_RESIZING, HIT_BOTTOMRIGHT);
    const int paints = host->PaintCount();
    editor.OnMouseMove(0, CPoint(390, 10));
    EXPECT_EQ(host->PaintCount(), paints + 2) << "one for the auto-scroll, one for the move";
}

TEST(CanvasMouseWithoutContainer, PressOnlyTakesFocusAndCapture)
{
    // The fake system comes first so that it outlives the editor, whose window it stands in for.
    FakeWindowSystem system;
    CDiagramEditor editor;
    editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr);
    FakeWindowHost* host = FakeWindowSystem::HostOf(editor);
    editor.AttachContainer(nullptr);
    host->LButtonDown(10, 10);
    EXPECT_TRUE(host->HasFocus());
    EXPECT_TRUE(host->HasCapture());
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
    host->LButtonUp(10, 10);
    host->RButtonDown(10, 10);
    host->RButtonUp(10, 10);
    // The canvas menu opens even without a container, from the right button alone.
    EXPECT_EQ(system.PopupCount(), 1);
    EXPECT_EQ(editor.ChooseCursor(), 0);
}
