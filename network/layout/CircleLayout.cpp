// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/CircleLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "network/layout/LayoutSpacing.h"
#include "network/layout/LayoutWalk.h"

std::vector<LayoutPoint> CircleCorners(const LayoutUnits& units, const std::vector<int>& subset)
{
    const std::vector<int> order = WalkDepthFirst(units, subset).order;
    std::vector<LayoutPoint> corners(units.Count());
    if (order.empty())
        return corners;
    // The room of a unit on the circle: a disc that holds it, and a gap.
    std::vector<double> room(order.size());
    double circumference = 0.0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        room[i] = std::hypot(units.Width(order[i]), units.Height(order[i])) + kLayoutGapX;
        circumference += room[i];
    }
    std::vector<double> angle(order.size());
    double along = 0.0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        angle[i] = 2.0 * std::numbers::pi * (along + room[i] / 2.0) / circumference - std::numbers::pi / 2.0;
        along += room[i];
    }
    // A chord is shorter than its arc: the radius grows until every pair of neighbours on the
    // circle stands as far apart as their rooms ask.
    double radius = circumference / (2.0 * std::numbers::pi);
    if (order.size() > 1) {
        double grow = 1.0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::size_t j = (i + 1) % order.size();
            double apart = std::fabs(angle[j] - angle[i]);
            apart = std::min(apart, 2.0 * std::numbers::pi - apart);
            const double chord = 2.0 * radius * std::sin(apart / 2.0);
            grow = std::max(grow, (room[i] + room[j]) / 2.0 / chord);
        }
        radius *= grow;
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int unit = order[i];
        corners[unit] = {radius * std::cos(angle[i]) - units.Width(unit) / 2.0,
                         radius * std::sin(angle[i]) - units.Height(unit) / 2.0};
    }
    return corners;
}
