// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/CRect.h"
#include "tests/support/Printers.h"

namespace {
// Checks the rectangle arithmetic on the convention that left and top belong to a rectangle while
// right and bottom lie just outside it. Intersection runs from a table of pairs, each with the
// expected return value and the rectangle to be written; point tests and normalizing use small
// cases of their own.
struct IntersectCase {
    CRect a, b;
    bool overlaps;
    CRect expected;
};

// Must stay in the namespace of IntersectCase: googletest finds it through the argument's type
// when it prints a failed case.
void PrintTo(const IntersectCase& c, std::ostream* out)
{
    PrintTo(c.a, out);
    *out << " and ";
    PrintTo(c.b, out);
}

class RectIntersection : public testing::TestWithParam<IntersectCase> {};

TEST_P(RectIntersection, GivesTheOverlapOrAnAllZeroRectangle)
{
    const IntersectCase& c = GetParam();
    // Starts with non-zero edges, so an all-zero result must have been written by the call and not
    // left over.
    CRect r(1, 2, 3, 4);
    EXPECT_EQ(r.IntersectRect(c.a, c.b), c.overlaps);
    EXPECT_EQ(r, c.expected);
}

// In the first case the larger left and top (5, 5) meet the smaller right and bottom (10, 10). In
// the last, left and right are both 3, so the rectangle has no width and there is no overlap.
INSTANTIATE_TEST_SUITE_P(Cases, RectIntersection,
                         testing::Values(IntersectCase{{0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
                                         IntersectCase{{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
                                         // Touching edges share no pixel: right and bottom are outside.
                                         IntersectCase{{0, 0, 10, 10}, {10, 0, 20, 10}, false, {}},
                                         IntersectCase{{0, 0, 10, 10}, {0, 10, 10, 20}, false, {}},
                                         IntersectCase{{0, 0, 10, 10}, {30, 30, 40, 40}, false, {}},
                                         // An empty (inverted) rectangle overlaps nothing.
                                         IntersectCase{{10, 10, 0, 0}, {0, 0, 10, 10}, false, {}},
                                         IntersectCase{{0, 0, 10, 10}, {3, 3, 3, 8}, false, {}}));

TEST(CRect, PtInRectExcludesRightAndBottomEdges)
{
    const CRect r(10, 20, 30, 40);
    // The points inside run from 10 to 29 across and from 20 to 39 down.
    struct {
        CPoint p;
        bool inside;
    } cases[] = {{{10, 20}, true}, {{29, 39}, true}, {{30, 20}, false}, {{10, 40}, false},
                 {{9, 25}, false}, {{15, 19}, false}, {{30, 40}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(r.PtInRect(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(CRect, NormalizeRectSwapsInvertedEdgesOnly)
{
    CRect both(30, 40, 10, 20);
    both.NormalizeRect();
    EXPECT_EQ(both, CRect(10, 20, 30, 40));

    // One axis alone is inverted: 30 and 10 change places while 20 and 40 stay.
    CRect horizontal(30, 20, 10, 40);
    horizontal.NormalizeRect();
    EXPECT_EQ(horizontal, CRect(10, 20, 30, 40));

    CRect upright(10, 20, 30, 40);
    upright.NormalizeRect();
    EXPECT_EQ(upright, CRect(10, 20, 30, 40));
}
}
