// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/editor/CanvasFixture.h"

namespace {

// Checks how the editor keeps points, rectangles and moved selections inside an allowed area,
// which is the whole paper or the paper less its margins. The fixture shrinks the paper to 100 x
// 100 so that limits are easy to work out. Each test chooses the restraint mode first; the
// Restrain methods then correct their arguments in place, while OutsideRestraints just answers
// whether a point lies beyond the limits.
class RestraintTest : public CanvasTest {
protected:
    RestraintTest() { container.SetPaperSize(CSize(100, 100)); }
};

// The rectangle passed in, followed by the one expected back. Sides may be reversed, and must then
// come back reversed.
struct RectCase {
    double l, t, r, b;
    double el, et, er, eb;
};

}  // namespace

TEST_F(RestraintTest, RectShiftsIntoThePaperKeepingItsSize)
{
    editor.SetRestraints(RESTRAINT_PAPER);
    const RectCase cases[] = {
        {-10, 5, 20, 25, 0, 5, 30, 25},
        {90, 90, 120, 110, 70, 80, 100, 100},
        {10, 10, 20, 20, 10, 10, 20, 20},
        // Reversed rectangles.
        {5, 0, -15, 20, 20, 0, 0, 20},
        {120, 10, 90, 20, 100, 10, 70, 20},
        // Wider than the paper: ends against the right edge.
        {0, 0, 150, 10, -50, 0, 100, 10},
    };
    for (const RectCase& c : cases) {
        // Copies, because RestrainRect overwrites its arguments and the failure message needs the
        // original values.
        double l = c.l, t = c.t, r = c.r, b = c.b;
        // Both sides move by the same amount. From 90 to 120 the right side is 20 too far, giving
        // 70 to 100; reversed, 5 to -15 is 15 too low, giving 20 to 0.
        editor.RestrainRect(l, t, r, b);
        EXPECT_EQ(l, c.el) << c.l << "," << c.t << "," << c.r << "," << c.b;
        EXPECT_EQ(t, c.et);
        EXPECT_EQ(r, c.er);
        EXPECT_EQ(b, c.eb);
    }
}

TEST_F(RestraintTest, MarginAreaLiesInsideTheMargins)
{
    editor.SetRestraints(RESTRAINT_MARGIN);
    double x = 3, y = 95;
    editor.RestrainPoint(x, y);
    // The area runs from 8 to 100 - 8 = 92 in x and from 8 to 100 - 16 = 84 in y.
    EXPECT_EQ(x, 8);
    EXPECT_EQ(y, 84);
    double l = 0, t = 0, r = 10, b = 10;
    editor.RestrainRect(l, t, r, b);
    EXPECT_EQ(l, 8);
    EXPECT_EQ(t, 8);
    EXPECT_TRUE(editor.OutsideRestraints(7, 50));
    EXPECT_FALSE(editor.OutsideRestraints(8, 84));
    EXPECT_TRUE(editor.OutsideRestraints(50, 85));
}

TEST_F(RestraintTest, PointsOnTheLimitsAreInside)
{
    editor.SetRestraints(RESTRAINT_PAPER);
    const struct {
        int x, y;
        bool outside;
    } cases[] = {{0, 0, false}, {100, 100, false}, {-1, 0, true}, {101, 0, true}, {0, -1, true}, {50, 101, true}};
    for (const auto& c : cases)
        EXPECT_EQ(editor.OutsideRestraints(c.x, c.y), c.outside) << c.x << "," << c.y;
}

TEST_F(RestraintTest, NoRestraintChangesNothing)
{
    // Selected and off the paper, so any active restraint would change the offset below.
    AddObject(-50, -50, -10, -10, true);
    double x = -5, y = 500;
    editor.RestrainPoint(x, y);
    double l = -10, t = -10, r = 200, b = 200;
    editor.RestrainRect(l, t, r, b);
    double dx = -30, dy = 0;
    editor.RestrainSelectionOffset(dx, dy);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, 500);
    EXPECT_EQ(l, -10);
    EXPECT_EQ(r, 200);
    EXPECT_EQ(dx, -30);
    EXPECT_FALSE(editor.OutsideRestraints(-1000, 1000));
}

TEST_F(RestraintTest, EmptyAreaLetsTheUpperLimitWin)
{
    container.SetPaperSize(CSize(10, 10));
    editor.SetRestraints(RESTRAINT_MARGIN);  // left 8, right 2: empty
    double x = 5, y = 5;
    editor.RestrainPoint(x, y);
    // The lower limit raises 5 to 8, then the upper limit pulls it to 10 - 8 = 2. In y the upper
    // limit is 10 - 16 = -6.
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, -6);
}

TEST_F(RestraintTest, SelectionOffsetKeepsEverySelectedObjectInside)
{
    editor.SetRestraints(RESTRAINT_PAPER);
    AddObject(10, 10, 30, 30, true);
    AddObject(60, 40, 80, 70, true);
    AddObject(-500, -500, -400, -400);  // not selected: ignored
    const struct {
        // The selected objects together span 10 to 80 in x and 10 to 70 in y, so dx may run from
        // -10 to 20 and dy from -10 to 30.
        double dx, dy, edx, edy;
    } cases[] = {{-20, 0, -10, 0}, {5, 5, 5, 5}, {30, 40, 20, 30}, {-15, -15, -10, -10}};
    for (const auto& c : cases) {
        double dx = c.dx, dy = c.dy;
        editor.RestrainSelectionOffset(dx, dy);
        EXPECT_EQ(dx, c.edx) << c.dx << "," << c.dy;
        EXPECT_EQ(dy, c.edy) << c.dx << "," << c.dy;
    }
}

TEST_F(RestraintTest, SelectionLargerThanTheAreaGetsBothCorrections)
{
    editor.SetRestraints(RESTRAINT_PAPER);
    AddObject(-10, 0, 130, 10, true);
    double dx = 0, dy = 0;
    editor.RestrainSelectionOffset(dx, dy);
    // The left side needs +10 and the right side -30. Both are measured on the original position
    // and added.
    EXPECT_EQ(dx, 10 - 30);
}

TEST_F(RestraintTest, SelectionOffsetWithNothingSelectedIsUnchanged)
{
    editor.SetRestraints(RESTRAINT_PAPER);
    AddObject(10, 10, 30, 30);
    double dx = -300, dy = 700;
    editor.RestrainSelectionOffset(dx, dy);
    EXPECT_EQ(dx, -300);
    EXPECT_EQ(dy, 700);
}
