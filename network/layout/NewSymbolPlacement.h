// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "network/layout/ArrangeUnits.h"
#include "network/layout/BlockPlacement.h"
#include "network/layout/LayoutInput.h"
#include "network/layout/LayoutUnits.h"

// Lays out the units for "only new symbols": every unit linked, directly or through other new
// ones, to a symbol that stays goes into the nearest free place next to what it links to, in
// the order of a walk out from those symbols; the rest are laid out by the arrangement as one
// block, kept clear of everything. Gives the corners, indexed by unit.
std::vector<LayoutPoint> PlaceNewUnits(const LayoutUnits& units, const Arrangement& arrange, BlockAnchor anchor);
