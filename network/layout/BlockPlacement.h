// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "network/layout/LayoutInput.h"
#include "network/layout/LayoutOccupancy.h"
#include "network/layout/LayoutUnits.h"

// Which point of the units' present extent the laid-out block keeps.
enum class BlockAnchor { TopLeft, Centre };

// Moves a block of units laid out at the given corners (indexed by unit; those of the subset
// count) as a whole: it keeps the anchor of where the units stand now, or, when they link to
// symbols that stay, goes toward those; never off the top or left of the paper, and never onto a
// taken box: it then moves down until it is clear. The corners come back moved.
std::vector<LayoutPoint> PlaceBlock(const LayoutUnits& units, const std::vector<int>& subset,
                                    std::vector<LayoutPoint> corners, BlockAnchor anchor,
                                    const LayoutOccupancy& taken);
