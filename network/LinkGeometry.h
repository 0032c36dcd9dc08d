// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a link's label stands and how near a point is to a link's line, in pixels.

#include <cstddef>

#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/CSize.h"

namespace LinkGeometry {

// The middle of the line from start to end; halves are truncated toward zero.
CPoint LabelCentre(CPoint start, CPoint end);

// A box around the centre that holds a one-line label of that many bytes in a font of that
// character height, whatever its glyphs: no glyph is wider than twice the height, and the line is
// lower than twice it. The label is drawn centred in it; it also decides whether the label can
// show. Each half of it is at most 2^29 pixels; edges beyond the int range stop at its ends.
CRect LabelBox(CPoint centre, std::size_t bytes, int fontHeight);

// About half the size of a one-line label of that many bytes in a font of that character height:
// Arial's letters average a little over half the height in width, and its line is a little
// higher than the height. Where a label may stand, not whether it shows (LabelBox decides that).
CSize LabelHalfSize(std::size_t bytes, int fontHeight);

// Where the label of the end at start stands: 15% of the way from start to end, or, when a label
// of that half size would cover the symbol's rectangle there, just past the point where it no
// longer does; never beyond the middle of the line, where the middle label stands.
CPoint EndLabelCentre(CPoint start, CPoint end, const CRect& symbol, CSize halfLabel);

// The distance of the point from the segment between a and b (a point when they are equal).
double DistanceToSegment(CPoint point, CPoint a, CPoint b);

}  // namespace LinkGeometry
