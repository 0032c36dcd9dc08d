// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/ArrangeUnits.h"

#include <numeric>

#include "network/layout/NewSymbolPlacement.h"

// Decides which units move, and has PlaceBlock or PlaceNewUnits find them a place; the arrangement
// gives only the shape of a block, and the boxes that stay are kept clear.
LayoutResult ArrangeUnits(const LayoutUnits& units, bool onlyNew, const Arrangement& arrange, BlockAnchor anchor)
{
    if (!units.MovesAnything())
        return units.Unchanged();
    if (onlyNew)
        return units.Result(PlaceNewUnits(units, arrange, anchor));
    std::vector<int> all(units.Count());
    std::iota(all.begin(), all.end(), 0);
    return units.Result(PlaceBlock(units, all, arrange(units, all), anchor, LayoutOccupancy(units.StayingBoxes())));
}
