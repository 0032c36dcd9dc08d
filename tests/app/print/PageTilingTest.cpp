// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "app/print/PageTiling.h"

// Checks the page arithmetic on plain sizes, with no printer. At actual size each page shifts the
// picture left and up by whole pages, so its offsets are zero or negative. When fitted there is
// one page, and its offset is the margin that centres the picture.
TEST(PageTiling, ActualSizeCutsThePictureIntoPagesInReadingOrder)
{
    // 1000 x 700 on pages of 400 x 300: three columns (400, 400, 200) and three rows (300, 300, 100).
    const std::vector<PrintedPage> pages = PageTiling::ActualSize(CSize(1000, 700), CSize(400, 300));
    const std::vector<PrintedPage> expected = {
        {1.0, {0, 0}},    {1.0, {-400, 0}},    {1.0, {-800, 0}},    {1.0, {0, -300}},  {1.0, {-400, -300}},
        {1.0, {-800, -300}}, {1.0, {0, -600}}, {1.0, {-400, -600}}, {1.0, {-800, -600}},
    };
    EXPECT_EQ(pages, expected);
}

TEST(PageTiling, ActualSizePageCounts)
{
    // A single unit over the page adds a column or a row: 401 on 400 takes two. 800 x 900 on 400 x
    // 300 takes 2 x 3 = 6. An empty picture, or a page of no size, still gives one page.
    const struct {
        CSize picture, page;
        std::size_t pages;
    } cases[] = {
        {{400, 300}, {400, 300}, 1}, {{401, 300}, {400, 300}, 2}, {{400, 301}, {400, 300}, 2},
        {{100, 50}, {400, 300}, 1},  {{0, 0}, {400, 300}, 1},     {{4800, 3600}, {4677, 6917}, 2},
        {{800, 900}, {400, 300}, 6}, {{100, 100}, {0, 0}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageTiling::ActualSize(c.picture, c.page).size(), c.pages) << c.picture.cx << " x " << c.picture.cy;
}

TEST(PageTiling, FitToPageScalesDownNeverUpAndCentres)
{
    const struct {
        CSize picture, page;
        PrintedPage expected;
    } cases[] = {
        // 0.4 from the width; 700 x 0.4 = 280 high, 10 above and below.
        {{1000, 700}, {400, 300}, {0.4, {0, 10}}},
        // 0.5 from the height; 600 x 0.5 = 300 wide, 50 either side.
        {{600, 800}, {400, 400}, {0.5, {50, 0}}},
        // Smaller than the page: actual size, in the middle.
        {{100, 50}, {400, 300}, {1.0, {150, 125}}},
        {{400, 300}, {400, 300}, {1.0, {0, 0}}},
        {{0, 0}, {400, 300}, {1.0, {200, 150}}},
    };
    for (const auto& c : cases) {
        const PrintedPage page = PageTiling::FitToPage(c.picture, c.page);
        // The scale comes from a division, so it is compared with a tiny tolerance, while the
        // offset must match exactly.
        EXPECT_DOUBLE_EQ(page.scale, c.expected.scale) << c.picture.cx << " x " << c.picture.cy;
        EXPECT_EQ(page.offset, c.expected.offset) << c.picture.cx << " x " << c.picture.cy;
    }
}
