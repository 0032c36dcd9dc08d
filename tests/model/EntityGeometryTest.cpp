// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/EntityGeometry.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <cmath>
#include <limits>

#include "model/DiagramConstants.h"

namespace {

// Checks the arithmetic that turns double edges into int rectangles, and the questions asked of
// such rectangles: where a handle sits, whether two overlap and whether one keeps to size limits.
// Most checks are tables of inputs and expected results, with PrintTo making a failing case
// readable. Several include the ends of the int range, where a plain int calculation would
// overflow.
struct ConversionCase {
    double value;
    int truncated;
    int rounded;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.value; }

class ConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, TruncatesTowardZeroAndRoundsByAddingAHalf)
{
    EXPECT_EQ(TruncateToInt(GetParam().value), GetParam().truncated);
    EXPECT_EQ(RoundToInt(GetParam().value), GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ConversionTest,
    testing::Values(ConversionCase{0.0, 0, 0}, ConversionCase{1.4, 1, 1}, ConversionCase{1.5, 1, 2},
                    ConversionCase{-1.4, -1, 0}, ConversionCase{-1.6, -1, -1}, ConversionCase{-0.7, 0, 0},
                    ConversionCase{2147483647.0, INT_MAX, INT_MAX}, ConversionCase{-2147483648.0, INT_MIN, INT_MIN + 1},
                    // Out of range, infinite and NaN values are clamped instead of being undefined.
                    ConversionCase{1e300, INT_MAX, INT_MAX}, ConversionCase{-1e300, INT_MIN, INT_MIN},
                    ConversionCase{std::numeric_limits<double>::infinity(), INT_MAX, INT_MAX},
                    ConversionCase{-std::numeric_limits<double>::infinity(), INT_MIN, INT_MIN},
                    ConversionCase{std::nan(""), 0, 0}));

TEST(ClampTest, ClampsToIntRange)
{
    EXPECT_EQ(ClampToInt(5), 5);
    // Widened before the addition, because INT_MAX + 1 would itself overflow as an int.
    EXPECT_EQ(ClampToInt(static_cast<long long>(INT_MAX) + 1), INT_MAX);
    EXPECT_EQ(ClampToInt(static_cast<long long>(INT_MIN) - 1), INT_MIN);
    // The width needs a type wider than int: 2147483647 + 2147483648 = 4294967295. It is signed
    // too, so the flipped rectangle below measures 4 - 10 = -6.
    EXPECT_EQ(RectWidth(CRect(INT_MIN, 0, INT_MAX, 0)), 4294967295LL);
    EXPECT_EQ(RectHeight(CRect(0, 10, 0, 4)), -6);
}

TEST(ScaleBoundsTest, ScalesEachEdgeWithTheRoundingRule)
{
    // 21 x 1.5 = 31.5 rounds to 32, and at a zoom of 0.5 the same edge gives 10.5 and so 11.
    EXPECT_EQ(ScaleBounds(10, 10, 21, 21, 1.5), CRect(15, 15, 32, 32));
    EXPECT_EQ(ScaleBounds(10, 10, 21, 21, 0.5), CRect(5, 5, 11, 11));
    EXPECT_EQ(ScaleBounds(10, 10, 21, 21, 0.0), CRect(0, 0, 0, 0));
    // The product overflows to infinity as a double and is clamped to INT_MAX, while the zero
    // edges stay zero.
    EXPECT_EQ(ScaleBounds(1e300, 0, 1e300, 0, 1e300), CRect(INT_MAX, 0, INT_MAX, 0));
}

struct HandleCase {
    int code;
    CRect rect;
    CSize handleSize;
    CRect expected;
};

void PrintTo(const HandleCase& c, std::ostream* os)
{
    *os << "code " << c.code << " of " << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
        << c.rect.bottom << " size " << c.handleSize.cx;
}

class HandleRectTest : public testing::TestWithParam<HandleCase> {};

TEST_P(HandleRectTest, CentresTheHandleOnItsPoint)
{
    EXPECT_EQ(HandleRectAround(GetParam().code, GetParam().rect, GetParam().handleSize), GetParam().expected);
}

const CRect kBox(0, 0, 100, 50);
const CSize k8(8, 8);

// Half the handle size is taken as an int: 7 / 2 = 3, so the handle is 6 wide. The span from 10 to
// 21 has its middle at 10 + 11 / 2 = 15, hence 12 to 18. Over the full int range the middle is
// INT_MIN + 4294967295 / 2 = -1, hence -5 to 3.
INSTANTIATE_TEST_SUITE_P(
    Handles, HandleRectTest,
    testing::Values(HandleCase{HIT_TOPLEFT, kBox, k8, CRect(-4, -4, 4, 4)},
                    HandleCase{HIT_TOPMIDDLE, kBox, k8, CRect(46, -4, 54, 4)},
                    HandleCase{HIT_TOPRIGHT, kBox, k8, CRect(96, -4, 104, 4)},
                    HandleCase{HIT_BOTTOMLEFT, kBox, k8, CRect(-4, 46, 4, 54)},
                    HandleCase{HIT_BOTTOMMIDDLE, kBox, k8, CRect(46, 46, 54, 54)},
                    HandleCase{HIT_BOTTOMRIGHT, kBox, k8, CRect(96, 46, 104, 54)},
                    HandleCase{HIT_LEFTMIDDLE, kBox, k8, CRect(-4, 21, 4, 29)},
                    HandleCase{HIT_RIGHTMIDDLE, kBox, k8, CRect(96, 21, 104, 29)},
                    // An odd size loses a pixel; the middle of an odd span truncates.
                    HandleCase{HIT_TOPLEFT, kBox, CSize(7, 7), CRect(-3, -3, 3, 3)},
                    HandleCase{HIT_TOPMIDDLE, CRect(10, 10, 21, 20), CSize(6, 6), CRect(12, 7, 18, 13)},
                    // Codes that name no handle give the rectangle.
                    HandleCase{HIT_NONE, kBox, k8, kBox}, HandleCase{HIT_BODY, kBox, k8, kBox},
                    HandleCase{10, kBox, k8, kBox},
                    // Hostile extents clamp instead of overflowing.
                    HandleCase{HIT_BOTTOMRIGHT, CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), k8,
                               CRect(INT_MAX - 4, INT_MAX - 4, INT_MAX, INT_MAX)},
                    HandleCase{HIT_TOPMIDDLE, CRect(INT_MIN, 0, INT_MAX, 0), k8, CRect(-5, -4, 3, 4)}));

struct OverlapCase {
    CRect a;
    CRect b;
    bool overlap;
};

void PrintTo(const OverlapCase& c, std::ostream* os)
{
    *os << c.a.left << "," << c.a.top << "," << c.a.right << "," << c.a.bottom << " and " << c.b.left << "," << c.b.top
        << "," << c.b.right << "," << c.b.bottom;
}

class OverlapTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, NormalizesAndIntersects)
{
    EXPECT_EQ(RectsOverlap(GetParam().a, GetParam().b), GetParam().overlap);
    EXPECT_EQ(RectsOverlap(GetParam().b, GetParam().a), GetParam().overlap);
}

// Right and bottom edges are exclusive, so rectangles that only touch at 10 do not overlap, and an
// empty one does not overlap the rectangle around it. 20, 20, 9, 9 is put in order first and then
// shares the square from 9 to 10.
INSTANTIATE_TEST_SUITE_P(Rects, OverlapTest,
                         testing::Values(OverlapCase{CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), false},
                                         OverlapCase{CRect(0, 0, 10, 10), CRect(9, 9, 20, 20), true},
                                         OverlapCase{CRect(0, 0, 10, 10), CRect(20, 20, 9, 9), true},
                                         OverlapCase{CRect(10, 10, 0, 0), CRect(2, 2, 3, 3), true},
                                         OverlapCase{CRect(0, 0, 10, 10), CRect(5, 5, 5, 5), false},
                                         OverlapCase{CRect(0, 0, 10, 10), CRect(0, 10, 10, 20), false}));

TEST(SizeLimitsTest, EachLimitHoldsOnItsOwnAndMinusOneIsNone)
{
    struct Case {
        CRect rect;
        CSize minimum;
        CSize maximum;
        bool within;
    };
    // Limits are inclusive: 32 x 44 meets a minimum of 32 x 44, and 50 x 50 a maximum of 50 x 50.
    // A limit of -1 is skipped rather than compared, or the width of -10 would fall below it. The
    // last width, 4294967295, exceeds even INT_MAX.
    const Case cases[] = {
        {CRect(0, 0, 32, 44), CSize(32, 44), CSize(-1, -1), true},
        {CRect(0, 0, 31, 44), CSize(32, 44), CSize(-1, -1), false},
        {CRect(0, 0, 32, 43), CSize(32, 44), CSize(-1, -1), false},
        {CRect(0, 0, 50, 50), CSize(-1, -1), CSize(50, 50), true},
        {CRect(0, 0, 51, 50), CSize(-1, -1), CSize(50, 50), false},
        {CRect(0, 0, 50, 51), CSize(-1, -1), CSize(50, 50), false},
        // A flipped rectangle has a negative width, below any minimum.
        {CRect(10, 0, 0, 44), CSize(1, 1), CSize(-1, -1), false},
        {CRect(10, 0, 0, -5), CSize(-1, -1), CSize(-1, -1), true},
        // Edges at both ends of the int range do not overflow.
        {CRect(INT_MIN, 0, INT_MAX, 10), CSize(1, 1), CSize(-1, -1), true},
        {CRect(INT_MIN, 0, INT_MAX, 10), CSize(1, 1), CSize(INT_MAX, 10), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithinSizeLimits(c.rect, c.minimum, c.maximum), c.within)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
}

}  // namespace
