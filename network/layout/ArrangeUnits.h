// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <vector>

#include "network/layout/BlockPlacement.h"
#include "network/layout/LayoutInput.h"
#include "network/layout/LayoutUnits.h"

// Lays out a subset of the units on its own, the block anywhere: the corners, indexed by unit.
using Arrangement = std::function<std::vector<LayoutPoint>(const LayoutUnits&, const std::vector<int>&)>;

// The whole layout around an arrangement: all units as one block where they stood (or toward
// what they link to), or with onlyNew, the new units next to what they link to and the rest as
// one block clear of everything. Fewer than two symbols that may move: nothing moves.
LayoutResult ArrangeUnits(const LayoutUnits& units, bool onlyNew, const Arrangement& arrange, BlockAnchor anchor);
