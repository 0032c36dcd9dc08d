// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/CSize.h"

// Where the labels of links stand so that they can be read: on their line, off the symbols and
// apart from each other. Pure geometry in window pixels.
namespace LabelPlacement {

// One label to place: its line and the half width and half height of the box its text needs.
struct Label {
    CPoint start;
    CPoint end;
    CSize half;
};

// The centres of the labels, in their order. Each stands at the middle of its line (halves
// truncated toward zero, other points rounded to the nearest pixel) unless its box
// there meets an obstacle (a symbol) or a label placed before it; then at the first free point of
// the line in tenths of its length, alternating from the middle outwards (0.4, 0.6, 0.3, 0.7,
// ...); at the middle when none is free. Boxes that only touch do not meet.
std::vector<CPoint> Place(const std::vector<Label>& labels, const std::vector<CRect>& obstacles);

}  // namespace LabelPlacement
