// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/editor/CanvasFixture.h"

namespace {

// A canvas whose window is 400 x 916, so that a horizontal bar leaves a client area of 400 x 900.
class WideCanvas : public ::testing::Test {
protected:
    WideCanvas()
    {
        // The paper size is set before Create, so the bars are already right when the window
        // appears.
        container.SetPaperSize(CSize(1000, 800));
        editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 916), nullptr, &container);
        host = FakeWindowSystem::HostOf(editor);
    }

    // Members are destroyed in reverse order, so the window system and the container outlive the
    // editor that uses them.
    FakeWindowSystem system;
    CDiagramEntityContainer container;
    CDiagramEditor editor;
    FakeWindowHost* host = nullptr;
};

}  // namespace

TEST_F(WideCanvas, BarsFollowTheZoomedPaper)
{
    EXPECT_EQ(host->GetClientRect(), CRect(0, 0, 400, 900));
    EXPECT_TRUE(host->GetStyle() & WS_HSCROLL);
    // The horizontal bar takes 16 of the 916 pixels, and the remaining 900 still hold the paper's
    // height of 800.
    EXPECT_FALSE(host->GetStyle() & WS_VSCROLL);
    const ScrollBarModel& horizontal = host->ScrollBar(SB_HORZ);
    EXPECT_EQ(horizontal.GetMax(), 1000);
    EXPECT_EQ(horizontal.GetPage(), 400u);
    // The last position is maximum - page + 1, here 1000 - 400 + 1.
    EXPECT_EQ(horizontal.MaxPos(), 601);
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetMax(), 0);

    editor.SetZoom(0.5);
    EXPECT_TRUE(host->GetStyle() & WS_HSCROLL) << "500 is still wider than 400";
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetMax(), 500);

    editor.SetZoom(0.3);
    EXPECT_FALSE(host->GetStyle() & WS_HSCROLL);
    // 1000 * 0.3 = 300 fits into 400, and a bar that is not needed gets an empty range.
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetMax(), 0);

    editor.SetZoom(2.0);
    EXPECT_TRUE(host->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(host->GetStyle() & WS_VSCROLL);
}

TEST_F(WideCanvas, ScrollMessagesMoveByTheirCode)
{
    const struct {
        UINT code;
        int start;
        UINT thumb;
        int expected;
    } cases[] = {
        {SB_LINELEFT, 0, 0, 0},       {SB_LINELEFT, 100, 0, 99},      {SB_LINERIGHT, 100, 0, 101},
        {SB_LINERIGHT, 601, 0, 601},  {SB_PAGELEFT, 300, 0, 0},       {SB_PAGELEFT, 500, 0, 100},
        {SB_PAGERIGHT, 500, 0, 601},  {SB_PAGERIGHT, 100, 0, 500},    {SB_THUMBTRACK, 0, 250, 250},
        {SB_THUMBPOSITION, 0, 700, 601}, {SB_LEFT, 300, 0, 0},        {SB_RIGHT, 0, 0, 601},
        {SB_ENDSCROLL, 123, 0, 123},
    };
    for (const auto& c : cases) {
        editor.SetHScroll(c.start);
        const int paints = host->PaintCount();
        editor.OnHScroll(c.code, c.thumb, nullptr);
        EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), c.expected) << "code " << c.code << " from " << c.start;
        // One paint for each message, even for SB_ENDSCROLL or at a limit where the position stays
        // the same.
        EXPECT_EQ(host->PaintCount(), paints + 1);
    }
}

TEST_F(CanvasTest, VerticalScrollMessagesUseTheVerticalBar)
{
    editor.OnVScroll(SB_PAGEDOWN, 0, nullptr);
    // Starting from 0, one page down lands exactly on the page size.
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), static_cast<int>(host->ScrollBar(SB_VERT).GetPage()));
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 0);
    editor.OnVScroll(SB_BOTTOM, 0, nullptr);
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), host->ScrollBar(SB_VERT).MaxPos());
}

TEST_F(CanvasTest, SetScrollNeverGoesBelowZeroAndDoesNotRedraw)
{
    editor.SetHScroll(50);
    const int paints = host->PaintCount();
    editor.SetHScroll(-5);
    editor.SetVScroll(-1);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 0);
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPos(), 0);
    // Setting a position just moves the bar; a caller that wants to see the change has to redraw.
    EXPECT_EQ(host->PaintCount(), paints);
}

TEST_F(CanvasTest, ScrollingReportsHowFarThePositionMoved)
{
    EXPECT_EQ(editor.ScrollHorizontal(10), 10);
    // Only 10 pixels are left on the way back to 0, so the result is -10 and not the -30 asked
    // for.
    EXPECT_EQ(editor.ScrollHorizontal(-30), -10);
    const int last = host->ScrollBar(SB_HORZ).MaxPos();
    // Leaves 4 pixels before the end, so that the next step of 10 is cut short.
    editor.SetHScroll(last - 4);
    const int paints = host->PaintCount();
    EXPECT_EQ(editor.ScrollHorizontal(10), 4);
    EXPECT_EQ(host->PaintCount(), paints + 1);
    EXPECT_EQ(editor.ScrollHorizontal(10), 0);
    EXPECT_EQ(host->PaintCount(), paints + 1) << "nothing moved, nothing redrawn";
    EXPECT_EQ(editor.ScrollVertical(7), 7);
}

TEST_F(CanvasTest, ScrollingComparesTheUnzoomedPaperWithTheWindow)
{
    container.SetPaperSize(CSize(300, 200));
    editor.SetZoom(2.0);
    ASSERT_TRUE(host->GetStyle() & WS_HSCROLL) << "600 zoomed pixels need a bar";
    // The unzoomed width of 300 fits the window, so the method does not scroll although a bar is
    // shown. A visible bar therefore does not mean that ScrollHorizontal will move.
    EXPECT_EQ(editor.ScrollHorizontal(10), 0);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetPos(), 0);
}

TEST(CanvasScrollingWithoutWindow, NothingScrolls)
{
    CDiagramEditor editor;
    // Create was not called, so this and the calls below have to cope without a window.
    editor.SetupScrollbars();
    EXPECT_EQ(editor.ScrollHorizontal(10), 0);
    EXPECT_EQ(editor.ScrollVertical(10), 0);
    EXPECT_EQ(editor.AutoScroll(CPoint(-100, -100)), CSize(0, 0));
}

TEST_F(CanvasTest, AutoScrollMovesTowardsPointsOutsideTheClientArea)
{
    const CRect client = host->GetClientRect();
    // Starts away from both ends, so that a full step of 10 is possible in each direction.
    editor.SetHScroll(100);
    editor.SetVScroll(100);
    const struct {
        CPoint point;
        CSize expected;
    } cases[] = {
        {{client.right + 1, 10}, {10, 0}}, {{client.right, 10}, {0, 0}}, {{-1, 10}, {-10, 0}},
        {{10, client.bottom + 1}, {0, 10}}, {{10, -1}, {0, -10}},       {{-5, -5}, {-10, -10}},
        {{50, 50}, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(editor.AutoScroll(c.point), c.expected) << c.point.x << "," << c.point.y;
        // AutoScroll moves the bars, so each case has to start again from 100.
        editor.SetHScroll(100);
        editor.SetVScroll(100);
    }
}

TEST_F(CanvasTest, ConversionsFollowZoomAndScrollPosition)
{
    const struct {
        double zoom;
        int h, v;
        CPoint window, paper;
    } cases[] = {
        {2.0, 0, 0, {-3, 5}, {-1, 3}},
        {1.0, 30, 20, {10, 10}, {40, 30}},
        {0.75, 100, 50, {10, 10}, {147, 80}},
        {1.5, 0, 0, {10, 10}, {7, 7}},
    };
    for (const auto& c : cases) {
        // Zoom comes first because it changes the range of the bars that the scroll positions are
        // set in.
        editor.SetZoom(c.zoom);
        editor.SetHScroll(c.h);
        editor.SetVScroll(c.v);
        CPoint point = c.window;
        editor.ScreenToVirtual(point);
        EXPECT_EQ(point, c.paper) << "zoom " << c.zoom;
    }
}

TEST_F(CanvasTest, RectangleConversionsNormalizeFirst)
{
    editor.SetZoom(1.5);
    editor.SetHScroll(30);
    // Left and right as well as top and bottom are swapped; the conversion works on 10, 20, 20,
    // 40.
    CRect paper(20, 40, 10, 20);
    editor.VirtualToScreen(paper);
    // 15 - 30 + 0.5 truncates to -14.
    EXPECT_EQ(paper, CRect(-14, 30, 0, 60));

    editor.SetZoom(2.0);
    editor.SetHScroll(0);
    CRect window(30, 40, 10, 20);
    editor.ScreenToVirtual(window);
    EXPECT_EQ(window, CRect(5, 10, 15, 20));

    CPoint zoomed(10, 7);
    editor.SetHScroll(100);
    editor.VirtualToZoomed(zoomed);
    EXPECT_EQ(zoomed, CPoint(20, 14)) << "no scroll offset";
}

TEST_F(CanvasTest, ConversionAtZoomZeroUsesOneZoomStep)
{
    editor.SetZoom(0.0);
    CPoint point(3, 4);
    editor.ScreenToVirtual(point);
    // One zoom step is 0.01, so 3 / 0.01 = 300. Using it in place of 0 avoids a division by zero.
    EXPECT_EQ(point, CPoint(300, 400));
}

TEST_F(CanvasTest, SnapUsesTheGridSize)
{
    EXPECT_EQ(editor.SnapX(12), 16);
    EXPECT_EQ(editor.SnapX(11), 8);
    // Half a cell is added before the fraction is cut off towards zero: -5 / 8 + 0.5 = -0.125
    // gives 0, where rounding to the nearest line would give -8. Likewise -13 goes to -8 and not
    // to -16.
    EXPECT_EQ(editor.SnapX(-5), 0);
    EXPECT_EQ(editor.SnapX(-13), -8);
    EXPECT_EQ(editor.SnapY(20), 24);
}

TEST_F(CanvasTest, BarsGoAwayWhenTheWindowOutgrowsThePaper)
{
    // Both bars have to be there at first, or their absence after the resize would prove nothing.
    ASSERT_TRUE(host->GetStyle() & WS_HSCROLL);
    ASSERT_TRUE(host->GetStyle() & WS_VSCROLL);
    host->SetClientSize(900, 700);
    EXPECT_FALSE(host->GetStyle() & WS_HSCROLL);
    EXPECT_FALSE(host->GetStyle() & WS_VSCROLL);
    EXPECT_EQ(host->ScrollBar(SB_HORZ).GetMax(), 0);
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetPage(), 0u);

    // Only one dimension too small: only that bar comes back.
    host->SetClientSize(900, 500);
    EXPECT_FALSE(host->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(host->GetStyle() & WS_VSCROLL);
    // The height of 600 exceeds 500, while 900 is still wide enough for the paper's 800.
    EXPECT_EQ(host->ScrollBar(SB_VERT).GetMax(), 600);
}
