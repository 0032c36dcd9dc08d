// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "network/layout/LayoutInput.h"
#include "network/layout/LayoutUnits.h"

// The units of the subset in rows by their number of links from their component's root, top to
// bottom, each row ordered by where its links lead in the rows next to it (a few sweeps down and
// up) and wrapped into lines when it grows much wider than the component is deep; each component
// a block of its own, side by side. The corners (indexed by unit) put the block at the origin.
std::vector<LayoutPoint> TieredCorners(const LayoutUnits& units, const std::vector<int>& subset);
