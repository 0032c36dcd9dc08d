// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "network/layout/LayoutBox.h"
#include "network/layout/LayoutInput.h"

// Where the top-left corner of each block goes when the blocks stand left to right in their
// order, in shelves from the top down, a shelf as wide as about a square of all their area
// (and at least the widest block), so that many small blocks do not make one long line.
std::vector<LayoutPoint> PackShelves(const std::vector<LayoutBox>& blocks);
