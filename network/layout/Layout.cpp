// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/Layout.h"

#include <numeric>

#include "network/layout/BlockPlacement.h"
#include "network/layout/CircleLayout.h"
#include "network/layout/GridLayout.h"
#include "network/layout/LayoutUnits.h"
#include "network/layout/NewSymbolPlacement.h"
#include "network/layout/TieredLayout.h"

LayoutResult ComputeLayout(const LayoutInput& input, LayoutKind kind)
{
    const LayoutUnits units(input);
    if (units.FreeNodeCount() < 2 || units.Count() == 0)
        return units.Unchanged();
    const Arrangement arrange = kind == LayoutKind::Tiered ? Arrangement(TieredCorners)
                                : kind == LayoutKind::Grid ? Arrangement(GridCorners)
                                                           : Arrangement(CircleCorners);
    const bool centred = kind == LayoutKind::Circle;
    if (input.onlyNew)
        return units.Result(PlaceNewUnits(units, arrange, centred));
    std::vector<int> all(units.Count());
    std::iota(all.begin(), all.end(), 0);
    const LayoutOccupancy taken(units.StayingBoxes());
    return units.Result(
        PlaceBlock(units, all, arrange(units, all), centred ? BlockAnchor::Centre : BlockAnchor::TopLeft, taken));
}
