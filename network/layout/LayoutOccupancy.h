// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "network/SpatialGrid.h"
#include "network/layout/LayoutBox.h"

// The boxes already taken on the paper, found by place, so that what a layout puts down keeps
// clear of them at the cost of what lies near.
class LayoutOccupancy {
public:
    // The boxes taken from the start; later ones may lie anywhere.
    explicit LayoutOccupancy(const std::vector<LayoutBox>& taken);
    // None taken yet; about that many boxes will be, most within the room.
    LayoutOccupancy(const LayoutBox& room, std::size_t expected);

    void Take(const LayoutBox& box);
    // No taken box comes closer to it than the margin.
    bool IsFree(const LayoutBox& box, double margin) const;
    // The lowest bottom edge of the taken boxes that come closer to it than the margin; the
    // box's own top when none do.
    double LowestBottomMeeting(const LayoutBox& box, double margin) const;
    // Every taken box; empty (all zero) when none is taken.
    const LayoutBox& Extent() const { return m_extent; }

private:
    static PaperBox Cover(const LayoutBox& box, double margin);

    std::vector<LayoutBox> m_boxes;
    SpatialGrid m_grid;
    LayoutBox m_extent;
};
