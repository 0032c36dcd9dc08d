// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/LayoutOccupancy.h"

#include <cmath>

// Keeps the taken boxes in a list and indexes them in a grid by whole-unit rectangles that cover
// them. A query lets the grid name the candidates and then decides on the exact boxes.
LayoutOccupancy::LayoutOccupancy(const std::vector<LayoutBox>& taken)
{
    // Starting from the first box keeps the origin out of the extent.
    LayoutBox extent = taken.empty() ? LayoutBox{} : taken.front();
    for (const LayoutBox& box : taken)
        extent = extent.United(box);
    m_grid.Reset(Cover(extent, 0.0), taken.size());
    m_boxes.reserve(taken.size());
    for (const LayoutBox& box : taken)
        Take(box);
}

LayoutOccupancy::LayoutOccupancy(const LayoutBox& room, std::size_t expected)
{
    m_grid.Reset(Cover(room, 0.0), expected);
    m_boxes.reserve(expected);
}

void LayoutOccupancy::Take(const LayoutBox& box)
{
    m_extent = m_boxes.empty() ? box : m_extent.United(box);
    // The grid knows a box by its index in m_boxes, so this must run before the push.
    m_grid.Insert(static_cast<std::uint32_t>(m_boxes.size()), Cover(box, 0.0));
    m_boxes.push_back(box);
}

bool LayoutOccupancy::IsFree(const LayoutBox& box, double margin) const
{
    bool free = true;
    m_grid.ForEachNear(Cover(box, margin), [&](std::uint32_t item) { free = free && !m_boxes[item].Meets(box, margin); });
    return free;
}

double LayoutOccupancy::LowestBottomMeeting(const LayoutBox& box, double margin) const
{
    // Starting at the top matters when a margin is given: with top 100 and margin 10, a box ending
    // at 95 meets this one, yet the answer stays 100.
    double bottom = box.top;
    m_grid.ForEachNear(Cover(box, margin), [&](std::uint32_t item) {
        if (m_boxes[item].Meets(box, margin))
            bottom = std::max(bottom, m_boxes[item].bottom);
    });
    return bottom;
}

PaperBox LayoutOccupancy::Cover(const LayoutBox& box, double margin)
{
    // Rounding outward keeps the cover from being smaller than the box; a cast alone would turn
    // -0.5 into 0.
    return {static_cast<long long>(std::floor(box.left - margin)), static_cast<long long>(std::floor(box.top - margin)),
            static_cast<long long>(std::ceil(box.right + margin)), static_cast<long long>(std::ceil(box.bottom + margin))};
}
