// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic between paper units, zoomed pixels and window pixels, and grid snapping.
// Every double that becomes an integer gets 0.5 added and is then truncated toward zero,
// which is not symmetric for negative values (-1.7 gives -1, -0.2 gives 0).

#include <climits>

#include "platform/CRect.h"
#include "platform/CSize.h"

namespace CanvasGeometry {

// Stands in for a zoom of 0 wherever a coordinate is divided by the zoom.
inline constexpr double kZeroZoomDivisor = 0.01;

// Adds 0.5 and truncates toward zero; values beyond the int range give its limit. Inline: a bulk
// move rounds four edges of every object.
inline int Round(double value)
{
    const double rounded = value + 0.5;
    if (!(rounded > static_cast<double>(INT_MIN)))
        return INT_MIN;
    if (!(rounded < static_cast<double>(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(rounded);
}

// The zoom to divide by: the zoom itself, or kZeroZoomDivisor for a zoom of 0.
double Divisor(double zoom);

// Window pixel (plus the scroll position) to paper units.
int WindowToPaper(int window, int scroll, double zoom);
// Paper units to window pixel; the scroll position is subtracted before rounding.
int PaperToWindow(double paper, double zoom, int scroll);
// Paper units to zoomed pixels.
int PaperToZoomed(double paper, double zoom);

// The nearest multiple of the grid cell.
int Snap(int value, int gridSize);

// The rectangle of a paper handle (hit codes 2 to 9) in zoomed pixels, for a zoomed paper of
// width x height; any other code gives an empty rectangle.
CRect PaperHandleRect(int code, int width, int height, CSize handleSize);

// Whether a drawing that stays within the rectangle grown by margin on every side can change a
// pixel of the visible box. Either rectangle may be inverted; edges at the ends of the int range
// do not overflow.
bool MayShow(const CRect& drawn, int margin, const CRect& visible);

}  // namespace CanvasGeometry
