// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/NewSymbolPlacement.h"

#include <algorithm>
#include <cstdlib>

#include "network/layout/BlockPlacement.h"
#include "network/layout/LayoutOccupancy.h"
#include "network/layout/LayoutSpacing.h"

namespace {

// Steps of a unit's own size around the place under its neighbour, nearest first, below before
// above and left before right among equals.
const std::vector<std::pair<int, int>>& Steps()
{
    // Built on the first call and kept for later ones: 25 by 25 offsets, 625 in all, sorted once.
    static const std::vector<std::pair<int, int>> steps = [] {
        constexpr int kReach = 12;
        std::vector<std::pair<int, int>> all;
        for (int dy = -kReach; dy <= kReach; ++dy)
            for (int dx = -kReach; dx <= kReach; ++dx)
                all.emplace_back(dx, dy);
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            const int da = a.first * a.first + a.second * a.second;
            const int db = b.first * b.first + b.second * b.second;
            if (da != db)
                return da < db;
            // Distance 1 comes out as (0, 1), (-1, 0), (1, 0), (0, -1), right after (0, 0),
            // because a positive dy points down.
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        return all;
    }();
    return steps;
}

LayoutPoint NearestFree(const LayoutUnits& units, int unit, const LayoutBox& next, const LayoutOccupancy& taken)
{
    const double width = units.Width(unit);
    const double height = units.Height(unit);
    // Centres the unit under the box: a centre at 100 and a width of 40 give 80.
    const double x = next.CentreX() - width / 2.0;
    const double y = next.bottom + kLayoutGapY;
    for (const auto& [dx, dy] : Steps()) {
        // A step is the unit's size plus the gap, so two candidate places never overlap each
        // other.
        const double left = x + dx * (width + kLayoutGapX);
        const double top = y + dy * (height + kLayoutGapY);
        // Places left of or above the origin are skipped, even when they are the nearest.
        if (left >= 0.0 && top >= 0.0 && taken.IsFree({left, top, left + width, top + height}, kLayoutGapX))
            return {left, top};
    }
    // Crowded all around: below everything taken.
    return {std::max(0.0, x), taken.Extent().bottom + kLayoutGapY};
}

}

std::vector<LayoutPoint> PlaceNewUnits(const LayoutUnits& units, const Arrangement& arrange, BlockAnchor anchor)
{
    LayoutOccupancy taken(units.StayingBoxes());
    std::vector<LayoutPoint> corners(units.Count());
    // Set when a unit is queued, not when it is placed, so a unit with several links enters the
    // walk once and the first link found decides its neighbour.
    std::vector<char> reached(units.Count(), 0);
    // Each walk entry: a unit and the box it goes next to.
    std::vector<std::pair<int, LayoutBox>> walk;
    for (const auto& [unit, node] : units.OutsideLinks())
        if (!reached[unit]) {
            reached[unit] = 1;
            walk.emplace_back(unit, units.NodeBox(node));
        }
    // The walk grows inside this loop, so it goes by index and reads the size afresh each turn.
    for (std::size_t next = 0; next < walk.size(); ++next) {
        // A copy, since the emplace_back below may reallocate the walk and leave a reference
        // dangling.
        const auto [unit, beside] = walk[next];
        corners[unit] = NearestFree(units, unit, beside, taken);
        const LayoutBox placed{corners[unit].x, corners[unit].y, corners[unit].x + units.Width(unit),
                               corners[unit].y + units.Height(unit)};
        // Taken before the next unit is looked at, so later units keep clear of this one.
        taken.Take(placed);
        for (int neighbour : units.Neighbours(unit))
            if (!reached[neighbour]) {
                reached[neighbour] = 1;
                walk.emplace_back(neighbour, placed);
            }
    }
    std::vector<int> rest;
    for (int unit = 0; unit < units.Count(); ++unit)
        if (!reached[unit])
            rest.push_back(unit);
    // Runs after the walk, when taken holds both the staying boxes and the units placed above.
    const std::vector<LayoutPoint> arranged = PlaceBlock(units, rest, arrange(units, rest), anchor, taken);
    for (int unit : rest)
        corners[unit] = arranged[unit];
    return corners;
}
