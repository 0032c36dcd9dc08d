// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/GdiConstants.h"
#include "platform/qt/paint/TextPlacement.h"

namespace {

// Checks where a block of text lines is placed in a rectangle, whether it is clipped and how many
// of its lines are drawn. The table below pairs one input with the results expected for it, and
// the parameterized test runs once per row, so a failure names its row. The static helpers are
// checked against the same rows as the full placement.
struct Case {
    const char* name;
    WideRect box;
    int lineHeight;
    int lineCount;
    long long widest;
    UINT format;
    long long top;
    bool clipped;
    int drawnLines;
    // Where the widest line starts.
    long long left;
};

// Both flags are needed to centre vertically; the row with DT_VCENTER alone stays at the top, 20.
constexpr UINT kBand = DT_SINGLELINE | DT_VCENTER;
// Beyond the range of a 32-bit signed int, so that row fails if a coordinate is narrowed on the
// way.
constexpr long long kFar = 3'000'000'000LL;

// A band 100 wide and 20 high at (10, 20) unless the case says otherwise; lines 12 high.
const Case kCases[] = {
    {"left", {10, 20, 110, 40}, 12, 1, 30, DT_LEFT, 20, false, 1, 10},
    {"centre", {10, 20, 110, 40}, 12, 1, 30, DT_CENTER, 20, false, 1, 45},
    {"right", {10, 20, 110, 40}, 12, 1, 30, DT_RIGHT, 20, false, 1, 80},
    {"centred in the band", {10, 20, 110, 40}, 12, 1, 30, DT_CENTER | kBand, 24, false, 1, 45},
    {"odd room above and below rounds up", {10, 20, 110, 41}, 12, 1, 30, kBand, 24, false, 1, 10},
    {"vertical centring needs a single line", {10, 20, 110, 40}, 12, 1, 30, DT_VCENTER, 20, false, 1, 10},
    {"as wide as the band fits", {10, 20, 110, 40}, 12, 1, 100, DT_CENTER, 20, false, 1, 10},
    {"one pixel too wide", {10, 20, 110, 40}, 12, 1, 101, DT_CENTER, 20, true, 1, 10},
    {"wider, centred, starts left of the band", {10, 20, 110, 40}, 12, 1, 130, DT_CENTER, 20, true, 1, -5},
    {"wider, right aligned", {10, 20, 110, 40}, 12, 1, 130, DT_RIGHT, 20, true, 1, -20},
    {"second line reaches below", {10, 20, 110, 40}, 12, 2, 30, DT_LEFT, 20, true, 2, 10},
    {"third line starts below", {10, 20, 110, 40}, 12, 3, 30, DT_LEFT, 20, true, 2, 10},
    {"lines that fill the box exactly", {10, 20, 110, 56}, 12, 3, 30, DT_LEFT, 20, false, 3, 10},
    {"line taller than its band", {10, 20, 110, 28}, 12, 1, 30, kBand, 18, true, 1, 10},
    {"band of no height, centred", {0, 0, 100, 0}, 12, 1, 30, kBand, -6, true, 1, 0},
    {"box of no height", {0, 0, 100, 0}, 12, 1, 30, DT_LEFT, 0, true, 0, 0},
    {"far out on the paper", {kFar, kFar, kFar + 100, kFar + 20}, 12, 1, 30, DT_CENTER | kBand, kFar + 4, false, 1,
     kFar + 35},
};

class TextPlacementTest : public testing::TestWithParam<Case> {};

TEST_P(TextPlacementTest, PlacesTheLinesInTheirRectangle)
{
    const Case& c = GetParam();
    const TextPlacement placement = TextPlacement::Of(c.box, c.lineHeight, c.lineCount, c.widest, c.format);
    // Half the spare height goes above: (21 - 12) / 2 gives 4, so 20 becomes 24. A band 8 high
    // gives -2, and the line starts above it at 18.
    EXPECT_EQ(placement.top, c.top);
    EXPECT_EQ(placement.clipped, c.clipped);
    EXPECT_EQ(placement.drawnLines, c.drawnLines);
    EXPECT_EQ(TextPlacement::Top(c.box, c.lineHeight, c.format), c.top);
    // Spare width may be negative: centring 130 in 100 gives 10 - 15 = -5, while 101 gives -1 / 2
    // = 0 and stays at 10.
    EXPECT_EQ(TextPlacement::LineLeft(c.box, c.widest, c.format), c.left);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextPlacementTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must stay unique after the replacement.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}
