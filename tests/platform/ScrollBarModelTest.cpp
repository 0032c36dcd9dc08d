// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/ScrollBarModel.h"
#include "platform/WindowConstants.h"

namespace {
// Checks how a scroll bar model limits the position it is given. The position may run from the
// minimum up to max - (page - 1), or up to the maximum itself with page 0, and it stays at the
// minimum when the page is larger than the range. The table of cases sets all parts at once and
// reads the position back. The two tests after it change one bar in steps through masks, so parts
// set earlier still count in later calls.
struct ScrollCase {
    int min, max;
    UINT page;
    int requested;
    int expected;
};

void PrintTo(const ScrollCase& c, std::ostream* out)
{
    *out << c.min << ".." << c.max << " page " << c.page << " pos " << c.requested;
}

class ScrollBarClamp : public testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollBarClamp, SetPositionIsClampedToRangeLessPage)
{
    const ScrollCase& c = GetParam();
    ScrollBarModel bar;
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMin = c.min;
    info.nMax = c.max;
    info.nPage = c.page;
    info.nPos = c.requested;
    EXPECT_EQ(bar.SetInfo(info), c.expected);

    SCROLLINFO read;
    read.fMask = SIF_POS;
    bar.GetInfo(read);
    EXPECT_EQ(read.nPos, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarClamp,
                         testing::Values(ScrollCase{0, 1000, 400, 601, 601},   // last allowed position
                                         ScrollCase{0, 1000, 400, 602, 601},   // one past it
                                         ScrollCase{0, 1000, 400, 5000, 601},
                                         ScrollCase{0, 1000, 400, -20, 0},
                                         ScrollCase{0, 1000, 0, 1000, 1000},   // page 0: the whole range
                                         ScrollCase{0, 1000, 0, 1001, 1000},
                                         ScrollCase{0, 300, 400, 50, 0},       // page larger than the range
                                         ScrollCase{0, 0, 0, 10, 0},
                                         ScrollCase{10, 20, 5, 0, 10}));

TEST(ScrollBarModel, ShrinkingTheRangeMovesThePositionBack)
{
    ScrollBarModel bar;
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 1000;
    info.nPage = 100;
    info.nPos = 800;
    ASSERT_EQ(bar.SetInfo(info), 800);

    SCROLLINFO smaller;
    // The page of 100 stays, so the limit becomes 500 - 99 = 401 and the old 800 is pulled back to
    // it.
    smaller.fMask = SIF_RANGE;
    smaller.nMax = 500;
    EXPECT_EQ(bar.SetInfo(smaller), 401);

    SCROLLINFO biggerPage;
    biggerPage.fMask = SIF_PAGE;
    // The range of 500 still holds, so the limit falls to 500 - 449 = 51.
    biggerPage.nPage = 450;
    EXPECT_EQ(bar.SetInfo(biggerPage), 51);
}

TEST(ScrollBarModel, OnlyTheMaskedPartsAreTaken)
{
    ScrollBarModel bar;
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 1000;
    info.nPage = 400;
    info.nPos = 300;
    bar.SetInfo(info);

    SCROLLINFO posOnly;
    posOnly.fMask = SIF_POS;
    posOnly.nMax = 10;  // ignored
    // Fits under 1000 - 399 = 601, so it is kept as given.
    posOnly.nPos = 500;
    EXPECT_EQ(bar.SetInfo(posOnly), 500);
    EXPECT_EQ(bar.GetMax(), 1000);
    EXPECT_EQ(bar.GetPage(), 400u);
}
}
