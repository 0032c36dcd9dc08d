// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "tests/editor/CanvasFixture.h"
#include "tests/editor/DialogRecordingEntity.h"

namespace {

// Sends keys, wheel turns and middle-button panning to a canvas editor through a fake window and
// checks the effect on objects, undo, zoom and scrolling. Tests put objects into the container the
// editor works on, send input through the host or through Press, and then read back bounds, counts
// or scroll positions. Press sets the modifier keys in the fake system before the key message and
// clears them after it, so nothing stays held for the next key. Panning ticks and the pointer
// position they use are also supplied by hand, so no result depends on real time.
class KeyboardTest : public CanvasTest {
protected:
    void Press(UINT key, std::initializer_list<int> held = {})
    {
        // The modifiers have to be down before the key message goes out, because the key is
        // handled inside KeyDown and their state counts at that moment.
        for (int modifier : held)
            system.SetKeyDown(modifier, true);
        host->KeyDown(key);
        for (int modifier : held)
            system.SetKeyDown(modifier, false);
    }
};

}  // namespace

TEST_F(KeyboardTest, ArrowsMoveTheSelectionOneWindowPixel)
{
    // One window pixel is 1 / zoom units, so at zoom 0.5 the left edge goes from 100 to 102. At
    // zoom 2.0 the step is still a whole unit, 100 to 101, and not half of one.
    const struct {
        double zoom;
        UINT key;
        double left, top;
    } cases[] = {
        {1.0, VK_RIGHT, 101, 100}, {1.0, VK_LEFT, 99, 100}, {1.0, VK_UP, 100, 99}, {1.0, VK_DOWN, 100, 101},
        {0.5, VK_RIGHT, 102, 100}, {0.5, VK_UP, 100, 98},  {2.0, VK_RIGHT, 101, 100},
    };
    for (const auto& c : cases) {
        container.RemoveAll();
        CDiagramEntity* object = AddObject(100, 100, 150, 120, true);
        CDiagramEntity* other = AddObject(300, 300, 310, 310);
        editor.SetZoom(c.zoom);
        // Cleared after the objects are added, so that the flag checked below can come from the
        // key alone.
        container.SetModified(false);
        Press(c.key);
        EXPECT_TRUE(HasBounds(object, c.left, c.top, c.left + 50, c.top + 20)) << c.key << " at " << c.zoom;
        EXPECT_TRUE(HasBounds(other, 300, 300, 310, 310));
        EXPECT_TRUE(container.IsModified());
    }
}

// The step while snapping is one grid cell of 8 units: 16 becomes 24, and the size of 32 by 32 is
// kept.
TEST_F(KeyboardTest, ArrowsStepByGridCellsWhileSnapping)
{
    editor.SetSnapToGrid(true);
    CDiagramEntity* object = AddObject(16, 16, 48, 48, true);
    Press(VK_RIGHT);
    EXPECT_TRUE(HasBounds(object, 24, 16, 56, 48));
    // At zoom 4 a step is 2 units, and snapping brings the object back.
    editor.SetZoom(4.0);
    // The 8-unit step divided by zoom 4 gives 2, so the left edge goes to 26, which is nearer to
    // 24 than to 32.
    Press(VK_RIGHT);
    EXPECT_TRUE(HasBounds(object, 24, 16, 56, 48));
}

TEST_F(KeyboardTest, ArrowWithNothingSelectedOnlyTakesASnapshot)
{
    AddObject(100, 100, 150, 120);
    container.SetModified(false);
    // The snapshot is taken before it is known whether anything will move, so an arrow without a
    // selection still adds an undo step but leaves the modified flag alone.
    Press(VK_LEFT);
    EXPECT_EQ(container.GetUndoCount(), 1);
    EXPECT_FALSE(container.IsModified());
}

TEST_F(KeyboardTest, ArrowsKeepTheSelectionOnThePaper)
{
    editor.SetRestraints(RESTRAINT_PAPER);
    CDiagramEntity* object = AddObject(0, 10, 50, 30, true);
    // The left edge is already at 0, so the step to -1 is refused. The upward step afterwards
    // shows that being stopped on one axis does not hold the other.
    Press(VK_LEFT);
    EXPECT_TRUE(HasBounds(object, 0, 10, 50, 30));
    Press(VK_UP);
    EXPECT_TRUE(HasBounds(object, 0, 9, 50, 29));
}

// With Shift the top-left corner stays put and the arrow changes the size: right and left move the
// right edge, down and up the bottom edge. Each press takes its own snapshot, hence 4 after four
// keys.
TEST_F(KeyboardTest, ShiftArrowsMoveOnlyTheRightAndBottomEdges)
{
    CDiagramEntity* object = AddObject(100, 100, 150, 120, true);
    Press(VK_RIGHT, {VK_SHIFT});
    EXPECT_TRUE(HasBounds(object, 100, 100, 151, 120));
    Press(VK_UP, {VK_SHIFT});
    EXPECT_TRUE(HasBounds(object, 100, 100, 151, 119));
    Press(VK_LEFT, {VK_SHIFT});
    Press(VK_DOWN, {VK_SHIFT});
    EXPECT_TRUE(HasBounds(object, 100, 100, 150, 120));
    EXPECT_EQ(container.GetUndoCount(), 4);

    // The width is exactly 50 here, so one more step to 151 would exceed the maximum. The -1 sets
    // no limit for the height.
    object->SetMaximumSize(CSize(50, -1));
    Press(VK_RIGHT, {VK_SHIFT});
    EXPECT_TRUE(HasBounds(object, 100, 100, 150, 120)) << "the maximum width holds";
}

TEST_F(KeyboardTest, ShiftArrowsSnapTheMovedEdges)
{
    editor.SetSnapToGrid(true);
    CDiagramEntity* object = AddObject(16, 16, 45, 45, true);
    // The right edge goes 45 + 8 = 53 and snaps to 56. The bottom edge was not moved by the key
    // but is snapped too, from 45 to 48.
    Press(VK_RIGHT, {VK_SHIFT});
    EXPECT_TRUE(HasBounds(object, 16, 16, 56, 48));
}

TEST_F(KeyboardTest, EditKeys)
{
    const struct {
        const char* name;
        UINT key;
        // The list does not own its elements. Their array lives as long as cases because it is
        // initialised right in that declaration, so a row copied to outlive cases would be left
        // with a dangling list.
        std::initializer_list<int> held;
        int objects;
        // Undo steps the key adds. Cutting gives 2 where plain Delete gives 1, and copying adds 1
        // although no object changes.
        int snapshots;
        // Objects still selected afterwards, out of the two selected at the start. Pasting clears
        // the selection even with nothing to paste.
        int selected;
    } cases[] = {
        {"Delete", VK_DELETE, {}, 1, 1, 0},
        {"Shift+Delete", VK_DELETE, {VK_SHIFT}, 1, 2, 0},
        {"Insert with two selected", VK_INSERT, {}, 3, 0, 2},
        {"Shift+Insert", VK_INSERT, {VK_SHIFT}, 3, 1, 0},
        {"Ctrl+A", 'A', {VK_CONTROL}, 3, 0, 3},
        {"A without Ctrl", 'A', {}, 3, 0, 2},
        {"Ctrl+X", 'X', {VK_CONTROL}, 1, 2, 0},
        {"Ctrl+C", 'C', {VK_CONTROL}, 3, 1, 2},
        {"Ctrl+V", 'V', {VK_CONTROL}, 3, 1, 0},
    };
    for (const auto& c : cases) {
        container.RemoveAll();
        container.ClearUndo();
        // The cut and copy rows fill the paste buffer. Without this, the Shift+Insert and Ctrl+V
        // rows after them would add objects and no longer count 3.
        container.ClearPaste();
        AddObject(10, 10, 20, 20, true);
        AddObject(30, 10, 40, 20);
        AddObject(50, 10, 60, 20, true);
        const int paints = host->PaintCount();
        Press(c.key, c.held);
        EXPECT_EQ(container.GetSize(), c.objects) << c.name;
        EXPECT_EQ(container.GetUndoCount(), c.snapshots) << c.name;
        EXPECT_EQ(editor.GetSelectCount(), c.selected) << c.name;
        EXPECT_GT(host->PaintCount(), paints) << c.name << ": every key redraws";
    }
}

TEST_F(KeyboardTest, InsertDuplicatesTheSingleSelectedObject)
{
    AddObject(10, 10, 20, 20, true);
    // The duplicate is added after its source, at index 1, and shifted by 10 units both ways so
    // that it does not cover it.
    Press(VK_INSERT);
    EXPECT_EQ(container.GetSize(), 2);
    EXPECT_TRUE(HasBounds(container.GetAt(1), 20, 20, 30, 30));
}

TEST_F(KeyboardTest, CtrlZUndoesAndCtrlEnterShowsTheProperties)
{
    CDiagramEntity* object = AddObject(10, 10, 20, 20, true);
    Press(VK_RIGHT);
    Press('Z', {VK_CONTROL});
    // The object is fetched from the container again because undo puts other objects in place of
    // the old ones, so the pointer from before the undo must not be used.
    EXPECT_TRUE(HasBounds(container.GetAt(0), 10, 10, 20, 20));
    EXPECT_EQ(container.GetUndoCount(), 0);
    (void)object;

    container.RemoveAll();
    auto owned = std::make_unique<DialogRecordingEntity>();
    // The container takes over ownership below, so the plain pointer is taken first and stays
    // usable while the object remains in the container.
    DialogRecordingEntity* withDialog = owned.get();
    withDialog->Select(true);
    container.Add(std::move(owned));
    Press(VK_RETURN);
    EXPECT_TRUE(withDialog->shown.empty());
    Press(VK_RETURN, {VK_CONTROL});
    EXPECT_EQ(withDialog->shown, std::vector<bool>{true});
}

// Each redo key gives back the move that Ctrl+Z took away; without Ctrl they do nothing.
struct RedoKey {
    const char* name;
    UINT key;
    bool control;
    bool shift;
    // Expected left edge: 11 if the move was redone, 10 if the key did nothing.
    double left;
};

TEST_F(KeyboardTest, CtrlYAndCtrlShiftZRedoWhatCtrlZUndid)
{
    const RedoKey cases[] = {
        {"Ctrl+Y", 'Y', true, false, 11},
        {"Ctrl+Shift+Z", 'Z', true, true, 11},
        {"Y", 'Y', false, false, 10},
        {"Shift+Z", 'Z', false, true, 10},
    };
    for (const RedoKey& c : cases) {
        container.RemoveAll();
        container.ClearUndo();
        AddObject(10, 10, 20, 20, true);
        Press(VK_RIGHT);
        Press('Z', {VK_CONTROL});
        ASSERT_EQ(container.GetAt(0)->GetLeft(), 10) << c.name;
        // Ctrl and Shift are set from the row's flags, both ways, and released by hand afterwards
        // so that the next row starts with neither held.
        system.SetKeyDown(VK_CONTROL, c.control);
        system.SetKeyDown(VK_SHIFT, c.shift);
        host->KeyDown(c.key);
        system.SetKeyDown(VK_CONTROL, false);
        system.SetKeyDown(VK_SHIFT, false);
        EXPECT_EQ(container.GetAt(0)->GetLeft(), c.left) << c.name;
        // A redo uses up its entry. A key that does nothing has to leave the entry there for a
        // later redo.
        EXPECT_EQ(container.GetRedoCount(), c.left == 10 ? 1 : 0) << c.name;
    }
}

// Page Up and Page Down move the object one place in drawing order, and with Ctrl right to the
// end. From index 1 the object goes to 2, 1, 0 and 2, and none of these takes a snapshot.
TEST_F(KeyboardTest, PageKeysOrderTheSingleSelectedObject)
{
    CDiagramEntity* a = AddObject(10, 10, 20, 20);
    CDiagramEntity* b = AddObject(30, 10, 40, 20, true);
    CDiagramEntity* c = AddObject(50, 10, 60, 20);
    Press(VK_PRIOR);
    EXPECT_EQ(container.GetAt(2), b);
    Press(VK_NEXT);
    EXPECT_EQ(container.GetAt(1), b);
    Press(VK_NEXT, {VK_CONTROL});
    EXPECT_EQ(container.GetAt(0), b);
    Press(VK_PRIOR, {VK_CONTROL});
    EXPECT_EQ(container.GetAt(2), b);
    EXPECT_EQ(container.GetUndoCount(), 0);

    a->Select(true);
    Press(VK_PRIOR, {VK_CONTROL});
    EXPECT_EQ(container.GetAt(0), a) << "two selected: no ordering";
    (void)c;
}

TEST_F(KeyboardTest, EscapeEndsPlacingButKeepsThePattern)
{
    editor.BeginPlacing(std::make_unique<CDiagramEntity>());
    Press(VK_ESCAPE);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
    EXPECT_NE(editor.GetPlacingEntity(), nullptr);
    // The pattern is still held, but with placing ended a click must not drop a copy of it.
    host->LButtonDown(50, 50);
    EXPECT_EQ(container.GetSize(), 0);
}

TEST_F(KeyboardTest, KeypadPlusAndMinusZoomByOneStep)
{
    Press(VK_ADD);
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.01);
    Press(VK_SUBTRACT);
    Press(VK_SUBTRACT);
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 0.99);
    // 10.0 is the upper limit, so another step does not reach 10.01. The value is compared exactly
    // because it must not change at all.
    editor.SetZoom(10.0);
    Press(VK_ADD);
    EXPECT_EQ(editor.GetZoom(), 10.0);
}

TEST(CanvasKeysWithoutContainer, OnlyEscapeAndZoomAct)
{
    // Declared before the editor and therefore destroyed after it, so the fake system is there for
    // the editor's whole life.
    FakeWindowSystem system;
    CDiagramEditor editor;
    editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr);
    FakeWindowHost* host = FakeWindowSystem::HostOf(editor);
    editor.AttachContainer(nullptr);
    editor.BeginPlacing(std::make_unique<CDiagramEntity>());
    const int paints = host->PaintCount();
    host->KeyDown(VK_DELETE);
    host->KeyDown(VK_RIGHT);
    EXPECT_EQ(host->PaintCount(), paints);
    host->KeyDown(VK_ESCAPE);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
    host->KeyDown(VK_ADD);
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.01);
}

TEST_F(KeyboardTest, WheelDeltasAddUpToWholeNotches)
{
    // Three lines of 20 pixels a notch.
    editor.SetVScroll(200);
    // A notch is 120, so 60 is kept as a remainder and nothing scrolls yet. The second 60
    // completes the notch and scrolls 3 * 20 = 60 pixels; -240 is two notches the other way, 140 +
    // 120 = 260.
    EXPECT_FALSE(host->Wheel(60));
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), 200);
    host->Wheel(60);
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), 140) << "turning away from the user scrolls up";
    host->Wheel(-240);
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), 260);
}

TEST_F(KeyboardTest, SidewaysWheelScrollsAcrossInItsOwnNotches)
{
    // Three lines of 20 pixels a notch, to the right for a positive turn.
    editor.SetHScroll(200);
    editor.SetVScroll(100);
    // The two directions keep separate remainders. If they shared one, the 60 sideways and the 60
    // upright would add up to a notch and scroll.
    EXPECT_FALSE(host->HWheel(60));
    host->Wheel(60);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 200) << "half a notch each way is no notch";
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), 100);
    host->HWheel(60);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 260);
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), 100);
    host->HWheel(-240);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 140);
    host->Wheel(60);
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), 40) << "the upright half notch was kept";
}

TEST_F(KeyboardTest, WheelTurnThatCannotScrollIsKeptForTheNext)
{
    // This paper fits into the window, so there is no vertical bar and the notch sent below cannot
    // be used up.
    container.SetPaperSize(CSize(100, 100));
    editor.SetupScrollbars();
    ASSERT_FALSE(host->GetStyle() & WS_VSCROLL);
    host->Wheel(-120);
    container.SetPaperSize(CSize(800, 600));
    editor.SetupScrollbars();
    ASSERT_TRUE(host->GetStyle() & WS_VSCROLL);
    editor.SetVScroll(50);
    // A delta of 0 adds nothing itself but lets the kept notch act now that a bar exists: 50 + 60
    // = 110.
    host->Wheel(0);
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), 110);
}

TEST_F(KeyboardTest, WheelZoomsOneStepPerMessage)
{
    editor.SetWheelMode(WHEEL_ZOOM);
    // Three notches in one message still zoom by a single step, because the zoom mode looks at the
    // sign and not at the amount.
    host->Wheel(360);
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 0.99);
    host->Wheel(0);
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 0.98) << "a delta of 0 zooms out";
    host->Wheel(-30);
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 0.99);
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), 0);
}

TEST_F(KeyboardTest, MiddleButtonPansTowardsThePointer)
{
    editor.SetHScroll(100);
    editor.SetVScroll(100);
    host->MButtonDown(100, 100);
    ASSERT_TRUE(editor.IsPanning());
    EXPECT_EQ(editor.GetPanAnchor(), CPoint(100, 100));
    EXPECT_EQ(host->TimerPeriod(100), 10u);
    EXPECT_EQ(host->LastPaint().Count("Ellipse", 1), 2) << "the anchor mark is drawn";

    // The scroll per tick is the distance from the anchor divided by 16, cut towards zero: 40
    // gives 2, -10 and 15 give 0, -32 gives -2. Small movements around the anchor therefore do not
    // scroll.
    const struct {
        CPoint pointer;
        int dx, dy;
    } cases[] = {{{140, 90}, 2, 0}, {{115, 115}, 0, 0}, {{68, 100}, -2, 0}, {{100, 132}, 0, 2}, {{84, 84}, -1, -1}};
    for (const auto& c : cases) {
        const int h = host->ScrollBar(SB_HORZ).GetPos();
        const int v = host->ScrollBar(SB_VERT).GetPos();
        system.SetCurrentMessagePos(c.pointer);
        const int paints = host->PaintCount();
        ASSERT_TRUE(host->FireTimer(100));
        EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos() - h, c.dx) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos() - v, c.dy) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(host->PaintCount(), paints + 1);
        EXPECT_TRUE(host->IsTimerRunning(100)) << "started again for the next tick";
    }
    // A timer with another number must not end or disturb the panning.
    editor.OnTimer(7);
    EXPECT_TRUE(editor.IsPanning());

    host->MButtonDown(100, 100);
    EXPECT_FALSE(editor.IsPanning());
    EXPECT_FALSE(host->IsTimerRunning(100));
}

TEST_F(KeyboardTest, PanningNeverScrollsBelowZero)
{
    host->MButtonDown(100, 100);
    // A distance of -100 asks for -6 pixels on both axes, but the positions are already 0.
    system.SetCurrentMessagePos(CPoint(0, 0));
    host->FireTimer(100);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 0);
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), 0);
}

TEST_F(KeyboardTest, PanningCursorShowsTheDirection)
{
    host->MButtonDown(100, 100);
    // A diagonal cursor needs enough distance on both axes. At (116, 140) the 16 across still
    // counts as straight, and at (140, 90) so do the 10 upwards. Straight above the anchor, 1
    // pixel is enough.
    const struct {
        CPoint pointer;
        HCURSOR cursor;
    } cases[] = {
        {{140, 140}, IDC_SIZENWSE}, {{140, 60}, IDC_SIZENESW}, {{140, 100}, IDC_SIZEWE}, {{60, 140}, IDC_SIZENESW},
        {{60, 60}, IDC_SIZENWSE},   {{60, 100}, IDC_SIZEWE},   {{100, 99}, IDC_SIZENS},  {{116, 140}, IDC_SIZENS},
        {{140, 90}, IDC_SIZEWE},
    };
    for (const auto& c : cases) {
        host->MouseMove(c.pointer.x, c.pointer.y);
        EXPECT_EQ(system.CurrentCursor(), c.cursor) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST_F(KeyboardTest, PanningStopsAtAnyButtonKeyAndLossOfFocus)
{
    const std::function<void(FakeWindowHost&, CDiagramEditor&)> stops[] = {
        [](FakeWindowHost& h, CDiagramEditor&) { h.LButtonDown(10, 10); },
        [](FakeWindowHost& h, CDiagramEditor&) { h.RButtonDown(10, 10); },
        [](FakeWindowHost& h, CDiagramEditor&) { h.KeyDown('Q'); },
        [](FakeWindowHost&, CDiagramEditor& e) { e.OnKillFocus(nullptr); },
        [](FakeWindowHost&, CDiagramEditor& e) { e.ResetInteraction(); },
    };
    for (const auto& stop : stops) {
        host->MButtonDown(100, 100);
        ASSERT_TRUE(editor.IsPanning());
        stop(*host, editor);
        EXPECT_FALSE(editor.IsPanning());
        EXPECT_FALSE(host->IsTimerRunning(100));
        // Completes the left press among the stops, so that the next round does not begin with
        // that button down.
        host->LButtonUp(10, 10);
    }
}

TEST_F(KeyboardTest, PanningNeedsAScrollBar)
{
    // Paper smaller than the window leaves no scroll bars, so the middle button has nothing to
    // pan.
    container.SetPaperSize(CSize(100, 100));
    editor.SetupScrollbars();
    host->MButtonDown(50, 50);
    EXPECT_FALSE(editor.IsPanning());
}
