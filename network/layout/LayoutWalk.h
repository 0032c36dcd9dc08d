// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "network/layout/LayoutUnits.h"

// The order in which layouts visit units: component by component, each from its root, and within
// a component along the links (in link order). The root of a component is its internet symbol,
// else the unit with the most links, else the first in drawing order; the component of the best
// root of all comes first.
struct LayoutWalk {
    // Every unit of the subset once.
    std::vector<int> order;
    // Where each component begins in the order, and one past the end.
    std::vector<int> componentStart;
    // Indexed by unit: the number of links from its component's root (breadth first only); -1
    // outside the subset.
    std::vector<int> depth;
};

LayoutWalk WalkBreadthFirst(const LayoutUnits& units, const std::vector<int>& subset);
// Each unit's next neighbours follow it, so that linked units come out side by side.
LayoutWalk WalkDepthFirst(const LayoutUnits& units, const std::vector<int>& subset);
