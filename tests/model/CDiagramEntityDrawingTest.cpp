// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntity.h"

#include <gtest/gtest.h>

#include <ostream>

#include "model/DiagramConstants.h"
#include "platform/GdiConstants.h"
#include "tests/model/ModelTestObjects.h"
#include "tests/support/RecordingDC.h"

namespace {

// Checks how a diagram object answers mouse hits, rectangle overlap and cursor requests, and how
// it paints itself. Hit cases pair a rectangle and a point with the expected code and run through
// one parameterised test. Painting goes to a recording device context, whose list of calls is then
// compared with the expected coordinates, pens and brushes. Small subclasses override handle areas
// or drawing, which proves that the base code reaches them through its virtual methods.
struct HitCase {
    CRect rect;
    CPoint point;
    int code;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// HitCase. It makes a failing case readable by its point and rectangle instead of raw bytes.
void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << "(" << c.point.x << "," << c.point.y << ") in " << c.rect.left << "," << c.rect.top << "," << c.rect.right
        << "," << c.rect.bottom;
}

class HitTestInRectTest : public testing::TestWithParam<HitCase> {};

TEST_P(HitTestInRectTest, HandlesBeatTheBodyAndHigherCodesWin)
{
    // The rectangle comes in as an argument, so the object's own empty bounds play no part; only
    // its default handle size matters.
    const CDiagramEntity entity;
    EXPECT_EQ(entity.HitTestInRect(GetParam().point, GetParam().rect), GetParam().code);
}

const CRect kBox(0, 0, 100, 50);
// Small enough for the 8 by 8 handles to overlap. The top left one covers x from -4 to 4 and the
// top middle one from 2 to 10, so the point (3, 0) lies in both.
const CRect kSmall(0, 0, 12, 12);

// Right and bottom edges are exclusive: the right middle handle of kBox spans x from 96 to 104, so
// 100 hits and 104 misses. Handles also reach outside the body, which is why (-3, -3) still hits.
// In kSmall the point (3, 3) lies in the top left, top middle and left middle handles, and the
// left middle one wins.
INSTANTIATE_TEST_SUITE_P(Points, HitTestInRectTest,
                         testing::Values(HitCase{kBox, {50, 25}, HIT_BODY}, HitCase{kBox, {1, 1}, HIT_TOPLEFT},
                                         HitCase{kBox, {-3, -3}, HIT_TOPLEFT},
                                         HitCase{kBox, {100, 25}, HIT_RIGHTMIDDLE}, HitCase{kBox, {104, 25}, HIT_NONE},
                                         HitCase{kBox, {50, 50}, HIT_BOTTOMMIDDLE},
                                         HitCase{kBox, {99, 49}, HIT_BOTTOMRIGHT}, HitCase{kBox, {99, 0}, HIT_TOPRIGHT},
                                         HitCase{kBox, {0, 49}, HIT_BOTTOMLEFT}, HitCase{kBox, {2, 25}, HIT_LEFTMIDDLE},
                                         HitCase{kBox, {50, 0}, HIT_TOPMIDDLE}, HitCase{kBox, {-5, 25}, HIT_NONE},
                                         HitCase{kBox, {20, 49}, HIT_BODY}, HitCase{kBox, {20, 50}, HIT_NONE},
                                         HitCase{kSmall, {3, 0}, HIT_TOPMIDDLE},
                                         HitCase{kSmall, {3, 3}, HIT_LEFTMIDDLE}, HitCase{kSmall, {1, 1}, HIT_TOPLEFT},
                                         HitCase{kSmall, {6, 6}, HIT_BODY},
                                         // An inverted rectangle has no body.
                                         HitCase{CRect(100, 50, 0, 0), {50, 25}, HIT_NONE}));

TEST(EntityHitTestTest, HitTestUsesTheObjectsRectangleAndHandleSize)
{
    auto entity = MakeEntity(0, 0, 100, 50);
    // A 2 by 2 handle on the corner covers -1 up to but not including 1. The point (1, 1) is
    // therefore body here, though the default size makes it the top left handle.
    entity->SetHandleSize(CSize(2, 2));
    EXPECT_EQ(entity->HitTest(CPoint(1, 1)), HIT_BODY);
    EXPECT_EQ(entity->HitTest(CPoint(0, 0)), HIT_TOPLEFT);
    EXPECT_EQ(entity->HitTest(CPoint(-3, -3)), HIT_NONE);
}

// A handle area that is a subclass's own: the base hit test must ask for it through the virtual.
class WideHandleEntity : public CDiagramEntity {
public:
    CRect GetHandleRect(int hitCode, const CRect& rect) const override
    {
        // Moves only the right middle handle, to a strip 50 wide beside the object; the other
        // codes keep the base areas.
        return hitCode == HIT_RIGHTMIDDLE ? CRect(rect.right, rect.top, rect.right + 50, rect.bottom)
                                          : CDiagramEntity::GetHandleRect(hitCode, rect);
    }
};

TEST(EntityHitTestTest, HitTestAsksTheSubclassForItsHandles)
{
    WideHandleEntity entity;
    entity.SetBounds(0, 0, 100, 50);
    // The strip covers x from 100 to 150. The base handle would end at 104, so x = 140 can only
    // hit through the override.
    EXPECT_EQ(entity.HitTest(CPoint(140, 10)), HIT_RIGHTMIDDLE);
}

TEST(EntityIntersectsTest, OverlapsOnlyWithArea)
{
    auto entity = MakeEntity(0, 0, 10, 10);
    // The two rectangles share just the edge x = 10, which has no area and does not count.
    EXPECT_FALSE(entity->IntersectsRect(CRect(10, 0, 20, 10)));
    EXPECT_TRUE(entity->IntersectsRect(CRect(9, 9, 20, 20)));
    // The same area as the line before with its corners swapped, so the argument has to be
    // normalised before comparing.
    EXPECT_TRUE(entity->IntersectsRect(CRect(20, 20, 9, 9)));
}

TEST(EntityCursorTest, EachHitCodeHasItsCursor)
{
    const CDiagramEntity entity;
    // Opposite corners and opposite sides share a cursor because they resize along the same axis.
    // Codes outside the known range, such as 10 and -1, get 0 just like HIT_NONE.
    const std::pair<int, HCURSOR> cases[] = {
        {HIT_NONE, 0},
        {HIT_BODY, IDC_SIZEALL},
        {HIT_TOPLEFT, IDC_SIZENWSE},
        {HIT_TOPMIDDLE, IDC_SIZENS},
        {HIT_TOPRIGHT, IDC_SIZENESW},
        {HIT_BOTTOMLEFT, IDC_SIZENESW},
        {HIT_BOTTOMMIDDLE, IDC_SIZENS},
        {HIT_BOTTOMRIGHT, IDC_SIZENWSE},
        {HIT_LEFTMIDDLE, IDC_SIZEWE},
        {HIT_RIGHTMIDDLE, IDC_SIZEWE},
        {10, 0},
        {-1, 0},
    };
    for (auto [code, cursor] : cases)
        EXPECT_EQ(entity.GetHandleCursor(code), cursor) << "hit code " << code;
}

std::vector<int> RectangleArgs(const RecordingDC& dc, std::size_t index)
{
    // Uses at() so that a missing call throws and fails the test instead of reading past the end.
    return dc.CallsOf("Rectangle").at(index).args;
}

TEST(EntityPaintTest, UnselectedObjectPaintsItsScaledShapeOnly)
{
    RecordingDC dc;
    auto entity = MakeEntity(10, 10, 21, 21);
    entity->PaintScaled(&dc, 1.5);
    EXPECT_DOUBLE_EQ(entity->GetZoom(), 1.5);
    // The full list of calls also proves that no handles are drawn for an unselected object.
    EXPECT_EQ(dc.Ops(), (std::vector<std::string>{"SelectStockObject", "SelectStockObject", "Rectangle"}));
    EXPECT_EQ(dc.Calls()[0].args, std::vector<int>{BLACK_PEN});
    EXPECT_EQ(dc.Calls()[1].args, std::vector<int>{WHITE_BRUSH});
    // Scaled edges are rounded with halves going up: 21 * 1.5 = 31.5 becomes 32, and below 21 *
    // 0.5 = 10.5 becomes 11.
    EXPECT_EQ(RectangleArgs(dc, 0), (std::vector<int>{15, 15, 32, 32}));

    // Without this, index 0 would still be the rectangle of the first painting.
    dc.Clear();
    entity->PaintScaled(&dc, 0.5);
    EXPECT_EQ(RectangleArgs(dc, 0), (std::vector<int>{5, 5, 11, 11}));
}

TEST(EntityPaintTest, SelectedObjectPaintsEightBlackHandlesOverItsShape)
{
    RecordingDC dc;
    auto entity = MakeEntity(0, 0, 100, 50);
    entity->Select(true);
    entity->PaintScaled(&dc, 1.0);
    // One shape and eight handles. The count is asserted first because the checks below index into
    // these calls.
    ASSERT_EQ(dc.Count("Rectangle"), 9) << dc.ToString();
    EXPECT_EQ(RectangleArgs(dc, 0), (std::vector<int>{0, 0, 100, 50}));
    // Each handle is 8 by 8 and centred on a corner or the middle of a side. For the top middle
    // one the centre is x = 50, which gives 46 to 54. The order is the painting order: top row,
    // bottom row, then left and right middle.
    const std::vector<int> handles[] = {{-4, -4, 4, 4},   {46, -4, 54, 4},   {96, -4, 104, 4}, {-4, 46, 4, 54},
                                        {46, 46, 54, 54}, {96, 46, 104, 54}, {-4, 21, 4, 29},  {96, 21, 104, 29}};
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(RectangleArgs(dc, i + 1), handles[i]);
    // The shape is white in a black frame; the handles are black, framed by the pen the shape left.
    const std::vector<RecordedCall> rectangles = dc.CallsOf("Rectangle");
    EXPECT_EQ(rectangles.front().brush, CBrush(RGB(255, 255, 255)));
    // Starts at 1 because the shape is drawn first, so that the handles lie over it.
    for (std::size_t i = 1; i < rectangles.size(); ++i) {
        EXPECT_EQ(rectangles[i].brush, CBrush(RGB(0, 0, 0)));
        EXPECT_EQ(rectangles[i].pen, CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    }
}

// The base painting must reach a subclass's own shape and handles through the virtuals.
class CountingEntity : public CDiagramEntity {
public:
    void DrawShape(CDC*, const CRect& rect) const override { shapes.push_back(rect); }
    void DrawHandles(CDC*, const CRect& rect) const override { handles.push_back(rect); }
    // Mutable because the drawing methods are const and still have to record their rectangles.
    mutable std::vector<CRect> shapes;
    mutable std::vector<CRect> handles;
};

TEST(EntityPaintTest, PaintCallsTheSubclassShapeAndHandles)
{
    RecordingDC dc;
    CountingEntity entity;
    entity.SetBounds(1, 2, 3, 4);
    // Handles are drawn only for a selected object, so without this the handles list would stay
    // empty.
    entity.Select(true);
    entity.PaintScaled(&dc, 2.0);
    // The overrides receive the already scaled rectangle: (1, 2, 3, 4) times 2.
    EXPECT_EQ(entity.shapes, std::vector<CRect>{CRect(2, 4, 6, 8)});
    EXPECT_EQ(entity.handles, std::vector<CRect>{CRect(2, 4, 6, 8)});
    // The overrides draw nothing, so an empty list shows that the base painting makes no device
    // calls of its own around them.
    EXPECT_TRUE(dc.Calls().empty());
}

}  // namespace
