// SPDX-License-Identifier: GPL-3.0-or-later
// Zoom levels, the zoom commands, Ctrl+wheel and Shift+wheel on a canvas of 400 x 300 client
// pixels without scroll-bar thickness, on an 800 x 600 paper.

#include <gtest/gtest.h>

#include "editor/ZoomLevels.h"
#include "tests/editor/CanvasFixture.h"

namespace {

// Checks the level arithmetic on its own with two tables, then drives the canvas through its host
// and compares zoom, scroll positions and the number of zoom notifications. The fixture removes
// the bar thickness before it sets the client size, and its observer counts into zoomChanges.
// Scroll() reads the positions from the host's bars rather than from the editor. Expected
// positions follow one rule: paper coordinate times zoom, minus the window coordinate where that
// point must appear, limited to the range of the bars.
class ZoomTest : public CanvasTest {
protected:
    ZoomTest()
    {
        host->SetBarThickness(0);
        host->SetClientSize(kClientWidth, kClientHeight);
        editor.SetZoomObserver([this] { ++zoomChanges; });
    }

    CPoint Scroll() const
    {
        return CPoint(host->ScrollBar(SB_HORZ).GetPos(), host->ScrollBar(SB_VERT).GetPos());
    }

    int zoomChanges = 0;
};

}  // namespace

TEST(ZoomLevels, StepToTheNextLevelWithinTheLimits)
{
    // Each row gives a zoom and its limits, then the expected results of Above and Below. At a
    // limit the zoom comes back unchanged, even between levels: 0.05 has no level below it and
    // stays 0.05. The last row needs a tolerance: 1 + 1e-12 counts as level 1, so the step down
    // gives 0.75, not 1.
    const struct {
        double zoom, minimum, maximum, above, below;
    } cases[] = {
        {1.0, 0.0, 10.0, 1.5, 0.75},   {1.01, 0.0, 10.0, 1.5, 1.0},   {0.99, 0.0, 10.0, 1.0, 0.75},
        {0.05, 0.0, 10.0, 0.1, 0.05},  {0.0, 0.0, 10.0, 0.1, 0.0},    {10.0, 0.0, 10.0, 10.0, 8.0},
        {7.0, 0.0, 10.0, 8.0, 6.0},    {4.0, 0.0, 4.0, 4.0, 3.0},     {0.5, 0.5, 10.0, 0.75, 0.5},
        {1.0 + 1e-12, 0.0, 10.0, 1.5, 0.75},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ZoomLevels::Above(c.zoom, c.minimum, c.maximum), c.above) << c.zoom;
        EXPECT_DOUBLE_EQ(ZoomLevels::Below(c.zoom, c.minimum, c.maximum), c.below) << c.zoom;
    }
}

TEST(ZoomLevels, FitTakesTheTighterSide)
{
    // The smaller of the two ratios wins: 1000 x 100 into 400 x 300 gives min(0.4, 3) = 0.4. A
    // side of zero length is left out, content without any size gives 1, and an empty client gives
    // 0.
    const struct {
        CSize content, client;
        double zoom;
    } cases[] = {
        {{800, 600}, {400, 300}, 0.5}, {{800, 600}, {400, 600}, 0.5}, {{1000, 100}, {400, 300}, 0.4},
        {{100, 50}, {400, 300}, 4.0},  {{0, 600}, {400, 300}, 0.5},   {{0, 0}, {400, 300}, 1.0},
        {{800, 600}, {0, 0}, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ZoomLevels::ToFit(c.content, c.client), c.zoom) << c.content.cx << " x " << c.content.cy;
}

TEST_F(ZoomTest, ZoomInAndOutKeepThePaperPointUnderTheMiddle)
{
    CRect client;
    editor.GetClientRect(&client);
    ASSERT_EQ(client, CRect(0, 0, 400, 300));
    // The middle (200, 150) shows paper (300, 250).
    editor.SetHScroll(100);
    editor.SetVScroll(100);
    editor.ZoomIn();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.5);
    // Paper (300, 250) lies at (450, 375) when zoomed by 1.5; minus the middle (200, 150) that
    // leaves (250, 225).
    EXPECT_EQ(Scroll(), CPoint(250, 225));
    editor.ZoomIn();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 2.0);
    EXPECT_EQ(Scroll(), CPoint(400, 350));
    editor.ZoomOut();
    editor.ZoomOut();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.0);
    EXPECT_EQ(Scroll(), CPoint(100, 100));
    editor.ZoomIn();
    editor.ZoomActualSize();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.0);
    EXPECT_EQ(Scroll(), CPoint(100, 100));
    // Six zoom commands, one notification each; setting the scroll positions adds none.
    EXPECT_EQ(zoomChanges, 6);
}

TEST_F(ZoomTest, ZoomStopsAtTheCanvasLimits)
{
    editor.SetZoom(10.0);
    editor.ZoomIn();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 10.0);
    editor.SetZoom(0.1);
    editor.ZoomOut();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 0.1);
    // SetZoom takes a value below the lowest level; only the stepping commands are bound to
    // levels.
    editor.SetZoom(0.05);
    editor.ZoomOut();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 0.05) << "no level below 10%";
    editor.ZoomIn();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 0.1);
}

TEST_F(ZoomTest, ZoomToFitShowsThePaperOrTheLargerObjectExtent)
{
    editor.SetHScroll(200);
    editor.ZoomToFit();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 0.5);
    EXPECT_FALSE(host->GetStyle() & (WS_HSCROLL | WS_VSCROLL)) << "the paper of 400 x 300 fits";

    // An object reaching x = 1000 widens what has to fit: 400 / 1000.
    AddObject(900, 100, 1000, 200);
    editor.ZoomToFit();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 0.4);
}

TEST_F(ZoomTest, ZoomToFitUsesTheRoomOfTheScrollBarsItRemoves)
{
    // Bars of 16 pixels: with both shown the client is 384 x 284; the fit removes them, and the
    // paper of 800 x 600 then fits 400 x 300 at 0.5 (not 284 / 600).
    host->SetBarThickness(16);
    host->SetClientSize(384, 284);
    // Guards the premise: without a bar shown beforehand, the fit would have no room to win back.
    ASSERT_TRUE(host->GetStyle() & WS_HSCROLL);
    editor.ZoomToFit();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 0.5);
    EXPECT_FALSE(host->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
}

TEST_F(ZoomTest, FitsChangeNothingWithoutAClientArea)
{
    // Selected, so that ZoomToSelection has something to fit and must hold back because of the
    // empty client alone.
    AddObject(100, 100, 300, 200, true);
    editor.SetZoom(2.0);
    host->SetClientSize(0, 0);
    editor.ZoomToFit();
    editor.ZoomToSelection();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 2.0) << "a minimized window keeps its zoom";
}

TEST_F(ZoomTest, ZoomToSelectionFillsTheWindowWithTheSelection)
{
    AddObject(100, 100, 300, 200, true);
    // Left unselected; if it counted, the extent would be 600 x 450 and the zoom about 0.67.
    AddObject(600, 500, 700, 550);
    // 200 x 100 into 400 x 300: zoom 2; its middle (200, 150) at 400 x 300 zoomed is scrolled
    // to the window's middle (200, 150).
    editor.ZoomToSelection();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 2.0);
    EXPECT_EQ(Scroll(), CPoint(200, 150));

    editor.UnselectAll();
    editor.ZoomToSelection();
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 2.0) << "nothing selected changes nothing";
    EXPECT_EQ(Scroll(), CPoint(200, 150));
}

TEST_F(ZoomTest, CentreOnScrollsAsFarAsTheBarsAllow)
{
    const struct {
        double x, y;
        CPoint scroll;
    } cases[] = {
        {400, 300, {200, 150}},
        {100, 100, {0, 0}},       // would need negative positions
        {790, 590, {401, 301}},   // the largest positions: 800 - 400 + 1, 600 - 300 + 1
    };
    for (const auto& c : cases) {
        // At zoom 1 the position wanted is the point minus (200, 150), so (790, 590) asks for
        // (590, 440) and is cut to (401, 301).
        editor.CentreOn(c.x, c.y);
        EXPECT_EQ(Scroll(), c.scroll) << c.x << ", " << c.y;
    }
}

TEST_F(ZoomTest, WheelNotchScrollsTheDesktopLinesOfTwentyPixels)
{
    const struct {
        int lines;
        short delta;
        UINT flags;
        CPoint scroll;
    } cases[] = {
        {3, -120, 0, {100, 160}},     {1, -120, 0, {100, 120}},       {5, 120, 0, {100, 0}},
        {3, -360, 0, {100, 280}},     {3, -120, MK_SHIFT, {160, 100}}, {3, 120, MK_SHIFT, {40, 100}},
        {0, -120, 0, {100, 120}},  // a desktop set to 0 lines still moves one line
    };
    for (const auto& c : cases) {
        system.SetWheelScrollLines(c.lines);
        // Every case starts from (100, 100) again, so one row's scrolling can't shift the next.
        editor.SetHScroll(100);
        editor.SetVScroll(100);
        // A notch is a delta of 120: at 3 lines, -360 moves 3 x 3 x 20 = 180 pixels, from 100 to
        // 280. With Shift the same distance goes to the horizontal bar.
        host->Wheel(c.delta, c.flags);
        EXPECT_EQ(Scroll(), c.scroll) << c.lines << " lines, delta " << c.delta << ", flags " << c.flags;
    }
    EXPECT_EQ(zoomChanges, 0);
}

TEST_F(ZoomTest, ControlWheelStepsLevelsAroundThePointer)
{
    // The pointer at (100, 50) over paper (100, 50).
    host->Wheel(120, MK_CONTROL, CPoint(100, 50));
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.5);
    // Paper (100, 50) is at (150, 75) after zooming; minus the pointer that gives (50, 25).
    EXPECT_EQ(Scroll(), CPoint(50, 25));
    // Half notches add up to one level.
    host->Wheel(60, MK_CONTROL, CPoint(100, 50));
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.5);
    host->Wheel(60, MK_CONTROL, CPoint(100, 50));
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 2.0);
    EXPECT_EQ(Scroll(), CPoint(100, 50));
    // Two notches towards the user: 2 -> 1.5 -> 1; paper (100, 50) back under the pointer.
    host->Wheel(-240, MK_CONTROL, CPoint(100, 50));
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.0);
    EXPECT_EQ(Scroll(), CPoint(0, 0));
    // The double notch passes two levels but is reported once, which makes three with the two
    // steps before it.
    EXPECT_EQ(zoomChanges, 3);
}

TEST_F(ZoomTest, EveryZoomChangeIsObserved)
{
    host->KeyDown(VK_ADD);
    EXPECT_EQ(zoomChanges, 1);
    // In this mode the wheel zooms without Ctrl, so the notch below carries no flags.
    editor.SetWheelMode(WHEEL_ZOOM);
    host->Wheel(120);
    EXPECT_EQ(zoomChanges, 2);
    // Puts the zoom back to 1, and the observer must hear of that too.
    editor.ResetInteraction();
    EXPECT_EQ(zoomChanges, 3);
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.0);
}
