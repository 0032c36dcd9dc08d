// SPDX-License-Identifier: GPL-3.0-or-later
// The grid filled at once, its rows divided among threads, against the same grid filled one item
// after the other: every query must meet the same items the same number of times.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "network/SpatialGrid.h"

namespace {

std::vector<std::uint32_t> Near(const SpatialGrid& grid, const PaperBox& area)
{
    std::vector<std::uint32_t> items;
    grid.ForEachNear(area, [&](std::uint32_t item) { items.push_back(item); });
    std::sort(items.begin(), items.end());
    return items;
}

TEST(SpatialGrid, FilledAtOnceMeetsWhatInsertingOneByOneMeets)
{
    constexpr PaperBox kExtent{0, 0, 4000, 3000};
    std::mt19937 random(31);
    std::uniform_int_distribution<long long> x(-300, 4300);
    std::uniform_int_distribution<long long> y(-300, 3300);
    std::uniform_int_distribution<int> kind(0, 9);
    // Boxes of one cell, of a column of rows, wide ones kept aside, ones beyond the extent, and
    // items left out.
    std::vector<PaperBox> boxes;
    std::vector<bool> left;
    for (int i = 0; i < 20000; ++i) {
        const long long left_ = x(random);
        const long long top = y(random);
        switch (kind(random)) {
        case 0: boxes.push_back(PaperBox{left_, top, left_ + 2, top + 2500}); break;
        case 1: boxes.push_back(PaperBox{-9000, top, 9000, top + 900}); break;
        case 2: boxes.push_back(PaperBox{left_ + 50000, top - 50000, left_ + 50010, top - 49990}); break;
        default: boxes.push_back(PaperBox{left_, top, left_ + 30, top + 40}); break;
        }
        left.push_back(kind(random) == 0);
    }
    SpatialGrid oneByOne;
    SpatialGrid atOnce;
    oneByOne.Reset(kExtent, boxes.size());
    atOnce.Reset(kExtent, boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (!left[i])
            oneByOne.Insert(static_cast<std::uint32_t>(i), boxes[i]);
    atOnce.InsertAll(boxes.size(), [&](std::size_t i) { return left[i] ? nullptr : &boxes[i]; });
    for (int i = 0; i < 200; ++i) {
        const long long left_ = x(random);
        const long long top = y(random);
        const PaperBox area{left_, top, left_ + kind(random) * 60, top + kind(random) * 40};
        ASSERT_EQ(Near(atOnce, area), Near(oneByOne, area)) << "area at " << left_ << ", " << top;
    }
    EXPECT_EQ(Near(atOnce, kExtent), Near(oneByOne, kExtent));
}

}
