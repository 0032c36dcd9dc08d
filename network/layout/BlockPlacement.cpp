// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/BlockPlacement.h"

#include <algorithm>

#include "network/layout/LayoutSpacing.h"

namespace {

// Moves a laid-out block by one shared offset, so that its units keep their places relative to one
// another. PlaceBlock takes the offset from the anchor or from the links to outside symbols,
// limits it at the paper's top and left, and then lowers the block for as long as DropToClear
// reports a unit on a taken box. The corners stay as given until the last loop adds the final
// offset; before that, UnitAt works out each box from corner and offset.
LayoutBox UnitAt(const LayoutUnits& units, int unit, const LayoutPoint& corner, double dx, double dy)
{
    return {corner.x + dx, corner.y + dy, corner.x + dx + units.Width(unit), corner.y + dy + units.Height(unit)};
}

// How far down the block must go for no unit to meet a taken box; 0 when none does.
double DropToClear(const LayoutUnits& units, const std::vector<int>& subset, const std::vector<LayoutPoint>& corners,
                   double dx, double dy, const LayoutOccupancy& taken)
{
    double drop = 0.0;
    for (int unit : subset) {
        const LayoutBox box = UnitAt(units, unit, corners[unit], dx, dy);
        // The unit that needs the most decides: a box with its top at 100 that meets one with its
        // bottom at 180 asks for 80 and the vertical gap.
        if (!taken.IsFree(box, kLayoutGapX))
            drop = std::max(drop, taken.LowestBottomMeeting(box, kLayoutGapX) + kLayoutGapY - box.top);
    }
    return drop;
}

}

std::vector<LayoutPoint> PlaceBlock(const LayoutUnits& units, const std::vector<int>& subset,
                                    std::vector<LayoutPoint> corners, BlockAnchor anchor,
                                    const LayoutOccupancy& taken)
{
    // The code below starts both extents from the first unit, so there has to be one.
    if (subset.empty())
        return corners;
    LayoutBox now = units.Box(subset.front());
    LayoutBox block = UnitAt(units, subset.front(), corners[subset.front()], 0.0, 0.0);
    for (int unit : subset) {
        now = now.United(units.Box(unit));
        block = block.United(UnitAt(units, unit, corners[unit], 0.0, 0.0));
    }
    // The block's own origin does not matter: with its left at -50 and the units now starting at
    // 200, dx is 250.
    double dx = anchor == BlockAnchor::TopLeft ? now.left - block.left : now.CentreX() - block.CentreX();
    double dy = anchor == BlockAnchor::TopLeft ? now.top - block.top : now.CentreY() - block.CentreY();

    std::vector<char> inSubset(units.Count(), 0);
    for (int unit : subset)
        inSubset[unit] = 1;
    double pullX = 0.0;
    double pullY = 0.0;
    int pulls = 0;
    for (const auto& [unit, node] : units.OutsideLinks()) {
        if (!inSubset[unit])
            continue;
        const LayoutBox outside = units.NodeBox(node);
        const LayoutBox inside = UnitAt(units, unit, corners[unit], 0.0, 0.0);
        pullX += outside.CentreX() - inside.CentreX();
        pullY += outside.CentreY() - inside.CentreY();
        ++pulls;
    }
    // The average pull replaces the anchor's offset altogether. Two links whose far ends lie 100
    // and 300 to the right of their units give a dx of 200.
    if (pulls > 0) {
        dx = pullX / pulls;
        dy = pullY / pulls;
    }
    // Keeps the block's left and top at 0 or more: a block starting at -30 with a dx of 10 would
    // end up at -20, so dx becomes 30.
    dx = std::max(dx, -block.left);
    dy = std::max(dy, -block.top);

    // Each drop clears what the block met; what lies further down may meet it anew, so after a
    // few drops it goes below everything taken in its columns at once.
    constexpr int kDrops = 8;
    for (int attempt = 0;; ++attempt) {
        const double drop = DropToClear(units, subset, corners, dx, dy, taken);
        if (drop <= 0.0)
            break;
        if (attempt == kDrops) {
            // A strip as wide as the block and as tall as everything taken finds the lowest bottom
            // in its way; the maximum below keeps the block from moving back up.
            const LayoutBox columns = block.Moved(dx, dy);
            const LayoutBox below{columns.left, taken.Extent().top, columns.right, taken.Extent().bottom};
            dy = std::max(dy, taken.LowestBottomMeeting(below, kLayoutGapX) + kLayoutGapY - block.top);
            break;
        }
        dy += drop;
    }
    for (int unit : subset)
        corners[unit] = {corners[unit].x + dx, corners[unit].y + dy};
    return corners;
}
