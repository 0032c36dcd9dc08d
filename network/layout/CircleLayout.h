// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "network/layout/LayoutInput.h"
#include "network/layout/LayoutUnits.h"

// The units of the subset around one circle with its centre at the origin, starting at the top,
// in the order of a walk along their links so that linked units sit next to each other; each
// takes an arc as long as its diagonal and a gap, and the circle is large enough that no two
// neighbours on it meet. The corners are indexed by unit.
std::vector<LayoutPoint> CircleCorners(const LayoutUnits& units, const std::vector<int>& subset);
