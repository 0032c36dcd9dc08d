// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/Layout.h"

#include "network/layout/ArrangeUnits.h"
#include "network/layout/CircleLayout.h"
#include "network/layout/GridLayout.h"
#include "network/layout/TieredLayout.h"

LayoutResult ComputeLayout(const LayoutInput& input, LayoutKind kind)
{
    const auto arrange = kind == LayoutKind::Grid ? &GridCorners : kind == LayoutKind::Circle ? &CircleCorners : &TieredCorners;
    // A circle stays around the centre of what it lays out; the others keep its top-left corner.
    const BlockAnchor anchor = kind == LayoutKind::Circle ? BlockAnchor::Centre : BlockAnchor::TopLeft;
    return ArrangeUnits(LayoutUnits(input), input.onlyNew, arrange, anchor);
}

bool LayoutMovesAnything(const LayoutInput& input)
{
    return LayoutUnits(input).MovesAnything();
}
