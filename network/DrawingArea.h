// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/CRect.h"

class CNetworkEntityContainer;

// The part of the paper that a print of a map shows when its paper follows the window (a side of
// 0): not the window's size, but the drawing itself with an equal margin on every side.
namespace DrawingArea {

// Paper units around the drawing.
constexpr int kMargin = 20;

// What is drawn, in paper units: every object's rectangle, then each link label's box at its
// line's middle.
std::vector<CRect> Boxes(const CNetworkEntityContainer& map);
// The boxes' extent plus kMargin on every side; an empty map gives the empty rectangle at the
// origin.
CRect Of(const CNetworkEntityContainer& map);

}  // namespace DrawingArea
