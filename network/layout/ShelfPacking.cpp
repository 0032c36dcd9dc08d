// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/ShelfPacking.h"

#include <algorithm>
#include <cmath>

#include "network/layout/LayoutSpacing.h"

std::vector<LayoutPoint> PackShelves(const std::vector<LayoutBox>& blocks)
{
    double area = 0.0;
    double widest = 0.0;
    for (const LayoutBox& block : blocks) {
        // Each block counts with one gap each way, so the square has room for the spacing too.
        area += (block.Width() + kLayoutBlockGap) * (block.Height() + kLayoutBlockGap);
        widest = std::max(widest, block.Width());
    }
    // With the widest block as the lower bound, a block at the start of a shelf always fits.
    const double shelfWidth = std::max(widest, std::sqrt(area));
    std::vector<LayoutPoint> at;
    at.reserve(blocks.size());
    double x = 0.0;
    double y = 0.0;
    double shelfHeight = 0.0;
    for (const LayoutBox& block : blocks) {
        // x already includes the gap after the previous block, so only the block's own width is
        // added.
        if (x > 0.0 && x + block.Width() > shelfWidth) {
            y += shelfHeight + kLayoutBlockGap;
            x = 0.0;
            shelfHeight = 0.0;
        }
        at.push_back({x, y});
        x += block.Width() + kLayoutBlockGap;
        shelfHeight = std::max(shelfHeight, block.Height());
    }
    return at;
}
