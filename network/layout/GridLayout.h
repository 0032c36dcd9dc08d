// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "network/layout/LayoutInput.h"
#include "network/layout/LayoutUnits.h"

// The units of the subset in rows and columns of about a square, in the order of their titles
// (letter case aside, then drawing order), each column as wide as its widest unit and each row
// as high as its highest. The corners (indexed by unit) put the block at the origin.
std::vector<LayoutPoint> GridCorners(const LayoutUnits& units, const std::vector<int>& subset);
