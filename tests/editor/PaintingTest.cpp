// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/CanvasFixture.h"
#include "tests/support/RecordingDC.h"

namespace {

// Checks what the canvas paints by reading recorded drawing calls instead of pixels. RedrawWindow
// or SetZoom makes the editor paint through the fake window host, and LastPaint then gives the log
// of that paint; other tests hand a RecordingDC straight to a single drawing method. In a paint
// log surface 0 is the window and surface 1 the offscreen bitmap that is copied to it. The log
// describes the latest paint, so a test has to set zoom, scroll position and objects before the
// paint it reads.
constexpr int kOffscreen = 1;

// The x of each vertical grid line, or the y of each horizontal one, drawn in that colour.
std::vector<int> GridLines(const RecordingLog& log, COLORREF color, bool vertical)
{
    std::vector<int> positions;
    // Holds the start of the current line across calls, because a LineTo record carries just its
    // end point. MoveTo updates it whatever pen is selected, since the pen may be chosen after the
    // move.
    CPoint from;
    for (const RecordedCall& call : log.CallsOn(kOffscreen)) {
        if (call.op == "MoveTo")
            from = CPoint(call.args[0], call.args[1]);
        if (call.op != "LineTo" || call.pen.color != color)
            continue;
        // Equal x at both ends means vertical. The positions are kept in drawing order and with
        // duplicates, so comparing the result with a list also checks order and repetition.
        const bool isVertical = from.x == call.args[0];
        if (isVertical == vertical)
            positions.push_back(vertical ? from.x : from.y);
    }
    return positions;
}

// Records the layers in the order the canvas draws them.
class LayerRecordingEditor : public CDiagramEditor {
public:
    // Grows over successive paints, so a test clears it before the paint it wants to look at.
    std::vector<std::string> layers;

    void EraseBackground(CDC* dc, CRect rect) override
    {
        layers.push_back("erase");
        // Each override notes its name and then runs the real drawing code, so the paint behaves
        // as it would in a plain editor.
        CDiagramEditor::EraseBackground(dc, rect);
    }
    void DrawBackground(CDC* dc, CRect rect, double zoom) override
    {
        layers.push_back("background");
        CDiagramEditor::DrawBackground(dc, rect, zoom);
    }
    void DrawGrid(CDC* dc, CRect rect, double zoom) override
    {
        layers.push_back("grid");
        CDiagramEditor::DrawGrid(dc, rect, zoom);
    }
    void DrawMargins(CDC* dc, CRect rect, double zoom) override
    {
        layers.push_back("margins");
        CDiagramEditor::DrawMargins(dc, rect, zoom);
    }
    void DrawObjects(CDC* dc, double zoom) override
    {
        layers.push_back("objects");
        CDiagramEditor::DrawObjects(dc, zoom);
    }
    void DrawPaperHandles(CDC* dc) override
    {
        layers.push_back("paper handles");
        CDiagramEditor::DrawPaperHandles(dc);
    }
    void DrawPanAnchor(CDC* dc) override
    {
        layers.push_back("pan anchor");
        CDiagramEditor::DrawPanAnchor(dc);
    }
};

}  // namespace

TEST_F(CanvasTest, PaintGoesThroughOneOffscreenBitmapAtTheScrollPosition)
{
    // Two different offsets, so that swapped axes would show up in the origin and copy checks
    // below.
    editor.SetHScroll(30);
    editor.SetVScroll(20);
    editor.RedrawWindow();
    const RecordingLog& log = host->LastPaint();
    const CRect client = host->GetClientRect();

    // The ASSERT checks on sizes guard the indexing that follows; an EXPECT would let the test run
    // on and read past the end.
    ASSERT_EQ(log.Count("CreateCompatibleDC"), 1);
    const auto images = log.CallsOf("CreateCompatibleImage");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].args, (std::vector<int>{client.right, client.bottom}));

    const auto fills = log.CallsOf("FillSolidRect", kOffscreen);
    ASSERT_GE(fills.size(), 2u);
    EXPECT_EQ(fills[0].args, (std::vector<int>{0, 0, client.right, client.bottom}));
    EXPECT_EQ(fills[0].windowOrg, CPoint(0, 0)) << "the whole bitmap takes the colour outside the paper";
    // The 800 x 600 paper is filled one pixel larger each way. The coordinates start at 0, 0
    // because the window origin, now at the scroll position, does the shifting.
    EXPECT_EQ(fills[1].args, (std::vector<int>{0, 0, 801, 601}));
    EXPECT_EQ(fills[1].color, editor.GetBackgroundColor());
    EXPECT_EQ(fills[1].windowOrg, CPoint(30, 20));

    // Nothing is drawn on the window but the one copy.
    EXPECT_EQ(log.Ops(0), (std::vector<std::string>{"CreateCompatibleDC", "CreateCompatibleImage", "BitBlt"}));
    const auto copy = log.CallsOf("BitBlt", 0);
    // The source corner is 30, 20 and not 0, 0: BitBlt takes logical source coordinates, and the
    // offscreen context still has its origin at the scroll position, so this names the bitmap's
    // top left pixel.
    EXPECT_EQ(copy[0].args, (std::vector<int>{0, 0, client.right, client.bottom, 30, 20, static_cast<int>(SRCCOPY)}));
    EXPECT_EQ(copy[0].source, kOffscreen);
    // The bitmap is selected out again afterwards.
    const auto bitmaps = log.CallsOf("SelectBitmap", kOffscreen);
    ASSERT_EQ(bitmaps.size(), 2u);
    EXPECT_TRUE(bitmaps[1].args.empty());
}

TEST_F(CanvasTest, EraseBackgroundMessageErasesNothing)
{
    RecordingDC dc;
    // A true result tells Windows that the background is dealt with. The erasing is done in the
    // offscreen bitmap during the paint, so clearing the window here as well would cause flicker.
    EXPECT_TRUE(editor.OnEraseBkgnd(&dc));
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(CanvasTest, EmptyClientAreaDrawsNothing)
{
    // With no area to paint, not even the offscreen context may be created, as the whole log has
    // to be empty.
    host->SetClientSize(0, 0);
    editor.RedrawWindow();
    EXPECT_TRUE(host->LastPaint().Empty());
}

TEST(CanvasPainting, LayersComeInTheirOrder)
{
    // Declared before the editor so that it exists when the window is created and is destroyed
    // after it.
    FakeWindowSystem system;
    CDiagramEntityContainer container;
    container.SetPaperSize(CSize(800, 600));
    LayerRecordingEditor editor;
    editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, &container);
    FakeWindowHost* host = FakeWindowSystem::HostOf(editor);

    editor.RedrawWindow();
    // Margins are absent from this list, so a paint that drew them without being asked would fail
    // here.
    EXPECT_EQ(editor.layers, (std::vector<std::string>{"erase", "background", "grid", "objects"}));

    editor.ShowGrid(false);
    editor.layers.clear();
    editor.RedrawWindow();
    EXPECT_EQ(editor.layers, (std::vector<std::string>{"erase", "background", "objects"}));

    // A click in the paper's edge band shows the paper handles of a resizable paper.
    editor.SetPaperResizable(true);
    // Scrolls towards the bottom right corner of the paper, which brings its right edge under the
    // click at x 380.
    editor.SetHScroll(500);
    editor.SetVScroll(400);
    host->LButtonDown(380, 100);
    host->LButtonUp(380, 100);
    // The middle button is pressed and not released, so the pan anchor is still set during the
    // paint below.
    host->MButtonDown(10, 10);
    // The mouse messages may have painted already; their layers must not mix with those of the
    // next paint.
    editor.layers.clear();
    editor.RedrawWindow();
    EXPECT_EQ(editor.layers,
              (std::vector<std::string>{"erase", "background", "objects", "paper handles", "pan anchor"}));
}

TEST_F(CanvasTest, GridLinesAtZoomOne)
{
    editor.RedrawWindow();
    const RecordingLog& log = host->LastPaint();
    std::vector<int> xs;
    std::vector<int> ys;
    // The grid size is 8, and the line on the far edge is included: 800 / 8 + 1 = 101 vertical and
    // 600 / 8 + 1 = 76 horizontal lines.
    for (int x = 0; x <= 800; x += 8)
        xs.push_back(x);
    for (int y = 0; y <= 600; y += 8)
        ys.push_back(y);
    EXPECT_EQ(GridLines(log, RGB(192, 192, 192), true), xs);
    EXPECT_EQ(GridLines(log, RGB(192, 192, 192), false), ys);
    // Each line spans the paper rectangle, which is one pixel larger than the paper.
    for (const RecordedCall& call : log.CallsOf("LineTo", kOffscreen))
        EXPECT_TRUE(call.args[1] == 601 || call.args[0] == 801) << ToString(call);
    EXPECT_EQ(log.Count("LineTo", kOffscreen), 101 + 76);
}

TEST_F(CanvasTest, GridLinesEndAtTheLastWholeCell)
{
    // 803 / 8 leaves a rest of 3, so the last line stands at 100 * 8 = 800 and none is drawn on
    // the paper's edge.
    container.SetPaperSize(CSize(803, 600));
    editor.RedrawWindow();
    const std::vector<int> xs = GridLines(host->LastPaint(), RGB(192, 192, 192), true);
    ASSERT_EQ(xs.size(), 101u);
    EXPECT_EQ(xs.back(), 800);
}

TEST_F(CanvasTest, GridLinesScaleWithTheZoom)
{
    editor.SetZoom(1.5);
    // There is no RedrawWindow before this, so the test relies on SetZoom painting by itself.
    std::vector<int> xs = GridLines(host->LastPaint(), RGB(192, 192, 192), true);
    ASSERT_GE(xs.size(), 3u);
    EXPECT_EQ(xs[1] - xs[0], 12);
    EXPECT_EQ(xs[2] - xs[1], 12);

    editor.SetZoom(0.3);
    xs = GridLines(host->LastPaint(), RGB(192, 192, 192), true);
    ASSERT_GE(xs.size(), 5u);
    // A cell is 8 * 0.3 = 2.4 pixels wide. The exact positions 0, 2.4, 4.8, 7.2 and 9.6 are
    // rounded one by one; adding up a rounded step of 2 would give 0, 2, 4, 6, 8 and drift away
    // from the objects.
    EXPECT_EQ(std::vector<int>(xs.begin(), xs.begin() + 5), (std::vector<int>{0, 2, 5, 7, 10}));
}

TEST_F(CanvasTest, MarginLinesLieInsideThePaperRectangle)
{
    RecordingDC dc;
    editor.DrawMargins(&dc, CRect(0, 0, 801, 601), 1.0);
    std::vector<std::vector<int>> lines;
    for (const RecordedCall& call : dc.Calls())
        if (call.op == "MoveTo" || call.op == "LineTo")
            lines.push_back(call.args);
    // Pairs of start and end points for the left, right, top and bottom line. The extra pixel of
    // the rectangle is taken off before the margin: 801 - 1 - 8 = 792, and 601 - 1 - 16 = 584 with
    // the larger bottom margin.
    EXPECT_EQ(lines, (std::vector<std::vector<int>>{{8, 8}, {8, 584}, {792, 8}, {792, 584}, {8, 8}, {792, 8},
                                                     {8, 584}, {792, 584}}));
    EXPECT_EQ(dc.CallsOf("LineTo")[0].pen, CPen(PS_SOLID, 0, RGB(128, 128, 255)));
    EXPECT_EQ(dc.GetCurrentPen(), CPen(PS_SOLID, 1, RGB(0, 0, 0))) << "the stock black pen is selected again";
}

TEST_F(CanvasTest, PaperHandleRectangles)
{
    // Handles stay 8 pixels wide at each zoom, while their centres move with the paper: at 0.5 the
    // bottom right corner lies at 400, 300, which gives 396, 296, 404, 304.
    const struct {
        double zoom;
        int code;
        CRect expected;
    } cases[] = {
        {1.0, HIT_TOPLEFT, {-4, -4, 4, 4}},          {1.0, HIT_TOPMIDDLE, {396, -4, 404, 4}},
        {1.0, HIT_BOTTOMRIGHT, {796, 596, 804, 604}}, {1.0, HIT_RIGHTMIDDLE, {796, 296, 804, 304}},
        {0.5, HIT_BOTTOMRIGHT, {396, 296, 404, 304}}, {0.5, HIT_LEFTMIDDLE, {-4, 146, 4, 154}},
    };
    for (const auto& c : cases) {
        editor.SetZoom(c.zoom);
        EXPECT_EQ(editor.GetPaperHandleRect(c.code), c.expected) << c.code << " at " << c.zoom;
    }
}

TEST_F(CanvasTest, PaperHandlesAreBlackSquaresInTheirOrder)
{
    RecordingDC dc;
    editor.DrawPaperHandles(&dc);
    const auto squares = dc.CallsOf("Rectangle");
    // Both rows run from left to right, but the two side handles come last with the right one
    // first.
    const int order[] = {HIT_TOPLEFT,      HIT_TOPMIDDLE,   HIT_TOPRIGHT,    HIT_BOTTOMLEFT,
                         HIT_BOTTOMMIDDLE, HIT_BOTTOMRIGHT, HIT_RIGHTMIDDLE, HIT_LEFTMIDDLE};
    ASSERT_EQ(squares.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        const CRect r = editor.GetPaperHandleRect(order[i]);
        EXPECT_EQ(squares[i].args, (std::vector<int>{r.left, r.top, r.right, r.bottom}));
        EXPECT_EQ(squares[i].brush.color, RGB(0, 0, 0));
    }
}

TEST_F(CanvasTest, PanAnchorMarkStaysWhereTheButtonWasPressed)
{
    // The mark is drawn in scrolled coordinates, so the scroll position is added to the anchor:
    // 100 + 30 = 130 is the centre in x, and the origin shift brings it back to 100 in the window.
    editor.SetHScroll(30);
    editor.SetPanAnchor(100, 50);
    RecordingDC dc;
    editor.DrawPanAnchor(&dc);
    const auto circles = dc.CallsOf("Ellipse");
    ASSERT_EQ(circles.size(), 2u);
    // Radius 16 around 130, 50; the inner circle below has radius 4 around the same centre.
    EXPECT_EQ(circles[0].args, (std::vector<int>{114, 34, 146, 66}));
    EXPECT_EQ(circles[0].brush.color, RGB(255, 255, 255));
    EXPECT_EQ(circles[0].pen, CPen(PS_SOLID, 0, RGB(128, 128, 128)));
    EXPECT_EQ(circles[1].args, (std::vector<int>{126, 46, 134, 54}));
    EXPECT_EQ(circles[1].brush.color, RGB(192, 192, 192));
}

TEST_F(CanvasTest, ObjectsAreDrawnZoomedInDrawingOrderEvenOutsideThePaper)
{
    AddObject(10, 10, 21, 21, true);
    // Reaches past the 800 x 600 paper on both axes and must still be drawn whole.
    AddObject(790, 590, 900, 700);
    editor.SetZoom(1.5);
    const auto boxes = host->LastPaint().CallsOf("Rectangle", kOffscreen);
    ASSERT_EQ(boxes.size(), 1u + 8u + 1u) << "the first with its handles, then the second";
    // 21 * 1.5 = 31.5 is rounded up to 32.
    EXPECT_EQ(boxes[0].args, (std::vector<int>{15, 15, 32, 32}));
    // Index 0 is the first object and 1 to 8 are its handles, which puts the second object at 9.
    EXPECT_EQ(boxes[9].args, (std::vector<int>{1185, 885, 1350, 1050}));
}

TEST_F(CanvasTest, PrintingDrawsPaperAndObjectsWithoutSelection)
{
    AddObject(10, 10, 20, 20, true);
    RecordingDC dc;
    // The object is selected beforehand, so the single Rectangle in the log shows that printing
    // clears the selection before it draws; otherwise eight handles would follow.
    editor.Print(&dc, CRect(0, 0, 1600, 1200), 2.0);
    EXPECT_EQ(editor.GetSelectCount(), 0);
    EXPECT_EQ(dc.Ops(), (std::vector<std::string>{"FillSolidRect", "SelectStockObject", "SelectStockObject",
                                                  "Rectangle"}));
    EXPECT_EQ(dc.CallsOf("Rectangle")[0].args, (std::vector<int>{20, 20, 40, 40}));
}
