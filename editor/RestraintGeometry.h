// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping points, rectangles and move offsets inside a restraint area. The area is given by
// its limits (left, top, right, bottom), which may be empty or reversed; rectangles may be
// reversed too.

#include "model/SelectionExtent.h"
#include "platform/CRect.h"

namespace RestraintGeometry {

// Points on the limits are inside.
bool IsOutside(const CRect& area, int x, int y);

// Clamps into the area; where the area is empty the right or bottom limit wins.
void ClampPoint(const CRect& area, double& x, double& y);

// Shifts the rectangle into the area keeping its width and height; one larger than the area
// ends against the right or bottom limit.
void ShiftRectInto(const CRect& area, double& left, double& top, double& right, double& bottom);

// Where the box around the edges of the objects being moved starts. Its right and bottom start
// at 0, so they never fall below it.
inline constexpr SelectionExtent kSelectionBoxStart{4294967295.0, 4294967295.0, 0.0, 0.0};

// Corrects a move offset so that the box, moved by it, stays inside the area; a box larger
// than the area gets both corrections.
void CorrectOffset(const CRect& area, const SelectionExtent& movedBox, double& dx, double& dy);

}  // namespace RestraintGeometry
