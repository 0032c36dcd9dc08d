// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/editor/CanvasFixture.h"

// Exercises a canvas through its public calls, from creation and paper size to selection queries,
// saving, loading and reset. Plain tests build their own canvas, sometimes with no window or
// container, while the fixture tests start from a canvas already attached to an 800 x 600
// container. Effects are read back from two sides: the fake host reports redraws, timers and
// scroll bars, and the container reports the paper size, the objects and the modified flag.
TEST(CanvasCreation, WithoutContainerMakesItsOwnWhosePaperFollowsTheClientArea)
{
    FakeWindowSystem system;
    CDiagramEditor editor;
    EXPECT_EQ(editor.GetContainer(), nullptr);
    EXPECT_EQ(editor.GetVirtualSize(), CSize(0, 0));
    ASSERT_TRUE(editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 200), nullptr));
    ASSERT_NE(editor.GetContainer(), nullptr);
    // A new container's paper is 0 x 0, so the canvas sees the client size and stores nothing.
    EXPECT_EQ(editor.GetContainer()->GetPaperSize(), CSize(0, 0));
    EXPECT_EQ(editor.GetVirtualSize(), CSize(320, 200));
    // Resizing the host alone must change the answer, which shows that the 320 x 200 seen above
    // was computed on request and not copied at creation.
    FakeWindowSystem::HostOf(editor)->SetClientSize(500, 250);
    EXPECT_EQ(editor.GetVirtualSize(), CSize(500, 250));
}

TEST(CanvasCreation, FailedWindowStillAttachesAndSizesThePaper)
{
    // Declared before the editor, so it is destroyed after the canvas that points to it.
    CDiagramEntityContainer container;
    CDiagramEditor editor;
    EXPECT_FALSE(editor.Create(WS_CHILD, CRect(0, 0, 320, 200), nullptr, &container));
    EXPECT_EQ(editor.GetContainer(), &container);
    // The container arrived with no paper size, so it takes the width and height of the creation
    // rectangle even though there is no window to ask.
    EXPECT_EQ(container.GetPaperSize(), CSize(320, 200));
}

TEST(CanvasCreation, AttachingAContainerDropsTheCanvassOwn)
{
    FakeWindowSystem system;
    CDiagramEntityContainer container;
    CDiagramEditor editor;
    editor.Create(WS_CHILD, CRect(0, 0, 100, 100), nullptr);
    editor.AttachContainer(&container);
    EXPECT_EQ(editor.GetContainer(), &container);
}

TEST(CanvasCreation, DefaultsOfANewCanvas)
{
    CDiagramEditor editor;
    EXPECT_EQ(editor.GetZoom(), 1.0);
    EXPECT_EQ(editor.GetZoomStep(), 0.01);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
    EXPECT_EQ(editor.GetGridSize(), CSize(8, 8));
    EXPECT_EQ(editor.GetGridColor(), RGB(192, 192, 192));
    EXPECT_EQ(editor.GetGridPenStyle(), PS_SOLID);
    EXPECT_EQ(editor.GetWheelMode(), WHEEL_SCROLL);
    EXPECT_FALSE(editor.IsPanning());
    EXPECT_EQ(editor.GetPlacingEntity(), nullptr);
    // Windows asks a control for this code inside a dialog; the answer keeps arrow, Tab and Enter
    // keys coming to the canvas instead of moving the focus.
    EXPECT_EQ(editor.OnGetDlgCode(), DLGC_WANTALLKEYS);
}

TEST_F(CanvasTest, ContainerPaperDimensionOfZeroFollowsTheClientArea)
{
    const CRect client = host->GetClientRect();
    // Width and height are decided separately: the zero width is replaced by the client width
    // while the stored 500 stays.
    container.SetPaperSize(CSize(0, 500));
    EXPECT_EQ(editor.GetVirtualSize(), CSize(client.right, 500));
    container.SetPaperSize(CSize(700, 0));
    EXPECT_EQ(editor.GetVirtualSize(), CSize(700, client.bottom));
}

TEST_F(CanvasTest, SetVirtualSizeStoresWithoutMarkingModified)
{
    const int redraws = host->RedrawCount();
    // The fixture already set 800 x 600, so this call asks for the current size.
    editor.SetVirtualSize(CSize(800, 600));
    EXPECT_EQ(host->RedrawCount(), redraws) << "an unchanged size does nothing";
    editor.SetVirtualSize(CSize(1000, 700));
    EXPECT_EQ(container.GetPaperSize(), CSize(1000, 700));
    EXPECT_GT(host->RedrawCount(), redraws);
    EXPECT_FALSE(container.IsModified());
    // The paper is 1000 x 700 by now, so this is a real change; unlike SetVirtualSize, this call
    // counts as an edit of the diagram.
    editor.ChangeVirtualSize(CSize(900, 700));
    EXPECT_TRUE(container.IsModified());
}

TEST_F(CanvasTest, ZoomStaysWithinItsLimits)
{
    const struct {
        // Requests beyond the range are clamped, 12.5 to 10 and -1 to 0, and both limits are
        // themselves accepted.
        double asked, expected;
    } cases[] = {{12.5, 10.0}, {-1.0, 0.0}, {0.5, 0.5}, {10.0, 10.0}, {0.0, 0.0}};
    for (const auto& c : cases) {
        editor.SetZoom(c.asked);
        EXPECT_EQ(editor.GetZoom(), c.expected) << c.asked;
    }
}

TEST_F(CanvasTest, SelectionQueries)
{
    EXPECT_FALSE(editor.IsAnyObjectSelected());
    EXPECT_EQ(editor.GetSelectedObject(), nullptr);
    CDiagramEntity* first = AddObject(0, 0, 10, 10, true);
    AddObject(20, 0, 30, 10);
    CDiagramEntity* third = AddObject(40, 0, 50, 10, true);
    EXPECT_TRUE(editor.IsAnyObjectSelected());
    EXPECT_EQ(editor.GetSelectCount(), 2);
    // With the first and third objects selected, the later one in container order is returned.
    EXPECT_EQ(editor.GetSelectedObject(), third);
    EXPECT_EQ(editor.GetObjectCount(), 3);
    EXPECT_EQ(editor.GetObject(0), first);
    // Index 3 is one past the last of three objects and gives null.
    EXPECT_EQ(editor.GetObject(3), nullptr);
}

TEST(CanvasWithoutContainer, QueriesAnswerEmpty)
{
    CDiagramEditor editor;
    CStringArray lines;
    editor.SaveToLines(lines);
    EXPECT_TRUE(lines.empty());
    // A well-formed paper record is still refused, because there is no container to receive the
    // size.
    EXPECT_FALSE(editor.LoadFromLine("paper:10,10;"));
    EXPECT_FALSE(editor.IsAnyObjectSelected());
    EXPECT_EQ(editor.GetSelectCount(), 0);
    EXPECT_EQ(editor.GetObjectCount(), 0);
    EXPECT_EQ(editor.GetObject(0), nullptr);
    EXPECT_EQ(editor.GetObjectsExtent(), CSize(0, 0));
    editor.SetVirtualSize(CSize(10, 10));
    EXPECT_EQ(editor.GetVirtualSize(), CSize(0, 0));
}

TEST_F(CanvasTest, ObjectsExtentTakesTheLargestRoundedEdgesOfAllObjects)
{
    EXPECT_EQ(editor.GetObjectsExtent(), CSize(0, 0));
    // The extent starts from 0, so an object lying wholly at negative coordinates does not pull it
    // below 0 x 0.
    AddObject(-50, -50, -20, -20);
    EXPECT_EQ(editor.GetObjectsExtent(), CSize(0, 0));
    AddObject(10, 10, 120.5, 40.4);
    AddObject(0, 0, 60, 90.6, true);
    // The two dimensions come from different objects: 120.5 rounds to 121 from one, 90.6 to 91
    // from the other. Selection plays no part.
    EXPECT_EQ(editor.GetObjectsExtent(), CSize(121, 91));
}

TEST_F(CanvasTest, SaveToLinesWritesThePaperRecordFirstAndClearsModified)
{
    AddObject(0, 0, 10, 10);
    AddObject(0, 0, 20, 20);
    AddObject(0, 0, 30, 30);
    // Without this precondition the final check that saving clears the flag would prove nothing.
    ASSERT_TRUE(container.IsModified());
    CStringArray lines{"existing"};
    editor.SaveToLines(lines);
    // Saving appends: one existing line, one paper record and three objects make five, so the last
    // object is at index 4.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "paper:800,600;");
    EXPECT_EQ(lines[4], container.GetAt(2)->SaveToRecord());
    EXPECT_FALSE(container.IsModified());
}

TEST_F(CanvasTest, LoadFromLineTakesOnlyThePaperRecord)
{
    EXPECT_TRUE(editor.LoadFromLine("paper:640,480;"));
    EXPECT_EQ(editor.GetVirtualSize(), CSize(640, 480));
    // The false result tells the caller that the line was not consumed as a paper record and has
    // to be handled elsewhere.
    EXPECT_FALSE(editor.LoadFromLine("basic:0,0,1,1,,,0;"));
}

TEST_F(CanvasTest, ResetInteractionEndsEverythingButKeepsSelectionAndSettings)
{
    CDiagramEntity* object = AddObject(0, 0, 10, 10, true);
    editor.SetZoom(2.0);
    editor.SetHScroll(100);
    editor.SetSnapToGrid(true);
    editor.BeginPlacing(std::make_unique<CDiagramEntity>());
    editor.SetPanAnchor(5, 5);
    // Pressing the middle button is what starts panning, so that the reset has a running timer to
    // stop.
    host->MButtonDown(5, 5);
    ASSERT_TRUE(editor.IsPanning());

    editor.ResetInteraction();
    EXPECT_EQ(editor.GetZoom(), 1.0);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
    EXPECT_EQ(editor.GetPlacingEntity(), nullptr);
    EXPECT_FALSE(editor.IsPanning());
    EXPECT_FALSE(host->IsTimerRunning(100));
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 0);
    EXPECT_TRUE(object->IsSelected());
}

TEST_F(CanvasTest, NewDiagramEmptiesTheContainerWithRedrawingSwitchedOff)
{
    AddObject(0, 0, 10, 10);
    // Puts an entry in the undo history, so the zero count below shows that NewDiagram cleared it.
    container.Snapshot();
    editor.NewDiagram();
    EXPECT_EQ(container.GetSize(), 0);
    EXPECT_EQ(container.GetUndoCount(), 0);
    EXPECT_FALSE(container.IsModified());
    // Redrawing has to be on again afterwards, or the canvas would stop painting.
    EXPECT_TRUE(host->IsRedrawOn());
    EXPECT_EQ(container.GetPaperSize(), CSize(800, 600));
}

TEST_F(CanvasTest, PanningRunsATenMillisecondTimer)
{
    editor.SetPanning(true);
    EXPECT_TRUE(editor.IsPanning());
    // The timer has id 100, the same id that the reset test checks.
    EXPECT_EQ(host->TimerPeriod(100), 10u);
    editor.SetPanning(false);
    EXPECT_FALSE(host->IsTimerRunning(100));
    EXPECT_FALSE(editor.IsPanning());
}

TEST_F(CanvasTest, SettingsRedrawOnlyWhereTheyShow)
{
    int redraws = host->RedrawCount();
    editor.SetSnapToGrid(true);
    editor.SetRestraints(RESTRAINT_PAPER);
    editor.SetWheelMode(WHEEL_ZOOM);
    EXPECT_EQ(host->RedrawCount(), redraws);
    EXPECT_EQ(editor.GetWheelMode(), WHEEL_ZOOM);
    editor.SetBackgroundColor(RGB(230, 230, 230));
    // The expected count advances together with the check, so exactly one redraw is demanded per
    // visible setting.
    EXPECT_EQ(host->RedrawCount(), ++redraws);
    EXPECT_EQ(editor.GetBackgroundColor(), RGB(230, 230, 230));
    editor.ShowGrid(false);
    EXPECT_EQ(host->RedrawCount(), ++redraws);
}

TEST_F(CanvasTest, DerivedCanvasOverridesTakeEffectInsideTheBase)
{
    struct CountingEditor : CDiagramEditor {
        int hScrolls = 0;
        void SetHScroll(int pos) override
        {
            ++hScrolls;
            CDiagramEditor::SetHScroll(pos);
        }
    };
    CountingEditor derived;
    // A second canvas on the fixture's container; the count below covers both this call and the
    // reset.
    derived.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, &container);
    derived.ResetInteraction();
    // One counted call shows that ResetInteraction reaches SetHScroll by virtual dispatch, so a
    // subclass can intercept the scrolling.
    EXPECT_EQ(derived.hScrolls, 1);
}
